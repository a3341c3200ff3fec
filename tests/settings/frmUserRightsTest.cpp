// The user-rights windows played as the administrator: the catalogue's states,
// picks that carry no ticks, the locked pick and the refused saves, a failed
// save that keeps what is on screen, codes read back whole, the shortcut keys,
// and the rights saved reaching the sign-in and result entry.
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "results/verification/VerifyChecks.h"
#include "settings/frmProgSettings.h"
#include "settings/frmUserRights.h"
#include "settings/frmVerifyRights.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "state/UserRights.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"
#include "support/TextLengthRule.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

#include <functional>
#include <string_view>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

// Both windows confirm a good save with this same text, so one constant serves the tests that run
// over the two of them.
const QString kUpdated = u"User Rights Updated"_s;
const QString kNoPick = u"Please search and pick an employee first."_s;

// Compares the whole code and not a part of it, so asking for "4" can't hit 41 or 100. A later
// edit that matched on row text or on a prefix would tick the wrong right without any test
// noticing at this point.
void setTicked(QListWidget *list, const QString &code, bool ticked = true)
{
    for (int row = 0; row < list->count(); ++row) {
        if (rightslist::code(list, row) == code) {
            list->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
            return;
        }
    }
    // ADD_FAILURE marks the test failed but lets it run on, so a missing code shows up here first
    // and then again in whatever the test expects of the ticks.
    ADD_FAILURE() << "no entry " << code.toStdString();
}

// Types the text into the code box and presses Enter (a search; a single
// match is picked at once).
void searchAndPick(RightsWindow &w, const QString &typed)
{
    // The search button has two jobs: with an employee picked it releases the pick, without one it
    // searches. The release has to come first, since the code box is locked while a pick stands.
    // On a fresh window the step is skipped, or the click would start a search on the empty box.
    if (!w.pickedEmployee().isEmpty()) {
        w.cmdSearch->click(); // lets the present pick go
    }
    w.txtEmployeeID->setText(typed);
    int key = forms::vbKeyReturn;
    w.txtEmployeeID_KeyPress(key);
}

// E100 starts with rights, a section and a verify section; E200 has a rights row with both lists
// empty and no verify row at all; A900 is the one signed in. The tests count on these differences,
// so change the rows only after checking the expected strings below.
class frmUserRightsTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The windows are made without being handed a connection, so the test database must be set
        // as the application's before any of them loads.
        setAppDb(&db());
        testsupport::Fixture(db())
            .standardSection(u"XRAY"_s)
            .standardSection(u"CTSCAN"_s)
            .standardSection(u"ULTRA"_s);
        db().execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName,"
                     u" Active) VALUES ('E100', 'Cruz', 'Lia', '1'), ('E200', 'Reyes', 'Ana',"
                     u" '1')"_s);
        // A list is stored as one string with a bar before each code: '|4|100' is the two codes 4
        // and 100, and an empty string is no code at all.
        db().execute(u"INSERT INTO radiology.tbRadioUserRights (EmployeeID, EmployeeRights,"
                     u" RadioSectionID) VALUES ('E100', '|4|100', '|X'), ('E200', '', '')"_s);
        // E200 is left out on purpose of this data set: saving verify rights for E200 then has to
        // create the row, while saving for E100 changes one.
        db().execute(u"INSERT INTO radiology.tbVerifyRights (EmployeeId, Access)"
                     u" VALUES ('E100', '|3')"_s);
        // A right numbered past 99 and section codes of one and three characters.
        db().execute(u"INSERT INTO radiology.tbRadioUserSettings (ItemID, Description, Status)"
                     u" VALUES (100, 'Teaching files', 'A')"_s);
        // CT, X and NUC are active and OLD is not, which is where the count of 3 offered sections
        // in the first test comes from.
        db().execute(u"INSERT INTO radiology.tbRadioSection (RadioSectionID, RadioSection,"
                     u" departmentID, Status) VALUES ('CT', 'CT Scan', 'RAD', 'A'),"
                     u" ('X', 'X-ray', 'RAD', 'A'), ('NUC', 'Nuclear', 'RAD', 'A'),"
                     u" ('OLD', 'Closed', 'RAD', 'I')"_s);
        gEmployeeCode = u"A900"_s;
        gSectionForm = u"XRAY"_s;
        gSectionRevenueID = u"XR"_s;
        gLoginID = false;
        // Remarks starts out empty, so trail() later reads back just what the windows added to it
        // during the test.
        db().execute(u"INSERT INTO radiology.tbRadiology_UserLogin (EmployeeID, LogInDate,"
                     u" Remarks) VALUES ('A900', ?, '')"_s,
                     {db().serverDateTime()});
    }
    void TearDown() override
    {
        // The application's pointer is cleared before the base class takes its database down, so
        // nothing can reach a connection that is gone.
        setAppDb(nullptr);
        DbTest::TearDown();
    }

    // A column name can't be bound as a parameter, so it is joined into the statement and must be
    // a literal from the test. The employee code is bound.
    QString stored(const QString &employee, const QString &column)
    {
        return db()
            .scalar(u"SELECT "_s + column
                        + u" FROM radiology.tbRadioUserRights WHERE EmployeeID = ?"_s,
                    {employee})
            .toText();
    }
    // Gives an empty text when the employee has no row, as E200 has none at first; the test of the
    // refused save depends on that.
    QString access(const QString &employee)
    {
        return db()
            .scalar(u"SELECT Access FROM radiology.tbVerifyRights WHERE EmployeeId = ?"_s,
                    {employee})
            .toText();
    }
    QString trail()
    {
        return db()
            .scalar(u"SELECT Remarks FROM radiology.tbRadiology_UserLogin"
                    u" WHERE EmployeeID = 'A900'"_s)
            .toText();
    }
};

