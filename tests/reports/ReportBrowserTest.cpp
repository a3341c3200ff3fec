// The report browser: which buttons each user can reach at each site, the
// templates behind them, the panels as a user plays them, the section options,
// the exam list, and the radiologic reports menu.
#include "ReportsTestSupport.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/WindowLauncher.h"
#include "reports/DailyReports.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportTitles.h"
#include "reports/ReportValues.h"
#include "reports/ReportWindows.h"
#include "reports/frmDateRange.h"
#include "reports/frmMammoRep.h"
#include "reports/frmReportBrowser.h"
#include "session/ProgramGlobals.h"
#include "state/CommandStates.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "state/UserRights.h"
#include "support/Fixture.h"
#include "support/TemplateCheck.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace reportstest {
namespace {

const QString kEmployee = u"E100"_s;
const QStringList kSites{u"TYV"_s, u"BAXU"_s, u"SALTOR"_s, u"FENTA"_s, u"DOVRAN"_s, u"QEL"_s};
const QStringList kSections{u"RADONCO"_s, u"PETCTSCAN"_s, u"CATHETERIZATION LAB"_s, u"X-Ray"_s};

// Templates that the open template issues are still writing: a reachable
// row may name one of these until it ships.
const QStringList kPendingTemplates{};

QString key(const BrowserReach &r)
{
    return r.control + u'|' + r.window + u'|' + r.code;
}

QStringList keys(const QList<BrowserReach> &reach)
{
    QStringList all;
    for (const auto &r : reach) {
        all << key(r);
    }
    all.sort();
    return all;
}

struct Case
{
    QString site;
    QSet<int> rights;
    bool inventory = false; // feature setting 42
    bool unified = false;
    QString section;
};

// What the report browser lets a user reach, written from its layout: each
// panel's toolbar button with its right, the buttons in view in each panel,
// and the sub-panels their openers show.
QList<BrowserReach> expectedReach(const Case &c)
{
    const auto right = [&](int n) { return c.rights.contains(n); };
    const bool tyv = c.site == u"TYV";
    const QString dr = u"frmDateRange"_s;
    QList<BrowserReach> r;
    if (right(10)) {
        r << BrowserReach{u"cmdRadReport(0)"_s, u"PrintExamList"_s, {}}
          << BrowserReach{u"cmdRadReport(1)"_s, dr, u"MONTH"_s}
          << BrowserReach{u"cmdRadReport(2)"_s, dr, u"RADLOGBOOK"_s}
          << BrowserReach{u"cmdRadReport(5)"_s, dr, u"TURNAROUNDTIME"_s}
          << BrowserReach{u"cmdRadReport(7)"_s, dr, u"RadiologistPatientList"_s}
          << BrowserReach{u"cmdRadReport(3)"_s, dr, u"ADJUSTMENT"_s};
        // The two referral-fee reports TYV's buttons 19 and 21 open are greyed.
        if (tyv) {
            r << BrowserReach{u"cmdRadReport(17)"_s, dr, u"EFFICIENCY"_s};
        }
        r << BrowserReach{u"cmdProcedureReport"_s, dr, u"PROCEDURE"_s}
          << BrowserReach{u"cmdMosProcReport"_s, dr, u"STATISTICALMODALITY"_s}
          << BrowserReach{u"cmdStatiscalReports"_s, dr, u"STATISCALREPORTS"_s}
          << BrowserReach{u"Command1"_s, dr, u"STATISCALREPORTS"_s}
          << BrowserReach{u"Command2"_s, dr, u"STATISCALREPORTS"_s}
          << BrowserReach{u"cmdStatisticalbyDoc"_s, dr, u"statdoc"_s}
          << BrowserReach{u"cmdStatistical"_s, dr, u"stat"_s}
          << BrowserReach{u"cmdTopTen"_s, dr, u"SUMMARY"_s}
          << BrowserReach{u"cmdToptenDoc"_s, dr, u"BYSPECIALTY"_s}
          << BrowserReach{u"cmdReceptionist"_s, dr, u"OTHERSTATISCALREPORTS"_s}
          << BrowserReach{u"cmdTechnologist"_s, dr, u"OTHERSTATISCALREPORTS"_s}
          << BrowserReach{u"cmdResident"_s, dr, u"OTHERSTATISCALREPORTS"_s}
          << BrowserReach{u"cmdConsultant"_s, dr, u"OTHERSTATISCALREPORTS"_s}
          << BrowserReach{u"cmdReleased"_s, dr, u"RESULTRELEASING"_s}
          << BrowserReach{u"Command3"_s, dr, u"ALLPROCEDUREREPORT"_s}
          << BrowserReach{u"cmpPerCons"_s, dr, u"PERCONSULTANT"_s}
          << BrowserReach{u"cmdProcReportDetailed"_s, dr, u"PROCEDUREREPORTDETAILED"_s};
    }
    if (right(9)) {
        r << BrowserReach{u"cmdInDaily"_s, u"frmDaily"_s, u"IN"_s}
          << BrowserReach{u"cmdOutDaily"_s, u"frmDaily"_s, u"OUT"_s}
          << BrowserReach{u"mnuCen"_s, dr, u"CENSUS"_s}
          << BrowserReach{u"cmdOutpatientCensus"_s, dr, u"OutpatientList"_s}
          << BrowserReach{u"mnuCenSec"_s, dr, u"CENSUSPERSECTION"_s}
          << BrowserReach{u"mnuCensusDaily"_s, dr, u"CENSUSV2"_s};
    }
    if (right(31)) {
        r << BrowserReach{u"cmdRadReport(13)"_s, dr, u"audit"_s}
          << BrowserReach{u"cmdRadReport(14)"_s, dr, u"income"_s}
          << BrowserReach{u"cmdRadReport(18)"_s, dr, u"WOMEN_COMMISSION"_s}
          << BrowserReach{u"cmdPaid"_s, dr, u"PAIDASSESSMENT"_s}
          << BrowserReach{u"cmdUnpaid"_s, dr, u"UNPAIDASSESSMENT"_s};
    }
    // Toolbar button 4 needs right 49 at every site; it is shown at TYV, and
    // elsewhere with the inventory feature.
    if (right(49) && tyv) {
        r << BrowserReach{u"cmdCardioLogBook"_s, dr, u"CARDIOLOGBOOK"_s}
          << BrowserReach{u"cmbCardioIncomeReport"_s, dr, u"CARDIOINCOME"_s}
          << BrowserReach{u"Command4"_s, dr, u"ACCOUNTSRECIVABLEREPORTCARDIO"_s};
    } else if (right(49) && c.inventory) {
        r << BrowserReach{u"cmdInvDet"_s, dr, u"INVENTORYDETAILED"_s}
          << BrowserReach{u"cmdNonConsign"_s, dr, u"INVENTORYDETAILEDCONSIGN"_s};
    }
    const auto proc = u"frmDateRangeProcedure"_s;
    const bool all = !c.unified;
    if (all || c.section == u"RADONCO") {
        r << BrowserReach{u"cmdRadOnco"_s, proc, u"RADONCOREPORT"_s}
          << BrowserReach{u"RadOncoReportOut"_s, proc, u"RADONCOREPORT_OUT"_s}
          << BrowserReach{u"cmdRadOncoStat"_s, proc, u"RADONCOREPORTSTATISTICAL"_s};
    }
    if (all || c.section == u"PETCTSCAN") {
        r << BrowserReach{u"cmdPetCT"_s, dr, u"PETCTSCANREPORT"_s};
    }
    if (all || c.section == u"CATHETERIZATION LAB") {
        r << BrowserReach{u"cmbCathCon"_s, dr, u"CATHCONSIGN"_s}
          << BrowserReach{u"cmbCathNonCon"_s, dr, u"CATHNONCONS"_s};
    }
    return r;
}

// The templates a hand-over runs at a site; none for a code without a report.
QStringList templatesOf(const QString &window, const QString &code, const QString &site)
{
    if (window == u"PrintExamList") {
        return {u"ListExams.rpt"_s};
    }
    if (window == u"frmDaily") {
        return {reports::dailyRowFor(code).templateName};
    }
    if (window == u"frmDateRangeProcedure") {
        return {code == u"RADONCOREPORTSTATISTICAL" ? u"RadOncoReportStatistical.rpt"_s
                                                     : u"RadOncoReport.rpt"_s};
    }
    const reports::Entry *entry = reports::findEntry(code);
    if (!entry) {
        return {};
    }
    const reports::Variant &v = reports::variantFor(*entry, site);
    if (v.runner == reports::Runner::D) {
        static const QHash<QString, QString> procedures{
            {u"ShowBMDAuditReport"_s, u"BMDAudit.rpt"_s},
            {u"ShowMammographyReport"_s, u"MammographyReport.rpt"_s},
            {u"ShowMammoAuditReport"_s, u"RadioAudit_MM.rpt"_s},
            {u"ShowAuditBAXUReport"_s, u"RadioAuditBAXU.rpt"_s},
            {u"ShowIncomeBAXUReport"_s, u"RadioIncomeReportBAXU.rpt"_s},
            {u"ShowIncomeReport"_s, u"IncomeReport_Newer.rpt"_s},
            {u"ShowProfessionalFeesReport"_s, u"DailyProfessionalFeesRevenuePatient.rpt"_s},
            {u"ShowUnsettledFeesReport"_s, u"DailyUnsettledProfFees.rpt"_s},
            {u"ShowDiagnosticLogReport"_s, u"DiagnosticLog.rpt"_s},
        };
        return {procedures.value(v.procedure)};
    }
    if (v.templateName.isEmpty()) {
        return {};
    }
    return QStringList{v.templateName} + v.subreports;
}

// The templates a section of Reports/README.md lists.
QStringList readmeTemplates(const QString &heading)
{
    QFile readme(QStringLiteral(RIS_PROGRAM_REPORTS) + u"/README.md"_s);
    EXPECT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype from = text.indexOf(u"## "_s + heading);
    EXPECT_GE(from, 0);
    const qsizetype to = text.indexOf(u"\n## "_s, from + 3);
    const QString section = text.mid(from, to < 0 ? -1 : to - from);
    QStringList names;
    static const QRegularExpression row(u"^\\|\\s*`([^`]+\\.rpt)`"_s,
                                        QRegularExpression::MultilineOption
                                            | QRegularExpression::CaseInsensitiveOption);
    for (auto it = row.globalMatch(section); it.hasNext();) {
        names << it.next().captured(1);
    }
    return names;
}

// The templates Reports/README.md names as reached by no window.
QStringList leftOutTemplates()
{
    return readmeTemplates(u"Templates the program names that no window reaches"_s);
}

// The templates Reports/README.md names as reached but resting on data the
// system does not keep.
QStringList wantingDataTemplates()
{
    return readmeTemplates(u"Templates reached but left out for want of data"_s);
}

bool shipped(const QString &name)
{
    return QFile::exists(QStringLiteral(RIS_PROGRAM_REPORTS) + u'/' + name);
}

// The main window's report entries (the old reports and the fee report).
const QList<std::pair<QString, QString>> &mainWindowEntries()
{
    static const QList<std::pair<QString, QString>> entries{
        {u"frmDateRange"_s, u"auditbaxu"_s},       {u"frmDateRange"_s, u"incomebaxu"_s},
        {u"frmDateRange"_s, u"professional"_s},    {u"frmDateRange"_s, u"GROSSINCOME"_s},
        {u"frmDateRange"_s, u"DAILYSUMMARY_OPD"_s}, {u"frmDateRange"_s, u"statbaxu"_s},
        {u"frmDateRange"_s, u"statdocbaxu"_s},     {u"frmDateRange"_s, u"UNPROFFEES"_s},
        {u"frmDateRange"_s, u"doctorcontribution"_s}, {u"frmDateRange"_s, u"DIAGNOSTICLOG"_s},
        {u"frmDateRange"_s, u"PROFFEES"_s},        {u"frmDaily"_s, u"DAILYPROFFEES"_s},
        {u"frmDaily"_s, u"DAILYDISCHARGEPF"_s},    {u"frmDaily"_s, u"DAILYDISCHARGE"_s},
        {u"frmDaily"_s, u"DISCHARGENOTICE"_s},
    };
    return entries;
}

// A button of the menu the user can press: enabled, and not on a tab panel
// that is hidden.
bool menuButtonReached(const frmMammoRep &menu, const QPushButton *button)
{
    for (const QWidget *w = button; w && w != &menu; w = w->parentWidget()) {
        if (qobject_cast<const QTabWidget *>(w) && w->isHidden()) {
            return false;
        }
    }
    return button->isEnabled();
}

class ReportBrowserTest : public ReportsTest
{
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        testsupport::Fixture f(db());
        for (const auto &[rev, gtype, form, name] :
             {std::tuple{u"XR"_s, 1, u"XRAY"_s, u"X-Ray"_s},
              std::tuple{u"RO"_s, 8, u"RADONCO"_s, u"RADONCO"_s},
              std::tuple{u"PT"_s, 9, u"PETCT"_s, u"PETCTSCAN"_s},
              std::tuple{u"HS"_s, 10, u"CATH"_s, u"CATHETERIZATION LAB"_s}}) {
            testsupport::SectionRow s;
            s.revenueId = rev;
            s.gtype = gtype;
            s.form = form;
            s.sectionName = name;
            s.deptNum = u"IMG"_s;
            f.section(s);
        }
        db().execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName,"
                     u" OriginalDepartment) VALUES (?, 'CLERK', 'ANA', 'IMG')"_s,
                     {kEmployee});
    }

    // The state a sign-in and the start-up leave for the browser.
    void signIn(const QString &site, const QSet<int> &rights, bool inventory)
    {
        resetProgramGlobals();
        gCompanyName = u"Test Hospital"_s;
        gCompanyAddress = u"1 Test Street"_s;
        gEmployeeCode = kEmployee;
        gSiteCode = site;
        gRevenueID = u"XR"_s;
        gSectionName = u"X-Ray"_s;
        gSectionForm = u"XRAY"_s;
        gGtype = u"1"_s;
        QString codes;
        for (const int r : rights) {
            codes += u'|' + QString::number(r);
        }
        grantRights(kEmployee, codes);
        db().execute(u"DELETE FROM radiology.tbrissettings WHERE SettingID = 42"_s);
        testsupport::Fixture(db()).feature(42, inventory ? u"1"_s : u"0"_s);
        Features::LoadRISSettings(db());
        ModFunc::LoadUserRights(db(), kEmployee);
        ModFunc::ApplyReportBrowserSiteRules(site);
    }

    std::unique_ptr<frmReportBrowser> openBrowser()
    {
        auto w = std::make_unique<frmReportBrowser>();
        w->load();
        w->Form_Resize();
        w->Form_Activate();
        return w;
    }
};

