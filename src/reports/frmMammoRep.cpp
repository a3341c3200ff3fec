// frmMammoRep: the radiologic reports menu.
#include "reports/frmMammoRep.h"

#include "platform/forms/ButtonCaption.h"
#include "platform/forms/Units.h"
#include "platform/forms/WindowLauncher.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportValues.h"
#include "state/Globals.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The report code of the statistical reports, which "Statistical Report (Pay
// && Charity)" runs with the sub-code of the patient's rate class.
const QString kPayServiceStatistics = u"STATISCALREPORTS"_s;

// The button is owned by its parent widget. The caption goes to Qt unchanged, where a lone & marks
// a shortcut letter, so a visible ampersand has to be written as &&.
QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// A tab of four buttons one under another.
QWidget *tabOf(QTabWidget *tabs,
               const QString &caption,
               const QList<QPushButton **> &targets,
               const QList<std::pair<const char16_t *, const char16_t *>> &buttons)
{
    // Entry i of targets receives the button made from entry i of buttons, so the two lists must
    // have equal length and the same order. Each target is the address of a member pointer, which
    // this function fills in.
    auto *page = new QWidget(tabs);
    auto *column = new QVBoxLayout(page);
    for (int i = 0; i < buttons.size(); ++i) {
        *targets.at(i) = makeButton(page,
                                    QString::fromUtf16(buttons.at(i).first),
                                    QString::fromUtf16(buttons.at(i).second));
        column->addWidget(*targets.at(i));
    }
    // The stretch takes up the spare height, which keeps the buttons together at the top of the
    // page.
    column->addStretch();
    tabs->addTab(page, caption);
    return page;
}

// A site's report tabs, laid beside the menu at a fixed size and hidden until
// the window opens at that site.
QTabWidget *mammoSiteTabs(QWidget *window, QBoxLayout *outer, const QString &name)
{
    auto *tabs = new QTabWidget(window);
    tabs->setObjectName(name);
    // The size is given in twips, 1440 to the inch: 3765 by 2895 twips come to 251 by 193 pixels
    // at 96 dots per inch.
    tabs->setFixedSize(forms::twipsToPixels(3765, window), forms::twipsToPixels(2895, window));
    tabs->setVisible(false);
    outer->addWidget(tabs);
    return tabs;
}

} // namespace

// buildLayout() must run before connectHandlers(), because the button members are null until the
// layout creates them and m_codes copies their pointer values.
frmMammoRep::frmMammoRep(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmMammoRep"_s);
    setCaption(u"  Radiologic Reports"_s);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint
                   | Qt::WindowTitleHint);
    buildLayout();
    connectHandlers();
}

void frmMammoRep::buildLayout()
{
    auto *outer = new QHBoxLayout(this);
    // With this constraint the window always takes the size its layout asks for. Hidden tabs take
    // no room, so the window is as wide as the menu alone until Form_Load shows a site's tabs, and
    // then it grows.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    auto *menu = new QWidget(this);
    menu->setFixedSize(forms::twipsToPixels(5175, this), forms::twipsToPixels(3450, this));
    // clang-format off
    struct Place { QPushButton **slot; const char16_t *name; const char16_t *caption; int left, top, height; };
    // Positions and heights are in twips, while the width of 1545 is common to all the buttons.
    // The columns start at 180, 1830 and 3480, so the first ends at 1725 and leaves 105 before the
    // second, and the third ends at 5025 inside the menu's 5175. A new entry has to fit the same
    // grid.
    const Place places[] = {
        {&cmdBAXUDailySummary, u"cmdBAXUDailySummary", u"Daily Summary", 180, 120, 1035},
        {&cmdPCensus, u"cmdPCensus", u"Patient Census", 1830, 120, 1035},
        {&Command15, u"Command15", u"Pending Reader Report", 3480, 150, 1005},
        {&Command16, u"Command16", u"Statistical Report per User", 180, 1230, 1035},
        {&Command14, u"Command14", u"Statistical Report (Per Modality)", 1830, 1230, 1035},
        {&Command18, u"Command18", u"Results / Readings", 180, 2340, 1035},
        {&Command17, u"Command17", u"Statistical Report (Pay && Charity)", 1830, 2340, 1035},
    };
    // clang-format on
    for (const auto &p : places) {
        *p.slot = makeButton(menu, QString::fromUtf16(p.name), QString::fromUtf16(p.caption));
        (*p.slot)->setGeometry(forms::twipsToPixels(p.left, this),
                               forms::twipsToPixels(p.top, this),
                               forms::twipsToPixels(1545, this),
                               forms::twipsToPixels(p.height, this));
        // Called once the geometry is set, so the button already has its final size.
        forms::wrapCaption(*p.slot);
    }
    outer->addWidget(menu);

    SSTabWUL = mammoSiteTabs(this, outer, u"SSTabWUL"_s);
    tabOf(SSTabWUL,
          u"Mammogram"_s,
          {&cmdAudit, &cmdIncome, &cmdDiagnostic, &cmdProfFee},
          {{u"cmdAudit", u"Audit Report"},
           {u"cmdIncome", u"Income Report"},
           {u"cmdDiagnostic", u"Diagnostic Report"},
           {u"cmdProfFee", u"Professional Fee Report"}});
    tabOf(SSTabWUL,
          u"XR, US, CT"_s,
          {&Command4, &mnuMonthlyIncome, &mnuMonthlyDiagnostic, &mnuReportProfessional},
          {{u"Command4", u"Audit Report"},
           {u"mnuMonthlyIncome", u"Income Report"},
           {u"mnuMonthlyDiagnostic", u"Diagnostic Report"},
           {u"mnuReportProfessional", u"Professional Fee Report"}});
    // Command4 gets no handler and no code in connectHandlers(), and it stays greyed.
    Command4->setEnabled(false);

    SSTabDOVRAN = mammoSiteTabs(this, outer, u"SSTabDOVRAN"_s);
    tabOf(SSTabDOVRAN,
          u"Mammogram"_s,
          {&Command6, &Command7, &Command8, &Command9},
          {{u"Command6", u"Audit Report"},
           {u"Command7", u"Income Report"},
           {u"Command8", u"Diagnostic Report"},
           {u"Command9", u"Professional Fee Report"}});
    tabOf(SSTabDOVRAN,
          u"XR, US, CT"_s,
          {&Command5, &Command3, &Command2, &Command1},
          {{u"Command5", u"Professional Fee Report"},
           {u"Command3", u"Diagnostic Report"},
           {u"Command2", u"D.I.P.S. Report"},
           {u"Command1", u"24hrs Report"}});
    Command1->setEnabled(false);
}

