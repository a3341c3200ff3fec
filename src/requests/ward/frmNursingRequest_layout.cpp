// frmNursingRequest: the controls and their arrangement.
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/SectionButtons.h"
#include "requests/ward/WardBand.h"
#include "requests/ward/frmNursingRequest.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Builds the board's widgets from top to bottom: title band with section buttons and search, hint,
// request list, command row with colour legend, and details panel, plus two panels that start
// hidden. buildLayout runs the other builders and must come before any code that uses the control
// pointers, since they are null until then. Widgets are created with a parent, so Qt deletes them
// with the board. Nothing here connects a signal or fills in a request; the controls only get
// their captions, names, colours and starting visibility.
QPushButton *nursingButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

// Makes an empty value label whose text can be selected with the mouse, so a number or name can be
// copied but not edited.
QLabel *nursingLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// A legend swatch with its caption beside it.
QLabel *addSwatch(QHBoxLayout *row,
                  QWidget *parent,
                  const QString &name,
                  const QString &caption,
                  const QColor &colour)
{
    auto *swatch = new QLabel(parent);
    swatch->setObjectName(name);
    swatch->setFixedSize(18, 14);
    // A plain label does not paint its palette's Window colour unless this is on; without it the
    // swatch would show no colour.
    swatch->setAutoFillBackground(true);
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, colour);
    swatch->setPalette(palette);
    row->addWidget(swatch);
    // The caption belongs to the parent and no pointer to it is kept; the caller gets the coloured
    // swatch alone.
    row->addWidget(new QLabel(caption, parent));
    return swatch;
}

} // namespace

// The order of the addWidget calls is the order on screen, so a new section goes in at the place
// where it should appear.
void frmNursingRequest::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildBand());

    Label3 = new QLabel(u"Double-click on the patient you want to process."_s, this);
    Label3->setObjectName(u"Label3"_s);
    layout->addWidget(Label3);

    grdRequest = new forms::FlexGrid(this);
    grdRequest->setObjectName(u"grdRequest"_s);
    grdRequest->setToolTip(u"Click Header to Sort"_s);
    grdRequest->setSelectionMode(forms::flexSelectionByRow);
    // Two rows are set before one is made fixed, which leaves one ordinary row under the header.
    // The fixed column is column 0, which is why the Column values start at 1.
    grdRequest->setRows(2);
    grdRequest->setFixedRows(1);
    grdRequest->setFixedCols(1);
    // The list alone has a stretch factor, so it takes the extra height when the window grows.
    layout->addWidget(grdRequest, 1);

    layout->addWidget(buildCommands());
    layout->addWidget(buildDetails());
    // These panels are children of the board but not in its layout. Being created last, they also
    // stack above the widgets made before them.
    buildHiddenPanels();
}

QWidget *frmNursingRequest::buildBand()
{
    auto *top = new QWidget(this);
    auto *column = new QVBoxLayout(top);
    column->setContentsMargins(0, 0, 0, 0);
    Label6 = ward::addTitleBand(this, column, u"Pending Requests"_s);
    // The band itself is reached as the title label's parent, so this relies on addTitleBand
    // putting the label directly inside the band widget.
    Shape2 = Label6->parentWidget();

    fraOptions = new QGroupBox(top);
    fraOptions->setObjectName(u"fraOptions"_s);
    auto *options = new QHBoxLayout(fraOptions);
    forms::addSectionButtons(optDepartment, fraOptions, options, 1, ward::kDepartmentButtons);
    // The stretch keeps the section buttons at the left and pushes the search box, added after it,
    // to the right edge.
    options->addStretch();

    Frame2 = new QGroupBox(fraOptions);
    Frame2->setObjectName(u"Frame2"_s);
    auto *search = new QHBoxLayout(Frame2);
    Label13 = new QLabel(u"Search Patient"_s, Frame2);
    Label13->setObjectName(u"Label13"_s);
    // This frame draws the border around the search box; the one-pixel margins below keep the text
    // box from covering it.
    Shape1 = new QFrame(Frame2);
    Shape1->setObjectName(u"Shape1"_s);
    Shape1->setFrameShape(QFrame::Box);
    auto *box = new QHBoxLayout(Shape1);
    box->setContentsMargins(1, 1, 1, 1);
    txtName = new forms::TextBox(Shape1);
    txtName->setObjectName(u"txtName"_s);
    txtName->setToolTip(u"LASTNAME, FIRSTNAME, MIDDLENAME"_s);
    box->addWidget(txtName);
    // Has no caption, only an icon from the current style, so it is built without nursingButton.
    cmdFind = new QPushButton(Frame2);
    cmdFind->setObjectName(u"cmdFind"_s);
    cmdFind->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    search->addWidget(Label13);
    search->addWidget(Shape1, 1);
    search->addWidget(cmdFind);
    options->addWidget(Frame2);
    column->addWidget(fraOptions);

    cmdStop = nursingButton(top, u"cmdStop"_s, u"Loading Requests... "_s);
    // A hidden widget takes no room in a layout, so the band closes up until this is shown.
    cmdStop->hide();
    column->addWidget(cmdStop, 0, Qt::AlignHCenter);
    return top;
}