// Every site, set of rights, inventory setting, section and unified setting:
// exactly the buttons the layout lets the user reach, and behind them only
// templates that are shipped or being written, never one left out; every
// shipped template of a report row is reached from the browser, the menu or
// the main window.
TEST_P(ReportBrowserTest, ReachabilityMatrix)
{
    const QList<QSet<int>> rightSets{{}, {9}, {10}, {31}, {49}, {9, 10, 31, 49}};
    QSet<QString> reachedTemplates;
    QStringList reachedRows;
    const auto addTemplates = [&](const QString &window, const QString &code, const QString &site) {
        for (const QString &t : templatesOf(window, code, site)) {
            reachedTemplates.insert(t);
            reachedRows << window + u' ' + code + u" at "_s + site + u": "_s + t;
        }
    };
    for (const QString &site : kSites) {
        for (const auto &rights : rightSets) {
            for (const bool inventory : {false, true}) {
                signIn(site, rights, inventory);
                auto w = openBrowser();
                for (const bool unified : {false, true}) {
                    for (const QString &section : kSections) {
                        if (!unified && section != kSections.first()) {
                            continue;
                        }
                        gUnifiedSections = unified;
                        gSectionName = section;
                        if (unified) {
                            w->Form_Resize();
                        }
                        const Case c{site, rights, inventory, unified, section};
                        const auto reached = w->reachableButtons();
                        EXPECT_EQ(keys(reached), keys(expectedReach(c)))
                            << site.toStdString() << " rights " << rights.size() << " inventory "
                            << inventory << " unified " << unified << " "
                            << section.toStdString();
                        for (const auto &r : reached) {
                            addTemplates(r.window, r.code, site);
                        }
                    }
                }
            }
        }
        for (const auto &[window, code] : mainWindowEntries()) {
            addTemplates(window, code, site);
        }
        gSiteCode = site;
        frmMammoRep menu;
        menu.load();
        if (menuButtonReached(menu, menu.cmdBAXUDailySummary)) {
            addTemplates(u"frmDaily"_s, u"DailySummaryPatientType"_s, site);
        }
        for (const auto &[button, code] : menu.codedButtons()) {
            if (menuButtonReached(menu, button)) {
                addTemplates(u"frmDateRange"_s, code, site);
            }
        }
    }

    const QStringList leftOut = leftOutTemplates();
    EXPECT_FALSE(leftOut.isEmpty());
    const QStringList wantingData = wantingDataTemplates();
    EXPECT_FALSE(wantingData.isEmpty());
    for (const QString &t : wantingData) {
        EXPECT_FALSE(shipped(t)) << "shipped, still listed as wanting data: " << t.toStdString();
    }
    // The list of templates still being written shrinks as they ship.
    for (const QString &t : kPendingTemplates) {
        EXPECT_FALSE(shipped(t)) << "shipped, still listed as being written: " << t.toStdString();
    }
    for (const QString &row : std::as_const(reachedRows)) {
        const QString t = row.section(u": "_s, -1);
        EXPECT_FALSE(leftOut.contains(t, Qt::CaseInsensitive)) << "left out but reached: " << row.toStdString();
        EXPECT_TRUE(shipped(t) || kPendingTemplates.contains(t)
                    || wantingData.contains(t, Qt::CaseInsensitive))
            << "neither shipped nor being written nor left out: " << row.toStdString();
    }
    // Every shipped template of a report row is reached somewhere.
    QSet<QString> named;
    for (const auto &entry : reports::catalogue()) {
        for (const auto &v : entry.variants) {
            named.insert(v.templateName);
        }
    }
    for (const auto &row : reports::dailyRows()) {
        named.insert(row.templateName);
    }
    named.insert(u"RadOncoReport.rpt"_s);
    named.insert(u"RadOncoReportStatistical.rpt"_s);
    named.insert(u"ListExams.rpt"_s);
    named.remove(QString());
    for (const QString &t : std::as_const(named)) {
        if (shipped(t)) {
            EXPECT_TRUE(reachedTemplates.contains(t) || leftOut.contains(t, Qt::CaseInsensitive))
                << "shipped but reached by no window: " << t.toStdString();
        }
    }
}