// One story in blocks: each window goes out of scope before the next opens, so what the later
// blocks see has come through the database and not from a window still on screen.
TEST_P(frmUserRightsTest, AdministratorGivesTwoEmployeesTheirRightsAndVerifySections)
{
    {
        frmUserRights w;
        w.load();
        EXPECT_FALSE(w.Frame2->isEnabled());
        EXPECT_FALSE(w.cmdSave->isEnabled());
        EXPECT_EQ(w.lstSection->count(), 3); // the inactive section is not offered
        // The name is typed in lower case while the table holds 'Cruz', so the search must ignore
        // case. One match leaves nothing to choose from, and the employee is picked at once.
        searchAndPick(w, u"cruz"_s);
        EXPECT_EQ(w.pickedEmployee(), u"E100"_s);
        EXPECT_TRUE(w.fmeUsers->isHidden());
        EXPECT_TRUE(w.cmdSave->isEnabled());
        // The saved codes read back whole, in the lists' order.
        EXPECT_EQ(rightslist::ticked(w.lstRights), u"|4|100"_s);
        EXPECT_EQ(rightslist::ticked(w.lstSection), u"|X"_s);

        // From |4|100, taking 4 away and adding 6, 36 and 41 leaves four codes. They are stored by
        // description and not by number: 36, "Previous results", comes before 100, "Teaching
        // files", which gives |41|36|100|6.
        setTicked(w.lstRights, u"4"_s, false);
        for (const QString &right : {u"6"_s, u"36"_s, u"41"_s}) {
            setTicked(w.lstRights, right);
        }
        setTicked(w.lstSection, u"NUC"_s);
        // The expected prompt is queued before the click because the prompt comes up while the
        // click is still being handled.
        PromptScript prompts;
        prompts.expect(kUpdated);
        w.cmdSave->click();
        EXPECT_FALSE(w.isLoaded());
        EXPECT_EQ(prompts.shown().first().title, u"Message"_s);
    }
    // In the lists' order: rights by description, sections by code.
    EXPECT_EQ(stored(u"E100"_s, u"EmployeeRights"_s), u"|41|36|100|6"_s);
    EXPECT_EQ(stored(u"E100"_s, u"RadioSectionID"_s), u"|NUC|X"_s);
    // Only the start is compared, so entries that follow in the same login row don't matter here.
    EXPECT_TRUE(trail().startsWith(u"Open User Rights Form; Click Save and Exit User Rights Form;"
                                   u" Exit User Rights Form; "_s));

    {
        // The second employee: first the one before, then the other; nothing
        // of the first is carried over.
        frmUserRights w;
        w.load();
        searchAndPick(w, u"E100"_s);
        // Proves that E100's ticks were really on screen; without it, the empty lists found for
        // E200 below could pass on a window that never ticks anything.
        EXPECT_FALSE(rightslist::ticked(w.lstRights).isEmpty());
        searchAndPick(w, u"reyes"_s);
        EXPECT_EQ(w.pickedEmployee(), u"E200"_s);
        EXPECT_EQ(rightslist::ticked(w.lstRights), u""_s);
        EXPECT_EQ(rightslist::ticked(w.lstSection), u""_s);
        setTicked(w.lstRights, u"12"_s);
        PromptScript prompts;
        prompts.expect(kUpdated);
        w.cmdSave->click();
    }
    EXPECT_EQ(stored(u"E200"_s, u"EmployeeRights"_s), u"|12"_s);
    // No ticked section is stored as an empty string, without a lone bar.
    EXPECT_EQ(stored(u"E200"_s, u"RadioSectionID"_s), u""_s);

    {
        frmVerifyRights v;
        v.load();
        searchAndPick(v, u"Cruz"_s);
        EXPECT_EQ(rightslist::ticked(v.lstRights), u"|3"_s);
        // Swapping 3 for 1 and 2 is what lets XR and CT through, and keeps US out, in the check
        // that ends this test.
        setTicked(v.lstRights, u"3"_s, false);
        setTicked(v.lstRights, u"1"_s);
        setTicked(v.lstRights, u"2"_s);
        PromptScript prompts;
        prompts.expect(kUpdated);
        v.cmdSave->click();
        EXPECT_FALSE(v.isLoaded());
    }

    // The first employee signs in with exactly the rights saved.
    ModFunc::LoadUserRights(db(), u"E100"_s);
    // The four codes saved above turn on verifying, previous results and e-mail; printing and the
    // dictionary were never ticked and must stay off. Checking both sides catches a sign-in that
    // grants too much as well as one that grants too little.
    EXPECT_TRUE(gRightVerifyResult);
    EXPECT_TRUE(gRightPreviousResults);
    EXPECT_TRUE(gRightEmailResult);
    EXPECT_FALSE(gRightPrintResult);
    EXPECT_FALSE(gRightDictionary);
    EXPECT_EQ(gUserSectionID, stored(u"E100"_s, u"RadioSectionID"_s));
    // The rights are kept in globals, so a second sign-in has to overwrite what the first one set.
    // E200 holds only 12, and the verify right left on by E100 must be gone.
    ModFunc::LoadUserRights(db(), u"E200"_s);
    EXPECT_FALSE(gRightVerifyResult);

    // Result entry's check: the two section types, and only they.
    for (const auto &[section, may] :
         {std::pair{u"XR"_s, true}, std::pair{u"CT"_s, true}, std::pair{u"US"_s, false}}) {
        SCOPED_TRACE(section.toStdString());
        // Two routes to one answer: the first returns whether the employee may verify, the second
        // returns a refusal or nothing. They have to agree for each section, hence the negation.
        EXPECT_EQ(verification::verifyRightsNameSection(db(), u"E100"_s, section), may);
        EXPECT_EQ(!verification::verifierRightsRefusal(db(), u"E100"_s, section, true).has_value(),
                  may);
    }
}

