#include "database/procedures/StandingFees.h"

using namespace Qt::StringLiterals;

namespace database {

QString standingFee(const QString &fee)
{
    return fee + u".ChargeKind = 'D' AND COALESCE("_s + fee + u".RecordStatus, '') <> 'C'"_s;
}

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

QString feeIsTraced(const QString &bill, const QString &fee)
{
    return tracedExam(bill, fee) + u" IS NOT NULL"_s;
}

QString tracedExam(const QString &bill, const QString &fee, const QString &requests)
{
    return u"(SELECT MIN(TE.BillID) FROM "_s + bill + u" TE LEFT JOIN "_s + requests
           + u" TQ ON TQ.RequestNum = TE.RequestNum WHERE "_s + examOfFee(u"TE"_s, fee) + u" AND "_s
           + requestStands(u"TQ"_s) + u')';
}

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

QString manualBillOf(const QString &manual, const QString &fee)
{
    const FeeKey key = keyOfFee(fee);
    return manual + u".IDNum = "_s + key.idNum + u" AND ("_s + manual + u".FeeBillID = "_s + fee
           + u".BillID OR ("_s + manual + u".FeeBillID IS NULL AND "_s + manual + u".ItemID = "_s
           + key.doctor + u" AND "_s + manual + u".TransDate = "_s + key.chargedAt + u")) AND "_s
           + manual + u".Amount > 0"_s;
}

QString manualBillOfBoundLine(const QString &manual)
{
    return manual + u".IDNum = ? AND ("_s + manual + u".FeeBillID = ? OR ("_s + manual
           + u".FeeBillID IS NULL AND "_s + manual + u".ItemID = ? AND "_s + manual
           + u".TransDate = ?)) AND "_s + manual + u".Amount > 0"_s;
}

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

QString feeSettled(const QString &fee)
{
    return u"("_s + feeReceipted(fee) + u" OR "_s + manualBillsPaid(fee) + u" >= CAST(ROUND("_s
           + fee + u".Amount * 10000) AS BIGINT))"_s;
}

} // namespace database
