// clsOutpatientSearch: finds one out-patient registration from an admission
// number or, when the number is not unique, through the registered out-patients
// list, and exposes the registration's patient, account and dates as text.
#pragma once

#include "platform/db/Row.h"

#include <QString>

class clsOutpatientSearch
{
public:
    // The registration of the admission number; when not exactly one matches,
    // the one the user picks in the list. True when found; false when the list
    // was closed without a pick, or the picked registration can no longer be
    // read. The properties change only when true. Throws db::Error.
    bool ValidatePatient(const QString &admnum);

    QString Idnumber() const { return m_values[0]; }
    QString HospitalNumber() const { return m_values[1]; }
    QString LastName() const { return m_values[2]; }
    QString FirstName() const { return m_values[3]; }
    QString MiddleName() const { return m_values[4]; }
    QString AccountNum() const { return m_values[5]; }
    QString company() const { return m_values[6]; }
    QString AdmDate() const { return m_values[7]; }      // MM/dd/yyyy
    QString AdmTime() const { return m_values[8]; }      // hh:mmAM/PM
    QString DcrDate() const { return m_values[9]; }      // empty when none
    QString DcrTime() const { return m_values[10]; }     // empty when none
    QString BillingDate() const { return m_values[11]; } // non-empty: the bill is closed
    QString Sex() const { return m_values[12]; }
    QString BirthDate() const { return m_values[13]; }
    QString Age() const { return m_values[14]; }
    QString HouseStreet() const { return m_values[15]; }
    QString Barangay() const { return m_values[16]; }
    QString Town() const { return m_values[17]; }
    QString Province() const { return m_values[18]; }
    QString CivilStatus() const { return m_values[19]; } // "1" when none is stored

private:
    void fill(const db::Row &row);

    QString m_values[20];
};
