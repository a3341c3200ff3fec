/*
 * Creates the demo's employees and tells the user how to sign in. In one transaction,
 * fillDemoUsers saves each row of kEmployees with its access lists, sets a password and then adds
 * the numbered rights through fillDemoRights. The plain passwords travel back in DemoUsers, and
 * describeDemoUsers prints them only when they were generated.
 */
#include "database/demo/DemoUsers.h"

#include "database/demo/DemoRights.h"
#include "platform/components/Credentials.h"
#include "platform/components/PasswordHash.h"
#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

struct DemoEmployee
{
    const char16_t *code = nullptr;
    const char16_t *role = nullptr;
    const char16_t *lastName = nullptr;
    const char16_t *firstName = nullptr;
    const char16_t *initial = nullptr;
    const char16_t *department = nullptr; // the DeptNum of the employee's section
    bool settings = false;
    QStringList access;
    QStringList libraryRights;
    QStringList employeeRights;
};

// Department access "IMG" signs in to the program, "00" passes the
// administrator override together with right "1" and employee right "30". A
// verifier who signs in by password signs in to the section's code ("XR",
// "CT", ...), so the radiologist and the administrator hold those codes too.
const QStringList kSectionCodes = {u"XR"_s, u"CT"_s, u"US"_s, u"MR"_s, u"MM"_s, u"OB"_s, u"NU"_s};

// Must stay below kSectionCodes, which two rows copy while this table is built: globals of one
// file are initialised in the order they are defined.
const DemoEmployee kEmployees[] = {
    {u"1001", u"clerk", u"Demo", u"Clara", u"CD", u"IMG1", false, {u"IMG"_s}, {u"S"_s}, {}},
    {u"2001",
     u"radiologist",
     u"Demo",
     u"Rafael",
     u"RD",
     u"IMG1",
     false,
     QStringList{u"IMG"_s} + kSectionCodes,
     {},
     {}},
    {u"9001",
     u"administrator",
     u"Demo",
     u"Alma",
     u"AD",
     u"IMG1",
     true,
     QStringList{u"IMG"_s, u"00"_s} + kSectionCodes,
     {u"A"_s, u"S"_s, u"1"_s},
     {u"30"_s}},
};

} // namespace

DemoUsers fillDemoUsers(db::Connection &c)
{
    // A variable that is set but empty reads the same as one that is not set, so it also leads to
    // random passwords.
    const QString shared = qEnvironmentVariable("RIS_DEMO_PASSWORD");
    DemoUsers result;
    result.generated = shared.isEmpty();
    db::Transaction tx(c);
    for (const auto &d : kEmployees) {
        credentials::Employee e;
        e.code = QString::fromUtf16(d.code);
        e.lastName = QString::fromUtf16(d.lastName);
        e.firstName = QString::fromUtf16(d.firstName);
        e.initial = QString::fromUtf16(d.initial);
        e.originalDepartment = QString::fromUtf16(d.department);
        e.canChangeSettings = d.settings;
        credentials::saveEmployee(c, e, {d.access, d.libraryRights, d.employeeRights});
        const QString password = shared.isEmpty() ? credentials::randomPassword() : shared;
        credentials::setPassword(c, e.code, password);
        result.users.append({e.code, QString::fromUtf16(d.role), password});
    }
    // Those rights are keyed by the codes 1001, 2001 and 9001 written out there, so a code changed
    // in kEmployees must change there too.
    fillDemoRights(c);
    tx.commit();
    return result;
}

QString describeDemoUsers(const DemoUsers &demo)
{
    QString text
        = demo.generated
              ? u"Demo employees (code, role, password). The passwords are shown only now:\n"_s
              : u"Demo employees (code, role), each with the password in RIS_DEMO_PASSWORD:\n"_s;
    for (const auto &u : demo.users) {
        // Pads the role so the passwords line up: clerk gets 9 spaces and administrator, 13
        // letters long, gets 1. A role of 14 letters or more would run into the password.
        text += u"  "_s + u.code + u"  "_s + u.role.leftJustified(14);
        if (demo.generated) {
            text += u.password;
        }
        text += u'\n';
    }
    return text;
}

} // namespace database