QWidget *frmNursingRequest::buildCommands()
{
    fraCommands = new QGroupBox(this);
    fraCommands->setObjectName(u"fraCommands"_s);
    auto *row = new QHBoxLayout(fraCommands);
    // This colour follows the tooltip palette and can differ between desktops, while the other two
    // swatches have fixed colours.
    lblConfined = addSwatch(row,
                            fraCommands,
                            u"lblConfined"_s,
                            u"CONFINED PATIENTS"_s,
                            QToolTip::palette().color(QPalette::ToolTipBase));
    lblStat = addSwatch(row, fraCommands, u"lblStat"_s, u"STAT"_s, QColor(255, 192, 192));
    lblPrinted = addSwatch(row, fraCommands, u"lblPrinted"_s, u"PRINTED"_s, QColor(192, 255, 192));
    // Separates the legend at the left from the buttons at the right.
    row->addStretch();
    cmdCancelRequest = nursingButton(fraCommands, u"cmdCancelRequest"_s, u"Ca&ncel Request"_s);
    cmdPrintPending = nursingButton(fraCommands, u"cmdPrintPending"_s, u"Print &List"_s);
    CmdAccept = nursingButton(fraCommands, u"CmdAccept"_s, u"Recognize Credit Memo"_s);
    // A widget hidden explicitly stays hidden when its window is shown, so the button needs a
    // show() of its own before it can be used.
    CmdAccept->hide();
    cmdProcess = nursingButton(fraCommands, u"cmdProcess"_s, u"&Process"_s);
    cmdPrint = nursingButton(fraCommands, u"cmdPrint"_s, u"&Print Requestform"_s);
    cmdClose = nursingButton(fraCommands, u"cmdClose"_s, u"&Close"_s);
    // Sets the order from left to right. It matches the order of creation above, which Qt uses for
    // the Tab key; change both together to keep them in step. The hidden button is added as well,
    // so it has its place once shown.
    for (auto *button :
         {cmdCancelRequest, cmdPrintPending, CmdAccept, cmdProcess, cmdPrint, cmdClose}) {
        row->addWidget(button);
    }
    return fraCommands;
}

// Lays the details out in four columns, captions in 0 and 2 and values in 1 and 3. Some of the
// labels are more than display, because the request actions read their text back.
QGroupBox *frmNursingRequest::buildDetails()
{
    frmICD = new QGroupBox(u"PATIENT INFORMATION"_s, this);
    frmICD->setObjectName(u"frmICD"_s);
    auto *grid = new QGridLayout(frmICD);
    lblPatientName = nursingLabel(frmICD, u"lblPatientName"_s);
    // Also a key: the ward reason is looked up, and the chief complaint updated, by this label's
    // text.
    lblAdmNo = nursingLabel(frmICD, u"lblAdmNo"_s);
    lblERNum = nursingLabel(frmICD, u"lblERNum"_s);
    lblHospnum = nursingLabel(frmICD, u"lblHospnum"_s);
    // An empty text here stops the hand-off, the revoking and the printing, so it must be empty
    // when no request is shown.
    lblRequestNum = nursingLabel(frmICD, u"lblRequestNum"_s);
    lblFileNum = nursingLabel(frmICD, u"lblFileNum"_s);
    lblRoom = nursingLabel(frmICD, u"lblRoom"_s);
    txtBdate = nursingLabel(frmICD, u"txtBdate"_s);
    lblAge = nursingLabel(frmICD, u"lblAge"_s);
    lblGender = nursingLabel(frmICD, u"lblGender"_s);
    lblProcedure = nursingLabel(frmICD, u"lblProcedure"_s);
    txtRequestDate = nursingLabel(frmICD, u"txtRequestDate"_s);
    lblRemarks = nursingLabel(frmICD, u"lblRemarks"_s);
    txtPxClassification = nursingLabel(frmICD, u"txtPxClassification"_s);
    lblReasonRequest = nursingLabel(frmICD, u"lblReasonRequest"_s);
    lblChiefComplaint = nursingLabel(frmICD, u"lblChiefComplaint"_s);
    lblBriefHistory = nursingLabel(frmICD, u"lblBriefHistory"_s);
    lblItemID = nursingLabel(frmICD, u"lblItemID"_s);
    // Never meant to be seen, yet needed: handOff reads the item from this label when it looks up
    // the ward reason.
    lblItemID->hide();
    // These hold free text of any length; wrapping lets them grow downwards instead of forcing the
    // whole window wider.
    for (auto *wrap : {lblReasonRequest, lblChiefComplaint, lblBriefHistory, lblRemarks}) {
        wrap->setWordWrap(true);
    }
    // Two numbers share one grid cell, and the stretch keeps them together at its left.
    auto *admission = new QHBoxLayout;
    admission->addWidget(lblAdmNo);
    admission->addWidget(lblERNum);
    admission->addStretch();
    const auto caption = [this](const QString &text) { return new QLabel(text, frmICD); };
    // Made apart from the other captions because it needs a tooltip as well.
    auto *remarksCaption = caption(u"Request Rem."_s);
    remarksCaption->setToolTip(u"Requesting Remarks"_s);
    // clang-format off
    grid->addWidget(caption(u"Patient Name"_s),        0, 0); grid->addWidget(lblPatientName,      0, 1, 1, 3);
    grid->addWidget(caption(u"Admission # "_s),        1, 0); grid->addLayout(admission,           1, 1);
    grid->addWidget(caption(u"Hospital # "_s),         1, 2); grid->addWidget(lblHospnum,          1, 3);
    grid->addWidget(caption(u"Reference #"_s),         2, 0); grid->addWidget(lblRequestNum,       2, 1);
    grid->addWidget(caption(u"Request/Accession #"_s), 2, 2); grid->addWidget(lblFileNum,          2, 3);
    grid->addWidget(caption(u"Room/Station"_s),        3, 0); grid->addWidget(lblRoom,             3, 1);
    grid->addWidget(caption(u"Birthdate"_s),           3, 2); grid->addWidget(txtBdate,            3, 3);
    grid->addWidget(caption(u"Age"_s),                 4, 0); grid->addWidget(lblAge,              4, 1);
    grid->addWidget(caption(u"Sex"_s),                 4, 2); grid->addWidget(lblGender,           4, 3);
    grid->addWidget(caption(u"Procedure"_s),           5, 0); grid->addWidget(lblProcedure,        5, 1);
    grid->addWidget(caption(u"Date Requested"_s),      5, 2); grid->addWidget(txtRequestDate,      5, 3);
    grid->addWidget(remarksCaption,                    6, 0); grid->addWidget(lblRemarks,          6, 1);
    grid->addWidget(caption(u"Classification"_s),      6, 2); grid->addWidget(txtPxClassification, 6, 3);
    // The long texts span three columns, 1 to 3, like the patient name in row 0, so no second pair
    // fits beside them.
    grid->addWidget(caption(u"Reason"_s),              7, 0); grid->addWidget(lblReasonRequest,    7, 1, 1, 3);
    grid->addWidget(caption(u"Chief Complaint"_s),     8, 0); grid->addWidget(lblChiefComplaint,   8, 1, 1, 3);
    grid->addWidget(caption(u"Brief History"_s),       9, 0); grid->addWidget(lblBriefHistory,     9, 1, 1, 3);
    // clang-format on
    grid->addWidget(lblItemID, 10, 0);
    return frmICD;
}

