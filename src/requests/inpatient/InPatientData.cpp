/*
 * Answers what in-patient line entry needs to know about an admission or an exam, and keeps no
 * state of its own beyond the shared gSQL text. Each function that queries sends one request,
 * reads the first row and has a fixed answer for no row. Column names cannot be bound as
 * parameters, so they come from a fixed list or a checked letter, while the caller's values travel
 * as arguments. cashBasisFlag and isCashBasis work as a pair: the first gives the text that the
 * second judges.
 */
#include "requests/inpatient/InPatientData.h"

#include "platform/db/Connection.h"
#include "requests/chargeentry/ExamRates.h"
#include "state/CurrentSection.h"

using namespace Qt::StringLiterals;

namespace InPatientData {

namespace {

// The flag column of each section type.
QString flagColumnOf(const QString &gtype)
{
    // The position is the section type less one, so type "4" reads columns[3], OkeyMRI. A
    // reordered entry would silently read another section's flag.
    static const char16_t *const columns[]
        = {u"OkeyCT", u"OkeyXRay", u"OkeyUltra", u"OkeyMRI", u"OkeyMM", u"OkeyOB", u"OkeyNU"};
    for (int type = 1; type <= 7; ++type) {
        if (gtype == QString::number(type)) {
            return QString::fromUtf16(columns[type - 1]);
        }
    }
    return {};
}

} // namespace

QString cashBasisFlag(db::Connection &c, const QString &gtype, const QString &idNum)
{
    const QString column = flagColumnOf(gtype);
    // The outer join gives nulls when tbPatient2 has no row, and COALESCE turns these into 1, so a
    // missing flag does not put the patient on cash basis.
    const QString flag
        = column.isEmpty() ? u"'1' AS Okey"_s : u"COALESCE(p2."_s + column + u", 1) AS Okey"_s;
    // The discharge notices are joined as the admitting module's query does;
    // none of their columns is read.
    gSQL = u"SELECT p.IDNum, p.HospNum, "_s + flag
           + u" FROM patient_data.tbPatient p"
             u" LEFT JOIN patient_data.tbPatient2 p2 ON p.IDNum = p2.IDNum"
             u" LEFT JOIN station.tbDischargeNotice n ON n.IdNum = p.IDNum"
             u" WHERE p.IDNum = ? LIMIT 100"_s;
    const auto row = c.first(gSQL, {idNum});
    if (!row) {
        return u"True"_s;
    }
    return (*row)[u"Okey"_s].toText();
}

bool isCashBasis(const QString &flag)
{
    // The match is exact, so the "True" given for an unknown admission does not count as cash
    // basis.
    return flag == u"False" || flag == u"0";
}

bool isDepartmentCleared(db::Connection &c, const QString &idNum, const QString &department)
{
    const db::Rows rows = c.call(u"Radiology..Radio_CheckClearance"_s, {idNum, department});
    if (rows.empty()) {
        return false;
    }
    const QString status = rows.front()[u"RecordStatus"_s].toText().trimmed();
    if (status.compare(u"True", Qt::CaseInsensitive) == 0) {
        return true;
    }
    // The text "False" also ends here: it does not parse as a number, so the result is false. "1"
    // and "-1" parse and give true, "0" gives false.
    bool numeric = false;
    const double number = status.toDouble(&numeric);
    return numeric && number != 0;
}

std::optional<double> listingHMORateOfClass(db::Connection &c,
                                            const QString &department,
                                            const QString &itemID,
                                            const QString &letter)
{
    if (!chargeentry::rateLetterIndex(letter, u'J')) {
        return std::nullopt;
    }
    // The column's name is built from a checked letter "A" to "J" only.
    const QString column = u"HMORate"_s + letter;
    const auto row = c.first(u"SELECT "_s + column
                                 + u" AS Rate FROM radiology.tbBillExamListing"
                                   u" WHERE RevenueID = ? AND ItemID = ?"_s,
                             {department, itemID});
    // A null rate gives no value instead of 0, so the caller can tell an unset rate from a rate of
    // zero.
    if (!row || (*row)[u"Rate"_s].isNull()) {
        return std::nullopt;
    }
    QString text = (*row)[u"Rate"_s].toText();
    text.replace(u'`', u'\'');
    return db::Value(text).toDouble();
}

} // namespace InPatientData
