// Upgrading a database made at an older schema: it ends up the same as a new one.
#include "database/Schema.h"
#include "database/procedures/StandingFees.h"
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

// The department's charges were kept in tables of their own before they went
// into the billing module's daily bills: an upgrade moves them over whole.
TEST_P(MigrationTest, ChargesOfTheFormerChargeTablesMoveIntoTheDailyBills)
{
    testsupport::TestDatabase old(GetParam(), false);
    db::Connection &c = old.connection();
    database::migrateSchema(c, 4);
    const QString columns = u" (IdNum, HospNum, RevenueID, LineDepartment, ChargeKind, ItemID,"
                            u" DoctorID, Quantity, Amount, RefNum, RequestNum, ChargeDate, UserID,"
                            u" AccountNum, ORNumber, RecordStatus)"
                            u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    const QDateTime charged(QDate(2026, 3, 8), QTime(14, 5));
    c.execute(u"INSERT INTO billing.tbOutPatientCharges"_s + columns,
              {u"O-1001A"_s,
               u"H1"_s,
               u"XR"_s,
               u"XR"_s,
               u"E"_s,
               u"XR001"_s,
               QVariant(),
               u"1"_s,
               u"450.5"_s,
               u"S-10"_s,
               u"XR7"_s,
               charged,
               u"E1"_s,
               u"H1"_s,
               QVariant(),
               QVariant()});
    c.execute(u"INSERT INTO billing.tbOutPatientCharges"_s + columns,
              {u"O-1001A"_s,
               u"H1"_s,
               u"XR"_s,
               u"PF"_s,
               u"D"_s,
               u"XR001"_s,
               u"D7"_s,
               u"1"_s,
               u"300"_s,
               u"S-10"_s,
               u"XR7"_s,
               charged,
               u"E1"_s,
               u"H1"_s,
               QVariant(),
               u"C"_s});
    c.execute(u"INSERT INTO billing.tbInPatientCharges"_s + columns,
              {u"100234"_s,
               u"H2"_s,
               u"CT"_s,
               u"CT"_s,
               u"E"_s,
               u"CT001"_s,
               QVariant(),
               u"2"_s,
               u"9000"_s,
               u"S-11"_s,
               u"CT3"_s,
               charged,
               u"E2"_s,
               u"C9"_s,
               u"OR-5"_s,
               QVariant()});

    database::upgradeSchema(c);
    EXPECT_FALSE(database::tableExists(c, u"billing"_s, u"tbOutPatientCharges"_s));
    EXPECT_FALSE(database::tableExists(c, u"billing"_s, u"tbInPatientCharges"_s));
    const auto out = c.select(u"SELECT * FROM billing.tbBillOPDailyOut ORDER BY BillID"_s);
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out[0][u"IDNum"_s].toText(), u"O-1001A"_s);
    EXPECT_EQ(out[0][u"TransDate"_s].toDateTime(), charged);
    EXPECT_EQ(out[0][u"Amount"_s].toText().toDouble(), 450.5);
    EXPECT_EQ(out[0][u"ChargeKind"_s].toText(), u"E"_s);
    EXPECT_EQ(out[1][u"DoctorID"_s].toText(), u"D7"_s);
    EXPECT_EQ(out[1][u"RecordStatus"_s].toText(), u"C"_s);
    const auto in = c.select(u"SELECT * FROM billing.tbBillDailyBill"_s);
    ASSERT_EQ(in.size(), 1);
    EXPECT_EQ(in[0][u"IDNum"_s].toText(), u"100234"_s);
    EXPECT_EQ(in[0][u"ORNumber"_s].toText(), u"OR-5"_s);
    EXPECT_EQ(in[0][u"AccountNum"_s].toText(), u"C9"_s);
    EXPECT_EQ(in[0][u"RequestNum"_s].toText(), u"CT3"_s);
    EXPECT_EQ(in[0][u"Quantity"_s].toDouble(), 2);
}

