// frmStatusPatientList: the controls, their arrangement and their wiring.
#include "data/InputHelpers.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Views.h"
#include "worklist/WorklistSettings.h"
#include "worklist/frmStatusPatientList.h"

#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Sets the Qt object name and hands the same pointer back with its concrete type, so a control can
// be created, named and assigned in one expression. The controls of an array share one name here
// (Label4, chkRevenues), so a lookup by object name cannot tell them apart; their index does.
template <class T> T *named(T *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

// The parent passed in owns the new box: Qt deletes it together with the parent, so no code here
// deletes a control. The same holds for checkBox() and button().
forms::TextBox *textBox(QWidget *parent, const QString &name)
{
    return named(new forms::TextBox(parent), name);
}

forms::CheckBox *checkBox(const QString &caption, QWidget *parent, const QString &name)
{
    return named(new forms::CheckBox(caption, parent), name);
}

QPushButton *button(const QString &caption, QWidget *parent, const QString &name)
{
    return named(new QPushButton(caption, parent), name);
}

// A label that raises a click (the colour samples and the access-key labels).
class ClickLabel : public QLabel
{
public:
    using QLabel::QLabel;
    // Empty until the layout code assigns it, and tested before the call, so a label without a
    // callback ignores clicks.
    std::function<void()> clicked;

protected:
    // QLabel handles the event first, then the callback runs for the left button only. It is
    // raised on the release rather than the press, and the position of the pointer is not checked.
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        QLabel::mouseReleaseEvent(e);
        if (clicked && e->button() == Qt::LeftButton) {
            clicked();
        }
    }
};

// An option button that raises a double click.
class DblClickOption : public forms::OptionButton
{
public:
    using forms::OptionButton::OptionButton;
    std::function<void()> doubleClicked;

protected:
    // The base class handles the event before the callback runs. Qt has by then already delivered
    // the press and release of the first click, so the callback comes on top of an ordinary click
    // on the option and does not replace it.
    void mouseDoubleClickEvent(QMouseEvent *e) override
    {
        forms::OptionButton::mouseDoubleClickEvent(e);
        if (doubleClicked) {
            doubleClicked();
        }
    }
};

} // namespace

// Creates the controls and stores them in the public members, which are null until then. It
// therefore has to run before connectHandlers(), which uses those pointers and puts the event
// filter on the widgets it finds. The panel builders each fill their own members and return the
// outer widget for placing here.
void frmStatusPatientList::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    mnuFile = new forms::Menu(u"File"_s, this);
    mnuPrintGrid = mnuFile->add(u"Print Grid"_s);
    // The menu entry and the Print List button both lead to mnuPrintGrid_Click() and both start
    // disabled. Code that enables or disables one has to do the same to the other, or printing
    // stays reachable by the second way.
    mnuPrintGrid->setEnabled(false);
    forms::menuBarOf(this)->addMenu(mnuFile->menu());

    auto *top = new QHBoxLayout;
    // The last argument is the stretch factor: the three panels share the width 3:2:2 as far as
    // their minimum sizes allow, so 700 pixels give about 300, 200 and 200.
    top->addWidget(buildFilterPanel(), 3);
    top->addWidget(buildDatePanel(), 2);
    top->addWidget(buildStatusPanel(), 2);
    root->addLayout(top);

    picDept = named(new QWidget(this), u"picDept"_s);
    auto *dept = new QHBoxLayout(picDept);
    lblModality = new QLabel(u"Modality Code"_s, picDept);
    dept->addWidget(lblModality);
    // Twelve boxes, index 0 to 11, are made up front without caption and hidden. That lets
    // connectHandlers() wire the whole array once; a box needs a caption and a show() before the
    // user can see it.
    for (int i = 0; i <= 11; ++i) {
        auto *box = chkRevenues.add(checkBox(QString(), picDept, u"chkRevenues"_s), i);
        box->hide();
        dept->addWidget(box);
    }
    dept->addStretch();
    root->addWidget(picDept);

    auto *middle = new QHBoxLayout;
    auto *list = new QVBoxLayout;
    cmdStop = button(u"Loading... "_s, this, u"cmdStop"_s);
    // A hidden widget takes no room in a Qt layout, so the grid fills the whole column until
    // cmdStop is shown above it.
    cmdStop->hide();
    grdRequest = named(new forms::FlexGrid(this), u"grdRequest"_s);
    // The column count comes from the worklist's shared constant, so the grid and the code that
    // fills it agree on the columns. Of the two starting rows the first is fixed as the heading,
    // which leaves one blank row beneath it.
    grdRequest->setCols(worklist::kColumnCount);
    grdRequest->setRows(2);
    grdRequest->setFixedRows(1);
    grdRequest->setSelectionMode(forms::flexSelectionByRow);
    list->addWidget(cmdStop);
    list->addWidget(grdRequest, 1);
    middle->addLayout(list, 1);
    middle->addWidget(buildCommandPanel());
    root->addLayout(middle, 1);

    // Belongs to the window but is put in no layout. It has to stay hidden, since a shown child
    // without a layout would lie over the controls in the top left corner.
    txtReportTitle = textBox(this, u"txtReportTitle"_s);
    txtReportTitle->hide();
    // The panel is also kept out of the layouts, so showing it covers part of the window instead
    // of pushing the list aside. Being created after the other panels, it is stacked above them.
    // Its position has to be set by code, as no layout does it.
    fraMonitoringSettings = buildSettingsPanel();
    fraMonitoringSettings->hide();
    CommonDialog1 = new forms::CommonDialog(this);
    CommonDialog1->setObjectName(u"CommonDialog1"_s);
    // With this off, a cancelled dialog raises no error, so a caller cannot rely on an error to
    // notice that the user chose nothing.
    CommonDialog1->setCancelError(false);
}

