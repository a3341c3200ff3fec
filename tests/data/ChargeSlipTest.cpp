// Charge-slip numbers: the nine counter paths, their number forms and edge
// cases, and numbers taken by two workstations at once.
#include "SetupTestSupport.h"
#include "data/ChargeSlipNumbers.h"
#include "platform/db/Error.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "support/TestDatabase.h"
#include "support/db/WorkstationRace.h"

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Takes charge-slip numbers from a test database and checks every place a take leaves its mark. A
// test seeds a counter row, names the section in globals through useSection, and calls
// GetNextChargeSlipNum, which builds the slip from the stored counter and leaves that counter one
// higher. The slip text, the stored counter and the last-slip globals are then compared. These
// globals outlive a single test, so SetUp resets them before each one. The race test instead calls
// takeNext, which gets its section as an argument.
class ChargeSlipTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setuptest::resetDataGlobals();
    }
    // Sets only the section's code, form and suffix. The site code and gChargeSlipPerSection also
    // steer which counter is used, so a test that depends on them sets them itself.
    void useSection(const QString &revenueId, const QString &form, const QString &suffix)
    {
        gRevenueID = revenueId;
        gSectionForm = form;
        gRefNumSuffix = suffix;
    }
    // Table and column are joined into the SQL text because a placeholder can stand only for a
    // value, so pass fixed names here. The value is bound, which lets a null QVariant arrive as a
    // database NULL.
    void addCounter(const QString &table, const QString &column, const QVariant &value)
    {
        db().execute(u"INSERT INTO "_s + table + u" ("_s + column + u") VALUES (?)"_s, {value});
    }
    // Reads the row with the lowest CounterID, the same row that numbering is expected to use when
    // a table holds several.
    QString counter(const QString &table, const QString &column)
    {
        return db()
            .scalar(u"SELECT "_s + column + u" FROM "_s + table + u" ORDER BY CounterID"_s)
            .toText();
    }
    // Gives the counter as text, in which a null and an empty value look alike; a test that must
    // tell them apart asks the scalar for isNull.
    QString sectionCounter(const QString &revenueId)
    {
        return db()
            .scalar(
                u"SELECT ChargeSlipNum FROM radiology.tbRadiologyRevenues WHERE RevenueID = ?"_s,
                {revenueId})
            .toText();
    }
    // The seven per-section last-slip values, joined.
    static QString lastSlips()
    {
        // The order is fixed and the expected strings depend on it. Seven values are joined by six
        // bars, so "||||||" means that all are empty and "|C517S|||||" that only the CT value is
        // set.
        return QStringList{gLastSlipXRay,
                           gLastSlipCT,
                           gLastSlipUltra,
                           gLastSlipMRI,
                           gLastSlipMammo,
                           gLastSlipOB,
                           gLastSlipNuclear}
            .join(u'|');
    }
};

