// frmRequestStatus: the controls and their arrangement: the search band, the
// list, the patient header, the bottom band with the legend, the four panels
// that open over the list, and the popup menu.
#include "platform/forms/ColorScheme.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/SectionButtons.h"
#include "platform/forms/Units.h"
#include "platform/forms/Views.h"
#include "requests/status/frmRequestStatus.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Sets the Qt object name and hands back the same pointer with its concrete type, so a control can
// be created, named and stored in one expression. The object name is what findChild and style
// sheet selectors go by, so it should stay equal to the member name.
template <class T> T *named(T *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

// The parent passed here decides which frame the box appears in and which frame deletes it; adding
// it to a layout of that same frame does not change this.
forms::TextBox *statusTextBox(QWidget *parent, const QString &name)
{
    return named(new forms::TextBox(parent), name);
}

// An ampersand in the caption is read by Qt as a mnemonic: "&Close" shows Close and answers to
// Alt+C. A literal ampersand has to be doubled.
QPushButton *statusButton(const QString &caption, QWidget *parent, const QString &name)
{
    return named(new QPushButton(caption, parent), name);
}

// The format string decides whether a picker shows a date or a time. In "hh:mm tt" the tt is the
// AM/PM mark of Windows format pictures; Qt's own display formats write it as AP, so the strings
// are not interchangeable.
forms::DatePicker *picker(QWidget *parent, const QString &name, const QString &format)
{
    auto *p = named(new forms::DatePicker(parent), name);
    p->setCustomFormat(format);
    return p;
}

// A panel that opens over the list: hidden, framed, above its siblings.
QFrame *overlay(QWidget *window, const QString &name)
{
    auto *f = named(new QFrame(window), name);
    f->setFrameShape(QFrame::Box);
    // A child widget does not paint its own background by default, and the list beneath would show
    // through the gaps between the fields.
    f->setAutoFillBackground(true);
    // Showing a window also shows its children unless they were hidden explicitly. Without this
    // call the four panels would appear together with the form.
    f->hide();
    return f;
}

// The legend of the row colours: a shape and its label in the status colour.
QWidget *legendEntry(const QString &text, qint64 oleColor, QWidget *parent)
{
    // The colour is an OLE value, with blue in the high byte and red in the low one: 0xFF0000 is
    // blue, not red. fromOleColor turns it into a Qt colour for both the square and the text, so
    // the two match.
    auto *w = new QWidget(parent);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto *shape = new QLabel(w);
    // The label has no text and so no useful size of its own; the fixed size is what makes the 12
    // by 12 square visible.
    shape->setFixedSize(12, 12);
    shape->setAutoFillBackground(true);
    forms::colorscheme::paintBackground(shape, forms::fromOleColor(oleColor));
    auto *label = new QLabel(text, w);
    forms::colorscheme::paintText(label, forms::fromOleColor(oleColor));
    l->addWidget(shape);
    l->addWidget(label);
    return w;
}

} // namespace

// Builds the window from top to bottom: search band, list, patient header, bottom band. The four
// panels come afterwards and stay out of the root layout, so they can float over the list. Qt puts
// a newer sibling above older ones, so creating them after the list is what places them on top of
// it; moving them earlier would put them underneath.
void frmRequestStatus::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    root->addWidget(buildSearchBand());
    grdRequest = named(new forms::FlexGrid(this), u"grdRequest"_s);
    // The stretch of 1 gives the list the spare height when the window grows; the bands are added
    // without a stretch and keep to the height they need.
    root->addWidget(grdRequest, 1);
    root->addWidget(buildHeader());
    root->addWidget(buildBottom());
    frmDatetime = buildTimePanel();
    frmPInfo = buildCasePanel();
    fraNoResult = buildReasonPanel();
    frmAddInfo = buildAddInfoPanel();
    buildMenu();
    // Twips are 1/1440 inch. At 96 dpi that is 15 twips to a pixel, so 15000 by 9500 becomes about
    // 1000 by 633 pixels, and more on a denser screen.
    resize(forms::twipsToPixels(15000, this), forms::twipsToPixels(9500, this));
}

