// The film master list played as a user: the next code, the refusals of a code
// in use or not a whole number, a new film that the films entry dialog lists,
// the update of a film with its audit row, the department buttons, the trail.
#include "films/frmBuildFilms.h"

#include "FilmsFixture.h"
#include "films/FilmsData.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QGroupBox>
#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

// These tests drive the film master window through its buttons and handlers, then check the grid,
// the stored rows, the audit table and the activity trail. Films are mostly added before the
// window opens, because loading binds the grid. Prompts and sign-ins are scripted before the click
// that raises them. The section globals decide which films are listed and where a new one is
// stored, and the department buttons change them.
class frmBuildFilmsTest : public filmstest::FilmsTest
{
protected:
    std::unique_ptr<frmBuildFilms> open()
    {
        auto w = std::make_unique<frmBuildFilms>();
        w->load();
        return w;
    }
    // Gives each grid row as code, description and active flag, such as "2|10X12|1". Row 0 is the
    // heading, so reading starts at 1.
    static QStringList listed(frmBuildFilms &w)
    {
        QStringList out;
        if (w.grdFilms->Cols() < 4) {
            return out; // no films bound
        }
        for (int r = 1; r < w.grdFilms->Rows(); ++r) {
            out << w.grdFilms->TextMatrix(r, 1) + u'|' + w.grdFilms->TextMatrix(r, 2) + u'|'
                       + w.grdFilms->TextMatrix(r, 3);
        }
        return out;
    }
    // Looks a film up by section type and code together, since the same code can exist in two
    // sections; the department test stores code 1 in both X-ray and CT.
    std::optional<db::Row> stored(const QString &gtype, const QString &code)
    {
        return db().first(u"SELECT Description, Active, revenue, Used FROM radiology.tbBuildFilms"
                          u" WHERE GType = ? AND Code = ?"_s,
                          {gtype, code});
    }
};

// The proposal is one more than the highest whole number in the current section. With 1, 2 and 7
// stored it is 8: the gap at 3 is not filled, A9 is passed over, and CT's 30 does not count.
TEST_P(frmBuildFilmsTest, AddProposesTheNextWholeNumberCode)
{
    auto w = open();
    w->cmdAdd->click();
    EXPECT_EQ(w->txtCode->text(), u"1"_s); // a section without films
    EXPECT_TRUE(w->cmdSave->isEnabled());
    EXPECT_FALSE(w->cmdAdd->isEnabled());
    addFilm(u"1"_s, u"XR"_s, u"1"_s, u"8X10"_s);
    addFilm(u"1"_s, u"XR"_s, u"2"_s, u"10X12"_s);
    addFilm(u"1"_s, u"XR"_s, u"7"_s, u"14X17"_s);
    addFilm(u"1"_s, u"XR"_s, u"A9"_s, u"FROM AN OLD LIST"_s); // cannot stop the next code
    addFilm(u"2"_s, u"CT"_s, u"30"_s, u"DRY FILM"_s);         // another section
    // The handler is called directly because the first add left the button disabled, and a click
    // on a disabled button does nothing.
    w->cmdAdd_Click();
    EXPECT_EQ(w->txtCode->text(), u"8"_s);
}

// A code in use is caught twice: on leaving the box, which empties it, and again at the save, with
// a different message.
TEST_P(frmBuildFilmsTest, ACodeInUseOrNotAWholeNumberIsRefused)
{
    addFilm(u"1"_s, u"XR"_s, u"3"_s, u"11X14"_s);
    auto w = open();
    w->cmdAdd->click();
    PromptScript prompts;
    prompts.expect(u"Code already exist."_s);
    w->txtCode->setText(u"3"_s);
    bool cancel = false;
    w->txtCode_Validate(cancel);
    // Cancel stays false, so the user is not held in the box; the emptied text is what stops the
    // code from being used.
    EXPECT_FALSE(cancel);
    EXPECT_EQ(w->txtCode->text(), QString());
    EXPECT_EQ(prompts.shown().last().title, u"Message"_s);
    EXPECT_EQ(prompts.shown().last().icon(), forms::vbInformation);

    struct Case
    {
        const char *name;
        QString code;
        QString message;
    };
    // "03" differs from "3" as text but is the same number, so codes must be compared by value. An
    // empty code gets the same refusal as letters.
    const Case cases[] = {
        {"in use", u"3"_s, u"Format Already Exist."_s},
        {"in use, with a leading zero", u"03"_s, u"Format Already Exist."_s},
        {"letters", u"3A"_s, u"The film code must be a whole number."_s},
        {"empty", QString(), u"The film code must be a whole number."_s},
    };
    // Both boxes are filled again on each pass, so no case depends on what the previous refusal
    // left behind.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prompts.expect(c.message);
        w->txtCode->setText(c.code);
        w->txtDescription->setText(u"NEW FILM"_s);
        w->cmdSave_Click();
        EXPECT_EQ(prompts.shown().last().title, u"MESSAGE"_s);
    }
    // The one row is the film added at the start; none of the four saves stored another.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbBuildFilms"_s).toInt(), 1);
}

