// The date-range dialog: its dates, the code comparison, the rights Ok checks,
// the missing-template message, and the dialog played as a clerk would.
#include "reports/frmDateRange.h"

#include "ReportsTestSupport.h"
#include "data/ReportRunner.h"
#include "data/frmReport.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/store/Settings.h"
#include "reports/ReportDates.h"
#include "reports/ReportTitles.h"
#include "reports/ReportWindows.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace reportstest {
namespace {

// These date helpers are plain functions, so the test needs no database. The range covers the
// whole month that holds the given day, as month/day/year texts ready for the two date boxes.
TEST(ReportDates, DefaultRangeAndDateTexts)
{
    struct Case
    {
        QDate today;
        QString start, end;
    };
    // The end is the last day of the month, not the given day: February 10, 2028 gives 02/29
    // because 2028 is a leap year, while February 1, 2026 gives 02/28. December 31 must stay in
    // its own month and year.
    const Case cases[] = {
        {QDate(2026, 1, 31), u"01/01/2026"_s, u"01/31/2026"_s},
        {QDate(2028, 2, 10), u"02/01/2028"_s, u"02/29/2028"_s},
        {QDate(2026, 2, 1), u"02/01/2026"_s, u"02/28/2026"_s},
        {QDate(2026, 12, 31), u"12/01/2026"_s, u"12/31/2026"_s},
    };
    for (const auto &c : cases) {
        const auto [start, end] = reports::defaultRange(c.today);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
    }
    // The month comes first and may have one digit, so 3/9/2026 is March 9 and not September 3.
    EXPECT_EQ(reports::readDate(u"02/29/2028"_s), QDate(2028, 2, 29));
    EXPECT_EQ(reports::readDate(u"3/9/2026"_s), QDate(2026, 3, 9));
    // A day past the end of its month is refused, not carried over into March, and a mask with
    // nothing but its slashes counts as no date.
    for (const auto &text : {u"02/30/2026"_s, u"  /  /    "_s, u"13/01/2026"_s, u"abc"_s}) {
        EXPECT_FALSE(reports::readDate(text)) << text.toStdString();
    }
    EXPECT_EQ(reports::longDate(QDate(2026, 3, 2)), u"March 02, 2026"_s);
}

TEST(ReportTitles, LogbookTitleBySectionAndPatientType)
{
    struct Case
    {
        QString rid, ptype, title;
    };
    const Case cases[] = {
        {u"XR"_s, u"I"_s, u"X-Ray In Patient Logbook Report"_s},
        {u"XR"_s, u"O"_s, u"X-Ray  Out Patient Logbook Report"_s},
        {u"CT"_s, u"i"_s, u"CT-Scan  Out Patient Logbook Report"_s},
        {u"US"_s, {}, u"Ultrasound  Out Patient Logbook Report"_s},
        {u"MR"_s, u"I"_s, u"XRAY Logbook Report"_s},
        {u"xr"_s, u"I"_s, u"XRAY Logbook Report"_s},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(reports::logbookTitle(c.rid, c.ptype, u"XRAY"_s), c.title)
            << c.rid.toStdString() << "/" << c.ptype.toStdString();
    }
}

// Adds nothing to ReportsTest; the separate type gives these tests their own suite name, which
// TEST_P and the instantiation at the end must share.
class DateRangeTest : public ReportsTest
{
};

TEST_P(DateRangeTest, OkChecksTheRangeBeforeAnyReport)
{
    // The template has to exist, or the rows with good dates would end in the missing-file message
    // instead of a run.
    touch(u"RadioAudit.rpt"_s);
    struct Case
    {
        const char *name;
        QString start, end;
        QString message; // empty: the report runs
    };
    // The range may be a single day, but an end one day before the start is refused. February 29
    // passes in 2028, and February 30 is refused with the typed text repeated in the message.
    const Case cases[] = {
        {"equal dates pass", u"03/05/2026"_s, u"03/05/2026"_s, {}},
        {"end before start",
         u"03/05/2026"_s,
         u"03/04/2026"_s,
         u"The ending date must be equal or greater than ending date."_s},
        {"leap day", u"02/29/2028"_s, u"03/01/2028"_s, {}},
        {"not a date", u"02/30/2026"_s, u"03/01/2026"_s, u"Invalid date 02/30/2026."_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is shared by the whole loop, so it is emptied to make the check below speak
        // of this row only.
        m_runs.calls.clear();
        auto w = dialog(u"AUDIT"_s);
        w->mskRange1->setText(c.start);
        w->mskRange2->setText(c.end);
        // The message comes up during the click, so it has to be announced beforehand.
        if (!c.message.isEmpty()) {
            m_prompts.expect(c.message);
        }
        w->cmdOk->click();
        // Exactly one of the two happens: a report run or a message.
        EXPECT_EQ(m_runs.calls.isEmpty(), !c.message.isEmpty());
        // Any busy cursor put up during Ok must be taken down again on the refused path as well as
        // after a run; Qt returns null here once no override is left.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    // Leaving a box with a text that is not a date is refused there.
    auto w = dialog(u"AUDIT"_s);
    w->mskRange2->setText(u"13/13/2026"_s);
    m_prompts.expect(u"Invalid date 13/13/2026."_s);
    bool cancel = false;
    // Setting the text from code does not move the focus, so the handler is called directly. It
    // reports its refusal by turning cancel to true.
    w->mskRange2_Validate(cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(m_prompts.shown().last().icon(), forms::vbCritical);
}

TEST_P(DateRangeTest, CodesInAnyCaseAndOnlyWholeCodes)
{
    // The templates for all the good codes are in place before the loop, so each row can open only
    // the one its own code selects.
    for (const auto &name : {u"Report_inventory.rpt"_s,
                             u"RadioStatDoc.rpt"_s,
                             u"StatisticalReport_perRoomClass.rpt"_s,
                             u"Radiology_CensusReport.rpt"_s,
                             u"RadioCensusV2.rpt"_s,
                             u"RadioCensusV2Count.rpt"_s,
                             u"CensusReportPerItem.rpt"_s,
                             u"Report_TurnAroundTime_Summary.rpt"_s,
                             u"RadioStatCorvale.rpt"_s,
                             u"RadioAudit.rpt"_s}) {
        touch(name);
    }
    struct Case
    {
        QString code;
        QString opened; // empty: nothing opens
    };
    // Letter case is ignored but every other character counts. The turnaround code needs its
    // spaces around the dash, a leading space spoils STAT, and a longer text such as STATS or
    // CENSUS2 is not taken for the code it starts with.
    const Case cases[] = {
        {u"stat"_s, u"Report_inventory.rpt"_s},
        {u"statdoc"_s, u"RadioStatDoc.rpt"_s},
        {u"StatReportPerClass"_s, u"StatisticalReport_perRoomClass.rpt"_s},
        {u"census"_s, u"Radiology_CensusReport.rpt"_s},
        {u"CensusPerSection"_s, u"RadioCensusV2.rpt"_s},
        {u"censusv2"_s, u"RadioCensusV2Count.rpt"_s},
        {u"CENSUSPERITEM"_s, u"CensusReportPerItem.rpt"_s},
        {u"turn around time - summary"_s, u"Report_TurnAroundTime_Summary.rpt"_s},
        {u"statcorvale"_s, u"RadioStatCorvale.rpt"_s},
        {u"audit"_s, u"RadioAudit.rpt"_s},
        {u"TURN AROUND TIME-SUMMARY"_s, {}},
        {u"TURNAROUNDTIME - SUMMARY"_s, {}},
        {u"STATS"_s, {}},
        {u" STAT"_s, {}},
        {u"CENSUS2"_s, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        m_runs.calls.clear();
        auto w = dialog(c.code);
        w->cmdOk->click();
        if (c.opened.isEmpty()) {
            EXPECT_TRUE(m_runs.calls.isEmpty());
        } else {
            // One Ok may make several runs, so only the first is compared. The assertion stops the
            // test before first() is called on an empty list.
            ASSERT_FALSE(m_runs.calls.isEmpty());
            EXPECT_EQ(QFileInfo(m_runs.calls.first().path).fileName(), c.opened);
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// Ok refuses a code whose right the signed-in user lacks, however the code
// reached the dialog: set by the main window's launcher, or left in the dialog
// while another user signed in.
TEST_P(DateRangeTest, OkChecksTheCodesRight)
{
    // The launcher finds windows by name, so the name is freed first and then registered again
    // with the real dialog.
    forms::unregisterWindow(u"frmDateRange"_s);
    reports::registerWindows();
    for (const auto &name : {u"Radiology_CensusReport.rpt"_s,
                             u"RadioAudit.rpt"_s,
                             u"XRMonth.rpt"_s,
                             u"RadCardioLogbook.rpt"_s,
                             u"RadioStatBAXU.rpt"_s,
                             u"CathlabInventoryReportConsignment.rpt"_s,
                             u"ResultType.rpt"_s}) {
        touch(name);
    }
    struct Case
    {
        QString code;
        QString rights;
        QString launcher; // "launcher": opened by name with its code; "left": set on an open dialog
        bool runs;
    };
    // Rights are numbers that each follow a bar. CENSUS runs with 9 and is refused with 10, 31 and
    // 49 together, so holding other rights does not help; AUDIT needs 31, MONTH 10 and
    // CARDIOLOGBOOK 49. The small-letter rows show that changing the case of a code does not get
    // round its right.
    const Case cases[] = {
        {u"CENSUS"_s, u"|9"_s, u"launcher"_s, true},
        {u"CENSUS"_s, u"|10|31|49"_s, u"launcher"_s, false},
        {u"census"_s, u"|10"_s, u"left"_s, false},
        {u"AUDIT"_s, u"|31"_s, u"left"_s, true},
        {u"audit"_s, u"|9|10|49"_s, u"launcher"_s, false},
        {u"MONTH"_s, u"|10"_s, u"launcher"_s, true},
        {u"MONTH"_s, u"|9"_s, u"left"_s, false},
        {u"CARDIOLOGBOOK"_s, u"|49"_s, u"launcher"_s, true},
        {u"CARDIOLOGBOOK"_s, u"|10"_s, u"left"_s, false},
        // The main window's old reports, the site menu and the section panel
        // hand these over without a right.
        {u"statbaxu"_s, QString(), u"launcher"_s, true},
        {u"CATHCONSIGN"_s, QString(), u"left"_s, true},
        {u"RESULTSCLASSIFICATION"_s, QString(), u"launcher"_s, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(
            QString(c.code + u" with "_s + c.rights + u" from "_s + c.launcher).toStdString());
        m_runs.calls.clear();
        if (!c.runs) {
            m_prompts.expect(u"Access Denied!"_s);
        }
        if (c.launcher == u"launcher") {
            grantRights(u"E100"_s, c.rights);
            // The script has to be in place before the window is shown, since it plays while the
            // modal call is running. It fills both dates so that only the right can stop Ok, and
            // ends with Cancel whether or not the report ran.
            m_modals.on(u"frmDateRange"_s, [](forms::Form &form) {
                auto &w = static_cast<frmDateRange &>(form);
                w.mskRange1->setText(u"03/02/2026"_s);
                w.mskRange2->setText(u"03/20/2026"_s);
                w.cmdOk->click();
                w.cmdCancel->click();
            });
            forms::showWindowModal(u"frmDateRange"_s, {{u"ReportCode"_s, c.code}});
        } else {
            // The dialog was opened for a user who held every right; another
            // user with fewer rights signed in since.
            grantRights(u"E100"_s, u"|9|10|31|49"_s);
            // The order matters: the dialog is built while E100 holds all four rights, and only
            // then does E200 sign in with the rights of the row. A check made only on opening
            // would let the refused rows through, so Ok must look at the current user.
            auto w = dialog(c.code);
            grantRights(u"E200"_s, c.rights);
            gEmployeeCode = u"E200"_s;
            w->cmdOk->click();
            // The next row builds its dialog as E100 again, so the signed-in user is put back.
            gEmployeeCode = u"E100"_s;
        }
        EXPECT_EQ(!m_runs.calls.isEmpty(), c.runs);
    }
}

TEST_P(DateRangeTest, MissingTemplatesGiveNfAndCustomisedCopiesRun)
{
    // Only a customised copy: the engine's resolver finds it, the report runs.
    touch(u"customised/RadioAudit.rpt"_s);
    auto w = dialog(u"AUDIT"_s);
    w->cmdOk->click();
    ASSERT_FALSE(m_runs.calls.isEmpty());
    // The dialog keeps the plain path, without the customised folder, even though only the
    // customised copy exists.
    EXPECT_EQ(w->TemplatePath, m_reports + u"/RadioAudit.rpt"_s);

    // The rows that once ended silently give NF like every other row.
    struct Case
    {
        QString code, site, templateName;
    };
    // The site can change the template behind a code: CENSUSPERITEM at TYV asks for
    // Rad-CardioRefferal.rpt, while the code test above gets CensusReportPerItem.rpt for it. The
    // last row names a file in the customised folder itself. The odd spellings are part of the
    // codes and file names and must match exactly.
    const Case cases[] = {
        {u"STATREPORTPERCLASS"_s, u"DOVRAN"_s, u"RadioStatisticalNew.rpt"_s},
        {u"CENSUSPERITEM"_s, u"TYV"_s, u"Rad-CardioRefferal.rpt"_s},
        {u"EFFICIENCY"_s, u"TYV"_s, u"Rad-CardioAccountsRecivable.rpt"_s},
        {u"PORTABLE_EXAMS"_s, u"TYV"_s, u"RadRefFee.rpt"_s},
        {u"REQUESTINGPHYSICIAN"_s, {}, u"CensusReport_ByRequestingPhysician.rpt"_s},
        {u"CARDIOLOGBOOK"_s, {}, u"RadCardioLogbook.rpt"_s},
        {u"CARDIOINCOME"_s, {}, u"RadCardio_IncomeReport.rpt"_s},
        {u"ACCOUNTSRECIVABLEREPORTCARDIO"_s, {}, u"Rad-CardioAccountsRecivable.rpt"_s},
        {u"MONTHLYCARDIOREFFFEE"_s, {}, u"RadRefFee.rpt"_s},
        {u"CARDIOREFFFEEE"_s, {}, u"Rad-CardioRefferal.rpt"_s},
        {u"INCOMESUMMARYYEARLY"_s, {}, u"customised/IncomeReport_Summary_Yearly.rpt"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        // Set before the dialog is built, so the site is in force both while it loads and when Ok
        // picks the template.
        gSiteCode = c.site;
        m_runs.calls.clear();
        const QString message = u"The file "_s + m_reports + u'/' + c.templateName
                                + u" does not exists. Please inform Technical Support."_s;
        m_prompts.expect(message);
        auto d = dialog(c.code);
        d->cmdOk->click();
        // The missing file must stop Ok before any run is started, not merely add a message to it.
        EXPECT_TRUE(m_runs.calls.isEmpty());
        EXPECT_EQ(m_prompts.shown().last().title, reports::versionedProgramTitle());
        EXPECT_EQ(m_prompts.shown().last().icon(), forms::vbCritical);
    }
}

// The role panel: Ok shows it, a role runs its report at once, Activate clears
// the roles so the same one runs again.
TEST_P(DateRangeTest, StaffRoleReport)
{
    touch(u"StatisticalSummaryPerUser.rpt"_s);
    auto w = dialog(u"statisticalperuser"_s);
    w->cmdOk->click();
    EXPECT_FALSE(w->pctPatientType->isHidden());
    EXPECT_TRUE(m_runs.calls.isEmpty());
    // Choosing the role starts the work without another Ok. It makes two runs: the first carries
    // the role's letter B as its last value, and the second has the caption RESULTS.
    w->optPatientType(2).setValue(true);
    ASSERT_EQ(m_runs.calls.size(), 2);
    EXPECT_EQ(m_runs.calls[0].values.last(), QVariant(u"B"_s));
    EXPECT_EQ(m_runs.calls[1].caption, u"RESULTS"_s);
    w->Form_Activate();
    w->optPatientType(2).setValue(true);
    // The recorder was not emptied in between, so the two runs of the second choice bring the
    // count from 2 to 4.
    EXPECT_EQ(m_runs.calls.size(), 4);
    w->Image2->click();
    EXPECT_TRUE(w->pctPatientType->isHidden());
}

TEST_P(DateRangeTest, LoadShowsTheRowsTheCodeNeeds)
{
    struct Case
    {
        QString code;
        bool byCompany;
        bool company, procedure, group, radiologist;
    };
    // Letter case matters for CENSUSPERITEM here: with the company search on, the capital form
    // shows the procedure row and the small form the company row. The income and professional fee
    // codes show their own rows even in small letters.
    const Case cases[] = {
        {u"RADLOGBOOK"_s, true, true, false, false, false},
        {u"CENSUSPERITEM"_s, true, false, true, false, false},
        {u"censusperitem"_s, true, true, false, false, false},
        {u"income"_s, false, false, false, true, false},
        {u"proffees"_s, false, false, false, false, true},
        {u"AUDIT"_s, false, false, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        frmDateRange w;
        w.ReportCode = c.code;
        // The switch must be set before load(), which decides which rows to show.
        w.setEnableSearchingByCompany(c.byCompany);
        w.load();
        // The window is never shown, so isVisible() would be false for every control. isHidden()
        // tells whether the control itself was hidden.
        EXPECT_EQ(!w.txtCompName->isHidden(), c.company);
        EXPECT_EQ(!w.optPxType(0).isHidden(), c.company);
        EXPECT_EQ(!w.txtProcedure->isHidden(), c.procedure);
        EXPECT_EQ(!w.Picture3->isHidden(), c.group);
        EXPECT_EQ(!w.fraRadiologist->isHidden(), c.radiologist);
        EXPECT_FALSE(w.mskRange1->Text().trimmed().isEmpty());
    }
    // Backspace in the company name clears the whole choice.
    auto w = dialog(u"RADLOGBOOK"_s);
    m_codeSearch->pick = u"C9"_s;
    w->cmdSearchAccount_Click();
    EXPECT_EQ(w->txtCompID->text(), u"C9"_s);
    EXPECT_EQ(w->txtCompName->text(), u"C9 : Company C9"_s);
    int key = forms::vbKeyBack;
    // The key is passed by reference and comes back as 0, which swallows it: the handler has
    // already emptied the box, so there is nothing left for Backspace to delete.
    w->txtCompName_KeyPress(key);
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(w->txtCompID->text().isEmpty());
    EXPECT_TRUE(w->txtCompName->text().isEmpty());
}

// The procedure picker lists the exams of the section's form, and only for the
// section the form belongs to unless sections are unified.
TEST_P(DateRangeTest, ProcedurePickerBySectionForm)
{
    testsupport::SectionRow xray;
    xray.revenueId = u"XR"_s;
    xray.form = u"XRAY"_s;
    xray.sectionName = u"X-Ray"_s;
    testsupport::Fixture(db()).section(xray);
    // XR becomes an active revenue code, which the picker checks before it searches. ZZ gets no
    // such row and so ends in the message below.
    db().execute(u"INSERT INTO build_file.tbCoRevenueCode (RevenueID, ItemName, LocationID,"
                 u" DepartmentCode, risactive, RecordStatus, WithItems) VALUES"
                 u" ('XR', 'X-RAY', 'LXR', 'XR', '1', 'A', 'N')"_s);
    struct Case
    {
        const char *name;
        QString form, revenue;
        bool unified;
        int kind; // 0: no search
        QString shown;
    };
    // The form decides which search is opened. CTSCAN on section XR opens none while sections are
    // separate, but search 14 once they are unified; MRI has no exam list of its own here and gets
    // search 21.
    const Case cases[] = {
        {"x-ray exams", u"XRAY"_s, u"XR"_s, false, 29, u"X-ray exam P5"_s},
        {"CT form on the x-ray section", u"CTSCAN"_s, u"XR"_s, false, 0, u"typed"_s},
        {"CT form, sections unified", u"CTSCAN"_s, u"XR"_s, true, 14, u"CT exam P5"_s},
        {"another form: the other items", u"MRI"_s, u"XR"_s, false, 21, u"Other item P5"_s},
        {"a revenue code that is not valid", u"XRAY"_s, u"ZZ"_s, false, 0, u"typed"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        gSectionForm = c.form;
        gRevenueID = c.revenue;
        gUnifiedSections = c.unified;
        m_codeSearch->kinds.clear();
        m_codeSearch->pick = u"P5"_s;
        if (c.revenue == u"ZZ") {
            m_prompts.expect(u"Item does not exists."_s);
        }
        auto w = dialog(u"CENSUSPERITEM"_s);
        // A marker text: if no search opens, it must still be there afterwards, which shows that
        // the handler left the box alone.
        w->txtProcedure->setText(u"typed"_s);
        w->cmdProcedure_Click();
        // Either one search or none may open. The assertion also keeps first() below from running
        // on an empty list.
        ASSERT_EQ(m_codeSearch->kinds.size(), c.kind ? 1 : 0);
        if (c.kind) {
            EXPECT_EQ(m_codeSearch->kinds.first(), c.kind);
        }
        EXPECT_EQ(w->txtProcedure->text(), c.shown);
        EXPECT_EQ(w->txtCode->text(), c.kind ? u"P5"_s : QString());
    }
}

// A template found but not readable shows the engine's error; nothing fails
// silently.
TEST_P(DateRangeTest, ATemplateThatCannotBeOpenedShowsTheEnginesError)
{
    // Without the recorder the reports go to the real engine, which has to read the template text
    // itself.
    reports::setReportRuns(nullptr);
    writeTemplate(u"RadioAudit.rpt"_s, u"this is no statement of a template\n"_s);
    writeTemplate(u"RadioStatBAXU.rpt"_s, u"param X frobnicate\n"_s);
    for (const auto &code : {u"AUDIT"_s, u"STATBAXU"_s}) {
        SCOPED_TRACE(code.toStdString());
        auto w = dialog(code);
        m_prompts.expectContaining(u""_s);
        w->cmdOk->click();
        ASSERT_FALSE(m_prompts.shown().isEmpty());
        // The file does exist, so the missing-file message would send the clerk looking for the
        // wrong cause.
        EXPECT_FALSE(m_prompts.shown().last().prompt.contains(u"does not exists"_s));
        EXPECT_FALSE(m_prompts.shown().last().prompt.isEmpty());
        // After the error no report window may open.
        EXPECT_TRUE(m_modals.shown().isEmpty());
    }
}

// TEST_P only defines the test bodies; this line supplies the database parameters they run with.
// The two plain tests at the top do not depend on it.
RIS_INSTANTIATE_DB_TEST(DateRangeTest);

} // namespace
} // namespace reportstest
