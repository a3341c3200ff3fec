// The film commands of the result window played as a technologist: "Films
// Used" with no request opens nothing; the inventory saved from the window,
// opened again and closed by its close box; the release recorded with a
// radiographer picked from the list; the rows read back.
#include "results/entry/frmResultEntry.h"

#include "EntryFixture.h"
#include "films/FilmCellEditor.h"
#include "films/FilmWindows.h"
#include "films/frmFilmInventory.h"
#include "films/frmFilmsReleased.h"
#include "films/frmSearchRadTech.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/WindowLauncher.h"
#include "results/entry/ResultEntryWindows.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "support/TestDatabase.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;

namespace {

// Emits the key signal itself, so the box's handler runs at once and needs neither the focus nor a
// window on the screen.
void pressEnter(forms::TextBox &box)
{
    int key = forms::vbKeyReturn;
    emit box.KeyPress(key);
}

// Runs the result window and the film windows against the same database. The modal windows are
// answered by scripted handlers, and filmRecord() then reads back what they stored.
class frmResultEntryFilmsTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setAppDb(&db());
        entrytest::standardRequest(db());
        gEmployeeCode = u"E1"_s;
        StoredProcs::SetCurrentSection(db(), gEmployeeCode, u"XR"_s);
        // Switched on before a test opens the window, where the film button is expected to be
        // shown and enabled.
        gFilmsEnabled = true;
        if (!forms::isWindowRegistered(u"frmResultEntry"_s)) {
            results::registerWindows();
        }
        // The film windows are registered apart from the result windows, so each group has its own
        // check and is registered once in a process.
        if (!forms::isWindowRegistered(u"frmFilmInventory"_s)) {
            films::registerWindows();
        }
    }
    void TearDown() override
    {
        setAppDb(nullptr);
        DbTest::TearDown();
    }
    // The values come in the order films used, waste, user code, receiver, result. The LEFT JOIN
    // keeps the request's row when no film row exists yet, and the last four values are then
    // empty.
    QStringList filmRecord()
    {
        const auto row = db().first(
            u"SELECT R.Film1, F.FilmWaste1, F.FilmsUserCode, F.FilmsReceivedBy, F.FilmResult"
            u" FROM radiology.tbXRRequest R LEFT JOIN radiology.tbRadioRequestFilms F"
            u" ON F.RequestNum = R.RequestNum WHERE R.RequestNum = 'XR100'"_s);
        QStringList out;
        for (int i = 0; i < 5; ++i) {
            out << (*row)[i].toText();
        }
        return out;
    }
};

TEST_P(frmResultEntryFilmsTest, TechnologistRecordsTheFilmsFromTheResultWindow)
{
    auto w = entrytest::openWindow(u"X"_s);
    ASSERT_FALSE(w->cmdFilms->isHidden());
    ASSERT_TRUE(w->cmdFilms->isEnabled());
    ModalScript modals;

    // No request: nothing opens, the options panel hides all the same.
    w->txtTransNo->setText(QString());
    w->pctOptions->show();
    w->cmdFilms->click();
    EXPECT_TRUE(modals.shown().isEmpty());
    EXPECT_TRUE(w->pctOptions->isHidden());
    EXPECT_EQ(w->FilmAdjustOrWaste, 2);

    w->txtTransNo->setText(u"XR100"_s);
    // The handler has to be set before the click: the inventory is modal, so the click does not
    // return until the handler has played the window through.
    modals.on<frmFilmInventory>([](frmFilmInventory &f) {
        EXPECT_EQ(f.lblLastName->text(), u"Dela Cruz"_s);
        f.grdTable->setRow(1);
        f.grdTable->setCol(2);
        // Clicking a cell puts the entry box on it. The 2 typed here is taken over when the editor
        // moves to column 3, and the 1 typed there when Save is pressed.
        f.editor->grdTable_Click();
        f.txtEntry->setText(u"2"_s);
        f.grdTable->setRow(1);
        f.grdTable->setCol(3);
        f.editor->grdTable_Click();
        f.txtEntry->setText(u"1"_s);
        f.cmdSave->click();
        EXPECT_TRUE(f.Valid);
    });
    w->cmdFilms->click();
    // The counts are stored with a leading blank, " 2" and " 1", while the grid of the reopened
    // window shows a plain 2.
    EXPECT_EQ(filmRecord().mid(0, 2), (QStringList{u" 2"_s, u" 1"_s}));

    // Opened again and closed by its close box: not saved, nothing written.
    modals.on<frmFilmInventory>([](frmFilmInventory &f) {
        EXPECT_EQ(f.grdTable->TextMatrix(1, 2), u"2"_s);
        f.grdTable->setRow(1);
        f.grdTable->setCol(2);
        f.editor->grdTable_Click();
        // A 9 is typed but the window is closed without Save. Valid stays false, and the stored
        // count must still be the " 2" of the first visit.
        f.txtEntry->setText(u"9"_s);
        f.close();
        EXPECT_FALSE(f.Valid);
    });
    w->cmdFilms->click();
    EXPECT_EQ(filmRecord().first(), u" 2"_s);

    // The release, with the radiographer picked from the list.
    modals.on<frmFilmsReleased>([](frmFilmsReleased &f) {
        EXPECT_EQ(f.RequestNum, u"XR100"_s);
        // Part of a name followed by Enter opens the search window from inside this handler. Its
        // Select puts the code T1 and the full name into the release window before the next line
        // runs.
        f.txtRadCode->setText(u"lop"_s);
        pressEnter(*f.txtRadCode);
        EXPECT_EQ(f.txtRadCode->text(), u"T1"_s);
        EXPECT_EQ(f.lblRadTech->text(), u"Lopez, Carla "_s);
        f.txtReceivedBy->setText(u"the patient's mother"_s);
        f.chkFilmResult->setValue(forms::vbChecked);
        f.cmdSave->click();
    });
    // Set before the click along with the release handler, because this window opens while the
    // release window is still being played.
    modals.on<frmSearchRadTech>([](frmSearchRadTech &p) {
        EXPECT_EQ(p.txtSearch->text(), u"lop"_s);
        p.cmdSelect->click();
    });
    w->pctOptions->show();
    w->cmdFilmsReleased->click();
    EXPECT_TRUE(w->pctOptions->isHidden());
    // The two counts of the inventory are unchanged by the release. The apostrophe in the
    // receiver's text is stored as a backquote.
    EXPECT_EQ(filmRecord(),
              (QStringList{u" 2"_s, u" 1"_s, u"T1"_s, u"the patient`s mother"_s, u"1"_s}));
    w->unload();
}

// Unlike the inventory, the release window opens with an empty request number. It then shows 99999
// in its label while RequestNum itself stays empty, and it is closed without saving.
TEST_P(frmResultEntryFilmsTest, ReleasedOpensEvenWithoutARequest)
{
    auto w = entrytest::openWindow(u"X"_s);
    w->txtTransNo->setText(QString());
    ModalScript modals;
    modals.on<frmFilmsReleased>([](frmFilmsReleased &f) {
        EXPECT_EQ(f.RequestNum, QString());
        EXPECT_EQ(f.lblRequest->text(), u"99999"_s);
        f.cmdClose->click();
    });
    w->cmdFilmsReleased->click();
    EXPECT_EQ(modals.shown(), QStringList{u"frmFilmsReleased"_s});
    w->unload();
}

} // namespace

RIS_INSTANTIATE_DB_TEST(frmResultEntryFilmsTest);
