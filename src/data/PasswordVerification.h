// The check behind the password verification dialog: somebody proves who they
// are before an action, without signing in. The password is checked against
// the employee's hash in C++; the database then says whether that employee
// may vouch in the section, with no password in any statement.
#pragma once

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace passwordcheck {

// The employee's name (VerifyName, empty when the database has none) when the
// password (taken as given) matches the hash of the employee code and
// RADIOLOGY..spRadio_CheckIfCanVerify accepts the employee for the section;
// nullopt for every other outcome. Throws db::Error when the database cannot
// be read, and for a password that is not valid Unicode.
std::optional<QString> verify(db::Connection &c,
                              const QString &sectionCode,
                              const QString &employeeCode,
                              const QString &password);

} // namespace passwordcheck
