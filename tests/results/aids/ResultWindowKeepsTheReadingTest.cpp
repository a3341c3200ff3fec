// The result window keeps the reading and works under its own section: Open
// asks before typed text goes and is one edit undo takes back; hiding the
// versions panel gives the editor back; each draft saved is kept and listed
// apart from the verified versions; the film dialogs and the draft history of
// an X-ray window stay under X-ray while a CT window was opened after it.
#include "../entry/EntryFixture.h"
#include "HistoryFixture.h"
#include "films/FilmCellEditor.h"
#include "films/FilmWindows.h"
#include "films/frmFilmInventory.h"
#include "films/frmFilmsReleased.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/richtext/RichTextBox.h"
#include "results/aids/frmResultHistory.h"
#include "results/entry/frmResultEntry.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "support/TestDatabase.h"
#include "support/forms/DialogScript.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>
#include <utility>

using namespace Qt::StringLiterals;
using forms::test::DialogScript;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

const QDateTime kVerified(QDate(2026, 3, 2), QTime(7, 5));

class ResultWindowKeepsTheReadingTest : public historytest::HistoryTest
{
protected:
    // Words typed at the end of the result text, as one edit of the user's.
    static void type(frmResultEntry &w, const QString &words)
    {
        QTextCursor c(w.txtInterpretation->document());
        c.movePosition(QTextCursor::End);
        c.insertText(words);
    }
    // A rich-text file in the test's folder.
    QString rtfFile(const QByteArray &rtf)
    {
        const QString path = m_dir.filePath(u"reading.rtf"_s);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(rtf);
        return path;
    }
    // The radiologist names the staff, types the reading and presses Draft.
    void draft(const QString &status, const QString &reading)
    {
        auto w = open(status);
        w->txtRadioID->setText(u"R1"_s);
        w->txtRadiologist->setText(u"Reyes, Ana L."_s);
        w->txtRadTechID->setText(u"T1"_s);
        w->txtRadTech->setText(u"Lopez, Carla"_s);
        w->txtInterpretation->setText(reading);
        PromptScript prompts;
        w->cmdSave->click();
        ASSERT_FALSE(w->isLoaded()) << prompts.texts().join(u" | "_s).toStdString();
    }
    QTemporaryDir m_dir;
};

// Open with typed text asks first: No keeps the text, Yes replaces it as one
// edit that undo takes back. A text unchanged since its save is replaced
// without a question.
TEST_P(ResultWindowKeepsTheReadingTest, OpenAsksBeforeTypedTextGoesAndUndoTakesItBack)
{
    const QString file = rtfFile("{\\rtf1\\ansi {\\b Opened} text.\\par}");
    storedResult(u"Heart normal."_s, false);
    auto w = open(u"Y"_s);
    DialogScript dialogs;
    PromptScript prompts;

    // Unchanged since the load: no question.
    dialogs.expectOpen(file);
    w->open_Click();
    EXPECT_EQ(w->txtInterpretation->Text().trimmed(), u"Opened text."_s);
    w->txtInterpretation->undo();
    EXPECT_EQ(w->txtInterpretation->Text().trimmed(), u"Heart normal."_s);

    type(*w, u" Lungs clear."_s);
    dialogs.expectOpen(file);
    prompts.expect(u"Discard the changes?"_s, forms::vbNo);
    w->open_Click();
    EXPECT_EQ(w->txtInterpretation->Text().trimmed(), u"Heart normal. Lungs clear."_s);

    dialogs.expectOpen(file);
    prompts.expect(u"Discard the changes?"_s, forms::vbYes);
    w->open_Click();
    EXPECT_EQ(w->txtInterpretation->Text().trimmed(), u"Opened text."_s);
    w->txtInterpretation->undo();
    EXPECT_EQ(w->txtInterpretation->Text().trimmed(), u"Heart normal. Lungs clear."_s);
    w->txtInterpretation->undo();
    EXPECT_EQ(w->txtInterpretation->Text().trimmed(), u"Heart normal."_s)
        << "the typing before the Open is still in the undo history";

    // A file that is not rich text: refused before any question.
    QFile plain(m_dir.filePath(u"plain.txt"_s));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("Plain words.");
    plain.close();
    type(*w, u" More."_s);
    dialogs.expectOpen(plain.fileName());
    prompts.expectContaining(u"The following error has occurred:"_s);
    w->open_Click();
    EXPECT_EQ(w->txtInterpretation->Text().trimmed(), u"Heart normal. More."_s);
    w->unload();
}

