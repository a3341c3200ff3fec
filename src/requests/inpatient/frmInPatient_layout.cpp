// frmInPatient's controls: the header, reason and diagnosis, request grid and
// command panels, the panels that lie over the window, and the joining of
// events.
#include "lookups/SchemeColors.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/NamedWidgets.h"
#include "platform/forms/ScrollingPanel.h"
#include "platform/forms/SectionButtons.h"
#include "pricing/MarkUpController.h"
#include "requests/chargeentry/ApostropheFilter.h"
#include "requests/chargeentry/CellEntry.h"
#include "requests/chargeentry/HeaderBoxes.h"
#include "requests/chargeentry/SidePanels.h"
#include "requests/inpatient/frmInPatient.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using forms::namedBox;
using forms::namedButton;
using forms::namedFrame;
using forms::namedLabel;

// The grids come to life in the initialiser list because m_grid and m_supplies take references to
// them. C++ initialises members in the order the class declares them, not in the order written
// here, so grdTable has to be declared ahead of m_grid. grdSupplies gets its value inside the
// initialiser of m_supplies.
frmInPatient::frmInPatient(QWidget *parent)
    : forms::Form(parent)
    , grdTable(new forms::FlexGrid(this))
    , m_grid(*grdTable, chargeentry::inPatientColumns())
    , m_supplies(*(grdSupplies = new forms::FlexGrid(this)))
{
    setCaption(u"In-Patient Request Entry"_s);
    grdTable->setObjectName(u"grdTable"_s);
    grdSupplies->setObjectName(u"grdSupplies"_s);
    auto *layout = new QVBoxLayout(this);
    Shape2 = lookups::addBand(this, Label6, u"In-Patient Request Entry"_s);
    Shape1 = new QFrame(this);
    Shape1->setObjectName(u"Shape1"_s);
    Shape1->setFrameShape(QFrame::Box);
    auto *shapeLayout = new QVBoxLayout(Shape1);
    shapeLayout->addWidget(buildHeader());
    shapeLayout->addWidget(buildDiagnosis());
    layout->addWidget(Shape2);
    // The header scrolls on a short screen, so the grid and the commands below
    // it stay in sight.
    layout->addWidget(new forms::ScrollingPanel(Shape1, this));
    // The stretch of 1 gives the request grid the spare height when the window grows; the other
    // parts were added without one.
    layout->addWidget(buildRequest(), 1);
    layout->addWidget(buildCommands());
    buildHiddenPanels();
    // Both callbacks capture the window and call back into it: ComputeTotal to refigure, and
    // grdTable_EnterCell to lay the editor over the current cell again. enterType reads m_markUps
    // without testing it, so it has to be set before events can arrive.
    m_markUps = makeMarkUps(
        *this,
        pricing::Variant::InPatient,
        *grdTable,
        [this] { ComputeTotal(); },
        [this] { grdTable_EnterCell(); });
    // This has to follow the builders. It dereferences widgets they create, such as fraEmail and
    // fraFileNumber, and it puts the key filter on the children that exist at that moment.
    connectEvents();
    resize(1000, 700);
}

frmInPatient::~frmInPatient() = default;

