// The statements of the look-up windows that are no stored procedure.
#pragma once

#include "platform/db/Row.h"

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace lookups {

// The radiologist whose doctor record names the employee as its user; none
// when the employee is no radiologist. Throws db::Error.
std::optional<db::Row> loggedInRadiologist(db::Connection &c, const QString &employeeCode);

// Whether the number is an admission (its flags row) or an out-patient
// registration. Throws db::Error.
bool admissionOrRegistrationExists(db::Connection &c, const QString &idNum);

} // namespace lookups
