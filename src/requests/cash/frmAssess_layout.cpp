// frmAssess's controls: the band, the patient type and header, the lines frame,
// the reason boxes, the commands and the panels over the window; the joining
// of events.
#include "lookups/SchemeColors.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/NamedWidgets.h"
#include "pricing/MarkUpController.h"
#include "requests/cash/frmAssess.h"
#include "requests/chargeentry/ApostropheFilter.h"
#include "requests/chargeentry/CellEntry.h"
#include "requests/chargeentry/SidePanels.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using forms::namedBox;
using forms::namedButton;
using forms::namedFrame;

// m_grid is built on the dereferenced grid, so grdTable has to be declared before m_grid in the
// class: members are initialised in the order of declaration, not in the order of this list.
frmAssess::frmAssess(QWidget *parent)
    : forms::Form(parent)
    , grdTable(new forms::FlexGrid(this))
    , m_grid(*grdTable, chargeentry::assessmentColumns())
{
    setCaption(u"Assessment Entry"_s);
    grdTable->setObjectName(u"grdTable"_s);
    auto *layout = new QVBoxLayout(this);
    Shape2 = lookups::addBand(this, Label6, u"Assessment Entry - OPD Rate     "_s);
    layout->addWidget(Shape2);
    // The four builders create the controls that the rest of the constructor uses. buildDiagnosis
    // makes the two RadTech boxes for the list below, and buildLines and buildCommands make the
    // frames that wireEvents reaches into.
    layout->addWidget(buildHeader());
    layout->addWidget(buildLines(), 1);
    layout->addWidget(buildDiagnosis());
    layout->addWidget(buildCommands());
    // The list is a child of the window but in no layout, so it can lie over the other controls.
    // It writes to the RadTech boxes through these two pointers, which is why it is made after
    // buildDiagnosis.
    pctDoctors = new chargeentry::RadTechList(this);
    pctDoctors->codeBox = txtRadTechID;
    pctDoctors->nameBox = txtRadTech;
    pctDoctors->hide();
    // The first callback figures the gross again, the second opens the editor on the current cell.
    // ComputeLineAmount uses m_markUps without a test, so it has to exist before an event can
    // reach that method.
    m_markUps = makeMarkUps(
        *this,
        pricing::Variant::Assessment,
        *grdTable,
        [this] { ComputeTotal(); },
        [this] { grdTable_EnterCell(); });
    // Joined last, since the wiring dereferences controls from each of the builders, and so that
    // the initial values set while building run no handlers of this window.
    wireEvents();
    resize(1000, 700);
}