// The two panels that open over the list: the missing-reason message and the
// chief-complaint panel.
void frmNursingRequest::buildHiddenPanels()
{
    fraMsg = new QGroupBox(u"Patients Diagnosis and Chief Complaints"_s, this);
    fraMsg->setObjectName(u"fraMsg"_s);
    auto *message = new QVBoxLayout(fraMsg);
    lblMsg
        = new QLabel(u"No chief complaint or purpose of request is indicated.  Interpretations"
                     u" can be entered only after this information is provided in the request."_s,
                     fraMsg);
    lblMsg->setObjectName(u"lblMsg"_s);
    lblMsg->setWordWrap(true);
    cmdOK = nursingButton(fraMsg, u"cmdOK"_s, u"OK"_s);
    message->addWidget(lblMsg);
    message->addWidget(cmdOK, 0, Qt::AlignRight);
    // Child widgets let what is behind them show through by default; without this the list would
    // be visible through the message.
    fraMsg->setAutoFillBackground(true);
    // No layout of the board sizes this panel, so it gets its size here. Its position is not set
    // here.
    fraMsg->resize(420, 130);
    fraMsg->hide();

    fraBriefHistory = new QGroupBox(u"Patients Diagnosis and Chief Complaints"_s, this);
    fraBriefHistory->setObjectName(u"fraBriefHistory"_s);
    auto *form = new QFormLayout(fraBriefHistory);
    txtDiagnosis = new forms::TextBox(fraBriefHistory);
    txtDiagnosis->setObjectName(u"txtDiagnosis"_s);
    txtComplaint = new forms::TextBox(fraBriefHistory);
    txtComplaint->setObjectName(u"txtComplaint"_s);
    lblUpdateWoResult = nursingButton(fraBriefHistory, u"lblUpdateWoResult"_s, u"Update"_s);
    // A push button in spite of its prefix; flat removes the raised frame, so it looks like plain
    // text but still sends clicks.
    lblUpdateWoResult->setFlat(true);
    form->addRow(u"Admission Diagnosis : "_s, txtDiagnosis);
    form->addRow(u"Reason for the Imaging Request :  "_s, txtComplaint);
    // Added without a caption, so the button spans both columns of the form.
    form->addRow(lblUpdateWoResult);
    fraBriefHistory->setAutoFillBackground(true);
    fraBriefHistory->resize(460, 140);
    fraBriefHistory->hide();
}
