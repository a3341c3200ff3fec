// frmReportBrowser: the report browser.
#include "reports/frmReportBrowser.h"

#include "data/ReportRunner.h"
#include "platform/forms/ButtonCaption.h"
#include "platform/forms/Controls.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Pictures.h"
#include "platform/forms/Units.h"
#include "platform/forms/WindowLauncher.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportRuns.h"
#include "reports/ReportTitles.h"
#include "reports/ReportValues.h"
#include "state/CommandStates.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"

#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using reports::BrowserButton;
using reports::BrowserTarget;

namespace {

// Options 1 to 11 match entries 1 to 11 of the user's section arrays. Option 0 is made separately
// and takes no part in the filling.
constexpr int kOptions = 11;
// Sizes the label table below. toolbarPanel() needs a case for each index from 0 to 5.
constexpr int kToolbarButtons = 6;
constexpr int kButtonHeight = 420;
// Equal to the button height, so the buttons that showSectionSet() stacks touch without
// overlapping.
constexpr int kRadPetStep = 420;
constexpr int kRadPetFirst = 240;
// A marker in a button's catalogue inputs. handOff() puts the current gRevenueID in its place when
// the button is pressed, so a change of section is picked up.
const QString kCurrentRevenue = u"{gRevenueID}"_s;

// The labels are spread over two control arrays, and their indexes don't follow the button's
// position: toolbar button 5 goes with lblLabel(14), which showSectionSet() later renames.
// lblLabel(10) and lblLabel(11) are taken by the title band.
struct ToolbarLabel
{
    bool label1; // Label1(n), else lblLabel(n)
    int index;
    const char16_t *caption;
    forms::Picture picture; // of the panel the button opens
};

// The caption label under each toolbar button, and the button's picture.
constexpr ToolbarLabel kToolbarLabels[kToolbarButtons] = {
    {true, 10, u"Radiology Reports", forms::Picture::Reports},
    {true, 14, u"Census  Reports", forms::Picture::Census},
    {false, 15, u"Statistical Reports", forms::Picture::Statistics},
    {false, 0, u"Financial Reports", forms::Picture::Money},
    {false, 13, u"Inventory And Supply", forms::Picture::Supplies},
    {false, 14, u"   Pet CT and   Rad Onco", forms::Picture::Scanner},
};

// "cmdRadReport(7)" gives 7; other names -1.
int arrayIndex(const QString &control)
{
    // The text between the parentheses must be a number, since toInt() gives 0 for anything else.
    // For "cmdRadReport(7)" the prefix is 13 characters of 15, so mid(13, 1) yields "7".
    static const QString prefix = u"cmdRadReport("_s;
    if (!control.startsWith(prefix) || !control.endsWith(u')')) {
        return -1;
    }
    return control.mid(prefix.size(), control.size() - prefix.size() - 1).toInt();
}

// Adds a control to an array under the name the rights and tests address it by.
template <class T>
T *addNamed(forms::ControlArray<T> &array, const QString &name, T *control, int index)
{
    // Control 3 of btnMenu1 is thus named "btnMenu1(3)", the same form arrayIndex() takes apart
    // for the report buttons.
    control->setObjectName(name + u'(' + QString::number(index) + u')');
    return array.add(control, index);
}

} // namespace

frmReportBrowser::frmReportBrowser(QWidget *parent)
    : Form(parent)
{
    setObjectName(u"frmReportBrowser"_s);
    setCaption(u" Report Browser"_s);
    // Fills the control arrays and the panel and button maps. connectHandlers() looks its controls
    // up there, so the order of the two calls matters.
    buildLayout();
    connectHandlers();
    // The rights and site rules set on this window's name reach it from now on.
    CommandStates::attach(u"frmReportBrowser"_s, this);
}

