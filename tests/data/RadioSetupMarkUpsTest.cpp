// The mark-ups of the set-up row, loaded with the section's other options at
// start-up and on a section switch.
#include "SetupTestSupport.h"
#include "state/CurrentSection.h"
#include "state/RadioSetup.h"
#include "support/TestDatabase.h"
#include "support/forms/PromptScript.h"

using namespace Qt::StringLiterals;

namespace {

// Both ways of loading, start-up and section switch, must fill the same gMarkUps from the set-up
// row, so the tests run one or the other through load() and compare the result.
class RadioSetupMarkUpsTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setuptest::resetDataGlobals();
        // The start-up load takes its section from this global, while the switch gets it as an
        // argument. Both must name XR for load() to read the same row.
        gRevenueID = u"XR"_s;
    }

    // Loads the section as start-up or a section switch does.
    void load(bool atStartUp)
    {
        if (atStartUp) {
            RadioSetup::LoadProgramOptions(db(), {});
        } else {
            StoredProcs::LoadRadioSetup(db(), u"XR"_s);
        }
    }

    forms::test::PromptScript prompts;
};

TEST_P(RadioSetupMarkUpsTest, EveryMarkUpColumnIsRead)
{
    // Each amount is different, so a value that lands in the wrong mark-up shows up as a mismatch.
    setuptest::addSetupRow(db(),
                           u"XR"_s,
                           {{u"HighestMarkUpLimit"_s, u"0.5"_s},
                            {u"HMarkUpLimitOperator"_s, u"+"_s},
                            {u"BeyondRegHrsMarkUp"_s, u"2.5"_s},
                            {u"BeyondRegHrsMarkUpOperator"_s, u"*"_s},
                            {u"BeyondRegHrsFrom"_s, QDateTime(QDate(2024, 5, 2), QTime(7, 30))},
                            {u"BeyondRegHrsTo"_s, QDateTime(QDate(2019, 1, 1), QTime(17, 15, 5))},
                            {u"Markup"_s, u"0.25"_s},
                            {u"MarkUpOperator"_s, u" * "_s},
                            {u"PMarkUp"_s, u"150"_s},
                            {u"Operator"_s, u"+"_s},
                            {u"ERPatientMarkUp"_s, u"500"_s},
                            {u"ERPatientOperator"_s, u"-"_s},
                            {u"HolidayMarkUp"_s, u"1.5"_s},
                            {u"HolidayOperator"_s, u"/"_s}});
    for (const bool atStartUp : {true, false}) {
        SCOPED_TRACE(atStartUp ? "start-up" : "section switch");
        // Emptied before each pass, or the second could succeed on values left by the first.
        gMarkUps = {};
        load(atStartUp);
        const pricing::MarkUpSettings &m = gMarkUps;
        EXPECT_TRUE(m.fromSetupRow);
        // The limit and beyond-hours values keep their fractions.
        EXPECT_EQ(m.limit.value, 0.5);
        EXPECT_EQ(m.limit.op, u"+"_s);
        EXPECT_EQ(m.beyond.value, 2.5);
        EXPECT_EQ(m.beyond.op, u"*"_s);
        // Only the time of day is kept. The two stored dates lie years apart, with the later one
        // on the start time, and neither affects the result.
        EXPECT_EQ(m.regularFrom, QTime(7, 30));
        EXPECT_EQ(m.regularTo, QTime(17, 15, 5));
        EXPECT_EQ(m.stat.value, 0.25);
        // The operator is trimmed: " * " is stored and "*" is kept.
        EXPECT_EQ(m.stat.op, u"*"_s);
        EXPECT_EQ(m.portable.value, 150);
        EXPECT_EQ(m.portable.op, u"+"_s);
        EXPECT_EQ(m.er.value, 500);
        EXPECT_EQ(m.er.op, u"-"_s);
        EXPECT_EQ(m.holiday.value, 1.5);
        EXPECT_EQ(m.holiday.op, u"/"_s);
    }
}

TEST_P(RadioSetupMarkUpsTest, ValuesThatAreNoNumbersCountAsZero)
{
    // The whole text must be a number: "12abc" gives 0, not 12. Empty and null amounts give 0 as
    // well.
    setuptest::addSetupRow(db(),
                           u"XR"_s,
                           {{u"HighestMarkUpLimit"_s, u"abc"_s},
                            {u"Markup"_s, u""_s},
                            {u"PMarkUp"_s, QVariant()},
                            {u"MarkUpOperator"_s, QVariant()},
                            {u"ERPatientMarkUp"_s, u"12abc"_s},
                            {u"BeyondRegHrsFrom"_s, QVariant()}});
    // An old value is planted so that the 0 below proves the load overwrote it.
    gMarkUps.limit = {7, u"+"_s};
    load(false);
    EXPECT_EQ(gMarkUps.limit.value, 0);
    EXPECT_EQ(gMarkUps.stat.value, 0);
    EXPECT_TRUE(gMarkUps.stat.op.isEmpty());
    EXPECT_EQ(gMarkUps.portable.value, 0);
    EXPECT_EQ(gMarkUps.er.value, 0);
    // A null time leaves an invalid QTime, which is distinct from midnight.
    EXPECT_FALSE(gMarkUps.regularFrom.isValid());
}

// A section without a set-up row prices with no mark-up at all, never with the
// previous section's.
TEST_P(RadioSetupMarkUpsTest, SectionWithoutRowHasNoMarkUps)
{
    setuptest::addSetupRow(
        db(), u"CT"_s, {{u"Markup"_s, u"0.25"_s}, {u"MarkUpOperator"_s, u"*"_s}});
    // CT is loaded first so there are mark-ups that could wrongly carry over; the assertion below
    // makes sure of it.
    StoredProcs::LoadRadioSetup(db(), u"CT"_s);
    ASSERT_EQ(gMarkUps.stat.value, 0.25);
    EXPECT_EQ(StoredProcs::LoadRadioSetup(db(), u"XR"_s), RadioSetup::SetupLoad::NoRow);
    EXPECT_FALSE(gMarkUps.fromSetupRow);
    EXPECT_EQ(gMarkUps.stat.value, 0);

    // Brings the CT mark-ups back, so the start-up path has something to clear too.
    StoredProcs::LoadRadioSetup(db(), u"CT"_s);
    // Start-up raises two prompts when there is no row and no hooks are given: the notice about
    // the settings, then the refusal. They are queued in that order.
    prompts.expectContaining(u"has not yet been set."_s);
    prompts.expect(u"System Settings Access Denied."_s);
    RadioSetup::LoadProgramOptions(db(), {});
    EXPECT_FALSE(gMarkUps.fromSetupRow);
    EXPECT_EQ(gMarkUps.stat.value, 0);
}

// Instantiates the parameterised tests above; without it their bodies would not run.
RIS_INSTANTIATE_DB_TEST(RadioSetupMarkUpsTest);

} // namespace