// The CT inventory kept its technologist in the release's radiographer column;
// the upgrade gives a CT record whose inventory was saved its technologist in
// its own column, and leaves releases and the other sections as they were.
TEST_P(MigrationTest, CtTechnologistAndRadiographerApartAfterTheUpgrade)
{
    testsupport::TestDatabase old(GetParam(), false);
    db::Connection &c = old.connection();
    // The last version before the technologist got a column of its own.
    database::migrateSchema(c, 65);
    c.execute(u"INSERT INTO radiology.tbRadiologyRevenues (RevenueID, Gtype, Form) VALUES"
              u" ('XR', 1, 'XRAY'), ('CT', 2, 'CTSCAN ')"_s);
    const QDateTime saved(QDate(2026, 3, 2), QTime(9, 0));
    const QString insert = u"INSERT INTO radiology.tbRadioRequestFilms (GType, RequestNum,"
                           u" RadTechCode, FilmsUserCode, WasteSavedAt, FilmsReleased) VALUES"
                           u" (?, ?, ?, ?, ?, ?)"_s;
    const QDateTime released = saved.addDays(1);
    c.execute(insert, {2, u"CT-1"_s, QVariant(), u"T1"_s, saved, QVariant()});    // inventory saved
    c.execute(insert, {2, u"CT-2"_s, QVariant(), u"T3"_s, QVariant(), released}); // a release only
    c.execute(insert, {1, u"XR-1"_s, u"T5"_s, u"T6"_s, saved, released});
    database::upgradeSchema(c);
    const auto columns = [&c](int gtype, const QString &requestNum) {
        const auto row = c.first(u"SELECT RadTechCode, FilmsUserCode FROM"
                                 u" radiology.tbRadioRequestFilms WHERE GType = ? AND RequestNum = ?"_s,
                                 {gtype, requestNum});
        return row ? (*row)[0].toText() + u'|' + (*row)[1].toText() : QString();
    };
    EXPECT_EQ(columns(2, u"CT-1"_s), u"T1|"_s);
    EXPECT_EQ(columns(2, u"CT-2"_s), u"|T3"_s);
    EXPECT_EQ(columns(1, u"XR-1"_s), u"T5|T6"_s);
}

// A film record names a releaser only where a release was stored (a date or a
// receiver): whatever the radiographer column holds elsewhere empties at the
// upgrade, so the release window of films never released opens with the
// signed-in user. Records from before the technologist got its own column,
// one of them saved again by the version in between with another
// technologist, and records of that version, in both sections.
TEST_P(MigrationTest, TheUpgradeEmptiesEveryUnreleasedReleaser)
{
    testsupport::TestDatabase old(GetParam(), false);
    db::Connection &c = old.connection();
    database::migrateSchema(c, 65);
    c.execute(u"INSERT INTO radiology.tbRadiologyRevenues (RevenueID, Gtype, Form) VALUES"
              u" ('XR', 1, 'XRAY'), ('CT', 2, 'CTSCAN ')"_s);
    const QDateTime saved(QDate(2026, 3, 2), QTime(9, 0));
    const QString before = u"INSERT INTO radiology.tbRadioRequestFilms (GType, RequestNum,"
                           u" FilmsUserCode, WasteSavedAt) VALUES (?, ?, ?, ?)"_s;
    c.execute(before, {2, u"CT-0"_s, u"T1"_s, saved});
    c.execute(before, {2, u"CT-9"_s, u"T1"_s, saved});
    database::migrateSchema(c, 67);
    // The version in between saves CT-0's inventory again with technologist T2.
    c.execute(u"UPDATE radiology.tbRadioRequestFilms SET RadTechCode = 'T2', FilmsUserCode = 'T2'"
              u" WHERE RequestNum = 'CT-0'"_s);
    const QString insert
        = u"INSERT INTO radiology.tbRadioRequestFilms (GType, RequestNum, RadTechCode,"
          u" FilmsUserCode, WasteSavedAt, FilmsReleased, FilmsReceivedBy) VALUES"
          u" (?, ?, ?, ?, ?, ?, ?)"_s;
    struct Record
    {
        const char *name;
        int gtype;
        const char16_t *request;
        const char16_t *radTech;
        const char16_t *releaser;
        bool inventorySaved;
        bool releasedAt;
        const char16_t *receivedBy;
        const char16_t *after; // technologist|releaser
    };
    const Record records[] = {
        {"CT inventory saved, never released", 2, u"CT-1", u"T1", u"T1", true, false, u"", u"T1|"},
        {"CT inventory saved and released", 2, u"CT-2", u"T1", u"T1", true, true, u"", u"T1|T1"},
        {"CT released to a receiver only", 2, u"CT-3", u"T1", u"T1", true, false, u"Ana", u"T1|T1"},
        {"CT naming another radiographer, never released",
         2,
         u"CT-4",
         u"T1",
         u"T2",
         true,
         false,
         u"",
         u"T1|"},
        {"CT record without inventory or release",
         2,
         u"CT-5",
         nullptr,
         u"T3",
         false,
         false,
         u"",
         u"|"},
        {"X-ray record never released", 1, u"XR-1", u"T5", u"T5", true, false, u"", u"T5|"},
        {"X-ray record released", 1, u"XR-2", u"T5", u"T6", true, true, u"", u"T5|T6"},
    };
    for (const Record &r : records) {
        c.execute(insert,
                  {r.gtype,
                   QString::fromUtf16(r.request),
                   r.radTech ? QVariant(QString::fromUtf16(r.radTech)) : QVariant(),
                   QString::fromUtf16(r.releaser),
                   r.inventorySaved ? QVariant(saved) : QVariant(),
                   r.releasedAt ? QVariant(saved.addDays(1)) : QVariant(),
                   QString::fromUtf16(r.receivedBy)});
    }
    database::upgradeSchema(c);
    const auto columns = [&c](int gtype, const QString &requestNum) {
        const auto row
            = c.first(u"SELECT RadTechCode, FilmsUserCode FROM"
                      u" radiology.tbRadioRequestFilms WHERE GType = ? AND RequestNum = ?"_s,
                      {gtype, requestNum});
        return row ? (*row)[0].toText() + u'|' + (*row)[1].toText() : QString();
    };
    EXPECT_EQ(columns(2, u"CT-0"_s), u"T2|"_s);
    EXPECT_EQ(columns(2, u"CT-9"_s), u"T1|"_s);
    for (const Record &r : records) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(columns(r.gtype, QString::fromUtf16(r.request)), QString::fromUtf16(r.after));
    }
}

