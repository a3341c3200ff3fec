// Creating and upgrading the schema, and the demo hospital.
#include "database/Schema.h"

#include "database/SectionTables.h"
#include "database/demo/DemoHospital.h"
#include "database/procedures/StandingFees.h"
#include "platform/db/Connection.h"
#include "support/TestDatabase.h"

#include <QDateTime>

#include <gtest/gtest.h>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

// The empty fixture gives the parameterised tests a suite name and the db() they reach through
// DbTest. The SchemaScript tests further down use plain TEST because they only look at migration
// lists and script text and need no connection.
class SchemaTest : public testsupport::DbTest
{
};

TEST_P(SchemaTest, CreatesEveryCoreTableAndRecordsItsVersion)
{
    EXPECT_TRUE(database::hasSchema(db()));
    EXPECT_EQ(database::schemaVersions(db()), database::latestVersions());
    // The comparison above would still pass if one database were absent from both results, so the
    // size is also held against the list of database names.
    EXPECT_EQ(database::latestVersions().size(), db::databaseNames().size());
    const QPair<QString, QString> tables[] = {
        {u"patient_data"_s, u"tbHospitalInfo"_s},
        {u"radiology"_s, u"tbRadiologyRevenues"_s},
        {u"BUILD_FILE"_s, u"TBCOREVENUECODE"_s},
        {u"radiology"_s, u"tbrissettings"_s},
    };
    for (const auto &[database, table] : tables) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_TRUE(database::tableExists(db(), database, table));
    }
    EXPECT_FALSE(database::tableExists(db(), u"radiology"_s, u"tbNoSuchTable"_s));
    // tbHospitalInfo was found under patient_data above, so this lookup must fail on the database
    // name alone.
    EXPECT_FALSE(database::tableExists(db(), u"laboratory"_s, u"tbHospitalInfo"_s));
    // The quote would end a string literal if the name were pasted into the query, and the OR
    // would then match every row. False shows that the name is compared as plain data.
    EXPECT_FALSE(database::tableExists(db(), u"radiology"_s, u"x' OR '1'='1"_s));
}

TEST_P(SchemaTest, RunningTheLoaderAgainKeepsDataAndVersion)
{
    // This row is the witness: if either call below dropped or rebuilt the table, the value read
    // back would no longer be True.
    db().execute(u"INSERT INTO radiology.tbrissettings (SettingID, SettingValue) VALUES (?, ?)"_s,
                 {14, u"True"_s});
    database::upgradeSchema(db()); // current: nothing to do
    database::createSchema(db());
    EXPECT_EQ(
        db().scalar(u"SELECT SettingValue FROM radiology.tbrissettings WHERE SettingID = ?"_s, {14})
            .toText(),
        u"True"_s);
    EXPECT_EQ(database::schemaVersions(db()), database::latestVersions());
    // The one table in radiology records the steps of all databases, one row per listed migration.
    // A rerun that recorded a step twice would make the count too high.
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM radiology.tbRisSchemaMigrations"_s).toInt(),
              database::migrations(db().engine()).size());
}

TEST_P(SchemaTest, DemoHospitalHasItsSectionsAndFeatures)
{
    database::fillDemoHospital(db());
    const auto hospital
        = db().select(u"SELECT ClientName, Company, Address1 FROM patient_data.tbHospitalInfo"_s);
    // This has to be an ASSERT, because first() on an empty list is not allowed.
    ASSERT_EQ(hospital.size(), 1);
    // Result columns are looked up in lower case, although the query spells them in mixed case.
    EXPECT_FALSE(hospital.first()[u"clientname"_s].toText().isEmpty());
    EXPECT_FALSE(hospital.first()[u"company"_s].toText().isEmpty());
    EXPECT_FALSE(hospital.first()[u"address1"_s].toText().isEmpty());

    QStringList forms;
    for (
        const auto &r : db().select(
            u"SELECT Form, RequestTableName, Active FROM radiology.tbRadiologyRevenues ORDER BY Gtype"_s)) {
        forms.append(r[u"form"_s].toText());
        EXPECT_EQ(r[u"active"_s].toText(), u"1"_s);
        EXPECT_FALSE(r[u"requesttablename"_s].toText().isEmpty());
    }
    EXPECT_EQ(
        forms,
        (QStringList{
            u"XRAY"_s, u"CTSCAN"_s, u"ULTRA"_s, u"MRI"_s, u"MAMMO"_s, u"OBULTRA"_s, u"NUCLEAR"_s}));
    const auto features
        = db().select(u"SELECT SettingID FROM radiology.tbrissettings ORDER BY SettingID"_s);
    // With distinct IDs, 48 rows that start at 1 and end at 48 leave no room for a gap.
    ASSERT_EQ(features.size(), 48);
    EXPECT_EQ(features.first()[0].toInt(), 1);
    EXPECT_EQ(features.last()[0].toInt(), 48);
}

// TEST_P bodies run only once their suite is instantiated. GoogleTest joins the two at start-up,
// so the SchemaTest case below this line is included as well.
RIS_INSTANTIATE_DB_TEST(SchemaTest);

