// Fees by rate class, price-list flags, room classes with the intensive-care
// rule, intensive-care and emergency-room rates, and stock on hand, on fixture
// price lists, rooms, exam masters and stock.
#include "data/RateLookups.h"

#include "platform/base/ProgramValues.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "support/MasterFileFixture.h"
#include "support/TestDatabase.h"

using namespace Qt::StringLiterals;
using ris::Currency;

namespace {

// Runs the fee, flag, room class, rate and stock lookups against a database that each test fills
// itself, and compares the answers with amounts worked out by hand. The lookups take much of their
// context from globals: gRevenueID chooses the section, gICURoomClassRule switches the room rule,
// and gOnHand and gSQL carry something back. SetUp therefore resets the program values and
// publishes the test's connection before a lookup runs, and TearDown withdraws it. Where there are
// many inputs, a test walks a table of cases under SCOPED_TRACE, so that a failure names its case.
class RateLookupsTest : public testsupport::DbTest
{
protected:
    // The base comes first, so that its own set-up is done before the address of db() is handed to
    // the application.
    void SetUp() override
    {
        DbTest::SetUp();
        // The reset stands before the section is set, so gRevenueID ends as XR whatever the reset
        // leaves in it. A test that moves to another section does not pass that section on to the
        // next test.
        ris::resetProgramValues();
        setAppDb(&db());
        gRevenueID = u"XR"_s;
    }
    void TearDown() override
    {
        // Cleared before the base tears down, so the application's pointer does not outlive what
        // the base releases.
        setAppDb(nullptr);
        DbTest::TearDown();
    }
    // A new helper on each call, but around the same db(), so rows added by separate calls land in
    // one database.
    testsupport::MasterFiles files() { return testsupport::MasterFiles(db()); }
};

// The text must be a valid amount, such as 110.25, because the result of the conversion is
// dereferenced at once.
Currency money(const char16_t *text)
{
    return *Currency::fromText(QString::fromUtf16(text));
}

// Each family's columns hold distinct amounts per class, so a wrong column shows.
// HMO rates past their range (G to I) hold an amount that must never be answered.
QVariantMap feeColumns()
{
    QVariantMap columns;
    const QString letters = u"ABCDEFGHI"_s;
    // Each amount is the family's base plus ten times the position of the letter. For D, i is 3:
    // ReaderFeeD is 130, HMOReaderFeeD 230, ProfFeeD 330 and HMORateD 430.
    for (int i = 0; i < letters.size(); ++i) {
        const QString l(letters[i]);
        // Class B alone carries cents, so a lookup that lost the fraction would answer 110 instead
        // of 110.25.
        const QString cents = i == 1 ? u".25"_s : QString();
        // The explicit QString makes a finished string of the sum before it goes into the
        // QVariant; with Qt's string builder switched on, the sum itself would be a proxy type.
        columns[u"ReaderFee"_s + l] = QString(QString::number(100 + 10 * i) + cents);
        columns[u"HMOReaderFee"_s + l] = QString(QString::number(200 + 10 * i) + cents);
        columns[u"HMORate"_s + l]
            = QString(i < 6 ? QString::number(400 + 10 * i) + cents : u"999"_s);
        // Professional fees get values for A to E only; F and beyond have to be answered from A.
        if (i < 5) {
            columns[u"ProfFee"_s + l] = QString(QString::number(300 + 10 * i) + cents);
        }
    }
    return columns;
}

enum class Family { Reader, HMOReader, Prof, HMORate };

// Sends a case to the lookup of its family. For the two reader families the flags choose the
// columns: true, false answers from ReaderFee and false, true from HMOReaderFee. No section is
// passed, so gRevenueID must be right before the call.
Currency fee(Family f, const QString &item, const QString &rateClass)
{
    switch (f) {
    case Family::Reader:
        return ModFunc::GetReaderFee(item, rateClass, true, false);
    case Family::HMOReader:
        return ModFunc::GetReaderFee(item, rateClass, false, true);
    case Family::Prof:
        return ModFunc::GetProfFee(item, rateClass);
    case Family::HMORate:
        return ModFunc::GetHMORate(item, rateClass);
    }
    return {};
}

// Plain pointers and an enum value, so the table can be a constant at namespace scope without
// building any QString before main; the test converts the texts as it runs.
struct FeeCase
{
    const char *name;
    Family family;
    const char16_t *rateClass;
    const char16_t *expected;
};

// Worked out by hand from feeColumns(): the class's column inside the family's
// range (A..G reader fees, A..E professional fees, A..F HMO rates), else A.
const FeeCase kFeeCases[] = {
    {"reader fee A", Family::Reader, u"A", u"100"},
    {"reader fee B keeps its cents", Family::Reader, u"B", u"110.25"},
    {"reader fee C", Family::Reader, u"C", u"120"},
    {"reader fee D", Family::Reader, u"D", u"130"},
    {"reader fee E", Family::Reader, u"E", u"140"},
    {"reader fee F", Family::Reader, u"F", u"150"},
    {"reader fee G, the intensive-care class", Family::Reader, u"G", u"160"},
    {"reader fee H is outside the range", Family::Reader, u"H", u"100"},
    {"reader fee lower-case b", Family::Reader, u"b", u"100"},
    {"reader fee empty class", Family::Reader, u"", u"100"},
    {"reader fee two letters", Family::Reader, u"AB", u"100"},
    {"HMO reader fee A", Family::HMOReader, u"A", u"200"},
    {"HMO reader fee B", Family::HMOReader, u"B", u"210.25"},
    {"HMO reader fee E", Family::HMOReader, u"E", u"240"},
    {"HMO reader fee G", Family::HMOReader, u"G", u"260"},
    {"HMO reader fee I is outside", Family::HMOReader, u"I", u"200"},
    {"professional fee A", Family::Prof, u"A", u"300"},
    {"professional fee B", Family::Prof, u"B", u"310.25"},
    {"professional fee E", Family::Prof, u"E", u"340"},
    {"professional fee F gives A", Family::Prof, u"F", u"300"},
    {"professional fee G gives A", Family::Prof, u"G", u"300"},
    {"professional fee lower-case c", Family::Prof, u"c", u"300"},
    {"HMO rate A", Family::HMORate, u"A", u"400"},
    {"HMO rate B", Family::HMORate, u"B", u"410.25"},
    {"HMO rate D", Family::HMORate, u"D", u"430"},
    {"HMO rate F", Family::HMORate, u"F", u"450"},
    {"HMO rate G (intensive care) gives A", Family::HMORate, u"G", u"400"},
    {"HMO rate H gives A", Family::HMORate, u"H", u"400"},
};

// One XR row serves the whole table. The class has to be a single capital letter inside the range:
// H answers 100 although its own column holds 170, and b, AB and the empty class fall back to A in
// the same way.
TEST_P(RateLookupsTest, FeesByFamilyAndRateClass)
{
    files().priceItem(u"XR"_s, u"X1"_s, feeColumns());
    for (const auto &c : kFeeCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fee(c.family, u"X1"_s, QString::fromUtf16(c.rateClass)), money(c.expected));
    }
}

