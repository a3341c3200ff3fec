// frmReceivableEntry's controls: the band, the patient's header, the reason
// panel, the examinations frame with the charge grid, the mark-up boxes and
// the supplies, the commands; and the joining of events.
#include "lookups/SchemeColors.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/NamedWidgets.h"
#include "platform/forms/SectionButtons.h"
#include "pricing/MarkUpController.h"
#include "requests/chargeentry/ApostropheFilter.h"
#include "requests/chargeentry/CellEntry.h"
#include "requests/chargeentry/FileNumberFrame.h"
#include "requests/chargeentry/FloatingEntry.h"
#include "requests/chargeentry/HeaderBoxes.h"
#include "requests/chargeentry/SidePanels.h"
#include "requests/receivables/frmReceivableEntry.h"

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
using forms::namedLabel;

// The wrappers need existing grids, so each grid is created before the object that refers to it;
// grdSupplies is assigned inside the initializer of m_supplies. If grdSupplies has a default
// initializer in the class, it must be declared before m_supplies, or that initializer would
// overwrite the pointer. The body then builds the panels from top to bottom and joins the events
// last.
frmReceivableEntry::frmReceivableEntry(QWidget *parent)
    : forms::Form(parent)
    , grdTable(new forms::FlexGrid(this))
    , m_grid(*grdTable, chargeentry::receivableColumns())
    , m_supplies(*(grdSupplies = new forms::FlexGrid(this)))
{
    setCaption(u"Receivable Request Entry"_s);
    grdTable->setObjectName(u"grdTable"_s);
    grdSupplies->setObjectName(u"grdSupplies"_s);
    auto *layout = new QVBoxLayout(this);
    // addBand hands the heading label back through this pointer, so it can be read only after that
    // call.
    QLabel *heading = nullptr;
    Shape2 = lookups::addBand(this, heading, u"Receivable Request Entry"_s);
    lblRequestCaption = heading;
    lblRequestCaption->setObjectName(u"lblRequestCaption"_s);
    layout->addWidget(Shape2);
    Shape1 = new QFrame(this);
    Shape1->setObjectName(u"Shape1"_s);
    Shape1->setFrameShape(QFrame::Box);
    auto *shapeLayout = new QVBoxLayout(Shape1);
    // The header and reason panels are created as children of the form; adding them to this layout
    // makes Shape1 their parent.
    shapeLayout->addWidget(buildHeader());
    shapeLayout->addWidget(buildReasonPanel());
    layout->addWidget(Shape1);
    // The stretch of 1 gives the examinations the spare height when the window grows, while the
    // other parts have no stretch.
    layout->addWidget(buildExaminations(), 1);
    layout->addWidget(buildCommands());
    // The panel is in no layout, so it does not push the other controls about when shown. It must
    // exist before connectEvents, which uses its close button.
    frmAddInfo = new chargeentry::AddInfoPanel(this);
    frmAddInfo->hide();
    // Made after the examinations frame, since the callback writes to the total box created there.
    // The callback lets a mark-up pass refresh the total.
    m_markUps
        = makeMarkUps(*this, pricing::Variant::Receivables, *grdTable, [this] { ComputeTotal(); });
    // Needs every control built above, because it connects to them through their pointers.
    connectEvents();
    resize(1000, 720);
}

// Defined here rather than in the class, where the types held by smart pointers, such as the one
// in m_entry, are complete, as deleting them requires.
frmReceivableEntry::~frmReceivableEntry() = default;

