// Creates and upgrades the program's database from the migrations under
// database/schema (one folder per hospital database, numbered files, built into
// the program), recording each applied one in radiology.tbRisSchemaMigrations.
#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <limits>
#include <optional>

namespace db {
class Connection;
enum class Engine;
} // namespace db

namespace database {

// One numbered step of one database's schema.
struct Migration
{
    QString database;      // "radiology"
    int version = 0;       // 1, 2, ...
    QString name;          // the resource name, for messages ("radiology/0002_sop.sql")
    bool forEngine = true; // false: a step of the other engine only, recorded without running
};

// Every database's migrations for the engine, in the order they are applied: by
// version, then in the order of db::databaseNames().
QList<Migration> migrations(db::Engine engine);
// The same for a given list of files: a file of the other engine only is kept,
// to be recorded without running, unless this engine has its own file of that
// number (a step written once per engine).
QList<Migration> migrationsFor(QList<Migration> files, db::Engine engine);
// The newest version of each database.
QMap<QString, int> latestVersions();

// A migration's statements with the engine's tokens put in: {{IDENTITY}} for an
// identity key column and {{BLOB}} for a binary column; an index is written
// "CREATE INDEX name ON db.table (...)" and turned into SQLite's form there.
QString migrationScript(const Migration &migration, db::Engine engine);
// A text that changes whenever a migration or a SQL function changes (test
// template databases are keyed by it).
QByteArray schemaFingerprint(db::Engine engine);

// True when the database has been created by this program (at any version).
bool hasSchema(db::Connection &c);
// The version each database is at; 0 for one without any.
QMap<QString, int> schemaVersions(db::Connection &c);

// Applies, in one transaction, every migration not yet applied whose version is
// at most upToVersion, and records them. A database that predates the record of
// migrations is taken as having none and gets them all: the first ones create
// only what is missing. On PostgreSQL the program's SQL functions are then made
// again, once every database is at its newest version. Throws db::Error naming the migration whose
// statement failed.
void migrateSchema(db::Connection &c, int upToVersion = std::numeric_limits<int>::max());
// The same with a version for each database named (one not named goes to its
// newest): a database as an earlier version of the program left it.
void migrateSchema(db::Connection &c, const QMap<QString, int> &upToVersions);
// Creates every table of a new database: migrateSchema to the newest version.
void createSchema(db::Connection &c);
// Brings an existing database to the newest version; does nothing when current.
void upgradeSchema(db::Connection &c);
// Whether a table exists in one of the hospital's databases. Table names that
// come from data (a section's request table) are checked with it before use.
bool tableExists(db::Connection &c, const QString &database, const QString &table);

// The sizes of the databases' text columns, as the migrations declare them
// once (VARCHAR(n), CHAR(n)) and each engine's catalogue reports them, and the
// one length rule of every save: a text longer than its column is refused with
// a clear message before it reaches the table. PostgreSQL would refuse it with
// its own error; SQLite would store it whole.

// The declared sizes of the table's sized text columns, by column name in lower
// case; a column without a size (TEXT, numbers, dates) is not listed. Empty for
// a table or database that is not there. Read once per table and engine: a
// save asks for them before it opens its transaction.
QMap<QString, int> columnSizes(db::Connection &c, const QString &database, const QString &table);

// A text bound for a column, with the caption the user knows it by.
struct SizedText
{
    QString column;
    QString text;
    QString caption;
};

// The refusal of the first text longer than its column allows ("Contact No.
// takes at most 50 characters; 70 were entered."); none when every text fits.
std::optional<QString> overlongText(const QMap<QString, int> &sizes,
                                    const QList<SizedText> &texts);

// Throws db::Error (raised by `procedure`) with overlongText's refusal when a
// text does not fit its column of database.table.
void refuseOverlongTexts(db::Connection &c,
                         const QString &procedure,
                         const QString &database,
                         const QString &table,
                         const QList<SizedText> &texts);

} // namespace database
