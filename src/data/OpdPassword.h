// The hospital's shared password (the build menu's gate and the fingerprint
// dialog's password route): one argon2id hash in the hospital row, checked and
// set here and nowhere else. The clear text is never stored or read.
#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace OpdPassword {

enum class Check {
    NoHospitalRow, // nothing to compare with
    NotSet,        // the hospital row holds no hash yet
    Matches,
    DoesNotMatch,
};

// Checks the typed text, exactly as typed (case and spaces count), against the
// hospital row's hash. Throws db::Error when the row cannot be read.
Check check(db::Connection &c, const QString &typed);

// Stores the hash of the password in the hospital row. Throws db::Error for an
// empty password or a missing hospital row.
void set(db::Connection &c, const QString &password);

} // namespace OpdPassword
