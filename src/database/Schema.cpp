/*
 * Brings a database from the version it has recorded to the one the bundled migration files
 * describe, on SQLite and PostgreSQL. allMigrations lists the files, migrationsFor picks and
 * orders them for one engine, and migrateSchema runs those not yet recorded. It then renews what
 * depends on the tables: the PostgreSQL functions, the SQLite size checks and the journal of older
 * money rows, all in one transaction. A second part reads the declared sizes of text columns,
 * keeps them for the life of the process and lets callers refuse a text that is too long.
 */
#include "database/Schema.h"

#include "database/ColumnSizeChecks.h"
#include "database/OlderMoneyRows.h"

#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/SqlFunctions.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace database {

namespace {

const QString kMigrationsTable = u"tbRisSchemaMigrations"_s;
// The version table of the schema before migrations were recorded one by one.
const QString kOldVersionTable = u"tbRisSchemaVersion"_s;

// tableExists puts the database name straight into SQL text, so this check against the fixed list
// has to come first.
bool isKnownDatabase(const QString &database)
{
    return db::databaseNames().contains(database.toLower());
}

QString engineSuffix(db::Engine engine)
{
    return engine == db::Engine::Sqlite ? u"sqlite"_s : u"postgres"_s;
}

// The migrations of every engine: "NNNN_name.sql" for both, "NNNN_name.ENGINE.sql"
// for one.
QList<Migration> allMigrations()
{
    static const QRegularExpression fileName(
        uR"(^(\d{4})_[a-z0-9_]+(\.(sqlite|postgres))?\.sql$)"_s);
    QList<Migration> out;
    for (const QString &database : db::databaseNames()) {
        const QDir dir(u":/schema/"_s + database);
        const auto files = dir.entryList(QDir::Files, QDir::Name);
        for (const QString &file : files) {
            const auto m = fileName.match(file);
            // A misnamed file stops the run instead of being passed over, so a step cannot go
            // missing unnoticed.
            if (!m.hasMatch()) {
                throw db::Error(ris::kErrUnknown,
                                file,
                                u"The schema file "_s + database + u'/' + file
                                    + u" is not named NNNN_name.sql."_s);
            }
            // The four digits become a number ("0012" gives 12). The last value is only a start;
            // migrationsFor sets it for the engine in use.
            out.append({database, m.captured(1).toInt(), database + u'/' + file, true});
        }
    }
    return out;
}

QString readMigration(const QString &name)
{
    QFile f(u":/schema/"_s + name);
    if (!f.open(QIODevice::ReadOnly)) {
        throw db::Error(ris::kErrUnknown, name, u"The schema file "_s + name + u" is missing."_s);
    }
    return QString::fromUtf8(f.readAll());
}

// The primary key allows one record per database and number, so a second step kept under the same
// number would fail when migrateSchema records it.
void ensureMigrationsTable(db::Connection &c)
{
    c.execute(u"CREATE TABLE IF NOT EXISTS radiology."_s + kMigrationsTable
              + u" (DatabaseName VARCHAR(30) NOT NULL, Version INTEGER NOT NULL,"
                u" Name VARCHAR(200), AppliedAt TIMESTAMP, PRIMARY KEY (DatabaseName, Version))"_s);
}

// Only names are compared, in lower case because PostgreSQL folds unquoted names that way. A
// changed body under an old name does not count as missing.
bool postgresFunctionsMissing(db::Connection &c)
{
    QVariantList names;
    for (const auto &fn : db::sqlFunctions()) {
        names.append(fn.name.toLower());
    }
    // An empty list would give "IN ()", which PostgreSQL rejects.
    if (names.isEmpty()) {
        return false;
    }
    QStringList marks;
    marks.fill(u"?"_s, names.size());
    // DISTINCT keeps two overloads of one name from counting twice and hiding another name that is
    // absent.
    const qint64 found = c.scalar(u"SELECT count(DISTINCT p.proname) FROM pg_proc p"
                                  u" JOIN pg_namespace n ON n.oid = p.pronamespace"
                                  u" WHERE n.nspname = 'public' AND p.proname IN ("_s
                                      + marks.join(u", "_s) + u')',
                                  names)
                             .toInt();
    return found < names.size();
}

} // namespace

