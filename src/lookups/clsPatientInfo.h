// clsPatientInfo: the master data of one radiology patient (names, civil status,
// sex, birth date, age, address, telephone) and the patient's file number in
// each imaging section, for a caller that already knows the patient.
#pragma once

#include <QString>

class clsPatientInfo
{
public:
    // Reads the patient through the patient procedure with the four values as
    // given (empty ones as empty texts); true when it gave a row, whose first
    // row then fills every property. Without a row the properties stay as they
    // were. Throws db::Error.
    bool Search(const QString &hospNum,
                const QString &idNum,
                const QString &revenueId,
                const QString &exam);
    // The hospital number of an admission or visit; "CASH" when there is none.
    // Throws db::Error.
    QString getHospNum(const QString &idNum);

    QString HospNum() const { return m_hospNum; }
    QString LastName() const { return m_lastName; }
    QString FirstName() const { return m_firstName; }
    QString MiddleName() const { return m_middleName; }
    // "0" child, "1" single, "2" married, "3" widowed, "4" separated, "5" divorced.
    QString CivilStatus() const { return m_civilStatus; }
    QString Sex() const { return m_sex; }             // "M" or "F"
    QString BirthDate() const { return m_birthDate; } // MM/dd/yyyy
    QString Age() const { return m_age; }
    QString XRayNum() const { return m_xrayNum; }
    QString UltraNum() const { return m_ultraNum; }
    QString CTNum() const { return m_ctNum; }
    QString MRINum() const { return m_mriNum; }
    QString MAMMONum() const { return m_mammoNum; }
    QString OBNum() const { return m_obNum; }
    QString NucNum() const { return m_nucNum; }
    QString TelNum() const { return m_telNum; }
    QString HouseStreet() const { return m_houseStreet; }
    QString Barangay() const { return m_barangay; }
    QString ZipCode() const { return m_zipCode; }
    // Upper-cased as read; stored as the patient's row holds them.
    QString Town() const { return m_town.toUpper(); }
    QString Province() const { return m_province.toUpper(); }

private:
    QString m_hospNum;
    QString m_lastName;
    QString m_firstName;
    QString m_middleName;
    QString m_civilStatus;
    QString m_sex;
    QString m_birthDate;
    QString m_age;
    QString m_xrayNum;
    QString m_ultraNum;
    QString m_ctNum;
    QString m_mriNum;
    QString m_mammoNum;
    QString m_obNum;
    QString m_nucNum;
    QString m_telNum;
    QString m_houseStreet;
    QString m_barangay;
    QString m_zipCode;
    QString m_town;
    QString m_province;
};