QWidget *frmAssess::buildHeader()
{
    auto *panel = new QWidget(this);
    auto *grid = new QGridLayout(panel);
    fraPatientType = namedFrame(panel, u"fraPatientType"_s, u"Patient Type"_s);
    auto *types = new QVBoxLayout(fraPatientType);
    optWalkin = new forms::OptionButton(u"OPD&CASH"_s, fraPatientType);
    optWalkin->setObjectName(u"optWalkin"_s);
    optReg = new forms::OptionButton(u"&Out Patients"_s, fraPatientType);
    optReg->setObjectName(u"optReg"_s);
    optConfined = new forms::OptionButton(u"In Patients"_s, fraPatientType);
    optConfined->setObjectName(u"optConfined"_s);
    // The window filters the events of the three options to catch a double click on them; see
    // eventFilter.
    for (auto *o : {optWalkin, optReg, optConfined}) {
        types->addWidget(o);
        o->installEventFilter(this);
    }
    // The window starts on out-patients, and the choice is made before opt_Click is joined, so it
    // runs no handler. selectExam reads these buttons to choose the patient kind for the rate.
    optReg->setChecked(true);
    // Hidden but still a working control: selectExam and the event wiring go on using it, so it
    // must not be removed as unused.
    optWalkin->hide();
    grid->addWidget(fraPatientType, 0, 0, 3, 1);

    txtSname = namedBox(panel, u"txtSname"_s, 30);
    txtFname = namedBox(panel, u"txtFname"_s, 30);
    txtMname = namedBox(panel, u"txtMname"_s, 30);
    txtIDNum = namedBox(panel, u"txtIDNum"_s);
    txtHospNum = namedBox(panel, u"txtHospNum"_s);
    txtAge = namedBox(panel, u"txtAge"_s);
    // These boxes show the patient who was found. The last name box is left out of the lock
    // because the clerk searches from it.
    for (auto *locked : {txtFname, txtMname, txtIDNum, txtHospNum, txtAge}) {
        locked->setLocked(true);
    }
    cmdFind = namedButton(panel, u"cmdFind"_s, u"..."_s);
    // clang-format off
    grid->addWidget(new QLabel(u"LastName/HospNo:"_s, panel), 0, 1);
    grid->addWidget(txtSname, 0, 2);  grid->addWidget(cmdFind, 0, 3);
    grid->addWidget(txtFname, 0, 4);  grid->addWidget(txtMname, 0, 5);
    grid->addWidget(new QLabel(u"AdmNo:"_s, panel), 1, 1);  grid->addWidget(txtIDNum, 1, 2);
    grid->addWidget(new QLabel(u"HospNo:"_s, panel), 1, 3); grid->addWidget(txtHospNum, 1, 4);
    grid->addWidget(txtAge, 1, 5);
    // clang-format on
    const QStringList notes{u"Press <F1> for list of confined patients."_s,
                            u"Press <F2> for list of charge patients."_s};
    // Each note spans two columns, starting at 1 + 2 * i: note 0 takes columns 1 and 2, note 1
    // takes columns 3 and 4. The explicit hide keeps them out of sight when the panel is shown.
    for (int i = 0; i < notes.size(); ++i) {
        auto *note = lblnote.add(new QLabel(notes[i], panel), i);
        note->setObjectName(u"lblnote(%1)"_s.arg(i));
        note->hide();
        grid->addWidget(note, 2, 1 + 2 * i, 1, 2);
    }
    return panel;
}

