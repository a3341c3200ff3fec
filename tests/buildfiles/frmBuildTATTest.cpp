// The turn-around-time build and the password gate in front of it, played as
// a user: pick an exam, type its targets, save, search it again, replace them;
// the refusals; the gate's one try per showing.
#include "buildfiles/frmAccess.h"
#include "buildfiles/frmBuildTAT.h"

#include "KeyTyping.h"
#include "components/CodeSearch.h"
#include "data/OpdPassword.h"
#include "platform/components/LoginDialog.h"
#include "platform/components/clsAdminLogin.h"
#include "platform/forms/Controls.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "support/Fixture.h"
#include "support/MasterFileFixture.h"
#include "support/SignInSupport.h"
#include "support/TestDatabase.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

using namespace Qt::StringLiterals;
using buildfilestest::pressEnter;
using buildfilestest::type;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

// The save's success message, word for word; a new wording in the window has to be followed here.
const QString kSaved = u"Record has been successfully saved. Press OK to continue."_s;

// The window under test gets its section, employee and code search from globals, not from its
// constructor. The fixture therefore sets these before each test and puts the old values back
// afterwards, so that no test sees what another one left.
class frmBuildTATTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        // The base goes first, since the lines below already use db().
        DbTest::SetUp();
        setAppDb(&db());
        testsupport::Fixture(db()).hospital(u"TST"_s).standardSection(u"XRAY"_s);
        testsupport::MasterFiles files(db());
        files.examMaster(u"XR"_s, u"XR01"_s, {{u"Description"_s, u"CHEST PA"_s}});
        files.examMaster(u"XR"_s, u"XR02"_s, {{u"Description"_s, u"CHEST LATERAL"_s}});
        // Taken before the globals are overwritten. The order must match the std::tie in TearDown:
        // three of the four are QStrings, so a swap would compile and put values back into the
        // wrong globals.
        m_saved = {gRevenueID, gSectionForm, gEmployeeCode, gLoginID};
        gRevenueID = u"XR"_s;
        gSectionForm = u"XRAY"_s;
        // Expected again as UpdatedBy in the stored rows, as long as no override login is asked
        // for.
        gEmployeeCode = u"C100"_s;
        gLoginID = false;
        auto search = std::make_unique<components::CodeSearch>();
        // The callback holds this fixture and asks for db() at each use, so the search must not
        // outlive the fixture.
        search->Connection = [this]() -> db::Connection & { return db(); };
        gCodeSearch = std::move(search);
    }
    void TearDown() override
    {
        // Dropped before the base is torn down, because its callback leads to the base's
        // connection.
        gCodeSearch.reset();
        std::tie(gRevenueID, gSectionForm, gEmployeeCode, gLoginID) = m_saved;
        DbTest::TearDown();
    }

    // In times come before out times here, the opposite of times(). Out 15:30 and in 24:45 are
    // {24, 45, 15, 30} here and {15, 30, 24, 45} there.
    struct Stored
    {
        QString inHours, inMinutes, outHours, outMinutes, active, by;
        bool operator==(const Stored &) const = default;
    };
    // Gives nullopt when section XR has no row for the exam, so a missing row differs from a row
    // with empty values.
    std::optional<Stored> stored(const QString &exam)
    {
        const auto row = db().first(u"SELECT InHours, InMinutes, OutHours, OutMinutes, Active,"
                                    u" UpdatedBy FROM radiology.tbBuildTAT"
                                    u" WHERE revenueid = 'XR' AND itemid = ?"_s,
                                    {exam});
        if (!row) {
            return std::nullopt;
        }
        const auto &r = *row;
        return Stored{r[u"InHours"_s].toText(), r[u"InMinutes"_s].toText(),
                      r[u"OutHours"_s].toText(), r[u"OutMinutes"_s].toText(),
                      r[u"Active"_s].toText(), r[u"UpdatedBy"_s].toText()};
    }
    // Out times first, then in times, the same order as Case::times in the refused saves.
    QStringList times(const frmBuildTAT &w)
    {
        return {w.txtOutHours->text(), w.txtOutMinutes->text(), w.txtInHours->text(),
                w.txtInMinutes->text()};
    }
    // Counts the whole table, so a row stored under a wrong section or exam is noticed too.
    int rowCount()
    {
        return db().scalar(u"SELECT COUNT(*) FROM radiology.tbBuildTAT"_s).toInt();
    }

    std::tuple<QString, QString, QString, bool> m_saved;
};

} // namespace