// On SQLite, 0004_a.sqlite.sql and 0004_a.postgres.sql leave only the first in the list. A lone
// 0005_b.postgres.sql stays with forEngine false, so migrateSchema records version 5 without
// running it and the numbers agree on both engines.
QList<Migration> migrationsFor(QList<Migration> files, db::Engine engine)
{
    const QString own = u'.' + engineSuffix(engine) + u".sql"_s;
    const QString other
        = u'.'
          + engineSuffix(engine == db::Engine::Sqlite ? db::Engine::Postgres : db::Engine::Sqlite)
          + u".sql"_s;
    QSet<QPair<QString, int>> ownSteps;
    for (const auto &m : files) {
        if (m.name.endsWith(own)) {
            ownSteps.insert({m.database, m.version});
        }
    }
    QList<Migration> list;
    for (auto m : files) {
        m.forEngine = !m.name.endsWith(other);
        // A step written once per engine is one step: the other engine's file
        // of the same number is neither run nor recorded here.
        if (!m.forEngine && ownSteps.contains({m.database, m.version})) {
            continue;
        }
        list.append(m);
    }
    // Numbers go before databases: step 2 of one database waits for step 1 of every other, and
    // equal numbers follow the order of databaseNames.
    const QStringList &order = db::databaseNames();
    std::stable_sort(list.begin(), list.end(), [&](const Migration &a, const Migration &b) {
        if (a.version != b.version) {
            return a.version < b.version;
        }
        return order.indexOf(a.database) < order.indexOf(b.database);
    });
    return list;
}

QList<Migration> migrations(db::Engine engine)
{
    return migrationsFor(allMigrations(), engine);
}

// Files of both engines count, since migrateSchema also records steps it does not run. A database
// without files stays at 0, as in schemaVersions, so the two maps can be compared whole.
QMap<QString, int> latestVersions()
{
    QMap<QString, int> latest;
    for (const QString &database : db::databaseNames()) {
        latest.insert(database, 0);
    }
    for (const auto &m : allMigrations()) {
        latest[m.database] = std::max(latest.value(m.database), m.version);
    }
    return latest;
}

QString migrationScript(const Migration &migration, db::Engine engine)
{
    QString sql = readMigration(migration.name);
    const bool lite = engine == db::Engine::Sqlite;
    sql.replace(u"{{IDENTITY}}"_s,
                lite ? u"INTEGER PRIMARY KEY AUTOINCREMENT"_s
                     : u"INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"_s);
    sql.replace(u"{{BLOB}}"_s, lite ? u"BLOB"_s : u"BYTEA"_s);
    if (lite) {
        // SQLite names the database on the index, not on the table.
        static const QRegularExpression index(
            uR"(CREATE\s+(UNIQUE\s+)?INDEX\s+(IF\s+NOT\s+EXISTS\s+)?(\w+)\s+ON\s+(\w+)\.(\w+))"_s,
            QRegularExpression::CaseInsensitiveOption);
        // For example, "CREATE UNIQUE INDEX ix ON radiology.t" becomes "CREATE UNIQUE INDEX
        // radiology.ix ON t".
        sql.replace(index, u"CREATE \\1INDEX \\2\\4.\\3 ON \\5"_s);
    }
    return sql;
}

// Returns the joined text itself, not a hash. A step meant only for the other engine counts by its
// name, because its script is not run here.
QByteArray schemaFingerprint(db::Engine engine)
{
    QByteArray text;
    for (const auto &m : migrations(engine)) {
        text += m.name.toUtf8();
        if (m.forEngine) {
            text += migrationScript(m, engine).toUtf8();
        }
    }
    if (engine == db::Engine::Sqlite) {
        text += columnSizeChecksVersion();
    }
    for (const auto &fn : db::sqlFunctions()) {
        text += (fn.name + fn.query + fn.postgresBody + fn.postgresArgumentTypes.join(u',')
                 + fn.postgresResultType)
                    .toUtf8();
    }
    return text;
}