// Film stock lines that named their request but not its section take the
// section of the request of that number on their slip. Where two sections hold
// such a request on one slip, the line takes the one section whose film master
// holds its film (by the section's revenue code or its group), else the one
// whose stock location is the line's; a line neither tells, or of a request no
// section holds on its slip, stays as it was. Other lines are left alone.
TEST_P(MigrationTest, StockLinesAreReadByRequestAndSectionAfterTheUpgrade)
{
    testsupport::TestDatabase old(GetParam(), false);
    db::Connection &c = old.connection();
    database::migrateSchema(c, 77);
    c.execute(u"INSERT INTO radiology.tbRadiologyRevenues (RevenueID, Gtype, Form, LocationID)"
              u" VALUES ('XR', 1, 'XRAY', 'LXR'), ('CT', 2, 'CTSCAN', '165')"_s);
    c.execute(u"INSERT INTO radiology.tbBuildFilms (GType, Code, Description, revenue) VALUES"
              u" ('1', '1', '8X10', 'XR'), ('1', '2', '14X17', 'XR'), ('2', '1', 'DRY', NULL),"
              u" ('2', '3', 'DRY LARGE', NULL)"_s);
    const QString request = u"INSERT INTO radiology.%1 (RequestNum, RevenueID, RefNum)"
                            u" VALUES (?, ?, ?)"_s;
    c.execute(request.arg(u"tbXRRequest"_s), {u"R-1"_s, u"XR"_s, u"S-1"_s});
    c.execute(request.arg(u"tbCTRequest"_s), {u"R-1"_s, u"CT"_s, u"S-2"_s});
    c.execute(request.arg(u"tbXRRequest"_s), {u"R-2"_s, u"XR"_s, u"S-3"_s});
    c.execute(request.arg(u"tbCTRequest"_s), {u"R-2"_s, u"CT"_s, u"S-3"_s});
    struct Line
    {
        const char *name;
        const char16_t *kind;
        const char16_t *slip;
        const char16_t *request; // null: none named
        const char16_t *film;
        const char16_t *location;
        const char16_t *after; // the line's section after the upgrade
    };
    const Line lines[] = {
        {"X-ray R-1 used", u"CS", u"S-1", u"R-1", u"1", u"165", u"XR"},
        {"CT R-1 wasted", u"CC", u"S-2", u"R-1 ", u"1", u"LXR", u"CT"},
        {"R-2 of both sections on one slip", u"CS", u"S-3", u"R-2", u"1", nullptr, u""},
        {"R-2: a film only the CT's group holds", u"CS", u"S-3", u"R-2", u"3", u"999", u"CT"},
        {"R-2: a film only the X-ray's holds", u"CS", u"S-3", u"R-2", u"2", u"999", u"XR"},
        {"R-2: a film both hold, at the CT's location", u"CS", u"S-3", u"R-2", u"1", u"165", u"CT"},
        {"R-2: a film neither holds, at the X-ray's location",
         u"CC",
         u"S-3",
         u"R-2",
         u"9",
         u"LXR",
         u"XR"},
        {"R-2: a film both hold, at a location of neither",
         u"CS",
         u"S-3",
         u"R-2",
         u"1",
         u"999",
         u""},
        {"R-2: wasted, a film both hold, at a location of neither",
         u"CC",
         u"S-3",
         u"R-2",
         u"1",
         u"999",
         u""},
        {"a request no section holds on the slip", u"CS", u"S-9", u"R-1", u"1", u"165", u""},
        {"an older line naming no request", u"CS", u"S-1", nullptr, u"1", u"165", u""},
        {"a supply line", u"PRN", u"S-1", u"R-1", u"1", u"165", u""},
    };
    for (const Line &l : lines) {
        c.execute(u"INSERT INTO inventory.tbInvStockCard (ItemID, TransType, RefNum, Quantity,"
                  u" LocationID, RequestNum, Remarks) VALUES (?, ?, ?, 1, ?, ?, ?)"_s,
                  {QString::fromUtf16(l.film),
                   QString::fromUtf16(l.kind),
                   QString::fromUtf16(l.slip),
                   l.location ? QVariant(QString::fromUtf16(l.location)) : QVariant(),
                   l.request ? QVariant(QString::fromUtf16(l.request)) : QVariant(),
                   QString::fromLatin1(l.name)});
    }
    database::upgradeSchema(c);
    for (const Line &l : lines) {
        SCOPED_TRACE(l.name);
        EXPECT_EQ(c.scalar(u"SELECT COALESCE(RevenueID, '') FROM inventory.tbInvStockCard"
                           u" WHERE Remarks = ?"_s,
                           {QString::fromLatin1(l.name)})
                      .toText(),
                  QString::fromUtf16(l.after));
    }
}