// Lays the header out in two columns: the name, hospital and address frames span both, while sex
// and civil status share the second row. The boxes are kept in members because pricing, the save
// and the file numbers read the patient from them.
QWidget *frmReceivableEntry::buildHeader()
{
    auto *panel = new QWidget(this);
    auto *grid = new QGridLayout(panel);
    auto *name = namedFrame(panel, u"fraName"_s, u"Patient's Name"_s);
    auto *nameLayout = new QHBoxLayout(name);
    txtSname = namedBox(name, u"txtSname"_s);
    txtFname = namedBox(name, u"txtFname"_s);
    txtMname = namedBox(name, u"txtMname"_s);
    for (auto *box : {txtSname, txtFname, txtMname}) {
        nameLayout->addWidget(box);
    }
    grid->addWidget(name, 0, 0, 1, 2);

    auto *sex = new QWidget(panel);
    forms::addOptionButtons(
        optSex, sex, new QHBoxLayout(sex), {u"Male"_s, u"Female"_s}, u"optSex"_s);
    grid->addWidget(sex, 1, 0);
    auto *civil = new QWidget(panel);
    forms::addOptionButtons(
        optCivil, civil, new QHBoxLayout(civil), chargeentry::kCivilStatusCaptions, u"optCivil"_s);
    grid->addWidget(civil, 1, 1);

    auto *hospital = namedFrame(panel, u"fraHospital"_s, u"Hospital Information"_s);
    auto *hospitalLayout = new QGridLayout(hospital);
    txtHospNo = namedBox(hospital, u"txtHospNo"_s);
    txtAdmNo = namedBox(hospital, u"txtAdmNo"_s);
    // This box has no label and sits beside the admission number. Its number decides between
    // in-patient and out-patient handling in SelectExam, SelectSupply and postLines, so it must be
    // filled before lines are entered.
    txtOPDNo = namedBox(hospital, u"txtOPDNo"_s);
    txtRoomNo = namedBox(hospital, u"txtRoomNo"_s);
    // clang-format off
    hospitalLayout->addWidget(new QLabel(u"Hospital No."_s, hospital), 0, 0);
    hospitalLayout->addWidget(txtHospNo, 0, 1);
    hospitalLayout->addWidget(new QLabel(u"Adm No."_s, hospital), 0, 2);
    hospitalLayout->addWidget(txtAdmNo, 0, 3);
    hospitalLayout->addWidget(txtOPDNo, 0, 4);
    hospitalLayout->addWidget(new QLabel(u"Room No."_s, hospital), 0, 5);
    hospitalLayout->addWidget(txtRoomNo, 0, 6);
    // clang-format on
    grid->addWidget(hospital, 2, 0, 1, 2);

    auto *address = namedFrame(panel, u"fraAddress"_s, u"Address"_s);
    auto *addressLayout = new QGridLayout(address);
    txtHouse = namedBox(address, u"txtHouse"_s);
    txtBarangay = namedBox(address, u"txtBarangay"_s);
    txtTown = namedBox(address, u"txtTown"_s);
    txtBirth = namedBox(address, u"txtBirth"_s);
    txtAge = namedBox(address, u"txtAge"_s);
    // clang-format off
    addressLayout->addWidget(new QLabel(u"House No./Street"_s, address), 0, 0);
    addressLayout->addWidget(txtHouse, 0, 1);
    addressLayout->addWidget(new QLabel(u"Barangay"_s, address), 0, 2);
    addressLayout->addWidget(txtBarangay, 0, 3);
    addressLayout->addWidget(new QLabel(u"Province/Town"_s, address), 0, 4);
    addressLayout->addWidget(txtTown, 0, 5);
    addressLayout->addWidget(new QLabel(u"Birth Date"_s, address), 1, 0);
    addressLayout->addWidget(txtBirth, 1, 1);
    addressLayout->addWidget(new QLabel(u"Age"_s, address), 1, 2);
    addressLayout->addWidget(txtAge, 1, 3);
    // clang-format on
    grid->addWidget(address, 3, 0, 1, 2);
    return panel;
}

QWidget *frmReceivableEntry::buildReasonPanel()
{
    Frame5 = namedFrame(this, u"Frame5"_s, QString());
    auto *layout = new QGridLayout(Frame5);
    // When the setting asks for an imaging reason, grdTable_EnterCell sends the focus here for as
    // long as the box is empty.
    txtReason = namedBox(Frame5, u"txtReason"_s);
    txtSurgical = namedBox(Frame5, u"txtSurgical"_s);
    txtDiagnosis = namedBox(Frame5, u"txtDiagnosis"_s);
    // clang-format off
    layout->addWidget(new QLabel(u"Reason for the Imaging Request :"_s, Frame5), 0, 0);
    layout->addWidget(txtReason, 0, 1);
    layout->addWidget(new QLabel(u"Surgical History of the Patient :"_s, Frame5), 1, 0);
    layout->addWidget(txtSurgical, 1, 1);
    layout->addWidget(new QLabel(u"Admission Diagnosis :"_s, Frame5), 2, 0);
    layout->addWidget(txtDiagnosis, 2, 1);
    // clang-format on
    return Frame5;
}

