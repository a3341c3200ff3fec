// Creates and upgrades the program's database from the DDL files under
// database/schema (one per hospital database), built into the program.
#pragma once

#include <QString>

namespace db {
class Connection;
enum class Engine;
} // namespace db

namespace database {

// The version the DDL files describe. Raise it when a table is added: a database
// of an older version gets the new tables when the program or risdb opens it.
constexpr int kSchemaVersion = 2;

// The DDL of one database with the engine's tokens put in: {{IDENTITY}} for an
// identity key column and {{BLOB}} for a binary column; an index is written
// "CREATE INDEX name ON db.table (...)" and turned into SQLite's form there.
QString schemaScript(const QString &database, db::Engine engine);

// True when the database at the connection has been created by createSchema.
bool hasSchema(db::Connection &c);
// 0 for a database without a schema.
int schemaVersion(db::Connection &c);
// Creates every table of every database in one transaction and records the
// version. Every statement is "IF NOT EXISTS", so running it again on an older
// database adds what is missing: that is the upgrade.
void createSchema(db::Connection &c);
// Brings an older schema up to kSchemaVersion; does nothing when current.
void upgradeSchema(db::Connection &c);
// Whether a table exists in one of the hospital's databases. Table names that
// come from data (a section's request table) are checked with it before use.
bool tableExists(db::Connection &c, const QString &database, const QString &table);

} // namespace database
