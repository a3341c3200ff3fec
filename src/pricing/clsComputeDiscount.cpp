// clsComputeDiscount: out-patient discounts of a patient and a charge line.
#include "pricing/clsComputeDiscount.h"

#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "state/AppDb.h"

using namespace Qt::StringLiterals;

// Resolved at each call, not stored, so a default-built object follows whatever appDb() returns at
// that moment. The object never owns the connection.
db::Connection &clsComputeDiscount::connection() const
{
    return m_connection ? *m_connection : appDb();
}

QString clsComputeDiscount::GetHospNum(const QString &idNumber)
{
    // The last character picks the table: "10234" is looked up in tbPatient, "10234B" in
    // tbOutPatient. The empty test must come first, since back() needs at least one character; an
    // empty number goes to tbOutPatient.
    const bool admission = !idNumber.isEmpty() && idNumber.back().isDigit();
    const QString sql = admission
                            ? u"SELECT HospNum FROM patient_data.tbPatient WHERE IDNum = ?"_s
                            : u"SELECT HospNum FROM patient_data.tbOutPatient WHERE IDNum = ?"_s;
    const auto row = connection().first(sql, {idNumber.trimmed()});
    return row ? (*row)[u"HospNum"_s].toText() : QString();
}

void clsComputeDiscount::getDiscountType()
{
    // The hospital number is looked up afresh here, so one refresh costs two database calls.
    const db::Rows rows
        = connection().call(u"RADIOLOGY..spRadio_GetDiscountType"_s, {GetHospNum(IdNum), IdNum});
    if (!rows.isEmpty()) {
        m_discountType = rows.first()[u"DiscType"_s].toText();
    }
}

void clsComputeDiscount::getMSSClassification()
{
    const auto row = connection().first(u"SELECT MSSClassification FROM patient_data.tbMaster"
                                        u" WHERE HospNum = ?"_s,
                                        {GetHospNum(IdNum).trimmed()});
    if (row) {
        m_mssClassification = (*row)[u"MSSClassification"_s].toText();
    }
}

QString clsComputeDiscount::DiscountName()
{
    getDiscountType();
    static const std::pair<QString, QString> kNames[] = {
        {u"SM"_s, u"Senior Citizen"_s},
        {u"QF"_s, u"Med.Social Service Discount"_s},
        {u"GE"_s, u"Gov`t Employees Discount"_s},
        {u"GD"_s, u"Gov`t Employees Dependent Discount"_s},
        {u"KE"_s, u"BAXU Employees Discount"_s},
        {u"KD"_s, u"BAXU Employees Dependent Discount"_s},
    };
    // The match is exact: "SM" gives a name, while "sm" or "SM " falls through to the empty
    // result.
    for (const auto &[code, name] : kNames) {
        if (m_discountType == code) {
            return name;
        }
    }
    return {};
}

// The three amounts differ only in the column they read. Each call makes five database calls, two
// per refresh and one for the price, so reading all three makes fifteen.
double clsComputeDiscount::lineAmount(const QString &column)
{
    static const QString kProcedure = u"RADIOLOGY..spRadio_GetDiscount"_s;
    // Both refreshes must run before the price call, which takes the members they fill as
    // arguments.
    getDiscountType();
    getMSSClassification();
    const db::Rows rows = connection().call(
        kProcedure,
        {RevenueID, ItemCode, m_discountType, m_mssClassification, WithMarkUp ? -1 : 0});
    if (rows.isEmpty()) {
        return 0;
    }
    const db::Value v = rows.first()[column];
    // A null is raised as an error so that it cannot pass for the 0 that means no row.
    if (v.isNull()) {
        throw db::Error(ris::kErrInvalidUseOfNull, kProcedure, u"Invalid use of Null"_s);
    }
    return v.toDouble();
}

double clsComputeDiscount::NetAmount()
{
    return lineAmount(u"NetAmount"_s);
}

double clsComputeDiscount::DiscountAmount()
{
    return lineAmount(u"Discount"_s);
}

double clsComputeDiscount::ItemPrice()
{
    return lineAmount(u"Price"_s);
}
