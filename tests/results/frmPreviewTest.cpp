// The print preview: its pages from the Preview command, paging, zoom limits,
// and its Print, which checks the print right, prints from the print row and
// releases a verified result with its audit entry only when that succeeded.
#include "PrintingTestSupport.h"

#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Views.h"
#include "results/printing/ResultPrintCommands.h"
#include "results/printing/frmPreview.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/UserRights.h"

#include "platform/reporting/Printing.h"

#include <QFile>
#include <QPrinter>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

using namespace Qt::StringLiterals;
using namespace ResultPrinting;

namespace printingtest {
namespace {

// Each test drives the one shared preview form, reading its state through the reference that
// preview() returns and the outcome from the database. SetUp establishes a user with the print
// right and the section table tbXRResult; tests needing something else change those globals
// themselves.
class frmPreviewTest : public PrintingFixture
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, so nothing it does can overwrite the globals set after it.
        PrintingFixture::SetUp();
        gResultTable = u"tbXRResult"_s;
        gResultPrintMode = 3;
        gRightPrintResult = true;
    }

    // The Preview command in print mode 3 for the patient: the shared preview
    // shows the drawn pages.
    frmPreview &preview(const PatientRequest &p, int findings)
    {
        // The number of findings steers the page count: 30 give three pages in the paging test, 2
        // give one.
        ResultPage page = loadedWindowPage(u"DEMO"_s);
        cmdPrint1_Click(db(), windowValues(p, numberedResult(findings, p.hospNum)), options(), page);
        frmPreview &f = frmPreview::shared();
        // Called directly, so the checks do not depend on the window system activating the window.
        f.Form_Activate();
        return f;
    }

    // Gives "1" once the result is released. Qt treats a null and an empty string as equal, so the
    // QString() the tests compare with matches either.
    QString released(const QString &requestNum)
    {
        return db().scalar(u"SELECT isReleased FROM radiology.tbXRResult WHERE RequestNum = ?"_s, {requestNum}).toText();
    }

    // Counts over the whole log without a filter by request, so a second print within one test
    // must reckon with the entries of the first. Entries beginning with PRINTED stay out of the
    // count.
    int releaseAudits()
    {
        return int(db().scalar(u"SELECT COUNT(*) FROM build_file.tbLogUserUpdate WHERE Action LIKE 'RELEASED%'"_s)
                       .toInt());
    }
};

TEST_P(frmPreviewTest, PagesOfTheComposedResult)
{
    // The closing true sets this request apart from the one in the draft test, which leaves it out
    // and prints as "Unofficial Result".
    const PatientRequest p{u"X0002"_s, u"H1002"_s, u"Reyes"_s, u"Maria"_s, u"Luz"_s, u"XR"_s, true};
    addRequest(p);
    frmPreview &f = preview(p, 30);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.caption(), u"Reyes, Maria Luz"_s);
    // With the variable unset the string is empty and nothing is written. Set to a path, it saves
    // the first page there and the whole window beside it, for looking at by eye.
    const QString png = QString::fromLocal8Bit(qgetenv("RIS_PREVIEW_PICTURE"));
    if (!png.isEmpty()) {
        f.picPreview(0).save(png);
        f.resize(1280, 900);
        f.Form_Resize();
        f.grab().save(png + u".window.png"_s);
    }
    // Fatal on a wrong count, because the next lines reach for the third page. Tabs count from 1
    // and pictures from 0, so that page is Caption(3) but picPreview(2).
    ASSERT_EQ(f.tabPreview->Count(), 3);
    EXPECT_EQ(f.tabPreview->Caption(3), u"Page 3"_s);
    EXPECT_EQ(f.pageCount(), 3);
    EXPECT_FALSE(f.picPreview(2).isNull());
    EXPECT_EQ(f.Label2->text(), u"Page 1 of 3"_s);
    EXPECT_FALSE(f.cmdPrevious->isEnabled());
    EXPECT_TRUE(f.cmdNext->isEnabled());
    f.cmdNext->click();
    EXPECT_EQ(f.Label2->text(), u"Page 2 of 3"_s);
    EXPECT_EQ(f.tabPreview->SelectedIndex(), 2);
    f.cmdEnd->click();
    EXPECT_EQ(f.Label2->text(), u"Page 3 of 3"_s);
    EXPECT_FALSE(f.cmdNext->isEnabled());
    // Page 1 already has its tab, so adding it again must not make a fourth.
    f.AddPage(1);
    EXPECT_EQ(f.tabPreview->Count(), 3);
    // The hidden boxes carry the request to the Print command.
    EXPECT_EQ(f.txtReqNum->text(), u"X0002"_s);
    EXPECT_EQ(f.txtUserid->text(), u"EMP01"_s);
    EXPECT_EQ(f.txtrevType->text(), u"1"_s);

    // The next preview, of one page, starts afresh.
    const PatientRequest other{u"X0003"_s, u"H2003"_s, u"Tan"_s, u"Pedro"_s, u"Go"_s};
    addRequest(other);
    frmPreview &g = preview(other, 2);
    // Both references name the same object, so the counts below show that the three earlier tabs
    // were cleared and not merely left behind in another window.
    EXPECT_EQ(&g, &f);
    EXPECT_EQ(g.tabPreview->Count(), 1);
    EXPECT_EQ(g.pageCount(), 1);
    EXPECT_EQ(g.Label2->text(), u"Page 1 of 1"_s);
    EXPECT_EQ(g.caption(), u"Tan, Pedro Go"_s);
}

