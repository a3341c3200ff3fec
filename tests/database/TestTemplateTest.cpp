// Every test database starts as a copy of a template that is built once and kept
// (a PostgreSQL template database, or SQLite file images in the build folder).
// A copy must hold exactly what building the same tables and rows on the test's
// own database gives: a stale template or a database left out of the copy would
// have every other test run on the wrong data.
#include "platform/db/Connection.h"
#include "support/SignInSupport.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The tables, their columns and indexes, and every value of every row (but the
// password hashes, salted anew on each build), sorted.
QStringList contents(db::Connection &c)
{
    QStringList lines = signintest::storedTexts(c);
    for (const QString &database : db::databaseNames()) {
        if (c.engine() == db::Engine::Sqlite) {
            // The database name comes from the program's fixed list.
            for (const auto &r :
                 c.select(u"SELECT type, name, sql FROM "_s + database + u".sqlite_master"_s)) {
                lines << database + u'|' + r[0].toText() + u'|' + r[1].toText() + u'|'
                             + r[2].toText();
            }
        } else {
            for (const auto &r : c.select(u"SELECT table_name, column_name, data_type,"
                                          u" column_default, is_nullable"
                                          u" FROM information_schema.columns"
                                          u" WHERE table_schema = ?"_s,
                                          {database})) {
                lines << database + u'|' + r[0].toText() + u'|' + r[1].toText() + u'|'
                             + r[2].toText() + u'|' + r[3].toText() + u'|' + r[4].toText();
            }
            for (const auto &r : c.select(u"SELECT indexdef FROM pg_indexes"
                                          u" WHERE schemaname = ?"_s,
                                          {database})) {
                lines << database + u'|' + r[0].toText();
            }
        }
    }
    lines.sort();
    return lines;
}

class TestTemplateTest : public testsupport::EngineTest
{
};

struct TemplateCase
{
    const char *name;
    const testsupport::TestSchema &schema;
};

TEST_P(TestTemplateTest, ACopyHoldsWhatBuildingGives)
{
    const TemplateCase cases[] = {
        {"the program's schema", testsupport::programSchema()},
        {"the demo hospital", testsupport::demoHospitalSchema()},
        {"the demo hospital and its employees", testsupport::demoSchema()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestDatabase built(GetParam(), false);
        c.schema.create(built.connection());
        const QStringList expected = contents(built.connection());
        ASSERT_GT(expected.size(), 100);

        testsupport::EngineDatabase copied(GetParam(), &c.schema);
        EXPECT_EQ(contents(copied.connection()), expected);
        // A second copy in the same process comes from memory; on SQLite also a
        // folder that other connections can open.
        testsupport::EngineDatabase again(GetParam(), &c.schema);
        EXPECT_EQ(contents(again.connection()), expected);
        if (GetParam() == db::Engine::Sqlite) {
            const auto folder = testsupport::sqliteFolder(&c.schema);
            EXPECT_EQ(contents(folder->connection()), expected);
            EXPECT_EQ(contents(*folder->openAnother()), expected);
        }
    }
}

// A copy is a database of its own: what one test writes, the next never sees.
TEST_P(TestTemplateTest, CopiesAreApart)
{
    const auto count = [](db::Connection &c) {
        return c.scalar(u"SELECT count(*) FROM radiology.tbrissettings"_s).toInt();
    };
    testsupport::EngineDatabase first(GetParam(), &testsupport::programSchema());
    const int before = count(first.connection());
    first.connection().execute(
        u"INSERT INTO radiology.tbrissettings (SettingID, SettingValue) VALUES (?, ?)"_s,
        {9901, u"x"_s});
    testsupport::EngineDatabase second(GetParam(), &testsupport::programSchema());
    EXPECT_EQ(count(second.connection()), before);
    EXPECT_EQ(count(first.connection()), before + 1);
}

RIS_INSTANTIATE_DB_TEST(TestTemplateTest);

} // namespace
