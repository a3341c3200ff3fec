// Makes sure the program's database is there before anyone signs in.
#pragma once

#include "database/demo/DemoUsers.h"

#include <QString>

#include <optional>

namespace database {

// The embedded database is created with the demo hospital and its employees on
// first use, and the employees are returned so the caller can tell how to sign
// in; a database of an older schema is brought up to date. A PostgreSQL database
// without a schema is an error telling how to create one. Throws db::Error.
std::optional<DemoUsers> provisionDatabase(const QString &location);

} // namespace database