QWidget *frmStatusPatientList::buildFilterPanel()
{
    auto *panel = new QWidget(this);
    auto *g = new QGridLayout(panel);
    // The position in this list is the index in Label4 and the number passed to Label4_Click(). It
    // is not the order on screen: index 2 (Radiologist) stands above index 1 (Co-Radiologist).
    // Inserting a caption in the middle would shift the indexes used for the buddies and the grid
    // below.
    const QStringList labels = {u"&Patient Name:"_s,
                                u"&Co-Radiologist:"_s,
                                u"&Radiologist:"_s,
                                u"Hosp&Num:"_s,
                                u"&Accession"_s};
    for (int i = 0; i < labels.size(); ++i) {
        auto *l = new ClickLabel(labels.at(i), panel);
        l->setObjectName(u"Label4"_s);
        // The outer lambda copies i, because the loop variable no longer exists when a click
        // arrives.
        l->clicked = [this, i] { runHandler([&] { Label4_Click(i); }); };
        Label4.add(l, i);
    }
    // Qt's Tab key follows the order of creation unless told otherwise, not the grid position. The
    // boxes are therefore created in the order of their rows; moving a creation line changes the
    // Tab path even if the panel looks the same.
    txtSearch = textBox(panel, u"txtSearch"_s);
    txtHospNum = textBox(panel, u"txtHospNum"_s);
    txtAccession = textBox(panel, u"txtAccession"_s);
    txtSearchRadID = textBox(panel, u"txtSearchRadID"_s);
    txtSearchRadiologistName = textBox(panel, u"txtSearchRadiologistName"_s);
    // The name boxes beside the three ID boxes are locked: the user types or looks up the ID, and
    // the name can be put there only by code.
    txtSearchRadiologistName->setLocked(true);
    cmdSearchDoctor = button(u"..."_s, panel, u"cmdSearchDoctor"_s);
    txtSearchRadID2 = textBox(panel, u"txtSearchRadID2"_s);
    txtSearchRadiologistName2 = textBox(panel, u"txtSearchRadiologistName2"_s);
    txtSearchRadiologistName2->setLocked(true);
    // The button numbers do not follow the box numbers: cmdSearchDoctor3 stands beside
    // txtSearchRadID2, the co-radiologist, while cmdSearchDoctor2 stands beside txtResidentID.
    cmdSearchDoctor3 = button(u"..."_s, panel, u"cmdSearchDoctor3"_s);
    lblResident = new QLabel(u"Resi&dent:"_s, panel);
    txtResidentID = textBox(panel, u"txtResidentID"_s);
    txtResident = textBox(panel, u"txtResident"_s);
    txtResident->setLocked(true);
    cmdSearchDoctor2 = button(u"..."_s, panel, u"cmdSearchDoctor2"_s);
    lblExams = new QLabel(u"Exams:"_s, panel);
    txtExams = textBox(panel, u"txtExams"_s);
    chkExamCode = checkBox(u"(byCode)"_s, panel, u"chkExamCode"_s);
    lblReportBody = new QLabel(u"Report Body"_s, panel);
    txtReportBody = textBox(panel, u"txtReportBody"_s);
    lblShowBy = new QLabel(u"Show by:"_s, panel);
    Frame4 = named(new QGroupBox(panel), u"Frame4"_s);
    auto *showBy = new QHBoxLayout(Frame4);
    chkStatExams = checkBox(u"Stat/Special"_s, Frame4, u"chkStatExams"_s);
    chkRoutine = checkBox(u"Routine/Regular"_s, Frame4, u"chkRoutine"_s);
    showBy->addWidget(chkStatExams);
    showBy->addWidget(chkRoutine);

    // The labels' underlined letters move the focus to their boxes.
    Label4(0).setBuddy(txtSearch);
    // The indexes cross here: label 1 goes with txtSearchRadID2 and label 2 with txtSearchRadID. A
    // QLabel acts on its underlined letter only when it has a buddy, so a label with an ampersand
    // needs a line here.
    Label4(1).setBuddy(txtSearchRadID2);
    Label4(2).setBuddy(txtSearchRadID);
    Label4(3).setBuddy(txtHospNum);
    Label4(4).setBuddy(txtAccession);
    lblResident->setBuddy(txtResidentID);

    // clang-format off
    g->addWidget(&Label4(0), 0, 0); g->addWidget(txtSearch, 0, 1, 1, 3);
    // The grid has five columns: captions in 0, boxes in 1 to 3 and the lookup buttons in 4. The
    // last two numbers of a longer call are row span and column span, so a box at column 1 with a
    // span of 3 ends just before the button column. Row 1 is the exception, with two caption and
    // box pairs.
    g->addWidget(&Label4(3), 1, 0); g->addWidget(txtHospNum, 1, 1);
    g->addWidget(&Label4(4), 1, 2); g->addWidget(txtAccession, 1, 3);
    g->addWidget(&Label4(2), 2, 0); g->addWidget(txtSearchRadID, 2, 1);
    g->addWidget(txtSearchRadiologistName, 2, 2, 1, 2); g->addWidget(cmdSearchDoctor, 2, 4);
    g->addWidget(&Label4(1), 3, 0); g->addWidget(txtSearchRadID2, 3, 1);
    g->addWidget(txtSearchRadiologistName2, 3, 2, 1, 2); g->addWidget(cmdSearchDoctor3, 3, 4);
    g->addWidget(lblResident, 4, 0); g->addWidget(txtResidentID, 4, 1);
    g->addWidget(txtResident, 4, 2, 1, 2); g->addWidget(cmdSearchDoctor2, 4, 4);
    g->addWidget(lblExams, 5, 0); g->addWidget(txtExams, 5, 1, 1, 2); g->addWidget(chkExamCode, 5, 3);
    g->addWidget(lblReportBody, 6, 0); g->addWidget(txtReportBody, 6, 1, 1, 3);
    g->addWidget(lblShowBy, 7, 0); g->addWidget(Frame4, 7, 1, 1, 3);
    // clang-format on
    return panel;
}