// Another reader's draft opens locked: Open, the templates, a table, a
// picture and the formatting bar leave its text as it was, no dialog opens,
// Draft is off and pressed anyway saves nothing.
TEST_P(ResultWindowKeepsTheReadingTest, LockedDraftTakesNoEdit)
{
    templ(u"XR"_s, u"N1"_s, u"NORMAL CHEST"_s, historytest::boldRtf(u"Lungs"_s, u" are clear."_s), u"1"_s);
    storedResult(u"Heart normal."_s, false);
    const QString storedBefore
        = db().scalar(u"SELECT Interpretation FROM radiology.tbXRResult WHERE RequestNum = 'XR100'"_s)
              .toText();
    gDefaultReaderIsUser = true;
    gEmployeeCode = u"E2"_s; // not the draft's reader
    auto w = open(u"Y"_s);
    ASSERT_TRUE(w->txtInterpretation->Locked());
    const QString shown = w->txtInterpretation->TextRTF();
    DialogScript dialogs; // any dialog would fail the test
    ModalScript modals;   // and any window
    w->txtInterpretation->setSelStart(0);
    w->txtInterpretation->setSelLength(5);
    const std::pair<const char *, std::function<void()>> aids[] = {
        {"Open", [&w] { w->open_Click(); }},
        {"normal templates", [&w] { w->txtInterpretSearch->setText(u"CHEST"_s); w->cmdNormalTemp_Click(); }},
        {"coded templates", [&w] { w->cmdCodedTemp_Click(); }},
        {"a chosen template", [&w] { w->appendResultText(historytest::boldRtf(u"Added"_s, u"."_s)); }},
        {"table", [&w] { w->cmdInsert_Click(); }},
        {"picture", [&w] { w->cmdInsertImage_Click(); }},
        {"picture of the bar", [&w] { w->SelectPicture(); }},
        {"bold", [&w] { w->SelectBold(); }},
        {"bar button", [&w] { w->tbrFormatting_ButtonClick(u"Underline"_s); }},
        {"upper case", [&w] { w->SelectUpperCase(); }},
    };
    for (const auto &[name, aid] : aids) {
        SCOPED_TRACE(name);
        aid();
        EXPECT_EQ(w->txtInterpretation->TextRTF(), shown);
    }
    EXPECT_TRUE(dialogs.shown().isEmpty());
    for (QWidget *command : std::initializer_list<QWidget *>{w->cmdSave,
                                                             w->cmdPrint,
                                                             w->cmdNormalTemp,
                                                             w->cmdCodedTemp,
                                                             w->cmdInsert,
                                                             w->cmdInsertImage}) {
        EXPECT_FALSE(command->isEnabled()) << command->objectName().toStdString();
    }
    w->cmdSave_Click();
    w->cmdPrint_Click();
    EXPECT_TRUE(w->isLoaded());
    EXPECT_EQ(db().scalar(u"SELECT Interpretation FROM radiology.tbXRResult WHERE RequestNum = 'XR100'"_s)
                  .toText(),
              storedBefore);
    w->unload();
}