QWidget *frmAssess::buildLines()
{
    fraExams = namedFrame(this, u"fraExams"_s, QString());
    auto *layout = new QVBoxLayout(fraExams);
    auto *top = new QHBoxLayout;
    txtDoctorID = namedBox(fraExams, u"txtDoctorID"_s);
    // Zero stands in the box until a requesting doctor is entered.
    txtDoctorID->setText(u"0"_s);
    txtDoctor = namedBox(fraExams, u"txtDoctor"_s);
    cmdDoctor = namedButton(fraExams, u"cmdDoctor"_s, u"..."_s);
    top->addWidget(new QLabel(u"Requesting Doctor:"_s, fraExams));
    top->addWidget(txtDoctorID);
    top->addWidget(txtDoctor, 1);
    top->addWidget(cmdDoctor);
    chkStat = new forms::CheckBox(u"Stat"_s, fraExams);
    chkStat->setObjectName(u"chkStat"_s);
    chkERPatient = new forms::CheckBox(u"ER Patient"_s, fraExams);
    chkERPatient->setObjectName(u"chkERPatient"_s);
    chkHoliday = new forms::CheckBox(u"&Holiday"_s, fraExams);
    chkHoliday->setObjectName(u"chkHoliday"_s);
    chkPortable = new forms::CheckBox(u"Portable"_s, fraExams);
    chkPortable->setObjectName(u"chkPortable"_s);
    for (auto *box : {chkStat, chkERPatient, chkHoliday, chkPortable}) {
        top->addWidget(box);
    }
    layout->addLayout(top);
    // The grid was made as a child of the window, because m_grid needed it before this frame
    // existed; here it moves into the frame.
    grdTable->setParent(fraExams);
    grdTable->setMinimumHeight(200);
    layout->addWidget(grdTable, 1);
    // A child of the viewport, not of the frame, so the cell's own coordinates place it directly
    // and it is clipped with the cells. cmdFilm below is parented the same way for the same
    // reason.
    txtEntry = namedBox(grdTable->viewport(), u"txtEntry"_s);
    txtEntry->hide();
    // The editor reports back through these hooks. Enter and a settled line go through runHandler
    // because they can start look-ups. The hooks read the controls when called, so txtGross may be
    // made further down, but none may run before then. Designated initialisers must keep the order
    // in which the members are declared.
    m_cells
        = new chargeentry::CellEntry(m_grid,
                                     *txtEntry,
                                     nullptr,
                                     {.enter = [this] { runHandler([this] { enterCell(); }); },
                                      .typeEnter = {},
                                      .refigure = [this] { ComputeTotal(); },
                                      .figures = [this] { return QStringList{txtGross->text()}; },
         .leave = [this] { grdTable_LeaveCell(); },
         .lineSettled =
             [this](int row) { runHandler([this, row] { followSettledLine(row); }); }});
    cmdFilm = namedButton(grdTable->viewport(), u"cmdFilm"_s, QString());
    cmdFilm->hide();
    auto *bottom = new QHBoxLayout;
    fraFileNumber = new chargeentry::FileNumberFrame(fraExams);
    fraFileNumber->setObjectName(u"fraFileNumber"_s);
    fraFileNumber->rule = chargeentry::FileNumberRule::Cash;
    // Read at each call, so the file number frame gets the patient now on the screen and not the
    // one present when the window was built.
    fraFileNumber->owner = [this] {
        return chargeentry::FileNumberOwner{txtHospNum->text().trimmed(),
                                            txtIDNum->text().trimmed(),
                                            txtSname->text(),
                                            txtFname->text(),
                                            txtMname->text()};
    };
    // A second pointer to the box inside the frame, not a control of its own; it lives as long as
    // the frame does.
    txtFileNumber = fraFileNumber->txtFileNumber;
    txtGross = namedBox(fraExams, u"txtGross"_s);
    // The gross is worked out from the lines by showGross, so the clerk cannot type over it.
    txtGross->setLocked(true);
    txtGross->setAlignment(Qt::AlignRight);
    bottom->addWidget(fraFileNumber);
    bottom->addStretch(1);
    bottom->addWidget(new QLabel(u"Total Amount:"_s, fraExams));
    bottom->addWidget(txtGross);
    layout->addLayout(bottom);
    return fraExams;
}

QWidget *frmAssess::buildDiagnosis()
{
    auto *panel = new QWidget(this);
    auto *row = new QHBoxLayout(panel);
    fraDiagnosis = namedFrame(panel, u"fraDiagnosis"_s, QString());
    auto *form = new QFormLayout(fraDiagnosis);
    txtReason = namedBox(fraDiagnosis, u"txtReason"_s);
    txtSurgical = namedBox(fraDiagnosis, u"txtSurgical"_s);
    txtRemarks = namedBox(fraDiagnosis, u"txtRemarks"_s);
    form->addRow(u"Reason for the Imaging:"_s, txtReason);
    form->addRow(u"Brief History of the Patient :"_s, txtSurgical);
    form->addRow(u"Remarks: "_s, txtRemarks);
    lblTransplant = new QLabel(u"Transplant : "_s, fraDiagnosis);
    lblTransplant->setObjectName(u"lblTransplant"_s);
    patientTypeCmb = new forms::ComboBox(fraDiagnosis);
    patientTypeCmb->setObjectName(u"patientTypeCmb"_s);
    // The order of adding fixes the list positions, with Non-Transplant first; code that goes by
    // the index depends on it.
    patientTypeCmb->AddItem(u"Non-Transplant"_s);
    patientTypeCmb->AddItem(u"Transplant"_s);
    form->addRow(lblTransplant, patientTypeCmb);
    row->addWidget(fraDiagnosis, 1);

    frRad = namedFrame(panel, u"frRad"_s, u"RadTech"_s);
    auto *rad = new QHBoxLayout(frRad);
    txtRadTech = namedBox(frRad, u"txtRadTech"_s);
    // Holds the code that belongs to the name in txtRadTech. It is in no layout and hidden, so the
    // clerk sees the name alone.
    txtRadTechID = namedBox(frRad, u"txtRadTechID"_s);
    txtRadTechID->hide();
    cmdRadCode = namedButton(frRad, u"cmdRadCode"_s, u"..."_s);
    rad->addWidget(txtRadTech, 1);
    rad->addWidget(cmdRadCode);
    // Hidden together with the boxes inside it; showing the frame again brings back the name and
    // its button, but not the code box, which was hidden on its own.
    frRad->hide();
    row->addWidget(frRad);
    return panel;
}