QWidget *frmStatusPatientList::buildDatePanel()
{
    Frame5 = named(new QGroupBox(this), u"Frame5"_s);
    auto *v = new QVBoxLayout(Frame5);
    fraDates = named(new QGroupBox(u"Select Date Range"_s, Frame5), u"fraDates"_s);
    auto *g = new QGridLayout(fraDates);
    CmdToday = button(u"&Today"_s, fraDates, u"CmdToday"_s);
    cmdYesterday = button(u"&Yesterday"_s, fraDates, u"cmdYesterday"_s);
    lblDateRange = new QLabel(u"Exam Date Range:"_s, fraDates);
    dtSearchStartDate = named(new forms::DatePicker(fraDates), u"dtSearchStartDate"_s);
    dtSearchEndDate = named(new forms::DatePicker(fraDates), u"dtSearchEndDate"_s);
    // The custom pattern takes effect only with the custom format selected, so both are set.
    // Capital MM is the month in Qt patterns (mm would be minutes): 5 March 2024 shows as
    // 03/05/2024.
    for (auto *d : {dtSearchStartDate, dtSearchEndDate}) {
        d->setFormat(forms::dtpCustom);
        d->setCustomFormat(u"MM/dd/yyyy"_s);
    }
    txtTransactionDate = textBox(fraDates, u"txtTransactionDate"_s);
    txtTransactionDate->setLocked(true);
    g->addWidget(CmdToday, 0, 0);
    g->addWidget(cmdYesterday, 0, 1);
    g->addWidget(lblDateRange, 1, 0, 1, 2);
    g->addWidget(dtSearchStartDate, 2, 0);
    g->addWidget(dtSearchEndDate, 2, 1);
    g->addWidget(txtTransactionDate, 3, 0, 1, 2);
    // Its parent is Frame5, not fraDates. Qt disables and hides children together with their
    // parent, so switching off the date group leaves this box untouched.
    chkAllDates = checkBox(u"All &Date"_s, Frame5, u"chkAllDates"_s);
    chkAllDates->hide();
    v->addWidget(fraDates);
    v->addWidget(chkAllDates);
    return Frame5;
}