// Both windows, as a table: how to make one and its second list (if any).
struct WindowKind
{
    // More than a label for the trace: the stale-save test compares this text with "verify rights"
    // to choose the table and codes it works on. Rename an entry here and that comparison must
    // change too.
    const char *name;
    // Returns a new window on each call, so no ticks or pick can pass from one run of a loop to
    // the next.
    std::function<std::unique_ptr<RightsWindow>()> make;
};

const WindowKind kKinds[] = {
    {"user rights", [] { return std::make_unique<frmUserRights>(); }},
    {"verify rights", [] { return std::make_unique<frmVerifyRights>(); }},
};

TEST_P(frmUserRightsTest, APickClearsEveryTickAndLocksTheEmployee)
{
    for (const auto &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        auto w = kind.make();
        w->load();
        searchAndPick(*w, u"E100"_s);
        EXPECT_TRUE(w->txtEmployeeID->Locked());
        rightslist::tickAll(w->lstRights, true); // ticked by hand
        searchAndPick(*w, u"E200"_s);
        EXPECT_EQ(rightslist::ticked(w->lstRights), u""_s);
        // Only the user-rights window has a section list. For the verify window the cast gives
        // null and the check is skipped.
        if (auto *u = dynamic_cast<frmUserRights *>(w.get())) {
            EXPECT_EQ(rightslist::ticked(u->lstSection), u""_s);
        }
        // A code put into the locked box afterwards does not receive the rights.
        w->txtEmployeeID->setText(u"E100"_s);
        w->lstRights->item(0)->setCheckState(Qt::Checked);
        // Taken from the screen just before the save, as the code in row 0 differs between the
        // windows. It should be that one code alone, since the pick of E200 cleared the rest.
        const QString expected = rightslist::ticked(w->lstRights);
        PromptScript prompts;
        prompts.expect(kUpdated);
        w->cmdSave_Click();
        const QString e200 = dynamic_cast<frmUserRights *>(w.get())
                                 ? stored(u"E200"_s, u"EmployeeRights"_s)
                                 : access(u"E200"_s);
        EXPECT_EQ(e200, expected);
    }
    // E100 had every right ticked by hand and its code put back into the box, yet nothing was
    // saved for it, so the stored lists must be those from SetUp.
    EXPECT_EQ(stored(u"E100"_s, u"EmployeeRights"_s), u"|4|100"_s);
    EXPECT_EQ(access(u"E100"_s), u"|3"_s);
}