TEST_P(frmPreviewTest, OnePageZoomLimitsAndKeys)
{
    const PatientRequest p{u"X0001"_s, u"H1001"_s, u"Dela Cruz"_s, u"Juan"_s, u"Abad"_s};
    addRequest(p);
    frmPreview &f = preview(p, 2);
    EXPECT_EQ(f.tabPreview->Count(), 1);
    EXPECT_EQ(f.Label2->text(), u"Page 1 of 1"_s);
    // The casts give the list one element type; the controls are of different classes, and a
    // braced list cannot be deduced from a mixture.
    for (QWidget *w : {static_cast<QWidget *>(f.Slider1), static_cast<QWidget *>(f.cmdStart),
                       static_cast<QWidget *>(f.cmdPrevious), static_cast<QWidget *>(f.cmdNext),
                       static_cast<QWidget *>(f.cmdEnd)}) {
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    }
    EXPECT_EQ(f.ZoomPercent, 100);
    EXPECT_EQ(f.cboPercent->ListCount(), 18);
    // Twelve presses starting from 100 must stop at 200, and the page is then drawn at 200 / 100 =
    // 2 times its picture's width.
    for (int i = 0; i < 12; ++i) {
        f.Form_KeyDown(107, 0);
    }
    EXPECT_EQ(f.ZoomPercent, 200);
    EXPECT_EQ(f.picChild->width(), f.picPreview(0).width() * 2);
    // The twenty clicks go down from 200, not from 100, and must stop at 30.
    for (int i = 0; i < 20; ++i) {
        f.btnPreview(2).click();
    }
    EXPECT_EQ(f.ZoomPercent, 30);
    f.Form_KeyDown(27, 0);
    // The shared object is still read here, so it has to outlive its own unloading.
    EXPECT_FALSE(f.isLoaded());
}

TEST_P(frmPreviewTest, PrintReleasesAVerifiedResultAndAuditsIt)
{
    const PatientRequest p{u"X0002"_s, u"H1002"_s, u"Reyes"_s, u"Maria"_s, u"Luz"_s, u"XR"_s, true};
    addRequest(p);
    frmPreview &f = preview(p, 3);
    f.btnPreview(0).click();
    EXPECT_TRUE(printed());
    EXPECT_TRUE(printedText().contains(u"Reyes, Maria Luz"_s));
    EXPECT_EQ(released(u"X0002"_s), u"1"_s);
    // The entry carries both the request number and the hospital number, so the whole text is
    // compared, not just its beginning.
    EXPECT_EQ(db().scalar(u"SELECT Action FROM build_file.tbLogUserUpdate WHERE Action LIKE 'RELEASED%'"_s).toText(),
              u"RELEASED VERIFIED RESULT{X0002}; HOSPNUM:H1002"_s);
    EXPECT_FALSE(f.isLoaded());
}