TEST_P(RateLookupsTest, FeesWithoutRowOrWithNulls)
{
    files()
        .priceItem(u"CT"_s, u"CTONLY"_s, feeColumns())
        .priceItem(
            u"XR"_s,
            u"X2"_s,
            {{u"ReaderFeeB"_s, u"55"_s}, {u"ProfFeeA"_s, u"12.5"_s}, {u"HMORateC"_s, QVariant()}});
    for (const Family f : {Family::Reader, Family::HMOReader, Family::Prof, Family::HMORate}) {
        // Family is a scoped enum and does not print by itself; the cast shows it as 0 to 3 in the
        // order of declaration.
        SCOPED_TRACE(int(f));
        // Priced in another section only: nothing in the current one.
        EXPECT_EQ(fee(f, u"CTONLY"_s, u"B"_s), Currency());
        EXPECT_EQ(fee(f, u"NOSUCH"_s, u"A"_s), Currency());
    }
    // A null A column does not matter to a valid class; null columns count 0.
    EXPECT_EQ(fee(Family::Reader, u"X2"_s, u"B"_s), money(u"55"));
    EXPECT_EQ(fee(Family::Reader, u"X2"_s, u"A"_s), Currency());
    // The class z falls back to column A, which is null in this row, so the fallback also ends at
    // zero.
    EXPECT_EQ(fee(Family::Reader, u"X2"_s, u"z"_s), Currency());
    // The column is chosen before its null is looked at. F is outside the range, goes to A and
    // finds 12.5; B is inside the range, so its null column answers zero and does not fall back to
    // the 12.5 in A.
    EXPECT_EQ(fee(Family::Prof, u"X2"_s, u"F"_s), money(u"12.5"));
    EXPECT_EQ(fee(Family::Prof, u"X2"_s, u"B"_s), Currency());
    EXPECT_EQ(fee(Family::HMORate, u"X2"_s, u"C"_s), Currency());
    // The same item read in its own section.
    gRevenueID = u"CT"_s;
    // G is at position 6, so 100 + 60 gives 160.
    EXPECT_EQ(fee(Family::Reader, u"CTONLY"_s, u"G"_s), money(u"160"));
}

