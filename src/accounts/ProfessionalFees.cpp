/*
 * Passes the professional-fee windows' requests to the database, mostly as stored procedure calls
 * with positional parameters, whose order must therefore be kept. The searches and fee tests only
 * hand back what they find. The two writers, SaveManualBill and PostBackEntry, check text lengths
 * first, then open a transaction and commit it once their calls have returned. No state is kept
 * between calls; the connection comes from the caller each time.
 */
#include "accounts/ProfessionalFees.h"

#include "database/Schema.h"
#include "database/procedures/ProfessionalFeeProcedures.h"
#include "platform/db/Connection.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace ProfessionalFees {

db::Rows SearchDailyCensus(db::Connection &c,
                           const QDate &start,
                           const QDate &end,
                           const QString &revenueID,
                           const QString &criteria)
{
    return c.call(u"RADIOLOGY..Radio_SearchDailyCensusPF"_s, {start, end, revenueID, criteria});
}

db::Rows SearchCharges(db::Connection &c, const QString &idNum)
{
    return c.call(u"RADIOLOGY..Radio_SearchPFCharges"_s, {idNum});
}

db::Rows SearchPayments(db::Connection &c, const QString &idNum)
{
    return c.call(u"RADIOLOGY..Radio_SearchPFPayments"_s, {idNum});
}

bool FeeReceiptExists(db::Connection &c,
                      const QString &idNum,
                      const QString &doctorID,
                      const QDateTime &chargedAt,
                      const QString &orNum,
                      const QString &feeLine)
{
    // Any kind of receipt counts as a match; the caller learns that the number is taken, not where
    // it was found.
    return database::findFeeReceipt(c, idNum, doctorID, chargedAt, orNum, feeLine)
           != database::FeeReceipt::None;
}

std::optional<FeeToSettle> FindFeeToSettle(db::Connection &c,
                                           const QString &idNum,
                                           const QString &doctorID,
                                           const QDateTime &chargedAt,
                                           const QString &feeLine)
{
    return database::feeToSettle(c, idNum, doctorID, chargedAt, false, feeLine);
}

QString NoFeeToSettle(db::Connection &c,
                      const QString &idNum,
                      const QString &doctorID,
                      const QDateTime &chargedAt)
{
    return database::noFeeToSettle(c, idNum, doctorID, chargedAt);
}

qint64 SaveManualBill(db::Connection &c, const ManualBill &bill)
{
    // The length check stands before the transaction, so an overlong doctor or receipt number is
    // refused before anything is opened or written.
    database::refuseOverlongTexts(c,
                                  u"Radio_ManualInsertBill"_s,
                                  u"radiology"_s,
                                  u"tbRadManualBill"_s,
                                  {{u"ItemID"_s, bill.doctorID, u"Doctor"_s},
                                   {u"RefNum"_s, bill.orNum, u"OR Number"_s}});
    db::Transaction tx(c);
    const db::Rows rows
        = c.call(u"RADIOLOGY..Radio_ManualInsertBill"_s,
                 {bill.idNum,
                  bill.doctorID,
                  bill.orNum,
                  bill.amount.trimmed(),
                  bill.transDate.isValid() ? QVariant(bill.transDate) : QVariant(),
                  bill.dateSettled.isValid() ? QVariant(bill.dateSettled) : QVariant(),
                  bill.employee,
                  bill.sequenceNum,
                  bill.insertNew,
                  bill.deleteFlag,
                  bill.feeLine});
    tx.commit();
    // The procedure reports its count in the RowsWritten column of its first row; no row at all is
    // taken as 0 written.
    return rows.isEmpty() ? 0 : rows.first()[u"RowsWritten"_s].toInt();
}

bool IsAmount(const QString &text)
{
    // Digits may be followed by a point and up to two decimals, or a point may lead with one or
    // two: "12", "12.", "12.50" and ".5" pass, while "12.345", ".", "-1", "1,000" and an empty
    // text fail. Blanks around the number are allowed, which is why SaveManualBill trims the
    // amount.
    static const QRegularExpression amount(u"^\\s*\\d+(\\.\\d{0,2})?\\s*$|^\\s*\\.\\d{1,2}\\s*$"_s);
    return amount.match(text).hasMatch();
}

std::optional<db::Row> FindAssessment(db::Connection &c, const QString &slip)
{
    // When several assessments carry the slip number, the lowest AssessID wins, so repeated
    // look-ups of unchanged data give the same row. The slip is compared as passed, without
    // trimming.
    return c.first(u"SELECT AssessID, HospNum, PatientName AS \"Patient Name\", TransDate,"
                   u" RevenueID AS DepartmentID FROM billing.tbCashAssessment"
                   u" WHERE RefNum = ? AND RevenueID IN"
                   u" (SELECT RevenueID FROM radiology.tbRadiologyRevenues)"
                   u" ORDER BY AssessID LIMIT 1"_s,
                   {slip});
}

void PostBackEntry(db::Connection &c,
                   const QString &slip,
                   const QString &orNum,
                   const QString &employee,
                   const QString &module)
{
    database::refuseOverlongTexts(c,
                                  u"spRadio_BackEntry"_s,
                                  u"billing"_s,
                                  u"tbCashAssessment"_s,
                                  {{u"ORNumber"_s, orNum.trimmed(), u"Manual OR Number"_s}});
    // The posting and the audit row share this transaction, so neither is kept without the other.
    // The receipt number is trimmed here just as it was for the length check.
    db::Transaction tx(c);
    c.call(u"Radiology..spRadio_BackEntry"_s, {slip.trimmed(), orNum.trimmed()});
    c.call(u"BUILD_FILE..spBuild_LogUserUpdate"_s,
           {employee, module, QString(u"Back Log entry. Chargeslip : "_s + slip)});
    tx.commit();
}

db::Rows DoctorFees(db::Connection &c, const QString &slip)
{
    return c.call(u"Radiology..spRadio_Procedure_PF"_s, {slip});
}

} // namespace ProfessionalFees