// One exam goes the whole way: found by Enter, typed, saved, found again by the button, changed
// and saved over its own row. Each step starts from what the one before left in the window, so the
// order matters.
TEST_P(frmBuildTATTest, PickTypeSaveSearchAgainAndReplace)
{
    frmBuildTAT w;
    w.load();
    EXPECT_EQ(w.chkStatus->Value(), forms::vbChecked);
    type(w.txtExamID, u"XR01"_s);
    pressEnter(w.txtExamID);
    EXPECT_EQ(w.txtExam->text(), u"CHEST PA"_s);
    EXPECT_EQ(times(w), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s})) << "no stored row";

    // Only digits and Backspace reach the boxes; a minute box takes two.
    for (auto *box : {w.txtOutHours, w.txtOutMinutes, w.txtInHours, w.txtInMinutes}) {
        // The search left a 0 in each box; typed digits would join it and not replace it.
        box->clear();
    }
    // The refused characters drop out and the rest close up: 1a.5 becomes 15, 305 stops at 30, -24
    // becomes 24 and 4x5 becomes 45. The x takes up none of the two places.
    type(w.txtOutHours, u"1a.5"_s);
    type(w.txtOutMinutes, u"305"_s);
    type(w.txtInHours, u"-24"_s);
    type(w.txtInMinutes, u"4x5"_s);
    EXPECT_EQ(times(w), (QStringList{u"15"_s, u"30"_s, u"24"_s, u"45"_s}));
    {
        // Built by hand because type() would send the character's own code as the key, which is
        // not Qt::Key_Backspace. 24 becomes 2, and the 4 typed afterwards restores the 24 that the
        // save below expects.
        QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, u"\b"_s);
        QCoreApplication::sendEvent(w.txtInHours, &back);
        EXPECT_EQ(w.txtInHours->text(), u"2"_s);
        type(w.txtInHours, u"4"_s);
    }

    PromptScript prompts;
    prompts.expect(kSaved);
    w.cmdSave->click();
    EXPECT_EQ(stored(u"XR01"_s), (Stored{u"24"_s, u"45"_s, u"15"_s, u"30"_s, u"1"_s, u"C100"_s}));
    EXPECT_EQ(w.txtExamID->text(), QString());
    EXPECT_EQ(w.txtExam->text(), QString());
    EXPECT_EQ(times(w), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s}));

    type(w.txtExamID, u"XR01"_s);
    // The save has set the boxes to 0, so the times shown now can only come from the stored row.
    w.cmdSearchExam->click();
    EXPECT_EQ(times(w), (QStringList{u"15"_s, u"30"_s, u"24"_s, u"45"_s})) << "what was saved";

    // Replaced, not added; an emptied box is saved empty; Active stays as set.
    w.txtOutHours->setText(u"2"_s);
    w.txtInMinutes->clear();
    w.chkStatus->setValue(forms::vbUnchecked);
    prompts.expect(kSaved);
    w.cmdSave->click();
    // Only the changed values differ: out 15:30 is now 2:30, in 24:45 keeps its hours, and the
    // cleared minutes are stored empty and not as 0. QString treats null and empty as equal, so
    // this does not tell the two apart.
    EXPECT_EQ(stored(u"XR01"_s), (Stored{u"24"_s, QString(), u"2"_s, u"30"_s, u"0"_s, u"C100"_s}));
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(w.chkStatus->Value(), forms::vbUnchecked);
    EXPECT_EQ(prompts.pending(), 0);
}

