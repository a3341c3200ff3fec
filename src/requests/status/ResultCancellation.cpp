/*
 * Wraps stored procedure calls on a connection that the caller supplies, keeping no state of its
 * own. The lookups InquiryResult and GetRequest hand back the first row or nothing, so a caller
 * can test for a missing record before it writes. DeleteWrongResult and CancelResult each open a
 * transaction before their calls and commit last, while RecordChargeSlip makes its one call
 * without opening a transaction here.
 */
#include "requests/status/ResultCancellation.h"

#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace ResultCancellation {

std::optional<FoundResult>
InquiryResult(db::Connection &c, const QString &gtype, const QString &accession)
{
    const db::Rows rows = c.call(u"RADIOLOGY..spRadio_InquiryResult"_s, {gtype, accession});
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    const db::Row &r = rows.first();
    return FoundResult{r[u"Examination"_s].toText(),
                       r[u"Radiologist"_s].toText(),
                       r[u"ResultDate"_s].toDateTime(),
                       r[u"HospNum"_s].toText()};
}

bool BelongsTo(const FoundResult &result, const QString &hospNum)
{
    // The typed number is tested for blanks first because two empty strings compare equal: a
    // result without a hospital number would otherwise match an entry of spaces.
    return !hospNum.trimmed().isEmpty() && result.requestHospNum.trimmed() == hospNum.trimmed();
}

QString storedText(const QString &text)
{
    return QString(text).replace(u'\'', u'`');
}

void DeleteWrongResult(db::Connection &c,
                       const QString &accession,
                       const QString &revenueID,
                       const QString &hospNum,
                       const QString &employee,
                       const QString &reason)
{
    db::Transaction tx(c);
    c.call(u"Radiology..Radio_DeleteWrongResult"_s,
           {accession, revenueID, hospNum, employee, storedText(reason)});
    // A throw from the call skips this line, so the transaction ends uncommitted.
    tx.commit();
}

std::optional<db::Row>
GetRequest(db::Connection &c, const QString &requestNum, const QString &revenueID)
{
    const db::Rows rows
        = c.call(u"RADIOLOGY..spRadio_GetRequest"_s, {requestNum.trimmed(), revenueID});
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    return rows.first();
}

void CancelResult(db::Connection &c,
                  const QString &typedRequestNum,
                  const QString &revenueID,
                  const QString &actingEmployee,
                  const QString &sectionForm)
{
    db::Transaction tx(c);
    c.call(u"RADIOLOGY..spRadio_CancelResult"_s, {typedRequestNum.trimmed(), revenueID});
    // The procedure above gets the trimmed number, the audit text the untrimmed one: typed as 12
    // with a trailing space, request 12 is cancelled and the space stays inside the logged
    // parentheses.
    c.call(u"BUILD_FILE..spBuild_LogUserUpdate"_s,
           {actingEmployee, sectionForm, QString(u"CANCEL RESULT ("_s + typedRequestNum + u')')});
    tx.commit();
}

void RecordChargeSlip(db::Connection &c,
                      const QString &revenueID,
                      const QString &number,
                      const QString &employee)
{
    c.call(u"RADIOLOGY..spRadio_InsertUpdateChargeSlip"_s, {revenueID, number.trimmed(), employee});
}

} // namespace ResultCancellation