// The first session at TYV: the cardiology panel shows, but without right 49
// its toolbar button stays disabled, as in every later session.
TEST_P(ReportBrowserTest, CardiologyPanelAtTyvNeedsRight49FromTheFirstSession)
{
    signIn(u"TYV"_s, {10}, false);
    auto w = openBrowser();
    EXPECT_FALSE(w->btnMenu1(4).isHidden());
    EXPECT_FALSE(w->btnMenu1(4).isEnabled());
    EXPECT_EQ(w->lblLabel(13).text(), u"Cardiology Reports"_s);
    signIn(u"TYV"_s, {49}, false);
    auto again = openBrowser();
    EXPECT_TRUE(again->btnMenu1(4).isEnabled());
    again->btnMenu1_Click(4);
    EXPECT_FALSE(again->panel(u"pctCardio"_s)->isHidden());
    EXPECT_TRUE(again->panel(u"pctInventory"_s)->isHidden());
}

// At TYV the referral-fee buttons (two on the first panel, two on the
// cardiology panel) are greyed and say why; the panel's other reports stay,
// and elsewhere buttons 19 and 21 open their other templates as before.
TEST_P(ReportBrowserTest, ReferralFeeReportsAreGreyedWithTheirReason)
{
    const QStringList referralFees
        = {u"cmdRadReport(19)"_s, u"cmdRadReport(21)"_s, u"Command5"_s, u"Command6"_s};
    signIn(u"TYV"_s, {10, 49}, false);
    auto w = openBrowser();
    for (const QString &control : referralFees) {
        SCOPED_TRACE(control.toStdString());
        const auto *b = w->findChild<QPushButton *>(control);
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->isEnabled());
        EXPECT_TRUE(b->toolTip().contains(u"no referral fee is recorded"_s))
            << b->toolTip().toStdString();
    }
    for (const QString &control : {u"cmdCardioLogBook"_s,
                                   u"cmbCardioIncomeReport"_s,
                                   u"Command4"_s,
                                   u"cmdRadReport(17)"_s}) {
        EXPECT_TRUE(w->findChild<QPushButton *>(control)->isEnabled()) << control.toStdString();
    }
    signIn(u"QEL"_s, {10, 49}, false);
    auto other = openBrowser();
    EXPECT_TRUE(other->cmdRadReport(19).isEnabled());
    EXPECT_TRUE(other->cmdRadReport(21).isEnabled());
}