void frmReportBrowser::buildLayout()
{
    auto *outer = new QVBoxLayout(this);

    Shape6 = new QFrame(this);
    Shape6->setObjectName(u"Shape6"_s);
    Shape6->setProperty("band", true);
    auto *band = new QHBoxLayout(Shape6);
    auto *title = addNamed(lblLabel, u"lblLabel"_s, new QLabel(u"Report Browser"_s, Shape6), 10);
    // The text is a placeholder until fillSectionOptions() or optDepartment_Click() writes the
    // current section's name into label 11.
    auto *section = addNamed(lblLabel, u"lblLabel"_s, new QLabel(u"(Section Name)"_s, Shape6), 11);
    band->addWidget(title);
    band->addWidget(section);
    band->addStretch();
    for (int i = 1; i <= kOptions; ++i) {
        auto *option = addNamed(optDepartment, u"optDepartment"_s, new forms::OptionButton({}, Shape6), i);
        option->setFixedWidth(forms::twipsToPixels(780, this));
        option->setVisible(false);
        band->addWidget(option);
    }
    // Option 0 stands last in the row and starts hidden. The loops in fillSectionOptions() count
    // from 1 and leave it alone.
    auto *last = addNamed(optDepartment, u"optDepartment"_s, new forms::OptionButton({}, Shape6), 0);
    last->setVisible(false);
    band->addWidget(last);
    outer->addWidget(Shape6);

    auto *body = new QHBoxLayout;
    pctReports = new QFrame(this);
    pctReports->setObjectName(u"pctReports"_s);
    auto *toolbar = new QVBoxLayout(pctReports);
    for (int i = 0; i < kToolbarButtons; ++i) {
        auto *tool = addNamed(btnMenu1, u"btnMenu1"_s, new QToolButton(pctReports), i);
        tool->setFixedSize(forms::twipsToPixels(900, this), forms::twipsToPixels(700, this));
        tool->setIcon(forms::pictureIcon(kToolbarLabels[i].picture));
        tool->setIconSize(QSize(32, 32));
        // The padding spaces in the captions are for the label's line breaks only; simplified()
        // trims and collapses them, so a screen reader gets "Pet CT and Rad Onco".
        tool->setAccessibleName(QString::fromUtf16(kToolbarLabels[i].caption).simplified());
        toolbar->addWidget(tool, 0, Qt::AlignHCenter);
        const auto &l = kToolbarLabels[i];
        auto *label = new QLabel(QString::fromUtf16(l.caption), pctReports);
        label->setAlignment(Qt::AlignHCenter);
        label->setWordWrap(true);
        addNamed(l.label1 ? Label1 : lblLabel, l.label1 ? u"Label1"_s : u"lblLabel"_s, label, l.index);
        toolbar->addWidget(label);
    }
    toolbar->addStretch();
    cmdClose = new QPushButton(u"&Close"_s, pctReports);
    cmdClose->setObjectName(u"cmdClose"_s);
    toolbar->addWidget(cmdClose);
    body->addWidget(pctReports);

    auto *right = new QVBoxLayout;
    Picture1 = new QFrame(this);
    Picture1->setObjectName(u"Picture1"_s);
    Picture1->setMinimumSize(forms::twipsToPixels(11000, this), forms::twipsToPixels(8000, this));
    // The panels are placed by hand on Picture1, without a layout, and may overlap. All start
    // hidden and are brought up by showPanel().
    for (const auto &p : reports::browserPanels()) {
        auto *frame = new QFrame(Picture1);
        frame->setObjectName(p.name);
        frame->setFrameShape(QFrame::StyledPanel);
        frame->setGeometry(forms::twipsToPixels(p.left, this),
                           forms::twipsToPixels(p.top, this),
                           forms::twipsToPixels(p.width, this),
                           forms::twipsToPixels(p.height, this));
        auto *heading = new QLabel(p.heading, frame);
        heading->setProperty("band", true);
        heading->setGeometry(0, 0, frame->width(), forms::twipsToPixels(300, this));
        frame->setVisible(false);
        m_panels.insert(p.name, frame);
    }
    // Needs the panels from the loop above. Each button's panel must be in the panel catalogue,
    // because both the frame and its entry are used without a check.
    for (const auto &b : reports::browserButtons()) {
        QFrame *frame = m_panels.value(b.panel);
        const auto *p = reports::findBrowserPanel(b.panel);
        auto *w = new QPushButton(b.caption, frame);
        const int index = arrayIndex(b.control);
        // An indexed button is kept twice: in the cmdRadReport array, for the handlers that take
        // an index, and in m_buttons under its full name, like the others.
        if (index >= 0) {
            addNamed(cmdRadReport, u"cmdRadReport"_s, w, index);
        } else {
            w->setObjectName(b.control);
        }
        // The second column of the other statistical reports.
        const bool secondColumn = b.panel == u"pctStatisticalReports" && b.control != u"cmdReceptionist"
                                  && b.control != u"cmdTechnologist" && b.control != u"cmdResident"
                                  && b.control != u"cmdConsultant" && !b.control.startsWith(u"mnu");
        // Widths are in twips. On the statistical panel the first column runs from 120 to 3020 and
        // the second starts at 3120, leaving a gap of 100. On other panels the button spans the
        // panel less a margin of 120 on either side.
        const int width = secondColumn || b.panel == u"pctStatisticalReports" ? 2900 : p->width - 240;
        w->setGeometry(forms::twipsToPixels(secondColumn ? 3120 : 120, this),
                       forms::twipsToPixels(b.top, this),
                       forms::twipsToPixels(width, this),
                       forms::twipsToPixels(kButtonHeight, this));
        // A caption longer than its button is set smaller rather than cut.
        forms::fitCaption(w);
        // This sets the button's own flag only; it appears on screen once its panel is shown.
        // buttonReached() reads the same flag.
        w->setVisible(b.shown);
        w->setEnabled(b.enabled);
        m_buttons.insert(b.control, w);
    }
    // The stretch factor gives spare height to the report area, while the description below keeps
    // its fixed height.
    right->addWidget(Picture1, 1);
    txtDescription = new QPlainTextEdit(this);
    txtDescription->setObjectName(u"txtDescription"_s);
    txtDescription->setReadOnly(true);
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDescription->setFixedHeight(forms::twipsToPixels(1200, this));
    right->addWidget(txtDescription);
    body->addLayout(right, 1);
    outer->addLayout(body, 1);
}

