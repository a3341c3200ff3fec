// Makes sure the program's database is there before anyone signs in.
#pragma once

#include "database/demo/DemoUsers.h"

#include <QString>

#include <optional>

namespace database {

// The program's own default location (the embedded database in the user's data
// folder) is created with the demo hospital and its employees when its folder is
// missing or empty, and the employees are returned so the caller can tell how to
// sign in; an existing one is kept readable by its owner alone. Any other location must hold a
// database already: a missing folder, a missing, empty or damaged file, or a database without
// tables is an error naming the location (and the file). A database of an older schema is brought
// up to date. Throws db::Error.
std::optional<DemoUsers> provisionDatabase(const QString &location);

} // namespace database