// Nests two frames: the outer one spans the window, the inner one holds the fields. Inside that
// come the title row and then the search box with its date range.
QFrame *frmRequestStatus::buildSearchBand()
{
    fraBGSearchFields = named(new QFrame(this), u"fraBGSearchFields"_s);
    auto *band = new QHBoxLayout(fraBGSearchFields);
    fraSearchFields = named(new QFrame(fraBGSearchFields), u"fraSearchFields"_s);
    // The stretches on both sides of the inner frame share the free width equally, which keeps the
    // fields centred as the window is widened.
    band->addStretch();
    band->addWidget(fraSearchFields);
    band->addStretch();
    auto *fields = new QVBoxLayout(fraSearchFields);
    auto *titleRow = new QHBoxLayout;
    lblTitle = named(new QLabel(u"Request Status"_s, fraSearchFields), u"lblTitle"_s);
    titleRow->addWidget(lblTitle);
    // Fills optDepartment and places the buttons in the title row. The call has to stand between
    // the title label and the stretch, so that the buttons follow the title and the free space
    // stays at the right.
    forms::addSectionButtons(optDepartment, fraSearchFields, titleRow, 1, 11, true);
    titleRow->addStretch();
    // titleRow was created without a parent; this call hands it to the fields layout, which owns
    // it from here on. The patient layout is handed over in the same way.
    fields->addLayout(titleRow);

    Frame2 = named(new QGroupBox(fraSearchFields), u"Frame2"_s);
    auto *search = new QHBoxLayout(Frame2);
    Command1 = statusButton(u"Search"_s, Frame2, u"Command1"_s);
    Command1->setToolTip(u"Search"_s);
    Frame3 = named(new QGroupBox(u"Date Range"_s, Frame2), u"Frame3"_s);
    auto *range = new QHBoxLayout(Frame3);
    dtStartDate = picker(Frame3, u"dtStartDate"_s, u"MM/dd/yyyy"_s);
    DTEndDate = picker(Frame3, u"DTEndDate"_s, u"MM/dd/yyyy"_s);
    range->addWidget(dtStartDate);
    range->addWidget(new QLabel(u"to"_s, Frame3));
    range->addWidget(DTEndDate);
    auto *patient = new QVBoxLayout;
    patient->addWidget(new QLabel(u"Search Patient"_s, Frame2));
    txtSearch = statusTextBox(Frame2, u"txtSearch"_s);
    txtSearch->setToolTip(u"LASTNAME, FIRSTNAME, MIDDLENAME"_s);
    patient->addWidget(txtSearch);
    cmdYesterday = statusButton(u"YESTERDAY"_s, Frame2, u"cmdYesterday"_s);
    CmdToday = statusButton(u"TODAY"_s, Frame2, u"CmdToday"_s);
    chkAllDates = named(new forms::CheckBox(u"All Dates"_s, Frame2), u"chkAllDates"_s);
    search->addWidget(Command1);
    search->addWidget(Frame3);
    search->addLayout(patient);
    search->addWidget(cmdYesterday);
    search->addWidget(CmdToday);
    search->addWidget(chkAllDates);
    fields->addWidget(Frame2);
    // A braced list in a range-for needs one common element type. QFrame and QGroupBox pointers
    // differ, hence the casts to QWidget. A new frame inside the band belongs in this list too if
    // it is to be marked like the others.
    for (QWidget *w : {static_cast<QWidget *>(fraBGSearchFields),
                       static_cast<QWidget *>(fraSearchFields),
                       static_cast<QWidget *>(Frame2),
                       static_cast<QWidget *>(Frame3)}) {
        forms::colorscheme::markBand(w);
    }
    return fraBGSearchFields;
}

// Creates the value fields empty, then sets them out with their captions from a table. The table
// copies the pointers, so each control must exist before it; a field created later would enter the
// grid as null.
QFrame *frmRequestStatus::buildHeader()
{
    frmICD = named(new QFrame(this), u"frmICD"_s);
    frmICD->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(frmICD);
    const auto value = [&](const QString &name) { return named(new QLabel(frmICD), name); };
    lblPatientName = value(u"lblPatientName"_s);
    lblAdmNo = value(u"lblAdmNo"_s);
    lblHospnum = value(u"lblHospnum"_s);
    lblRoom = value(u"lblRoom"_s);
    lblProcedure = value(u"lblProcedure"_s);
    txtBdate = statusTextBox(frmICD, u"txtBdate"_s);
    // The birthdate sits in a text box while its neighbours are labels, so it is locked to keep it
    // a display field like them.
    txtBdate->setLocked(true);
    lblAge = value(u"lblAge"_s);
    lblGender = value(u"lblGender"_s);
    lblRequestNum = value(u"lblRequestNum"_s);
    lblDoctor = value(u"lblDoctor"_s);
    lblOpenAddInfo = statusButton(u"Additional Diagnosis"_s, frmICD, u"lblOpenAddInfo"_s);
    // Flat removes the raised button frame, so the command sits among the header labels without
    // standing out.
    lblOpenAddInfo->setFlat(true);
    const std::pair<const char16_t *, QWidget *> fields[] = {
        {u"Patient Name", lblPatientName},
        {u"Admission # ", lblAdmNo},
        {u"Hospital # ", lblHospnum},
        {u"Room", lblRoom},
        {u"Procedure", lblProcedure},
        {u"Birthdate", txtBdate},
        {u"Age", lblAge},
        {u"Sex", lblGender},
        {u"Request No. :", lblRequestNum},
        {u"Doctor", lblDoctor},
    };
    // Five caption and value pairs go on a row, each taking two columns. "Sex" has i = 7: row 7 /
    // 5 = 1, caption in column (7 % 5) * 2 = 4, value in column 5.
    int i = 0;
    for (const auto &[caption, field] : fields) {
        grid->addWidget(new QLabel(QString::fromUtf16(caption), frmICD), i / 5, (i % 5) * 2);
        grid->addWidget(field, i / 5, (i % 5) * 2 + 1);
        ++i;
    }
    // The ten fields fill rows 0 and 1, so the button gets row 2. An eleventh field would land in
    // the same cells, row 2 and columns 0 and 1; move the button down before adding one.
    grid->addWidget(lblOpenAddInfo, 2, 0, 1, 2);
    return frmICD;
}

