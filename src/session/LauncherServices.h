// What the main window's launchers use of another subsystem besides its
// windows: the request search with its pick list. It is the look-up area's
// (clsRequestSearch and its pick list frmSearchRequest) unless another search
// is installed here (tests install one that answers as its user would).
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace Launchers {

// The request a search found or the user picked.
struct FoundRequest
{
    QString RequestNum;
    QString RefNum; // the charge-slip number
    QString HospNum;
    QString IdNum;
    QString TransDate; // "MM/dd/yyyy"; empty when the request has none
    // The requests ticked in the pick list, joined with "|".
    QString RequestNumbers;
};

// Looks the criteria up in the section's requests (in cancel mode among those
// that may be cancelled) and lets the user pick when nothing matches; none when
// the user cancelled the list.
using RequestSearch = std::function<std::optional<FoundRequest>(
    const QString &revenueID, bool cancelMode, const QString &criteria)>;

// Installs a search in place of the look-up area's; an empty one puts the look-up
// area's back.
void setRequestSearch(RequestSearch search);
std::optional<FoundRequest>
searchRequest(const QString &revenueID, bool cancelMode, const QString &criteria);

} // namespace Launchers