void frmMammoRep::connectHandlers()
{
    // These three buttons have handlers of their own and are left out of m_codes. Listing one
    // there as well would connect it twice, and a single click would then open two dialogs.
    on(cmdBAXUDailySummary, &QPushButton::clicked, &frmMammoRep::cmdBAXUDailySummary_Click);
    on(cmdAudit, &QPushButton::clicked, &frmMammoRep::cmdAudit_Click);
    on(Command17, &QPushButton::clicked, &frmMammoRep::Command17_Click);
    // The codes are passed on exactly as spelled here, mixed case included.
    m_codes = {
        {cmdPCensus, u"PATIENTCENSUS"_s},
        {Command15, u"PENDINGRESULTS"_s},
        {Command16, u"STATISTICALPERUSER"_s},
        {Command14, u"STATISTICALMODALITY"_s},
        {Command18, u"RESULTSCLASSIFICATION"_s},
        {cmdIncome, u"INCOME_MAMMO"_s},
        {cmdDiagnostic, u"MONTHLY_MAMMO"_s},
        {cmdProfFee, u"pf_report_mammo"_s},
        {mnuMonthlyIncome, u"INCOME_NEW"_s},
        {mnuMonthlyDiagnostic, u"monthly"_s},
        {mnuReportProfessional, u"pf_report"_s},
    };
    for (const auto &[button, code] : m_codes) {
        // The code is captured by value, so the handler keeps its own copy and doesn't depend on
        // the list entry.
        on(button, &QPushButton::clicked, [this, code] { HandCode(code); });
    }
}

QList<std::pair<QPushButton *, QString>> frmMammoRep::codedButtons() const
{
    // Works on a copy, so m_codes stays as connected and repeated calls give the same list. The
    // two additions repeat what cmdAudit_Click() and Command17_Click() hand over, and must be
    // changed along with them. The daily summary is not listed, since its code travels through a
    // global.
    auto all = m_codes;
    all.prepend({cmdAudit, u"audit_mammo"_s});
    all.append({Command17, kPayServiceStatistics});
    return all;
}

void frmMammoRep::Form_Load()
{
    // Greyed for an employee without the right the statistics need.
    Command17->setEnabled(reports::mayRunReport(kPayServiceStatistics));
    // At most one set of tabs is shown. At any other site both stay hidden and the window offers
    // the menu alone.
    if (gSiteCode == u"FENTA") {
        SSTabWUL->setVisible(true);
    } else if (gSiteCode == u"DOVRAN") {
        SSTabDOVRAN->setVisible(true);
    }
}

void frmMammoRep::cmdBAXUDailySummary_Click()
{
    // The daily dialog is given no input here: its code travels in this global, which therefore
    // has to be set before the modal call.
    gDailyReportCode = u"DailySummaryPatientType"_s;
    forms::showWindowModal(u"frmDaily"_s);
}

void frmMammoRep::HandCode(const QString &code)
{
    forms::showWindowModal(u"frmDateRange"_s, {{u"ReportCode"_s, code}});
}

// The statistics by the patient's rate class (pay, service), the sub-code
// "2" of the statistical reports.
void frmMammoRep::Command17_Click()
{
    // The code is the same constant that Form_Load checks the employee's right against, so the
    // greying and the report that runs can't drift apart.
    forms::showWindowModal(
        u"frmDateRange"_s,
        {{u"ReportCode"_s, kPayServiceStatistics}, {u"ReportSubCode"_s, u"2"_s}});
}

// The menu goes before its report: after it the menu opens afresh.
void frmMammoRep::cmdAudit_Click()
{
    // The dialog is created and given its code while the menu still stands. It is held in a local
    // variable, and nothing after unload() uses a member of the menu.
    auto dialog = forms::createWindow(u"frmDateRange"_s);
    forms::setInput(*dialog, u"ReportCode"_s, u"audit_mammo"_s);
    unload();
    forms::showModal(*dialog);
}
