// The report window: printing releases a result only after the print went out,
// the viewer's own print button, the ward-request mark, export, the
// consignment window and the unload note.
#include "data/frmReport.h"

#include "ReportTestSupport.h"
#include "data/ReportRunner.h"
#include "data/ReportServices.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportViewer.h"
#include "state/Globals.h"
#include "support/forms/DialogScript.h"

#include <QFileInfo>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;
using ModFunc::ReportPath;

namespace reportdata {
namespace {

// One recorded call of the user-update service. SetUp fills it by position as {e, m, a}, so the
// fields must keep the order of the service's arguments.
struct AuditRow
{
    QString employee;
    QString module;
    QString action;
};

// Replaces some of the report services with recorders, so the tests can read what a window logged
// from plain lists. The release mark is the exception: it is counted and still written to the
// table, where released() reads it back.
class frmReportTest : public ReportFixture
{
protected:
    // The base SetUp runs first because the template, the database and the services used below
    // come from the base fixture.
    void SetUp() override
    {
        ReportFixture::SetUp();
        writeSimpleTemplate(u"Result.rpt"_s, u"Verified Result"_s);
        // R1 starts unreleased and R2 already carries '2', so a release of R1 that touched other
        // rows would show as a changed R2.
        db().execute(
            u"INSERT INTO radiology.tbXRResult (RequestNum, RevenueID, HospNum, isReleased)"
            u" VALUES ('R1', 'XR', 'H1', ''), ('R2', 'XR', 'H1', '2')"_s);
        auto &s = reportServices();
        s.currentResultTable = [] { return u"tbXRResult"_s; };
        s.currentSectionForm = [] { return u"XRAY"_s; };
        // The init capture copies the present service into mark before the assignment replaces it.
        // The wrapper can therefore count and then forward; calling through the service table
        // instead would make it call itself.
        s.markResultReleased = [this, mark = s.markResultReleased](
                                   const QString &r, const QString &h, const QString &t) {
            ++m_releases;
            return mark(r, h, t);
        };
        // This recorder and the two after it forward nothing: the entries end in the lists, and
        // tests check them there instead of in tables.
        s.logUserUpdate = [this](const QString &e, const QString &m, const QString &a) {
            m_audit.append({e, m, a});
        };
        s.updateLogFile
            = [this](const QString &e, const QString &note) { m_trail << e + u'|' + note; };
        s.newLogUpdateLogFile
            = [this](const QString &e, const QString &r) { m_wardLog << e + u'|' + r; };
    }

    // Loads the result template and shows it as result printing does; step plays
    // the user in the window.
    void showResult(const QString &type,
                    const std::function<void(frmReport &)> &step,
                    const QString &request = u"R1"_s)
    {
        // Closing the window clears the global report, so the template is loaded anew for each
        // showing.
        ModFunc::LoadReport(ReportPath(u"Result.rpt"_s), u"RADIOLOGY"_s, {});
        // A failed ASSERT leaves just this helper, not the calling test, so the checks after
        // showResult still run.
        ASSERT_TRUE(gReportLoaded);
        // The handler is registered before ShowReport because that call runs it before returning.
        // Checks placed after showResult therefore see the state after the window has closed.
        m_modals.on<frmReport>([&](frmReport &w) {
            step(w);
            // A step may already have closed the window, by the viewer's button or cmdClose_Click.
            // Closing is then skipped, so the unload does not run twice.
            if (w.isLoaded()) {
                w.cmdClose_Click();
            }
        });
        // The request, H1 and A1 passed here come back in the audit text as {R1}, HOSPNUM:H1 and
        // IDNUM:A1.
        ModFunc::ShowReport(false, u"Result"_s, false, 1, type, {}, request, u"H1"_s, u"A1"_s);
    }

    QString released(const QString &request)
    {
        return db()
            .scalar(u"SELECT isReleased FROM radiology.tbXRResult WHERE requestnum = ?"_s,
                    {request})
            .toText();
    }