// The release goes to the result's own section table, also after the program's
// current section moved on (the worklist opened a request of another section);
// a release that finds no row is told and audited as a print only.
TEST_P(frmPreviewTest, PrintReleasesInTheResultsOwnSection)
{
    const PatientRequest p{u"X0002"_s, u"H1002"_s, u"Reyes"_s, u"Maria"_s, u"Luz"_s, u"XR"_s, true};
    addRequest(p);
    {
        frmPreview &f = preview(p, 3);
        // Changed only after the preview is open, so a Print that took the table from this global
        // at click time would miss the row in tbXRResult.
        gResultTable = u"tbNUCResult"_s;
        f.btnPreview(0).click();
        EXPECT_EQ(released(u"X0002"_s), u"1"_s);
        EXPECT_EQ(releaseAudits(), 1);
    }
    // The window will still hold H1002, so no row matches both numbers any more. Clearing
    // isReleased keeps the 1 from the first print from passing for a new release.
    db().execute(u"UPDATE radiology.tbXRResult SET isReleased = NULL, HospNum = 'H9999'"_s);
    frmPreview &f = preview(p, 3);
    m_prompts.expect(u"The result of request X0002 was printed but could not be marked released."_s, forms::vbOK);
    f.btnPreview(0).click();
    EXPECT_EQ(released(u"X0002"_s), QString());
    // Still 1, the entry of the first print; the second adds only a PRINTED entry.
    EXPECT_EQ(releaseAudits(), 1);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM build_file.tbLogUserUpdate"
                          u" WHERE Action = 'PRINTED RESULT{X0002}; HOSPNUM:H1002'"_s)
                  .toInt(),
              1);
    // Nothing left pending proves that the message really was shown.
    EXPECT_EQ(m_prompts.pending(), 0);
}

TEST_P(frmPreviewTest, PrintOfADraftReleasesNothing)
{
    const PatientRequest p{u"X0001"_s, u"H1001"_s, u"Dela Cruz"_s, u"Juan"_s, u"Abad"_s};
    addRequest(p);
    preview(p, 3).btnPreview(0).click();
    EXPECT_TRUE(printedText().contains(u"Unofficial Result"_s));
    EXPECT_EQ(released(u"X0001"_s), QString());
    EXPECT_EQ(releaseAudits(), 0);
}

TEST_P(frmPreviewTest, ViewOnlyUserPrintsNothingAndReleasesNothing)
{
    const PatientRequest p{u"X0002"_s, u"H1002"_s, u"Reyes"_s, u"Maria"_s, u"Luz"_s, u"XR"_s, true};
    addRequest(p);
    // Withdrawn before the preview opens, yet the refusal is queued only afterwards: viewing stays
    // possible and the right is checked at the Print click.
    gRightPrintResult = false;
    frmPreview &f = preview(p, 3);
    m_prompts.expect(u"Direct Printing Cancelled. (No Access)"_s, forms::vbOK);
    f.btnPreview(0).click();
    EXPECT_FALSE(printed());
    EXPECT_EQ(released(u"X0002"_s), QString());
    EXPECT_EQ(releaseAudits(), 0);
}

TEST_P(frmPreviewTest, FailedPrintReleasesNothing)
{
    const PatientRequest p{u"X0002"_s, u"H1002"_s, u"Reyes"_s, u"Maria"_s, u"Luz"_s, u"XR"_s, true};
    addRequest(p);
    frmPreview &f = preview(p, 3);
    // A factory that yields no printer makes the print fail. It is swapped in after the preview is
    // built, so only the Print click meets it.
    reporting::setPrinterFactory([] { return std::unique_ptr<QPrinter>(); });
    m_prompts.expect(printerErrorMessage(), forms::vbOK);
    f.btnPreview(0).click();
    EXPECT_EQ(released(u"X0002"_s), QString());
    EXPECT_EQ(releaseAudits(), 0);
}

TEST_P(frmPreviewTest, TemplateModePreviewsTheSectionsTemplate)
{
    const PatientRequest p{u"X0002"_s, u"H1002"_s, u"Reyes"_s, u"Maria"_s, u"Luz"_s, u"XR"_s, true};
    addRequest(p);
    // The preview() helper passes the plain options, so this test calls the command itself with a
    // copy in mode 2 and sets the global to match.
    PrintOptions o = options();
    o.printMode = 2;
    gResultPrintMode = 2;
    ResultPage page = loadedWindowPage(u"DEMO"_s);
    cmdPrint1_Click(db(), windowValues(p, numberedResult(3, u"TPL"_s)), o, page);
    frmPreview &f = frmPreview::shared();
    f.Form_Activate();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.caption(), u"Print Result"_s); // the template road leaves the caption
    EXPECT_EQ(f.pageCount(), 1);
    EXPECT_TRUE(page[Part::Patient].contains(u"Reyes, Maria Luz"_s));
    // Its Print prints the template again, for the printer.
    f.btnPreview(0).click();
    EXPECT_TRUE(printedText().contains(u"Finding 003 of TPL"_s));
    // A verified result is released from this mode as well, not only from the drawn pages.
    EXPECT_EQ(released(u"X0002"_s), u"1"_s);
}

// GoogleTest runs TEST_P bodies only for an instantiated suite, so the tests above depend on this
// line.
RIS_INSTANTIATE_DB_TEST(frmPreviewTest);

} // namespace
} // namespace printingtest
