// The dialog's report procedures (fields by name, positional lists) and the
// dialog played as a clerk through the real report runner.

#include "ReportsTestSupport.h"
#include "data/ReportRunner.h"
#include "data/frmReport.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/reporting/Report.h"
#include "platform/store/Settings.h"
#include "reports/ReportTitles.h"
#include "reports/ReportWindows.h"
#include "reports/frmDateRange.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "support/forms/TemporarySettings.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace reportstest {
namespace {

// Presses OK in the date range dialog for one report code after another and checks what reaches
// the report runner: template path, parameter values and caption. In the first and third tests
// m_runs records each run instead of printing it, so m_runs.calls has to be cleared before every
// dialog. The last test takes the recorder away and plays whole sessions through scripted windows,
// prompts and a save dialog. Those answers are queued before the click that needs them, because
// the click does not return until the windows it opened are finished.
class ProceduresTest : public ReportsTest
{
};

// Flattens the fields to "name=value" strings in the order they were passed, so one list
// comparison covers names, values and order. The values go through toString(), so their types are
// not compared.
QStringList fieldTexts(const reports::NamedValues &fields)
{
    QStringList out;
    for (const auto &[name, value] : fields) {
        out << name + u'=' + value.toString();
    }
    return out;
}

TEST_P(ProceduresTest, NamedReportsFillByNameCloseTheDialogAndShowModeless)
{
    struct Case
    {
        QString code;
        QString templateName;
        // Order counts here: the list is compared whole with fieldTexts(), so a field passed
        // earlier or later than listed fails the case.
        QStringList fields;
        QString caption;
    };
    // The codes mix upper and lower case on purpose, since the dialog has to find a report
    // whatever the case of its code. The loop types no dates and sets no section, so those
    // expected here must be in place when dialog() returns.
    const Case cases[] = {
        {u"bmdaudit"_s,
         u"BMDAudit.rpt"_s,
         {u"Hospital=Test Hospital"_s,
          u"Address=1 Test Street"_s,
          u"@FirstDay=03/02/2026"_s,
          u"@LastDay=03/20/2026"_s,
          u"@RevenueID=BM"_s,
          u"Title=OSTEOPOROSIS Audit Report"_s},
         u"Audit Report"_s},
        {u"MAMMO"_s,
         u"MammographyReport.rpt"_s,
         {u"Hospital=Test Hospital"_s,
          u"Address=1 Test Street"_s,
          u"@FirstDay=03/02/2026"_s,
          u"@LastDay=03/20/2026"_s},
         u"Audit Report"_s},
        {u"audit_mammo"_s,
         u"RadioAudit_MM.rpt"_s,
         {u"Hospital=Test Hospital"_s,
          u"Address=1 Test Street"_s,
          u"@FirstDay=03/02/2026"_s,
          u"@LastDay=03/20/2026"_s,
          u"Title= Audit Report"_s,
          u"@RevenueID=XR"_s},
         u"Audit Report"_s},
        {u"auditbaxu"_s,
         u"RadioAuditBAXU.rpt"_s,
         {u"Hospital=Test Hospital"_s,
          u"Address=1 Test Street"_s,
          u"@FirstDay=03/02/2026"_s,
          u"@LastDay=03/20/2026"_s,
          u"Title= Audit Report"_s,
          u"@RevenueID=XR"_s},
         u"Audit Report"_s},
        {u"incomebaxu"_s,
         u"RadioIncomeReportBAXU.rpt"_s,
         {u"Hospital=Test Hospital"_s,
          u"Address=1 Test Street"_s,
          u"@RevenueID=XR"_s,
          u"Department=X-Ray"_s,
          u"@StartDate=03/02/2026"_s,
          u"@EndDate=03/20/2026"_s},
         u"Income Report"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        // Drops the previous case's run. Without this the size check below would see two calls
        // from the second case on.
        m_runs.calls.clear();
        auto w = dialog(c.code);
        w->cmdOk->click();
        // An assertion rather than an expectation, because first() must not be called on an empty
        // list.
        ASSERT_EQ(m_runs.calls.size(), 1);
        const Call &call = m_runs.calls.first();
        EXPECT_EQ(call.kind, u"named"_s);
        EXPECT_EQ(call.path, m_reports + u'/' + c.templateName);
        EXPECT_EQ(call.database, u"RADIOLOGY"_s);
        EXPECT_EQ(fieldTexts(call.fields), c.fields);
        EXPECT_EQ(call.caption, c.caption);
        EXPECT_FALSE(w->isLoaded()); // the dialog closed itself
    }
    // BMDAUDIT passes "BM" whatever the section.
    gRevenueID = u"CT"_s;
    // The last case of the loop left its call behind. The section was switched to CT before this
    // dialog is made, so a report that followed the section would pass CT here.
    m_runs.calls.clear();
    dialog(u"BMDAUDIT"_s)->cmdOk->click();
    ASSERT_EQ(m_runs.calls.size(), 1);
    EXPECT_TRUE(fieldTexts(m_runs.calls.first().fields).contains(u"@RevenueID=BM"_s));
}

// A field whose name differs only in letter case gets no value.
TEST_P(ProceduresTest, FieldsAreMatchedByTheirExactNames)
{
    // Two pairs of names that differ only in case, and a fifth name that is given no value at all.
    writeTemplate(u"Named.rpt"_s,
                  u"param Hospital text\nparam hospital text\nparam @RevenueID text\n"
                  u"param @revenueid text\nparam Other text\n"_s);
    auto report = reporting::Report::open(m_reports + u"/Named.rpt"_s);
    reports::fillFieldsByName(*report,
                              {{u"Hospital"_s, u"Test Hospital"_s}, {u"@RevenueID"_s, u"BM"_s}});
    const auto &fields = report->parameterFields();
    // All five must survive as separate fields. The count also guards the indexes below, which
    // rely on the fields keeping the order of the template.
    ASSERT_EQ(fields.size(), 5);
    EXPECT_EQ(fields[0].currentValue(), QVariant(u"Test Hospital"_s));
    EXPECT_FALSE(fields[1].hasCurrentValue());
    EXPECT_EQ(fields[2].currentValue(), QVariant(u"BM"_s));
    EXPECT_FALSE(fields[3].hasCurrentValue());
    EXPECT_FALSE(fields[4].hasCurrentValue());
}

TEST_P(ProceduresTest, PositionalProceduresAndTheirQuestion)
{
    // Only names are given here, no template text: m_runs records the runs, and the test compares
    // the values handed over rather than a printed page.
    for (const auto &name : {u"IncomeReport_Newer.rpt"_s,
                             u"DailyProfessionalFeesRevenuePatient.rpt"_s,
                             u"DailyUnsettledProfFees.rpt"_s,
                             u"DiagnosticLog.rpt"_s}) {
        touch(name);
    }
    struct Case
    {
        QString code;
        bool ticked;
        // Zero means that no question is expected. It is free for this use because vbYes and vbNo
        // are both nonzero.
        int answer; // PROFFEES: the answer to the question
        QString kind, caption;
        // These reports take their values by position, so the order of this list is the contract
        // with the template's parameters.
        QVariantList values;
    };
    const QString d1 = u"03/02/2026"_s, d2 = u"03/20/2026"_s, h = u"Test Hospital"_s,
                  a = u"1 Test Street"_s;
    // The last value carries the choice made in the dialog: for INCOME "1" when the section box is
    // ticked and "0" when not, for PROFFEES "1" after Yes and "0" after No. The last two reports
    // end with the section code instead.
    const Case cases[] = {
        {u"income"_s,
         true,
         0,
         u"load"_s,
         u"Income  Report"_s,
         {h, a, u"X-RAY"_s, u"XR"_s, d1, d2, u"1"_s}},
        {u"INCOME"_s,
         false,
         0,
         u"load"_s,
         u"Income  Report"_s,
         {h, a, u"X-RAY"_s, u"XR"_s, d1, d2, u"0"_s}},
        {u"PROFFEES"_s,
         false,
         forms::vbYes,
         u"loadAndShow"_s,
         u"Daily Summary of Professional Fees"_s,
         {h, a, u"E100"_s, u"R09"_s, u"0"_s, d1, d2, u"1"_s}},
        {u"proffees"_s,
         false,
         forms::vbNo,
         u"loadAndShow"_s,
         u"Daily Summary of Professional Fees"_s,
         {h, a, u"E100"_s, u"R09"_s, u"0"_s, d1, d2, u"0"_s}},
        {u"UNPROFFEES"_s,
         false,
         0,
         u"loadAndShow"_s,
         u"Daily Summary of Unsettled Professional Fees"_s,
         {h, a, u"E100"_s, u"0"_s, d1, d2, u"XR"_s}},
        {u"DIAGNOSTICLOG"_s,
         false,
         0,
         u"loadAndShow"_s,
         u"Daily Summary of Professional Fees"_s,
         {h, a, u"E100"_s, u"0"_s, d1, d2, u"XR"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        m_runs.calls.clear();
        auto w = dialog(c.code);
        // Filled in for every case, although only the PROFFEES values contain R09. That report
        // refuses to run while the radiologist is blank.
        w->txtRadioID->setText(u"R09"_s);
        if (c.ticked) {
            w->chkSection->setValue(forms::vbChecked);
        }
        // Must be queued before OK is clicked, since the question comes up inside the click.
        if (c.answer != 0) {
            m_prompts.expect(u"Do you want to include patients exam requests?"_s, c.answer);
        }
        w->cmdOk->click();
        // More than one call is allowed here. Kind and values are read from the first and the
        // caption from the last, so a report that is loaded and then shown in a separate step
        // still passes.
        ASSERT_FALSE(m_runs.calls.isEmpty());
        const Call &first = m_runs.calls.first();
        EXPECT_EQ(first.kind, c.kind);
        EXPECT_EQ(first.values, c.values);
        EXPECT_EQ(m_runs.calls.last().caption, c.caption);
        EXPECT_TRUE(w->isLoaded()); // the positional ones leave the dialog open
        // With vbDefaultButton2 on a Yes/No box, pressing Enter answers No, so the exam requests
        // are left out unless the clerk chooses them.
        if (c.answer != 0) {
            EXPECT_EQ(m_prompts.shown().last().buttons,
                      forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2);
        }
    }
}

// The clerk opens the professional fees as the main window's entry does, leaves
// the radiologist blank, picks one, answers the question and sees the report;
// then runs the radiologist patient list with the export switched on.
TEST_P(ProceduresTest, ClerkRunsTheProfessionalFeesAndExportsThePatientList)
{
    // Takes away the recording runs, so from here OK goes through the real runner. The dialog's
    // name is then freed before registerWindows() registers it again, as a name can be registered
    // only once.
    reports::setReportRuns(nullptr);
    forms::unregisterWindow(u"frmDateRange"_s);
    reports::registerWindows();
    forms::test::TemporarySettings settings;
    // The eight parameters stand in the order in which PROFFEES passes its values. The query only
    // echoes the radiologist and the answer, which is enough for a report with a row in it.
    const QString params
        = u"param Hospital text\nparam Address text\nparam Employee text\n"
          u"param Doctor text\nparam Zero text\nparam StartDate date\n"
          u"param EndDate date\nparam WithRequests text\n"
          u"query\nSELECT CAST(:Doctor AS VARCHAR(20)) AS Doctor,"
          u" CAST(:WithRequests AS VARCHAR(5)) AS WithRequests\nend\n"
          u"column Doctor \"Doctor\" width=30\ncolumn WithRequests \"With\" width=20\n"_s;
    writeTemplate(u"DailyProfessionalFeesRevenuePatient.rpt"_s, params);
    writeTemplate(u"RadiologistPatientList.rpt"_s,
                  u"param Doctor text\nparam StartDate text\nparam EndDate text\nparam Rev text\n"
                  u"param Hospital text\nparam Address text\n"
                  u"query\nSELECT CAST(:Doctor AS VARCHAR(20)) AS Doctor,"
                  u" CAST(:Rev AS VARCHAR(10)) AS Section\nend\n"
                  u"column Doctor \"Doctor\" width=30\ncolumn Section \"Section\" width=20\n"_s);

    // Lives outside the handler because it is read after the modal window has returned. It stays
    // empty if the viewer never opens, and the caption check then fails.
    QString viewerCaption;
    m_modals.on(u"frmDateRange"_s, [&](forms::Form &form) {
        auto &w = static_cast<frmDateRange &>(form);
        EXPECT_FALSE(w.fraRadiologist->isHidden());
        w.mskRange1->setText(u"03/02/2026"_s);
        w.mskRange2->setText(u"03/20/2026"_s);
        // The first OK is pressed with the radiologist still blank, so it must end in this message
        // and leave the dialog open for the next steps.
        m_prompts.expect(u"Provide criteria for Radiologist field."_s);
        w.cmdOk->click();
        EXPECT_EQ(m_prompts.shown().last().title, reports::programTitle());
        EXPECT_EQ(m_prompts.shown().last().icon(), 0);
        // The pick is scripted first, because the button opens the picker and waits for it.
        pickDoctor(m_modals, u"R2"_s);
        w.cmdRadio->click();
        EXPECT_EQ(w.txtRadioID->text(), u"R2"_s);
        EXPECT_EQ(w.txtRadio->text(), u"JOSE REYES"_s);
        m_prompts.expect(u"Do you want to include patients exam requests?"_s, forms::vbYes);
        // Set up inside the dialog's own handler, before the second OK, since the viewer opens on
        // top of the dialog. The caption is read before unload().
        m_modals.on<frmReport>([&](frmReport &viewer) {
            viewerCaption = viewer.caption();
            viewer.unload();
        });
        w.cmdOk->click();
        EXPECT_TRUE(w.isLoaded());
        // A successful run leaves the dialog loaded, so it has to be cancelled for
        // showWindowModal() to return.
        w.cmdCancel->click();
    });
    forms::showWindowModal(u"frmDateRange"_s, {{u"ReportCode"_s, u"PROFFEES"_s}});
    EXPECT_EQ(viewerCaption, u"Daily Summary of Professional Fees"_s);

    // The radiologist patient list with the export on.
    store::SaveSetting(u"TORVIKRADIOLOGY"_s, u"REPORTING"_s, u"EXPORTENABLE"_s, u"True"_s);
    const QString file = m_dir.filePath(u"patients.xlsx"_s);
    m_dialogs.expectSave(file);
    // Without this the first report's caption would still be here if the second viewer never
    // opened.
    viewerCaption.clear();
    m_modals.on(u"frmDateRange"_s, [&](forms::Form &form) {
        auto &w = static_cast<frmDateRange &>(form);
        w.mskRange1->setText(u"03/02/2026"_s);
        w.mskRange2->setText(u"03/20/2026"_s);
        // The radiologist button is not clicked in this run. The pick queued here is the source of
        // the R1 looked for in the sheet.
        pickDoctor(m_modals, u"R1"_s);
        m_prompts.expect(u"Do you want to export the file?"_s, forms::vbYes);
        m_prompts.expect(u"Report was successfully exported to "_s + file);
        m_modals.on<frmReport>([&](frmReport &viewer) {
            viewerCaption = viewer.caption();
            viewer.unload();
        });
        w.cmdOk->click();
        w.cmdCancel->click();
    });
    forms::showWindowModal(u"frmDateRange"_s, {{u"ReportCode"_s, u"RadiologistPatientList"_s}});
    EXPECT_EQ(viewerCaption, u"Radiologist Patient List REPORT"_s);
    ASSERT_FALSE(m_dialogs.shown().isEmpty());
    // This is the name the program suggested, not the one used: the scripted save dialog answers
    // with patients.xlsx.
    const auto &offered = m_dialogs.shown().last().file;
    EXPECT_TRUE(offered.fileName.startsWith(u"RadiologisPatientList_"_s))
        << offered.fileName.toStdString();
    EXPECT_TRUE(offered.fileName.endsWith(u".xlsx"_s));
    ASSERT_TRUE(QFileInfo::exists(file));
    // Masks out the owner's bits, so an empty result means that neither the group nor others can
    // read or write the exported patient data.
    EXPECT_EQ(QFileInfo(file).permissions()
                  & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    // An xlsx file is a zip archive, and unzip -p writes one entry of it to standard output. The
    // shared strings hold the text of the cells, so the echoed radiologist and section must be
    // found there.
    const QString sheet
        = testsupport::runTool(u"unzip"_s, {u"-p"_s, file, u"xl/sharedStrings.xml"_s});
    EXPECT_TRUE(sheet.contains(u"R1"_s)) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(u"XR"_s));
    EXPECT_EQ(m_prompts.shown().last().title, u"Information"_s);
}

// GoogleTest runs TEST_P bodies only for a suite that has been instantiated, so the tests above
// depend on this line.
RIS_INSTANTIATE_DB_TEST(ProceduresTest);

} // namespace
} // namespace reportstest