// Two desks open one employee in the same window. The desk that saves second
// is refused by the name of who saved first, writes nothing and keeps its
// ticks; had the first desk saved the lists unchanged, the second goes
// through. Either desk may be the one that saves first.
TEST_P(frmUserRightsTest, RightsAndAppointmentsRefuseAStaleSave_TwoRightsWindowsOnOneEmployee)
{
    struct Order
    {
        const char *name;
        int first;         // the window that saves first: 0 opened first, 1 second
        bool firstChanges; // the first desk ticks a right before it saves
    };
    const Order orders[] = {
        {"the desk that opened first saves first", 0, true},
        {"the desk that opened second saves first", 1, true},
        {"the first desk saves the lists unchanged", 0, false},
    };
    for (const auto &kind : kKinds) {
        for (const auto &order : orders) {
            SCOPED_TRACE(std::string(kind.name) + ": " + order.name);
            const bool verify = std::string_view(kind.name) == "verify rights";
            // Each of the six runs (two windows, three orders) saves something, so both lists are
            // put back first. Otherwise the second run would start with codes the first one added.
            db().execute(u"UPDATE radiology.tbRadioUserRights SET EmployeeRights = '|4|100'"
                         u" WHERE EmployeeID = 'E100'"_s);
            db().execute(u"UPDATE radiology.tbVerifyRights SET Access = '|3'"
                         u" WHERE EmployeeId = 'E100'"_s);
            // Reads the list that belongs to the window under test, afresh from the database at
            // each call.
            const auto list = [&] {
                return verify ? access(u"E100"_s) : stored(u"E100"_s, u"EmployeeRights"_s);
            };
            // Both desks pick the employee before either saves, so both hold the same starting
            // list. Picking at the second desk after the first save would give it the new list and
            // nothing would be stale.
            std::unique_ptr<RightsWindow> desks[2] = {kind.make(), kind.make()};
            for (auto &w : desks) {
                w->load();
                searchAndPick(*w, u"E100"_s);
            }
            RightsWindow &first = *desks[order.first];
            // The other desk: with first 0 this is 1, with first 1 it is 0.
            RightsWindow &second = *desks[1 - order.first];

            // Reyes saves at the first desk.
            gEmployeeCode = u"E200"_s;
            if (order.firstChanges) {
                setTicked(first.lstRights, verify ? u"1"_s : u"6"_s);
            }
            const QString firstList = rightslist::ticked(first.lstRights);
            {
                PromptScript prompts;
                prompts.expect(kUpdated);
                first.cmdSave->click();
            }
            EXPECT_EQ(list(), firstList);

            // The administrator saves at the second desk.
            gEmployeeCode = u"A900"_s;
            // A different code from the one the first desk ticks, so the two lists can't be equal
            // by chance. For the user rights the first desk has 4, 100 and 6 on screen, the second
            // 4, 100 and 12.
            setTicked(second.lstRights, verify ? u"2"_s : u"12"_s);
            const QString secondList = rightslist::ticked(second.lstRights);
            {
                PromptScript prompts;
                if (order.firstChanges) {
                    // The message names the person who saved first, by name and code, and the list
                    // that changed. gEmployeeCode was E200 during that save, and E200 is Reyes,
                    // Ana in the password table.
                    prompts.expect(u"Nothing was saved: Reyes, Ana (E200) changed the "_s
                                   + (verify ? u"verify rights of employee E100 (the sections"
                                               u" to verify)"_s
                                             : u"user rights of employee E100 (the rights)"_s)
                                   + u" since this window was opened. What you entered is still"
                                     u" in the window; open the record again to see the"
                                     u" change."_s);
                } else {
                    prompts.expect(kUpdated);
                }
                second.cmdSave->click();
            }
            if (order.firstChanges) {
                EXPECT_TRUE(second.isLoaded());
                EXPECT_EQ(rightslist::ticked(second.lstRights), secondList);
                EXPECT_EQ(list(), firstList);
                // The refused window is still open and is closed by hand before the next run.
                second.unload();
            } else {
                // The first desk did save here, but left the list as it was. What blocks the
                // second desk is a changed list, not the mere fact that someone saved.
                EXPECT_FALSE(second.isLoaded());
                EXPECT_EQ(list(), secondList);
            }
        }
    }
}

TEST_P(frmUserRightsTest, SaveWithoutAPickIsRefusedAndWritesNothing)
{
    for (const auto &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        auto w = kind.make();
        w->load();
        w->txtEmployeeID->setText(u"E200"_s); // typed, never searched
        w->lstRights->item(0)->setCheckState(Qt::Checked);
        PromptScript prompts;
        prompts.expect(kNoPick);
        // Calls the handler and not the button: the save button is disabled until an employee is
        // picked, and click() on a disabled button does nothing in Qt, so the refusal would never
        // be reached.
        w->cmdSave_Click();
        EXPECT_TRUE(w->isLoaded());
    }
    EXPECT_EQ(stored(u"E200"_s, u"EmployeeRights"_s), u""_s);
    EXPECT_EQ(access(u"E200"_s), u""_s);
    // A refused save must leave no audit row either. E200 is a real employee, so it is the missing
    // pick that stops the save and not an unknown code.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM build_file.tbLogUserUpdate"_s).toInt(), 0);
}

