// The numbered rights: what each one switches on, the workstation's gates, the
// stored codes that count, and the switch-off of log-off.
#include "state/UserRights.h"

#include "platform/db/Connection.h"
#include "session/ProgramGlobals.h"
#include "state/CommandStates.h"
#include "state/Features.h"
#include "state/HospitalInfo.h"
#include "support/TestDatabase.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Proves how the stored right codes of an employee become enabled commands, flags and captions,
// and how log-off takes them back. A test writes one row with rights(), lets
// ModFunc::LoadUserRights read it, then compares enabled(), which reads CommandStates, with the
// full set of expected names. The states and the gRight flags are program-wide, so SetUp and
// TearDown reset them around a test. The workstation flags must be set before the load, because
// they decide which rights take effect.
class UserRightsTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        resetProgramGlobals();
        // Set after the reset, so that the reset cannot undo them. With either flag off, some
        // rights would switch nothing on and the table of commands would not match.
        gWorkstationCharging = true;
        gWorkstationResultEntry = true;
    }
    void TearDown() override
    {
        // The globals outlive the test object; without this reset the next test in the process
        // could start with this employee's rights.
        resetProgramGlobals();
        DbTest::TearDown();
    }

    // Deletes the employee's row before inserting the new one, so a test may call it again for the
    // same employee and still leave a single row. The codes are numbers with a bar before them, as
    // in "|1|2|28".
    void rights(const QString &employee, const QString &codes, const QString &sections = {})
    {
        db().execute(u"DELETE FROM radiology.tbRadioUserRights WHERE EmployeeID = ?"_s, {employee});
        db().execute(u"INSERT INTO radiology.tbRadioUserRights (EmployeeID, EmployeeRights,"
                     u" RadioSectionID) VALUES (?, ?, ?)"_s,
                     {employee, codes, sections});
    }

    // "window.control" of every control the last load left enabled.
    static QSet<QString> enabled()
    {
        QSet<QString> on;
        // Only the windows named here are compared. A right that reaches a command of another
        // window needs that window added, or its effect goes unseen.
        for (const auto &window : {u"frmMain"_s, u"frmReportBrowser"_s, u"frmSpellCheckWord"_s}) {
            const auto states = CommandStates::states(window);
            for (auto it = states.constBegin(); it != states.constEnd(); ++it) {
                if (it.value().enabled == true) {
                    // Window frmMain and control cmdCharge give "frmMain.cmdCharge", the same form
                    // that main() builds, so the two sets can be compared directly.
                    on << window + u'.' + it.key();
                }
            }
        }
        return on;
    }
    static QSet<QString> main(std::initializer_list<const char *> controls)
    {
        QSet<QString> names;
        for (const char *c : controls) {
            names << u"frmMain."_s + QString::fromUtf8(c);
        }
        return names;
    }
};

} // namespace