QWidget *frmStatusPatientList::buildStatusPanel()
{
    Frame1 = named(new QGroupBox(this), u"Frame1"_s);
    auto *v = new QVBoxLayout(Frame1);
    chkAllExams = checkBox(u"All &Exam Status"_s, Frame1, u"chkAllExams"_s);
    // Set while nothing is connected yet, so this starting value does not run chkAllExams_Click().
    chkAllExams->setValue(forms::vbChecked);
    optPending = checkBox(u"Pending Requests"_s, Frame1, u"optPending"_s);
    // The group holds the status boxes except Pending and All, which sit directly in Frame1.
    // Disabling fraExams therefore acts on its five boxes at once and leaves those two usable.
    fraExams = named(new QGroupBox(Frame1), u"fraExams"_s);
    auto *ev = new QVBoxLayout(fraExams);
    optDrafts = checkBox(u"Draft Requests"_s, fraExams, u"optDrafts"_s);
    optVerified = checkBox(u"Verified Results"_s, fraExams, u"optVerified"_s);
    optReleased = checkBox(u"Released"_s, fraExams, u"optReleased"_s);
    optCancelled = checkBox(u"Cancelled Request"_s, fraExams, u"optCancelled"_s);
    auto *ongoing = new QHBoxLayout;
    optOngoingExam = checkBox(u"Ongoing Exam"_s, fraExams, u"optOngoingExam"_s);
    Shape4 = named(new QLabel(fraExams), u"Shape4"_s);
    // The label has no text to give it a useful size, so the colour sample gets a fixed one of 16
    // by 16 pixels.
    Shape4->setFixedSize(16, 16);
    Shape4->setAutoFillBackground(true);
    Shape4->setStyleSheet(u"background: #ffff80"_s);
    ongoing->addWidget(optOngoingExam);
    ongoing->addWidget(Shape4);
    // optOngoingExam is left out here because it shares a row with its colour sample, and that row
    // is added after the loop.
    for (auto *b : {optDrafts, optVerified, optReleased, optCancelled}) {
        ev->addWidget(b);
    }
    ev->addLayout(ongoing);
    txtStatus = textBox(Frame1, u"txtStatus"_s);
    txtStatus->setText(u"Status"_s);
    txtStatus->setLocked(true);
    v->addWidget(chkAllExams);
    v->addWidget(optPending);
    v->addWidget(fraExams);
    v->addWidget(txtStatus);
    return Frame1;
}