// "Statistical Report (Pay && Charity)" runs the statistics by the patient's
// rate class (pay, service): the statistical reports under the sub-code "2".
// An employee without their right finds the button greyed.
TEST_P(ReportBrowserTest, PayAndCharityRunsTheStatisticsByRateClass)
{
    forms::unregisterWindow(u"frmDateRange"_s);
    reports::registerWindows();
    touch(u"Radiology_StatiscalReports.rpt"_s);
    frmMammoRep menu;
    menu.showModeless();
    ASSERT_TRUE(menu.Command17->isEnabled());
    m_modals.on(u"frmDateRange"_s, [](forms::Form &f) {
        auto &w = static_cast<frmDateRange &>(f);
        w.mskRange1->setText(u"03/02/2026"_s);
        w.mskRange2->setText(u"03/20/2026"_s);
        w.cmdOk->click();
        w.unload();
    });
    menu.Command17->click();
    ASSERT_FALSE(m_runs.calls.isEmpty());
    const Call &load = m_runs.calls.first();
    EXPECT_EQ(load.path, m_reports + u"/Radiology_StatiscalReports.rpt"_s);
    ASSERT_GE(load.values.size(), 3);
    EXPECT_EQ(load.values[2], QVariant(u"2"_s));
    EXPECT_EQ(m_runs.calls.last().caption, u"STATISTICAL REPORT"_s);
    menu.unload();

    grantRights(u"E100"_s, u"|9|31"_s);
    frmMammoRep without;
    without.load();
    EXPECT_FALSE(without.Command17->isEnabled());
    EXPECT_TRUE(without.Command14->isEnabled());
}

