// The demo hospital's employees: a clerk, a radiologist and an administrator.
#pragma once

#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace database {

struct DemoUser
{
    QString code;
    QString role;
    QString password;
};

struct DemoUsers
{
    QList<DemoUser> users;
    // True when the passwords were made up here (no RIS_DEMO_PASSWORD): the
    // caller shows them once, as nothing else will.
    bool generated = false;
};

// Adds the demo employees in one transaction. Every one gets the password in
// the environment setting RIS_DEMO_PASSWORD when it is set, else a random one
// each. Throws db::Error.
DemoUsers fillDemoUsers(db::Connection &c);

// The lines that tell the demo's users how to sign in: codes and roles, and the
// passwords when they were made up here (shown this once).
QString describeDemoUsers(const DemoUsers &demo);

} // namespace database
