// Test databases with the whole schema. SQLite in memory always; PostgreSQL too
// when RIS_TEST_PG names a server (postgresql://user@host:port/admin-database):
// each test then gets a database of its own, dropped afterwards.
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
// saying why, when RIS_TEST_PG names no server (see skipWithoutServer).
std::vector<db::Engine> engines();
// Whether a test of the engine can run here: SQLite always, PostgreSQL when
// RIS_TEST_PG names a server.
bool engineAvailable(db::Engine engine);
std::string engineName(const ::testing::TestParamInfo<db::Engine> &info);

// A new, empty database of the engine with the whole schema and every procedure
// registered. Its clock is pinned to kPinnedNow.
class TestDatabase
{
public:
    explicit TestDatabase(db::Engine engine, bool withSchema = true);
    ~TestDatabase();
    db::Connection &connection() { return *m_connection; }
    // A second connection to the same database (PostgreSQL, or an SQLite folder).
    std::unique_ptr<db::Connection> openAnother();
    // The location text of this database.
    const QString &location() const { return m_location; }

private:
    friend std::unique_ptr<TestDatabase> sqliteFolderDatabase();
    std::unique_ptr<db::Connection> m_connection;
    QString m_location;
    QString m_pgDatabase; // to drop afterwards
    QString m_folder;     // an SQLite folder to remove afterwards
};

// A temporary SQLite folder database (files on disk), for tests of several
// connections at once: an in-memory database cannot be shared.
std::unique_ptr<TestDatabase> sqliteFolderDatabase();

inline const QDateTime kPinnedNow(QDate(2026, 3, 9), QTime(10, 30, 15, 250));

// Base of tests that take an engine: a PostgreSQL case skips, with its reason,
// when no server is named.
class EngineTest : public ::testing::TestWithParam<db::Engine>
{
protected:
    void SetUp() override;
};

// Base of tests that run once per engine: TEST_P(MyTest, ...) { db().select(...); }
class DbTest : public EngineTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    db::Connection &db() { return m_db->connection(); }
    TestDatabase &database() { return *m_db; }

private:
    std::unique_ptr<TestDatabase> m_db;
};

} // namespace testsupport

#define RIS_INSTANTIATE_DB_TEST(Suite)                                                             \
    INSTANTIATE_TEST_SUITE_P(                                                                      \
        Engines, Suite, ::testing::ValuesIn(::testsupport::engines()), ::testsupport::engineName)