// Each toolbar button shows a picture of what it opens, each its own: the
// desktop theme's, or one drawn when the theme has none.
TEST_P(ReportBrowserTest, ToolbarButtonsShowThePicturesOfTheirPanels)
{
    signIn(u"QEL"_s, {9, 10, 31, 49}, true);
    auto w = openBrowser();
    QList<QImage> shown;
    for (const int i : w->btnMenu1.indexes()) {
        SCOPED_TRACE(i);
        const QImage image = w->btnMenu1(i).icon().pixmap(w->btnMenu1(i).iconSize()).toImage();
        ASSERT_FALSE(image.isNull());
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        bool drawn = false;
        for (int y = 0; y < argb.height() && !drawn; ++y) {
            for (int x = 0; x < argb.width() && !drawn; ++x) {
                drawn = qAlpha(argb.pixel(x, y)) > 0;
            }
        }
        EXPECT_TRUE(drawn) << "a blank picture";
        EXPECT_FALSE(shown.contains(image)) << "the same picture as another button's";
        shown << image;
    }
    EXPECT_EQ(shown.size(), 6);
}

// No report button's caption is cut: each fits its button, in a smaller font
// where the caption is long.
TEST_P(ReportBrowserTest, EveryButtonsCaptionFitsItsButton)
{
    signIn(u"QEL"_s, {9, 10, 31, 49}, true);
    auto w = openBrowser();
    for (const auto &b : reports::browserButtons()) {
        const QPushButton *button = w->button(b.control);
        ASSERT_NE(button, nullptr) << b.control.toStdString();
        SCOPED_TRACE(b.control.toStdString());
        QString shown = button->text();
        shown.replace(u"&&"_s, u"\x01"_s).remove(u'&').replace(u'\x01', u'&');
        EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(shown), button->width() - 8)
            << shown.toStdString();
    }
}