TEST_P(frmBuildFilmsTest, ANewFilmIsListedByTheFilmsEntryDialog)
{
    auto w = open();
    w->cmdAdd->click();
    // The spaces around the description are there to be trimmed: " 8X10 " is stored as "8X10". The
    // code is not typed, so the proposed 1 is saved.
    w->txtDescription->setText(u" 8X10 "_s);
    w->chkActive->setValue(true);
    PromptScript prompts;
    prompts.expect(u"Data Successfully Added."_s);
    w->cmdSave->click();
    EXPECT_TRUE(w->cmdAdd->isEnabled());
    EXPECT_FALSE(w->cmdSave->isEnabled());
    EXPECT_EQ(listed(*w), QStringList{}); // shown after the next reload
    const auto row = stored(u"1"_s, u"1"_s);
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[u"Description"_s].toText(), u"8X10"_s);
    EXPECT_EQ((*row)[u"Active"_s].toText(), u"1"_s);
    EXPECT_EQ((*row)[u"revenue"_s].toText(), u"XR"_s);
    EXPECT_EQ((*row)[u"Used"_s].toText(), u"1"_s);
    // Reading through the films data function shows that the stored flags and section make the
    // film available for entry, beyond the row merely existing.
    const db::Rows offered = films::FilmMasterRows(db(), u"XR"_s);
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered.first()[u"Description"_s].toText(), u"8X10"_s);
}

TEST_P(frmBuildFilmsTest, UpdateStoresTheActiveFlagWithAnAuditRow)
{
    addFilm(u"1"_s, u"XR"_s, u"1"_s, u"8X10"_s);
    addFilm(u"1"_s, u"XR"_s, u"2"_s, u"10X12"_s);
    // The override is switched on before the window opens, so the update has to pass a sign-in.
    requireAdministrator();
    auto w = open();
    EXPECT_EQ(listed(*w), (QStringList{u"1|8X10|1"_s, u"2|10X12|1"_s}));
    w->grdFilms->setRow(2);
    w->grdFilms_Click();
    EXPECT_FALSE(w->cmdUpdate->isHidden());
    EXPECT_FALSE(w->txtCode->isEnabled());
    EXPECT_EQ(w->txtCode->text(), u"2"_s);
    EXPECT_TRUE(w->chkActive->Value());
    w->txtDescription->setText(u"10X12 BLUE"_s);
    w->chkActive->setValue(false);
    ModalScript modals;
    // The login dialog is answered by script when it appears; without this the modal dialog would
    // wait for a user.
    modals.on<components::LoginDialog>(&FilmsTest::signIn);
    PromptScript prompts;
    prompts.expect(u"Data successfully saved."_s);
    w->cmdUpdate->click();
    EXPECT_EQ(prompts.shown().last().title, u"Save"_s);
    EXPECT_TRUE(w->cmdUpdate->isHidden());
    // Unlike an add, an update shows in the grid at once.
    EXPECT_EQ(listed(*w), (QStringList{u"1|8X10|1"_s, u"2|10X12 BLUE|0"_s}));
    EXPECT_EQ((*stored(u"1"_s, u"2"_s))[u"Active"_s].toText(), u"0"_s);
    const auto audit
        = db().first(u"SELECT EmployeeID, Module, Action FROM build_file.tbLogUserUpdate"_s);
    ASSERT_TRUE(audit);
    // The audit row names A900, who signed in for the override, while the trail below belongs to
    // the session of E1.
    EXPECT_EQ((*audit)[0].toText(), u"A900"_s);
    EXPECT_EQ((*audit)[1].toText(), u"XRAY"_s);
    EXPECT_EQ((*audit)[2].toText(), u"SAVE FILM"_s);
    w->cmdClose->click();
    // The window is closed before the trail is read, because the exit entries are part of the
    // expected text.
    EXPECT_EQ(trail(),
              u"Open Build Films; Open Build Films; Click Save; Exit Build Films; "
              u"Exit Build Films; "_s);
}

