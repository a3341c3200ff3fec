// Upgrading a database made at an older schema: it ends up the same as a new one.
#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Every table, column and index of the hospital's databases, one line each, sorted.
QStringList describeSchema(db::Connection &c)
{
    QStringList lines;
    if (c.engine() == db::Engine::Sqlite) {
        for (const QString &database : db::databaseNames()) {
            const auto objects = c.select(u"SELECT type, name, sql FROM "_s + database
                                          + u".sqlite_master WHERE name NOT LIKE 'sqlite_%'"_s);
            for (const auto &o : objects) {
                const QString name = o[u"name"_s].toText().toLower();
                if (o[u"type"_s].toText() == u"index"_s) {
                    lines.append(database + u" index "_s + o[u"sql"_s].toText().simplified());
                    continue;
                }
                const auto columns = c.select(u"SELECT name, type, \"notnull\", dflt_value, pk"
                                              u" FROM pragma_table_info(?, ?)"_s,
                                              {o[u"name"_s].toText(), database});
                for (const auto &col : columns) {
                    lines.append(database + u'.' + name + u'.' + col[u"name"_s].toText().toLower()
                                 + u' ' + col[u"type"_s].toText() + u" notnull="_s
                                 + col[u"notnull"_s].toText() + u" default="_s
                                 + col[u"dflt_value"_s].toText() + u" pk="_s
                                 + col[u"pk"_s].toText());
                }
            }
        }
    } else {
        QVariantList schemas;
        QStringList marks;
        for (const QString &database : db::databaseNames()) {
            schemas.append(database);
            marks.append(u"?"_s);
        }
        const QString in = u" IN ("_s + marks.join(u", "_s) + u')';
        for (const auto &col :
             c.select(u"SELECT table_schema, table_name, column_name, data_type,"
                      u" character_maximum_length, is_nullable, column_default, is_identity"
                      u" FROM information_schema.columns WHERE table_schema"_s
                          + in,
                      schemas)) {
            lines.append(col[u"table_schema"_s].toText() + u'.' + col[u"table_name"_s].toText()
                         + u'.' + col[u"column_name"_s].toText() + u' '
                         + col[u"data_type"_s].toText() + u'('
                         + col[u"character_maximum_length"_s].toText() + u") nullable="_s
                         + col[u"is_nullable"_s].toText() + u" default="_s
                         + col[u"column_default"_s].toText() + u" identity="_s
                         + col[u"is_identity"_s].toText());
        }
        for (const auto &ix : c.select(
                 u"SELECT schemaname, indexdef FROM pg_indexes WHERE schemaname"_s + in, schemas)) {
            lines.append(ix[u"schemaname"_s].toText() + u" index "_s + ix[u"indexdef"_s].toText());
        }
        for (const auto &fn :
             c.select(u"SELECT p.proname, pg_get_functiondef(p.oid) AS def FROM pg_proc p"
                      u" JOIN pg_namespace n ON n.oid = p.pronamespace"
                      u" WHERE n.nspname = 'public' AND p.proname LIKE 'fn_%'"_s)) {
            lines.append(u"function "_s + fn[u"def"_s].toText().simplified());
        }
    }
    lines.sort();
    return lines;
}

class MigrationTest : public testsupport::EngineTest
{
};

TEST_P(MigrationTest, ADatabaseMadeAtTheFirstVersionUpgradesToTheNewSchema)
{
    testsupport::TestDatabase fresh(GetParam(), false);
    database::createSchema(fresh.connection());

    testsupport::TestDatabase old(GetParam(), false);
    db::Connection &c = old.connection();
    database::migrateSchema(c, 1);
    for (const auto &[name, version] : database::schemaVersions(c).asKeyValueRange()) {
        EXPECT_EQ(version, 1) << name.toStdString();
    }
    ASSERT_NE(describeSchema(c), describeSchema(fresh.connection()));
    c.execute(u"INSERT INTO radiology.tbrissettings (SettingID, SettingValue) VALUES (?, ?)"_s,
              {14, u"True"_s});

    database::upgradeSchema(c);
    EXPECT_EQ(describeSchema(c), describeSchema(fresh.connection()));
    EXPECT_EQ(database::schemaVersions(c), database::latestVersions());
    EXPECT_EQ(c.scalar(u"SELECT SettingValue FROM radiology.tbrissettings"_s).toText(), u"True"_s);
    database::upgradeSchema(c); // current: nothing more to do
    EXPECT_EQ(describeSchema(c), describeSchema(fresh.connection()));
}

// The demo database in a user's folder and the hospitals' servers were made
// before each migration was recorded: their tables are the first version's and
// their only record is the old version table.
TEST_P(MigrationTest, ADatabaseFromBeforeTheRecordOfMigrationsIsUpgradedToo)
{
    testsupport::TestDatabase fresh(GetParam(), false);
    database::createSchema(fresh.connection());

    testsupport::TestDatabase old(GetParam(), false);
    db::Connection &c = old.connection();
    for (const auto &m : database::migrations(GetParam())) {
        if (m.version == 1) {
            if (GetParam() == db::Engine::Postgres) {
                c.execute(u"CREATE SCHEMA IF NOT EXISTS "_s + m.database);
            }
            c.executeScript(database::migrationScript(m, GetParam()), m.name);
        }
    }
    c.execute(u"INSERT INTO radiology.tbRisSchemaVersion (Version) VALUES (2)"_s);
    ASSERT_TRUE(database::hasSchema(c));

    database::upgradeSchema(c);
    EXPECT_EQ(describeSchema(c), describeSchema(fresh.connection()));
    EXPECT_EQ(database::schemaVersions(c), database::latestVersions());
}

RIS_INSTANTIATE_DB_TEST(MigrationTest);

} // namespace