// Lays the patient's fields out in rows of four label and box pairs, which makes eight grid
// columns. The doctor, file number and technician parts then go below, on rows reckoned from the
// number of fields.
QWidget *frmInPatient::buildHeader()
{
    auto *panel = new QWidget(this);
    auto *grid = new QGridLayout(panel);
    txtSname = namedBox(panel, u"txtSname"_s);
    txtFname = namedBox(panel, u"txtFname"_s);
    txtMname = namedBox(panel, u"txtMname"_s);
    txtHospNo = namedBox(panel, u"txtHospNo"_s);
    txtAdmNo = namedBox(panel, u"txtAdmNo"_s);
    txtRoomNo = namedBox(panel, u"txtRoomNo"_s);
    txtAdmDate = namedBox(panel, u"txtAdmDate"_s);
    txtBirth = namedBox(panel, u"txtBirth"_s);
    txtAge = namedBox(panel, u"txtAge"_s);
    txtHouse = namedBox(panel, u"txtHouse"_s);
    txtBarangay = namedBox(panel, u"txtBarangay"_s);
    txtTown = namedBox(panel, u"txtTown"_s);
    txtPhilhealth = namedBox(panel, u"txtPhilhealth"_s);
    txtCivil = namedBox(panel, u"txtCivil"_s);
    txtGender = namedBox(panel, u"txtGender"_s);
    txtAccountName = namedBox(panel, u"txtAccountName"_s);
    for (auto *locked : {txtHospNo, txtAdmNo, txtAccountName, txtPhilhealth}) {
        locked->setLocked(true);
    }
    // clang-format off
    const QList<std::pair<QString, QWidget *>> fields{
        {u"Last Name "_s, txtSname},      {u"First Name  "_s, txtFname},
        {u"Middle Name "_s, txtMname},    {u"Hospital No."_s, txtHospNo},
        {u"Adm. No."_s, txtAdmNo},        {u"Room No."_s, txtRoomNo},
        {u"Adm Date"_s, txtAdmDate},      {u"Birth Date"_s, txtBirth},
        {u"Age"_s, txtAge},               {u"Gender"_s, txtGender},
        {u"Civil Status"_s, txtCivil},    {u"Hs No./ St."_s, txtHouse},
        {u"Brgy."_s, txtBarangay},        {u"Prov./Town"_s, txtTown},
        {u"Philhealth Membership"_s, txtPhilhealth}, {u"Account"_s, txtAccountName},
    };
    // clang-format on
    constexpr int perRow = 4;
    // Each field takes two columns, the label's and the box's. Room No. is at index 5, so it goes
    // on row 5 / 4 = 1, with its label in column (5 % 4) * 2 = 2 and its box in column 3.
    for (int i = 0; i < fields.size(); ++i) {
        grid->addWidget(new QLabel(fields[i].first, panel), i / perRow, (i % perRow) * 2);
        grid->addWidget(fields[i].second, i / perRow, (i % perRow) * 2 + 1);
    }
    // The first row free below the fields, rounded up so that a part-filled row counts as used.
    // The 16 fields give (16 + 3) / 4 = 4, so rows 0 to 3 are taken; a 17th field would make it 5.
    const int next = int(fields.size() + perRow - 1) / perRow;

    auto *doctor = namedFrame(panel, u"fraDoctor"_s, u"Requesting. DR."_s);
    auto *doctorLayout = new QHBoxLayout(doctor);
    txtDoctorID = namedBox(doctor, u"txtDoctorID"_s);
    txtDoctor = namedBox(doctor, u"txtDoctor"_s);
    txtDoctor->setLocked(true);
    cmdDoctor = namedButton(doctor, u"cmdDoctor"_s, u"..."_s);
    doctorLayout->addWidget(txtDoctorID);
    doctorLayout->addWidget(txtDoctor, 1);
    doctorLayout->addWidget(cmdDoctor);
    // The doctor's frame spans columns 0 to 3 and the file number frame columns 4 to 7 of the same
    // row. Both spans assume four pairs a row, so a change to perRow has to change them too.
    grid->addWidget(doctor, next, 0, 1, 4);

    fraFileNumber = new chargeentry::FileNumberFrame(panel);
    fraFileNumber->setObjectName(u"fraFileNumber"_s);
    fraFileNumber->setTitle(QString());
    auto *fileLabel = new QLabel(u"File Number :"_s, fraFileNumber);
    // The cast is unchecked: it holds as long as FileNumberFrame lays itself out with a
    // QHBoxLayout. Position 0 puts the label to the left of what the frame already contains.
    static_cast<QHBoxLayout *>(fraFileNumber->layout())->insertWidget(0, fileLabel);
    fraFileNumber->rule = chargeentry::FileNumberRule::InPatient;
    grid->addWidget(fraFileNumber, next, 4, 1, 4);

    auto *rad = new QHBoxLayout;
    lblRadTech = namedLabel(panel, u"lblRadTech"_s, u"Rad tech :"_s);
    cmdRadCode = namedButton(panel, u"cmdRadCode"_s, u"..."_s);
    txtRadTech = namedBox(panel, u"txtRadTech"_s);
    txtRadTechID = namedBox(panel, u"txtRadTechID"_s);
    // The ID box stays hidden and joins no layout. buildHiddenPanels hands it to the side panels
    // together with the visible txtRadTech.
    txtRadTechID->hide();
    rad->addWidget(lblRadTech);
    rad->addWidget(txtRadTech, 1);
    rad->addWidget(cmdRadCode);
    lblExecPackage = namedLabel(panel, u"lblExecPackage"_s, u"Executive Package"_s);
    lblExecPackage->hide();
    lblItemID = namedLabel(panel, u"lblItemID"_s, QString());
    rad->addWidget(lblExecPackage);
    rad->addWidget(lblItemID);
    rad->addStretch(1);
    // The row spans all eight columns, so the technician's box can stretch without widening a
    // column of the fields above.
    grid->addLayout(rad, next + 1, 0, 1, 8);
    return panel;
}

QWidget *frmInPatient::buildDiagnosis()
{
    return buildDiagnosisPanel(this, txtBriefKo, u"txtBriefKo"_s);
}