TEST_P(ChargeSlipTest, StandardSectionsNumberFromTheirOwnCounters)
{
    struct Case
    {
        const char *name;
        QString form;
        QString table;
        QString column;
        QString stored;
        QString expectedSlip;
        QString expectedCounter;
        QString expectedLastSlips;
    };
    // These seven forms bring their own letter: S for CTSCAN, X for XRAY, and so on. The stored
    // text is read as a number, so "007" gives slip C7X and " 3 " gives C3K, and the counter is
    // written back plain, as "8" and "4".
    const Case cases[] = {
        {"CT 517",
         u"CTSCAN"_s,
         u"radiology.tbCTOpd"_s,
         u"CSlip"_s,
         u"517"_s,
         u"C517S"_s,
         u"518"_s,
         u"|C517S|||||"_s},
        {"X-ray counter held as 007",
         u"XRAY"_s,
         u"radiology.tbXROpd"_s,
         u"CSlip"_s,
         u"007"_s,
         u"C7X"_s,
         u"8"_s,
         u"C7X||||||"_s},
        {"ultrasound",
         u"ULTRA"_s,
         u"radiology.tbULOpd"_s,
         u"CSlip"_s,
         u"40"_s,
         u"C40U"_s,
         u"41"_s,
         u"||C40U||||"_s},
        {"MRI",
         u"MRI"_s,
         u"radiology.tbmriopd"_s,
         u"CSlip"_s,
         u"9"_s,
         u"C9N"_s,
         u"10"_s,
         u"|||C9N|||"_s},
        {"mammography",
         u"MAMMO"_s,
         u"radiology.tbMammoSlip"_s,
         u"RefNum"_s,
         u"1200"_s,
         u"C1200M"_s,
         u"1201"_s,
         u"||||C1200M||"_s},
        {"OB ultrasound",
         u"OBULTRA"_s,
         u"radiology.tbOBULOPD"_s,
         u"CSlip"_s,
         u"99"_s,
         u"C99W"_s,
         u"100"_s,
         u"|||||C99W|"_s},
        {"nuclear medicine",
         u"NUCLEAR"_s,
         u"radiology.tbNucSlip"_s,
         u"ChargeSlip"_s,
         u" 3 "_s,
         u"C3K"_s,
         u"4"_s,
         u"||||||C3K"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the slips of earlier cases would still be there: the second case would read
        // "C7X|C517S|||||" instead of "C7X||||||".
        StoredProcs::ClearSectionSlipNumbers();
        addCounter(c.table, c.column, c.stored);
        // The suffix Q turns up in none of the expected slips, which shows that these forms do not
        // take their letter from gRefNumSuffix.
        useSection(u"R1"_s, c.form, u"Q"_s);
        EXPECT_EQ(StoredProcs::GetNextChargeSlipNum(db(), false), c.expectedSlip);
        EXPECT_EQ(counter(c.table, c.column), c.expectedCounter);
        EXPECT_EQ(lastSlips(), c.expectedLastSlips);
        // gLastSlipNumber holds the bare number without "C" or letter: a counter now at 518 means
        // that 517 was taken.
        EXPECT_EQ(gLastSlipNumber, QString::number(c.expectedCounter.toInt() - 1));
    }
}

TEST_P(ChargeSlipTest, SectionRowCounters)
{
    // The sixth value of a row is its counter and the seventh its suffix. XR and EY get a null
    // counter on purpose, because the two paths below treat it differently.
    setuptest::addSection(db(), {u"XR"_s, 1, u"XRAY"_s, u"IMG"_s, u"1"_s, QVariant(), u"XS"_s});
    setuptest::addSection(db(), {u"DN"_s, 9, u"DENTAL"_s, u"IMG"_s, u"1"_s, 41, u"D"_s});
    setuptest::addSection(db(), {u"EY"_s, 10, u"EYE"_s, u"IMG"_s, u"1"_s, QVariant(), u"E"_s});
    // A decoy: XRAY would normally number from this table, so the 500 must still stand after the
    // per-section take.
    addCounter(u"radiology.tbXROpd"_s, u"CSlip"_s, u"500"_s);

    // Feature 14: the section row's counter, a null one counting as 1.
    gChargeSlipPerSection = true;
    useSection(u"XR"_s, u"XRAY"_s, u"XS"_s);
    // The null counter starts at 1, so the slip is "C", 1 and the section's suffix XS, and 2 is
    // stored as the next number. The fixed letter X of the form is not used on this path.
    EXPECT_EQ(StoredProcs::GetNextChargeSlipNum(db(), false), u"C1XS"_s);
    EXPECT_EQ(sectionCounter(u"XR"_s), u"2"_s);
    EXPECT_EQ(gLastSlipNumber, u"1"_s);
    // The seven values stay empty although the form is XRAY; a per-section slip is remembered in
    // gLastSlipNumber alone.
    EXPECT_EQ(lastSlips(), u"||||||"_s);
    EXPECT_EQ(counter(u"radiology.tbXROpd"_s, u"CSlip"_s), u"500"_s);

    // A section outside the seven: its row's counter and suffix.
    gChargeSlipPerSection = false;
    useSection(u"DN"_s, u"DENTAL"_s, u"D"_s);
    EXPECT_EQ(StoredProcs::GetNextChargeSlipNum(db(), true), u"C41D"_s);
    EXPECT_EQ(sectionCounter(u"DN"_s), u"42"_s);
    EXPECT_EQ(gLastSlipNumber, u"41"_s);
    EXPECT_EQ(lastSlips(), u"||||||"_s);
    // There a null counter is an error, not a number.
    useSection(u"EY"_s, u"EYE"_s, u"E"_s);
    EXPECT_THROW(StoredProcs::GetNextChargeSlipNum(db(), false), db::Error);
    // The failed take must leave the null in place. Had it stored a number, the next try would
    // succeed and hide the error.
    EXPECT_TRUE(
        db().scalar(
                u"SELECT ChargeSlipNum FROM radiology.tbRadiologyRevenues WHERE RevenueID = 'EY'"_s)
            .isNull());
}

TEST_P(ChargeSlipTest, RevenueCodeSiteNumbersByRevenueCode)
{
    // One row carries two counters. The flag passed to GetNextChargeSlipNum picks between them:
    // true takes IPDSlip, false takes OPDSlip.
    db().execute(u"INSERT INTO clinical_area.tbchargeslipsetup (Revenueid, IPDSlip, OPDSlip)"
                 u" VALUES ('XR', '12', '300')"_s);
    addCounter(u"radiology.tbXROpd"_s, u"CSlip"_s, u"500"_s);
    gSiteCode = u"PIRAL"_s;
    gChargeSlipPerSection = true; // plays no part at this site
    useSection(u"XR"_s, u"XRAY"_s, u"X"_s);
    // The slip here is the revenue code followed by the number, XR and 12, with neither the
    // leading "C" nor a suffix.
    EXPECT_EQ(StoredProcs::GetNextChargeSlipNum(db(), true), u"XR12"_s);
    // On this path the slip is kept in gLastSlipCT even for an X-ray section.
    EXPECT_EQ(gLastSlipCT, u"XR12"_s);
    EXPECT_EQ(gLastSlipXRay, QString());
    EXPECT_EQ(gLastSlipNumber, u"12"_s);
    EXPECT_EQ(StoredProcs::GetNextChargeSlipNum(db(), false), u"XR300"_s);
    // Each take moves only its own column: 12 becomes 13 and 300 becomes 301.
    const auto row = db().first(u"SELECT IPDSlip, OPDSlip FROM clinical_area.tbchargeslipsetup"_s);
    EXPECT_EQ((*row)[u"IPDSlip"_s].toText(), u"13"_s);
    EXPECT_EQ((*row)[u"OPDSlip"_s].toText(), u"301"_s);
    EXPECT_EQ(counter(u"radiology.tbXROpd"_s, u"CSlip"_s), u"500"_s);
    // A section without its row there cannot be numbered.
    useSection(u"CT"_s, u"CTSCAN"_s, u"S"_s);
    EXPECT_THROW(StoredProcs::GetNextChargeSlipNum(db(), false), db::Error);
}

// A slip must never be saved without a number: a missing counter row stops the
// save on every path, and leaves the last-slip values as they were.
TEST_P(ChargeSlipTest, MissingCounterRowsStopTheSave)
{
    // DN does have a section row with counter 41. The last case shows that the revenue-code site
    // does not fall back to it, and the check after the loop that the 41 is untouched.
    setuptest::addSection(db(), {u"DN"_s, 9, u"DENTAL"_s, u"IMG"_s, u"1"_s, 41, u"D"_s});
    struct Case
    {
        const char *name;
        QString siteCode;
        bool perSection;
        QString revenueId;
        QString form;
    };
    const Case cases[] = {
        {"feature 14, section without its row", {}, true, u"GONE"_s, u"XRAY"_s},
        {"other section without its row", {}, false, u"GONE"_s, u"DENTAL"_s},
        {"empty MRI counter table", {}, false, u"MR"_s, u"MRI"_s},
        {"empty CT counter table", {}, false, u"CT"_s, u"CTSCAN"_s},
        {"revenue-code site without the section's row", u"PIRAL"_s, false, u"DN"_s, u"DENTAL"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        gSiteCode = c.siteCode;
        gChargeSlipPerSection = c.perSection;
        useSection(c.revenueId, c.form, u"Q"_s);
        // The markers catch a value written too early: the globals may change only once a number
        // has really been taken.
        gLastSlipNumber = u"before"_s;
        gLastSlipMRI = u"before"_s;
        gLastSlipCT = u"before"_s;
        EXPECT_THROW(StoredProcs::GetNextChargeSlipNum(db(), false), db::Error);
        EXPECT_EQ(gLastSlipNumber, u"before"_s);
        EXPECT_EQ(gLastSlipMRI, u"before"_s);
        EXPECT_EQ(gLastSlipCT, u"before"_s);
    }
    EXPECT_EQ(sectionCounter(u"DN"_s), u"41"_s);
}

TEST_P(ChargeSlipTest, UnreadableCounters)
{
    struct Case
    {
        const char *name;
        QVariant stored;
    };
    // Blanks and leading zeros are accepted elsewhere, but none of these four can be counted on
    // from, so the take has to throw.
    const Case cases[] = {
        {"null", QVariant()}, {"empty", u""_s}, {"not a number", u"12A"_s}, {"negative", u"-4"_s}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Numbering uses the first row, so a row left by the previous case would be read in place
        // of the new one.
        db().execute(u"DELETE FROM radiology.tbULOpd"_s);
        addCounter(u"radiology.tbULOpd"_s, u"CSlip"_s, c.stored);
        useSection(u"US"_s, u"ULTRA"_s, u"U"_s);
        gLastSlipUltra = u"before"_s;
        EXPECT_THROW(StoredProcs::GetNextChargeSlipNum(db(), false), db::Error);
        // Null state and text are compared separately, since null and empty give the same text. A
        // failed take must not repair or overwrite the counter.
        const db::Value left = db().scalar(u"SELECT CSlip FROM radiology.tbULOpd"_s);
        EXPECT_EQ(left.isNull(), c.stored.isNull());
        EXPECT_EQ(left.toText(), c.stored.toString());
        EXPECT_EQ(gLastSlipUltra, u"before"_s);
    }
}

TEST_P(ChargeSlipTest, OnlyTheFirstCounterRowIsUsed)
{
    addCounter(u"radiology.tbCTOpd"_s, u"CSlip"_s, u"10"_s);
    // The second row guards the update: if it were not limited to one row, this 90 would change
    // along with the 10.
    addCounter(u"radiology.tbCTOpd"_s, u"CSlip"_s, u"90"_s);
    useSection(u"CT"_s, u"CTSCAN"_s, u"S"_s);
    EXPECT_EQ(StoredProcs::GetNextChargeSlipNum(db(), false), u"C10S"_s);
    const db::Rows rows = db().select(u"SELECT CSlip FROM radiology.tbCTOpd ORDER BY CounterID"_s);
    EXPECT_EQ(rows.at(0)[u"CSlip"_s].toText(), u"11"_s);
    EXPECT_EQ(rows.at(1)[u"CSlip"_s].toText(), u"90"_s);
}

TEST_P(ChargeSlipTest, ClearingEmptiesTheSectionValuesOnly)
{
    // The loop goes over pointers so that the assignment reaches the globals themselves and not
    // copies.
    for (QString *slip : {&gLastSlipXRay,
                          &gLastSlipCT,
                          &gLastSlipUltra,
                          &gLastSlipMRI,
                          &gLastSlipMammo,
                          &gLastSlipOB,
                          &gLastSlipNuclear}) {
        *slip = u"C1X"_s;
    }
    gLastSlipNumber = u"1"_s;
    StoredProcs::ClearSectionSlipNumbers();
    EXPECT_EQ(lastSlips(), u"||||||"_s);
    EXPECT_EQ(gLastSlipNumber, u"1"_s);
}

// Two workstations take numbers from one counter at the same time: every number
// is handed out once and none is skipped.
TEST_P(ChargeSlipTest, TwoConnectionsNeverGetTheSameNumber)
{
    const QString location = sharedLocation();
    {
        // The inner scope ends the seeding connection before the race begins.
        auto c = db::Connection::open(location);
        c->execute(u"INSERT INTO radiology.tbCTOpd (CSlip) VALUES ('1000')"_s);
    }
    constexpr int kEach = 200;
    // The section travels as a value, so the two workstations share no globals. With this site
    // code and the flag off, numbers come from the standard CT counter.
    const ChargeSlips::SlipSection ct{u"DEMO"_s, false, u"CTSCAN"_s, u"CT"_s, u"S"_s};
    // One list per workstation: each appends only to its own, so the lists need no lock.
    std::vector<qint64> taken[2];
    // Stops the test if the race fails, because the minimum and maximum below are dereferenced and
    // need at least one number.
    ASSERT_TRUE(
        testsupport::raceTwoWorkstations(location, kEach, [&](db::Connection &c, int which, int) {
            taken[which].push_back(ChargeSlips::takeNext(c, ct, false).counter);
        }));
    // A set keeps a duplicate only once, so a number handed out twice would make the size fall
    // below 400.
    QSet<qint64> all;
    for (const auto &numbers : taken) {
        for (qint64 n : numbers) {
            all.insert(n);
        }
    }
    EXPECT_EQ(all.size(), 2 * kEach);
    EXPECT_EQ(*std::min_element(all.begin(), all.end()), 1000);
    // 400 different numbers between 1000 and 1399 fill the range completely, so none was skipped,
    // and the counter must end at 1400.
    EXPECT_EQ(*std::max_element(all.begin(), all.end()), 1000 + 2 * kEach - 1);
    auto check = db::Connection::open(location);
    EXPECT_EQ(check->scalar(u"SELECT CSlip FROM radiology.tbCTOpd"_s).toText(), u"1400"_s);
}

// TEST_P only defines the tests; without an instantiation none of them would run.
RIS_INSTANTIATE_DB_TEST(ChargeSlipTest);

} // namespace
