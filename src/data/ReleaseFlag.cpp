// Result verification and the release flag.
#include "data/ReleaseFlag.h"

#include "data/ResultReleases.h"
#include "database/SectionTables.h"
#include "platform/db/Connection.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"

using namespace Qt::StringLiterals;

namespace StoredProcs {

namespace {

// Feeds both questions below: whether any row comes back answers HasResultVerification, and the
// first row's VerifyByID answers IsResultVerified.
db::Rows savedResult(db::Connection &c, const QString &requestNum, const QString &gtype)
{
    return c.call(u"Radiology..spRadio_IsResultVerified"_s, {requestNum, gtype});
}

} // namespace

bool IsResultVerified(const QString &RequestNum, const QString &Gtype)
{
    return IsResultVerified(appDb(), RequestNum, Gtype);
}

bool IsResultVerified(db::Connection &c, const QString &RequestNum, const QString &Gtype)
{
    const db::Rows rows = savedResult(c, RequestNum, Gtype);
    // The emptiness test must come first, as first() needs a row. A row with an empty VerifyByID
    // gives false here but true from HasResultVerification.
    return !rows.isEmpty() && !rows.first()[u"VerifyByID"_s].toText().isEmpty();
}

bool HasResultVerification(const QString &RequestNum, const QString &Gtype)
{
    return HasResultVerification(appDb(), RequestNum, Gtype);
}

bool HasResultVerification(db::Connection &c, const QString &RequestNum, const QString &Gtype)
{
    return !savedResult(c, RequestNum, Gtype).isEmpty();
}

// Turns every error into a message and false. False without a message means that no row matched
// the request and hospital numbers.
bool MarkResultReleased(const QString &RequestNum,
                        const QString &HospNum,
                        const QString &ResultTable)
{
    try {
        return MarkResultReleased(appDb(), RequestNum, HospNum, ResultTable);
    } catch (...) {
        // The log gets the error's own text, while the user sees the fixed message below.
        qWarning("The released flag was not set: %s",
                 qUtf8Printable(forms::errorText(std::current_exception())));
        forms::MsgBox(u"unable to update as isReleased."_s,
                      forms::vbOKOnly | forms::vbInformation,
                      forms::systemTitle());
        return false;
    }
}

// Unlike the form above, lets errors go to the caller.
bool MarkResultReleased(db::Connection &c,
                        const QString &RequestNum,
                        const QString &HospNum,
                        const QString &ResultTable)
{
    // A table name cannot be bound as a placeholder and is joined into the statement, so it goes
    // through CheckedSectionTable first.
    const QString table = CheckedSectionTable(c, ResultTable);
    // The first release keeps who released the result and when, on the
    // server's clock; a print again keeps them.
    gSQL = u"UPDATE "_s + table
           + u" SET isReleased = '1',"
             u" ReleasedBy = CASE WHEN ReleasedDate IS NULL THEN ? ELSE ReleasedBy END,"
             u" ReleasedDate = COALESCE(ReleasedDate, ?)"
             u" WHERE requestnum = ? AND hospnum = ?"_s;
    // A savepoint, so a failed update leaves a caller's transaction usable.
    db::Transaction tx(c);
    // The values follow the placeholders' order. Both SET expressions see the row as it was before
    // the update: if A released it on Monday and B prints it on Tuesday, A and Monday stay.
    const int marked = c.execute(
        gSQL, {Session::currentEmployeeCode(), c.serverDateTime(), RequestNum, HospNum});
    tx.commit();
    // Announced only after the commit, so a listener that reads the row finds the flag set.
    // Nothing is announced when no row matched.
    if (marked > 0) {
        emit resultReleases().released(RequestNum);
    }
    return marked > 0;
}

// Finds the result table from the section's record; errors go to the caller.
bool MarkSectionResultReleased(db::Connection &c,
                               const QString &RequestNum,
                               const QString &HospNum,
                               const QString &RevenueID)
{
    const QString table = c.scalar(u"SELECT resultTableName FROM radiology.tbRadiologyRevenues"
                                   u" WHERE RevenueID = ?"_s,
                                   {RevenueID})
                              .toText()
                              .trimmed();
    // A section with no result table named has nothing to mark, so this ends before the table
    // check.
    if (table.isEmpty()) {
        return false;
    }
    return MarkResultReleased(c, RequestNum, HospNum, table);
}

} // namespace StoredProcs
