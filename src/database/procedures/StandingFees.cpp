/*
 * Builds the SQL text that decides whether a doctor's fee still counts, which exam charge it
 * follows and what has paid it. The small conditions nest into larger ones: feeStands() combines
 * standingFee(), feeIsTraced() and feeWithoutExam(), and tracing goes through examOfFee() and
 * requestNotCancelled(). Arguments are spliced in as text, so they must be aliases, table names or
 * column expressions, not data values. An alias passed in must differ from the inner ones (TE, DE,
 * NE, CQ, FQ, PB), or a subquery would compare a row with itself.
 */
#include "database/procedures/StandingFees.h"

#include "database/SectionTables.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace database {

// COALESCE keeps a fee whose RecordStatus is null, since a bare null <> 'C' is not true and would
// drop it.
QString standingFee(const QString &fee)
{
    return fee + u".ChargeKind = 'D' AND COALESCE("_s + fee + u".RecordStatus, '') <> 'C'"_s;
}

// A fee with a null or empty ExamRequestNum accepts any exam. The outer parentheses keep the OR
// together when callers add further AND conditions.
QString feeTiedTo(const QString &exam, const QString &fee)
{
    return u"(COALESCE("_s + fee + u".ExamRequestNum, '') = '' OR "_s + exam
           + u".RequestNum = "_s + fee + u".ExamRequestNum)"_s;
}

QString examOfFee(const QString &exam, const QString &fee)
{
    return exam + u".RefNum = "_s + fee + u".RefNum AND "_s + exam + u".IDNum = "_s + fee
           + u".IDNum AND "_s + exam + u".ChargeKind = 'E' AND COALESCE("_s + exam
           + u".RecordStatus, '') <> 'C' AND "_s + feeTiedTo(exam, fee);
}

QString requestStands(const QString &request)
{
    return u"COALESCE("_s + request + u".swfin, '') <> 'C'"_s;
}

bool requestCancelled(const QString &swfin)
{
    return swfin.trimmed() == u"C"_s;
}

QString requestNotCancelled(const QString &requestNum, const QString &requests)
{
    // A count, not NOT EXISTS: PostgreSQL would make that an anti-join that
    // reads every cancelled request of every section for each line. The
    // all-sections view is asked table by table: SQLite does not carry a
    // look-up of the outer line into a view of unions, and would read every
    // section's requests whole for each line.
    const auto cancelledIn = [&requestNum](const QString &table) -> QString {
        return u"(SELECT COUNT(*) FROM "_s + table + u" CQ WHERE CQ.RequestNum = "_s + requestNum
               + u" AND COALESCE(CQ.swfin, '') = 'C')"_s;
    };
    if (requests.compare(kAllRequests, Qt::CaseInsensitive) != 0) {
        return cancelledIn(requests) + u" = 0"_s;
    }
    QStringList counts;
    for (const QStringView table : kSectionRequestTables) {
        counts << cancelledIn(table.toString());
    }
    // The sum is 0 only when no table holds a cancelled row, so a request number found in none of
    // them counts as not cancelled.
    return u"("_s + counts.join(u" + "_s) + u") = 0"_s;
}

QString feeIsTraced(const QString &bill, const QString &fee)
{
    return u"EXISTS (SELECT 1 FROM "_s + bill + u" TE WHERE "_s + examOfFee(u"TE"_s, fee)
           + u" AND "_s
           + requestNotCancelled(u"TE.RequestNum"_s, u"radiology.tbRadiologyRequests"_s) + u')';
}

QString tracedExamJoin(const QString &bill,
                       const QString &fee,
                       const QString &exam,
                       const QString &requests)
{
    // A fee that names no exam: the first standing exam charge of its slip
    // and visit whose request stands.
    const QString untied = u"COALESCE("_s + fee + u".ExamRequestNum, '') = ''"_s;
    const QString first = u"(SELECT MIN(TE.BillID) FROM "_s + bill + u" TE WHERE "_s
                          + examOfFee(u"TE"_s, fee) + u" AND "_s
                          + requestNotCancelled(u"TE.RequestNum"_s, requests) + u')';
    // A fee that names its exam: that exam's standing charge (the first,
    // should it have been charged twice), while its request stands.
    const QString named = requestNotCancelled(fee + u".ExamRequestNum"_s, requests)
                          + u" AND NOT EXISTS (SELECT 1 FROM "_s + bill
                          + u" DE WHERE DE.RefNum = "_s + exam + u".RefNum AND DE.IDNum = "_s
                          + exam + u".IDNum AND DE.RequestNum = "_s + exam
                          + u".RequestNum AND DE.ChargeKind = 'E'"
                            u" AND COALESCE(DE.RecordStatus, '') <> 'C' AND DE.BillID < "_s
                          + exam + u".BillID)"_s;
    // The LEFT JOIN keeps a fee that finds no exam, with null exam columns. The untied test comes
    // first, so a fee naming no exam never reaches the named branch.
    return u" LEFT JOIN "_s + bill + u' ' + exam + u" ON "_s + examOfFee(exam, fee)
           + u" AND CASE WHEN "_s + untied + u" THEN CASE WHEN "_s + exam + u".BillID = "_s + first
           + u" THEN 1 ELSE 0 END WHEN "_s + named + u" THEN 1 ELSE 0 END = 1"_s;
}

