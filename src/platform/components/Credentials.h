// The credential service: the one place that reads and writes the password
// tables. A typed password is checked against its stored hash here, in C++; no
// password or hash ever enters SQL text, an error text or a log.
//
// A password is the text exactly as typed, blanks at either end included, when
// it is set and at every check: callers hand it over untouched. (Trimming at a
// check would shut out every employee whose password was set with such blanks;
// the employee code, unlike the password, is compared without them.)
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Connection;
}

namespace credentials {

// An employee of the password table. The hash is never part of it.
struct Employee
{
    QString code; // EmployeeID
    QString lastName;
    QString firstName;
    QString middleName;
    QString initial;
    QString originalDepartment;
    bool active = true;
    bool canChangeSettings = false;

    // "Last, First Middle": the user's name on slips and reports.
    QString fullName() const;
};

// What a sign-in has to hold besides the right password. The department code is
// always checked (an empty one is held by nobody); an empty right or employee
// right code is not asked for.
struct Requirement
{
    QString deptCode;
    QString rightCode;
    QString employeeRightCode;
};

// Right kinds of the rights table.
inline constexpr char16_t kLibraryRight = u'L';
inline constexpr char16_t kEmployeeRight = u'E';

// The text of every refused sign-in. It does not tell whether the code, the
// password, the employee's status or a missing access was the reason.
QString refusedText();

// The employee when `code` (compared without regard to case, outer spaces
// ignored) names an active employee whose stored hash matches `password` and who
// holds everything `req` asks for; nullopt for every other outcome. Throws
// db::Error when the database cannot be read, and for a typed password that is
// not valid Unicode (half of a surrogate pair), which no password can be.
std::optional<Employee>
signIn(db::Connection &c, const QString &code, const QString &password, const Requirement &req);

// The employee when `code` (compared as signIn does) names one whose stored hash
// matches `password`, whatever the employee's status and access; nullopt
// otherwise. An unknown code takes as long to refuse as a wrong password.
// Throws as signIn does.
std::optional<Employee>
checkPassword(db::Connection &c, const QString &code, const QString &password);

// The employee with this code (compared as signIn does), without any check.
std::optional<Employee> findEmployee(db::Connection &c, const QString &code);
bool hasDepartmentAccess(db::Connection &c, const QString &code, const QString &deptCode);
// Whether the employee holds the right of the kind (kLibraryRight, kEmployeeRight).
bool hasRight(db::Connection &c, const QString &code, char16_t kind, const QString &right);
// Whether the employee may change the program's settings.
bool canChangeSettings(db::Connection &c, const QString &code);

// The codes an employee holds. A list left unset keeps what the employee holds.
struct Access
{
    std::optional<QStringList> departments;
    std::optional<QStringList> libraryRights;
    std::optional<QStringList> employeeRights;
};

// Adds the employee, or replaces the fields of the one with this code, and sets
// the lists of `access` that are given, in one transaction. Throws db::Error for
// an empty or over-long code, a code that differs from another only by case, or
// a database failure. The stored password is not touched.
void saveEmployee(db::Connection &c, const Employee &e, const Access &access);

// Stores the hash of `password` as the employee's password, marked as set in
// this program (ChangedSinceImport '1'). Throws db::Error for
// an empty password, one that is not valid Unicode (half of a surrogate pair),
// or an unknown employee; the text of the error never holds the password.
void setPassword(db::Connection &c, const QString &code, const QString &password);

} // namespace credentials