// Builds the charge grid's frame and the supplies beside it. The order matters in the middle: the
// grid moves into the frame, the entry box is made over it, and the cell entry is then given that
// box.
QWidget *frmReceivableEntry::buildExaminations()
{
    auto *panel = new QWidget(this);
    auto *outer = new QHBoxLayout(panel);
    Frame2 = namedFrame(panel, u"Frame2"_s, u"Examinations"_s);
    auto *layout = new QVBoxLayout(Frame2);
    auto *top = new QHBoxLayout;
    txtORNo = namedBox(Frame2, u"txtORNo"_s);
    txtDoctorID = namedBox(Frame2, u"txtDoctorID"_s);
    txtDoctor = namedBox(Frame2, u"txtDoctor"_s);
    cmdDoctor = namedButton(Frame2, u"cmdDoctor"_s, u"..."_s);
    top->addWidget(new QLabel(u"O.R. #"_s, Frame2));
    top->addWidget(txtORNo);
    top->addWidget(new QLabel(u"Attending Doctor"_s, Frame2));
    top->addWidget(txtDoctorID);
    top->addWidget(txtDoctor, 1);
    top->addWidget(cmdDoctor);
    layout->addLayout(top);

    auto *boxes = new QHBoxLayout;
    // SelectExam reads the Holiday and Portable boxes while pricing, so they must be there before
    // the first code is typed.
    buildMarkUpBoxes(Frame2, boxes, {Holiday, Stat, Portable, ERPatient});
    lblChargeType = namedLabel(Frame2, u"lblChargeType"_s, u" Cash Price"_s);
    boxes->addStretch(1);
    boxes->addWidget(lblChargeType);
    layout->addLayout(boxes);

    // The grid was created with the form as its parent, in the constructor's initializer list, and
    // moves to this frame before the entry box is made over it.
    grdTable->setParent(Frame2);
    grdTable->setMinimumHeight(200);
    layout->addWidget(grdTable, 1);
    // txtEntry and cmdFilm are taken from this object, not created by the form, so they can be
    // used only from here on.
    m_entry = std::make_unique<chargeentry::FloatingEntry>(*grdTable);
    txtEntry = m_entry->box();
    cmdFilm = m_entry->filmButton();
    // Joins the keys of the entry box to the form: an accepted entry runs enterCell, and a settled
    // line runs followSettledLine, both through runHandler. The total is read when the callback is
    // called, not now, which is why txtTotal may be created further down; no key may be handled
    // before this method ends.
    m_cells
        = new chargeentry::CellEntry(m_grid,
                                     *txtEntry,
                                     nullptr,
                                     {.enter = [this] { runHandler([this] { enterCell(); }); },
                                      .typeEnter = {},
                                      .refigure = [this] { ComputeTotal(); },
                                      .figures = [this] { return QStringList{txtTotal->text()}; },
         .leave = [this] { grdTable_LeaveCell(); },
         .lineSettled =
             [this](int row) { runHandler([this, row] { followSettledLine(row); }); }});

    auto *bottom = new QHBoxLayout;
    lblFileNumber = namedLabel(Frame2, u"lblFileNumber"_s, u"File # :"_s);
    // The frame owns the behaviour of the file number. The form keeps pointers to its controls,
    // and its own file-number handlers pass straight on to the frame.
    fraFileNumber = new chargeentry::FileNumberFrame(Frame2);
    fraFileNumber->setTitle(QString());
    fraFileNumber->setFlat(true);
    fraFileNumber->rule = chargeentry::FileNumberRule::LateCharge;
    txtFileNumber = fraFileNumber->txtFileNumber;
    cmdFileNum = fraFileNumber->cmdFileNum;
    CmdNewFileNo = fraFileNumber->CmdNewFileNo;
    cmdSaveFileNum = fraFileNumber->cmdSaveFileNum;
    // The list's type is written out because the two pointers have different types, from which the
    // loop could not deduce one. Both controls start hidden and take no room in the row until
    // shown.
    for (QWidget *w : std::initializer_list<QWidget *>{lblFileNumber, fraFileNumber}) {
        w->hide();
        bottom->addWidget(w);
    }
    // A flat button in spite of its prefix, so it can be clicked and connected like the other
    // buttons. It starts hidden.
    lblOpenAddInfo = namedButton(Frame2, u"lblOpenAddInfo"_s, u"Additional Diagnosis"_s);
    lblOpenAddInfo->setFlat(true);
    lblOpenAddInfo->hide();
    bottom->addWidget(lblOpenAddInfo);
    bottom->addStretch(1);
    txtTotal = namedBox(Frame2, u"txtTotal"_s);
    // The total is worked out from the lines by ComputeTotal, so the clerk cannot type over it.
    txtTotal->setLocked(true);
    bottom->addWidget(new QLabel(u"Total:"_s, Frame2));
    bottom->addWidget(txtTotal);
    layout->addLayout(bottom);
    // The stretches of 3 here and 1 for the supplies share the width three to one: of 1000 pixels,
    // about 750 and 250 before margins and minimum sizes.
    outer->addWidget(Frame2, 3);

    Frame8 = namedFrame(panel, u"Frame8"_s, u"Supplies"_s);
    auto *supplies = new QVBoxLayout(Frame8);
    // Like the charge grid, this one was created under the form and is only moved into its frame
    // here.
    grdSupplies->setParent(Frame8);
    supplies->addWidget(grdSupplies);
    outer->addWidget(Frame8, 1);
    return panel;
}

