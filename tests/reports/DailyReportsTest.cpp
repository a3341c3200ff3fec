// The daily report dialog, the census dialog and the procedure and doctor's-fee
// dialogs: what each code hands to the report runs, the dates they refuse, and
// the dialogs played as a clerk would.
#include "ReportsTestSupport.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/MsgBox.h"
#include "reports/ReportDates.h"
#include "reports/ReportValues.h"
#include "reports/frmCensus.h"
#include "reports/frmDaily.h"
#include "reports/frmDateRangeProcedure.h"
#include "reports/frmDateRangeWithID.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"

#include <QFile>
#include <QFrame>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace reportstest {
namespace {

// Drives the report dialogs through their own controls and compares what reached the recording
// report runs. Hand-overs are collected in order in m_runs, describe() turns each into one line of
// text with the help of textOf(), and whole lists are compared, so a missing, extra or reordered
// call fails. Message boxes have to be announced to m_prompts before the click that raises them.
// The daily dialog takes its code from the global gDailyReportCode, while the range dialogs carry
// it in ReportCode. Where lists are compared case by case, the recorded calls are cleared first.
QString textOf(const QVariant &v)
{
    // A value passed as a QDate reads 2026-03-09, while a date passed as text keeps its own form,
    // such as 03/09/2026, so the expected lines show the difference.
    if (v.typeId() == QMetaType::QDate) {
        return v.toDate().toString(Qt::ISODate);
    }
    // QVariant would spell a bool in lower case; the expected lines use True and False.
    if (v.typeId() == QMetaType::Bool) {
        return v.toBool() ? u"True"_s : u"False"_s;
    }
    // A null value becomes empty text, so it shows as nothing between two bars and looks the same
    // as an empty string.
    return v.toString();
}

// Each hand-over in one line: kind, procedure or template file, database,
// caption, and the values joined by "|".
QStringList describe(const QList<Call> &calls)
{
    QStringList lines;
    for (const Call &c : calls) {
        QStringList values;
        for (const QVariant &v : c.values) {
            values << textOf(v);
        }
        // Named values follow the positional ones as name=value, which gives lines such as
        // [STRCENSUS=...|STRASOF=...].
        for (const auto &[name, v] : c.fields) {
            values << name + u'=' + textOf(v);
        }
        // Only the part after the last slash is kept, so the expected lines do not depend on the
        // template directory. A procedure name holds no slash and passes through whole.
        const QString file = c.path.section(u'/', -1);
        QString line = c.kind + u' ' + file;
        if (!c.database.isEmpty()) {
            line += u' ' + c.database;
        }
        if (!c.caption.isEmpty()) {
            line += u" \"" + c.caption + u'"';
        }
        // The viewer option is marked by a plus on show calls alone; on other kinds it leaves no
        // trace in the line.
        if (c.kind == u"show" && c.viewerOption) {
            line += u" +"_s;
        }
        // The brackets are left out when there are no values at all, but a single empty value
        // still gives [].
        if (!values.isEmpty()) {
            line += u" [" + values.join(u'|') + u']';
        }
        // Runs of blanks collapse to one here, so a difference in spacing inside a caption or a
        // value goes unnoticed by the comparisons.
        lines << line.simplified();
    }
    return lines;
}

class DailyReportsTest : public ReportsTest
{
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        // A dialog stops with a message when its template is missing, so these names must exist
        // before Ok is clicked.
        for (const auto &name : {u"RadioDaily.rpt"_s,
                                 u"DailySummaryPerPatientType.rpt"_s,
                                 u"DailyCensusProfFee.rpt"_s,
                                 u"DailyDischargePFMonitor.rpt"_s,
                                 u"DailyDischargeList.rpt"_s,
                                 u"DischargeNoticeMonitoring.rpt"_s,
                                 u"DailyReportUngroup.rpt"_s,
                                 u"RadOncoReport.rpt"_s,
                                 u"RadOncoReportStatistical.rpt"_s,
                                 u"ProcedureReportPF.rpt"_s}) {
            touch(name);
        }
    }