void frmReportBrowser::connectHandlers()
{
    on(btnMenu1, &QToolButton::clicked, &frmReportBrowser::btnMenu1_Click);
    on(cmdRadReport, &QPushButton::clicked, &frmReportBrowser::cmdRadReport_Click);
    on(optDepartment, &forms::OptionButton::Click, &frmReportBrowser::optDepartment_Click);
    on(cmdClose, &QPushButton::clicked, &frmReportBrowser::cmdClose_Click);
    // Without mouse tracking Qt reports movement only while a mouse button is held down, and the
    // hover descriptions would not follow the pointer.
    for (const int index : cmdRadReport.indexes()) {
        cmdRadReport(index).setMouseTracking(true);
        cmdRadReport(index).installEventFilter(this);
    }
    for (const auto &b : reports::browserButtons()) {
        // Indexed buttons are already connected through the array above; connecting them again
        // would run the report twice for one click.
        if (arrayIndex(b.control) >= 0) {
            continue;
        }
        // A copy of the name for the handler to capture, since the handler outlives this loop.
        const QString control = b.control;
        on(m_buttons.value(control), &QPushButton::clicked, [this, control] { pressButton(control); });
    }
}

bool frmReportBrowser::eventFilter(QObject *watched, QEvent *event)
{
    // Works out which report button the pointer is over and passes its index to
    // cmdRadReport_MouseMove(). The event always goes on to the base class, so hovering doesn't
    // take anything away from the button's normal behaviour.
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        for (const int index : cmdRadReport.indexes()) {
            if (watched == &cmdRadReport(index)) {
                runHandler([this, index] { cmdRadReport_MouseMove(index); });
            }
        }
    }
    return Form::eventFilter(watched, event);
}

QPushButton *frmReportBrowser::button(const QString &control) const
{
    // An unknown name gives null. Callers such as Form_Load use the result unchecked, so the names
    // they pass must stay in the button catalogue.
    return m_buttons.value(control);
}