// A search that finds nothing puts back the exam picked last with its times,
// or empties the exam when none was picked yet.
TEST_P(frmBuildTATTest, SearchWithoutAPickKeepsTheLastExam)
{
    frmBuildTAT w;
    w.load();
    // No exam has been picked in this window yet, so there is none to go back to.
    type(w.txtExamID, u"NOSUCH"_s);
    pressEnter(w.txtExamID);
    EXPECT_EQ(w.txtExamID->text(), QString());
    EXPECT_EQ(w.txtExam->text(), QString());
    EXPECT_EQ(times(w), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s}));

    // Written straight to the table as in 5:10 and out 1:20, which the boxes must show as 1, 20,
    // 5, 10.
    db().execute(u"INSERT INTO radiology.tbBuildTAT (revenueid, itemid, InHours, InMinutes,"
                 u" OutHours, OutMinutes, Active) VALUES ('XR', 'XR02', 5, 10, 1, 20, '1')"_s);
    w.txtExamID->setText(u"XR02"_s);
    pressEnter(w.txtExamID);
    // setText replaces the code in the box; type() would add to the XR02 already there.
    w.txtExamID->setText(u"NOSUCH"_s);
    pressEnter(w.txtExamID);
    EXPECT_EQ(w.txtExamID->text(), u"XR02"_s);
    EXPECT_EQ(w.txtExam->text(), u"CHEST LATERAL"_s);
    EXPECT_EQ(times(w), (QStringList{u"1"_s, u"20"_s, u"5"_s, u"10"_s}));
}

