// The start-up loaders: the hospital record, the feature settings and the
// workstation's access flags, each with its reading rules.
#include "data/ChargeSlipNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "session/ProgramGlobals.h"
#include "state/CommandStates.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/HospitalInfo.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs the start-up loaders against a test database and checks what they leave behind: the
// program's globals and the visibility recorded in CommandStates. A test writes the rows it needs,
// calls the loader and then compares the globals. Those globals outlive a test, so they are reset
// before and after it, and the two table-driven tests that count on start values reset them again
// for each case. Without that, a value loaded by one case could satisfy or spoil the next.
class StartUpLoadersTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        resetProgramGlobals();
    }
    void TearDown() override
    {
        resetProgramGlobals();
        DbTest::TearDown();
    }

    // Replaces whatever record the table holds, so the loader meets exactly one row. The seven
    // values go in column order: name, company, address, walk-in, cash slip, idle minutes, PDAF.
    void hospitalRow(const QVariantList &values)
    {
        db().execute(u"DELETE FROM patient_data.tbHospitalInfo"_s);
        db().execute(u"INSERT INTO patient_data.tbHospitalInfo (ClientName, Company, Address1,"
                     u" IsAllowWalkInEntry, enableRISPrintCSlipCashOnRequest, RISIdleTimeLock,"
                     u" PDAF) VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                     values);
    }
    // Three answers are possible: shown, hidden, or no value when no visibility was recorded for
    // the control. The tests tell the last two apart.
    static std::optional<bool> visible(const QString &window, const QString &control)
    {
        return CommandStates::state(window, control).visible;
    }
};

// A QVariant without a value, which is bound as SQL NULL.
const QVariant kNull;

} // namespace