QFrame *frmReportBrowser::panel(const QString &name) const
{
    return m_panels.value(name);
}

void frmReportBrowser::showPanel(QFrame *shown)
{
    // Showing a panel doesn't hide the others; callers do that first where they want it. raise()
    // puts it above sibling panels that cover the same place.
    shown->setVisible(true);
    shown->raise();
}

// ---- opening

void frmReportBrowser::Form_Load()
{
    // Adds the maximized flag and keeps the window's other state flags.
    setWindowState(windowState() | Qt::WindowMaximized);
    for (const auto &p : reports::browserPanels()) {
        // Puts the panels back at their catalogue positions, which undoes the move
        // showSectionSet() makes for one section. The two panels named here are left where they
        // stand.
        if (p.name != u"mnuOtherReports" && p.name != u"frmRadiologistsRep") {
            m_panels.value(p.name)->move(forms::twipsToPixels(p.left, this),
                                         forms::twipsToPixels(p.top, this));
        }
    }
    // No toolbar button has index -1, so the first click after opening is never taken for a
    // repeat.
    CurrentMenuIndex = -1;
    button(u"cmdOutpatientCensus"_s)->setVisible(true);
}

void frmReportBrowser::Form_Resize()
{
    // The report area, toolbar and description follow the window through the
    // layouts; the sections are offered when the section set-up unifies them.
    if (gUnifiedSections) {
        runHandler([this] { fillSectionOptions(); });
    }
    setCaption(gCompanyName + u" - "_s + u" Report Browser"_s);
}

// Offers the user's active sections and marks the current one without
// switching: opening or resizing never changes the program's section. Options
// beyond the user's list are hidden, and none is marked when the current
// section is not among the options.
void frmReportBrowser::fillSectionOptions()
{
    // While this is set, optDepartment_Click() returns at once, so marking an option below can't
    // switch the section. The guard clears the flag on every way out, exceptions included.
    m_filling = true;
    const auto done = qScopeGuard([this] { m_filling = false; });
    ModFunc::LoadUserDepartments(true);
    int filled = 0;
    for (int i = 1; i <= kOptions; ++i) {
        auto &option = optDepartment(i);
        // An empty entry hides its option and clears its mark, so an option left over from an
        // earlier fill doesn't linger.
        if (gDeptRevenueIDs[i].isEmpty()) {
            option.setValue(false);
            option.setVisible(false);
            continue;
        }
        option.setText(gDeptRevenueIDs[i]);
        option.setToolTip(gDeptSectionNames[i]);
        // optDepartment_Click() reads the section back from this property rather than from the
        // visible text.
        option.setProperty("Tag", gDeptRevenueIDs[i]);
        option.setVisible(true);
        // Holds the highest index in use, not a count: with entries 1, 2 and 4 present it ends at
        // 4.
        filled = i;
    }
    int current = 0;
    // Searches the whole section list, which may reach past the options. If several entries share
    // the current type the last one wins, and current stays 0 if none does.
    for (int entry = 1; entry <= kMaxDepartments; ++entry) {
        if (!gDeptRevenueIDs[entry].isEmpty() && gDeptGtypes[entry] == gGtype) {
            current = entry;
        }
    }
    for (int i = 1; i <= kOptions; ++i) {
        // Clears every option but the current one, or all of them if the current section lies
        // beyond the last option. With filled at 3 and current at 5, all eleven are cleared and
        // the test below marks none.
        if (i != current || current > filled) {
            optDepartment(i).setValue(false);
        }
    }
    if (current >= 1 && current <= filled) {
        optDepartment(current).setValue(true);
    }
    lblLabel(11).setText(u"("_s + gSectionName + u")"_s);
    // The sixth toolbar button depends on the section name, so it is brought up to date along with
    // the label.
    showSectionSet();
}

void frmReportBrowser::Form_Activate()
{
    // Runs on each activation, so these visibility settings override what the catalogue gave the
    // buttons when they were built.
    if (gSiteCode != u"BAXU") {
        cmdRadReport(10).setVisible(false);
    }
    cmdRadReport(19).setVisible(true);
    cmdRadReport(21).setVisible(true);
    greyReportsWithoutData();
}