// Puts the commands at the left and the colour legend at the right, with the stretch between them
// taking up the free width.
QFrame *frmRequestStatus::buildBottom()
{
    fraBottom = named(new QFrame(this), u"fraBottom"_s);
    auto *row = new QHBoxLayout(fraBottom);
    cmdEditWOResult = statusButton(u"Edit Request W/O Result"_s, fraBottom, u"cmdEditWOResult"_s);
    cmdClose = statusButton(u"&Close"_s, fraBottom, u"cmdClose"_s);
    cmdPrint = statusButton(u"Print Request"_s, fraBottom, u"cmdPrint"_s);
    CmdTime = statusButton(u"Edit Time of Procedure done"_s, fraBottom, u"CmdTime"_s);
    for (QPushButton *b : {cmdEditWOResult, cmdClose, cmdPrint, CmdTime}) {
        row->addWidget(b);
    }
    row->addStretch();
    // The four legend colours in OLE order come out as blue, red, magenta and a darker green. They
    // are literals of the legend itself, so they must be kept equal to the colours the rows are
    // painted with.
    row->addWidget(legendEntry(u"Processed"_s, 0xFF0000, fraBottom));
    row->addWidget(legendEntry(u"Cancelled"_s, 0x0000FF, fraBottom));
    row->addWidget(legendEntry(u"Draft Results"_s, 0xFF00FF, fraBottom));
    row->addWidget(legendEntry(u"Verified Results"_s, 0x00C000, fraBottom));
    return fraBottom;
}

// Lays out the panel in four columns, so that a start or end line holds caption, date, time and
// its button side by side. Wide fields such as the patient name span the last three columns. The
// frame is returned and not stored here; until buildLayout assigns it, frmDatetime is still null.
QFrame *frmRequestStatus::buildTimePanel()
{
    QFrame *panel = overlay(this, u"frmDatetime"_s);
    auto *grid = new QGridLayout(panel);
    grid->addWidget(new QLabel(u" Time of Procedure Done"_s, panel), 0, 0, 1, 4);
    txtPname = statusTextBox(panel, u"txtPname"_s);
    txtIdNum = statusTextBox(panel, u"txtIdNum"_s);
    txtRef = statusTextBox(panel, u"txtRef"_s);
    txtProc = statusTextBox(panel, u"txtProc"_s);
    // Each moment is split over two pickers, one for the date and one for the time of day. Code
    // that reads a start or end has to combine both.
    dtBeginDate = picker(panel, u"dtBeginDate"_s, u"MM/dd/yyyy"_s);
    dtBeginTime = picker(panel, u"dtBeginTime"_s, u"hh:mm tt"_s);
    dtReportDate = picker(panel, u"dtReportDate"_s, u"MM/dd/yyyy"_s);
    dtReportTime = picker(panel, u"dtReportTime"_s, u"hh:mm tt"_s);
    Label30 = named(new QLabel(u"Status"_s, panel), u"Label30"_s);
    txtStatus = statusTextBox(panel, u"txtStatus"_s);
    // Of the text boxes on this panel, this is the one locked here; the patient, number and
    // procedure boxes are not locked by the builder.
    txtStatus->setLocked(true);
    cmdStart = statusButton(u"Start"_s, panel, u"cmdStart"_s);
    cmdEnd = statusButton(u"End"_s, panel, u"cmdEnd"_s);
    cmdOk = statusButton(u"Save"_s, panel, u"cmdOk"_s);
    cmdCancel = statusButton(u"Close"_s, panel, u"cmdCancel"_s);
    // clang-format off
    grid->addWidget(new QLabel(u"Patient Name"_s, panel), 1, 0); grid->addWidget(txtPname, 1, 1, 1, 3);
    grid->addWidget(new QLabel(u"ID Num"_s, panel), 2, 0);       grid->addWidget(txtIdNum, 2, 1);
    grid->addWidget(new QLabel(u"Refnum"_s, panel), 2, 2);       grid->addWidget(txtRef, 2, 3);
    grid->addWidget(new QLabel(u"Procedure"_s, panel), 3, 0);    grid->addWidget(txtProc, 3, 1, 1, 3);
    grid->addWidget(new QLabel(u"Start Time"_s, panel), 4, 0);   grid->addWidget(dtBeginDate, 4, 1);
    grid->addWidget(dtBeginTime, 4, 2);                          grid->addWidget(cmdStart, 4, 3);
    grid->addWidget(new QLabel(u"End Time"_s, panel), 5, 0);     grid->addWidget(dtReportDate, 5, 1);
    grid->addWidget(dtReportTime, 5, 2);                         grid->addWidget(cmdEnd, 5, 3);
    grid->addWidget(Label30, 6, 0);                              grid->addWidget(txtStatus, 6, 1);
    grid->addWidget(cmdOk, 7, 2);                                grid->addWidget(cmdCancel, 7, 3);
    // clang-format on
    return panel;
}

