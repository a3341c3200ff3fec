#include "session/LauncherServices.h"

#include "lookups/clsRequestSearch.h"
#include "lookups/frmSearchRequest.h"

namespace Launchers {

namespace {

RequestSearch &installedSearch()
{
    static RequestSearch search;
    return search;
}

} // namespace

void setRequestSearch(RequestSearch search)
{
    installedSearch() = std::move(search);
}

namespace {

// The look-up area's request search: the request of the criteria, else the one
// the user picks in its pick list.
std::optional<FoundRequest>
lookupRequest(const QString &revenueID, bool cancelMode, const QString &criteria)
{
    clsRequestSearch search;
    search.setRevenueID(revenueID);
    search.setCancelMode(cancelMode);
    if (!search.Validate(criteria)) {
        return std::nullopt;
    }
    // The pick list's last selection is the program's, kept across its showings.
    const frmSearchRequest list;
    return FoundRequest{search.RequestNum(),
                        search.RefNum(),
                        search.HospNum(),
                        search.IdNum(),
                        search.TransDate(),
                        list.RequestNumbers()};
}

} // namespace

std::optional<FoundRequest>
searchRequest(const QString &revenueID, bool cancelMode, const QString &criteria)
{
    if (installedSearch()) {
        return installedSearch()(revenueID, cancelMode, criteria);
    }
    return lookupRequest(revenueID, cancelMode, criteria);
}

} // namespace Launchers
