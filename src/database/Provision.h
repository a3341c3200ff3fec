// Makes sure the program's database is there before anyone signs in.
#pragma once

#include <QString>

namespace database {

// The embedded database is created with the demo hospital on first use; a
// database of an older schema is brought up to date. A PostgreSQL database
// without a schema is an error telling how to create one. Throws db::Error.
void provisionDatabase(const QString &location);

} // namespace database