// A report whose data the system keeps nowhere (at this site's template) is
// greyed, its tool tip saying why, rather than left to end in "file not found".
void frmReportBrowser::greyReportsWithoutData()
{
    for (const auto &b : reports::browserButtons()) {
        // Only buttons that open the date-range dialog are examined. A code without a catalogue
        // entry leaves its button as it is.
        if (b.target != BrowserTarget::DateRange) {
            continue;
        }
        const reports::Entry *entry = reports::findEntry(b.code);
        if (entry == nullptr) {
            continue;
        }
        // The template can differ by site, so the variant for the current site is picked before
        // asking. An empty reason changes nothing: this method greys buttons but doesn't enable
        // them again.
        const QString reason
            = reports::missingDataReason(reports::variantFor(*entry, gSiteCode).templateName);
        if (!reason.isEmpty()) {
            QPushButton *w = button(b.control);
            w->setEnabled(false);
            w->setToolTip(reason);
        }
    }
}

void frmReportBrowser::cmdClose_Click()
{
    // The window is only hidden, so it keeps its panels, its description and CurrentMenuIndex.
    hide();
}

// ---- panels

void frmReportBrowser::btnMenu1_Click(int Index)
{
    // A second click on the same toolbar button is ignored, so the open panel stays up along with
    // any sub-panel opened from it.
    if (Index == CurrentMenuIndex) {
        return;
    }
    CurrentMenuIndex = Index;
    // Everything is hidden before the new panel is shown; in the reverse order the new panel would
    // vanish as well.
    HideReportPanels();
    if (QFrame *shown = toolbarPanel(Index)) {
        showPanel(shown);
    }
}

QFrame *frmReportBrowser::toolbarPanel(int index) const
{
    // Also used by panelReached(), so clicking and reachability agree on which panel a button
    // opens. Index 4 depends on the site: pctCardio at TYV, pctInventory elsewhere.
    switch (index) {
    case 0:
        return panel(u"mnuOtherReports"_s);
    case 1:
        return panel(u"pctDailyCensus"_s);
    case 2:
        return panel(u"pctRadiologyReport"_s);
    case 3:
        return panel(u"pctFinancialReport"_s);
    case 4:
        return panel(gSiteCode == u"TYV" ? u"pctCardio"_s : u"pctInventory"_s);
    case 5:
        return panel(u"pctRadAndPet"_s);
    default:
        return nullptr;
    }
}

void frmReportBrowser::HideReportPanels()
{
    // The widest of three nested clean-ups. It closes the toolbar panels and the description,
    // HideSubPanels() closes the panels opened from them, and HideDetailPanels() the two detail
    // panels.
    for (const auto &name : {u"mnuOtherReports"_s, u"pctDailyCensus"_s, u"pctRadiologyReport"_s,
                             u"pctFinancialReport"_s}) {
        panel(name)->setVisible(false);
    }
    HideSubPanels();
    HideDetailPanels();
    txtDescription->clear();
    for (const auto &name : {u"pctInventory"_s, u"pctRadAndPet"_s, u"pctCardio"_s}) {
        panel(name)->setVisible(false);
    }
}

void frmReportBrowser::HideSubPanels()
{
    // The toolbar panel underneath stays open, so the user keeps the buttons that opened the
    // sub-panel.
    for (const auto &name : {u"pctDoctorsContri"_s, u"pctAssessmentReport"_s, u"pctDoctorsComm"_s,
                             u"frmRadiologistsRep"_s, u"pctTAT"_s}) {
        panel(name)->setVisible(false);
    }
    HideDetailPanels();
}

void frmReportBrowser::HideDetailPanels()
{
    panel(u"pctUltrasound"_s)->setVisible(false);
    panel(u"pctStatisticalReports"_s)->setVisible(false);
}