// Panels as a user plays them: the first opening is empty, a second press of
// the same toolbar button changes nothing, another hides every panel and the
// description; hints fill the description and open sub-panels.
TEST_P(ReportBrowserTest, PanelsHintsAndSubPanels)
{
    signIn(u"QEL"_s, {9, 10, 31, 49}, true);
    auto w = openBrowser();
    for (const auto &p : reports::browserPanels()) {
        EXPECT_TRUE(w->panel(p.name)->isHidden()) << p.name.toStdString();
    }
    EXPECT_TRUE(w->txtDescription->toPlainText().isEmpty());
    EXPECT_EQ(w->CurrentMenuIndex, -1);

    w->btnMenu1_Click(0);
    w->cmdRadReport_MouseMove(7);
    const QStringList lines = w->txtDescription->toPlainText().split(QRegularExpression(u"\r?\n"_s));
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], u"Radiologist Patient List"_s);
    EXPECT_TRUE(lines[1].startsWith(u"Determines which patient has already paid charges"_s));
    EXPECT_EQ(lines[2], u"Generate results are filtered by radiologists and given date range."_s);

    w->btnMenu1_Click(2);
    EXPECT_TRUE(w->panel(u"mnuOtherReports"_s)->isHidden());
    EXPECT_TRUE(w->txtDescription->toPlainText().isEmpty());
    w->pressButton(u"cmdStatisticalReports"_s);
    EXPECT_FALSE(w->panel(u"pctStatisticalReports"_s)->isHidden());
    w->btnMenu1_Click(2); // the same button: the sub-panel stays
    EXPECT_FALSE(w->panel(u"pctStatisticalReports"_s)->isHidden());
    w->pressButton(u"cmdStatisticalReports"_s); // a second press hides it
    EXPECT_TRUE(w->panel(u"pctStatisticalReports"_s)->isHidden());

    w->btnMenu1_Click(3);
    w->cmdRadReport_MouseMove(12);
    EXPECT_FALSE(w->panel(u"pctAssessmentReport"_s)->isHidden());
    EXPECT_TRUE(w->txtDescription->toPlainText().startsWith(u"Assessment Reports..."_s));
    w->cmdRadReport_MouseMove(13); // any other hint closes the sub-panels
    EXPECT_TRUE(w->panel(u"pctAssessmentReport"_s)->isHidden());
    w->btnMenu1_Click(0);
    EXPECT_TRUE(w->panel(u"pctFinancialReport"_s)->isHidden());
    EXPECT_FALSE(w->panel(u"mnuOtherReports"_s)->isHidden());

    // The activation rules: report button 10 only at BAXU, 19 and 21 shown.
    EXPECT_TRUE(w->cmdRadReport(10).isHidden());
    EXPECT_FALSE(w->cmdRadReport(21).isHidden());
    EXPECT_EQ(w->caption(), u"Test Hospital -  Report Browser"_s);
}

// Every report button hands over what its row says, in the dialog's own
// inputs, mixed case kept; the film-consumption rule by site and section.
TEST_P(ReportBrowserTest, HandOffs)
{
    signIn(u"QEL"_s, {9, 10, 31, 49}, true);
    gRevenueID = u"XR"_s;
    auto w = openBrowser();
    struct HandOff
    {
        QString control, window;
        QList<std::pair<QString, QVariant>> inputs;
        QString daily{};
    };
    const HandOff cases[] = {
        {u"cmdRadReport(2)"_s, u"frmDateRange"_s,
         {{u"ReportCode"_s, u"RADLOGBOOK"_s}, {u"enableSearchingByCompany"_s, true}}},
        {u"cmdRadReport(13)"_s, u"frmDateRange"_s, {{u"ReportCode"_s, u"audit"_s}}},
        {u"mnuCensusDaily"_s, u"frmDateRange"_s, {{u"ReportCode"_s, u"CENSUSV2"_s}, {u"RevID"_s, u"XR"_s}}},
        {u"Command1"_s, u"frmDateRange"_s,
         {{u"ReportCode"_s, u"STATISCALREPORTS"_s}, {u"ReportSubCode"_s, u"2"_s}}},
        {u"cmdHMO"_s, u"frmDateRange"_s, {{u"ReportCode"_s, u"WEEKLYRADS"_s}, {u"PatientType"_s, u"O"_s}}},
        {u"mnuTatSummary"_s, u"frmDateRange"_s,
         {{u"ReportCode"_s, u"TURN AROUND TIME - SUMMARY"_s}, {u"RevID"_s, u"XR"_s}, {u"PatientType"_s, u"I"_s}}},
        {u"cmdByPhysician"_s, u"frmDateRange"_s, {{u"ReportCode"_s, u"DocContribution"_s}}},
        {u"cmdRadOncoStat"_s, u"frmDateRangeProcedure"_s, {{u"ReportCode"_s, u"RADONCOREPORTSTATISTICAL"_s}}},
        {u"cmdInDaily"_s, u"frmDaily"_s, {}, u"IN"_s},
        {u"cmdRadReport(9)"_s, u"frmDaily"_s, {}, u"24HOURS"_s},
        {u"cmdBorrowedFilm"_s, u"frmBorrowReport"_s, {}},
        {u"cmdReturnedFilm"_s, u"frmReturnReport"_s, {}},
        {u"cmdRadReport(10)"_s, u"frmMammoRep"_s, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.control.toStdString());
        bool shown = false;
        m_modals.on(c.window, [&](forms::Form &f) {
            shown = true;
            for (const auto &[name, value] : c.inputs) {
                EXPECT_EQ(forms::input(f, name), value) << name.toStdString();
            }
            f.unload();
        });
        gDailyReportCode.clear();
        w->pressButton(c.control);
        EXPECT_TRUE(shown);
        EXPECT_EQ(gDailyReportCode, c.daily);
    }

    // X-ray film consumption: the daily dialog at FENTA, the range dialog in
    // any other section, refused in ultrasound.
    QString code;
    gSiteCode = u"FENTA"_s;
    gSectionForm = u"ULTRA"_s;
    m_modals.on(u"frmDaily"_s, [](forms::Form &f) { f.unload(); });
    w->pressButton(u"cmdXrayFilmConsump"_s);
    EXPECT_EQ(gDailyReportCode, u"XRAY-FILM"_s);
    gSiteCode = u"QEL"_s;
    gSectionForm = u"XRAY"_s;
    m_modals.on(u"frmDateRange"_s, [&](forms::Form &f) {
        code = forms::input(f, u"ReportCode"_s).toString();
        f.unload();
    });
    w->pressButton(u"cmdXrayFilmConsump"_s);
    EXPECT_EQ(code, u"XRAY-FILM"_s);
    gSectionForm = u"ULTRA"_s;
    m_prompts.expect(u"Report not available for Ultrasound Section. Please coordinate with the"
                     u" programmer."_s);
    w->pressButton(u"cmdXrayFilmConsump"_s);
}