// The ampersands set the keyboard shortcuts: Alt+S saves, Alt+P saves and prints, Alt+C closes.
// The letters must stay distinct, or the shortcut becomes ambiguous.
QWidget *frmReceivableEntry::buildCommands()
{
    auto *panel = new QWidget(this);
    auto *layout = new QHBoxLayout(panel);
    cmdSave = namedButton(panel, u"cmdSave"_s, u"&Save"_s);
    cmdPrint = namedButton(panel, u"cmdPrint"_s, u"Save/&Print"_s);
    cmdClose = namedButton(panel, u"cmdClose"_s, u"&Close"_s);
    // The stretch before the buttons takes the spare width and keeps them at the right edge.
    layout->addStretch(1);
    for (auto *b : {cmdSave, cmdPrint, cmdClose}) {
        layout->addWidget(b);
    }
    return panel;
}

// Called once, at the end of the constructor. Calling it again would connect the handlers a second
// time, so that one click on Save would run the save twice.
void frmReceivableEntry::connectEvents()
{
    // Every box of the window keeps a typed apostrophe as a back-tick, ahead of
    // the boxes' own key handlers.
    chargeentry::filterApostrophes(*this);
    on(cmdDoctor, &QPushButton::clicked, &frmReceivableEntry::cmdDoctor_Click);
    on(txtSurgical, &forms::TextBox::KeyPress, &frmReceivableEntry::txtSurgical_KeyPress);
    on(txtSurgical, &forms::TextBox::LostFocus, &frmReceivableEntry::txtSurgical_LostFocus);
    // A change in either the reason or the surgical history leads to the same handler.
    on(txtReason, &forms::TextBox::Change, &frmReceivableEntry::reopenAfterReason);
    on(txtSurgical, &forms::TextBox::Change, &frmReceivableEntry::reopenAfterReason);
    on(cmdSave, &QPushButton::clicked, &frmReceivableEntry::cmdSave_Click);
    on(cmdPrint, &QPushButton::clicked, &frmReceivableEntry::cmdPrint_Click);
    on(cmdClose, &QPushButton::clicked, &frmReceivableEntry::cmdClose_Click);
    on(lblOpenAddInfo, &QPushButton::clicked, &frmReceivableEntry::lblOpenAddInfo_Click);
    // Closing only hides the panel. It has to stay alive with its contents, since postLines reads
    // the diagnosis from it during the save.
    on(frmAddInfo->lblCloseAddInfo, &QPushButton::clicked, [this] { frmAddInfo->hide(); });
    // Clicking a cell enters it just as moving there by keyboard does.
    on(grdTable, &forms::FlexGrid::Click, &frmReceivableEntry::grdTable_Click);
    on(txtEntry, &forms::TextBox::GotFocus, &frmReceivableEntry::txtEntry_GotFocus);
    on(txtEntry, &forms::TextBox::KeyDown, &frmReceivableEntry::txtEntry_KeyDown);
    on(txtEntry, &forms::TextBox::KeyPress, &frmReceivableEntry::txtEntry_KeyPress);
    on(cmdFilm, &QPushButton::clicked, &frmReceivableEntry::cmdFilm_Click);
    // The look-up searches by the last name as typed; the number belongs to
    // the header's patient.
    m_header = chargeentry::headerBoxesOf(*this, txtOPDNo, txtSurgical);
    // The frame takes the patient from these boxes, so it is given them before its own events are
    // joined.
    fraFileNumber->setOwnerBoxes(txtHospNo, txtOPDNo, txtSname, txtFname, txtMname);
    fraFileNumber->wire(*this);
}