// One right at a time: exactly the commands the right names come on.
TEST_P(UserRightsTest, WhatEachRightSwitchesOn)
{
    struct Case
    {
        int right;
        QSet<QString> commands;
    };
    const auto browser = [](std::initializer_list<const char *> controls) {
        QSet<QString> names;
        for (const char *c : controls) {
            names << u"frmReportBrowser."_s + QString::fromUtf8(c);
        }
        return names;
    };
    // An empty set means that the right switches on no command in the three windows. Rights 6 and
    // 51 are such cases, and so is 5. Rights 14 and 34 both lead to btnDefault, so the command
    // alone does not tell which of them is held.
    const Case cases[] = {
        {1, main({"cmdMain(1)", "btnAssessment", "mnuAssessment"})},
        {2, main({"cmdCharge", "mnuOutPatient"})},
        {3, main({"btnInRequest", "mnuInPatient"})},
        {4, main({"cmdMain(0)", "mnuResultEntry"})},
        {5, {}},
        {6, {}},
        {7, main({"btnBorrow", "btnBorrowedFilmsStatus"})},
        {8, {}},
        {9, browser({"btnMenu1(1)", "mnuCen", "mnuCenSec", "mnuCensusDaily"})},
        {10,
         browser({"btnMenu1(0)",
                  "btnMenu1(2)",
                  "cmdRadReport(0)",
                  "cmdRadReport(2)",
                  "cmdRadReport(3)",
                  "cmdRadReport(4)",
                  "cmdRadReport(5)",
                  "cmdRadReport(7)",
                  "cmdRadReport(11)"})},
        {11, main({"btnFilms"})},
        {14, main({"btnDefault"})},
        {15, main({"btnCancellation", "mnuRequestCancellation"})},
        {19, main({"cmdDuplicate", "mnuRequestForm"})},
        {25, main({"cmdPendingReq", "mnuPendingRequest"})},
        {28, main({"cmdReceivableEntry"})},
        {30, main({"btnRequestStatus", "btnRequestStat"})},
        {31, browser({"btnMenu1(3)"})},
        {34, main({"btnDefault"})},
        {35, main({"mnuCancelResult"})},
        {37, main({"lblRequest"})},
        {40, main({"cmdPrepaid"})},
        {43, main({"btnRequestEntry"})},
        {45, main({"DoctorPF", "cmdPF", "DoctorPFReport"})},
        {46, main({"inv", "cmdInventory"})},
        {49, browser({"btnMenu1(4)"})},
        {50, {u"frmSpellCheckWord.cmdAdd"_s, u"frmSpellCheckWord.cmdOptions"_s}},
        {51, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.right);
        // Right 43 leaves its hidden button enabled when manual posting is off:
        // each case starts from the program's start.
        resetProgramGlobals();
        gWorkstationCharging = true;
        gWorkstationResultEntry = true;
        rights(u"E1"_s, u"|"_s + QString::number(c.right));
        ModFunc::LoadUserRights(db(), u"E1"_s);
        // The sets must be equal, so a command too many fails just as a missing one does.
        EXPECT_EQ(enabled(), c.commands);
    }
}

TEST_P(UserRightsTest, RightsValuesAndCaptions)
{
    rights(u"E1"_s, u"|1|4|6|36|38|39|40|41|44|46|50|51"_s, u"|XR|CT"_s);
    ModFunc::LoadUserRights(db(), u" e1 "_s); // trimmed, any case
    EXPECT_EQ(gUserSectionID, u"|XR|CT"_s);
    // The rights are loaded together, so these checks show that the list as a whole raises the
    // flags, not which number raises which flag.
    EXPECT_TRUE(gRightOne);
    EXPECT_TRUE(gRightVerifyResult);
    EXPECT_TRUE(gRightPreviousResults);
    EXPECT_TRUE(gRightPrintWorklist);
    EXPECT_TRUE(gRightPrintResult);
    EXPECT_TRUE(gRightPrepaidRequests);
    EXPECT_TRUE(gRightEmailResult);
    EXPECT_TRUE(gRightPrintRequestForm);
    EXPECT_TRUE(gRightInventory);
    EXPECT_TRUE(gRightDictionary);
    EXPECT_EQ(CommandStates::state(u"frmMain"_s, u"cmdMain(1)"_s).caption, u"Request"_s);
    EXPECT_EQ(CommandStates::state(u"frmMain"_s, u"cmdMain(0)"_s).caption, u"Results"_s);
    EXPECT_EQ(CommandStates::state(u"frmMain"_s, u"cmbDp"_s).visible, true);
}

// Only the exact text of a number from 1 to 51, blanks around it allowed, counts.
TEST_P(UserRightsTest, StoredCodesThatCount)
{
    // Only " 7 " leaves commands on, once its blanks are trimmed. 52 and 0 lie outside 1 to 51,
    // the piece between the two adjacent bars is empty, and x is no number.
    rights(u"E1"_s, u"|06|52|0| 7 ||x"_s);
    ModFunc::LoadUserRights(db(), u"E1"_s);
    EXPECT_EQ(enabled(), main({"btnBorrow", "btnBorrowedFilmsStatus"}));
}