// Doctors' fee lines charged before a fee named its exam are given, once at
// the upgrade, the first standing exam of their slip; a fee whose slip has
// none standing names none and stays fallen. A fee that names its exam,
// charged after the upgrade on the same kind of slip, falls with that exam alone.
TEST_P(MigrationTest, OlderFeeLinesFollowTheirSlipAfterTheUpgrade)
{
    testsupport::TestDatabase old(GetParam(), false);
    db::Connection &c = old.connection();
    database::migrateSchema(c, 19);
    const QString insert
        = u"INSERT INTO billing.tbBillOPDailyOut (IDNum, RevenueID, ChargeKind,"
          u" ItemID, DoctorID, Amount, RefNum, RequestNum, TransDate, RecordStatus)"
          u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    const QDateTime charged(QDate(2026, 3, 2), QTime(9, 0));
    const auto line = [&](const QString &slip, const QString &kind, const QString &item,
                          const QVariant &doctor, const QString &request, const QVariant &status) {
        c.execute(insert,
                  {u"O-7A"_s, kind == u"E"_s ? u"XR"_s : u"MD"_s, kind, item, doctor, u"100"_s,
                   slip, request, charged, status});
    };
    // Slip S-1: XR001 stands, XR002 was cancelled; each had a reader's fee.
    line(u"S-1"_s, u"E"_s, u"XR001"_s, {}, u"XR-1"_s, {});
    line(u"S-1"_s, u"E"_s, u"XR002"_s, {}, u"XR-2"_s, u"C"_s);
    line(u"S-1"_s, u"D"_s, u"D1001"_s, u"D1001"_s, QString(), {});
    line(u"S-1"_s, u"D"_s, u"D1002"_s, u"D1002"_s, QString(), {});
    // Slip S-2: both exams cancelled.
    line(u"S-2"_s, u"E"_s, u"XR001"_s, {}, u"XR-3"_s, u"C"_s);
    line(u"S-2"_s, u"D"_s, u"D1003"_s, u"D1003"_s, QString(), {});

    database::upgradeSchema(c);
    EXPECT_EQ(c.scalar(u"SELECT COUNT(*) FROM billing.tbBillOPDailyOut"
                       u" WHERE ExamRequestNum = 'XR-1' AND ChargeKind = 'D'"_s)
                  .toInt(),
              2);
    EXPECT_EQ(c.scalar(u"SELECT COUNT(*) FROM billing.tbBillOPDailyOut"
                       u" WHERE ExamRequestNum IS NOT NULL AND RefNum = 'S-2'"_s)
                  .toInt(),
              0);
    // Fees charged since name their exam.
    for (const auto &[doctor, exam] : {std::pair{u"D2001"_s, u"XR-1"_s}, {u"D2002"_s, u"XR-2"_s}}) {
        c.execute(u"INSERT INTO billing.tbBillOPDailyOut (IDNum, RevenueID, ChargeKind, ItemID,"
                  u" DoctorID, Amount, RefNum, TransDate, ExamRequestNum)"
                  u" VALUES ('O-7A', 'MD', 'D', ?, ?, '100', 'S-1', ?, ?)"_s,
                  {doctor, doctor, charged, exam});
    }
    QStringList standing;
    for (const db::Row &r : c.select(u"SELECT L.ItemID FROM billing.tbBillOPDailyOut L WHERE "_s
                                         + database::feeStands(u"billing.tbBillOPDailyOut"_s, u"L"_s)
                                         + u" ORDER BY L.ItemID"_s)) {
        standing << r[0].toText();
    }
    EXPECT_EQ(standing, (QStringList{u"D1001"_s, u"D1002"_s, u"D2001"_s}));
}

RIS_INSTANTIATE_DB_TEST(MigrationTest);

} // namespace