TEST_P(frmBuildFilmsTest, AnUpdateOverAnotherWorkstationsChangeIsRefused)
{
    addFilm(u"1"_s, u"XR"_s, u"1"_s, u"8X10"_s);
    auto w = open();
    w->grdFilms->setRow(1);
    w->grdFilms_Click();
    // The flag changes in the table after the row was picked, so the window still holds the old
    // value 1. That difference is what the update must notice.
    db().execute(u"UPDATE radiology.tbBuildFilms SET Active = '0' WHERE Code = '1'"_s);
    w->txtDescription->setText(u"8X10 GREEN"_s);
    PromptScript prompts;
    prompts.expectContaining(u"changed at another workstation"_s);
    w->cmdUpdate->click();
    const auto row = stored(u"1"_s, u"1"_s);
    EXPECT_EQ((*row)[u"Description"_s].toText(), u"8X10"_s);
    EXPECT_EQ((*row)[u"Active"_s].toText(), u"0"_s);
    // The refusal keeps the typed description and the update button, so the user's work is not
    // lost, while the other workstation's flag stays stored.
    EXPECT_EQ(w->txtDescription->text(), u"8X10 GREEN"_s);
    EXPECT_FALSE(w->cmdUpdate->isHidden());
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM build_file.tbLogUserUpdate"_s).toInt(), 0);
}

// The refusal of an update over another workstation's change is told once the
// save's transaction has ended, so no other workstation's save waits on the
// answer.
TEST_P(frmBuildFilmsTest, NoQuestionInsideAWriteTransactionWhenAnUpdateIsRefused)
{
    addFilm(u"1"_s, u"XR"_s, u"1"_s, u"8X10"_s);
    auto w = open();
    w->grdFilms->setRow(1);
    w->grdFilms_Click();
    db().execute(u"UPDATE radiology.tbBuildFilms SET Active = '0' WHERE Code = '1'"_s);
    w->txtDescription->setText(u"8X10 GREEN"_s);
    // Starting at -1 makes the test fail if the prompt never opens, since only a count taken while
    // it is open can give 0.
    int openWhileAsked = -1;
    PromptScript prompts;
    prompts.expectContaining(u"changed at another workstation"_s).whileOpen([&] {
        openWhileAsked = db::Connection::openTransactions();
    });
    w->cmdUpdate->click();
    EXPECT_EQ(openWhileAsked, 0);
    EXPECT_EQ(db::Connection::openTransactions(), 0);
}

TEST_P(frmBuildFilmsTest, DepartmentButtonsSwitchTheSection)
{
    testsupport::Fixture(db()).standardSection(u"ULTRA"_s);
    // All sections and the employee E1 are put in the same department, IMG, before the window
    // opens, which lets the buttons offer them together.
    db().execute(u"UPDATE radiology.tbRadiologyRevenues SET DeptNum = 'IMG'"_s);
    db().execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName,"
                 u" OriginalDepartment) VALUES ('E1', 'TECH', 'ONE', 'IMG')"_s);
    addFilm(u"1"_s, u"XR"_s, u"1"_s, u"8X10"_s);
    addFilm(u"2"_s, u"CT"_s, u"1"_s, u"DRY FILM"_s);
    gUnifiedSections = true;
    auto w = open();
    QStringList captions;
    // A hidden button is recorded as "-". Three sections exist, so the fourth button has nothing
    // to show.
    for (int i = 1; i <= 4; ++i) {
        captions << (w->optDepartment(i).isHidden() ? u"-"_s : w->optDepartment(i).text());
    }
    EXPECT_EQ(captions, (QStringList{u"XR"_s, u"CT"_s, u"US"_s, u"-"_s}));
    EXPECT_TRUE(w->optDepartment(1).isChecked());
    EXPECT_EQ(listed(*w), QStringList{u"1|8X10|1"_s});
    w->optDepartment(2).click();
    // The click changes the shared section globals as well as the grid, so later adds follow the
    // new section.
    EXPECT_EQ(gRevenueID, u"CT"_s);
    EXPECT_EQ(gGtype, u"2"_s);
    EXPECT_EQ(listed(*w), QStringList{u"1|DRY FILM|1"_s});
    // A film added now belongs to the new section.
    w->cmdAdd->click();
    w->txtDescription->setText(u"DRY FILM 14X17"_s);
    PromptScript prompts;
    prompts.expect(u"Data Successfully Added."_s);
    w->cmdSave->click();
    // CT already holds code 1, so the add proposes 2, and the film is found under section type 2
    // with code 2.
    EXPECT_EQ((*stored(u"2"_s, u"2"_s))[u"revenue"_s].toText(), u"CT"_s);
}

} // namespace

RIS_INSTANTIATE_DB_TEST(frmBuildFilmsTest);