TEST_P(frmUserRightsTest, AFailedSaveWritesNothingAndKeepsTheTicks)
{
    // The audit row cannot be written: the rights row must not be either.
    db().execute(u"DROP TABLE build_file.tbLogUserUpdate"_s);
    for (const auto &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        auto w = kind.make();
        w->load();
        searchAndPick(*w, u"E100"_s);
        // Leaves one tick where the user rights hold two codes, so a write that slipped through
        // would show in the stored list at the end.
        rightslist::tickAll(w->lstRights, false);
        w->lstRights->item(1)->setCheckState(Qt::Checked);
        const QString onScreen = rightslist::ticked(w->lstRights);
        PromptScript prompts;
        prompts.expectContaining(QString());
        w->cmdSave->click();
        EXPECT_TRUE(w->isLoaded());
        EXPECT_EQ(rightslist::ticked(w->lstRights), onScreen);
        EXPECT_EQ(w->pickedEmployee(), u"E100"_s);
    }
    // Both windows have failed by now. The rights and the audit row stand or fall together, so
    // each stored list is still the one from SetUp.
    EXPECT_EQ(stored(u"E100"_s, u"EmployeeRights"_s), u"|4|100"_s);
    EXPECT_EQ(stored(u"E100"_s, u"RadioSectionID"_s), u"|X"_s);
    EXPECT_EQ(access(u"E100"_s), u"|3"_s);
}

// A search that finds nobody says so, in both windows and by both ways of
// searching, and picks nobody.
TEST_P(frmUserRightsTest, ASearchThatFindsNoEmployeeSaysSo)
{
    for (const auto &kind : kKinds) {
        for (const bool byEnter : {true, false}) {
            SCOPED_TRACE(std::string(kind.name) + (byEnter ? " by Enter" : " by the button"));
            auto w = kind.make();
            w->load();
            w->txtEmployeeID->setText(u"NOBODY"_s);
            PromptScript prompts;
            prompts.expect(u"No employee found."_s);
            if (byEnter) {
                int key = forms::vbKeyReturn;
                w->txtEmployeeID_KeyPress(key);
            } else {
                // With no employee picked, this button starts the same search as Enter.
                w->cmdSearch->click();
            }
            EXPECT_EQ(prompts.pending(), 0);
            EXPECT_EQ(w->pickedEmployee(), QString());
            // The text stays in the box, so a mistyped code can be corrected without typing it all
            // again.
            EXPECT_EQ(w->txtEmployeeID->Text(), u"NOBODY"_s);
            // first() must not be called on an empty list. If no prompt came up, the checks above
            // report it and this one is passed over.
            if (!prompts.shown().isEmpty()) {
                EXPECT_EQ(prompts.shown().first().title, u"Rudozudazo Vidozev Evizuv"_s);
            }
        }
    }
}

TEST_P(frmUserRightsTest, ShortcutKeysOpenTheirWindowsByNameInPlaceOfThisOne)
{
    struct Case
    {
        int fKey;
        QString window;
    };
    const Case cases[] = {
        {12, u"frmProgSettings"_s},
        {10, u"frmBuildFormFormats"_s},
        {2, u"frmSetup"_s},
        {3, u"frmRegFingerPrint"_s},
    };
    for (const auto &kind : kKinds) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(kind.name) + " F" + std::to_string(c.fKey));
            auto w = kind.make();
            w->load();
            // F3 is refused while the box is empty, so a code is typed for all four keys. It is
            // neither searched nor picked, and no employee E1 exists here: any text will do.
            w->txtEmployeeID->setText(u"E1"_s);
            QStringList asked;
            ModalScript modal;
            // Runs when the named window opens. It has to close that window again, or the modal
            // call inside the key handler would never return.
            modal.on(c.window, [&](forms::Form &f) {
                asked << f.objectName();
                f.unload();
            });
            // The function keys are numbered in a row from F1, so F12 is vbKeyF1 + 11.
            int key = forms::vbKeyF1 + c.fKey - 1;
            w->txtEmployeeID_KeyDown(key, 0);
            EXPECT_EQ(asked, QStringList{c.window});
            EXPECT_FALSE(w->isLoaded());
        }
        // F3 needs an employee code; other keys do nothing.
        auto w = kind.make();
        w->load();
        PromptScript prompts;
        prompts.expect(u"Please enter employee ID."_s);
        int f3 = forms::vbKeyF1 + 2;
        w->txtEmployeeID_KeyDown(f3, 0);
        // F5 has no window of its own. No further prompt is queued for it, and the window must
        // still be open afterwards.
        int f5 = forms::vbKeyF1 + 4;
        w->txtEmployeeID_KeyDown(f5, 0);
        EXPECT_TRUE(w->isLoaded());
        EXPECT_EQ(prompts.shown().first().title, u"Rudozudazo Vidozev Evizuv"_s);
    }
}