// The section options: opening marks the current section without switching,
// a section outside the options marks none, options of a longer earlier list
// are hidden, and only a click switches the program's section.
TEST_P(ReportBrowserTest, SectionOptionsNeverSwitchByThemselves)
{
    signIn(u"QEL"_s, {9, 10, 31, 49}, false);
    gUnifiedSections = true;
    gRevenueID = u"PT"_s;
    gGtype = u"9"_s;
    gSectionName = u"PETCTSCAN"_s;
    gSectionForm = u"PETCT"_s;
    auto w = openBrowser();
    QStringList captions;
    for (int i = 1; i <= 11; ++i) {
        if (!w->optDepartment(i).isHidden()) {
            captions << w->optDepartment(i).text();
        }
    }
    EXPECT_EQ(captions, (QStringList{u"XR"_s, u"RO"_s, u"PT"_s, u"HS"_s}));
    EXPECT_TRUE(w->optDepartment(3).Value());
    EXPECT_EQ(gRevenueID, u"PT"_s);
    EXPECT_EQ(w->lblLabel(14).text(), u"PetCT"_s);

    // A section the options do not hold: none is marked, nothing switches.
    gGtype = u"77"_s;
    gRevenueID = u"ZZ"_s;
    w->Form_Resize();
    for (int i = 1; i <= 11; ++i) {
        EXPECT_FALSE(w->optDepartment(i).Value()) << i;
    }
    EXPECT_EQ(gRevenueID, u"ZZ"_s);

    // A shorter list: the options left over are hidden.
    db().execute(u"UPDATE radiology.tbRadiologyRevenues SET Active = '0' WHERE RevenueID IN ('PT', 'HS')"_s);
    w->Form_Resize();
    EXPECT_FALSE(w->optDepartment(2).isHidden());
    EXPECT_TRUE(w->optDepartment(3).isHidden());
    EXPECT_TRUE(w->optDepartment(4).isHidden());

    // A click switches, and the switch stays.
    w->optDepartment(2).click();
    EXPECT_EQ(gRevenueID, u"RO"_s);
    EXPECT_EQ(gSectionName, u"RADONCO"_s);
    EXPECT_EQ(w->lblLabel(11).text(), u"(RADONCO)"_s);
    EXPECT_EQ(w->lblLabel(14).text(), u"Rad Onco Report"_s);

    // A hidden option with a stale section switches nothing.
    w->optDepartment(4).setProperty("Tag", u"HS"_s);
    w->optDepartment_Click(4);
    EXPECT_EQ(gRevenueID, u"RO"_s);
}

// The exam list: the hand-over to the report runs, the missing template.
TEST_P(ReportBrowserTest, ExamListHandsTheSectionToItsTemplate)
{
    signIn(u"QEL"_s, {10}, false);
    auto w = openBrowser();
    const QString path = m_reports + u"/ListExams.rpt"_s;
    m_prompts.expect(u"The file "_s + path + u" does not exists. Please inform Technical Support."_s);
    w->PrintExamList();
    EXPECT_TRUE(m_runs.calls.isEmpty());

    touch(u"ListExams.rpt"_s);
    w->pressButton(u"cmdRadReport(0)"_s);
    ASSERT_EQ(m_runs.calls.size(), 2);
    EXPECT_EQ(m_runs.calls[0].kind, u"load"_s);
    EXPECT_EQ(m_runs.calls[0].database, u"BUILD_FILE"_s);
    EXPECT_EQ(m_runs.calls[0].values,
              (QVariantList{u"X-Ray"_s, u"1 Test Street"_s, u"XR"_s, u"0"_s, u"Test Hospital"_s}));
    EXPECT_EQ(m_runs.calls[1].kind, u"show"_s);
    EXPECT_EQ(m_runs.calls[1].caption, u"LIST OF ASSESSMENTS"_s);
}

