// Databases for tests of either engine. SQLite in memory always; PostgreSQL too
// when RIS_TEST_PG names a server (postgresql://user@host:port/admin-database):
// each test then gets a database of its own, dropped afterwards.
//
// This layer knows nothing of the program's schema: a test database is bare
// (the schemas of every database exist, no tables) unless a TestSchema builds
// tables in it.
#pragma once

#include "platform/db/Connection.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace db {
inline void PrintTo(Engine e, std::ostream *os)
{
    *os << (e == Engine::Sqlite ? "SQLite" : "PostgreSQL");
}
} // namespace db

namespace testsupport {

// Both engines. Every database test is listed for both; a PostgreSQL case skips,
// saying why, when RIS_TEST_PG names no server.
std::vector<db::Engine> engines();
// Whether a test of the engine can run here: SQLite always, PostgreSQL when
// RIS_TEST_PG names a server.
bool engineAvailable(db::Engine engine);
std::string engineName(const ::testing::TestParamInfo<db::Engine> &info);

inline const QDateTime kPinnedNow(QDate(2026, 3, 9), QTime(10, 30, 15, 250));

// The tables (and rows) a test database starts with. Each schema is built once
// into a template that every test then copies: on PostgreSQL a template
// database named by its fingerprint; on SQLite an image of each database's file,
// kept in memory for the process and in the build's template folder for the
// test processes that follow, under a name taken from the fingerprint.
class TestSchema
{
public:
    virtual ~TestSchema() = default;
    // Changes whenever what create() builds changes.
    virtual QByteArray fingerprint(db::Engine engine) const = 0;
    virtual void create(db::Connection &c) const = 0;
    // What the templates of this schema are called apart from their fingerprint:
    // when a new template is made, older ones of the same family are removed.
    virtual QString family() const { return QStringLiteral("tables"); }
    // A schema whose tables and rows are another's with more added: its template
    // is made from a copy of that one's template by extend(), so the rows they
    // share are written once. create() still builds the whole on its own.
    virtual const TestSchema *base() const { return nullptr; }
    virtual void extend(db::Connection &c) const { create(c); }
};

// A new database of the engine, bare or with a schema. Its clock is pinned to
// kPinnedNow.
class EngineDatabase
{
public:
    EngineDatabase(db::Engine engine, const TestSchema *schema);
    virtual ~EngineDatabase();
    EngineDatabase(const EngineDatabase &) = delete;
    EngineDatabase &operator=(const EngineDatabase &) = delete;

    db::Connection &connection() { return *m_connection; }
    // A second connection to the same database (PostgreSQL, or an SQLite folder).
    std::unique_ptr<db::Connection> openAnother();
    // The location text of this database.
    const QString &location() const { return m_location; }

protected:
    struct SqliteFolder
    {
    };
    // A temporary SQLite folder (files on disk) that several connections, and
    // other processes, can open at once: an in-memory database cannot be shared.
    EngineDatabase(SqliteFolder, const TestSchema *schema);

private:
    std::unique_ptr<db::Connection> m_connection;
    QString m_location;
    QString m_pgDatabase; // to drop afterwards
    QString m_folder;     // an SQLite folder to remove afterwards
};

// A bare SQLite folder database.
std::unique_ptr<EngineDatabase> bareSqliteFolder();
// An SQLite folder database with the schema's tables.
std::unique_ptr<EngineDatabase> sqliteFolder(const TestSchema *schema);

// Base of tests that take an engine: a PostgreSQL case skips, with its reason,
// when no server is named.
class EngineTest : public ::testing::TestWithParam<db::Engine>
{
protected:
    void SetUp() override;
};

// Base of tests that run once per engine on a database of their own:
// TEST_P(MyTest, ...) { db().select(...); }. This one is bare; the program's
// tests derive one with the whole schema.
class EngineDbTest : public EngineTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    db::Connection &db() { return m_db->connection(); }
    EngineDatabase &database() { return *m_db; }
    // A location several connections, threads or processes can open at once:
    // this test's own database when it is shareable; otherwise an SQLite
    // folder database with the same schema, kept until the test ends (write
    // what the workers need through a connection opened on it, not through
    // db()).
    QString sharedLocation();

    virtual const TestSchema *schema() const { return nullptr; }
    // True for a test whose own database other connections must reach (through
    // database().openAnother()): on SQLite it is then a folder, not in memory.
    virtual bool shareable() const { return false; }

private:
    std::unique_ptr<EngineDatabase> m_db;
    std::unique_ptr<EngineDatabase> m_shared;
};

} // namespace testsupport

#define RIS_INSTANTIATE_DB_TEST(Suite)                                                             \
    INSTANTIATE_TEST_SUITE_P(                                                                      \
        Engines, Suite, ::testing::ValuesIn(::testsupport::engines()), ::testsupport::engineName)
