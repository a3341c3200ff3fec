/*
 * Reads and writes employees, their access codes and their password hashes over a connection the
 * caller supplies. A sign-in goes from signIn through checkPassword to the department and right
 * checks, and a refusal at any of these steps gives the same nullopt. saveEmployee validates its
 * input before it opens a transaction, and setPassword needs the employee to be stored already.
 * Lookups trim the employee code and ignore its case; the stored spelling found that way is then
 * the key for the access tables and updates.
 */
#include "platform/components/Credentials.h"

#include "platform/components/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

using namespace Qt::StringLiterals;

namespace credentials {

namespace {

// The columns employeeFromRow reads, shared by findEmployee and checkPassword: a field added there
// needs its column here. PasswordHash is left out, and checkPassword appends it for itself.
const QString kEmployeeColumns = u"EmployeeID, LastName, FirstName, MiddleName, Initial,"
                                 u" OriginalDepartment, Active, CanChangeSettings"_s;

Employee employeeFromRow(const db::Row &row)
{
    Employee e;
    e.code = row[u"EmployeeID"_s].toText();
    e.lastName = row[u"LastName"_s].toText();
    e.firstName = row[u"FirstName"_s].toText();
    e.middleName = row[u"MiddleName"_s].toText();
    e.initial = row[u"Initial"_s].toText();
    e.originalDepartment = row[u"OriginalDepartment"_s].toText();
    // Flags are stored as text. Only "1", blanks around it ignored, counts as on, so an empty text
    // or "Y" reads as false.
    e.active = row[u"Active"_s].toText().trimmed() == u"1";
    e.canChangeSettings = row[u"CanChangeSettings"_s].toText().trimmed() == u"1";
    return e;
}

QString flag(bool on)
{
    return on ? u"1"_s : u"0"_s;
}

// Reports a refused input with the same exception type as a database failure, so callers catch one
// type. It never returns, and code after a call may rely on the tested condition, as setPassword
// does when it uses the employee it found. The text travels with the error, so a password must not
// be put into it.
[[noreturn]] void refuse(const QString &what)
{
    throw db::Error(-1, u"password"_s, what);
}

// No one's password is text that is not valid Unicode (none can be set), so
// saying why such a typed one is refused tells nothing about any account.
void checkPasswordText(const QString &password)
{
    if (!password.isValidUtf16()) {
        refuse(QString::fromLatin1(kBrokenPasswordText));
    }
}

void checkLength(const QString &value, int limit, const QString &what)
{
    // A value of exactly the limit passes. The size counts UTF-16 units, so a character outside
    // the basic plane counts as two.
    if (value.size() > limit) {
        refuse(what + u" is longer than "_s + QString::number(limit) + u" characters."_s);
    }
}

void checkCodes(const QStringList &codes, const QString &what)
{
    for (const QString &code : codes) {
        if (code.trimmed().isEmpty()) {
            refuse(what + u" may not be empty."_s);
        }
        // The code goes into the message to show which entry of the list is meant: eleven letters
        // give A department code "ABCDEFGHIJK" is longer than 10 characters.
        checkLength(code.trimmed(), 10, what + u" \""_s + code.trimmed() + u'"');
    }
}

void checkEmployee(const Employee &e)
{
    if (e.code.trimmed().isEmpty()) {
        refuse(u"The employee code may not be empty."_s);
    }
    // The code is measured trimmed, as it is stored; the fields below are measured as given, with
    // outer blanks counted.
    checkLength(e.code.trimmed(), 20, u"The employee code"_s);
    checkLength(e.lastName, 50, u"The last name"_s);
    checkLength(e.firstName, 50, u"The first name"_s);
    checkLength(e.middleName, 50, u"The middle name"_s);
    checkLength(e.initial, 10, u"The initials"_s);
    checkLength(e.originalDepartment, 10, u"The department number"_s);
}

// Replaces a list by deleting the employee's rows and inserting the new ones, so it has to run
// inside the caller's transaction: a failure between the two steps would otherwise leave the codes
// missing. With an extra column the delete is limited to rows holding the extra value; without one
// it takes all the employee's rows in the table. An empty list just deletes.
void replaceCodes(db::Connection &c,
                  const QString &code,
                  const QString &table,
                  const QString &extraColumn,
                  const QString &extraValue,
                  const QString &codeColumn,
                  const QStringList &codes)
{
    // Table and column names come from the fixed calls in saveEmployee only.
    const QString where = extraColumn.isEmpty() ? QString() : u" AND "_s + extraColumn + u" = ?"_s;
    // The values must stand in the order of the question marks: the employee first, then the extra
    // value if there is one.
    QVariantList keys{code};
    if (!extraColumn.isEmpty()) {
        keys << extraValue;
    }
    c.execute(u"DELETE FROM password."_s + table + u" WHERE EmployeeID = ?"_s + where, keys);
    QStringList seen;
    for (const QString &raw : codes) {
        const QString value = raw.trimmed();
        // Repeats are dropped after trimming: "A1" and " A1 " give one row.
        if (seen.contains(value)) {
            continue;
        }
        seen << value;
        if (extraColumn.isEmpty()) {
            c.execute(u"INSERT INTO password."_s + table + u" (EmployeeID, "_s + codeColumn
                          + u") VALUES (?, ?)"_s,
                      {code, value});
        } else {
            c.execute(u"INSERT INTO password."_s + table + u" (EmployeeID, "_s + extraColumn
                          + u", "_s + codeColumn + u") VALUES (?, ?, ?)"_s,
                      {code, extraValue, value});
        }
    }
}

} // namespace

// Joins the parts that are present: last "Doe", first "Jane" and middle "Q" give "Doe, Jane Q".
// Without a last name the result is "Jane Q", without given names "Doe", in both cases with no
// comma.
QString Employee::fullName() const
{
    QString given = firstName.trimmed();
    if (!middleName.trimmed().isEmpty()) {
        given += u' ' + middleName.trimmed();
    }
    if (lastName.trimmed().isEmpty()) {
        return given;
    }
    return given.isEmpty() ? lastName.trimmed() : lastName.trimmed() + u", "_s + given;
}

QString refusedText()
{
    return u"Sign-in failed: wrong employee code or password, or no access to this department."_s;
}

std::optional<Employee> findEmployee(db::Connection &c, const QString &code)
{
    // saveEmployee refuses a code that differs from a stored one only by case, which keeps this
    // case-blind match from fitting two employees it has saved.
    const auto row = c.first(u"SELECT "_s + kEmployeeColumns
                                 + u" FROM password.tbPasswordMain"
                                   u" WHERE UPPER(EmployeeID) = UPPER(?)"_s,
                             {code.trimmed()});
    if (!row) {
        return std::nullopt;
    }
    return employeeFromRow(*row);
}

std::optional<Employee>
checkPassword(db::Connection &c, const QString &code, const QString &password)
{
    // The stand-in hash is made before anything is looked up, whichever way the
    // check goes: made only for an unknown code, it would make the first refusal
    // of an unknown code twice as slow as a wrong password and tell them apart.
    const QByteArray decoy = decoyHash();
    checkPasswordText(password);
    const auto row = c.first(u"SELECT "_s + kEmployeeColumns
                                 + u", PasswordHash FROM password.tbPasswordMain"
                                   u" WHERE UPPER(EmployeeID) = UPPER(?)"_s,
                             {code.trimmed()});
    // Empty both for an unknown code and for an employee who has no password yet; saveEmployee
    // writes no hash, so a newly added employee needs setPassword before signing in.
    const QByteArray hash = row ? (*row)[u"PasswordHash"_s].toText().toLatin1() : QByteArray();
    // The password is checked even when there is nothing to check it against, so
    // an unknown code takes as long to refuse as a wrong password.
    const bool matches = verifyPassword(hash.isEmpty() ? decoy : hash, password);
    // The row and the hash are tested along with the match because the comparison may have run
    // against the decoy, whose result must not let anyone in.
    if (!row || hash.isEmpty() || !matches) {
        return std::nullopt;
    }
    return employeeFromRow(*row);
}

std::optional<Employee>
signIn(db::Connection &c, const QString &code, const QString &password, const Requirement &req)
{
    const auto e = checkPassword(c, code, password);
    // The access checks get the stored code, not the typed one, because they compare EmployeeID
    // without folding case. They run only after the password has matched and the employee is known
    // to be active.
    if (!e || !e->active || !hasDepartmentAccess(c, e->code, req.deptCode)) {
        return std::nullopt;
    }
    // hasRight answers false for an empty right, so a right that is not asked for has to be
    // skipped here. A right made of blanks is not empty: it is asked for and refused. The employee
    // right below follows the same rule.
    if (!req.rightCode.isEmpty() && !hasRight(c, e->code, kLibraryRight, req.rightCode)) {
        return std::nullopt;
    }
    if (!req.employeeRightCode.isEmpty()
        && !hasRight(c, e->code, kEmployeeRight, req.employeeRightCode)) {
        return std::nullopt;
    }
    return e;
}

bool hasDepartmentAccess(db::Connection &c, const QString &code, const QString &deptCode)
{
    // Without a department there is nothing to hold, so a sign-in whose requirement names none is
    // refused.
    if (deptCode.trimmed().isEmpty()) {
        return false;
    }
    return c.scalar(u"SELECT COUNT(*) FROM password.tbPasswordDeptAccess"
                    u" WHERE EmployeeID = ? AND UPPER(DeptCode) = UPPER(?)"_s,
                    {code, deptCode.trimmed()})
               .toInt()
           > 0;
}

bool hasRight(db::Connection &c, const QString &code, char16_t kind, const QString &right)
{
    if (right.trimmed().isEmpty()) {
        return false;
    }
    // The kind is part of the key: the same right code held as an employee right does not satisfy
    // a question for a library right. Any count above zero will do, so repeated rows do no harm.
    return c.scalar(u"SELECT COUNT(*) FROM password.tbPasswordRights"
                    u" WHERE EmployeeID = ? AND RightKind = ? AND UPPER(RightCode) = UPPER(?)"_s,
                    {code, QString(QChar(kind)), right.trimmed()})
               .toInt()
           > 0;
}

bool canChangeSettings(db::Connection &c, const QString &code)
{
    const auto e = findEmployee(c, code);
    // An unknown code gives false.
    return e && e->canChangeSettings;
}

void saveEmployee(db::Connection &c, const Employee &e, const Access &access)
{
    checkEmployee(e);
    // A list that is not given is checked as an empty one and passes. All checks come before the
    // transaction, so bad input reaches no statement.
    checkCodes(access.departments.value_or(QStringList()), u"A department code"_s);
    checkCodes(access.libraryRights.value_or(QStringList()), u"A right code"_s);
    checkCodes(access.employeeRights.value_or(QStringList()), u"An employee right code"_s);
    const QString code = e.code.trimmed();

    // The look for an existing row and all writes share this transaction; an exception from here
    // on skips the commit at the end.
    db::Transaction tx(c);
    const auto existing = c.first(u"SELECT EmployeeID FROM password.tbPasswordMain"
                                  u" WHERE UPPER(EmployeeID) = UPPER(?)"_s,
                                  {code});
    // With "AB12" stored, saving "ab12" is refused. Let through, it would take the update branch,
    // whose WHERE compares the code without folding case, and the access rows would be written
    // under a second spelling.
    if (existing && (*existing)[u"EmployeeID"_s].toText() != code) {
        refuse(u"The employee code "_s + code + u" differs only by case from the existing code "_s
               + (*existing)[u"EmployeeID"_s].toText() + u'.');
    }
    // One list serves both statements below, so its order is fixed by both: the code comes last
    // because the UPDATE needs it for its WHERE, and the INSERT names EmployeeID last to match.
    const QVariantList fields{e.lastName.trimmed(),
                              e.firstName.trimmed(),
                              e.middleName.trimmed(),
                              e.initial.trimmed(),
                              e.originalDepartment.trimmed(),
                              flag(e.active),
                              flag(e.canChangeSettings),
                              code};
    if (existing) {
        c.execute(u"UPDATE password.tbPasswordMain SET LastName = ?, FirstName = ?,"
                  u" MiddleName = ?, Initial = ?, OriginalDepartment = ?, Active = ?,"
                  u" CanChangeSettings = ? WHERE EmployeeID = ?"_s,
                  fields);
    } else {
        c.execute(u"INSERT INTO password.tbPasswordMain (LastName, FirstName, MiddleName, Initial,"
                  u" OriginalDepartment, Active, CanChangeSettings, EmployeeID)"
                  u" VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                  fields);
    }
    // A given but empty list takes away all departments, while one left unset changes nothing. The
    // table has no kind column, hence the two empty arguments.
    if (access.departments) {
        replaceCodes(
            c, code, u"tbPasswordDeptAccess"_s, {}, {}, u"DeptCode"_s, *access.departments);
    }
    // Both kinds of right live in one table; passing the kind keeps this replacement from deleting
    // the employee rights, and the next one from deleting these.
    if (access.libraryRights) {
        replaceCodes(c,
                     code,
                     u"tbPasswordRights"_s,
                     u"RightKind"_s,
                     QString(QChar(kLibraryRight)),
                     u"RightCode"_s,
                     *access.libraryRights);
    }
    if (access.employeeRights) {
        replaceCodes(c,
                     code,
                     u"tbPasswordRights"_s,
                     u"RightKind"_s,
                     QString(QChar(kEmployeeRight)),
                     u"RightCode"_s,
                     *access.employeeRights);
    }
    tx.commit();
}

void setPassword(db::Connection &c, const QString &code, const QString &password)
{
    if (password.isEmpty()) {
        refuse(u"The password may not be empty."_s);
    }
    checkPasswordText(password);
    // The lookup comes first because an UPDATE for an unknown code would match no row and pass
    // without an error. It also gives the stored spelling for the WHERE.
    const auto e = findEmployee(c, code);
    if (!e) {
        refuse(u"There is no employee with the code "_s + code.trimmed() + u'.');
    }
    // Hashing comes before the statement, so only the hash is handed to the database, and if
    // hashing throws the stored password stays as it was.
    const QByteArray hash = hashPassword(password);
    // A password set here is no longer one an import of an older installation
    // stored: an import run again keeps it.
    c.execute(u"UPDATE password.tbPasswordMain SET PasswordHash = ?, ChangedSinceImport = '1'"
              u" WHERE EmployeeID = ?"_s,
              {QString::fromLatin1(hash), e->code});
}

} // namespace credentials