// The catalogue window: its states played as a table, each entry read back.
class frmProgSettingsTest : public frmUserRightsTest
{
protected:
    // Row 0 is the heading, so the search starts at 1, and column 1 holds the code. Returns -1
    // when the list doesn't show it.
    static int rowOf(frmProgSettings &p, const QString &code)
    {
        for (int row = 1; row < p.grdAccess->Rows(); ++row) {
            if (p.grdAccess->TextMatrix(row, 1).trimmed() == code) {
                return row;
            }
        }
        return -1;
    }
    // The handler works from the grid's current row, so the row is set first. The code must be one
    // the list shows.
    static void click(frmProgSettings &p, const QString &code)
    {
        p.grdAccess->setRow(rowOf(p, code));
        p.grdAccess_Click();
    }
    // Description and status in one text, such as "Teaching/I", or an empty one when there is no
    // such entry.
    QString entry(int id)
    {
        const auto row = db().first(u"SELECT Description, Status FROM radiology.tbRadioUserSettings"
                                    u" WHERE ItemID = ?"_s,
                                    {id});
        return row ? (*row)[0].toText() + u"/"_s + (*row)[1].toText() : QString();
    }
};

TEST_P(frmProgSettingsTest, AddAndEditAreSeparateStates)
{
    const QString kAdded = u"Record Successfully Added"_s;
    struct Case
    {
        const char *name;
        std::function<void(frmProgSettings &, PromptScript &)> play;
        int entryId;
        QString entry; // description/status read back
        int entries;
        QString codeBox;
    };
    const Case cases[] = {
        {"add",
         [&](frmProgSettings &p, PromptScript &prompts) {
             p.cmdAdd->click();
             EXPECT_EQ(p.txtCode->Text(), u"(NEW)"_s);
             p.txtDescription->setText(u"Night reading"_s);
             prompts.expect(kAdded);
             p.cmdSave->click();
         },
         52,
         u"Night reading/A"_s,
         53,
         u"52"_s},
        {"a list click while adding takes nothing",
         [&](frmProgSettings &p, PromptScript &prompts) {
             // If the click were taken, the box would show 5 and the save would go to entry 5. The
             // box must stay at (NEW), the text must end up under 52, and entry 5 is looked at
             // once more at the end of the test.
             p.cmdAdd->click();
             click(p, u"5"_s);
             EXPECT_EQ(p.txtCode->Text(), u"(NEW)"_s);
             p.txtDescription->setText(u"Extra"_s);
             prompts.expect(kAdded);
             p.cmdSave->click();
         },
         52,
         u"Extra/A"_s,
         53,
         u"52"_s},
        {"edit without an entry is refused",
         [&](frmProgSettings &p, PromptScript &prompts) {
             // Nothing was clicked in the list, so there is no entry to edit: the window stays in
             // Browsing with its save button off, and the catalogue keeps its 52 entries.
             prompts.expect(u"Please choose the entry to edit from the list."_s);
             p.cmdEdit->click();
             EXPECT_EQ(p.state(), frmProgSettings::State::Browsing);
             EXPECT_FALSE(p.cmdSave->isEnabled());
         },
         5,
         u"Reserved (no command)/A"_s,
         52,
         u""_s},
        {"edit an entry taken from the list",
         [&](frmProgSettings &p, PromptScript &prompts) {
             click(p, u"100"_s);
             p.cmdEdit->click();
             EXPECT_EQ(p.state(), frmProgSettings::State::Editing);
             p.txtDescription->setText(u"Teaching"_s);
             // An unticked status is stored as 'I' and a ticked one as 'A', so this edit reads
             // back as "Teaching/I". The confirmation is the same text as for an added entry.
             p.chkStatus->setValue(forms::vbUnchecked);
             prompts.expect(kAdded);
             p.cmdSave->click();
         },
         100,
         u"Teaching/I"_s,
         52,
         u"100"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the catalogue back to 51 entries plus number 100, which makes 52; an added entry
        // makes 53. The counter goes back as well, so each add gets number 52 again. Entry 100
        // isn't restored, so the case that edits it has to stay last, or later cases must expect
        // "Teaching/I".
        db().execute(u"DELETE FROM radiology.tbRadioUserSettings WHERE ItemID > 51 AND ItemID <> 100"_s);
        db().execute(u"UPDATE radiology.tbRadioUserSettingsCounter SET NextItemID = 52"_s);
        frmProgSettings p;
        p.load();
        EXPECT_FALSE(p.cmdSave->isEnabled());
        EXPECT_FALSE(p.fmeProperties->isEnabled());
        PromptScript prompts;
        c.play(p, prompts);
        EXPECT_EQ(entry(c.entryId), c.entry);
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadioUserSettings"_s).toInt(),
                  c.entries);
        EXPECT_EQ(p.txtCode->Text(), c.codeBox);
        // An empty code box marks the refused edit, which has made its own checks. In the other
        // cases the save returns to Browsing with the saved entry still shown and present in the
        // list.
        if (c.codeBox != u""_s) {
            EXPECT_EQ(p.state(), frmProgSettings::State::Browsing);
            EXPECT_TRUE(p.fmeProperties->isEnabled());
            EXPECT_GE(rowOf(p, c.codeBox), 1); // the list shows it
        }
    }
    EXPECT_EQ(entry(5), u"Reserved (no command)/A"_s);
}

