/*
 * Runs a look-up as a chain of calls to one database procedure, told apart by a mode argument.
 * Find() goes from exact match to count, pick list and re-read, stopping at the first step that
 * settles the outcome; FindOne() wraps it and adds the message for no match. LookupProcedure lays
 * out the arguments the same way for the direct calls and for the list window's query.
 */
#include "data/LookupPattern.h"

#include "data/frmSearch.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/forms/MsgBox.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace lookups {

// With leading {a} and trailing {z} the call gets a, mode, criteria, z. leading is copied first,
// so the member stays as it was.
QVariantList LookupProcedure::arguments(const QString &mode, const QString &criteria) const
{
    QVariantList args = leading;
    args << mode << criteria;
    args.append(trailing);
    return args;
}

SearchQuery LookupProcedure::listQuery(const QString &listMode) const
{
    QVariantList before = leading;
    before << listMode;
    return SearchQuery(name, before, trailing);
}

std::optional<QString>
pickFromList(const QString &caption, const QString &criteria, const SearchQuery &query)
{
    frmSearch window(QApplication::activeWindow());
    window.setSearchCaption(caption);
    window.setCriteria(criteria);
    window.setQuery(query);
    forms::showModal(window);
    if (!window.Valid()) {
        return std::nullopt;
    }
    return window.ResultCode();
}

LookupOutcome Find(db::Connection &c,
                   const LookupProcedure &procedure,
                   const LookupModes &modes,
                   const QString &caption,
                   const QString &criteria,
                   const QString &listCriteria,
                   bool pickList)
{
    // Two or more exact rows are as undecided as none: both go on to the steps below.
    const db::Rows exact = c.call(procedure.name, procedure.arguments(modes.exact, criteria));
    if (exact.size() == 1) {
        return {LookupOutcome::Found, exact.first()};
    }
    if (!pickList) {
        return {LookupOutcome::NoMatch, std::nullopt};
    }
    // Counting first avoids opening an empty list; an answer without any row counts as 0.
    const db::Rows count = c.call(procedure.name, procedure.arguments(modes.count, criteria));
    const qint64 matches = count.isEmpty() ? 0 : count.first()[u"RecCount"_s].toInt();
    if (matches <= 0) {
        return {LookupOutcome::NoMatch, std::nullopt};
    }
    const auto picked = pickFromList(caption, listCriteria, procedure.listQuery(modes.list));
    if (!picked) {
        return {LookupOutcome::Cancelled, std::nullopt};
    }
    // The list hands back only a code, so the full row is fetched with it; the row may have gone
    // while the list was open.
    const db::Rows again = c.call(procedure.name, procedure.arguments(modes.reread, *picked));
    if (again.isEmpty()) {
        throw db::Error(ris::kErrNoCurrentRecord,
                        procedure.name,
                        u"The item chosen from the list no longer exists."_s);
    }
    return {LookupOutcome::Found, again.first()};
}

std::optional<db::Row> FindOne(db::Connection &c,
                               const LookupProcedure &procedure,
                               const LookupModes &modes,
                               const QString &caption,
                               const QString &criteria,
                               const QString &listCriteria)
{
    LookupOutcome outcome = Find(c, procedure, modes, caption, criteria, listCriteria);
    if (outcome.kind == LookupOutcome::NoMatch) {
        forms::MsgBox(u"Item does not exists."_s, forms::vbOKOnly | forms::vbExclamation);
    }
    return std::move(outcome.row);
}

} // namespace lookups