void frmReportBrowser::cmdStatisticalReports_Click()
{
    QFrame *stats = panel(u"pctStatisticalReports"_s);
    // Acts as a toggle. isHidden() reads the panel's own flag, whereas isVisible() would also
    // depend on whether its parents are on screen.
    if (!stats->isHidden()) {
        stats->setVisible(false);
        return;
    }
    // This also hides the statistics panel itself, by way of HideDetailPanels(), so showPanel()
    // has to come after it.
    HideSubPanels();
    showPanel(stats);
}

void frmReportBrowser::cmdUltrasound_Click()
{
    // Opens on top of whatever is showing and closes nothing.
    showPanel(panel(u"pctUltrasound"_s));
}

// ---- report buttons

void frmReportBrowser::cmdRadReport_MouseMove(int Index)
{
    // text() returns a copy, so dropping the shortcut mark here doesn't alter the button's
    // caption.
    QString text = cmdRadReport(Index).text().remove(u'&') + u"\r\n"_s;
    const auto show = [this](const QString &name) { showPanel(panel(name)); };
    // Hovering alone opens sub-panels. Buttons 11 and 12 add theirs to what is open, 15 and 16
    // replace each other's, 5 and 7 leave the panels alone, and any other button closes all
    // sub-panels.
    switch (Index) {
    case 5:
        break;
    case 7:
        text += u"Determines which patient has already paid charges by separating the list of"
                u" patients that has partial, full payment or has never made payments yet. Also"
                u" discounts have been deducted from original price of items."_s
                + u"\r\n"_s + u"Generate results are filtered by radiologists and given date range."_s;
        break;
    case 11:
        show(u"frmRadiologistsRep"_s);
        break;
    case 12:
        show(u"pctAssessmentReport"_s);
        break;
    case 15:
        show(u"pctDoctorsContri"_s);
        panel(u"pctDoctorsComm"_s)->setVisible(false);
        break;
    case 16:
        panel(u"pctDoctorsContri"_s)->setVisible(false);
        show(u"pctDoctorsComm"_s);
        break;
    default:
        HideSubPanels();
        break;
    }
    txtDescription->setPlainText(text);
}

void frmReportBrowser::cmdRadReport_Click(int Index)
{
    // Unlike hovering, a click first closes every sub-panel, so just the chosen one remains.
    const auto show = [this](const QString &name) {
        HideSubPanels();
        showPanel(panel(name));
    };
    switch (Index) {
    case 11:
        show(u"frmRadiologistsRep"_s);
        return;
    case 12:
        show(u"pctAssessmentReport"_s);
        return;
    case 15:
        show(u"pctDoctorsContri"_s);
        return;
    case 16:
        show(u"pctDoctorsComm"_s);
        return;
    default:
        break;
    }
    // The index is turned back into the catalogue name, 7 into "cmdRadReport(7)". A name without
    // an entry does nothing.
    if (const auto *b = reports::findBrowserButton(u"cmdRadReport(%1)"_s.arg(Index))) {
        handOff(*b);
    }
}

void frmReportBrowser::pressButton(const QString &control)
{
    // The two buttons that open detail panels are handled before the catalogue lookup, because
    // handOff() does nothing for panel targets. An indexed name takes the same path as a click on
    // the array.
    if (control == u"cmdStatisticalReports") {
        cmdStatisticalReports_Click();
    } else if (control == u"cmdUltrasound") {
        cmdUltrasound_Click();
    } else if (const int index = arrayIndex(control); index >= 0) {
        cmdRadReport_Click(index);
    } else if (const auto *b = reports::findBrowserButton(control)) {
        handOff(*b);
    }
}

