// clsAssessInfo: finds the patients of the cash side of the department (walk-in
// patients, in-patients and out-patients, current or all) by hospital number,
// admission number or last name: one patient into its properties, or the list
// for a pick list. The program shares one instance, gAssessInfo.
#pragma once

#include "platform/db/Row.h"

#include <QString>

#include <functional>
#include <optional>

class clsAssessInfo
{
public:
    // List kinds: 1 walk-in patients, 3 in-patients of current admissions, 4
    // out-patients of current registrations, 5 all out-patients, 6 all
    // in-patients, 7 the current admissions and registrations of one hospital
    // number. Search fields: 1 hospital number, 2 admission number (a walk-in's
    // hospital number for kind 1), 3 the beginning of the last name. Apostrophes
    // of the text are sent as back-ticks, the stored form.

    // True when exactly one patient matches; its row then fills the properties.
    // Otherwise, and on a failure (shown as "PatientInformationFound " and the
    // error's text), false with the properties as they were.
    bool PatientInformationFound(qint16 listKind, qint16 searchField, const QString &text);
    // The matching patients: admission number ("CASH" for a walk-in), hospital
    // number, last, first and middle name, then further columns. Empty when none
    // match, and on a failure (shown as the error's text and " Patient Listing.").
    db::Rows PatientList(qint16 listKind, qint16 searchField, const QString &text);

    QString Idnumber() const { return m_idNumber; }
    QString HospNumber() const { return m_hospNumber; }
    QString FirstName() const { return m_firstName; }
    QString LastName() const { return m_lastName; }
    QString MiddleName() const { return m_middleName; }
    QString ZipCode() const { return m_zipCode; }
    QString Barangay() const { return m_barangay; }
    QString Sex() const { return m_sex; }
    QString BirthDate() const { return m_birthDate; }
    QString CivilStatus() const { return m_civilStatus; }
    QString Age() const { return m_age; }
    QString ReqDocID() const { return m_reqDocId; }
    QString ReqDocName() const { return m_reqDocName; }
    // Never filled by the look-up.
    QString HouseStreet() const { return m_houseStreet; }
    QString Address() const { return m_address; }

private:
    QString m_idNumber;
    QString m_hospNumber;
    QString m_firstName;
    QString m_lastName;
    QString m_middleName;
    QString m_zipCode;
    QString m_barangay;
    QString m_sex;
    QString m_birthDate;
    QString m_civilStatus;
    QString m_age;
    QString m_reqDocId;
    QString m_reqDocName;
    QString m_houseStreet;
    QString m_address;
};

// The program's shared instance, created on first use.
clsAssessInfo &gAssessInfo();

namespace db {
class Connection;
}

namespace lookups {

// Whether the admission may be charged to its account in the section of that
// form code ("XRAY", "CTSCAN", ...), by the admission's flag for the section
// read as a truth value. An out-patient registration, an admission without
// flags and a section of another form code give false. Throws db::Error.
bool chargeableToAccount(db::Connection &c, const QString &idNum, const QString &sectionForm);

// The patient list's "CURRENT REGISTRATION" setting of this user: only current
// admissions and registrations are listed when it is ticked (the default).
bool currentRegistrationsOnly();

// Where a typed last name or hospital number is found: the patient list's
// patient type (3 in-patients, 4 out-patients) and search field (3 last name,
// 1 hospital number), in-patients and last names first, as the patient list
// would search them with its "CURRENT REGISTRATION" setting. Given
// `holdsCharges` (of an admission or visit number), a list that finds an
// admission or visit holding charges comes before one that finds none, so a
// patient with an admission and a charged visit is offered the visit. Nothing
// when no patient matches.
struct PatientListChoice
{
    int listOption = 0;
    int searchField = 0;
};
std::optional<PatientListChoice>
patientListFor(const QString &text,
               const std::function<bool(const QString &idNum)> &holdsCharges = {});

} // namespace lookups