// The list of every section's requests is the union of the sections' request
// tables that the fee rules ask one by one: a request of each table is in the
// list, and the list holds nothing else; a request cancelled in any of them
// counts as cancelled.
TEST_P(SchemaTest, TheAllSectionsRequestListIsTheSectionsRequestTables)
{
    int n = 0;
    for (const QStringView table : database::kSectionRequestTables) {
        SCOPED_TRACE(table.toString().toStdString());
        // Each table gets its own number, Q1, Q2 and so on, so a hit in the combined list can only
        // come from the row just inserted.
        const QString num = u"Q"_s + QString::number(++n);
        db().execute(u"INSERT INTO "_s + table
                         + u" (RequestNum, RevenueID, HospNum, IdNum, TransDate, swfin)"
                           u" VALUES (?, 'XR', 'H1', 'A1', ?, 'C')"_s,
                     {num, QDateTime(QDate(2026, 3, 2), QTime(8, 0))});
        // A count of 0 would mean the union misses this table, and 2 that it takes the table in
        // twice.
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM "_s + database::kAllRequests
                                  + u" WHERE RequestNum = ?"_s,
                              {num})
                      .toInt(),
                  1);
        // The CASE turns the condition into 1 or 0, so the result reads the same whichever way an
        // engine returns a boolean. Qn is cancelled in one table and absent from the others, so a
        // single cancelled row must be enough.
        EXPECT_EQ(db().scalar(u"SELECT CASE WHEN "_s
                                  + database::requestNotCancelled(u"?"_s,
                                                                  database::kAllRequests.toString())
                                  + u" THEN 1 ELSE 0 END"_s,
                              QVariantList(std::size(database::kSectionRequestTables), num))
                      .toInt(),
                  0)
            << "a cancelled request counted as standing";
    }
    // By now n is the number of section tables, each holding one row. The total matches only if
    // those tables began empty and the union draws rows from nowhere else.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM "_s + database::kAllRequests).toInt(), n);
}

TEST(SchemaScript, IndexesTakeEachEnginesForm)
{
    // Every engine's script is plain text with the tokens replaced.
    for (const auto engine : {db::Engine::Sqlite, db::Engine::Postgres}) {
        for (const auto &m : database::migrations(engine)) {
            const QString sql = database::migrationScript(m, engine);
            // Tokens open with "{{", so one that is left over would stand in the SQL as it is. The
            // migration name in the message points to the file.
            EXPECT_FALSE(sql.contains(u"{{"_s)) << m.name.toStdString();
        }
    }
}

// A step written once per engine runs that engine's file and is recorded once;
// a step of the other engine only is recorded without running, so the numbers
// stay the same on both engines.
TEST(SchemaScript, AStepWrittenOncePerEngineIsOneStep)
{
    // Version 2 has a file for each engine and version 3 only a PostgreSQL one, which covers both
    // the choice between files and the step that is only recorded.
    const QList<database::Migration> files = {
        {u"radiology"_s, 1, u"radiology/0001_base.sql"_s},
        {u"radiology"_s, 2, u"radiology/0002_views.postgres.sql"_s},
        {u"radiology"_s, 2, u"radiology/0002_views.sqlite.sql"_s},
        {u"radiology"_s, 3, u"radiology/0003_functions.postgres.sql"_s},
    };
    struct Case
    {
        db::Engine engine;
        QStringList expected; // name, then "+" when it runs or "-" when only recorded
    };
    // Four files become three steps on both engines. SQLite takes its own file for version 2 and
    // keeps version 3 with "-", so both lists end at version 3.
    const Case cases[] = {
        {db::Engine::Sqlite,
         {u"radiology/0001_base.sql+"_s,
          u"radiology/0002_views.sqlite.sql+"_s,
          u"radiology/0003_functions.postgres.sql-"_s}},
        {db::Engine::Postgres,
         {u"radiology/0001_base.sql+"_s,
          u"radiology/0002_views.postgres.sql+"_s,
          u"radiology/0003_functions.postgres.sql+"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.engine == db::Engine::Sqlite ? "SQLite" : "PostgreSQL");
        QStringList got;
        for (const auto &m : database::migrationsFor(files, c.engine)) {
            // Joining the name and the flag lets one list comparison check the chosen file, the
            // order and whether the step runs.
            got.append(m.name + (m.forEngine ? u"+"_s : u"-"_s));
        }
        EXPECT_EQ(got, c.expected);
    }
}

TEST(SchemaScript, EveryDatabaseStartsAtOneAndNumbersWithoutGaps)
{
    QMap<QString, QList<int>> numbers;
    for (const auto &m : database::migrations(db::Engine::Sqlite)) {
        // A version that appears again is skipped, so this test is about gaps and order, not
        // repeats.
        if (!numbers[m.database].contains(m.version)) {
            numbers[m.database].append(m.version);
        }
    }
    for (const QString &name : db::databaseNames()) {
        SCOPED_TRACE(name.toStdString());
        // value() gives an empty list for a database without migrations, which the assertion below
        // then reports.
        const QList<int> versions = numbers.value(name);
        ASSERT_FALSE(versions.isEmpty());
        for (int i = 0; i < versions.size(); ++i) {
            // Versions 1, 2, 4 would fail at i = 2, where 3 is expected, and 2, 1 would fail at
            // once because the listed order counts too.
            EXPECT_EQ(versions.at(i), i + 1);
        }
    }
}

} // namespace
