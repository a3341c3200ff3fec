// The pattern every look-up class follows to turn typed text into one row: an
// exact query; when it does not give exactly one row, a count query; when the
// count is positive, the pick list (frmSearch); and the picked code read again.
#pragma once

#include "data/SearchQuery.h"
#include "platform/db/Row.h"

#include <QString>
#include <QVariantList>

#include <optional>

namespace db {
class Connection;
}

namespace lookups {

// A look-up procedure, called as name(leading..., mode, criteria, trailing...).
struct LookupProcedure
{
    QString name;
    QVariantList leading;
    QVariantList trailing;

    QVariantList arguments(const QString &mode, const QString &criteria) const;
    // The pick list's query: the list mode, the typed text in the criteria slot.
    SearchQuery listQuery(const QString &listMode) const;
};

// The modes of one look-up: exact match, count (one row, column RecCount), pick
// list, and the mode that reads the picked code again.
struct LookupModes
{
    QString exact;
    QString count;
    QString list;
    QString reread;
};

// Shows the pick list modally with the caption, the typed text and the query;
// the picked row's code (list column 2), or none when the user cancelled.
std::optional<QString>
pickFromList(const QString &caption, const QString &criteria, const SearchQuery &query);

// What a run of the pattern came to: the row found, or why there is none.
struct LookupOutcome
{
    enum Kind { Found, NoMatch, Cancelled };
    Kind kind = NoMatch;
    std::optional<db::Row> row; // set when Found
};

// Runs the pattern without telling the user anything: criteria goes to the
// exact and count queries, listCriteria (the text as typed) to the pick list;
// with pickList false a text that is not exact gives NoMatch without a list.
// Throws db::Error on a database failure, and when the picked code can no
// longer be read (another workstation removed it meanwhile).
LookupOutcome Find(db::Connection &c,
                   const LookupProcedure &procedure,
                   const LookupModes &modes,
                   const QString &caption,
                   const QString &criteria,
                   const QString &listCriteria,
                   bool pickList = true);

// Runs the pattern: criteria goes to the exact and count queries, listCriteria
// (the text as typed) to the pick list. Gives the row found; none when nothing
// matches (after "Item does not exists.") or the pick list is cancelled (no
// message). Throws db::Error on a database failure, and when the picked code
// can no longer be read (another workstation removed it meanwhile).
std::optional<db::Row> FindOne(db::Connection &c,
                               const LookupProcedure &procedure,
                               const LookupModes &modes,
                               const QString &caption,
                               const QString &criteria,
                               const QString &listCriteria);
inline std::optional<db::Row> FindOne(db::Connection &c,
                                      const LookupProcedure &procedure,
                                      const LookupModes &modes,
                                      const QString &caption,
                                      const QString &criteria)
{
    return FindOne(c, procedure, modes, caption, criteria, criteria);
}

} // namespace lookups