QWidget *frmAssess::buildCommands()
{
    auto *panel = new QWidget(this);
    auto *row = new QHBoxLayout(panel);
    // Starts hidden although it already has its place in the row. wireEvents joins its OK and
    // Cancel buttons and its address box, so it has to be created here even if it is never opened.
    fraEmail = new chargeentry::EmailPanel(panel);
    fraEmail->setObjectName(u"fraEmail"_s);
    fraEmail->hide();
    cmdEmailDetails = namedButton(panel, u"cmdEmailDetails"_s, u"&E-Mail Details"_s);
    cmdEmailDetails->setToolTip(u"E-Mail Address(es) details"_s);
    Label12 = namedButton(panel, u"Label12"_s, u"View/Print SOP"_s);
    // A flat button looks like a label but still gives the click signal that wireEvents joins.
    Label12->setFlat(true);
    cmdSave = namedButton(panel, u"cmdSave"_s, u"&Save"_s);
    cmdPrint = namedButton(panel, u"cmdPrint"_s, u"Save/&Print"_s);
    cmdRequestQuotation = namedButton(panel, u"cmdRequestQuotation"_s, u"Request for Quotation"_s);
    cmdClose = namedButton(panel, u"cmdClose"_s, u"E&xit"_s);
    row->addWidget(fraEmail);
    row->addWidget(cmdEmailDetails);
    row->addWidget(Label12);
    row->addStretch(1);
    for (auto *b : {cmdSave, cmdPrint, cmdRequestQuotation, cmdClose}) {
        row->addWidget(b);
    }
    return panel;
}

// A double click on a patient type edits its caption.
bool frmAssess::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true swallows the double click, so the option itself does not see it. The first
    // press of the pair has been delivered as usual by then, so the option may already be chosen
    // when its caption is edited. Other events go on to the base class.
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (auto *option : {optWalkin, optReg, optConfined}) {
            if (watched == option) {
                runHandler([&] { opt_DblClick(option); });
                return true;
            }
        }
    }
    return forms::Form::eventFilter(watched, event);
}