// These lookups take the section as an argument. F1 is priced under XR, so asking for it under CT
// answers false, 0 and false, the same as a row with null flags or no row at all.
TEST_P(RateLookupsTest, PriceListFlags)
{
    files()
        .priceItem(u"XR"_s,
                   u"F1"_s,
                   {{u"isFreeItem"_s, u"1"_s}, {u"ChargeCount"_s, 3}, {u"isEmailCharge"_s, u"1"_s}})
        .priceItem(u"XR"_s,
                   u"F0"_s,
                   {{u"isFreeItem"_s, u"0"_s}, {u"ChargeCount"_s, 0}, {u"isEmailCharge"_s, u"0"_s}})
        .priceItem(u"XR"_s, u"FN"_s);
    struct Case
    {
        const char *name;
        QString revenue, item;
        bool free;
        qint16 count;
        bool email;
    };
    const Case cases[] = {
        {"flags on", u"XR"_s, u"F1"_s, true, 3, true},
        {"flags off", u"XR"_s, u"F0"_s, false, 0, false},
        {"null flags", u"XR"_s, u"FN"_s, false, 0, false},
        {"other section", u"CT"_s, u"F1"_s, false, 0, false},
        {"unknown item", u"XR"_s, u"NONE"_s, false, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StoredProcs::IsFreeItem(c.revenue, c.item), c.free);
        EXPECT_EQ(StoredProcs::GetChargeCount(c.revenue, c.item), c.count);
        // Has to stay the last of the three calls, because the check after the loop expects this
        // lookup's statement in gSQL.
        EXPECT_EQ(StoredProcs::IsEmailCharge(c.revenue, c.item), c.email);
    }
    // The statement of the last flag is left for the caller to read.
    EXPECT_TRUE(gSQL.contains(u"isEmailCharge"_s));
}

