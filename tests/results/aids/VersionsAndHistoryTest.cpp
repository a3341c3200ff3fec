// The verified versions of a result in the result window (the list, the
// viewer with its reason and categories, closing, printing the viewed version,
// the reason asked again after viewing), and the previous-results and draft
// history windows on both engines.
#include "HistoryFixture.h"
#include "platform/db/Connection.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/richtext/RichTextBox.h"
#include "results/aids/ResultHistory.h"
#include "results/aids/frmPrevious.h"
#include "results/aids/frmResultHistory.h"
#include "results/entry/frmResultEntry.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/HospitalInfo.h"
#include "state/RadioSetup.h"
#include "state/UserRights.h"
#include "support/Fixture.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using forms::test::PromptScript;

namespace {

const QDateTime kFirst(QDate(2026, 3, 2), QTime(7, 5));
const QDateTime kSecond(QDate(2026, 3, 3), QTime(13, 40));
const QDateTime kThird(QDate(2026, 3, 4), QTime(0, 15));

class VersionsTest : public historytest::HistoryTest
{
protected:
    void threeVersions()
    {
        storedResult(u"Heart normal."_s, true);
        version(1,
                kFirst,
                historytest::boldRtf(u"Patient`s"_s, u" first reading."_s),
                u"Typo in the first"_s,
                u"1|0|1|0"_s);
        version(
            2, kSecond, historytest::boldRtf(u"Second"_s, u" reading."_s), QString(), QString());
        version(3,
                kThird,
                historytest::boldRtf(u"Third"_s, u" reading."_s),
                u"Added the pleura"_s,
                u"1|0"_s);
    }
    static QList<int> ticks(frmResultEntry &w)
    {
        QList<int> t;
        for (const int i : w.chkClassification.indexes()) {
            t << w.chkClassification(i).Value();
        }
        return t;
    }
    static void openRow(frmResultEntry &w, int row)
    {
        w.grdVersions->setRow(row);
        w.grdVersions_DblClick();
    }
};

// The patient's earlier results, for a user who holds right 36 on a workstation
// whose flag allows them.
class PreviousTest : public VersionsTest
{
protected:
    void SetUp() override
    {
        VersionsTest::SetUp();
        gRightPreviousResults = true;
        gWorkstationPrevResults = true;
    }
    // The patient's earlier verified chest film, XR090.
    void oldChest()
    {
        resultOf(u"tbXRResult"_s,
                 u"XR"_s,
                 u"XR090"_s,
                 u"H100"_s,
                 u"CHEST PA"_s,
                 historytest::boldRtf(u"Patient`s"_s, u" old chest."_s),
                 kFirst);
    }
};

// The list, the viewer's fields and categories, and the captions of Close and
// of the panel's close image.
TEST_P(VersionsTest, ViewingTheVersions)
{
    threeVersions();
    auto w = open(u"V"_s);
    EXPECT_TRUE(w->cmdView->isEnabled());
    EXPECT_EQ(w->cmdView->text(), u"Show Versions"_s);
    ASSERT_EQ(w->grdVersions->Rows(), 4);
    EXPECT_EQ(w->grdVersions->TextMatrix(0, 2), u"Verify Date"_s);
    EXPECT_EQ(w->grdVersions->TextMatrix(1, 1), u"1"_s);
    EXPECT_EQ(w->grdVersions->TextMatrix(1, 2), u"Mar  2 2026  7:05AM"_s);
    EXPECT_EQ(w->grdVersions->TextMatrix(2, 2), u"Mar  3 2026  1:40PM"_s);
    EXPECT_EQ(w->grdVersions->TextMatrix(3, 2), u"Mar  4 2026 12:15AM"_s);
    EXPECT_EQ(w->grdVersions->TextMatrix(1, 3), u"Reyes, Ana"_s);
    EXPECT_NEAR(w->grdVersions->ColWidth(2), 2000, 15);

    w->cmdView->click();
    EXPECT_TRUE(w->pctPrevious->isVisibleTo(w.get()));
    EXPECT_EQ(w->cmdView->text(), u"Hide Versions"_s);

    openRow(*w, 1);
    EXPECT_TRUE(w->pctResultVersion->isVisibleTo(w.get()));
    EXPECT_EQ(w->txtVerifier->Text(), u"Reyes, Ana L."_s);
    EXPECT_EQ(w->txtDateVerification->Text(), u"Mar  2 2026  7:05AM"_s);
    EXPECT_EQ(w->txtPrevResult->Text(), u"Patient's first reading.\n"_s);
    EXPECT_EQ(w->txtReasonEdit->Text(), u"Typo in the first"_s);
    EXPECT_EQ(ticks(*w), (QList<int>{1, 0, 1, 0}));
    EXPECT_FALSE(w->pctEntry->isEnabled());
    EXPECT_FALSE(w->pctButtons->isEnabled());
    EXPECT_FALSE(w->pctReasonEdit->isEnabled());
    EXPECT_FALSE(w->imgSaveReasonEdit->isVisibleTo(w.get()));
    EXPECT_EQ(w->printValues().selectedVersion, u"1"_s) << "printing reads the viewed version";

    // An empty category leaves the boxes; fewer flags than boxes clear the rest.
    openRow(*w, 2);
    EXPECT_EQ(ticks(*w), (QList<int>{1, 0, 1, 0}));
    openRow(*w, 3);
    EXPECT_EQ(ticks(*w), (QList<int>{1, 0, 0, 0}));
    EXPECT_EQ(w->txtReasonEdit->Text(), u"Added the pleura"_s);

    // Close returns to the open panel with the editor still disabled, the
    // version's reason gone.
    w->cmdCloseVersion->click();
    EXPECT_FALSE(w->pctResultVersion->isVisibleTo(w.get()));
    EXPECT_TRUE(w->pctPrevious->isVisibleTo(w.get()));
    EXPECT_EQ(w->cmdView->text(), u"Show Versions"_s);
    EXPECT_FALSE(w->pctEntry->isEnabled());
    EXPECT_TRUE(w->txtReasonEdit->Text().isEmpty());
    EXPECT_EQ(ticks(*w), (QList<int>{0, 0, 0, 0}));
    EXPECT_TRUE(w->txtPrevResult->Text().trimmed().isEmpty());

    w->imgClosePrevious->click();
    EXPECT_FALSE(w->pctPrevious->isVisibleTo(w.get()));
    EXPECT_EQ(w->cmdView->text(), u"View Versions"_s);
    EXPECT_TRUE(w->pctEntry->isEnabled());
    EXPECT_TRUE(w->pctButtons->isEnabled());
    EXPECT_TRUE(w->printValues().selectedVersion.isEmpty());
}

// Hiding the panel by double-click while a version shows closes the viewer
// and gives the editor back; a version not found says so.
TEST_P(VersionsTest, HidingThePanelWhileAVersionShows)
{
    threeVersions();
    auto w = open(u"V"_s);
    w->cmdView->click();
    openRow(*w, 2);
    w->pctPrevious_DblClick();
    EXPECT_FALSE(w->pctPrevious->isVisibleTo(w.get()));
    EXPECT_FALSE(w->pctResultVersion->isVisibleTo(w.get()));
    EXPECT_TRUE(w->pctEntry->isEnabled());
    EXPECT_TRUE(w->pctButtons->isEnabled());

    PromptScript prompts;
    prompts.expect(u"No data selected."_s);
    w->cmdView->click();
    w->grdVersions->setTextMatrix(1, 1, u"9"_s);
    openRow(*w, 1);
    EXPECT_TRUE(w->pctResultVersion->isVisibleTo(w.get()));
    EXPECT_TRUE(w->ShownVersion.isEmpty());
}

// After a version was viewed and closed, the next verification of the edited
// result asks its own reason.
TEST_P(VersionsTest, VerifyingAfterViewingAsksANewReason)
{
    gReasonEdit = true;
    gResultEdit = u"3"_s;
    threeVersions();
    auto w = open(u"V"_s);
    w->cmdView->click();
    openRow(*w, 1);
    ASSERT_FALSE(w->txtReasonEdit->Text().isEmpty());
    w->imgClosePrevious->click();
    w->txtInterpretation->setText(u"Heart normal. No effusion."_s);
    EXPECT_EQ(w->ContinueVerifyPrint(true, false), frmResultEntry::TailOutcome::ReasonAsked);
    EXPECT_TRUE(w->pctReasonEdit->isVisibleTo(w.get()));
    EXPECT_TRUE(w->pctReasonEdit->isEnabled());
    EXPECT_TRUE(w->imgSaveReasonEdit->isVisibleTo(w.get()));
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbXrResultHistory"_s).toInt(), 3);
}

// A request without versions keeps "View Versions" disabled until a
// verification adds the first one.
TEST_P(VersionsTest, FirstVersionEnablesTheButton)
{
    gResultEdit = u"3"_s;
    storedResult(u"Heart normal."_s, true);
    auto w = open(u"V"_s);
    EXPECT_FALSE(w->cmdView->isEnabled());
    w->txtInterpretation->setText(u"Heart normal. No effusion."_s);
    w->txtReasonEdit->setText(u"Added the pleura."_s);
    ASSERT_EQ(w->ContinueVerifyPrint(true, false), frmResultEntry::TailOutcome::Finished);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbXrResultHistory"_s).toInt(), 1);
    EXPECT_TRUE(w->cmdView->isEnabled());
    EXPECT_EQ(w->grdVersions->TextMatrix(1, 1), u"1"_s);
}

// frmPrevious from the result window: the caption, all sections listed, the
// reading shown with apostrophes in Tahoma 12, and the second patient.
TEST_P(PreviousTest, PreviousResultsOfThePatient)
{
    oldChest();
    resultOf(u"tbCTResult"_s,
             u"CT"_s,
             u"CT050"_s,
             u"H100"_s,
             u"CT BRAIN"_s,
             historytest::boldRtf(u"Brain"_s, u" normal."_s),
             kSecond);
    resultOf(u"tbXRResult"_s,
             u"XR"_s,
             u"XR091"_s,
             u"H200"_s,
             u"SKULL"_s,
             historytest::boldRtf(u"Skull"_s, u" normal."_s),
             kThird);
    auto w = open(u"X"_s);
    w->cmdPreviousresult_Click();
    auto *previous = qobject_cast<frmPrevious *>(forms::findDefaultInstance(u"frmPrevious"_s));
    ASSERT_NE(previous, nullptr);
    EXPECT_TRUE(previous->isVisible());
    EXPECT_EQ(previous->caption(), u"Previous Results ( Dela Cruz, Maria Santos )"_s);
    EXPECT_TRUE(previous->txtInterpretation->Locked());
    forms::FlexGrid &list = *previous->grdList;
    ASSERT_EQ(list.Rows(), 3);
    EXPECT_EQ(list.TextMatrix(1, 1), u"CT050"_s) << "latest first";
    EXPECT_EQ(list.TextMatrix(2, 18), u"XR|XR090"_s);
    EXPECT_EQ(list.TextMatrix(2, 20), u"R1"_s);
    EXPECT_NEAR(list.ColWidth(2), 2500, 15);
    EXPECT_EQ(list.ColWidth(7), 0);
    EXPECT_NEAR(list.ColWidth(17), 1500, 15);
    EXPECT_EQ(list.ColWidth(18), 0);
    EXPECT_TRUE(previous->optDepartment(1).isHidden());

    list.setRow(2);
    previous->grdList_DblClick();
    EXPECT_EQ(previous->txtInterpretation->Text(), u"Patient's old chest.\n"_s);
    EXPECT_EQ(previous->txtInterpretation->font().family(), u"Tahoma"_s);
    EXPECT_EQ(previous->txtInterpretation->font().pointSize(), 12);

    // Opened again for another patient: caption and list follow.
    previous->openFor(u"H200"_s, u"Santos, Jose"_s);
    EXPECT_EQ(previous->caption(), u"Previous Results ( Santos, Jose )"_s);
    ASSERT_EQ(list.Rows(), 2);
    EXPECT_EQ(list.TextMatrix(1, 1), u"XR091"_s);
    EXPECT_TRUE(previous->txtInterpretation->Text().trimmed().isEmpty());
}

// A reading stored too large for the reader (before saves refused such texts)
// is listed, and shown as a plain word that it is there and too large to be
// shown here, never as an empty reading.
TEST_P(PreviousTest, AReadingTooLargeToReadIsSaidToBeThere)
{
    oldChest();
    db().execute(u"UPDATE radiology.tbXRResult SET Interpretation = ? WHERE RequestNum = 'XR090'"_s,
                 {QString(u"{\\rtf1 "_s + QString(33 * 1024 * 1024, u'x') + u'}')});
    auto w = open(u"X"_s);
    w->cmdPreviousresult_Click();
    auto *previous = qobject_cast<frmPrevious *>(forms::findDefaultInstance(u"frmPrevious"_s));
    ASSERT_NE(previous, nullptr);
    forms::FlexGrid &list = *previous->grdList;
    ASSERT_EQ(list.Rows(), 2);
    list.setRow(1);
    previous->grdList_DblClick();
    EXPECT_EQ(previous->txtInterpretation->Text().trimmed(),
              u"This reading is stored, but it is too large to be shown here: it takes 33.0 MB,"
              u" and a reading shown here can take at most 32.0 MB. Its words show when the"
              u" result is opened."_s);
}

// A reading stored too large for the reader shows in each panel of the result
// window as the Prev Results viewer shows it: a plain word in the panel, never
// an error box or an empty panel. The window's previous-results panel, its
// versions panel and its template preview.
TEST_P(PreviousTest, ATooLargeReadingIsSaidPlainlyInEveryPanel)
{
    PromptScript prompts; // no box at all
    const QString huge = u"{\\rtf1 "_s + QString(33 * 1024 * 1024, u'x') + u'}';
    const QString plainWord = u"This reading is stored, but it is too large to be shown here: it"
                              u" takes 33.0 MB, and a reading shown here can take at most 32.0"
                              u" MB."_s;
    oldChest();
    db().execute(u"UPDATE radiology.tbXRResult SET Interpretation = ? WHERE RequestNum = 'XR090'"_s,
                 {huge});
    storedResult(u"Heart normal."_s, true);
    version(1, kFirst, huge, u"Typo"_s, QString());
    templ(u"XR"_s, u"BIG"_s, u"BIG TEMPLATE"_s, huge, u"0"_s);
    auto w = open(u"V"_s);

    w->optAll->setValue(true);
    int previous = 0;
    for (int r = 1; r < w->grdList->Rows(); ++r) {
        for (int c = 0; c < w->grdList->Cols(); ++c) {
            if (w->grdList->TextMatrix(r, c).trimmed() == u"XR090"_s) {
                previous = r;
            }
        }
    }
    ASSERT_GT(previous, 0) << "the earlier result is listed";
    w->grdList->setRow(previous);
    w->grdList_DblClick();
    EXPECT_EQ(w->txtViewPrevInterpret->Text().trimmed(),
              plainWord + u" Its words show when the result is opened."_s);

    w->cmdView->click();
    w->grdVersions->setRow(1);
    w->grdVersions_DblClick();
    EXPECT_EQ(w->txtPrevResult->Text().trimmed(), plainWord);
    w->cmdCloseVersion->click();
    w->imgClosePrevious->click();

    w->txtInterpretSearch->setText(u"BIG"_s);
    w->cmdCodedTemp->click();
    int big = 0;
    for (int r = 1; r < w->grdInterpretations->Rows(); ++r) {
        if (w->grdInterpretations->Cols() > 2
            && w->grdInterpretations->TextMatrix(r, 2).trimmed() == u"BIG"_s) {
            big = r;
        }
    }
    ASSERT_GT(big, 0) << "the template is listed";
    w->grdInterpretations->setRow(big);
    w->PreviewTemplate();
    EXPECT_EQ(w->txtInterpretPreview->Text().trimmed(), plainWord);
    EXPECT_EQ(prompts.pending(), 0);
}

// "Prev Results" and the window's own previous-results panel need right 36 and
// the workstation's flag, as the worklist's earlier files do: with either off
// the button is disabled, pressing it (or F7) opens no list, and the panel lists
// nothing.
TEST_P(PreviousTest, PrevResultsNeedsTheRightAndTheWorkstation)
{
    oldChest();
    struct Case
    {
        const char *name;
        bool right;
        bool workstation;
    };
    const Case cases[] = {
        {"right and workstation", true, true},
        {"workstation without the right", false, true},
        {"right on a workstation without the flag", true, false},
        {"neither", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        gRightPreviousResults = c.right;
        gWorkstationPrevResults = c.workstation;
        const bool allowed = c.right && c.workstation;
        auto w = open(u"X"_s);
        EXPECT_EQ(w->cmdPreviousresult->isEnabled(), allowed);
        int f7 = forms::vbKeyF1 + 6;
        w->Form_KeyDown(f7, 0);
        w->cmdPreviousresult_Click();
        QPointer<forms::Form> previous = forms::findDefaultInstance(u"frmPrevious"_s);
        EXPECT_EQ(previous && previous->isVisible(), allowed);
        if (previous) {
            previous->unload();
        }
        w->choosePanelSection(QString());
        EXPECT_EQ(w->grdList->Rows() > 1 && w->grdList->TextMatrix(1, 1) == u"XR090"_s, allowed);
        previous = forms::findDefaultInstance(u"frmPrevious"_s);
        if (previous) {
            previous->unload();
        }
    }
}

// A patient without results: a header and one empty row, an empty viewer, no
// message, and a double-click that changes nothing; also on the first load.
TEST_P(PreviousTest, PatientWithoutResults)
{
    PromptScript prompts;
    frmPrevious w;
    w.openFor(u"H999"_s, u"Nobody, Jane"_s);
    EXPECT_EQ(w.grdList->Rows(), 2);
    w.grdList->setRow(1);
    w.grdList_DblClick();
    EXPECT_TRUE(w.txtInterpretation->Text().trimmed().isEmpty());
    int key = forms::vbKeyEscape;
    w.Form_KeyDown(key, 0);
    EXPECT_FALSE(w.isLoaded());
}

// Unified sections: the current section's button lists that section; another
// button lists its own; a current section past the eleventh button selects
// none and lists every section.
TEST_P(PreviousTest, SectionButtons)
{
    gUnifiedSections = true;
    resultOf(u"tbXRResult"_s, u"XR"_s, u"XR090"_s, u"H100"_s, u"CHEST PA"_s, u"x"_s, kFirst);
    resultOf(u"tbCTResult"_s, u"CT"_s, u"CT050"_s, u"H100"_s, u"CT BRAIN"_s, u"y"_s, kSecond);
    sectionsOfTheUser({u"XR"_s, u"CT"_s});
    gGtype = u"1"_s;
    {
        frmPrevious w;
        w.openFor(u"H100"_s, u"Dela Cruz, Maria"_s);
        EXPECT_EQ(w.optDepartment(1).text(), u"XR"_s);
        EXPECT_EQ(w.optDepartment(2).text(), u"CT"_s);
        EXPECT_TRUE(w.optDepartment(1).Value());
        EXPECT_TRUE(w.optDepartment(3).isHidden());
        EXPECT_EQ(w.Filter, u"XR"_s);
        ASSERT_EQ(w.grdList->Rows(), 2);
        EXPECT_EQ(w.grdList->TextMatrix(1, 1), u"XR090"_s);
        w.optDepartment(2).setValue(true);
        ASSERT_EQ(w.grdList->Rows(), 2);
        EXPECT_EQ(w.grdList->TextMatrix(1, 1), u"CT050"_s);
        EXPECT_EQ(w.grdList->ColWidth(18), 0) << "every list sets the widths again";
    }
    // Twelve more sections of the user's department: the current one is the
    // thirteenth.
    twelveMoreSections();
    resultOf(u"tbResultMaster"_s, u"S12"_s, u"S1201"_s, u"H100"_s, u"OTHER"_s, u"z"_s, kThird);
    gGtype = u"22"_s;
    frmPrevious w;
    w.openFor(u"H100"_s, u"Dela Cruz, Maria"_s);
    EXPECT_FALSE(w.optDepartment(11).isHidden());
    for (const int i : w.optDepartment.indexes()) {
        EXPECT_FALSE(w.optDepartment(i).Value()) << i;
    }
    EXPECT_TRUE(w.Filter.isEmpty());
    EXPECT_EQ(w.grdList->Rows(), 4) << "every section";
    EXPECT_EQ(w.caption(), u"Previous Results ( Dela Cruz, Maria )"_s);
}

// The draft history from the result window: the caption with the kind, the
// versions of the request, a reading with apostrophes, none for another
// request, and the section buttons that leave the program's section alone.
TEST_P(PreviousTest, DraftHistory)
{
    threeVersions();
    auto w = open(u"V"_s);
    forms::test::ModalScript modals;
    bool played = false;
    modals.on<frmResultHistory>([&](frmResultHistory &h) {
        played = true;
        EXPECT_EQ(h.caption(), u"Draft  Result History ( Dela Cruz, Maria Santos )"_s);
        EXPECT_EQ(h.lblViewResult->text(), u"Draft  Result History "_s);
        ASSERT_EQ(h.grdList->Rows(), 4);
        EXPECT_EQ(h.grdList->TextMatrix(1, 2), u"1"_s);
        EXPECT_EQ(h.grdList->TextMatrix(1, 12), u"XR|XR100"_s);
        EXPECT_EQ(h.grdList->TextMatrix(1, 17), u"Verified"_s) << "no draft saved";
        EXPECT_NEAR(h.grdList->ColWidth(5), 2000, 15);
        EXPECT_EQ(h.grdList->ColWidth(3), 0);
        h.grdList->setRow(1);
        h.grdList_DblClick();
        EXPECT_EQ(h.txtInterpretation->Text(), u"Patient's first reading.\n"_s);
        h.unload();
    });
    w->cmdDraftHistory_Click();
    EXPECT_TRUE(played);

    // Another request has no history: the header alone, and a double-click
    // changes nothing.
    frmResultHistory none;
    none.setHospNum(u"H100"_s);
    none.setDraftVerified(u"Draft "_s);
    none.setRequestNum(u"XR999"_s);
    none.load();
    EXPECT_EQ(none.grdList->Rows(), 1);
    none.grdList_DblClick();
    EXPECT_TRUE(none.txtInterpretation->Text().trimmed().isEmpty());
}

TEST_P(PreviousTest, DraftHistorySectionButtons)
{
    threeVersions();
    gUnifiedSections = true;
    sectionsOfTheUser({u"XR"_s, u"CT"_s});
    StoredProcs::SetCurrentSection(db(), gEmployeeCode, u"CT"_s);
    ASSERT_EQ(gRevenueID, u"CT"_s);
    frmResultHistory h;
    h.setHospNum(u"H100"_s);
    h.setDraftVerified(u"Draft "_s);
    h.setRequestNum(u"XR100"_s);
    h.load();
    EXPECT_TRUE(h.optDepartment(2).Value());
    EXPECT_EQ(h.grdList->Rows(), 1) << "no history under CT";
    h.optDepartment(1).setValue(true);
    EXPECT_EQ(h.grdList->Rows(), 4);
    EXPECT_EQ(h.Section, u"XR"_s);
    EXPECT_EQ(gRevenueID, u"CT"_s) << "the program's section stays";

    // Past the eleventh button: no button, every section's history.
    twelveMoreSections();
    gGtype = u"22"_s;
    frmResultHistory all;
    all.setHospNum(u"H100"_s);
    all.setDraftVerified(u"Draft "_s);
    all.setRequestNum(u"XR100"_s);
    all.load();
    EXPECT_TRUE(all.Section.isEmpty());
    EXPECT_EQ(all.grdList->Rows(), 4);
}

// The result window's own previous-results panel: its section buttons list
// the patient's results of a section, or say there are none; a double-click
// shows the reading with its date and reader.
TEST_P(PreviousTest, ResultWindowsOwnPanel)
{
    PromptScript prompts;
    oldChest();
    resultOf(u"tbCTResult"_s,
             u"CT"_s,
             u"CT050"_s,
             u"H100"_s,
             u"CT BRAIN"_s,
             historytest::boldRtf(u"Brain"_s, u" normal."_s),
             kSecond);
    auto w = open(u"X"_s);
    EXPECT_EQ(w->PanelFilter, u"XR"_s);
    w->optCT->setValue(true);
    ASSERT_EQ(w->grdList->Rows(), 2);
    EXPECT_EQ(w->grdList->TextMatrix(1, 1), u"CT050"_s);
    EXPECT_TRUE(w->fraList->isEnabled());
    EXPECT_NEAR(w->grdList->ColWidth(4), 4000, 15);

    gSiteCode = u"DOVRAN"_s;
    prompts.expect(u"No data found!"_s);
    w->OptMRI->setValue(true);
    EXPECT_EQ(w->PanelFilter, u"MS"_s);
    EXPECT_FALSE(w->fraList->isEnabled());
    EXPECT_FALSE(w->SSTab1->isTabEnabled(1));

    w->optAll->setValue(true);
    ASSERT_EQ(w->grdList->Rows(), 3);
    w->grdList->setRow(2);
    w->grdList_DblClick();
    EXPECT_EQ(w->txtViewPrevInterpret->Text(), u"Patient's old chest.\n"_s);
    EXPECT_FALSE(w->txtResultDate1->Text().isEmpty());
    EXPECT_TRUE(w->lblReader1->text().startsWith(u"DR. "_s)) << w->lblReader1->text().toStdString();
    w->Image9_Click();
    EXPECT_FALSE(w->pctPreviousResults->isVisibleTo(w.get()));
}

} // namespace

RIS_INSTANTIATE_DB_TEST(VersionsTest);
RIS_INSTANTIATE_DB_TEST(PreviousTest);