    // Counts attempts, not successes: the wrapper adds one before it forwards, so a mark that
    // fails is counted too.
    int m_releases = 0;
    QList<AuditRow> m_audit;
    // Entries have the form employee|note, for example "EMP01|Exit Verification of Result; ".
    QStringList m_trail;
    QStringList m_wardLog;
};

TEST_P(frmReportTest, CancelledPrintReleasesNothingAndEachAcceptedOneReleasesOnce)
{
    // Three presses in one window: the first is cancelled at the print dialog, the other two go
    // out. That gives three dialogs but two releases and two audit rows.
    showResult(u"PRINTRESULT"_s, [&](frmReport &w) {
        EXPECT_EQ(w.REsultTable, u"tbXRResult"_s);
        EXPECT_EQ(w.UserID, u"EMP01"_s);
        m_acceptPrintDialog = false;
        w.cmdPrint_Click();
        EXPECT_EQ(m_printDialogs, 1);
        EXPECT_FALSE(printed());
        EXPECT_EQ(released(u"R1"_s), u""_s);
        EXPECT_TRUE(m_audit.isEmpty());

        m_acceptPrintDialog = true;
        w.cmdPrint_Click();
        EXPECT_TRUE(printedText().contains(u"Verified Result"_s))
            << printedText().toStdString() << printed();
        EXPECT_EQ(released(u"R1"_s), u"1"_s);
        // The mark is set by request number, so R2 keeps its '2' while R1 goes from empty to '1'.
        EXPECT_EQ(released(u"R2"_s), u"2"_s);
        ASSERT_EQ(m_audit.size(), 1);
        EXPECT_EQ(m_audit[0].employee, u"EMP01"_s);
        EXPECT_EQ(m_audit[0].module, u"XRAY"_s);
        EXPECT_EQ(m_audit[0].action, u"RELEASED VERIFIED RESULT{R1}; HOSPNUM:H1 ;IDNUM:A1"_s);
        EXPECT_TRUE(w.isLoaded()); // the window stays open after printing

        // every accepted print is released and audited again
        w.cmdPrint_Click();
        EXPECT_EQ(m_printDialogs, 3);
        EXPECT_EQ(m_releases, 2);
        EXPECT_EQ(m_audit.size(), 2);
    });
    // The exit note belongs to closing the window, not to printing, so three presses still leave a
    // single entry.
    EXPECT_EQ(m_trail, QStringList{u"EMP01|Exit Verification of Result; "_s});
    EXPECT_FALSE(gReport);
}

TEST_P(frmReportTest, ReleaseThatCannotBeSetIsToldAndTheAuditRowRecordsThePrint)
{
    struct Case
    {
        const char *name;
        QString table;
        QString request;
        QStringList prompts;
    };
    // In the first case the table text makes the update statement fail, which gives the database
    // message and then the general one. In the second the statement finds no row for R9, so the
    // general message comes alone.
    const Case cases[] = {
        {"update fails",
         u"tbXRResult WHERE 1=1; --"_s,
         u"R1"_s,
         {u"unable to update as isReleased."_s,
          u"The result of request R1 was printed but could not be marked released."_s}},
        {"no result row",
         u"tbXRResult"_s,
         u"R9"_s,
         {u"The result of request R9 was printed but could not be marked released."_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_audit.clear();
        // The prompt texts pile up over both cases. Remembering the count here lets mid(before)
        // below compare this case's prompts alone, in their order.
        const qsizetype before = m_prompts.texts().size();
        reportServices().currentResultTable = [&] { return c.table; };
        // Expected before the window is shown, since the prompts come up while showResult is still
        // running.
        for (const auto &p : c.prompts) {
            m_prompts.expect(p);
        }
        showResult(
            u"PRINTRESULT"_s, [&](frmReport &w) { w.cmdPrint_Click(); }, c.request);
        EXPECT_TRUE(printed());
        EXPECT_EQ(m_prompts.pending(), 0);
        EXPECT_EQ(m_prompts.texts().mid(before), c.prompts);
        EXPECT_EQ(released(u"R1"_s), u""_s);
        ASSERT_EQ(m_audit.size(), 1);
        EXPECT_EQ(m_audit[0].employee, u"EMP01"_s);
        EXPECT_EQ(m_audit[0].module, u"XRAY"_s);
        // The action starts with PRINTED RESULT instead of RELEASED VERIFIED RESULT, so the audit
        // keeps the print without claiming a release.
        EXPECT_EQ(m_audit[0].action, u"PRINTED RESULT{%1}; HOSPNUM:H1 ;IDNUM:A1"_s.arg(c.request));
    }
}

TEST_P(frmReportTest, FailedAuditRowIsShownAfterTheRelease)
{
    // Takes the place of the recorder from SetUp. R1 must still end as '1', which holds because
    // the mark is written before the audit row and is not undone when that row fails.
    reportServices().logUserUpdate = [](const QString &, const QString &, const QString &) {
        throw std::runtime_error("audit log unavailable");
    };
    m_prompts.expect(u"audit log unavailable"_s);
    showResult(u"PRINTRESULT"_s, [&](frmReport &w) { w.cmdPrint_Click(); });
    EXPECT_EQ(released(u"R1"_s), u"1"_s);
    EXPECT_EQ(m_prompts.pending(), 0);
}

TEST_P(frmReportTest, ViewOnlyResultCannotBePrinted)
{
    // There are two ways to print, the window's own button and the viewer's, and both must be
    // disabled for this type.
    showResult(u"VIEWRESULTONLY"_s, [&](frmReport &w) {
        EXPECT_FALSE(w.cmdPrint->isEnabled());
        EXPECT_EQ(w.cmdPrint->toolTip(),
                  u"Please notify IT department for result printing access."_s);
        EXPECT_FALSE(w.crvReport->printButton()->isEnabled());
    });
    EXPECT_EQ(m_trail, QStringList{u"EMP01|Exit Verification of Result; "_s});
}

TEST_P(frmReportTest, FailedUnloadNoteIsShownAndTheWindowClosesAllTheSame)
{
    reportServices().updateLogFile
        = [](const QString &, const QString &) { throw std::runtime_error("trail unavailable"); };
    // Raised beforehand so that the false checked at the end has to come from showing and closing
    // the window, even though the note threw.
    gReportExportEnabled = true;
    m_prompts.expect(u"trail unavailable"_s);
    bool closed = false;
    // The step closes the window itself to read isLoaded directly afterwards; showResult then
    // finds it unloaded and does not close it again.
    showResult({}, [&](frmReport &w) {
        w.cmdClose_Click();
        closed = !w.isLoaded();
    });
    EXPECT_TRUE(closed);
    EXPECT_FALSE(gReportExportEnabled);
    EXPECT_EQ(m_prompts.pending(), 0);
}

TEST_P(frmReportTest, ViewerPrintButtonOnlyPrintsAndCloses)
{
    // The site and the waiting request are the ones with which cmdPrint_Click would mark the ward
    // rows, so the empty ward log below shows that the viewer's button takes another path.
    gSiteCode = u"K7VE"_s;
    gNurseRequestToPrint = u"W1"_s;
    bool closed = false;
    showResult(u"PRINTRESULT"_s, [&](frmReport &w) {
        w.crvReport->printButton()->click();
        closed = !w.isLoaded();
    });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(printedText().contains(u"Verified Result"_s));
    EXPECT_EQ(m_releases, 0);
    EXPECT_TRUE(m_audit.isEmpty());
    EXPECT_EQ(released(u"R1"_s), u""_s);
    EXPECT_TRUE(m_wardLog.isEmpty());
    // the request was handed to this window only: closing it forgets it
    EXPECT_TRUE(gNurseRequestToPrint.isEmpty());
}

TEST_P(frmReportTest, ReportOfAnotherOpenerPrintsWithoutAuditRow)
{
    writeSimpleTemplate(u"Ledger.rpt"_s, u"Ledger"_s);
    ModFunc::LoadReport(ReportPath(u"Ledger.rpt"_s), u"RADIOLOGY"_s, {});
    // The window is set up by hand instead of through ShowReport, so it gets no result type or
    // request and a print has nothing to release or audit.
    frmReport w;
    w.setCaption(u"Ledger"_s);
    w.load();
    w.crvReport->setReportSource(gReport);
    w.crvReport->viewReport();
    w.cmdPrint_Click();
    EXPECT_TRUE(printedText().contains(u"Ledger"_s));
    EXPECT_TRUE(m_audit.isEmpty());
    EXPECT_EQ(released(u"R1"_s), u""_s);
    w.unload();
}

TEST_P(frmReportTest, WardRequestIsTakenAtEveryPressAndMarkedOnlyWhenPrinted)
{
    db().execute(u"INSERT INTO station.tbNurseCommunicationFile (RequestNum, ItemID, RecordStatus)"
                 u" VALUES ('W1', 'XR01', ''), ('W1', 'XR02', ''), ('W2', 'XR01', '')"_s);
    // Sorted by request and item, the list reads W1/XR01, W1/XR02, W2/XR01. Printing W1 must
    // therefore give P, P and an empty text.
    auto statuses = [&] {
        QStringList out;
        for (const auto &r :
             db().select(u"SELECT RecordStatus FROM station.tbNurseCommunicationFile"
                         u" ORDER BY RequestNum, ItemID"_s)) {
            out << r[0].toText();
        }
        return out;
    };
    const QStringList untouched{u""_s, u""_s, u""_s};
    gNurseRequestToPrint = u"W1"_s;
    // At a site other than K7VE a print leaves the request waiting and the rows unmarked; closing
    // the window then clears it.
    gSiteCode = u"OTHER"_s;
    showResult({}, [&](frmReport &w) {
        w.cmdPrint_Click();
        EXPECT_EQ(gNurseRequestToPrint, u"W1"_s);
    });
    EXPECT_EQ(statuses(), untouched);
    EXPECT_TRUE(gNurseRequestToPrint.isEmpty());

    // a cancelled print at the site lets the request go, unmarked, so a later
    // print of another report never marks it
    gSiteCode = u"K7VE"_s;
    showResult({}, [&](frmReport &w) {
        m_acceptPrintDialog = false;
        w.cmdPrint_Click();
        EXPECT_TRUE(gNurseRequestToPrint.isEmpty());
        m_acceptPrintDialog = true;
        w.cmdPrint_Click();
    });
    EXPECT_EQ(statuses(), untouched);
    EXPECT_TRUE(m_wardLog.isEmpty());

    gNurseRequestToPrint = u"W1"_s;
    showResult({}, [&](frmReport &w) { w.cmdPrint_Click(); });
    EXPECT_EQ(statuses(), (QStringList{u"P"_s, u"P"_s, u""_s}));
    // The ward log gets one entry for the request, although two item rows were marked.
    EXPECT_EQ(m_wardLog, QStringList{u"EMP01|W1"_s});
    EXPECT_TRUE(gNurseRequestToPrint.isEmpty());

    // a request handed to a viewer closed without printing is forgotten, so
    // the next report's print marks nothing
    gNurseRequestToPrint = u"W2"_s;
    showResult({}, [](frmReport &) {});
    EXPECT_TRUE(gNurseRequestToPrint.isEmpty());
    showResult({}, [&](frmReport &w) { w.cmdPrint_Click(); });
    EXPECT_EQ(statuses(), (QStringList{u"P"_s, u"P"_s, u""_s}));
    EXPECT_EQ(m_wardLog, QStringList{u"EMP01|W1"_s});

    // with no ward request waiting, a print at the site marks nothing more
    showResult({}, [&](frmReport &w) { w.cmdPrint_Click(); });
    EXPECT_EQ(statuses(), (QStringList{u"P"_s, u"P"_s, u""_s}));
    EXPECT_EQ(m_wardLog, QStringList{u"EMP01|W1"_s});
}

TEST_P(frmReportTest, ExportWritesASpreadsheetAndACancelledDialogNothing)
{
    writeTemplate(u"Logbook.rpt"_s,
                  u"query\nSELECT 'Ana Cruz' AS Patient, 250 AS Amount\nend\n"
                  u"column Patient \"Patient\"\ncolumn Amount \"Amount\" format=number:2\n"_s);
    // The dialogs are answered in this order: the first press is cancelled, the second gets a name
    // without an extension, and the file is then found as logbook.xlsx.
    m_dialogs.expectFileCancelled(forms::test::DialogScript::Kind::Save)
        .expectSave(m_dir.filePath(u"logbook"_s));
    ModFunc::LoadReport(ReportPath(u"Logbook.rpt"_s), u"RADIOLOGY"_s, {});
    m_modals.on<frmReport>([&](frmReport &w) {
        EXPECT_FALSE(w.cmdExport->isHidden());
        w.cmdExport_Click(); // cancelled: no file, no message
        w.cmdExport_Click();
        w.cmdClose_Click();
    });
    ModFunc::ShowReport(false, u"Logbook Report"_s, false, 1, {}, {}, {}, {}, {});
    EXPECT_TRUE(m_prompts.shown().isEmpty());
    ASSERT_EQ(m_dialogs.shown().size(), 2);
    EXPECT_EQ(m_dialogs.shown().first().file.filters, QStringList{u"Microsof Excel (*.xlsx)"_s});
    const QString file = m_dir.filePath(u"logbook.xlsx"_s);
    ASSERT_TRUE(QFileInfo::exists(file));
    // An xlsx file is a zip archive, so unzip can list its parts and print the shared strings,
    // where the heading and the patient's name are looked for.
    EXPECT_TRUE(runTool(u"unzip"_s, {u"-l"_s, file}).contains(u"xl/worksheets/sheet1.xml"_s));
    const QString strings = runTool(u"unzip"_s, {u"-p"_s, file, u"xl/sharedStrings.xml"_s});
    EXPECT_TRUE(strings.contains(u"Patient"_s) && strings.contains(u"Ana Cruz"_s));

    // a file that cannot be written is told, not dropped
    ModFunc::LoadReport(ReportPath(u"Logbook.rpt"_s), u"RADIOLOGY"_s, {});
    // The folders in this path do not exist, so writing fails and the prompt has to name the file.
    const QString answer = m_dir.filePath(u"no/such/folder/logbook.xlsx"_s);
    m_dialogs.expectSave(answer);
    m_modals.on<frmReport>([&](frmReport &w) {
        w.cmdExport_Click();
        w.cmdClose_Click();
    });
    m_prompts.expectContaining(u"logbook.xlsx"_s);
    ModFunc::ShowReport(false, u"Logbook Report"_s, false, 1, {}, {}, {}, {}, {});
    EXPECT_EQ(m_prompts.pending(), 0);
    EXPECT_FALSE(QFileInfo::exists(answer));
}

TEST_P(frmReportTest, AddConsignmentOpensTheConsignmentWindowOverTheViewer)
{
    writeSimpleTemplate(u"CathlabInventoryReportNonConsignment.rpt"_s, u"Cath Lab"_s);
    ModFunc::LoadReport(
        ReportPath(u"CathlabInventoryReportNonConsignment.rpt"_s), u"INVENTORY"_s, {});
    bool viewerOpen = false;
    m_modals.on<frmReport>([&](frmReport &w) {
        w.cmdCathAddCon_Click();
        viewerOpen = w.isLoaded();
        w.cmdClose_Click();
    });
    // Closes the consignment window at once so that cmdCathAddCon_Click returns and the viewer's
    // state can be read.
    m_modals.on(u"frmCathLabCon"_s, [](forms::Form &f) { f.unload(); });
    ModFunc::ShowReport(false, u"Inventory"_s, false, 1, {}, {}, {}, {}, {});
    // The viewer comes first, then the window opened over it. That one is listed by its class,
    // although its handler was registered as frmCathLabCon.
    EXPECT_EQ(m_modals.shown(), (QStringList{u"frmReport"_s, u"forms::PlaceholderWindow"_s}));
    EXPECT_TRUE(viewerOpen);
}

// Parameterised tests do not run until their suite is instantiated.
RIS_INSTANTIATE_DB_TEST(frmReportTest);

} // namespace
} // namespace reportdata
