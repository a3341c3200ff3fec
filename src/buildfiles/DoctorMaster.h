// The doctor master as the build files keep it: the section's default
// radiologist, a doctor's tags and login ID, a radiologist's title and
// extension name, and the change of a saved request's requesting doctor.
#pragma once

#include "platform/db/Row.h"

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace DoctorMaster {

// A doctor by code and names, as the default-radiologist row keeps him.
struct DoctorNames
{
    QString code, lastName, firstName, middleName;
    bool operator==(const DoctorNames &) const = default;
};

// The section's default radiologist; none when the section has no row (a null
// column reads as empty).
std::optional<DoctorNames> defaultRadiologist(db::Connection &c, const QString &revenueID);

// Names the doctor the section's default radiologist, adding the section's
// row when it has none, with the audit row "SAVE DEFAULT RADIOLOGIST", in one
// transaction.
void saveDefaultRadiologist(db::Connection &c,
                            const QString &revenueID,
                            const DoctorNames &doctor,
                            const QString &actingEmployee,
                            const QString &sectionForm);

// A doctor's login ID and tags ("Y" or anything else) as stored; none for a
// code the master does not hold.
struct DoctorTags
{
    QString userID, radiologist, resident;
};
std::optional<DoctorTags> tags(db::Connection &c, const QString &doctorID);

// The doctor's name as the pickers show it ("Last, First Middle"); empty
// when the master has no such code.
QString masterName(db::Connection &c, const QString &doctorID);

// Which tag the user picked since the doctor was looked up.
enum class TagPick { None, Reader, Resident };

// Why the login ID cannot be given to the doctor: it names no employee, or
// another doctor holds it. Nothing for an empty login ID (the doctor then has
// none) or one the doctor may take.
std::optional<QString>
loginRefusal(db::Connection &c, const QString &doctorID, const QString &loginID);

// Writes the doctor's login ID (the employee's code as the employee master
// spells it; null when empty) and, when the user picked one, the tags: the
// picked one "Y" and the other "N". Without a pick the stored tags stay.
// Checks the login again and throws db::Error when it is refused. False, with
// nothing written, when the master has no doctor of the code.
bool saveTags(db::Connection &c, const QString &doctorID, TagPick pick, const QString &loginID);

// A radiologist's title (Position) and extension name (Title) as shown, with
// apostrophes; none unless the doctor is tagged reader "Y".
struct DoctorTitle
{
    QString position, title;
};
std::optional<DoctorTitle> radiologistTitle(db::Connection &c, const QString &doctorID);

// Stores the title and extension name (apostrophes as back-ticks) of the
// doctor while he is tagged reader, with the audit row of `auditText` (its
// apostrophes as back-ticks too), in one transaction. False, with nothing
// written, when no tagged doctor has the code.
bool saveTitle(db::Connection &c,
               const QString &doctorID,
               const DoctorTitle &shown,
               const QString &actingEmployee,
               const QString &sectionForm,
               const QString &auditText);

// The first open request of the slip (charge slip or O.R. number) in the
// section: PatientName, TransDate, DoctorName. Empty when there is none.
db::Rows findRequest(db::Connection &c, const QString &slip, const QString &revenueID);

// Gives every open request of the slip in the section the requesting doctor
// (a master code, or the code 0 with the typed name) with the audit row of
// `auditText`, in one transaction: a refused or failed change writes no audit
// row, and a failed audit row takes the change back.
void changeRequestDoctor(db::Connection &c,
                         const QString &slip,
                         const QString &revenueID,
                         const QString &doctorCode,
                         const QString &typedName,
                         const QString &actingEmployee,
                         const QString &sectionForm,
                         const QString &auditText);

} // namespace DoctorMaster
