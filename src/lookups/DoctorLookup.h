// What the doctor look-up classes share: the four properties of the doctor
// found by the last successful look-up, filled by the look-up pattern over a
// doctor procedure with its modes.
#pragma once

#include "data/LookupPattern.h"

#include <QString>

class DoctorLookup
{
public:
    // Each the column's text, empty for a null. A failed look-up leaves them as
    // they were, so a caller reads them only after a look-up that returned true.
    QString DoctorID() const { return m_doctorId; }
    void setDoctorID(const QString &value) { m_doctorId = value; }
    QString LastName() const { return m_lastName; }
    void setLastName(const QString &value) { m_lastName = value; }
    QString FirstName() const { return m_firstName; }
    void setFirstName(const QString &value) { m_firstName = value; }
    QString MiddleName() const { return m_middleName; }
    void setMiddleName(const QString &value) { m_middleName = value; }

protected:
    // The look-up pattern on the program's connection; true when one doctor was
    // found, whose columns then fill the properties. Throws db::Error.
    bool find(const QString &procedure,
              const lookups::LookupModes &modes,
              const QString &caption,
              const QString &criteria);

private:
    QString m_doctorId;
    QString m_lastName;
    QString m_firstName;
    QString m_middleName;
};