// However the versions panel is hidden, the editor and the buttons come back:
// after the viewer's Close, a double-click on the panel; a verification that
// waits for its reason keeps waiting.
TEST_P(ResultWindowKeepsTheReadingTest, HidingTheVersionsPanelGivesTheEditorBack)
{
    storedResult(u"Heart normal."_s, true);
    version(
        1, kVerified, historytest::boldRtf(u"First"_s, u" reading."_s), u"Typo"_s, u"1|0|0|0"_s);
    auto w = open(u"V"_s);
    w->cmdView->click();
    w->grdVersions->setRow(1);
    w->grdVersions_DblClick();
    w->cmdCloseVersion->click();
    ASSERT_FALSE(w->pctButtons->isEnabled());
    w->pctPrevious_DblClick();
    EXPECT_FALSE(w->pctPrevious->isVisibleTo(w.get()));
    EXPECT_TRUE(w->pctEntry->isEnabled());
    EXPECT_TRUE(w->pctButtons->isEnabled());
    EXPECT_TRUE(w->cmdClose->isEnabled());
    EXPECT_EQ(w->cmdView->text(), u"View Versions"_s);

    // The panel shown again and hidden by its button.
    w->cmdView->click();
    ASSERT_TRUE(w->pctPrevious->isVisibleTo(w.get()));
    w->cmdView->click();
    EXPECT_FALSE(w->pctPrevious->isVisibleTo(w.get()));
    EXPECT_TRUE(w->pctEntry->isEnabled());

    // A verification waiting for its reason: hiding the panel leaves the
    // reason panel up and the editor waiting for it.
    gReasonEdit = true;
    gResultEdit = u"3"_s;
    w->Setup.reasonEdit = true;
    w->Setup.resultEdit = u"3"_s;
    w->cmdView->click();
    type(*w, u" No effusion."_s);
    ASSERT_EQ(w->ContinueVerifyPrint(true, false), frmResultEntry::TailOutcome::ReasonAsked);
    w->pctPrevious_DblClick();
    EXPECT_TRUE(w->pctReasonEdit->isVisibleTo(w.get()));
    EXPECT_FALSE(w->pctButtons->isEnabled());
    w->Image12_Click();
    EXPECT_TRUE(w->pctButtons->isEnabled());
    w->unload();
}

// Each Draft keeps what it saved: the draft history lists the drafts, then the
// verified versions apart, and shows each one's reading.
TEST_P(ResultWindowKeepsTheReadingTest, DraftHistoryListsEveryDraftApartFromTheVersions)
{
    draft(u"X"_s, u"First draft, pleural effusion."_s);
    draft(u"Y"_s, u"Second draft, no effusion."_s);
    version(
        1, kVerified, historytest::boldRtf(u"Verified"_s, u" reading."_s), QString(), QString());
    const auto drafts = db().select(u"SELECT DraftNo, SavedBy, InterpretationText FROM"
                                    u" radiology.tbRadioDraftHistory ORDER BY DraftNo"_s);
    ASSERT_EQ(drafts.size(), 2);
    EXPECT_EQ(drafts.at(1)[u"SavedBy"_s].toText(), u"E1"_s);
    EXPECT_EQ(drafts.at(0)[u"InterpretationText"_s].toText().trimmed(),
              u"First draft, pleural effusion."_s);

    auto w = open(u"Y"_s);
    ModalScript modals;
    bool played = false;
    modals.on<frmResultHistory>([&](frmResultHistory &h) {
        played = true;
        ASSERT_EQ(h.grdList->Rows(), 4);
        QStringList listed;
        for (int row = 1; row < 4; ++row) {
            listed << h.grdList->TextMatrix(row, 2) + u' ' + h.grdList->TextMatrix(row, 17);
        }
        EXPECT_EQ(listed, (QStringList{u"D1 Draft"_s, u"D2 Draft"_s, u"1 Verified"_s}));
        EXPECT_EQ(h.grdList->TextMatrix(1, 5), u"Reyes, Ana"_s) << "who saved the draft";
        h.grdList->setRow(1);
        h.grdList_DblClick();
        EXPECT_EQ(h.txtInterpretation->Text().trimmed(), u"First draft, pleural effusion."_s);
        h.grdList->setRow(3);
        h.grdList_DblClick();
        EXPECT_EQ(h.txtInterpretation->Text().trimmed(), u"Verified reading."_s);
        h.unload();
    });
    w->cmdDraftHistory_Click();
    EXPECT_TRUE(played);

    // Another kind lists the verified versions alone.
    frmResultHistory verified;
    verified.setHospNum(u"H100"_s);
    verified.setDraftVerified(u"Verified "_s);
    verified.setRequestNum(u"XR100"_s);
    verified.load();
    EXPECT_EQ(verified.grdList->Rows(), 2);
}