// The description takes what its column holds; one put in past the limit (set
// aside, as text put in by code would be) is refused by its caption, and no
// entry is added.
TEST_P(frmProgSettingsTest, TextLengthRuleOfTheAccessSettings)
{
    frmProgSettings p;
    p.load();
    testsupport::expectBoxesTakeTheirColumns(
        db(), {{p.txtDescription, u"radiology"_s, u"tbRadioUserSettings"_s, u"Description"_s}});
    const qint64 before
        = db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadioUserSettings"_s).toInt();
    p.cmdAdd->click();
    p.txtDescription->setMaxLength(0);
    // One character past the limit of 100, the smallest text that must be refused.
    p.txtDescription->setText(QString(101, u'd'));
    PromptScript prompts;
    prompts.expect(u"Description takes at most 100 characters; 101 were entered."_s);
    p.cmdSave->click();
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadioUserSettings"_s).toInt(),
              before);
    EXPECT_EQ(p.state(), frmProgSettings::State::Adding) << "the entry stays open to shorten";
}

// A description stored longer than its box takes (by an older installation or
// another program) is shown whole, never cut; the save refuses it by the box's
// caption, writing nothing, until the administrator shortens it.
TEST_P(frmProgSettingsTest, AStoredTextIsShownWholeInEveryWindowTheAccessSettings)
{
    // The column is widened first, or the database itself would not take the longer text below.
    const int size = testsupport::letColumnHoldLongerText(
        db(), u"radiology"_s, u"tbRadioUserSettings"_s, u"Description"_s);
    // Seven characters over the limit: with a limit of 100 this makes 107, and both numbers appear
    // in the refusal.
    const QString longer = QString(size, u'T') + u" (long)"_s;
    db().execute(u"UPDATE radiology.tbRadioUserSettings SET Description = ? WHERE ItemID = 100"_s,
                 {longer});
    frmProgSettings p;
    p.load();
    click(p, u"100"_s);
    EXPECT_EQ(p.txtDescription->Text(), longer) << "shown whole";
    p.cmdEdit->click();
    // Changes a second field too. The status must still read 'A' after the refusal, which shows
    // that the save wrote neither field and didn't just leave out the description.
    p.chkStatus->setValue(forms::vbUnchecked);
    {
        PromptScript prompts;
        prompts.expect(u"Description takes at most "_s + QString::number(size)
                       + u" characters; "_s + QString::number(longer.size())
                       + u" were entered."_s);
        p.cmdSave->click();
    }
    EXPECT_EQ(entry(100), longer + u"/A"_s) << "nothing written";
    EXPECT_EQ(p.txtDescription->Text(), longer);
}