void frmReportBrowser::handOff(const BrowserButton &b)
{
    switch (b.target) {
    case BrowserTarget::DateRange: {
        // The report code goes first, followed by the button's own inputs in catalogue order.
        QList<std::pair<QString, QVariant>> inputs{{u"ReportCode"_s, b.code}};
        for (const auto &[name, value] : b.inputs) {
            inputs.append({name, value == kCurrentRevenue ? QVariant(gRevenueID) : value});
        }
        forms::showWindowModal(u"frmDateRange"_s, inputs);
        break;
    }
    case BrowserTarget::Daily:
        // The daily dialog takes its code from this global, so it must be set before the window is
        // shown.
        gDailyReportCode = b.code;
        forms::showWindowModal(u"frmDaily"_s);
        break;
    case BrowserTarget::Procedure:
        forms::showWindowModal(u"frmDateRangeProcedure"_s, {{u"ReportCode"_s, b.code}});
        break;
    case BrowserTarget::ExamList:
        PrintExamList();
        break;
    // These windows need no report code; the target alone decides which one opens.
    case BrowserTarget::BorrowReport:
    case BrowserTarget::ReturnReport:
    case BrowserTarget::MammoMenu:
        forms::showWindowModal(reports::targetWindow(b.target));
        break;
    case BrowserTarget::FilmConsumption:
        cmdXrayFilmConsump_Click();
        break;
    // Sub-panels are opened by the click handlers before a button gets this far, so nothing is
    // left to do.
    case BrowserTarget::SubPanel:
    case BrowserTarget::Nothing:
        break;
    }
}

void frmReportBrowser::cmdXrayFilmConsump_Click()
{
    // The site is tested first, so at FENTA the daily dialog opens even for an ultrasound section.
    // reachableButtons() repeats these conditions, and the two have to change together.
    if (gSiteCode == u"FENTA") {
        gDailyReportCode = u"XRAY-FILM"_s;
        forms::showWindowModal(u"frmDaily"_s);
    } else if (gSectionForm != u"ULTRA") {
        forms::showWindowModal(u"frmDateRange"_s, {{u"ReportCode"_s, u"XRAY-FILM"_s}});
    } else {
        forms::MsgBox(u"Report not available for Ultrasound Section. Please coordinate with the"
                      u" programmer."_s,
                      forms::vbOKOnly);
    }
}

void frmReportBrowser::PrintExamList()
{
    const QString path = ModFunc::ReportPath(u"ListExams.rpt"_s);
    // Checked before loading, so an absent template ends in a message naming the path and no
    // report is started.
    if (!QFileInfo::exists(path)) {
        forms::MsgBox(u"The file "_s + path + u" does not exists. Please inform Technical Support."_s,
                      forms::vbCritical,
                      reports::versionedProgramTitle());
        return;
    }
    // The list carries no names, so only position tells the values apart; keep the order when
    // editing.
    const QVariantList values{gSectionName, gCompanyAddress, gRevenueID, u"0"_s, gCompanyName};
    reports::reportRuns().loadReport(path, u"BUILD_FILE"_s, values);
    reports::reportRuns().showReport(false, u"LIST OF ASSESSMENTS"_s);
}

// ---- sections

void frmReportBrowser::optDepartment_Click(int Index)
{
    // Ignores clicks that fillSectionOptions() sets off while it marks the options.
    if (m_filling) {
        return;
    }
    auto &option = optDepartment(Index);
    const QString revenueID = option.property("Tag").toString();
    // Only a section of the signed-in user's own list switches.
    ModFunc::LoadUserDepartments(true);
    bool held = false;
    for (int entry = 1; entry <= kMaxDepartments; ++entry) {
        // An option without a tag never counts as held, even though unused entries of the list are
        // empty too.
        held = held || (!revenueID.isEmpty() && gDeptRevenueIDs[entry] == revenueID);
    }
    // A refused click also takes the mark off the option, so it doesn't look chosen while the
    // section stays the same.
    if (option.isHidden() || !held) {
        option.setValue(false);
        return;
    }
    // Must come before the two lines below, which read the section name from the globals.
    StoredProcs::ChooseDepartment(revenueID);
    lblLabel(11).setText(u"("_s + gSectionName + u")"_s);
    showSectionSet();
}