// Cancelled exam charges count here too, as RecordStatus is not tested. A fee whose exam was
// cancelled therefore does not pass as one that never had an exam.
QString feeWithoutExam(const QString &bill, const QString &fee)
{
    return u"NOT EXISTS (SELECT 1 FROM "_s + bill + u" NE WHERE NE.RefNum = "_s + fee
           + u".RefNum AND NE.IDNum = "_s + fee + u".IDNum AND NE.ChargeKind = 'E')"_s;
}

QString feeStands(const QString &bill, const QString &fee)
{
    return u"("_s + standingFee(fee) + u" AND ("_s + feeIsTraced(bill, fee) + u" OR "_s
           + feeWithoutExam(bill, fee) + u"))"_s;
}

// MIN holds the subquery to a single value, and gives null when no standing request matches.
QString requestOfFee(const QString &fee, const QString &requests, const QString &column)
{
    return u"(SELECT MIN(FQ."_s + column + u") FROM "_s + requests + u" FQ WHERE FQ.RefNum = "_s
           + fee + u".RefNum AND TRIM(FQ.IdNum) = TRIM("_s + fee + u".IDNum) AND FQ.ItemID = "_s
           + keyOfFee(fee).doctor + u" AND FQ.LineDepartment IN ('MD', 'RD', 'SN', 'RS') AND "_s
           + requestStands(u"FQ"_s) + u')';
}

FeeKey keyOfFee(const QString &fee)
{
    return {fee + u".IDNum"_s,
            u"COALESCE("_s + fee + u".DoctorID, "_s + fee + u".ItemID)"_s,
            fee + u".TransDate"_s};
}

// FeeBillID decides when it is set. Doctor and charge time are compared only when it is null, so a
// bill written for one fee cannot also pay another of the same doctor and time.
QString manualBillOf(const QString &manual, const QString &fee)
{
    const FeeKey key = keyOfFee(fee);
    return manual + u".IDNum = "_s + key.idNum + u" AND ("_s + manual + u".FeeBillID = "_s + fee
           + u".BillID OR ("_s + manual + u".FeeBillID IS NULL AND "_s + manual + u".ItemID = "_s
           + key.doctor + u" AND "_s + manual + u".TransDate = "_s + key.chargedAt + u")) AND "_s
           + manual + u".Amount > 0"_s;
}

// Bind in this order: IDNum, BillID, doctor, TransDate. The condition mirrors manualBillOf() and
// must change with it.
QString manualBillOfBoundLine(const QString &manual)
{
    return manual + u".IDNum = ? AND ("_s + manual + u".FeeBillID = ? OR ("_s + manual
           + u".FeeBillID IS NULL AND "_s + manual + u".ItemID = ? AND "_s + manual
           + u".TransDate = ?)) AND "_s + manual + u".Amount > 0"_s;
}

// Each amount is rounded to whole ten-thousandths before summing, so 150.25 counts as 1502500. No
// bills give 0, not null.
QString manualBillsPaid(const QString &fee)
{
    return u"(SELECT COALESCE(SUM(CAST(ROUND(PB.Amount * 10000) AS BIGINT)), 0)"
           u" FROM radiology.tbRadManualBill PB WHERE "_s
           + manualBillOf(u"PB"_s, fee) + u')';
}

QString feeReceipted(const QString &fee)
{
    return u"COALESCE(TRIM("_s + fee + u".ORNumber), '') <> ''"_s;
}

// Bills of 300 and 200 settle a fee of 500, as 5000000 >= 5000000. A fee of zero is settled
// without any bill.
QString feeSettled(const QString &fee)
{
    return u"("_s + feeReceipted(fee) + u" OR "_s + manualBillsPaid(fee) + u" >= CAST(ROUND("_s
           + fee + u".Amount * 10000) AS BIGINT))"_s;
}

} // namespace database