TEST_P(StartUpLoadersTest, HospitalRecord)
{
    struct Case
    {
        const char *name;
        QVariantList row; // empty: no row
        // Null when the load must succeed; otherwise the exact description of the db::Error it
        // must throw.
        const char *error;
        QString site, company, address, walkIn;
        bool cashSlip;
        QString idle, pdaf;
    };
    // The failing rows pin the order of reading, because what was read before the error stays. A
    // null company leaves all at the start values; a null site code comes after company and
    // address are set; "Y" as the cash-slip switch fails once site and walk-in are set, so idle
    // minutes and PDAF still hold "0" and "False". PDAF also tells a NULL that was read ("0") from
    // a start value ("False").
    const Case cases[] = {
        {"a whole row",
         {u"SITE"_s, u"General"_s, u"1 Road"_s, u"False"_s, u"1"_s, u"15"_s, u"True"_s},
         nullptr,
         u"SITE"_s,
         u"General"_s,
         u"1 Road"_s,
         u"False"_s,
         true,
         u"15"_s,
         u"True"_s},
        {"null switches read as 0",
         {u"SITE"_s, u"General"_s, u"1 Road"_s, kNull, kNull, kNull, kNull},
         nullptr,
         u"SITE"_s,
         u"General"_s,
         u"1 Road"_s,
         QString(),
         false,
         u"0"_s,
         u"0"_s},
        {"no row: told, values as before the read",
         {},
         "There is no hospital record.",
         QString(),
         QString(),
         QString(),
         QString(),
         false,
         u"0"_s,
         u"False"_s},
        {"null name stops before anything is read",
         {u"SITE"_s, kNull, u"1 Road"_s, u"True"_s, u"1"_s, u"15"_s, u"True"_s},
         "Invalid use of Null",
         QString(),
         QString(),
         QString(),
         QString(),
         false,
         u"0"_s,
         u"False"_s},
        {"null site code keeps the name and address",
         {kNull, u"General"_s, u"1 Road"_s, u"True"_s, u"1"_s, u"15"_s, u"True"_s},
         "Invalid use of Null",
         QString(),
         u"General"_s,
         u"1 Road"_s,
         QString(),
         false,
         u"0"_s,
         u"False"_s},
        {"a cash-slip switch that is no Boolean",
         {u"SITE"_s, u"General"_s, u"1 Road"_s, u"True"_s, u"Y"_s, u"15"_s, u"True"_s},
         "Type mismatch",
         u"SITE"_s,
         u"General"_s,
         u"1 Road"_s,
         u"True"_s,
         false,
         u"0"_s,
         u"False"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left its values in the globals: "SITE" from the second case would
        // otherwise still stand when the third expects an empty site code.
        resetProgramGlobals();
        gIdleLockMinutes = u"9"_s; // the loader's own start values replace these
        gPDAF = u"x"_s;
        // The delete is needed even here, as the earlier cases of this loop have put a record in
        // the table.
        if (c.row.isEmpty()) {
            db().execute(u"DELETE FROM patient_data.tbHospitalInfo"_s);
        } else {
            hospitalRow(c.row);
        }
        if (c.error) {
            try {
                HospitalInfo::LoadHospitalInfo(db());
                // Reached when the load returns normally; without it a loader that swallowed the
                // error would pass. It does not end the test, so the globals below are still
                // compared.
                ADD_FAILURE() << "no error";
            } catch (const db::Error &e) {
                EXPECT_EQ(e.description(), QString::fromUtf8(c.error));
                // The text for the user wraps the description, as in "Institution Information not
                // set. (Type mismatch @hosp.info)".
                EXPECT_EQ(HospitalInfo::failureText(e.description()),
                          u"Institution Information not set. ("_s + QString::fromUtf8(c.error)
                              + u" @hosp.info)"_s);
            }
        } else {
            HospitalInfo::LoadHospitalInfo(db());
        }
        EXPECT_EQ(gSiteCode, c.site);
        EXPECT_EQ(gCompanyName, c.company);
        EXPECT_EQ(gCompanyAddress, c.address);
        EXPECT_EQ(gAllowWalkInEntry, c.walkIn);
        EXPECT_EQ(gPrintCashSlipOnRequest, c.cashSlip);
        EXPECT_EQ(gIdleLockMinutes, c.idle);
        EXPECT_EQ(gPDAF, c.pdaf);
        // The title stays empty even after a whole row: this loader does not fill it.
        EXPECT_EQ(gHospitalTitle, QString());
    }
}

TEST_P(StartUpLoadersTest, EmptyFeatureTableLeavesEverythingOffAndHidesTheMenus)
{
    // No feature row is written first, so the results below are the defaults for absent settings.
    Features::LoadRISSettings(db());
    EXPECT_FALSE(gEmailResultsEnabled);
    EXPECT_FALSE(gChargeSlipPerSection);
    EXPECT_FALSE(gInventoryEnabled);
    EXPECT_FALSE(gDefaultReaderIsUser);
    EXPECT_EQ(gResultPrintMode, 0);
    EXPECT_EQ(gEmailBodyText, QString());
    EXPECT_EQ(gEmailSender, QString());
    // Absent here means the text "0", unlike the mail texts above, which are empty.
    EXPECT_EQ(gQueueNumberDefault, u"0"_s);
    for (const auto &menu : {u"cmdPF"_s,
                             u"DoctorPF"_s,
                             u"DoctorPFReport"_s,
                             u"cmbTools"_s,
                             u"cmbModifyRP"_s,
                             u"cmbCathAdd"_s,
                             u"inv"_s}) {
        SCOPED_TRACE(menu.toStdString());
        // Hidden must be recorded outright; a control with no recorded visibility would fail here.
        EXPECT_EQ(visible(u"frmMain"_s, menu), false);
    }
    EXPECT_EQ(visible(u"frmReportBrowser"_s, u"btnMenu1(4)"_s), false);
    EXPECT_EQ(visible(u"frmReportBrowser"_s, u"lblLabel(13)"_s), false);
}

// Each feature is read by its number alone, with the platform's conversions.
TEST_P(StartUpLoadersTest, FeatureConversions)
{
    testsupport::Fixture(db())
        .feature(2, u"Yes"_s)  // not a Boolean: stays off
        .feature(3, u"true"_s) // any case
        .feature(4, u"-1"_s)   // a number other than 0
        .feature(6, u"0"_s)
        .feature(14, u"True"_s) // kept with the slip counters
        .feature(17, u"Dear patient"_s)
        .feature(18, u"ris@example.org"_s)
        .feature(20, u""_s) // empty: stays off
        .feature(38, u"3"_s)
        .feature(43, u"1"_s)
        .feature(48, u"False"_s);
    gUseFileNumbers = false;
    // Starting from true is what makes the check work: feature 2 holds "Yes", and from false one
    // could not tell a skipped value from one converted to false.
    gEmailResultsEnabled = true; // a value that cannot be converted keeps what it had
    Features::LoadRISSettings(db());
    EXPECT_TRUE(gEmailResultsEnabled);
    EXPECT_TRUE(gUseFileNumbers);
    EXPECT_TRUE(gEmailInPatients);
    EXPECT_FALSE(gManualPostingEnabled);
    EXPECT_TRUE(gChargeSlipPerSection);
    EXPECT_EQ(gEmailBodyText, u"Dear patient"_s);
    EXPECT_EQ(gEmailSender, u"ris@example.org"_s);
    EXPECT_FALSE(gRequireExamDate);
    EXPECT_EQ(gResultPrintMode, 3);
    EXPECT_TRUE(gSpellCheckEnabled);
    EXPECT_FALSE(gDefaultReaderIsUser);
    // The raw text comes back even though its conversion to a Boolean failed.
    EXPECT_EQ(Features::GetRISSetting(2), u"Yes"_s);
    EXPECT_EQ(Features::GetRISSetting(5), QString());  // absent, up to 38
    // Numbers 38 and 39 are the two sides of the rule: an absent setting reads as empty text below
    // the line and as "0" above it.
    EXPECT_EQ(Features::GetRISSetting(39), u"0"_s);    // absent, 39 and above
    EXPECT_EQ(Features::GetRISSetting(20), QString()); // empty, up to 38
}

TEST_P(StartUpLoadersTest, MenuSettings)
{
    struct Case
    {
        const char *name;
        QString pf, modifyRP, cathAdd, inventory;
        bool pfShown, tools;
        // No value means the loader records no visibility, which is what an unreadable setting
        // leads to.
        std::optional<bool> modifyShown, cathShown, invShown;
    };
    const Case cases[] = {
        {"only inventory",
         u"0"_s,
         u"False"_s,
         u"False"_s,
         u"True"_s,
         false,
         true,
         false,
         false,
         true},
        {"all three off", u"True"_s, u"0"_s, u"0"_s, u"0"_s, true, false, false, false, false},
        {"one unreadable shows the tools",
         u"1"_s,
         u"Yes"_s,
         u"0"_s,
         u"0"_s,
         true,
         true,
         std::nullopt,
         false,
         false},
    };
    // The tools menu is hidden only when the other three settings are all readable and off. In the
    // last case "Yes" cannot be converted, so the tools show although the remaining two are "0".
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        resetProgramGlobals();
        testsupport::Fixture(db())
            .feature(39, c.pf)
            .feature(40, c.modifyRP)
            .feature(41, c.cathAdd)
            .feature(42, c.inventory);
        Features::LoadRISSettings(db());
        // When its setting is on, cmdPF is left alone rather than recorded as shown, so the
        // expected state is no value, not true.
        EXPECT_EQ(visible(u"frmMain"_s, u"cmdPF"_s),
                  c.pfShown ? std::nullopt : std::optional(false));
        EXPECT_EQ(visible(u"frmMain"_s, u"cmbTools"_s), c.tools);
        EXPECT_EQ(visible(u"frmMain"_s, u"cmbModifyRP"_s), c.modifyShown);
        EXPECT_EQ(visible(u"frmMain"_s, u"cmbCathAdd"_s), c.cathShown);
        EXPECT_EQ(visible(u"frmMain"_s, u"inv"_s), c.invShown);
        // The inventory setting also governs this button of the report browser, so both windows
        // must agree.
        EXPECT_EQ(visible(u"frmReportBrowser"_s, u"btnMenu1(4)"_s), c.invShown);
        EXPECT_EQ(gInventoryEnabled, c.invShown.value_or(false));
    }
}