QGroupBox *frmStatusPatientList::buildCommandPanel()
{
    Frame2 = named(new QGroupBox(u"COMMANDS"_s, this), u"Frame2"_s);
    auto *v = new QVBoxLayout(Frame2);
    chkMyPatient = checkBox(u"MyPatients"_s, Frame2, u"chkMyPatient"_s);
    chkMyPatient->hide();
    cmdPrintGrid = button(u"Print List"_s, Frame2, u"cmdPrintGrid"_s);
    cmdPrintGrid->setEnabled(false);
    chkForEmail = checkBox(u"For Email"_s, Frame2, u"chkForEmail"_s);
    chkForEmail->hide();
    cmdESend = button(u"Email"_s, Frame2, u"cmdESend"_s);
    cmdESend->setEnabled(false);
    cmdSettings = button(u"Settings"_s, Frame2, u"cmdSettings"_s);
    chkPEME = checkBox(u"PEME Px"_s, Frame2, u"chkPEME"_s);
    cmdSearchPatients = button(u"Search (F5)"_s, Frame2, u"cmdSearchPatients"_s);
    cmdSelectPatient = button(u"S&elect"_s, Frame2, u"cmdSelectPatient"_s);
    cmdCancel = button(u"&Close [esc]"_s, Frame2, u"cmdCancel"_s);
    // The element type is spelled out because the list mixes check boxes and push buttons, from
    // which the compiler could not deduce a common type. The order of the list is the order on
    // screen from top to bottom.
    for (QWidget *w : std::initializer_list<QWidget *>{chkMyPatient,
                                                       cmdPrintGrid,
                                                       chkForEmail,
                                                       cmdESend,
                                                       cmdSettings,
                                                       chkPEME,
                                                       cmdSearchPatients,
                                                       cmdSelectPatient,
                                                       cmdCancel}) {
        v->addWidget(w);
    }
    v->addStretch();
    // Enter triggers the search and Esc closes the window through these two roles. The key names
    // in the captions are only text; in a button caption only the ampersand creates a shortcut.
    setDefaultButton(cmdSearchPatients);
    setCancelButton(cmdCancel);
    return Frame2;
}