// Of the stations tried, the rule changes only ICU: room R-ICU holds class D and answers G once
// the rule is on. PICU and NUR also count as intensive care for IsICUPatient, yet keep E and A.
// Station names are matched with their case, so icu stays C and False.
TEST_P(RateLookupsTest, RoomClassUnderTheIntensiveCareRuleAndIcuStations)
{
    files()
        .room(u"R-W"_s, u"B"_s, u"W1"_s)
        .room(u"R-ICU"_s, u"D"_s, u"ICU"_s)
        .room(u"R-PICU"_s, u"E"_s, u"PICU"_s)
        .room(u"R-NUR"_s, u"A"_s, u"NUR"_s)
        .room(u"R-ER"_s, u"C"_s, u"ER"_s)
        .room(u"R-icu"_s, u"C"_s, u"icu"_s)
        .room(u"R-NOCLASS"_s, QString(), u"W2"_s);
    // A7 has no room and A8 names a room that was not added, so both end without a class; A0 in
    // the cases below is deliberately absent here.
    const QPair<QString, QString> admissions[] = {
        {u"A1"_s, u"R-W"_s},
        {u"A2"_s, u"R-ICU"_s},
        {u"A3"_s, u"R-PICU"_s},
        {u"A4"_s, u"R-NUR"_s},
        {u"A5"_s, u"R-ER"_s},
        {u"A6"_s, u"R-icu"_s},
        {u"A7"_s, QString()},
        {u"A8"_s, u"GONE"_s},
        {u"A9"_s, u"R-NOCLASS"_s},
    };
    for (const auto &[idNum, room] : admissions) {
        files().admission(testsupport::VisitRow(idNum, u"H"_s + idNum).room(room));
    }
    struct Case
    {
        const char *name;
        // The last column is text because IsICUPatient answers with the words True and False, not
        // with a bool.
        QString idNum, classRuleOff, classRuleOn, icu;
    };
    const Case cases[] = {
        {"ward", u"A1"_s, u"B"_s, u"B"_s, u"False"_s},
        {"intensive care", u"A2"_s, u"D"_s, u"G"_s, u"True"_s},
        {"paediatric intensive care keeps its class", u"A3"_s, u"E"_s, u"E"_s, u"True"_s},
        {"nursery", u"A4"_s, u"A"_s, u"A"_s, u"True"_s},
        {"emergency room", u"A5"_s, u"C"_s, u"C"_s, u"False"_s},
        {"station icu in lower case", u"A6"_s, u"C"_s, u"C"_s, u"False"_s},
        {"admission without room", u"A7"_s, u""_s, u""_s, u"False"_s},
        {"room not on file", u"A8"_s, u""_s, u""_s, u"False"_s},
        {"room without class", u"A9"_s, u""_s, u""_s, u"False"_s},
        {"unknown admission", u"A0"_s, u""_s, u""_s, u"False"_s},
        // The room class trims the number; the station check takes it as given.
        {"number with blanks", u" A2 "_s, u"D"_s, u"G"_s, u"False"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Set explicitly on each pass, since the case before leaves the rule on.
        gICURoomClassRule = false;
        EXPECT_EQ(ModFunc::GetRoomClass(c.idNum), c.classRuleOff);
        gICURoomClassRule = true;
        EXPECT_EQ(ModFunc::GetRoomClass(c.idNum), c.classRuleOn);
        EXPECT_EQ(StoredProcs::IsICUPatient(c.idNum), c.icu);
    }
}

// Exam E1 stands in six masters with different amounts, so a lookup that read the wrong section
// would show at once. OB has no E1 row, E2 has a row without rates, and E9 is not in the XR
// master; each of them answers 0.
TEST_P(RateLookupsTest, IntensiveCareAndEmergencyRatesFromTheSectionsExamMaster)
{
    files()
        .examMaster(u"XR"_s, u"E1"_s, {{u"ICURate"_s, u"700"_s}, {u"RateI"_s, u"650.5"_s}})
        .examMaster(u"CT"_s, u"E1"_s, {{u"ICURate"_s, u"7000"_s}, {u"RateI"_s, u"6500"_s}})
        .examMaster(u"US"_s, u"E1"_s, {{u"ICURate"_s, u"2400"_s}, {u"RateI"_s, u"2300"_s}})
        .examMaster(u"NU"_s, u"E1"_s, {{u"ICURate"_s, u"3800"_s}, {u"RateI"_s, u"3700"_s}})
        .examMaster(u"MR"_s, u"E1"_s, {{u"ICURate"_s, u"13000"_s}, {u"RateI"_s, u"12500"_s}})
        .examMaster(u"MM"_s, u"E1"_s, {{u"ICURate"_s, u"2600"_s}, {u"RateI"_s, u"2550"_s}})
        .examMaster(u"XR"_s, u"E2"_s);
    struct Case
    {
        const char *name;
        QString section, exam;
        double icu, rateI;
    };
    const Case cases[] = {
        {"x-ray master", u"XR"_s, u"E1"_s, 700, 650.5},
        {"CT master", u"CT"_s, u"E1"_s, 7000, 6500},
        {"ultrasound master", u"US"_s, u"E1"_s, 2400, 2300},
        {"nuclear master", u"NU"_s, u"E1"_s, 3800, 3700},
        {"other revenue under MR", u"MR"_s, u"E1"_s, 13000, 12500},
        {"other revenue under MM", u"MM"_s, u"E1"_s, 2600, 2550},
        {"other section without the item", u"OB"_s, u"E1"_s, 0, 0},
        {"null rates", u"XR"_s, u"E2"_s, 0, 0},
        {"unknown exam", u"XR"_s, u"E9"_s, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before both lookups, which receive the exam but no section.
        gRevenueID = c.section;
        EXPECT_DOUBLE_EQ(StoredProcs::GetICURate(c.exam, u"ICURate"_s), c.icu);
        EXPECT_DOUBLE_EQ(StoredProcs::GetRateI(c.exam, u"RateI"_s), c.rateI);
    }
}

// LoadOnHand answers through gOnHand. Each miss follows a load that left 12.5 there, so a lookup
// that did not touch the global for a missing row (S1 at L2) or a null quantity (S2 at L1) would
// still show 12.5.
TEST_P(RateLookupsTest, OnHandNeverKeepsAnEarlierAnswer)
{
    files().stock(u"S1"_s, u"L1"_s, u"12.5"_s).stock(u"S2"_s, u"L1"_s, QVariant());
    StoredProcs::LoadOnHand(u"S1"_s, u"L1"_s);
    EXPECT_DOUBLE_EQ(gOnHand, 12.5);
    StoredProcs::LoadOnHand(u"S1"_s, u"L2"_s);
    EXPECT_DOUBLE_EQ(gOnHand, 0.0);
    // Brings 12.5 back, so that the null case does not start from a value that is already zero.
    StoredProcs::LoadOnHand(u"S1"_s, u"L1"_s);
    StoredProcs::LoadOnHand(u"S2"_s, u"L1"_s);
    EXPECT_DOUBLE_EQ(gOnHand, 0.0);
}

RIS_INSTANTIATE_DB_TEST(RateLookupsTest);

} // namespace
