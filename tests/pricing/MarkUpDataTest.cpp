// What the mark-ups read from the database: the portable add-on, the holidays,
// the ward request and the server's clock, on both engines.
#include "pricing/MarkUpData.h"

#include "session/ProgramGlobals.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "support/TestDatabase.h"

using namespace Qt::StringLiterals;
using namespace pricing;

namespace {

// Checks what the pricing code gets from the tables and from the program's globals. Each test on
// the tables writes rows through the helpers, calls a reader on the same connection and compares
// what comes back, while the exception flags come from globals alone. The globals are shared by
// the whole program, so set-up clears them before a test sets its own.
class MarkUpDataTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Without this reset, a flag such as gExStat or a site code set by one test could reach
        // the next and upset the checks that expect flags to be off.
        resetProgramGlobals();
    }
    void addOption(const QString &department, const QString &markUp, const QString &op)
    {
        db().execute(u"INSERT INTO radiology.tbRadioMarkUpOptions (DepartmentID, Markup, Operator)"
                     u" VALUES (?, ?, ?)"_s,
                     {department, markUp, op});
    }
    void
    addHoliday(const QString &name, const QDate &date, const QString &fixed, const QString &status)
    {
        db().execute(
            u"INSERT INTO build_file.tbcoHolidays (HolidayName, HolidayDate, isFixed, Status)"
            u" VALUES (?, ?, ?, ?)"_s,
            {name, date, fixed, status});
    }
    void addWardRequest(const QString &requestNum, const QString &stat, const QString &station)
    {
        db().execute(u"INSERT INTO station.tbNurseCommunicationFile (RequestNum, Stat, StationID)"
                     u" VALUES (?, ?, ?)"_s,
                     {requestNum, stat, station});
    }
};

TEST_P(MarkUpDataTest, PortableOptionOfTheSection)
{
    // The table has no row for the section yet, so the result must be an empty optional and not a
    // mark-up of 0.
    EXPECT_FALSE(GetMarkUpOptions(db(), u"XR"_s));
    addOption(u"CT"_s, u"0.5"_s, u"*"_s);
    // The blanks around the operator are deliberate: the reader must hand back "+" alone.
    addOption(u"XR"_s, u"150"_s, u" + "_s);
    // A second row for the same section. The checks expect 150 and "+", so the row entered first
    // must win.
    addOption(u"XR"_s, u"2"_s, u"*"_s);
    const auto xr = GetMarkUpOptions(db(), u"XR"_s);
    ASSERT_TRUE(xr);
    EXPECT_EQ(xr->markUp, 150);
    EXPECT_EQ(xr->op, u"+"_s);
    const auto ct = GetMarkUpOptions(db(), u"CT"_s);
    ASSERT_TRUE(ct);
    EXPECT_EQ(ct->markUp, 0.5);
    EXPECT_FALSE(GetMarkUpOptions(db(), u"US"_s));
}

// Only holidays that are fixed and in use are read; a moving holiday counts
// through the main window's holiday check alone.
TEST_P(MarkUpDataTest, ActiveFixedHolidaysAndTheServerDate)
{
    addHoliday(u"Founders' Day"_s, QDate(2011, 3, 9), u"1"_s, u"1"_s);
    // This row and the next each miss one condition, Status here and isFixed there, so a query
    // that drops either test returns an extra date.
    addHoliday(u"Old holiday"_s, QDate(2011, 6, 1), u"1"_s, u"0"_s);
    addHoliday(u"Feast"_s, QDate(2026, 4, 3), u"0"_s, u"1"_s);
    const QList<QDate> dates = activeFixedHolidays(db());
    EXPECT_EQ(dates, QList<QDate>{QDate(2011, 3, 9)});

    gSiteCode = u"QEL"_s;
    gHolidayMarkUp = true;
    // An empty request number means no ward request, which is why the optional is expected empty
    // below.
    const MarkUpEnvironment env = markUpEnvironment(db(), u""_s);
    EXPECT_EQ(env.serverNow, testsupport::kPinnedNow);
    // The pinned day is 9 March: the fixed holiday entered in 2011 matches.
    EXPECT_TRUE(isFixedHoliday(env.serverNow.date(), env.activeFixedHolidays));
    EXPECT_EQ(env.siteCode, u"QEL"_s);
    EXPECT_TRUE(env.holidayMarkUp);
    EXPECT_FALSE(env.wardRequest);
}

TEST_P(MarkUpDataTest, WardRequestBehindTheWindow)
{
    addWardRequest(u"W100"_s, u"Y"_s, u"ICU"_s);
    // The null string leaves Stat without a value; the request must still be found and its stat
    // read as empty.
    addWardRequest(u"W200"_s, QString(), u"ER"_s);
    // The number is looked up without its outer blanks.
    const auto stat = wardRequest(db(), u" W100 "_s);
    ASSERT_TRUE(stat);
    EXPECT_EQ(stat->stat, u"Y"_s);
    EXPECT_EQ(stat->stationID, u"ICU"_s);
    const auto routine = wardRequest(db(), u"W200"_s);
    ASSERT_TRUE(routine);
    EXPECT_TRUE(routine->stat.isEmpty());
    EXPECT_FALSE(wardRequest(db(), u"W300"_s));
    // A request entered by hand has no number.
    EXPECT_FALSE(wardRequest(db(), u"  "_s));
    EXPECT_TRUE(markUpEnvironment(db(), u"W100"_s).wardRequest);
}

TEST_P(MarkUpDataTest, ExceptionFlagsAreTheProgramWideOnes)
{
    gExStat = true;
    gExHoliday = true;
    const ExceptionFlags flags = programExceptionFlags();
    EXPECT_TRUE(flags.stat);
    EXPECT_TRUE(flags.holiday);
    // Only two flags were set, so a flag copied from the wrong global shows up here.
    EXPECT_FALSE(flags.portable || flags.beyond || flags.er);
}

RIS_INSTANTIATE_DB_TEST(MarkUpDataTest);

} // namespace