// A right the catalogue stops offering, a section closed, and codes no entry
// names: the employee who holds them still gets them at sign-in, so the
// rights window shows them (marked) and an unchanged save keeps them; the
// administrator withdraws one by unticking it. Nobody else is offered them.
TEST_P(frmProgSettingsTest, HeldCodesTheCatalogueNoLongerOffersStayShownAndKept)
{
    db().execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName,"
                 u" Active) VALUES ('E300', 'Lim', 'Joy', '1')"_s);
    // One code of each kind in both lists: 6 and CT are on offer, 36 (switched off below) and OLD
    // are inactive, 77 and ZZ have no entry.
    db().execute(u"INSERT INTO radiology.tbRadioUserRights (EmployeeID, EmployeeRights,"
                 u" RadioSectionID) VALUES ('E300', '|6|36|77', '|CT|OLD|ZZ')"_s);
    {
        frmProgSettings p;
        p.load();
        click(p, u"36"_s);
        p.cmdEdit->click();
        p.chkStatus->setValue(forms::vbUnchecked);
        PromptScript prompts;
        prompts.expect(u"Record Successfully Added"_s);
        p.cmdSave->click();
    }
    // ASSERT stops the test here, since everything below depends on 36 being inactive.
    ASSERT_EQ(entry(36), u"Previous results/I"_s);
    ModFunc::LoadUserRights(db(), u"E300"_s);
    ASSERT_TRUE(gRightPreviousResults) << "sign-in grants what is held";

    // Unlike setTicked, this treats a missing code as an answer (-1) and not as a failure, because
    // the test also has to show that some codes aren't offered.
    const auto rowOfCode = [](QListWidget *list, const QString &code) {
        for (int row = 0; row < list->count(); ++row) {
            if (rightslist::code(list, row) == code) {
                return row;
            }
        }
        return -1;
    };
    // A code that isn't in the list counts as not ticked, so a true result proves that it is both
    // shown and ticked.
    const auto ticked = [&](QListWidget *list, const QString &code) {
        const int row = rowOfCode(list, code);
        return row >= 0 && list->item(row)->checkState() == Qt::Checked;
    };
    {
        frmUserRights w;
        w.load();
        EXPECT_EQ(rowOfCode(w.lstRights, u"36"_s), -1) << "not offered before a pick";
        EXPECT_EQ(rowOfCode(w.lstSection, u"OLD"_s), -1);
        searchAndPick(w, u"lim"_s);
        ASSERT_EQ(w.pickedEmployee(), u"E300"_s);
        for (const QString &code : {u"6"_s, u"36"_s, u"77"_s}) {
            EXPECT_TRUE(ticked(w.lstRights, code)) << code.toStdString();
        }
        for (const QString &code : {u"CT"_s, u"OLD"_s, u"ZZ"_s}) {
            EXPECT_TRUE(ticked(w.lstSection, code)) << code.toStdString();
        }
        const auto textOf = [&](QListWidget *list, const QString &code) {
            const int row = rowOfCode(list, code);
            return row < 0 ? QString() : list->item(row)->text();
        };
        EXPECT_TRUE(textOf(w.lstRights, u"36"_s).contains(u"(inactive)"_s));
        EXPECT_TRUE(textOf(w.lstSection, u"OLD"_s).contains(u"(inactive)"_s));
        EXPECT_TRUE(textOf(w.lstRights, u"77"_s).contains(u"(not in the catalogue)"_s));
        // A right still on offer carries no mark. The check looks for any opening bracket, so it
        // holds only while the description of 6 has none itself.
        EXPECT_FALSE(textOf(w.lstRights, u"6"_s).contains(u"("_s));

        PromptScript prompts;
        prompts.expect(u"User Rights Updated"_s);
        w.cmdSave->click();
    }
    // What the save stored, and what sign-in then grants.
    const auto storedAndGranted
        = [&](const QString &rights, const QString &sections, bool previousResults) {
              EXPECT_EQ(stored(u"E300"_s, u"EmployeeRights"_s), rights);
              EXPECT_EQ(stored(u"E300"_s, u"RadioSectionID"_s), sections);
              ModFunc::LoadUserRights(db(), u"E300"_s);
              EXPECT_EQ(gRightPreviousResults, previousResults);
              EXPECT_TRUE(gRightVerifyResult);
          };
    // Rights by description, then the one without an entry; sections by code.
    storedAndGranted(u"|36|6|77"_s, u"|CT|OLD|ZZ"_s, true);

    {
        frmUserRights w;
        w.load();
        searchAndPick(w, u"E300"_s);
        searchAndPick(w, u"reyes"_s); // another employee: nothing of E300's is offered
        EXPECT_EQ(rowOfCode(w.lstRights, u"36"_s), -1);
        EXPECT_EQ(rowOfCode(w.lstRights, u"77"_s), -1);
        EXPECT_EQ(rowOfCode(w.lstSection, u"OLD"_s), -1);
        // Coming back to E300 must bring the marked entries back from the stored lists; setTicked
        // fails if 36 or OLD is missing.
        searchAndPick(w, u"E300"_s);
        setTicked(w.lstRights, u"36"_s, false);
        setTicked(w.lstSection, u"OLD"_s, false);
        PromptScript prompts;
        prompts.expect(u"User Rights Updated"_s);
        w.cmdSave->click();
    }
    // The two unticked codes are gone, and sign-in no longer gives previous results. 77 and ZZ
    // were left ticked and stay, though neither has an entry.
    storedAndGranted(u"|6|77"_s, u"|CT|ZZ"_s, false);
}

TEST_P(frmProgSettingsTest, CloseLeavesBothTrailEntries)
{
    frmProgSettings p;
    p.load();
    p.cmdClose->click();
    // The whole text is compared, so a missing, doubled or reordered entry fails. Closing by the
    // button leaves two exit entries with different wording.
    EXPECT_EQ(trail(),
              u"Open Access Settings Form; Exit RADIOLOGY: Access Settings Form;"
              u" Exit Access Settings Form; "_s);
}

// A TEST_P suite runs only once it is instantiated, and that doesn't carry over to a derived
// fixture, so each of the two needs its own line.
RIS_INSTANTIATE_DB_TEST(frmUserRightsTest);
RIS_INSTANTIATE_DB_TEST(frmProgSettingsTest);

} // namespace