// The sixth toolbar button, its label and its panel by the current section.
void frmReportBrowser::showSectionSet()
{
    QFrame *radPet = panel(u"pctRadAndPet"_s);
    const QStringList shown = reports::radAndPetButtons(gSectionName);
    const int width = forms::twipsToPixels(3555, this);
    // No buttons for this section means no toolbar entry. The panel is hidden too, so it can't
    // stay open once its toolbar button is gone.
    if (shown.isEmpty()) {
        btnMenu1(5).setVisible(false);
        lblLabel(14).setVisible(false);
        radPet->setVisible(false);
        radPet->resize(width, radPet->height());
        return;
    }
    btnMenu1(5).setVisible(true);
    lblLabel(14).setVisible(true);
    // The height in twips for sections not named below; the two named sections use shorter panels.
    // buttonReached() compares button positions with this height.
    int height = 2610;
    if (gSectionName == u"PETCTSCAN") {
        lblLabel(14).setText(u"PetCT"_s);
        height = 1410;
    } else if (gSectionName == u"CATHETERIZATION LAB") {
        lblLabel(14).setText(u"CathLab Report"_s);
        height = 2010;
        radPet->move(radPet->x(), forms::twipsToPixels(3350, this));
    } else {
        lblLabel(14).setText(u"Rad Onco Report"_s);
    }
    radPet->resize(width, forms::twipsToPixels(height, this));
    int top = kRadPetFirst;
    for (const auto &b : reports::browserButtons()) {
        if (b.panel != u"pctRadAndPet") {
            continue;
        }
        QPushButton *w = button(b.control);
        const bool on = shown.contains(b.control);
        w->setVisible(on);
        if (on) {
            // Only shown buttons take up a place, so hidden ones leave no gap: three shown buttons
            // sit at 240, 660 and 1080 twips, in catalogue order.
            w->move(w->x(), forms::twipsToPixels(top, this));
            top += kRadPetStep;
        }
    }
}

// ---- reachability

bool frmReportBrowser::toolbarReached(int index) const
{
    // isHidden() looks at the button's own flag, so the answer holds even while the window itself
    // is not on screen.
    return !btnMenu1(index).isHidden() && btnMenu1(index).isEnabled();
}

bool frmReportBrowser::panelReached(const QString &name) const
{
    const auto *p = reports::findBrowserPanel(name);
    if (!p) {
        return false;
    }
    // A toolbar panel counts only if its button is usable and opens this very panel at the current
    // site, which rules out whichever of pctCardio and pctInventory the site doesn't use.
    if (p->toolbar >= 0) {
        return toolbarReached(p->toolbar) && toolbarPanel(p->toolbar) == panel(name);
    }
    // Any other panel is reached through the button that opens it, and that button's own panel is
    // checked in turn. The openers must therefore lead back to a toolbar panel; a circle among
    // them would never end.
    const auto *opener = reports::findBrowserButton(p->opener);
    return opener && buttonReached(*opener);
}

bool frmReportBrowser::buttonReached(const BrowserButton &b) const
{
    const QPushButton *w = button(b.control);
    const QFrame *frame = panel(b.panel);
    // A button that starts below its panel's lower edge is cut off and doesn't count. In a panel
    // 1410 twips high, buttons at 240, 660 and 1080 pass, while a fourth at 1500 would not.
    return panelReached(b.panel) && !w->isHidden() && w->isEnabled() && w->y() < frame->height();
}

QList<BrowserReach> frmReportBrowser::reachableButtons() const
{
    // Works out what each usable button would open, as control, window and report code, without
    // opening anything.
    QList<BrowserReach> reached;
    for (const auto &b : reports::browserButtons()) {
        if (!buttonReached(b)) {
            continue;
        }
        // Follows the same choice as cmdXrayFilmConsump_Click(). For an ultrasound section outside
        // FENTA the click ends in a message, so nothing is listed.
        if (b.target == BrowserTarget::FilmConsumption) {
            if (gSiteCode == u"FENTA") {
                reached.append({b.control, u"frmDaily"_s, u"XRAY-FILM"_s});
            } else if (gSectionForm != u"ULTRA") {
                reached.append({b.control, u"frmDateRange"_s, u"XRAY-FILM"_s});
            }
            continue;
        }
        const QString window = reports::targetWindow(b.target);
        // Targets without a window name are left out of the list.
        if (!window.isEmpty()) {
            reached.append({b.control, window, b.code});
        }
    }
    return reached;
}