QWidget *frmInPatient::buildRequest()
{
    Frame2 = namedFrame(this, u"Frame2"_s, u"Examinations"_s);
    auto *layout = new QVBoxLayout(Frame2);
    auto *top = new QHBoxLayout;
    fraMarkUps = namedFrame(Frame2, u"fraMarkUps"_s, QString());
    auto *marks = new QHBoxLayout(fraMarkUps);
    buildMarkUpBoxes(fraMarkUps, marks, {Holiday, Stat, ERPatient, Portable});
    cmdSupplies = namedButton(Frame2, u"cmdSupplies"_s, u"Supplies"_s);
    cmdSupplies->hide(); // nothing in the window shows it
    top->addWidget(fraMarkUps);
    top->addStretch(1);
    top->addWidget(cmdSupplies);
    layout->addLayout(top);
    grdTable->setParent(Frame2);
    grdTable->setMinimumHeight(200);
    layout->addWidget(grdTable, 1);
    // The floating controls are children of the grid's viewport, so they are clipped to it and
    // placeOverCell can position them in its coordinates. They join no layout, which would
    // otherwise override the geometry set for the current cell.
    txtEntry = namedBox(grdTable->viewport(), u"txtEntry"_s);
    txtEntry->hide();
    cmbType = new forms::ComboBox(grdTable->viewport());
    cmbType->setObjectName(u"cmbType"_s);
    cmbType->AddItem(u"Stat"_s);
    cmbType->AddItem(u"Routine"_s);
    cmbType->hide();
    // Key presses go into m_cells through txtEntry_KeyPress and cmbType_KeyPress, and come back
    // through these callbacks, with enterCell settling a text cell and enterType the type box.
    // txtTotal is made further down; that works because the lambdas capture the window and read
    // the member when called, not here.
    m_cells
        = new chargeentry::CellEntry(m_grid,
                                     *txtEntry,
                                     cmbType,
                                     {.enter = [this] { runHandler([this] { enterCell(); }); },
                                      .typeEnter = [this] { runHandler([this] { enterType(); }); },
                                      .refigure = [this] { ComputeTotal(); },
                                      .figures = [this] { return QStringList{txtTotal->text()}; },
         .leave = [this] { grdTable_LeaveCell(); },
         .lineSettled =
             [this](int row) { runHandler([this, row] { followSettledLine(row); }); }});
    cmdFilm = namedButton(grdTable->viewport(), u"cmdFilm"_s, QString());
    cmdFilm->hide();
    auto *totals = new QHBoxLayout;
    txtCSlip = namedBox(Frame2, u"txtCSlip"_s);
    txtCSlip->hide();
    txtTotal = namedBox(Frame2, u"txtTotal"_s);
    txtTotal->setLocked(true);
    txtTotal->setAlignment(Qt::AlignRight);
    totals->addStretch(1);
    totals->addWidget(new QLabel(u"Total"_s, Frame2));
    totals->addWidget(txtTotal);
    layout->addLayout(totals);
    return Frame2;
}

// Builds the bottom row. The e-mail panel, its button and Send for Payment start hidden, and a Qt
// layout gives hidden widgets no room, so the row closes up until they are shown.
QWidget *frmInPatient::buildCommands()
{
    auto *panel = new QWidget(this);
    auto *row = new QHBoxLayout(panel);
    fraEmail = new chargeentry::EmailPanel(panel);
    fraEmail->hide();
    cmdEmailDetails = namedButton(panel, u"cmdEmailDetails"_s, u"&E-Mail"_s);
    cmdEmailDetails->hide();
    cmdCDF = namedButton(panel, u"cmdCDF"_s, u"&CDF"_s);
    cmdSendPayment = namedButton(panel, u"cmdSendPayment"_s, u"Send for Payment"_s);
    cmdSendPayment->hide();
    cmdSave = namedButton(panel, u"cmdSave"_s, u"&Save"_s);
    cmdPrint = namedButton(panel, u"cmdPrint"_s, u"Save/&Print"_s);
    cmdClose = namedButton(panel, u"cmdClose"_s, u"E&xit"_s);
    row->addWidget(fraEmail);
    row->addWidget(cmdEmailDetails);
    row->addStretch(1);
    for (auto *b : {cmdCDF, cmdSendPayment, cmdSave, cmdPrint, cmdClose}) {
        row->addWidget(b);
    }
    return panel;
}

// The panels that lie over the window when shown.
void frmInPatient::buildHiddenPanels()
{
    // The option buttons behind the civil-status and sex boxes.
    pctOptions = new QFrame(this);
    pctOptions->setObjectName(u"pctOptions"_s);
    auto *options = new QHBoxLayout(pctOptions);
    forms::addOptionButtons(
        optCivil, pctOptions, options, chargeentry::kCivilStatusCaptions, u"optCivil"_s);
    // The sex buttons get a parent of their own. Qt makes radio buttons exclusive among those that
    // share a parent, so putting both sets directly on pctOptions would let a choice of sex clear
    // the civil status.
    auto *sexBox = new QWidget(pctOptions);
    forms::addOptionButtons(
        optSex, sexBox, new QHBoxLayout(sexBox), {u"Male"_s, u"Female"_s}, u"optSex"_s);
    options->addWidget(sexBox);
    pctOptions->hide();

    buildSidePanels(this, txtRadTechID, txtRadTech, grdSupplies);
}