// Refused saves say why, store nothing and keep what was typed; a failing
// save says so and shows no success.
TEST_P(frmBuildTATTest, RefusedAndFailedSaves)
{
    struct Case
    {
        const char *name;
        QString exam;
        QStringList times; // out hours, out minutes, in hours, in minutes
        QString section;
        QString message;
    };
    // The first three cases are stopped by what the boxes hold. In the last one the boxes are in
    // order and the empty section makes the save fail.
    const Case cases[] = {
        {"no exam code", {}, {u"1"_s, u"0"_s, u"1"_s, u"0"_s}, u"XR"_s, u"No Data to be saved!"_s},
        {"75 minutes", u"XR01"_s, {u"1"_s, u"75"_s, u"1"_s, u"0"_s}, u"XR"_s,
         u"Minutes must be from 0 to 59."_s},
        {"a pasted decimal", u"XR01"_s, {u"1.5"_s, u"0"_s, u"1"_s, u"0"_s}, u"XR"_s,
         u"Hours and minutes must be whole numbers."_s},
        {"the save fails", u"XR01"_s, {u"1"_s, u"5"_s, u"2"_s, u"0"_s}, QString(),
         u"A section and an exam code are needed."_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        frmBuildTAT w;
        w.load();
        // Changed only after load(), so the window opens under a normal section and meets the
        // empty one at the save.
        gRevenueID = c.section;
        w.txtExamID->setText(c.exam);
        // setText goes past the key filter, as pasting does. Typed, 1.5 would lose its point and
        // arrive as 15, and the case would test nothing.
        w.txtOutHours->setText(c.times[0]);
        w.txtOutMinutes->setText(c.times[1]);
        w.txtInHours->setText(c.times[2]);
        w.txtInMinutes->setText(c.times[3]);
        PromptScript prompts;
        prompts.expectContaining(c.message);
        w.cmdSave->click();
        EXPECT_EQ(prompts.pending(), 0);
        EXPECT_EQ(prompts.shown().size(), 1) << "no success after a failure";
        EXPECT_EQ(rowCount(), 0);
        EXPECT_EQ(w.txtExamID->text(), c.exam);
        EXPECT_EQ(times(w), c.times);
        // Put back for the next turn's load(); TearDown restores it only after the whole loop.
        gRevenueID = u"XR"_s;
    }
}

// With the section's override login on, the administrator who signed in is
// the saving employee; a refused sign-in saves nothing.
TEST_P(frmBuildTATTest, OverrideLoginNamesTheAdministrator)
{
    signintest::CheapHashes cheap;
    signintest::addEmployees(db());
    gRightsLogin = makeRightsLogin();
    // Switches the override on for this test; TearDown sets the old value again.
    gLoginID = true;
    frmBuildTAT w;
    w.load();
    w.txtExamID->setText(u"XR01"_s);
    PromptScript prompts;
    ModalScript modals;
    // Both the sign-in and the message run inside cmdSave_Click, so their answers are lined up
    // before the call.
    prompts.expect(u"Access denied!"_s);
    modals.on<components::LoginDialog>([](components::LoginDialog &d) {
        signintest::signInWith(d, u"C100"_s, signintest::kPassword);
    });
    w.cmdSave_Click();
    EXPECT_EQ(rowCount(), 0);
    // The same window saves again without the exam being entered anew, so this also needs the
    // refused sign-in to have left the code in its box. The two sign-ins differ only in the
    // employee code.
    prompts.expect(kSaved);
    modals.on<components::LoginDialog>([](components::LoginDialog &d) {
        signintest::signInWith(d, u"A900"_s, signintest::kPassword);
    });
    w.cmdSave_Click();
    ASSERT_TRUE(stored(u"XR01"_s));
    // gEmployeeCode is still C100, so A900 can only come from the sign-in.
    EXPECT_EQ(stored(u"XR01"_s)->by, u"A900"_s);
    // TearDown does not reset this global, so the test does.
    gRightsLogin.reset();
}

// The gate: one try per showing against the hospital's hash, exact to the
// character; without a hash it says so.
TEST_P(frmBuildTATTest, PasswordGate)
{
    // Capitals and an inner blank give the cases on letter case and spaces something to get wrong.
    const QString password = u"Build-Pass 7"_s;
    struct Case
    {
        const char *name;
        bool hashSet;
        QString typed;
        bool access;
        QString message;
    };
    const Case cases[] = {
        {"no password set", false, password, false,
         u"The build password has not been set."_s},
        {"right password", true, password, true, {}},
        {"wrong password", true, u"build"_s, false, {}},
        {"another case", true, u"build-pass 7"_s, false, {}},
        {"an extra space", true, password + u' ', false, {}},
        {"nothing typed", true, {}, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a hash, or the one set by the case before would carry over.
        db().execute(u"UPDATE patient_data.tbHospitalInfo SET OPDPasswordHash = NULL"_s);
        if (c.hashSet) {
            signintest::CheapHashes cheap;
            OpdPassword::set(db(), password);
        }
        frmAccess gate;
        gate.load();
        // type() raises only the key code to a capital; the event's text keeps the letter as
        // given, so small letters reach the box. For an empty text it sends nothing, and Enter
        // alone is tried.
        type(gate.txtPassword, c.typed);
        PromptScript prompts;
        if (!c.message.isEmpty()) {
            prompts.expectContaining(c.message);
        }
        pressEnter(gate.txtPassword);
        EXPECT_EQ(prompts.pending(), 0);
        // Read after the gate has closed: the answer outlives the showing and is dropped by the
        // next load().
        EXPECT_EQ(gate.CanAccess(), c.access);
        EXPECT_FALSE(gate.isLoaded()) << "Enter closes the gate, right or wrong";
        // The next showing starts without access, whether typed into or closed.
        gate.load();
        EXPECT_FALSE(gate.CanAccess());
        EXPECT_EQ(gate.txtPassword->text(), QString());
        gate.unload();
        EXPECT_FALSE(gate.CanAccess());
    }
    // A key after a right password takes the access away until Enter.
    frmAccess gate;
    // Relies on the hash left by the last case of the loop, so that case must be one that sets it.
    gate.load();
    type(gate.txtPassword, password);
    pressEnter(gate.txtPassword);
    // Access must have been given first, or the final check would pass without showing anything.
    ASSERT_TRUE(gate.CanAccess());
    gate.load();
    type(gate.txtPassword, u"x"_s);
    EXPECT_FALSE(gate.CanAccess());
}

RIS_INSTANTIATE_DB_TEST(frmBuildTATTest);