// Builds the panel with its controls but neither places nor shows it. The boxes and options get no
// starting values here; those have to be loaded from the preferences before the panel can show
// them.
QFrame *frmStatusPatientList::buildSettingsPanel()
{
    auto *panel = named(new QFrame(this), u"fraMonitoringSettings"_s);
    panel->setFrameShape(QFrame::Box);
    // The panel lies over other controls, so it must paint its own background or they would show
    // through.
    panel->setAutoFillBackground(true);
    auto *v = new QVBoxLayout(panel);
    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(u"         Monitoring List Settings and Preferences"_s, panel), 1);
    cmdOKSettings = button(u"x"_s, panel, u"cmdOKSettings"_s);
    head->addWidget(cmdOKSettings);
    v->addLayout(head);
    chkPatientListAutoSearch
        = checkBox(u"Enable auto search and refresh"_s, panel, u"chkPatientListAutoSearch"_s);
    v->addWidget(chkPatientListAutoSearch);
    // Creates a colour sample and returns it through the reference parameter. The click callback
    // outlives this call, so it copies the member function pointer h and the window pointer and
    // does not refer to the parameters.
    const auto sample
        = [&](ClickLabel *&label, const QString &name, void (frmStatusPatientList::*h)()) {
              label = new ClickLabel(panel);
              label->setObjectName(name);
              label->setFixedSize(40, 18);
              label->clicked = [this, h] { runHandler([&] { (this->*h)(); }); };
          };
    // The members are plain QLabel pointers, because ClickLabel is known only in this source file.
    // Locals of the exact type are needed for the reference parameter and are then assigned to the
    // members.
    ClickLabel *image = nullptr;
    ClickLabel *email = nullptr;
    sample(image, u"lblImageAvailColor"_s, &frmStatusPatientList::lblImageAvailColor_Click);
    sample(email, u"lblEmailColor"_s, &frmStatusPatientList::lblEmailColor_Click);
    lblImageAvailColor = image;
    lblEmailColor = email;
    chkImageAvail = checkBox(u"With Image Color"_s, panel, u"chkImageAvail"_s);
    chkEmail = checkBox(u"Enable Email Color Coding"_s, panel, u"chkEmail"_s);
    auto *colors = new QGridLayout;
    colors->addWidget(chkImageAvail, 0, 0);
    colors->addWidget(lblImageAvailColor, 0, 1);
    colors->addWidget(chkEmail, 1, 0);
    colors->addWidget(lblEmailColor, 1, 1);
    v->addLayout(colors);

    fraColumn = named(new QGroupBox(u"Show columns - LIST"_s, panel), u"fraColumn"_s);
    auto *cols = new QGridLayout(fraColumn);
    // Box i belongs to key i and to columnFlags[i], so a change in the order of kColumnKeys moves
    // all three, and the table needs an entry for each box. Three boxes go in a row: i = 4 lands
    // in row 1, column 1, and the last, i = 14, in row 4, column 2.
    for (std::size_t i = 0; i < columnBoxes.size(); ++i) {
        const auto &k = worklist::settings::kColumnKeys[i];
        columnBoxes[i]
            = checkBox(QString::fromUtf16(k.caption), fraColumn, QString::fromUtf16(k.boxName));
        cols->addWidget(columnBoxes[i], int(i) / 3, int(i) % 3);
    }
    v->addWidget(fraColumn);

    auto *options = new QHBoxLayout;
    // Option buttons exclude each other within one parent. The number of results, the sort field
    // and the sort direction therefore each have their own parent (frame9, frame6 and direction),
    // so that one choice can be held in each.
    auto *frame9 = named(new QGroupBox(u"Number of Result"_s, panel), u"Frame9"_s);
    auto *f9 = new QVBoxLayout(frame9);
    mnuSelectAll = named(new forms::OptionButton(u"ALL"_s, frame9), u"mnuSelectAll"_s);
    mnuTop100 = named(new forms::OptionButton(u"Top 100"_s, frame9), u"mnuTop100"_s);
    mnuTop200 = named(new forms::OptionButton(u"Top 200"_s, frame9), u"mnuTop200"_s);
    f9->addWidget(mnuSelectAll);
    f9->addWidget(mnuTop100);
    f9->addWidget(mnuTop200);
    options->addWidget(frame9);

    auto *frame8 = named(new QGroupBox(u"Order By - LIST"_s, panel), u"Frame8"_s);
    auto *f8 = new QHBoxLayout(frame8);
    auto *frame6 = named(new QGroupBox(u"field"_s, frame8), u"Frame6"_s);
    auto *f6 = new QVBoxLayout(frame6);
    const QStringList fields = {u" Transdate "_s, u" Lastname, FirstName, Middlename "_s};
    // Counts down so that the name order appears above the date order while the indexes stay 0 for
    // Transdate and 1 for the name. Code must go by the index, not by the place on screen.
    for (int i = 1; i >= 0; --i) {
        auto *o = new DblClickOption(fields.at(i), frame6);
        o->setObjectName(u"optOrderByFieldName"_s);
        o->doubleClicked = [this, i] { runHandler([&] { optOrderByFieldName_DblClick(i); }); };
        optOrderByFieldName.add(o, i);
        f6->addWidget(o);
    }
    auto *direction = new QWidget(frame8);
    auto *fd = new QVBoxLayout(direction);
    // Index 1 is Descending and index 0 Ascending, again with the higher index on top. Swapping
    // the indexes would turn the meaning of the chosen direction around for code that reads the
    // array.
    optOrderBy.add(named(new forms::OptionButton(u"Descending"_s, direction), u"optOrderBy"_s), 1);
    optOrderBy.add(named(new forms::OptionButton(u"Ascending"_s, direction), u"optOrderBy"_s), 0);
    fd->addWidget(&optOrderBy(1));
    fd->addWidget(&optOrderBy(0));
    f8->addWidget(frame6);
    f8->addWidget(direction);
    options->addWidget(frame8);
    v->addLayout(options);

    auto *frame7 = named(new QGroupBox(u"Show Search Fields"_s, panel), u"Frame7"_s);
    auto *f7 = new QGridLayout(frame7);
    CheckByInterpretation = checkBox(u"Interpretation"_s, frame7, u"CheckByInterpretation"_s);
    CheckByExam = checkBox(u"by Exam"_s, frame7, u"CheckByExam"_s);
    mnuGrouping = checkBox(u"Exam Grouping by"_s, frame7, u"mnuGrouping"_s);
    mnuHospNum = checkBox(u"Hosp Num"_s, frame7, u"mnuHospNum"_s);
    mnuResidentDoctor = checkBox(u"Resident"_s, frame7, u"mnuResidentDoctor"_s);
    mnuAccession = checkBox(u"Accession"_s, frame7, u"mnuAccession"_s);
    int n = 0;
    for (auto *b : {CheckByInterpretation,
                    CheckByExam,
                    mnuGrouping,
                    mnuHospNum,
                    mnuResidentDoctor,
                    mnuAccession}) {
        // Fills rows of three from the running number: mnuGrouping, n = 2, ends row 0 and
        // mnuHospNum, n = 3, starts row 1 in column 0. Reordering the list is enough to rearrange
        // the boxes.
        f7->addWidget(b, n / 3, n % 3);
        ++n;
    }
    v->addWidget(frame7);
    // Outside a parent layout nothing else gives the panel its size, so it is fitted to its
    // contents here, after the last control has been added.
    panel->adjustSize();
    return panel;
}

