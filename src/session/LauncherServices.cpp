#include "session/LauncherServices.h"

#include "platform/forms/WindowLauncher.h"

using namespace Qt::StringLiterals;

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

std::optional<FoundRequest>
searchRequest(const QString &revenueID, bool cancelMode, const QString &criteria)
{
    if (installedSearch()) {
        return installedSearch()(revenueID, cancelMode, criteria);
    }
    forms::showWindowModal(
        u"frmSearchRequest"_s,
        {{u"RevenueID"_s, revenueID}, {u"CancelMode"_s, cancelMode}, {u"Criteria"_s, criteria}});
    return std::nullopt;
}

} // namespace Launchers