// Builds the panel from a caption table, one field per row. The B at the end of some names keeps
// these boxes apart from members of the other panels, since they all live in one class.
QFrame *frmRequestStatus::buildCasePanel()
{
    QFrame *panel = overlay(this, u"frmPInfo"_s);
    auto *grid = new QGridLayout(panel);
    grid->addWidget(new QLabel(u"Patient Information"_s, panel), 0, 0, 1, 2);
    txtPatName = statusTextBox(panel, u"txtPatName"_s);
    txtIdNumB = statusTextBox(panel, u"txtIdNumB"_s);
    txtRefNumB = statusTextBox(panel, u"txtRefNumB"_s);
    txtRefNumberB = statusTextBox(panel, u"txtRefNumberB"_s);
    txtCaseNum = statusTextBox(panel, u"txtCaseNum"_s);
    txtPeriod = statusTextBox(panel, u"txtPeriod"_s);
    cmdSave = statusButton(u"&Save"_s, panel, u"cmdSave"_s);
    cmdExit = statusButton(u"&Exit"_s, panel, u"cmdExit"_s);
    const std::pair<const char16_t *, QWidget *> fields[] = {
        {u"Patient Name", txtPatName},
        {u"ID Num", txtIdNumB},
        {u"Refnum", txtRefNumB},
        {u"Procedure", txtRefNumberB},
        {u"Add CaseNum", txtCaseNum},
        {u"Menstration", txtPeriod},
    };
    // Row 0 holds the heading, so the fields start at 1. The increment stands in the second call,
    // so that caption and field share a row; after six fields r is 7, the row of the two buttons.
    int r = 1;
    for (const auto &[caption, field] : fields) {
        grid->addWidget(new QLabel(QString::fromUtf16(caption), panel), r, 0);
        grid->addWidget(field, r++, 1);
    }
    grid->addWidget(cmdSave, r, 0);
    grid->addWidget(cmdExit, r, 1);
    return panel;
}