// Ties the signals of the controls to the handlers of the window. The controls must all exist by
// now, as some are dereferenced at once and the filter at the end reaches only existing widgets.
void frmStatusPatientList::connectHandlers()
{
    using W = frmStatusPatientList;
    on(cmdSearchPatients, &QPushButton::clicked, [this] { Search(); });
    on(CmdToday, &QPushButton::clicked, &W::CmdToday_Click);
    on(cmdYesterday, &QPushButton::clicked, &W::cmdYesterday_Click);
    on(cmdSelectPatient, &QPushButton::clicked, &W::cmdSelectPatient_Click);
    on(cmdESend, &QPushButton::clicked, &W::cmdESend_Click);
    on(cmdPrintGrid, &QPushButton::clicked, &W::mnuPrintGrid_Click);
    on(mnuPrintGrid, &forms::Menu::Click, &W::mnuPrintGrid_Click);
    on(cmdSettings, &QPushButton::clicked, &W::cmdSettings_Click);
    on(cmdOKSettings, &QPushButton::clicked, &W::cmdOKSettings_Click);
    on(cmdCancel, &QPushButton::clicked, &W::cmdCancel_Click);
    on(chkAllDates, &forms::CheckBox::Click, &W::chkAllDates_Click);
    on(chkAllExams, &forms::CheckBox::Click, &W::chkAllExams_Click);
    // The five boxes share a handler that takes no argument, so it is not told which box was
    // clicked and has to work from the state of the boxes.
    for (auto *b : {optPending, optDrafts, optVerified, optCancelled, optReleased}) {
        on(b, &forms::CheckBox::Click, &W::UpdateStatusText);
    }
    on(chkExamCode, &forms::CheckBox::Click, &W::chkExamCode_Click);
    on(chkMyPatient, &forms::CheckBox::Click, &W::chkMyPatient_Click);
    on(chkPatientListAutoSearch, &forms::CheckBox::Click, &W::chkPatientListAutoSearch_Click);
    // One call covers the whole array; the handler receives the index the box was added with, 0 to
    // 11.
    on(chkRevenues, &forms::CheckBox::Click, &W::chkRevenues_Click);
    on(cmdSearchDoctor, &QPushButton::clicked, &W::cmdSearchDoctor_Click);
    on(cmdSearchDoctor2, &QPushButton::clicked, &W::cmdSearchDoctor2_Click);
    on(cmdSearchDoctor3, &QPushButton::clicked, &W::cmdSearchDoctor3_Click);
    on(txtSearchRadID, &forms::TextBox::Change, &W::txtSearchRadID_Change);
    on(txtSearchRadID2, &forms::TextBox::Change, &W::txtSearchRadID2_Change);
    on(txtResidentID, &forms::TextBox::Change, &W::txtResidentID_Change);
    on(txtSearchRadID, &forms::TextBox::KeyDown, &W::txtSearchRadID_KeyDown);
    on(txtResidentID, &forms::TextBox::LostFocus, &W::txtResidentID_LostFocus);
    on(txtExams, &forms::TextBox::KeyPress, &W::txtExams_KeyPress);
    // Qt has no validate event, so the end of editing takes its place. It is emitted on Enter and
    // on loss of focus, even when the date is unchanged, so the handler must bear being run
    // repeatedly with the same value.
    on(dtSearchStartDate->editor(),
       &QDateTimeEdit::editingFinished,
       &W::dtSearchStartDate_Validate);
    on(grdRequest, &forms::FlexGrid::DblClick, &W::grdRequest_DblClick);
    on(grdRequest, &forms::FlexGrid::MouseUp, &W::grdRequest_MouseUp);
    // The focus colour of the filter boxes.
    for (auto *box :
         {txtSearch, txtHospNum, txtAccession, txtSearchRadID, txtResidentID, txtExams}) {
        on(box, &forms::TextBox::GotFocus, [box] {
            ModFunc::SelectAllText(*box);
            ModFunc::HighlightField(*box);
        });
        // txtResidentID has its own LostFocus handler, connected above, so it gets no second one
        // here. Its highlight is set by this loop on focus but not removed by it.
        if (box != txtResidentID) {
            on(box, &forms::TextBox::LostFocus, [box] { ModFunc::UnhighlightField(*box); });
        }
    }
    // The window sees every key before its controls.
    for (auto *w : findChildren<QWidget *>()) {
        w->installEventFilter(this);
    }
}