// Joins the controls to the window's handlers. It expects the widgets to exist already, and the
// key filter at the end has to come after the last one is created.
void frmInPatient::connectEvents()
{
    // The window's key rule first, so every box's own handler sees its result.
    chargeentry::filterApostrophes(*this);
    on(txtSname, &forms::TextBox::KeyDown, &frmInPatient::txtSname_KeyDown);
    on(txtSname, &forms::TextBox::KeyPress, &frmInPatient::txtSname_KeyPress);
    on(txtSname, &forms::TextBox::Validate, &frmInPatient::txtSname_Validate);
    on(txtAdmNo, &forms::TextBox::Validate, &frmInPatient::txtAdmNo_Validate);
    on(txtDoctorID, &forms::TextBox::KeyPress, &frmInPatient::txtDoctorID_KeyPress);
    on(txtDoctor, &forms::TextBox::KeyPress, &frmInPatient::txtDoctor_KeyPress);
    on(cmdDoctor, &QPushButton::clicked, &frmInPatient::cmdDoctor_Click);
    wireSidePanels(*this, lblOpenAddInfo);
    on(Label12, &QPushButton::clicked, &frmInPatient::Label12_Click);
    on(cmdSupplies, &QPushButton::clicked, &frmInPatient::cmdSupplies_Click);
    on(cmdClose, &QPushButton::clicked, &frmInPatient::cmdClose_Click);
    on(cmdSave, &QPushButton::clicked, &frmInPatient::cmdSave_Click);
    on(cmdPrint, &QPushButton::clicked, &frmInPatient::cmdPrint_Click);
    on(cmdRadCode, &QPushButton::clicked, &frmInPatient::cmdRadCode_Click);
    on(cmdFilm, &QPushButton::clicked, &frmInPatient::cmdFilm_Click);
    on(cmdEmailDetails, &QPushButton::clicked, &frmInPatient::cmdEmailDetails_Click);
    on(cmdCDF, &QPushButton::clicked, &frmInPatient::cmdCDF_Click);
    on(cmdSendPayment, &QPushButton::clicked, &frmInPatient::cmdSendPayment_Click);
    on(fraEmail->txtEmailAdd, &forms::TextBox::KeyPress, &frmInPatient::txtEmailAdd_KeyPress);
    m_header = chargeentry::headerBoxesOf(*this, txtAdmNo, txtBriefKo);
    fraFileNumber->setOwnerBoxes(txtHospNo, txtAdmNo, txtSname, txtFname, txtMname);
    fraFileNumber->wire(*this);
    // The grid's entering of a cell isn't joined here. grdTable_Click, moveOn and the mark-up
    // callback call grdTable_EnterCell directly, so a new way of moving the cursor has to call it
    // as well.
    on(grdTable, &forms::FlexGrid::Click, &frmInPatient::grdTable_Click);
    on(grdTable, &forms::FlexGrid::DblClick, &frmInPatient::grdTable_DblClick);
    on(grdTable, &forms::FlexGrid::LeaveCell, &frmInPatient::grdTable_LeaveCell);
    on(txtEntry, &forms::TextBox::GotFocus, &frmInPatient::txtEntry_GotFocus);
    on(txtEntry, &forms::TextBox::KeyDown, &frmInPatient::txtEntry_KeyDown);
    on(txtEntry, &forms::TextBox::KeyPress, &frmInPatient::txtEntry_KeyPress);
    on(txtEntry, &forms::TextBox::LostFocus, &frmInPatient::txtEntry_LostFocus);
    // The window sees every key before its controls.
    for (auto *w : findChildren<QWidget *>()) {
        // findChildren goes down through all levels but finds just the widgets alive now. One
        // created later needs the filter installed on it separately, or F12 pressed there passes
        // the window by.
        w->installEventFilter(this);
    }
}

bool frmInPatient::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        int code = forms::keyCodeOf(*key);
        // Function key codes run on from F1, so F1 + 11 is F12. Other keys fall through to the
        // base class.
        if (code == forms::vbKeyF1 + 11) {
            runHandler([&] { Form_KeyDown(code, forms::shiftOf(key->modifiers())); });
            // Returning true keeps the key from the control. It also stops Qt from offering the
            // event to the parent widgets, which carry this filter too, so one press runs
            // Form_KeyDown once.
            return true;
        }
    }
    return forms::Form::eventFilter(watched, event);
}