bool tableExists(db::Connection &c, const QString &database, const QString &table)
{
    if (!isKnownDatabase(database)) {
        return false;
    }
    if (c.engine() == db::Engine::Sqlite) {
        // The database name is one of the fixed list checked above.
        return c.scalar(u"SELECT count(*) FROM "_s + database.toLower()
                            + u".sqlite_master WHERE type IN ('table', 'view')"
                              u" AND lower(name) = lower(?)"_s,
                        {table})
                   .toInt()
               > 0;
    }
    return c.scalar(u"SELECT count(*) FROM information_schema.tables"
                    u" WHERE table_schema = lower(?) AND table_name = lower(?)"_s,
                    {database, table})
               .toInt()
           > 0;
}

bool hasSchema(db::Connection &c)
{
    return tableExists(c, u"radiology"_s, kMigrationsTable)
           || tableExists(c, u"radiology"_s, kOldVersionTable);
}

QMap<QString, int> schemaVersions(db::Connection &c)
{
    QMap<QString, int> versions;
    for (const QString &database : db::databaseNames()) {
        versions.insert(database, 0);
    }
    // A database that holds only the older version table is reported as 0 throughout, so
    // migrateSchema starts it from the first step.
    if (!tableExists(c, u"radiology"_s, kMigrationsTable)) {
        return versions;
    }
    const auto rows = c.select(u"SELECT DatabaseName, MAX(Version) AS Version FROM radiology."_s
                               + kMigrationsTable + u" GROUP BY DatabaseName"_s);
    for (const auto &row : rows) {
        versions.insert(row[u"DatabaseName"_s].toText(), int(row[u"Version"_s].toInt()));
    }
    return versions;
}

void migrateSchema(db::Connection &c, int upToVersion)
{
    QMap<QString, int> upTo;
    for (const QString &database : db::databaseNames()) {
        upTo.insert(database, upToVersion);
    }
    migrateSchema(c, upTo);
}

void migrateSchema(db::Connection &c, const QMap<QString, int> &upToVersions)
{
    db::Transaction tx(c);
    if (c.engine() == db::Engine::Postgres) {
        for (const QString &name : db::databaseNames()) {
            // The schema names come from the fixed list, never from input.
            c.execute(u"CREATE SCHEMA IF NOT EXISTS "_s + name);
        }
    }
    // Read once before the loop, so the records written below do not change which steps are left.
    // On a new database the table does not exist yet and every version is 0.
    const QMap<QString, int> applied = schemaVersions(c);
    ensureMigrationsTable(c);
    const bool lite = c.engine() == db::Engine::Sqlite;
    bool ranAny = false;
    for (const auto &m : migrations(c.engine())) {
        // A database absent from upToVersions has no upper limit. The lower test uses the highest
        // recorded number: with 7 recorded, a file added later as 0005 is skipped, so a new step
        // needs a number above the existing ones.
        if (m.version > upToVersions.value(m.database, std::numeric_limits<int>::max())
            || m.version <= applied.value(m.database)) {
            continue;
        }
        if (lite && !ranAny) {
            // A migration may rebuild or drop what the checks name; they are
            // made again from the new tables below.
            dropColumnSizeChecks(c);
        }
        if (m.forEngine) {
            c.executeScript(migrationScript(m, c.engine()), m.name);
        }
        c.execute(u"INSERT INTO radiology."_s + kMigrationsTable
                      + u" (DatabaseName, Version, Name, AppliedAt) VALUES (?, ?, ?, ?)"_s,
                  {m.database, m.version, m.name, c.serverDateTime()});
        ranAny = true;
    }
    // The functions read the newest tables, so a database stopped at an older
    // version (tests of upgrades) gets none.
    const bool current = schemaVersions(c) == latestVersions();
    // The money rows an earlier version wrote get their journal once, over the
    // newest tables, the first time the database is brought to them.
    if (ranAny && current && olderMoneyRowsPending(c)) {
        journalOlderRows(c);
    }
    // The functions are also made when no step ran but a name is absent, as when the program gains
    // a function without a migration.
    if (c.engine() == db::Engine::Postgres && current && (ranAny || postgresFunctionsMissing(c))) {
        db::createPostgresFunctions(c);
    }
    // PostgreSQL holds the declared sizes of text columns itself.
    if (lite && (ranAny || !columnSizeChecksPresent(c))) {
        // Also reached without a step having run, when the database lacks the checks.
        createColumnSizeChecks(c);
    }
    // The commit comes last, so a step and its record are stored together, and an error anywhere
    // above leaves the whole run uncommitted.
    tx.commit();
}