    // The code must be in the global before the form is made and loaded. The caller owns the form,
    // and the global keeps its value after the form is gone.
    std::unique_ptr<frmDaily> daily(const QString &code)
    {
        gDailyReportCode = code;
        auto w = std::make_unique<frmDaily>();
        w->load();
        return w;
    }
};

// One row of the dispatch table: the code exactly as given, whether Picture3 is expected to show,
// and the hand-overs in order. An empty list means that Ok runs nothing.
struct DispatchCase
{
    QString code;
    bool groupShown;
    QStringList calls;
};

// The comparison is case-sensitive and the out-patient census is the fallback: "in", the empty
// code and DAILYSUMMARYPATIENTTYPE all end there. Only the exact spelling DailySummaryPatientType
// opens the option panel and runs nothing yet.
TEST_P(DailyReportsTest, OkRunsTheCodeComparedExactly)
{
    const QString outCensus
        = u"prepare RADIOLOGY..spRadio_DailyOut [1|2026-03-09|E100]"_s;
    // The %1 takes the patient type: arg("I") gives ...|E100|I|Test Hospital... for in-patients,
    // and "O" serves the other census rows. The final 1 means ungrouped.
    const QString censusLoad
        = u"load DailyReportUngroup.rpt RADIOLOGY [1|03/09/2026|E100|%1|Test Hospital|1 Test Street|1]"_s;
    // The census preview is titled by its report.
    const QString censusShow = u"show \"Out-Patient Daily Census\" +"_s;
    const DispatchCase cases[] = {
        {u"IN"_s,
         true,
         {u"prepare RADIOLOGY..spRadio_DailyIn [1|2026-03-09|E100]"_s,
          censusLoad.arg(u"I"_s),
          u"show \"In-Patient Daily Census\" +"_s}},
        {u"in"_s, false, {outCensus, censusLoad.arg(u"O"_s), censusShow}},
        {u"OUT"_s, true, {outCensus, censusLoad.arg(u"O"_s), censusShow}},
        {QString(), false, {outCensus, censusLoad.arg(u"O"_s), censusShow}},
        {u"DAILYSUMMARYPATIENTTYPE"_s, false, {outCensus, censusLoad.arg(u"O"_s), censusShow}},
        {u"DailySummaryPatientType"_s, false, {}},
        {u"XRAY-FILM"_s,
         false,
         {u"prepare RADIOLOGY..spRadio_InOutDailyRep [2026-03-09|E100]"_s,
          u"named RadioDaily.rpt RADIOLOGY \"DAILY CENSUS REPORT ( 03/09/2026)\""
          u" [STRCENSUS=XRAY-FILM CONSUMPTION REPORTS|STRASOF=As of March 09, 2026|"
          u"HOSPITAL=Test Hospital|ADDRESS=1 Test Street|USERID=E100|ENCODER=]"_s}},
        {u"XRAY-WASTE"_s,
         false,
         {u"prepare RADIOLOGY..spRadio_InOutDailyRep_Waste [2026-03-09|E100]"_s,
          u"load RadioDaily.rpt RADIOLOGY [XRAY-FILM WASTAGE REPORT|As of March 09, 2026|"
          u"Test Hospital|1 Test Street|E100|]"_s,
          u"show \"Daily Report\""_s}},
        {u"DIPS-REPORT"_s,
         false,
         {u"named RadioDailyDIPSReport.rpt RADIOLOGY \"DIPS REPORT\" [@STARTDATE=03/09/2026|"
          u"@ENDDATE=03/09/2026|@REVENUEID=XR|HOSPITALNAME=Test Hospital|"
          u"HOSPITALADDRESS=1 Test Street|PREPAREDBY=]"_s}},
        {u"24HOURS"_s,
         false,
         {u"loadAndShow RadioFilm.rpt RADIOLOGY \"24 Hours Report\""
          u" [Test Hospital|1 Test Street||03/09/2026|03/09/2026]"_s}},
        {u"DAILYDISCHARGE"_s,
         false,
         {u"prepare patient_data..sp_Adm_DailyDischarges [2026-03-09]"_s,
          u"loadAndShow DailyDischargeList.rpt PATIENT_DATA \"Daily Discharge List\""
          u" [03/09/2026|]"_s}},
        {u"DISCHARGENOTICE"_s,
         false,
         {u"loadAndShow DischargeNoticeMonitoring.rpt BILLING \"List of Discharge Notices\""
          u" [03/09/2026]"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        m_runs.calls.clear();
        auto w = daily(c.code);
        // No case types a date, so the 03/09/2026 in the expected lines is what load() put in the
        // box.
        EXPECT_EQ(w->mskRange1->Text(), u"03/09/2026"_s);
        // isHidden() reads the control's own flag, whereas isVisible() would also be false
        // whenever the parent window is not on screen.
        EXPECT_EQ(!w->Picture3->isHidden(), c.groupShown);
        EXPECT_TRUE(w->Picture2->isHidden());
        w->cmdOk->click();
        EXPECT_EQ(describe(m_runs.calls), c.calls);
        EXPECT_EQ(!w->pctPatientType->isHidden(), c.code == u"DailySummaryPatientType");
    }
}

// The second of the three calls is the load, between prepare and show. Ticking the section box
// turns its last value from 1 into 2.
TEST_P(DailyReportsTest, GroupBySectionPassesTwo)
{
    auto w = daily(u"OUT"_s);
    w->chkSection->setValue(forms::vbChecked);
    w->cmdOk->click();
    ASSERT_EQ(m_runs.calls.size(), 3);
    EXPECT_EQ(m_runs.calls[1].values.last(), u"2"_s);
}

// Yes becomes a last value of 1 and No becomes 0. The two codes share the caption and differ in
// their template.
TEST_P(DailyReportsTest, ProfessionalFeeQuestionGivesIncl)
{
    for (const auto &[code, answer, incl, file] :
         {std::tuple{u"DAILYPROFFEES"_s, forms::vbYes, u"1"_s, u"DailyCensusProfFee.rpt"_s},
          std::tuple{u"DAILYDISCHARGEPF"_s, forms::vbNo, u"0"_s, u"DailyDischargePFMonitor.rpt"_s}}) {
        m_runs.calls.clear();
        auto w = daily(code);
        m_prompts.expect(u"Do you want to include patients exam requests?"_s, answer);
        w->cmdOk->click();
        EXPECT_EQ(describe(m_runs.calls),
                  QStringList{u"loadAndShow "_s + file
                              + u" RADIOLOGY \"Daily Summary of Professional Fees\""
                                u" [Test Hospital|1 Test Street|E100|03/09/2026|"_s
                              + incl + u']'});
    }
}

// Ok only opens the panel; choosing an option then runs the report at once. The letter follows the
// control's index and not its place on screen: PDAF stands last but gives B, and Corporate
// Accounts gives C.
TEST_P(DailyReportsTest, AccountOptionsFollowTheIndexAndActivateClearsThem)
{
    auto w = daily(u"DailySummaryPatientType"_s);
    w->cmdOk->click();
    ASSERT_FALSE(w->pctPatientType->isHidden());
    // On the panel: "HMO", "Corporate Accounts", "PDAF" from left to right.
    const std::pair<QString, QString> clicks[]
        = {{u"PDAF"_s, u"B"_s}, {u"Corporate Accounts"_s, u"C"_s}, {u"HMO"_s, u"A"_s}};
    for (const auto &[caption, letter] : clicks) {
        m_runs.calls.clear();
        forms::OptionButton *option = nullptr;
        // The option is looked up by its caption, because the order of the indexes is the very
        // thing that differs from the screen.
        for (const int i : w->optPatientType.indexes()) {
            if (w->optPatientType(i).text() == caption) {
                option = &w->optPatientType(i);
            }
        }
        // Stops the test before a null pointer is used when no option bears the caption.
        ASSERT_NE(option, nullptr);
        option->setValue(true);
        EXPECT_EQ(describe(m_runs.calls),
                  (QStringList{u"load DailySummaryPerPatientType.rpt RADIOLOGY [Test Hospital|"
                               u"1 Test Street|DAILY SUMMARY OF PATIENTS|03/09/2026|"_s
                                   + letter + u"|XR]"_s,
                               u"show \"DAILY SUMMARY OF PATIENTS\""_s}));
        w->Form_Activate();
        // Activating the form must leave no option set, whichever one was chosen before.
        for (const int i : w->optPatientType.indexes()) {
            EXPECT_FALSE(w->optPatientType(i).Value());
        }
    }
    w->Image2->click();
    EXPECT_TRUE(w->pctPatientType->isHidden());
}

// A date box without a date stops Ok before any procedure or report runs.
TEST_P(DailyReportsTest, InvalidDateIsRefusedBeforeAnythingRuns)
{
    // 02/30/2026 has the right shape but is no day of the calendar. Each of these codes would
    // otherwise begin with a stored procedure, so an empty call list proves that the date is
    // checked first.
    for (const auto &code : {u"IN"_s, u"XRAY-WASTE"_s, u"DAILYDISCHARGE"_s}) {
        auto w = daily(code);
        w->mskRange1->setText(u"02/30/2026"_s);
        m_prompts.expect(u"Invalid date 02/30/2026."_s);
        w->cmdOk->click();
        EXPECT_TRUE(m_runs.calls.isEmpty()) << code.toStdString();
        EXPECT_TRUE(w->isLoaded());
    }
}

// The template is looked for only after the procedure has run, so exactly one prepare is recorded
// and neither load nor show follows.
TEST_P(DailyReportsTest, MissingTemplateStopsAfterTheProcedure)
{
    QFile::remove(m_reports + u"/DailyReportUngroup.rpt"_s);
    auto w = daily(u"IN"_s);
    m_prompts.expectContaining(u"DailyReportUngroup.rpt does not exists. Please inform Technical Support."_s);
    w->cmdOk->click();
    EXPECT_EQ(describe(m_runs.calls),
              QStringList{u"prepare RADIOLOGY..spRadio_DailyIn [1|2026-03-09|E100]"_s});
}

// A failing procedure shows its text and leaves the dialog open.
TEST_P(DailyReportsTest, AFailingProcedureIsShownAndTheDialogStays)
{
    // With the recorder in place the procedure call would merely be noted; it is taken out here so
    // that the call can fail.
    reports::setReportRuns(nullptr);
    gGtype = u"x"_s;
    auto w = daily(u"IN"_s);
    m_prompts.expectContaining(u"spRadio_DailyIn"_s);
    w->cmdOk->click();
    EXPECT_TRUE(w->isLoaded());
}

// ---- census

// Runs that move the pinned server clock past midnight when the census
// procedure runs, as a census started at 23:59:59 would see it.
class MidnightRuns : public RecordingRuns
{
public:
    explicit MidnightRuns(db::Connection &c)
        : m_c(c)
    {}
    void prepare(const QString &procedure, const QVariantList &arguments) override
    {
        // The call is recorded first and the clock moved afterwards, to 00:00:01 on the next day.
        // A dialog that read the date again for the template would hand over 2026-03-10.
        RecordingRuns::prepare(procedure, arguments);
        m_c.pinClock(QDateTime(QDate(2026, 3, 10), QTime(0, 0, 1)));
    }

private:
    // Held by reference, so the connection has to outlive this object.
    db::Connection &m_c;
};

// Both the procedure and the template must get 2026-03-09, although the clock passes midnight
// between them. Option 1 runs before option 0 because option 0 is already set on load, so both
// cases make a real change.
TEST_P(DailyReportsTest, CensusOrdersAndOneDateAcrossMidnight)
{
    MidnightRuns runs(db());
    reports::setReportRuns(&runs);
    struct Case
    {
        int option;
        QStringList calls;
    };
    const Case cases[] = {
        {1,
         {u"prepare Patient_Data..sp_adm_censusbystation [2026-03-09|]"_s,
          u"loadAndShow CensusStation.RPT patient_data \"Census Report\" [2026-03-09]"_s}},
        {0,
         {u"prepare Patient_Data..sp_adm_censusallpatient [2026-03-09|]"_s,
          u"loadAndShow GrandCensus_QOV.RPT Patient_Data \"InPatient Census\" [2026-03-09]"_s}},
    };
    frmCensus w;
    w.load();
    EXPECT_TRUE(w.optCensus(0).Value());
    for (const auto &c : cases) {
        // The previous case left the clock on 10 March, so it is set back before each run.
        db().pinClock(QDateTime(QDate(2026, 3, 9), QTime(23, 59, 59)));
        runs.calls.clear();
        w.optCensus(c.option).setValue(true);
        w.cmdView->click();
        EXPECT_EQ(describe(runs.calls), c.calls);
    }
    // The local recorder is destroyed at the end of this test, so the fixture's own must be put
    // back before that.
    reports::setReportRuns(&m_runs);
}

// ---- procedure and doctor's-fee dialogs

TEST_P(DailyReportsTest, ProcedureDialogCodesInAnyCase)
{
    // One loaded dialog serves all the cases and only ReportCode changes between clicks, so the
    // code has to be read when Ok is pressed and not on load.
    frmDateRangeProcedure w;
    w.ReportCode = u"radoncoreport"_s;
    w.load();
    EXPECT_EQ(w.cmbSearch->ListCount(), 7);
    EXPECT_EQ(w.cmbSearch->Text(), u"All Procedures"_s);
    // Equal dates make a valid one-day range; only an end before the start is refused.
    w.mskRange1->setText(u"03/01/2026"_s);
    w.mskRange2->setText(u"03/01/2026"_s);
    struct Case
    {
        QString code;
        QStringList calls;
    };
    // The letter case of the code does not matter here, unlike in the daily dialog. The plain code
    // and the one ending in _Out differ only in the last value, True or False. DOCTORPF belongs to
    // the other dialog and runs nothing.
    const Case cases[] = {
        {u"radoncoreport"_s,
         {u"loadAndShow RadOncoReport.rpt RADIOLOGY \"PROCEDURE REPORT\""
          u" [03/01/2026|03/01/2026|CT Simulation|True]"_s}},
        {u"RadOncoReport_Out"_s,
         {u"loadAndShow RadOncoReport.rpt RADIOLOGY \"PROCEDURE REPORT\""
          u" [03/01/2026|03/01/2026|CT Simulation|False]"_s}},
        {u"RADONCOREPORTSTATISTICAL"_s,
         {u"loadAndShow RadOncoReportStatistical.rpt RADIOLOGY \"STATISTICAL REPORT\""
          u" [Test Hospital|1 Test Street||03/01/2026|03/01/2026|CT Simulation]"_s}},
        {u"DOCTORPF"_s, {}},
    };
    // Entry 3 is "CT Simulation", the value the expected lines carry.
    w.cmbSearch->setListIndex(3);
    for (const auto &c : cases) {
        m_runs.calls.clear();
        w.ReportCode = c.code;
        w.cmdOk->click();
        EXPECT_EQ(describe(m_runs.calls), c.calls) << c.code.toStdString();
    }
}

TEST_P(DailyReportsTest, RangeDialogsRefuseBadDatesAndClearTheCompanySearch)
{
    frmDateRangeWithID w;
    w.ReportCode = u"DOCTORPF"_s;
    w.enableSearchingByCompany = true;
    w.load();
    // The expected bounds are worked out from today's date and not written as fixed text.
    const auto [start, end] = reports::defaultRange(QDate::currentDate());
    EXPECT_EQ(w.mskRange1->Text(), start);
    EXPECT_EQ(w.mskRange2->Text(), end);
    w.txtDoctorID->setText(u"R1"_s);

    w.mskRange2->setText(u"13/45/2026"_s);
    m_prompts.expect(u"Invalid date 13/45/2026."_s);
    w.cmdOk->click();
    w.mskRange1->setText(u"03/05/2026"_s);
    // Both dates are valid by themselves; only their order is wrong, which gives a different
    // message from the one above.
    w.mskRange2->setText(u"03/04/2026"_s);
    m_prompts.expect(u"The ending date must be equal or greater than ending date."_s);
    w.cmdOk->click();
    EXPECT_TRUE(m_runs.calls.isEmpty());

    // The handler reports a refusal through this argument, so it starts as false to prove that the
    // handler set it.
    bool cancel = false;
    w.mskRange1->setText(u"02/30/2026"_s);
    m_prompts.expect(u"Invalid date 02/30/2026."_s);
    w.mskRange1_Validate(cancel);
    EXPECT_TRUE(cancel);

    // Unloading resets the flag, so a caller who wants the company search must set it again before
    // the next load.
    w.unload();
    EXPECT_FALSE(w.enableSearchingByCompany);
}

// ---- the clerk

TEST_P(DailyReportsTest, ClerkRunsTheDailyCensusRadOncoAndDoctorFee)
{
    // In-patient daily census, ungrouped and then grouped by exam section.
    auto w = daily(u"IN"_s);
    w->cmdOk->click();
    w->chkSection->setValue(forms::vbChecked);
    w->cmdOk->click();
    // Each Ok makes three calls, prepare, load and show, so the two loads are at positions 1 and
    // 4.
    ASSERT_EQ(m_runs.calls.size(), 6);
    EXPECT_EQ(m_runs.calls[1].values.last(), u"1"_s);
    EXPECT_EQ(m_runs.calls[4].values.last(), u"2"_s);
    w->cmdCancel->click();
    EXPECT_FALSE(w->isLoaded());
    // Cancel unloads the form but leaves the chosen code in the global.
    EXPECT_EQ(gDailyReportCode, u"IN"_s);

    // The rad-onco report of in-patients for "CT Simulation".
    m_runs.calls.clear();
    frmDateRangeProcedure procedure;
    procedure.ReportCode = u"RADONCOREPORT"_s;
    procedure.load();
    procedure.mskRange1->setText(u"03/01/2026"_s);
    procedure.mskRange2->setText(u"03/31/2026"_s);
    procedure.cmbSearch->setListIndex(procedure.cmbSearch->findText(u"CT Simulation"_s));
    procedure.cmdOk->click();
    ASSERT_EQ(m_runs.calls.size(), 1);
    EXPECT_EQ(m_runs.calls[0].values,
              (QVariantList{u"03/01/2026"_s, u"03/31/2026"_s, u"CT Simulation"_s, true}));

    // The doctor's fee report: refused for a code no doctor has, then run.
    m_runs.calls.clear();
    frmDateRangeWithID fee;
    fee.ReportCode = u"doctorpf"_s;
    fee.load();
    fee.mskRange1->setText(u"03/01/2026"_s);
    fee.mskRange2->setText(u"03/31/2026"_s);
    // An empty code and an unknown one get the same message, and the dialog stays usable: the same
    // form then runs the report for R2.
    for (const auto &code : {QString(), u"NOBODY"_s}) {
        fee.txtDoctorID->setText(code);
        m_prompts.expect(u"Invalid Doctor Code."_s);
        fee.cmdOk->click();
    }
    EXPECT_TRUE(m_runs.calls.isEmpty());
    fee.txtDoctorID->setText(u"R2"_s);
    fee.cmdOk->click();
    EXPECT_EQ(describe(m_runs.calls),
              QStringList{u"loadAndShow ProcedureReportPF.rpt RADIOLOGY"
                          u" \"Doctor's Professional Fee\" [03/01/2026|03/31/2026|R2]"_s});
}

// Parameterised tests run only through an instantiation, so without this line none of the above
// would be executed.
RIS_INSTANTIATE_DB_TEST(DailyReportsTest);

} // namespace
} // namespace reportstest