// Follows the same table scheme as the case-number panel, but the cancel reason is placed by hand
// below the table because its caption is a named member and not a label made in the loop.
QFrame *frmRequestStatus::buildReasonPanel()
{
    QFrame *panel = overlay(this, u"fraNoResult"_s);
    auto *grid = new QGridLayout(panel);
    grid->addWidget(new QLabel(u"Examinations Without Result"_s, panel), 0, 0, 1, 2);
    txtPatientName = statusTextBox(panel, u"txtPatientName"_s);
    txtAdmNum = statusTextBox(panel, u"txtAdmNum"_s);
    txtHospNum = statusTextBox(panel, u"txtHospNum"_s);
    txtProcedure = statusTextBox(panel, u"txtProcedure"_s);
    txtRoom = statusTextBox(panel, u"txtRoom"_s);
    txtRefNum = statusTextBox(panel, u"txtRefNum"_s);
    txtImaginReason = statusTextBox(panel, u"txtImaginReason"_s);
    lblcancelreason = named(new QLabel(u"Cancel Reason : "_s, panel), u"lblcancelreason"_s);
    txtCancelReason = statusTextBox(panel, u"txtCancelReason"_s);
    lblUpdateWoResult = statusButton(u"Update"_s, panel, u"lblUpdateWoResult"_s);
    lblCancelNoResult = statusButton(u"Close"_s, panel, u"lblCancelNoResult"_s);
    const std::pair<const char16_t *, QWidget *> fields[] = {
        {u"Patient Name", txtPatientName},
        {u"Admission #", txtAdmNum},
        {u"Hospital #", txtHospNum},
        {u"Procedure", txtProcedure},
        {u"Room", txtRoom},
        {u"", txtRefNum},
        {u"Imaging Reason : ", txtImaginReason},
    };
    int r = 1;
    for (const auto &[caption, field] : fields) {
        grid->addWidget(new QLabel(QString::fromUtf16(caption), panel), r, 0);
        grid->addWidget(field, r++, 1);
    }
    // After seven fields r is 8. Caption and box share that row, and the increment with the box
    // moves r to 9 for the buttons. Swapping the two calls would split the pair.
    grid->addWidget(lblcancelreason, r, 0);
    grid->addWidget(txtCancelReason, r++, 1);
    grid->addWidget(lblUpdateWoResult, r, 0);
    grid->addWidget(lblCancelNoResult, r, 1);
    return panel;
}

// Builds the eight diagnosis fields in rows 1 to 8 and the buttons in row 9. The long captions are
// adjacent literals that the compiler joins, so the space at the end of the first piece is needed.
QFrame *frmRequestStatus::buildAddInfoPanel()
{
    QFrame *panel = overlay(this, u"frmAddInfo"_s);
    auto *grid = new QGridLayout(panel);
    Label10 = named(new QLabel(u"Patient Diagnosis"_s, panel), u"Label10"_s);
    grid->addWidget(Label10, 0, 0, 1, 2);
    txtParticular = statusTextBox(panel, u"txtParticular"_s);
    txtPrecaution = statusTextBox(panel, u"txtPrecaution"_s);
    txtRelevant = statusTextBox(panel, u"txtRelevant"_s);
    txtMedia = statusTextBox(panel, u"txtMedia"_s);
    txtCreatinine = statusTextBox(panel, u"txtCreatinine"_s);
    txtEKG = statusTextBox(panel, u"txtEKG"_s);
    txtOximeter = statusTextBox(panel, u"txtOximeter"_s);
    txtContactNum = statusTextBox(panel, u"txtContactNum"_s);
    lblCloseAddInfo = statusButton(u"Update"_s, panel, u"lblCloseAddInfo"_s);
    Label12 = statusButton(u"Cancel"_s, panel, u"Label12"_s);
    // Hidden explicitly, so it stays hidden when the panel is shown. It still has its place in the
    // grid, and calling show() on it is enough to bring it back beside the Update button.
    Label12->hide();
    const std::pair<const char16_t *, QWidget *> fields[] = {
        {u"Particular Clinical attention Requested for the Radiologys during Radiologic "
         u"Interpretation : ",
         txtParticular},
        {u"Precaution to the Patient During the Radiologic Examination : ", txtPrecaution},
        {u"Relevant Clinical Data, Laboratory or Surgery of the Patient : ", txtRelevant},
        {u"Contrast Media Used", txtMedia},
        {u"Creatinine Result", txtCreatinine},
        {u"Need EKG Monitor?", txtEKG},
        {u"Need Pulse Oximeter?", txtOximeter},
        {u"Contact Number", txtContactNum},
    };
    int r = 1;
    for (const auto &[caption, field] : fields) {
        grid->addWidget(new QLabel(QString::fromUtf16(caption), panel), r, 0);
        grid->addWidget(field, r++, 1);
    }
    grid->addWidget(lblCloseAddInfo, r, 0);
    grid->addWidget(Label12, r, 1);
    return panel;
}

// The entries appear in the order they are added. Each returned pointer is kept in a member, so an
// entry can be shown, hidden or connected on its own.
void frmRequestStatus::buildMenu()
{
    // The list's popup menu; it never shows on a menu bar.
    mnuFile = new forms::Menu(u"Pop up Menu"_s, this);
    mnuRequestFormPrinting = mnuFile->add(u"Request Form Printing"_s);
    mnuChargeslipPrinting = mnuFile->add(u"Chargeslip Printing"_s);
    // The entry exists but starts out invisible; it has to be made visible before a user can
    // choose it.
    mnuChargeslipPrinting->setVisible(false);
    mnuDateandTime = mnuFile->add(u"Entry of Date and time performed the procedure"_s);
    MnuEditWOResult = mnuFile->add(u"Edit Request Details"_s);
}