TEST_P(UserRightsTest, WorkstationGates)
{
    rights(u"E1"_s, u"|1|2|3|4|28"_s);
    // With charging off, rights 1, 2, 3 and 28 enable nothing, and only the two commands of right
    // 4 remain.
    gWorkstationCharging = false;
    ModFunc::LoadUserRights(db(), u"E1"_s);
    EXPECT_EQ(enabled(), main({"cmdMain(0)", "mnuResultEntry"}));
    EXPECT_TRUE(gRightOne); // whatever the workstation
    // Off, but with its caption: a greyed button still says what it is.
    EXPECT_EQ(CommandStates::state(u"frmMain"_s, u"cmdMain(1)"_s).caption, u"Request"_s);

    gWorkstationCharging = true;
    gWorkstationResultEntry = false;
    // No reset comes between the two loads. The result commands enabled by the first must
    // therefore be switched off by the second, or the exact comparison below fails.
    ModFunc::LoadUserRights(db(), u"E1"_s);
    EXPECT_EQ(enabled(),
              main({"cmdMain(1)",
                    "btnAssessment",
                    "mnuAssessment",
                    "cmdCharge",
                    "mnuOutPatient",
                    "btnInRequest",
                    "mnuInPatient",
                    "cmdReceivableEntry"}));
    EXPECT_EQ(CommandStates::state(u"frmMain"_s, u"cmdMain(0)"_s).caption, u"Results"_s);
}

TEST_P(UserRightsTest, ManualPostingRight)
{
    rights(u"E1"_s, u"|43"_s);
    // With the feature off, right 43 hides the button and its label but still enables the button,
    // so visible and enabled have to be checked separately.
    gManualPostingEnabled = false;
    ModFunc::LoadUserRights(db(), u"E1"_s);
    auto button = CommandStates::state(u"frmMain"_s, u"btnRequestEntry"_s);
    EXPECT_EQ(button.visible, false);
    EXPECT_EQ(button.enabled, true);
    EXPECT_EQ(CommandStates::state(u"frmMain"_s, u"Label1(11)"_s).visible, false);

    gManualPostingEnabled = true;
    // Loaded over the hidden state of the first half, so the load has to show the button again,
    // not merely leave it alone.
    ModFunc::LoadUserRights(db(), u"E1"_s);
    button = CommandStates::state(u"frmMain"_s, u"btnRequestEntry"_s);
    EXPECT_EQ(button.visible, true);
    EXPECT_EQ(button.enabled, true);
    EXPECT_EQ(CommandStates::state(u"frmMain"_s, u"Label1(11)"_s).caption, u"Manual Posting"_s);
}

// Log-off: nothing of the employee's stays on, the two commands the rights turn
// on but the original never turned off included.
TEST_P(UserRightsTest, SwitchOffLeavesNothingOn)
{
    // Builds "|1|2|3" and so on up to "|51", the whole range of codes that count.
    QString all;
    for (int right = 1; right <= 51; ++right) {
        all += u'|' + QString::number(right);
    }
    rights(u"E1"_s, all);
    gManualPostingEnabled = true;
    ModFunc::LoadUserRights(db(), u"E1"_s);
    // Makes sure there is something to switch off; otherwise the empty set below would prove
    // nothing. The table of single rights names 48 different commands, so passing 60 also takes
    // rights that have no row there.
    EXPECT_GT(enabled().size(), 60);
    ModFunc::DisableRightsControls();
    EXPECT_EQ(enabled(), QSet<QString>());
    // One flag left on makes the whole expression true and fails the check.
    EXPECT_FALSE(gRightOne || gRightVerifyResult || gRightPreviousResults || gRightPrintWorklist
                 || gRightPrintResult || gRightPrepaidRequests || gRightEmailResult
                 || gRightPrintRequestForm || gRightInventory || gRightDictionary);
    EXPECT_EQ(CommandStates::state(u"frmMain"_s, u"cmbDp"_s).visible, false);
    EXPECT_EQ(CommandStates::state(u"frmMain"_s, u"cmdMain(0)"_s).caption, u"Results"_s);
    EXPECT_EQ(CommandStates::state(u"frmMain"_s, u"cmdMain(1)"_s).caption, u"Request"_s);
}

TEST_P(UserRightsTest, EmployeeWithoutARightsRow)
{
    ModFunc::LoadUserRights(db(), u"NOBODY"_s);
    EXPECT_EQ(enabled(), QSet<QString>());
    // QString() compares equal to an empty text as well as to a null one, so either result passes.
    EXPECT_EQ(gUserSectionID, QString());
    EXPECT_EQ(ModFunc::GetUserSectionID(db(), u"NOBODY"_s), QString());
}

// TEST_P only defines the tests; they run once the suite is instantiated with its parameters.
RIS_INSTANTIATE_DB_TEST(UserRightsTest);