// The exam list printed: every exam of the section once, under its
// sub-section, with its status, class and rates; other sections' exams not.
TEST_P(ReportBrowserTest, ExamListPrintsEachExamOnceUnderItsSubSection)
{
    QFile::copy(QStringLiteral(RIS_PROGRAM_REPORTS) + u"/ListExams.rpt"_s,
                m_reports + u"/ListExams.rpt"_s);
    struct Exam
    {
        const char16_t *revenue, *item, *name, *sub, *status, *cls;
        double rateA, rateE;
    };
    const Exam exams[] = {
        {u"XR", u"X001", u"CHEST PA", u"XR", u"A", u"A", 450, 600},
        {u"XR", u"X002", u"SKULL APL", u"XR", u"I", u"C", 500, 700.5},
        {u"XR", u"X003", u"PELVIS AP", u"RO", u"A", u"A", 1250.75, 1300},
        {u"RO", u"R001", u"SIMULATION", u"RO", u"A", u"A", 9000, 9000},
    };
    for (const auto &e : exams) {
        db().execute(u"INSERT INTO radiology.tbBillExamListing (RevenueID, ItemID, Description,"
                     u" SectionID, Status, Classification, RateA, RateB, RateC, RateD, RateE)"
                     u" VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?)"_s,
                     {QString::fromUtf16(e.revenue), QString::fromUtf16(e.item),
                      QString::fromUtf16(e.name), QString::fromUtf16(e.sub),
                      QString::fromUtf16(e.status), QString::fromUtf16(e.cls), e.rateA, e.rateE});
    }
    const QString pdf = m_dir.filePath(u"exams.pdf"_s);
    const QString text = testsupport::printTemplate(
        u"ListExams.rpt"_s,
        {u"X-Ray"_s, u"1 Test Street"_s, u"XR"_s, u"0"_s, u"Test Hospital"_s},
        reports::Runner::P,
        pdf);
    testsupport::expectPrinted(text,
                               {u"Test Hospital"_s, u"1 Test Street"_s, u"LIST OF EXAMS - X-Ray"_s,
                                u"RADONCO"_s, u"X003 PELVIS AP Active A 1,250.75"_s, u"Exams: 1"_s,
                                u"X-Ray"_s, u"X001 CHEST PA Active A 450.00"_s, u"600.00"_s,
                                u"X002 SKULL APL Inactive C 500.00"_s, u"700.50"_s, u"Exams: 2"_s},
                               {u"SIMULATION"_s, u"R001"_s});
    for (const auto &code : {u"X001"_s, u"X002"_s, u"X003"_s}) {
        EXPECT_EQ(testsupport::occurrences(text, code), 1) << code.toStdString();
    }
}

// The radiologic reports menu: at FENTA its tabs hand their codes (Audit
// unloads the menu first); at DOVRAN its tabs show but none acts; elsewhere
// neither tab shows. Daily Summary goes to the daily dialog.
TEST_P(ReportBrowserTest, RadiologicReportsMenuBySite)
{
    gSiteCode = u"FENTA"_s;
    frmMammoRep menu;
    menu.showModeless();
    EXPECT_FALSE(menu.SSTabWUL->isHidden());
    EXPECT_TRUE(menu.SSTabDOVRAN->isHidden());
    for (const auto &[button, code] : menu.codedButtons()) {
        SCOPED_TRACE(code.toStdString());
        QString handed;
        m_modals.on(u"frmDateRange"_s, [&](forms::Form &f) {
            handed = forms::input(f, u"ReportCode"_s).toString();
            f.unload();
        });
        button->click();
        EXPECT_EQ(handed, code);
        if (button == menu.cmdAudit) {
            EXPECT_FALSE(menu.isLoaded());
            menu.showModeless();
        } else {
            EXPECT_TRUE(menu.isLoaded());
        }
    }
    EXPECT_FALSE(menu.Command4->isEnabled());
    m_modals.on(u"frmDaily"_s, [](forms::Form &f) { f.unload(); });
    menu.cmdBAXUDailySummary->click();
    EXPECT_EQ(gDailyReportCode, u"DailySummaryPatientType"_s);
    menu.unload();

    gSiteCode = u"DOVRAN"_s;
    frmMammoRep dovran;
    dovran.load();
    EXPECT_TRUE(dovran.SSTabWUL->isHidden());
    EXPECT_FALSE(dovran.SSTabDOVRAN->isHidden());
    const auto shownBefore = m_modals.shown().size();
    for (QPushButton *b : {dovran.Command6, dovran.Command7, dovran.Command8, dovran.Command9,
                           dovran.Command5, dovran.Command3, dovran.Command2, dovran.Command1}) {
        b->click();
    }
    EXPECT_EQ(m_modals.shown().size(), shownBefore);
    EXPECT_EQ(gDailyReportCode, u"DailySummaryPatientType"_s);

    gSiteCode = u"BAXU"_s;
    frmMammoRep other;
    other.load();
    EXPECT_TRUE(other.SSTabWUL->isHidden());
    EXPECT_TRUE(other.SSTabDOVRAN->isHidden());
}

RIS_INSTANTIATE_DB_TEST(ReportBrowserTest);

} // namespace
} // namespace reportstest