// An X-ray window and a CT window open, the CT one opened last: the X-ray
// window's film dialogs and draft history work under X-ray.
TEST_P(ResultWindowKeepsTheReadingTest, EachWindowsFilmsAndHistoryStayUnderItsSection)
{
    gFilmsEnabled = true;
    sectionsOfTheUser({u"XR"_s, u"CT"_s});
    if (!forms::isWindowRegistered(u"frmFilmInventory"_s)) {
        films::registerWindows();
    }
    db().execute(u"INSERT INTO radiology.tbCTRequest (RequestNum, RevenueID, PatientType, HospNum,"
                 u" IdNum, LastName, FirstName, MiddleName, Sex, ItemID, Description, RefNum,"
                 u" TransDate, RequestDoctorCode, Status) VALUES ('CT100', 'CT', 'I', 'H100',"
                 u" 'A100', 'Dela Cruz', 'Maria', 'Santos', 'F', 'CT-BRAIN', 'CT BRAIN', 'S200',"
                 u" ?, 'D1', 'X')"_s,
                 {testsupport::kPinnedNow});
    auto xray = open(u"X"_s);
    StoredProcs::SetCurrentSection(db(), gEmployeeCode, u"CT"_s);
    ASSERT_EQ(gSectionForm, u"CTSCAN"_s);
    auto ct = entrytest::openWindow(u"X"_s, u"CT100"_s, u"CT"_s);
    ASSERT_EQ(ct->loadOutcome(), frmResultEntry::LoadOutcome::Loaded);

    ModalScript modals;
    modals.on<frmFilmInventory>([](frmFilmInventory &f) {
        EXPECT_EQ(f.grdTable->Rows(), 9) << "the X-ray layout";
        EXPECT_EQ(f.lblRequest->text(), u"XR100"_s);
        EXPECT_TRUE(f.lblNotice->isHidden()) << f.lblNotice->text().toStdString();
        ASSERT_TRUE(f.cmdSave->isEnabled());
        f.grdTable->setRow(2);
        f.grdTable->setCol(2);
        f.editor->grdTable_Click();
        f.txtEntry->setText(u"3"_s);
        f.cmdSave->click();
        EXPECT_TRUE(f.Valid);
    });
    xray->cmdFilms->click();
    EXPECT_EQ(db().scalar(u"SELECT Film2 FROM radiology.tbXRRequest WHERE RequestNum = 'XR100'"_s)
                  .toText()
                  .trimmed(),
              u"3"_s);

    modals.on<frmFilmsReleased>([](frmFilmsReleased &f) {
        EXPECT_EQ(f.lblRequest->text(), u"XR100"_s);
        f.txtReceivedBy->setText(u"the patient"_s);
        f.cmdSave->click();
    });
    PromptScript prompts;
    xray->cmdFilmsReleased->click();
    EXPECT_EQ(db().scalar(u"SELECT FilmsReceivedBy FROM radiology.tbRadioRequestFilms"
                          u" WHERE RequestNum = 'XR100'"_s)
                  .toText(),
              u"the patient"_s);

    modals.on<frmResultHistory>([](frmResultHistory &h) {
        EXPECT_EQ(h.Section, u"XR"_s);
        h.unload();
    });
    xray->cmdDraftHistory_Click();
    EXPECT_EQ(gRevenueID, u"CT"_s) << "the program's section stays";
}

RIS_INSTANTIATE_DB_TEST(ResultWindowKeepsTheReadingTest);

} // namespace