// Does the same run as upgradeSchema; the recorded versions decide which steps are left.
void createSchema(db::Connection &c)
{
    migrateSchema(c);
}

void upgradeSchema(db::Connection &c)
{
    migrateSchema(c);
}

// ---- the text columns' sizes

namespace {

// Column names are returned in lower case, which overlongText relies on when it looks them up.
// Columns without a declared size are left out.
QMap<QString, int> readColumnSizes(db::Connection &c, const QString &database, const QString &table)
{
    QMap<QString, int> sizes;
    if (!tableExists(c, database, table)) {
        return sizes;
    }
    if (c.engine() == db::Engine::Sqlite) {
        // The declared type as written in the migration: "VARCHAR(50)".
        for (const db::Row &r : c.select(u"SELECT name, type FROM pragma_table_info(?, ?)"_s,
                                         {table, database.toLower()})) {
            // SQLite does not enforce the length in a declared type, so the number has to be taken
            // from the type's text.
            if (const auto size = declaredTextSize(r[1].toText())) {
                sizes.insert(r[0].toText().toLower(), *size);
            }
        }
        return sizes;
    }
    for (const db::Row &r :
         c.select(u"SELECT column_name, character_maximum_length FROM information_schema.columns"
                  u" WHERE table_schema = lower(?) AND table_name = lower(?)"
                  u" AND character_maximum_length IS NOT NULL"_s,
                  {database, table})) {
        sizes.insert(r[0].toText().toLower(), int(r[1].toInt()));
    }
    return sizes;
}

} // namespace

// The sizes are the migrations' and the same in every database of this
// program: each table's are read once per engine, and a save that asked for
// them before its transaction reads nothing more inside it.
QMap<QString, int> columnSizes(db::Connection &c, const QString &database, const QString &table)
{
    static QMutex guard;
    static QHash<QString, QMap<QString, int>> known;
    const QString key = QString::number(int(c.engine())) + u':' + database.toLower() + u'.'
                        + table.toLower();
    {
        const QMutexLocker lock(&guard);
        if (const auto it = known.constFind(key); it != known.constEnd()) {
            return *it;
        }
    }
    // The lock is not held during the query. Two threads may read the same table at once, and both
    // then store the same sizes.
    const QMap<QString, int> sizes = readColumnSizes(c, database, table);
    // An empty result is not kept, so a table created later is still found.
    if (!sizes.isEmpty()) {
        const QMutexLocker lock(&guard);
        known.insert(key, sizes);
    }
    return sizes;
}

std::optional<QString> overlongText(const QMap<QString, int> &sizes,
                                    const QList<SizedText> &texts)
{
    for (const SizedText &t : texts) {
        // A column without a known size gives 0, which turns the check off for it.
        const int size = sizes.value(t.column.toLower(), 0);
        // Characters as the server counts them (a character outside the basic
        // plane is one, not two halves).
        const qsizetype length = t.text.toUcs4().size();
        // With a size of 50, a text of 50 characters passes and one of 51 is refused. The first
        // overlong text ends the search, so the message names one field.
        if (size > 0 && length > size) {
            return t.caption + u" takes at most "_s + QString::number(size) + u" characters; "_s
                   + QString::number(length) + u" were entered."_s;
        }
    }
    return std::nullopt;
}

void refuseOverlongTexts(db::Connection &c,
                         const QString &procedure,
                         const QString &database,
                         const QString &table,
                         const QList<SizedText> &texts)
{
    // The sizes come through the cache in columnSizes, so repeated calls for a table with known
    // sizes need no further query.
    if (const auto refusal = overlongText(columnSizes(c, database, table), texts)) {
        throw db::Error(ris::kErrRaised, procedure, *refusal);
    }
}

} // namespace database
