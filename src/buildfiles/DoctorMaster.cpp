/*
 * Reads and updates doctor records and the sections' default radiologists with SQL, and goes
 * through stored procedures for audit rows and saved requests. The single-row look-ups answer with
 * an empty optional or text when no row matches. The saves make their changes inside a
 * db::Transaction that takes effect at commit, and those that log put the audit row in the same
 * transaction. Titles, typed doctor names and the audit texts passed in go through stored, which
 * swaps apostrophes for back-ticks.
 */
#include "buildfiles/DoctorMaster.h"

#include "database/Schema.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Like.h"

using namespace Qt::StringLiterals;

namespace DoctorMaster {

namespace {

// One procedure does both jobs, chosen by its third argument: findRequest sends 2, and
// changeRequestDoctor sends 1 followed by the doctor's code and name.
const QString kChangeProcedure = u"RADIOLOGY..spRadioChangeRequestDoctor"_s;

// Works on the caller's connection, so a call made before the commit of an open db::Transaction
// belongs to that transaction.
void logUserUpdate(db::Connection &c,
                   const QString &actingEmployee,
                   const QString &sectionForm,
                   const QString &action)
{
    c.call(u"BUILD_FILE..spBuild_LogUserUpdate"_s, {actingEmployee, sectionForm, action});
}

QString stored(const QString &shown)
{
    return QString(shown).replace(u'\'', u'`');
}

// Undoes stored, except that a back-tick the user typed also comes back as an apostrophe.
QString shown(const QString &stored)
{
    return QString(stored).replace(u'`', u'\'');
}

} // namespace

// The default radiologist

std::optional<DoctorNames> defaultRadiologist(db::Connection &c, const QString &revenueID)
{
    const auto row = c.first(u"SELECT Code, LastName, FirstName, MiddleName"
                             u" FROM radiology.tbRadDefaultRadiologist WHERE RevenueID = ?"_s,
                             {revenueID});
    if (!row) {
        return std::nullopt;
    }
    const auto &r = *row;
    return DoctorNames{r[u"Code"_s].toText(),
                       r[u"LastName"_s].toText(),
                       r[u"FirstName"_s].toText(),
                       r[u"MiddleName"_s].toText()};
}

void saveDefaultRadiologist(db::Connection &c,
                            const QString &revenueID,
                            const DoctorNames &doctor,
                            const QString &actingEmployee,
                            const QString &sectionForm)
{
    db::Transaction tx(c);
    // RevenueID is the conflict key, so a section keeps one row: the first save inserts it and
    // later ones overwrite the code and the three names. The word excluded stands for the row the
    // insert tried to add.
    c.execute(u"INSERT INTO radiology.tbRadDefaultRadiologist"
              u" (RevenueID, Code, LastName, FirstName, MiddleName) VALUES (?, ?, ?, ?, ?)"
              u" ON CONFLICT (RevenueID) DO UPDATE SET Code = excluded.Code,"
              u" LastName = excluded.LastName, FirstName = excluded.FirstName,"
              u" MiddleName = excluded.MiddleName"_s,
              {revenueID, doctor.code, doctor.lastName, doctor.firstName, doctor.middleName});
    logUserUpdate(c, actingEmployee, sectionForm, u"SAVE DEFAULT RADIOLOGIST"_s);
    tx.commit();
}

// Tags and login

std::optional<DoctorTags> tags(db::Connection &c, const QString &doctorID)
{
    const auto row = c.first(u"SELECT UserID, Radiologist, Resident FROM build_file.tbCoDoctor"
                             u" WHERE DoctorID = ?"_s,
                             {doctorID});
    if (!row) {
        return std::nullopt;
    }
    const auto &r = *row;
    return DoctorTags{
        r[u"UserID"_s].toText(), r[u"Radiologist"_s].toText(), r[u"Resident"_s].toText()};
}

QString masterName(db::Connection &c, const QString &doctorID)
{
    const auto row = c.first(u"SELECT LastName, FirstName, MiddleName FROM build_file.tbCoDoctor"
                             u" WHERE DoctorID = ?"_s,
                             {doctorID});
    if (!row) {
        return {};
    }
    const auto &r = *row;
    // The parts "Doe", "Jane" and "Q" give "Doe, Jane Q". The comma and the blanks are put in even
    // when a part is empty.
    return r[u"LastName"_s].toText().trimmed() + u", "_s + r[u"FirstName"_s].toText().trimmed()
           + u' ' + r[u"MiddleName"_s].toText().trimmed();
}

namespace {

// The employee's code as the employee master spells it; codes are typed
// without regard to case at sign-in.
std::optional<QString> employeeCode(db::Connection &c, const QString &loginID)
{
    // Both sides are compared in capitals, so "ab12" finds an employee stored as "Ab12", and the
    // stored spelling is what is returned.
    const auto row = c.first(u"SELECT EmployeeID FROM password.tbPasswordMain"
                             u" WHERE UPPER(EmployeeID) = ?"_s,
                             {db::upperText(loginID)});
    if (!row) {
        return std::nullopt;
    }
    return (*row)[u"EmployeeID"_s].toText();
}

} // namespace

// The order of the tests counts: an empty login passes at once, then an unknown employee is
// refused, then a login held by another doctor. saveTags relies on the first two when it looks up
// the employee's code.
std::optional<QString>
loginRefusal(db::Connection &c, const QString &doctorID, const QString &loginID)
{
    const QString login = loginID.trimmed();
    if (login.isEmpty()) {
        return std::nullopt;
    }
    if (!employeeCode(c, login)) {
        return u"No employee has the login ID "_s + login + u'.';
    }
    // Leaving out the doctor himself lets him keep the login he already has. If several others
    // hold it, the one with the lowest DoctorID is named, so the message does not vary between
    // calls.
    const auto holder = c.first(u"SELECT DoctorID FROM build_file.tbCoDoctor"
                                u" WHERE UPPER(UserID) = ? AND DoctorID <> ?"
                                u" ORDER BY DoctorID LIMIT 1"_s,
                                {db::upperText(login), doctorID});
    if (holder) {
        return u"The login ID "_s + login + u" belongs to the doctor "_s
               + (*holder)[u"DoctorID"_s].toText() + u'.';
    }
    return std::nullopt;
}

bool saveTags(db::Connection &c, const QString &doctorID, TagPick pick, const QString &loginID)
{
    db::Transaction tx(c);
    // Repeated inside the transaction because a login the caller tested earlier may have gone to
    // another doctor since. The throw leaves before the commit.
    if (const auto refused = loginRefusal(c, doctorID, loginID)) {
        throw db::Error(ris::kErrRaised, u"tbCoDoctor"_s, *refused);
    }
    const QString login = loginID.trimmed();
    // The dereference depends on the check above: a non-empty login that gets this far was found
    // in the employee master. An empty login becomes a null QVariant, which sets the column to
    // null.
    const QVariant userID = login.isEmpty() ? QVariant() : QVariant(*employeeCode(c, login));
    qsizetype changed = 0;
    if (pick == TagPick::None) {
        // RETURNING gives back a row for each doctor updated, so the size is 0 for an unknown
        // code, while a matching doctor counts even if the values stay the same.
        changed = c.select(u"UPDATE build_file.tbCoDoctor SET UserID = ? WHERE DoctorID = ?"
                           u" RETURNING DoctorID"_s,
                           {userID, doctorID})
                      .size();
    } else {
        // None has to be handled before this point, because whatever is not Reader is written as a
        // resident: Radiologist N and Resident Y.
        const bool reader = pick == TagPick::Reader;
        changed = c.select(u"UPDATE build_file.tbCoDoctor SET Radiologist = ?, UserID = ?,"
                           u" Resident = ? WHERE DoctorID = ? RETURNING DoctorID"_s,
                           {reader ? u"Y"_s : u"N"_s, userID, reader ? u"N"_s : u"Y"_s, doctorID})
                      .size();
    }
    if (changed == 0) {
        return false;
    }
    tx.commit();
    return true;
}

// Title and extension name

std::optional<DoctorTitle> radiologistTitle(db::Connection &c, const QString &doctorID)
{
    const auto row = c.first(u"SELECT Title, Position FROM build_file.tbCoDoctor"
                             u" WHERE Radiologist = 'Y' AND DoctorID = ?"_s,
                             {doctorID});
    if (!row) {
        return std::nullopt;
    }
    // Position goes first because DoctorTitle declares it first, although the query names Title
    // first; swapping the two would still compile.
    return DoctorTitle{shown((*row)[u"Position"_s].toText()), shown((*row)[u"Title"_s].toText())};
}

bool saveTitle(db::Connection &c,
               const QString &doctorID,
               const DoctorTitle &title,
               const QString &actingEmployee,
               const QString &sectionForm,
               const QString &auditText)
{
    // The labels differ from the column names: Position is reported as DOCTOR TITLE and Title as
    // DOCTOR EXTENSION.
    database::refuseOverlongTexts(c,
                                  u"SaveDoctorTitle"_s,
                                  u"build_file"_s,
                                  u"tbCoDoctor"_s,
                                  {{u"Position"_s, stored(title.position), u"DOCTOR TITLE"_s},
                                   {u"Title"_s, stored(title.title), u"DOCTOR EXTENSION"_s}});
    db::Transaction tx(c);
    // The tag is tested in the update itself, so a doctor who lost it after the title was loaded
    // matches no row.
    const auto changed = c.select(u"UPDATE build_file.tbCoDoctor SET Position = ?, Title = ?"
                                  u" WHERE Radiologist = 'Y' AND DoctorID = ?"
                                  u" RETURNING DoctorID"_s,
                                  {stored(title.position), stored(title.title), doctorID});
    // Leaving before the log call keeps an audit row from being written for a change that did not
    // happen.
    if (changed.isEmpty()) {
        return false;
    }
    logUserUpdate(c, actingEmployee, sectionForm, stored(auditText));
    tx.commit();
    return true;
}

// The requesting doctor of a saved request

db::Rows findRequest(db::Connection &c, const QString &slip, const QString &revenueID)
{
    return c.call(kChangeProcedure, {slip, revenueID, u"2"_s});
}

void changeRequestDoctor(db::Connection &c,
                         const QString &slip,
                         const QString &revenueID,
                         const QString &doctorCode,
                         const QString &typedName,
                         const QString &actingEmployee,
                         const QString &sectionForm,
                         const QString &auditText)
{
    // Every section's request table has the request master's columns.
    database::refuseOverlongTexts(c,
                                  kChangeProcedure,
                                  u"radiology"_s,
                                  u"tbRequestMaster"_s,
                                  {{u"RequestDoctorName"_s,
                                    stored(typedName).trimmed(),
                                    u"The requesting doctor's name"_s}});
    db::Transaction tx(c);
    c.call(kChangeProcedure, {slip, revenueID, u"1"_s, doctorCode, stored(typedName)});
    // Reached only when the procedure call returned without throwing, so a refused change gets
    // neither an audit row nor a commit.
    logUserUpdate(c, actingEmployee, sectionForm, stored(auditText));
    tx.commit();
}

} // namespace DoctorMaster
