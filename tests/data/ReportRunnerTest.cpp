// The report runner: template resolution, parameter filling, log-on, showing
// and direct printing.
#include "data/ReportRunner.h"

#include "ReportTestSupport.h"
#include "data/frmReport.h"
#include "platform/forms/MsgBox.h"
#include "platform/reporting/Error.h"
#include "platform/reporting/Printing.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportViewer.h"
#include "state/Globals.h"

#include <QFile>
#include <QPrinter>
#include <QPushButton>

#include <functional>

using namespace Qt::StringLiterals;
using ModFunc::ReportPath;

namespace reportdata {
namespace {

// Takes reports from a template file on disk to a window or a printed page and checks the
// messages, globals and output on the way. LoadReport finds and fills a template and leaves it in
// gReport, with gReportLoaded telling whether that worked; ShowReport then shows or prints it.
// LoadAndShowReport and LoadAndPrintReport do both steps in one call. Because this state is
// global, a load has to come before its show. Message boxes are announced in m_prompts before the
// call that raises them, and windows are operated by handlers registered in m_modals.
const QString kTitle = u"Rudozudazo Vidozev Evizuv"_s;
// Three fields of different types, so that filling by position and conversion to a date can be
// tested with one template.
const QString kThreeParams = u"param A text\nparam B date\nparam C number\n"_s;

class ReportRunnerTest : public ReportFixture
{
};

// ShowReport after a failed load has to do nothing at all, so a caller may run the two in a row
// without looking at gReportLoaded in between.
TEST_P(ReportRunnerTest, MissingTemplateIsToldAndNothingIsShownAfterwards)
{
    m_prompts.expect(u"RadioDaily.rpt not exists. Please contact IT Department."_s);
    ModFunc::LoadReport(ReportPath(u"RadioDaily.rpt"_s), u"RADIOLOGY"_s, {});
    EXPECT_FALSE(gReportLoaded);
    ASSERT_EQ(m_prompts.shown().size(), 1);
    EXPECT_EQ(m_prompts.shown()[0].title, kTitle);
    EXPECT_EQ(m_prompts.shown()[0].icon(), forms::vbCritical);
    ModFunc::ShowReport(
        false, u"Daily"_s, false, 1, {}, {}, {}, {}, {}); // no window: the script has none
    EXPECT_TRUE(m_modals.shown().isEmpty());

    // the loaders that print or show tell it the same way and produce nothing
    const std::function<void()> loaders[] = {
        [] { ModFunc::LoadAndPrintReport(ReportPath(u"RadioDaily.rpt"_s), u"RADIOLOGY"_s, {}); },
        [] {
            ModFunc::LoadAndShowReport(
                u"RADIOLOGY"_s, ReportPath(u"RadioDaily.rpt"_s), u"Daily"_s, false, {});
        },
    };
    // Each loader raises its own box, so the expectation is renewed on every pass.
    for (const auto &load : loaders) {
        m_prompts.expect(u"RadioDaily.rpt not exists. Please contact IT Department."_s);
        load();
        EXPECT_EQ(m_prompts.shown().last().title, kTitle);
        EXPECT_EQ(m_prompts.shown().last().icon(), forms::vbCritical);
    }
    EXPECT_FALSE(printed());
    EXPECT_TRUE(m_modals.shown().isEmpty());
}

// A file under customised wins over one of the same name in the main folder, so Both.rpt opens
// customised/Both.rpt although both exist. The name may also carry that folder itself, and a
// backslash in it is accepted. A path that leads out of the Reports folder is refused with a
// message that repeats the path as the caller gave it.
TEST_P(ReportRunnerTest, ResolutionInsideTheReportsFolder)
{
    writeSimpleTemplate(u"Both.rpt"_s, u"Standard"_s);
    writeSimpleTemplate(u"customised/Both.rpt"_s, u"Customised"_s);
    writeSimpleTemplate(u"customised/IncomeReport_Summary_Yearly.rpt"_s, u"Yearly"_s);
    struct Case
    {
        const char *name;
        QString path;
        QString opened; // relative to Reports; empty when refused
        QString message;
    };
    const Case cases[] = {
        {"customised copy wins", ReportPath(u"Both.rpt"_s), u"customised/Both.rpt"_s, {}},
        {"customised folder in the name",
         ReportPath(u"customised\\IncomeReport_Summary_Yearly.rpt"_s),
         u"customised/IncomeReport_Summary_Yearly.rpt"_s,
         {}},
        {"parent folder",
         ReportPath(u"../Both.rpt"_s),
         {},
         u"../Both.rpt is not a report of the Reports folder."_s},
        {"absolute path elsewhere",
         u"/etc/passwd"_s,
         {},
         u"/etc/passwd is not a report of the Reports folder."_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Dropped so that a report left by the case before cannot satisfy the check on gReport.
        gReport.reset();
        if (!c.message.isEmpty()) {
            m_prompts.expect(c.message);
        }
        ModFunc::LoadReport(c.path, u"RADIOLOGY"_s, {});
        // An empty message marks the cases that have to load.
        EXPECT_EQ(gReportLoaded, c.message.isEmpty());
        if (c.message.isEmpty()) {
            ASSERT_TRUE(gReport);
            // Compares the file really opened, which is the only way to tell the customised copy
            // from the standard one.
            EXPECT_EQ(gReport->path(), m_reports + u'/' + c.opened);
        }
    }
    EXPECT_EQ(m_prompts.pending(), 0);
}

// Values are matched to fields by position, not by name. With five values the fourth and fifth are
// left over and ignored; with two, field C keeps no current value. Neither case makes the load
// fail.
TEST_P(ReportRunnerTest, ValuesFillFieldsByPosition)
{
    writeTemplate(u"Three.rpt"_s, kThreeParams);
    struct Case
    {
        const char *name;
        QVariantList values;
        QList<bool> filled;
    };
    const Case cases[] = {
        {"five values for three fields",
         {u"a"_s, u"03/15/2024"_s, 1, u"x"_s, u"y"_s},
         {true, true, true}},
        {"two values for three fields", {u"a"_s, u"03/15/2024"_s}, {true, true, false}},
        {"no values", {}, {false, false, false}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ModFunc::LoadReport(ReportPath(u"Three.rpt"_s), u"RADIOLOGY"_s, c.values);
        ASSERT_TRUE(gReportLoaded);
        QList<bool> filled;
        for (const auto &f : gReport->parameterFields()) {
            filled << f.hasCurrentValue();
        }
        EXPECT_EQ(filled, c.filled);
    }
}

// The same text meets two rules. LoadReport keeps 03/15/2024 as a string, while the loaders that
// print or show read it as month, day and year and store QDate(2024, 3, 15). The extra header line
// formats B, so the printed page shows the conversion too, as 2024-03-15.
TEST_P(ReportRunnerTest, DateTextStaysTextThroughLoadReportAndBecomesADateThroughTheOthers)
{
    writeTemplate(u"Three.rpt"_s, kThreeParams + u"header left \"Day {param:B|yyyy-MM-dd}\"\n"_s);
    const QVariantList values{u"a"_s, u"03/15/2024"_s, 2};

    ModFunc::LoadReport(ReportPath(u"Three.rpt"_s), u"RADIOLOGY"_s, values);
    EXPECT_EQ(gReport->parameterField(u"B"_s).currentValue(), QVariant(u"03/15/2024"_s));

    ModFunc::LoadAndPrintReport(ReportPath(u"Three.rpt"_s), u"RADIOLOGY"_s, values);
    EXPECT_TRUE(gReportLoaded);
    ASSERT_TRUE(gReport); // kept after printing
    EXPECT_EQ(gReport->parameterField(u"B"_s).currentValue(), QVariant(QDate(2024, 3, 15)));
    EXPECT_EQ(gReport->title(), u"Test Hospital"_s);
    EXPECT_EQ(gReport->comments(), u"1 Test Street"_s);
    EXPECT_TRUE(printedText().contains(u"Day 2024-03-15"_s));
    // Direct printing must not ask the user anything.
    EXPECT_EQ(m_printDialogs, 0);

    QVariant seen;
    m_modals.on<frmReport>([&](frmReport &w) {
        // Has to be read while the window is open, because the report is gone once
        // LoadAndShowReport returns. The handler then closes the window itself so that the call
        // can return.
        seen = gReport->parameterField(u"B"_s).currentValue();
        EXPECT_EQ(w.caption(), u"Three"_s);
        w.cmdClose_Click();
    });
    ModFunc::LoadAndShowReport(
        u"RADIOLOGY"_s, ReportPath(u"Three.rpt"_s), u"Three"_s, false, values);
    EXPECT_EQ(seen, QVariant(QDate(2024, 3, 15)));
    EXPECT_FALSE(gReport); // released after the window
}

// Field A is filled first and B, at position 1, then refuses the text. All three loaders tell this
// and leave gReportLoaded false; the print path alone adds the value it was working on, which here
// is "soon" a second time.
TEST_P(ReportRunnerTest, WrongTypeGivesAMessageAndNoReport)
{
    writeTemplate(u"Three.rpt"_s, kThreeParams);
    const QString refusal = u"The report parameter \"B\" needs a date; \"soon\" is not one."_s;

    m_prompts.expect(refusal);
    ModFunc::LoadReport(ReportPath(u"Three.rpt"_s), u"RADIOLOGY"_s, {u"a"_s, u"soon"_s});
    EXPECT_FALSE(gReportLoaded);

    // the print path adds the value at the position the filling reached
    m_prompts.expect(refusal + u" soon"_s);
    ModFunc::LoadAndPrintReport(ReportPath(u"Three.rpt"_s), u"RADIOLOGY"_s, {u"a"_s, u"soon"_s});
    EXPECT_FALSE(gReportLoaded);
    EXPECT_FALSE(printed());

    m_prompts.expect(refusal);
    ModFunc::LoadAndShowReport(
        u"RADIOLOGY"_s, ReportPath(u"Three.rpt"_s), u"Three"_s, false, {u"a"_s, u"soon"_s});
    EXPECT_FALSE(gReportLoaded);
    EXPECT_TRUE(m_modals.shown().isEmpty());
}

// LoadReport and LoadAndShowReport fail silently on an unknown database. LoadAndPrintReport tells
// the failure and adds the value at the position reached: the database is refused before any
// filling, at position 0, so "a" follows; the missing printer is noticed after three fields, at
// position 3, so "x" follows. With no values there is nothing to add.
TEST_P(ReportRunnerTest, OnlyThePrintPathTellsOtherFailuresWithTheValueItReached)
{
    writeTemplate(u"Three.rpt"_s, kThreeParams);
    enum class Loader { Load, Show, Print };
    const QString notHospital = u"\"master\" is not a database of the hospital."_s;
    const QVariantList five{u"a"_s, u"03/15/2024"_s, 1, u"x"_s, u"y"_s};
    struct Case
    {
        const char *name;
        Loader loader;
        QString database;
        QVariantList values;
        bool noPrinter;
        QString message; // empty: none
    };
    const Case cases[] = {
        {"load: unknown database", Loader::Load, u"master"_s, five, false, {}},
        {"show: unknown database", Loader::Show, u"master"_s, five, false, {}},
        {"print: unknown database, before the first value",
         Loader::Print,
         u"master"_s,
         five,
         false,
         notHospital + u" a"_s},
        {"print: unknown database, no values", Loader::Print, u"master"_s, {}, false, notHospital},
        {"print: no printer, after three fields were filled",
         Loader::Print,
         u"RADIOLOGY"_s,
         five,
         true,
         u"No printer is installed on this workstation. x"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.noPrinter) {
            // An empty pointer from the factory stands for a workstation without a printer. The
            // loop does not put the earlier factory back, so a case added after this one would run
            // without a printer too.
            reporting::setPrinterFactory([] { return std::unique_ptr<QPrinter>(); });
        }
        // The list of shown boxes grows over all cases, so the boxes of one case are counted as a
        // difference.
        const qsizetype before = m_prompts.shown().size();
        if (!c.message.isEmpty()) {
            m_prompts.expect(c.message);
        }
        const QString path = ReportPath(u"Three.rpt"_s);
        switch (c.loader) {
        case Loader::Load:
            ModFunc::LoadReport(path, c.database, c.values);
            break;
        case Loader::Show:
            ModFunc::LoadAndShowReport(c.database, path, u"Three"_s, false, c.values);
            break;
        case Loader::Print:
            ModFunc::LoadAndPrintReport(path, c.database, c.values);
            break;
        }
        EXPECT_FALSE(gReportLoaded);
        EXPECT_EQ(m_prompts.shown().size() - before, c.message.isEmpty() ? 0 : 1);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(m_prompts.shown().last().title, kTitle);
        }
    }
    EXPECT_TRUE(m_modals.shown().isEmpty());
    EXPECT_FALSE(printed());
}

// The database part of each table's location is replaced by the caller's, in the caller's
// spelling, and the rest is kept: RADIOLOGY.dbo.tbXRRequest becomes Build_file.dbo.tbXRRequest,
// and radiology.tbXRResult, which has no middle part, becomes Build_file.tbXRResult.
TEST_P(ReportRunnerTest, TablesArePointedAtTheCallersDatabase)
{
    writeTemplate(u"Tables.rpt"_s,
                  u"table RADIOLOGY.dbo.tbXRRequest\ntable radiology.tbXRResult\n"_s);
    ModFunc::LoadReport(ReportPath(u"Tables.rpt"_s), u"Build_file"_s, {});
    ASSERT_TRUE(gReportLoaded);
    EXPECT_EQ(gReport->tables()[0].location(), u"Build_file.dbo.tbXRRequest"_s);
    EXPECT_EQ(gReport->tables()[0].logOnDatabase(), u"Build_file"_s);
    EXPECT_EQ(gReport->tables()[1].location(), u"Build_file.tbXRResult"_s);

    // a database the hospital does not have: the load fails without a message
    ModFunc::LoadReport(ReportPath(u"Tables.rpt"_s), u"master"_s, {});
    EXPECT_FALSE(gReportLoaded);
    EXPECT_TRUE(m_prompts.shown().isEmpty());

    // A location without a database part leaves nothing to replace, and SetTableLogOn throws.
    reporting::DatabaseTable bare(u"tbNoDatabase"_s);
    EXPECT_THROW(ModFunc::SetTableLogOn(bare, u"RADIOLOGY"_s), reporting::Error);
}

// The refused print shows a box and keeps gReport, so the second ShowReport prints the same report
// without another load. Once it has printed, the report is released.
TEST_P(ReportRunnerTest, DirectPrintGivesTheCopiesOrIsRefusedForViewOnlyResults)
{
    writeSimpleTemplate(u"Slip.rpt"_s, u"Charge Slip"_s);
    ModFunc::LoadReport(ReportPath(u"Slip.rpt"_s), u"RADIOLOGY"_s, {});
    m_prompts.expect(u"Direct Printing Cancelled. (No Access)"_s);
    ModFunc::ShowReport(
        false, u"Result"_s, true, 2, u"VIEWRESULTONLY"_s, {}, u"R1"_s, u"H1"_s, u"A1"_s);
    EXPECT_EQ(m_prompts.shown().last().icon(), forms::vbInformation);
    EXPECT_FALSE(printed());
    ASSERT_TRUE(gReport); // the refused report stays loaded

    ModFunc::ShowReport(false, u"Slip"_s, true, 2, {}, {}, {}, {}, {});
    // The template fills one page, so two copies make two pages; counting the text as well shows
    // that each copy has its content.
    EXPECT_EQ(pdfPageCount(printedPdf()), 2);
    EXPECT_EQ(printedText().count(u"Charge Slip"_s), 2);
    EXPECT_EQ(m_printDialogs, 0);
    EXPECT_FALSE(gReport);
    EXPECT_TRUE(m_modals.shown().isEmpty());
}

// The export button appears when either the template name or the caption calls for it; one of the
// two is enough. The consignment button appears here for its own template. Template names are
// compared with their case, so logbookreport.rpt gets no button where LogbookReport.rpt does.
TEST_P(ReportRunnerTest, ViewerButtonsFollowTheTemplateAndTheCaption)
{
    for (const auto &name : {u"LogbookReport.rpt"_s,
                             u"logbookreport.rpt"_s,
                             u"Other.rpt"_s,
                             u"CathlabInventoryReportNonConsignment.rpt"_s}) {
        writeSimpleTemplate(name, name);
    }
    struct Case
    {
        const char *name;
        QString path;
        QString caption;
        bool exportButton;
        bool consignmentButton;
    };
    const Case cases[] = {
        {"export template, any caption",
         ReportPath(u"LogbookReport.rpt"_s),
         u"Anything"_s,
         true,
         false},
        {"export caption, any template",
         ReportPath(u"Other.rpt"_s),
         u"Census Report"_s,
         true,
         false},
        {"neither", ReportPath(u"Other.rpt"_s), u"Anything"_s, false, false},
        {"case differs: no button",
         ReportPath(u"logbookreport.rpt"_s),
         u"Anything"_s,
         false,
         false},
        {"consignment template",
         ReportPath(u"CathlabInventoryReportNonConsignment.rpt"_s),
         u"Inventory"_s,
         false,
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ModFunc::LoadReport(c.path, u"RADIOLOGY"_s, {});
        ASSERT_TRUE(gReportLoaded);
        // Both start as false, so a window that never opened would fail the cases that expect a
        // button.
        bool exportShown = false;
        bool consignmentShown = false;
        m_modals.on<frmReport>([&](frmReport &w) {
            // isHidden() tells whether the button itself was hidden; isVisible() would also be
            // false whenever its window is not on the screen.
            exportShown = !w.cmdExport->isHidden();
            consignmentShown = !w.cmdCathAddCon->isHidden();
            w.cmdClose_Click();
        });
        ModFunc::ShowReport(false, c.caption, false, 1, {}, {}, {}, {}, {});
        EXPECT_EQ(exportShown, c.exportButton);
        EXPECT_EQ(consignmentShown, c.consignmentButton);
    }
}

// LoadAndShowReport goes by the file it opened: once a customised copy exists, that file is
// customised/LogbookReport.rpt and the button disappears. LoadReport followed by ShowReport goes
// by the name asked for, so the very same copy keeps its button.
TEST_P(ReportRunnerTest, LoadAndShowReportTakesTheButtonsOfTheFileItOpened)
{
    writeSimpleTemplate(u"LogbookReport.rpt"_s, u"Standard"_s);
    bool exportShown = false;
    m_modals.on<frmReport>([&](frmReport &w) {
        exportShown = !w.cmdExport->isHidden();
        w.cmdClose_Click();
    });
    ModFunc::LoadAndShowReport(
        u"RADIOLOGY"_s, ReportPath(u"LogbookReport.rpt"_s), u"Logbook"_s, false, {});
    EXPECT_TRUE(exportShown);

    writeSimpleTemplate(u"customised/LogbookReport.rpt"_s, u"Customised"_s);
    // exportShown is still true from the first window, so the false expected below also proves
    // that this handler ran.
    m_modals.on<frmReport>([&](frmReport &w) {
        exportShown = !w.cmdExport->isHidden();
        w.cmdClose_Click();
    });
    ModFunc::LoadAndShowReport(
        u"RADIOLOGY"_s, ReportPath(u"LogbookReport.rpt"_s), u"Logbook"_s, false, {});
    EXPECT_FALSE(exportShown);

    // the same customised template loaded by LoadReport keeps the button
    ModFunc::LoadReport(ReportPath(u"LogbookReport.rpt"_s), u"RADIOLOGY"_s, {});
    m_modals.on<frmReport>([&](frmReport &w) {
        exportShown = !w.cmdExport->isHidden();
        w.cmdClose_Click();
    });
    ModFunc::ShowReport(false, u"Logbook"_s, false, 1, {}, {}, {}, {}, {});
    EXPECT_TRUE(exportShown);
}

// LoadReport works out gReportExportEnabled from the template name and the site code together, and
// closing the viewer clears it. The name counts as it was asked for: the plain income name enables
// the flag although the customised copy is opened, while the same file named through its folder
// does not.
TEST_P(ReportRunnerTest, SiteExportFlagLastsUntilAViewerCloses)
{
    const QString income = u"IncomeReport_Newer.rpt"_s;
    const QString fees = u"UltrasoundProfessionalFeeReportWomenCentre.rpt"_s;
    writeSimpleTemplate(income, u"Income"_s);
    writeSimpleTemplate(fees, u"Fees"_s);
    writeSimpleTemplate(u"customised/"_s + income, u"Customised income"_s);
    struct Case
    {
        const char *name;
        QString templateName;
        QString site;
        bool enabled;
    };
    const Case cases[] = {
        {"income report at MIVO", income, u"MIVO"_s, true},
        {"income report at TREVAN", income, u"TREVAN"_s, false},
        {"women's centre fees at TREVAN", fees, u"TREVAN"_s, true},
        {"women's centre fees at MIVO", fees, u"MIVO"_s, true},
        {"women's centre fees at another site", fees, u"K7VE"_s, false},
        {"income report named through its customised folder",
         u"customised/"_s + income,
         u"MIVO"_s,
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Must be set before the load, which is where the site is looked at.
        gSiteCode = c.site;
        ModFunc::LoadReport(ReportPath(c.templateName), u"RADIOLOGY"_s, {});
        ASSERT_TRUE(gReportLoaded);
        EXPECT_EQ(gReportExportEnabled, c.enabled);
        bool shown = false;
        m_modals.on<frmReport>([&](frmReport &w) {
            // Visible is not enough here; the button must also be usable.
            shown = !w.cmdExport->isHidden() && w.cmdExport->isEnabled();
            w.cmdClose_Click();
        });
        ModFunc::ShowReport(false, u"Income"_s, false, 1, {}, {}, {}, {}, {});
        EXPECT_EQ(shown, c.enabled);
        // Cleared by the close in the handler, so the next report does not inherit the permission.
        EXPECT_FALSE(gReportExportEnabled);
    }

    // the flag is set before the template is looked for
    QFile::remove(m_reports + u'/' + fees);
    gSiteCode = u"MIVO"_s;
    m_prompts.expect(fees + u" not exists. Please contact IT Department."_s);
    ModFunc::LoadReport(ReportPath(fees), u"RADIOLOGY"_s, {});
    EXPECT_FALSE(gReportLoaded);
    // No viewer was opened after the failed load, so nothing has cleared the flag yet.
    EXPECT_TRUE(gReportExportEnabled);
}

// A subreport belongs to the report already loaded. LoadSubreport therefore throws when there is
// none, and also when the loaded template has no subreport of that name. The value H1 goes to the
// subreport's own HospNum field; the main report was loaded without values.
TEST_P(ReportRunnerTest, SubreportsTakeTheirOwnValues)
{
    writeTemplate(u"Result.rpt"_s,
                  u"subreport PatientPhoto place=after\n  param HospNum text\n"
                  u"  header left \"Photo of {param:HospNum} at {title}\"\nendsubreport\n"_s);
    // Relies on no report being loaded yet, so it has to stay ahead of LoadReport.
    EXPECT_THROW(ModFunc::LoadSubreport(u"PatientPhoto"_s, u"Patient_data"_s, {u"H1"_s}),
                 reporting::Error);
    ModFunc::LoadReport(ReportPath(u"Result.rpt"_s), u"RADIOLOGY"_s, {});
    ModFunc::LoadSubreport(u"PatientPhoto"_s, u"Patient_data"_s, {u"H1"_s});
    EXPECT_THROW(ModFunc::LoadSubreport(u"Signature.rpt"_s, u"Build_file"_s, {}), reporting::Error);
    ModFunc::ShowReport(false, u"Result"_s, true, 1, {}, {}, {}, {}, {});
    EXPECT_TRUE(printedText().contains(u"Photo of H1 at Test Hospital"_s));
}

// A leading dot hides a file on Unix-like systems, but it still has to be found. The reports
// folder exists as well, yet answers false because it is not a file.
TEST_P(ReportRunnerTest, FileExistsFindsFilesOnly)
{
    writeSimpleTemplate(u".hidden.rpt"_s, u"x"_s);
    EXPECT_TRUE(ModFunc::FileExists(m_reports + u"/.hidden.rpt"_s));
    EXPECT_FALSE(ModFunc::FileExists(m_reports + u"/none.rpt"_s));
    EXPECT_FALSE(ModFunc::FileExists(m_reports));
}

RIS_INSTANTIATE_DB_TEST(ReportRunnerTest);

} // namespace
} // namespace reportdata