void frmAssess::wireEvents()
{
    // The window's key rule first, so every box's own handler sees its result.
    chargeentry::filterApostrophes(*this);
    // One handler serves the three options, so opt_Click has to find out from the buttons
    // themselves which one is checked.
    for (auto *option : {optWalkin, optReg, optConfined}) {
        on(option, &forms::OptionButton::Click, &frmAssess::opt_Click);
    }
    on(cmdFind, &QPushButton::clicked, &frmAssess::cmdFind_Click);
    on(txtSname, &forms::TextBox::Change, &frmAssess::txtSname_Change);
    on(txtSname, &forms::TextBox::KeyPress, &frmAssess::txtSname_KeyPress);
    on(txtSname, &forms::TextBox::GotFocus, &frmAssess::txtSname_GotFocus);
    on(txtSname, &forms::TextBox::LostFocus, &frmAssess::txtSname_LostFocus);
    on(txtFname, &forms::TextBox::KeyPress, &frmAssess::txtFname_KeyPress);
    on(txtMname, &forms::TextBox::KeyPress, &frmAssess::txtMname_KeyPress);
    on(txtDoctorID, &forms::TextBox::KeyPress, &frmAssess::txtDoctorID_KeyPress);
    on(txtDoctor, &forms::TextBox::KeyPress, &frmAssess::txtDoctor_KeyPress);
    on(txtReason, &forms::TextBox::KeyPress, &frmAssess::txtReason_KeyPress);
    on(txtSurgical, &forms::TextBox::KeyPress, &frmAssess::txtSurgical_KeyPress);
    on(txtRemarks, &forms::TextBox::KeyPress, &frmAssess::txtRemarks_KeyPress);
    on(txtReason, &forms::TextBox::LostFocus, &frmAssess::txtReason_LostFocus);
    on(txtSurgical, &forms::TextBox::LostFocus, &frmAssess::txtSurgical_LostFocus);
    on(cmdDoctor, &QPushButton::clicked, &frmAssess::cmdDoctor_Click);
    on(cmdEmailDetails, &QPushButton::clicked, &frmAssess::cmdEmailDetails_Click);
    // These controls belong to the e-mail panel but are handled by the window, so fraEmail must
    // exist by now.
    on(fraEmail->cmdOkEmailAdds, &QPushButton::clicked, &frmAssess::cmdOkEmailAdds_Click);
    on(fraEmail->cmdCancelOK, &QPushButton::clicked, &frmAssess::cmdCancelOK_Click);
    on(fraEmail->txtEmailChargeSlip,
       &forms::TextBox::Validate,
       &frmAssess::txtEmailChargeSlip_Validate);
    on(cmdRadCode, &QPushButton::clicked, &frmAssess::cmdRadCode_Click);
    // The grid has no join for entering a cell: the editor is opened by a click or by a direct
    // call of grdTable_EnterCell. Leaving a cell is joined, so a move of the grid closes the
    // editor.
    on(grdTable, &forms::FlexGrid::Click, &frmAssess::grdTable_Click);
    on(grdTable, &forms::FlexGrid::LeaveCell, &frmAssess::grdTable_LeaveCell);
    on(txtEntry, &forms::TextBox::Change, &frmAssess::txtEntry_Change);
    on(txtEntry, &forms::TextBox::KeyDown, &frmAssess::txtEntry_KeyDown);
    on(txtEntry, &forms::TextBox::KeyPress, &frmAssess::txtEntry_KeyPress);
    on(txtEntry, &forms::TextBox::Validate, &frmAssess::txtEntry_Validate);
    on(cmdFilm, &QPushButton::clicked, &frmAssess::cmdFilm_Click);
    // Whatever changes a line (a key, a look-up, a default film, a mark-up, a
    // refusal that empties it) changes the total the clerk reads.
    QAbstractItemModel *lines = grdTable->model();
    // showGross and not ComputeTotal, because this runs for single cell changes and must not look
    // up the room class each time. It reads the grid and writes only txtGross, so it cannot set
    // off another change of the lines. Qt drops the signal's arguments, which the slot does not
    // take.
    connect(lines, &QAbstractItemModel::dataChanged, this, &frmAssess::showGross);
    connect(lines, &QAbstractItemModel::rowsRemoved, this, &frmAssess::showGross);
    connect(lines, &QAbstractItemModel::modelReset, this, &frmAssess::showGross);
    // The list and the file number frame join their own controls, with this window as the host.
    pctDoctors->wire(*this);
    fraFileNumber->wire(*this);
    on(Label12, &QPushButton::clicked, &frmAssess::Label12_Click);
    on(cmdSave, &QPushButton::clicked, &frmAssess::cmdSave_Click);
    on(cmdPrint, &QPushButton::clicked, &frmAssess::cmdPrint_Click);
    on(cmdRequestQuotation, &QPushButton::clicked, &frmAssess::cmdRequestQuotation_Click);
    on(cmdClose, &QPushButton::clicked, &frmAssess::cmdClose_Click);
    setCancelButton(cmdClose);
}
