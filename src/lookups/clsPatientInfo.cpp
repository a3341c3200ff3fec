/*
 * Loads one patient's master data from a stored procedure into text members, and separately
 * translates an admission or visit number into a hospital number. The two look-ups are
 * independent: getHospNum returns its answer directly and changes none of the members that Search
 * fills.
 */
#include "lookups/clsPatientInfo.h"

#include "platform/db/Connection.h"
#include "state/AppDb.h"

using namespace Qt::StringLiterals;

bool clsPatientInfo::Search(const QString &hospNum,
                            const QString &idNum,
                            const QString &revenueId,
                            const QString &exam)
{
    const db::Rows rows
        = appDb().call(u"RADIOLOGY..spRadio_PatientInfo"_s, {hospNum, idNum, revenueId, exam});
    // Leaving before the first assignment keeps the previous patient's values, so a caller must
    // test the result before reading the properties.
    if (rows.isEmpty()) {
        return false;
    }
    const db::Row &row = rows.first();
    const auto text = [&row](const QString &column) { return row[column].toText(); };
    m_hospNum = text(u"HospNum"_s);
    m_lastName = text(u"LastName"_s);
    m_firstName = text(u"FirstName"_s);
    m_middleName = text(u"MiddleName"_s);
    m_civilStatus = text(u"CivilStatus"_s);
    m_sex = text(u"Sex"_s);
    const QDate birth = row[u"BirthDate"_s].toDate();
    // A missing or unreadable birth date becomes an empty text.
    m_birthDate = birth.isValid() ? birth.toString(u"MM/dd/yyyy"_s) : QString();
    m_age = text(u"Age"_s);
    m_xrayNum = text(u"XRayNum"_s);
    m_ultraNum = text(u"UltraNum"_s);
    m_ctNum = text(u"CTNum"_s);
    m_mriNum = text(u"MRINum"_s);
    m_mammoNum = text(u"MAMMONum"_s);
    m_obNum = text(u"OBNum"_s);
    m_nucNum = text(u"NucNum"_s);
    m_telNum = text(u"TelNum"_s);
    m_houseStreet = text(u"HouseStreet"_s);
    m_barangay = text(u"Barangay"_s);
    m_zipCode = text(u"ZipCode"_s);
    m_town = text(u"Town"_s);
    m_province = text(u"Province"_s);
    return true;
}

QString clsPatientInfo::getHospNum(const QString &idNum)
{
    const db::Rows rows = appDb().call(u"Radiology.dbo.spRadio_GetHospitalNumber"_s, {idNum});
    // "CASH" stands for the absence of a row. A row whose HospNum is blank gives that blank text
    // instead.
    return rows.isEmpty() ? u"CASH"_s : rows.first()[u"HospNum"_s].toText();
}