// A row the settings cannot be read from stops start-up (the caller shows it).
TEST_P(StartUpLoadersTest, NullFeatureValueIsAnError)
{
    // NULL is treated more strictly than unreadable text: "Yes" under the same number is passed
    // over, while NULL throws.
    db().execute(u"INSERT INTO radiology.tbrissettings (SettingID, SettingName, SettingValue)"
                 u" VALUES (2, 'E-mail', NULL)"_s);
    EXPECT_THROW(Features::LoadRISSettings(db()), db::Error);
}

TEST_P(StartUpLoadersTest, WorkstationAccess)
{
    struct Case
    {
        const char *name;
        QString windowsUser;
        bool resultEntry, charging, prevResults;
    };
    // After the leading "1" and the workstation name come the flags for result entry, charging and
    // previous results, in that order. The schema is spelled differently here than below, and both
    // calls must reach the same procedure.
    db().call(u"RAdiology..Sp_RadioAccess"_s, {u"1"_s, u"ward-pc"_s, u"1"_s, u"0"_s, u"1"_s});
    db().call(u"Radiology..Sp_RadioAccess"_s, {u"1"_s, u"desk"_s, u"0"_s, u"0"_s, u"0"_s});
    // A second save replaces the row.
    db().call(u"Radiology..Sp_RadioAccess"_s, {u"1"_s, u"desk"_s, u"0"_s, u"1"_s, u"0"_s});
    // The last name differs from "ward-pc" in case and by a trailing space. Had it matched,
    // charging would be false; as it does not, the no-row rule allows everything.
    const Case cases[] = {
        {"no row: everything allowed", u"other"_s, true, true, true},
        {"1 0 1", u"ward-pc"_s, true, false, true},
        {"replaced row", u"desk"_s, false, true, false},
        {"the name is matched exactly", u"WARD-PC "_s, true, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing is reset between cases, so the loader has to set all three flags on each call,
        // including back to true when the last name follows "desk".
        HospitalInfo::LoadWorkstationAccess(db(), c.windowsUser);
        EXPECT_EQ(gWorkstationResultEntry, c.resultEntry);
        EXPECT_EQ(gWorkstationCharging, c.charging);
        EXPECT_EQ(gWorkstationPrevResults, c.prevResults);
    }
    EXPECT_THROW(db().call(u"Radiology..Sp_RadioAccess"_s, {u"3"_s, u"desk"_s}), db::Error);
}

// Each sign-in gets its own login row, numbered by the database and dated by
// the server clock.
TEST_P(StartUpLoadersTest, LoginRows)
{
    const auto first
        = db().call(u"Radiology..SP_Radiology_UserLogin"_s, {u"C100"_s, u"LogIn:"_s, u"XR"_s});
    // The section may be left out. This employee code sorts before the first one, so the numbers
    // compared below cannot come from the order of the codes.
    const auto second = db().call(u"Radiology..SP_Radiology_UserLogin"_s, {u"A900"_s, u"LogIn:"_s});
    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(second.size(), 1);
    const qint64 a = first.first()[u"LogSequence"_s].toInt();
    const qint64 b = second.first()[u"LogSequence"_s].toInt();
    // Only growth is required, not a step of one.
    EXPECT_GT(b, a);
    const auto row = db().first(u"SELECT EmployeeID, LogInDate, LogOutDate, Remarks, RevenueID"
                                u" FROM radiology.tbRadiology_UserLogin WHERE LogSequence = ?"_s,
                                {a});
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[u"EmployeeID"_s].toText(), u"C100"_s);
    // The call passes no date; the row gets the database clock, which the tests hold at this
    // moment.
    EXPECT_EQ((*row)[u"LogInDate"_s].toDateTime(), testsupport::kPinnedNow);
    EXPECT_TRUE((*row)[u"LogOutDate"_s].isNull());
    EXPECT_EQ((*row)[u"Remarks"_s].toText(), u"LogIn:"_s);
    EXPECT_EQ((*row)[u"RevenueID"_s].toText(), u"XR"_s);
}

// TEST_P bodies run only once their suite is instantiated with parameters.
RIS_INSTANTIATE_DB_TEST(StartUpLoadersTest);
