// frmOutPatient's controls: the header, diagnosis, examinations and command
// panels, the panels that lie over the window, and the joining of events.
#include "lookups/SchemeColors.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/NamedWidgets.h"
#include "platform/forms/ScrollingPanel.h"
#include "platform/forms/SectionButtons.h"
#include "pricing/MarkUpController.h"
#include "pricing/clsPDAF.h"
#include "requests/chargeentry/ApostropheFilter.h"
#include "requests/chargeentry/CellEntry.h"
#include "requests/chargeentry/FloatingEntry.h"
#include "requests/chargeentry/HeaderBoxes.h"
#include "requests/chargeentry/SidePanels.h"
#include "requests/outpatient/frmOutPatient.h"
#include "state/RadioSetup.h"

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

// Puts the window together in a fixed order: the build methods create the widgets, store them in
// members and place them, then the mark-up controller is made and connectEvents joins the
// handlers. The initialiser list makes both grids first, because m_grid and m_supplies are built
// from the grid objects themselves. The charge grid starts as a child of the window and moves into
// the examinations frame later. Handlers elsewhere in the class work through the same member
// pointers, so a widget must exist before a step that uses it.
frmOutPatient::frmOutPatient(QWidget *parent)
    : forms::Form(parent)
    , grdTable(new forms::FlexGrid(this))
    , m_grid(*grdTable)
    , m_supplies(*(grdSupplies = new forms::FlexGrid(this)))
{
    setCaption(u"Out-Patient Request Entry"_s);
    grdTable->setObjectName(u"grdTable"_s);
    grdSupplies->setObjectName(u"grdSupplies"_s);
    auto *layout = new QVBoxLayout(this);
    QLabel *heading = nullptr;
    // addBand hands back the band and fills heading through its reference parameter, so the
    // caption can be stored and named only after this call.
    Shape2 = lookups::addBand(this, heading, u"Out-Patient Request Entry"_s);
    lblRequestCaption = heading;
    lblRequestCaption->setObjectName(u"lblRequestCaption"_s);
    Shape1 = new QFrame(this);
    Shape1->setObjectName(u"Shape1"_s);
    Shape1->setFrameShape(QFrame::Box);
    layout->addWidget(Shape2);
    // Header and diagnosis share this one frame, because the scrolling panel below takes Shape1 as
    // its single content and both must scroll together.
    auto *shapeLayout = new QVBoxLayout(Shape1);
    shapeLayout->addWidget(buildHeader());
    shapeLayout->addWidget(buildDiagnosis());
    // The header scrolls on a short screen, so the grid and the commands below
    // it stay in sight.
    layout->addWidget(new forms::ScrollingPanel(Shape1, this));
    // The stretch of 1 gives spare height to the examinations, so enlarging the window shows more
    // charge lines.
    layout->addWidget(buildExaminations(), 1);
    layout->addWidget(buildCommands());
    // Has to follow buildHeader, since the side panels are handed txtRadTechID and txtRadTech,
    // which are still unset before it.
    buildHiddenPanels();
    // Made after buildExaminations, which creates the mark-up boxes on the form handed over here.
    // The two callbacks let the controller refigure the totals and enter the current cell again
    // without knowing this class.
    m_markUps = makeMarkUps(
        *this,
        pricing::Variant::OutPatient,
        *grdTable,
        [this] { ComputeTotal(); },
        [this] { grdTable_EnterCell(); });
    // Comes after the build steps because it dereferences and connects the pointers they set; a
    // control built later would get no handler.
    connectEvents();
    resize(1000, 720);
}

// Defined here rather than in the class because deleting what m_entry and m_fund own needs the
// complete types. The clsPDAF include serves this even though no other line of the file names that
// class.
frmOutPatient::~frmOutPatient() = default;

// Lays everything on one grid of six columns, three pairs of label and box. The frames below the
// fields span two or three of those columns, so changing perRow means placing them again.
QWidget *frmOutPatient::buildHeader()
{
    auto *panel = new QWidget(this);
    auto *grid = new QGridLayout(panel);
    txtOPDNo = namedBox(panel, u"txtOPDNo"_s);
    txtHospNo = namedBox(panel, u"txtHospNo"_s);
    txtSname = namedBox(panel, u"txtSname"_s);
    txtFname = namedBox(panel, u"txtFname"_s);
    txtMname = namedBox(panel, u"txtMname"_s);
    txtRoomNo = namedBox(panel, u"txtRoomNo"_s);
    txtBirth = namedBox(panel, u"txtBirth"_s);
    txtAgeSex = namedBox(panel, u"txtAgeSex"_s);
    txtCivil = namedBox(panel, u"txtCivil"_s);
    txtAddress = namedBox(panel, u"txtAddress"_s);
    // clang-format off
    const QList<std::pair<QString, QWidget *>> fields{
        {u"OPD No."_s, txtOPDNo},          {u"Hospital No."_s, txtHospNo},
        {u"Last Name "_s, txtSname},       {u"First Name  "_s, txtFname},
        {u"Middle Name "_s, txtMname},     {u"Room No."_s, txtRoomNo},
        {u"Birth Date"_s, txtBirth},       {u"Age/Sex"_s, txtAgeSex},
        {u"Civil Status"_s, txtCivil},     {u"Address"_s, txtAddress},
    };
    // clang-format on
    constexpr int perRow = 3;
    // Field i goes to row i / 3, with its label in column (i % 3) * 2 and its box one to the
    // right. Room No. is i = 5: row 1, label in column 4, box in column 5. The address is i = 9:
    // row 3, label in column 0, and its box spans (3 - 0) * 2 - 1 = 5 columns, 1 to 5.
    for (int i = 0; i < fields.size(); ++i) {
        const bool last = i == fields.size() - 1; // the address takes the rest of its row
        grid->addWidget(new QLabel(fields[i].first, panel), i / perRow, (i % perRow) * 2);
        grid->addWidget(fields[i].second,
                        i / perRow,
                        (i % perRow) * 2 + 1,
                        1,
                        last ? (perRow - i % perRow) * 2 - 1 : 1);
    }
    // Rounds up to the first free row: ten fields give (10 + 2) / 3 = 4, just below rows 0 to 3.
    // Plain division would give 3 and lay the frames over the address.
    const int next = int(fields.size() + perRow - 1) / perRow;

    auto *account = namedFrame(panel, u"fraAccount"_s, u"Account Name"_s);
    auto *accountLayout = new QHBoxLayout(account);
    txtAccountNum = namedBox(account, u"txtAccountNum"_s);
    txtAccount = namedBox(account, u"txtAccount"_s);
    cmdAccount = namedButton(account, u"cmdAccount"_s, u"..."_s);
    accountLayout->addWidget(txtAccountNum);
    accountLayout->addWidget(txtAccount, 1);
    accountLayout->addWidget(cmdAccount);
    grid->addWidget(account, next, 0, 1, 3);

    auto *doctor = namedFrame(panel, u"fraDoctor"_s, u"Requesting Doctor"_s);
    auto *doctorLayout = new QHBoxLayout(doctor);
    txtDoctorID = namedBox(doctor, u"txtDoctorID"_s);
    // The ID starts as "0", not empty, so code that tests for a chosen doctor cannot go by
    // emptiness. Setting it here, before connectEvents, runs no handler of this window.
    txtDoctorID->setText(u"0"_s);
    txtDoctor = namedBox(doctor, u"txtDoctor"_s);
    cmdDoctor = namedButton(doctor, u"cmdDoctor"_s, u"..."_s);
    doctorLayout->addWidget(txtDoctorID);
    doctorLayout->addWidget(txtDoctor, 1);
    doctorLayout->addWidget(cmdDoctor);
    grid->addWidget(doctor, next, 3, 1, 3);

    auto *philhealth = namedFrame(panel, u"fraPhilhealth"_s, u"PhilHealth Membership"_s);
    auto *philLayout = new QFormLayout(philhealth);
    txtPhilhealth = namedBox(philhealth, u"txtPhilhealth"_s);
    txtAccountName = namedBox(philhealth, u"txtAccountName"_s);
    philLayout->addRow(u"Philhealth Membership"_s, txtPhilhealth);
    philLayout->addRow(QString(), txtAccountName);
    txtAccountName->hide();
    grid->addWidget(philhealth, next + 1, 0, 1, 2);

    frRad = namedFrame(panel, u"frRad"_s, u"RadTech"_s);
    auto *radLayout = new QHBoxLayout(frRad);
    txtRadTechID = namedBox(frRad, u"txtRadTechID"_s);
    txtRadTech = namedBox(frRad, u"txtRadTech"_s);
    cmdRadCode = namedButton(frRad, u"cmdRadCode"_s, u"..."_s);
    radLayout->addWidget(txtRadTechID);
    radLayout->addWidget(txtRadTech, 1);
    radLayout->addWidget(cmdRadCode);
    grid->addWidget(frRad, next + 1, 4, 1, 2);

    // Sits between PhilHealth and RadTech in the same row, columns 2 and 3. It does not know its
    // patient until connectEvents hands it the owner boxes.
    Frame9 = new chargeentry::FileNumberFrame(panel);
    grid->addWidget(Frame9, next + 1, 2, 1, 2);
    Frame10 = namedFrame(panel, u"Frame10"_s, u"O. R. Number"_s);
    auto *orLayout = new QHBoxLayout(Frame10);
    txtORNo = namedBox(Frame10, u"txtORNo"_s);
    orLayout->addWidget(txtORNo);
    // Alone in its row, so the row takes up no room for a widget while the frame is hidden.
    Frame10->hide();
    grid->addWidget(Frame10, next + 2, 4, 1, 2);
    return panel;
}

QWidget *frmOutPatient::buildDiagnosis()
{
    auto *panel = buildDiagnosisPanel(this, txtBriefHistory, u"txtBriefHistory"_s);
    // The cast is unchecked: buildDiagnosisPanel has to give its panel a QFormLayout, or the
    // addRow below works on the wrong type.
    auto *form = static_cast<QFormLayout *>(panel->layout());
    frdepartment = namedFrame(panel, u"frdepartment"_s, QString());
    frdepartment->setFlat(true);
    auto *departments = new QHBoxLayout(frdepartment);
    departments->setContentsMargins(0, 0, 0, 0);
    // The options start blank and hidden. CheckFundBalance fills them from index 1 up to the first
    // empty revenue ID, setting caption, tool tip and Tag and showing each one it fills; it leaves
    // index 0 alone. Twelve options give indexes 0 to 11, so at most eleven sections can be shown
    // that way.
    for (int i = 0; i < 12; ++i) {
        auto *option = optDepartment.add(new forms::OptionButton(QString(), frdepartment), i);
        option->setObjectName(u"optDepartment(%1)"_s.arg(i));
        option->hide();
        departments->addWidget(option);
    }
    form->addRow(frdepartment);
    return panel;
}

QWidget *frmOutPatient::buildExaminations()
{
    Frame2 = namedFrame(this, u"Frame2"_s, u"Examinations"_s);
    auto *layout = new QVBoxLayout(Frame2);
    auto *top = new QHBoxLayout;
    lblAccountName = new QLabel(Frame2);
    lblAccountName->setObjectName(u"lblAccountName"_s);
    lblChargeCount = new QLabel(Frame2);
    lblChargeCount->setObjectName(u"lblChargeCount"_s);
    lblChargeCount->hide();
    fraMarkups = namedFrame(Frame2, u"fraMarkups"_s, QString());
    auto *markLayout = new QHBoxLayout(fraMarkups);
    buildMarkUpBoxes(fraMarkups, markLayout, {Stat, ERPatient, Portable, Holiday});
    cmdSupplies = namedButton(Frame2, u"cmdSupplies"_s, u"Supplies"_s);
    top->addWidget(lblAccountName, 1);
    top->addWidget(lblChargeCount);
    top->addWidget(fraMarkups);
    top->addWidget(cmdSupplies);
    layout->addLayout(top);
    // The grid was made as a child of the window because m_grid needed it in the initialiser list;
    // here it moves to the frame that shows it.
    grdTable->setParent(Frame2);
    grdTable->setMinimumHeight(200);
    layout->addWidget(grdTable, 1);
    // The entry box and film button come from m_entry, so this must run before CellEntry is given
    // txtEntry and before connectEvents joins their events.
    m_entry = std::make_unique<chargeentry::FloatingEntry>(*grdTable);
    txtEntry = m_entry->box();
    cmdFilm = m_entry->filmButton();
    // Being a child of the viewport, the list is positioned in the same coordinates as the cells
    // and is clipped to the grid's visible area.
    cmbType = new forms::ComboBox(grdTable->viewport());
    cmbType->setObjectName(u"cmbType"_s);
    cmbType->AddItem(u"Stat"_s);
    cmbType->AddItem(u"Routine"_s);
    cmbType->hide();
    // The callbacks capture this and read members only when called, which is why figures may name
    // the total boxes before they are created further down. Nothing may call it until this method
    // has made them.
    m_cells = new chargeentry::CellEntry(
        m_grid,
        *txtEntry,
        cmbType,
        {.enter = [this] { runHandler([this] { enterCell(); }); },
         .typeEnter = [this] { runHandler([this] { enterType(); }); },
         .refigure = [this] { ComputeTotal(); },
         .figures =
             [this] {
                 // The order is total, discount, net amount; the receiver can tell the three
                 // strings apart only by position.
                 return QStringList{txtTotal->text(), txtDiscount->text(), txtNetAmount->text()};
             },
         .leave = [this] { grdTable_LeaveCell(); },
         .lineSettled =
             [this](int row) { runHandler([this, row] { followSettledLine(row); }); }});
    auto *totals = new QHBoxLayout;
    txtTotal = namedBox(Frame2, u"txtTotal"_s);
    txtDiscount = namedBox(Frame2, u"txtDiscount"_s);
    txtNetAmount = namedBox(Frame2, u"txtNetAmount"_s);
    // Locked against typing, so a clerk cannot make the figures disagree with the charge lines;
    // code can still set them.
    for (auto *box : {txtTotal, txtDiscount, txtNetAmount}) {
        box->setLocked(true);
        box->setAlignment(Qt::AlignRight);
    }
    lblDiscount = new QLabel(Frame2);
    lblDiscount->setObjectName(u"lblDiscount"_s);
    lblDiscountCaption = new QLabel(u"Discount:"_s, Frame2);
    // The object name differs from the member name, so a lookup by name has to ask for
    // lblLabel(2).
    lblDiscountCaption->setObjectName(u"lblLabel(2)"_s);
    lblPatientClass = new QLabel(Frame2);
    lblPatientClass->setObjectName(u"lblPatientClass"_s);
    // Hidden and put in no layout, so it can hold text for code, but showing it would also need a
    // place for it.
    txtCSlip = namedBox(Frame2, u"txtCSlip"_s);
    txtCSlip->hide();
    totals->addWidget(lblPatientClass);
    totals->addWidget(lblDiscount);
    totals->addStretch(1);
    totals->addWidget(new QLabel(u"Total"_s, Frame2));
    totals->addWidget(txtTotal);
    totals->addWidget(lblDiscountCaption);
    totals->addWidget(txtDiscount);
    totals->addWidget(new QLabel(u"Net Amount"_s, Frame2));
    totals->addWidget(txtNetAmount);
    layout->addLayout(totals);
    return Frame2;
}

QWidget *frmOutPatient::buildCommands()
{
    auto *panel = new QWidget(this);
    auto *row = new QHBoxLayout(panel);
    // Built hidden as part of the command row; cmdEmailDetails_Click shows it and, on a second
    // click, hides it again.
    fraEmail = new chargeentry::EmailPanel(panel);
    fraEmail->hide();
    // The ampersands make Alt shortcuts: E, C, S, P and X are taken in this row, and a new button
    // reusing one would make that key ambiguous.
    cmdEmailDetails = namedButton(panel, u"cmdEmailDetails"_s, u"&E-Mail Details"_s);
    cmdCDF = namedButton(panel, u"cmdCDF"_s, u"&CDF Viewing"_s);
    cmdSave = namedButton(panel, u"cmdSave"_s, u"&Save"_s);
    cmdPrint = namedButton(panel, u"cmdPrint"_s, u"Save/&Print"_s);
    cmdSendPayment = namedButton(panel, u"cmdSendPayment"_s, u"Send for Payment"_s);
    // Starts hidden, so whichever code offers payment at the cashier must show it.
    cmdSendPayment->hide();
    cmdClose = namedButton(panel, u"cmdClose"_s, u"E&xit"_s);
    row->addWidget(fraEmail);
    row->addWidget(cmdEmailDetails);
    row->addWidget(cmdCDF);
    row->addStretch(1);
    // This list sets the order on screen, with Send for Payment left of Save, although it was
    // created after Save and Save/Print.
    for (auto *b : {cmdSendPayment, cmdSave, cmdPrint, cmdClose}) {
        row->addWidget(b);
    }
    return panel;
}

// The panels that lie over the window when shown.
void frmOutPatient::buildHiddenPanels()
{
    // Belongs to no layout of the window, and its object name is Frame1(5), not the member's name.
    // The boxes inside still hold values that code can read and set while the frame stays hidden.
    OldFields = namedFrame(this, u"Frame1(5)"_s, u"Old Fields"_s);
    auto *old = new QGridLayout(OldFields);
    txtAge = namedBox(OldFields, u"txtAge"_s);
    txtGender = namedBox(OldFields, u"txtGender"_s);
    txtHouse = namedBox(OldFields, u"txtHouse"_s);
    txtBarangay = namedBox(OldFields, u"txtBarangay"_s);
    txtTown = namedBox(OldFields, u"txtTown"_s);
    int column = 0;
    for (auto *box : {txtAge, txtGender, txtHouse, txtBarangay, txtTown}) {
        old->addWidget(box, 0, column++);
    }
    auto *sexBox = new QWidget(OldFields);
    forms::addOptionButtons(
        optSex, sexBox, new QHBoxLayout(sexBox), {u"Male"_s, u"Female"_s}, u"optSex"_s);
    auto *civilBox = new QWidget(OldFields);
    forms::addOptionButtons(optCivil,
                            civilBox,
                            new QHBoxLayout(civilBox),
                            chargeentry::kCivilStatusCaptions,
                            u"optCivil"_s);
    // The five boxes above fill columns 0 to 4; the two option groups share that width as 2 + 3
    // columns.
    old->addWidget(sexBox, 1, 0, 1, 2);
    old->addWidget(civilBox, 1, 2, 1, 3);
    OldFields->hide(); // outside the visible area

    buildSidePanels(this, txtRadTechID, txtRadTech, grdSupplies);

    Frame11 = namedFrame(this, u"Frame11"_s, u"      Package Deals"_s);
    Frame11->hide();
}

void frmOutPatient::connectEvents()
{
    chargeentry::filterApostrophes(*this);
    // The handler also has to reckon with CheckFundBalance, which marks the current section from
    // code with m_markingCurrentDepartment set, so that this is not taken for a switch of section.
    on(optDepartment, &forms::OptionButton::Click, &frmOutPatient::optDepartment_Click);
    on(txtDoctorID, &forms::TextBox::KeyPress, &frmOutPatient::txtDoctorID_KeyPress);
    on(cmdDoctor, &QPushButton::clicked, &frmOutPatient::cmdDoctor_Click);
    // Moving the focus does not by itself open the cell for entry, so the cell handler is called
    // directly after it.
    on(txtDoctor, &forms::TextBox::KeyPress, [this](int &KeyAscii) {
        if (KeyAscii == forms::vbKeyReturn) {
            grdTable->setFocus();
            grdTable_EnterCell();
        }
    });
    on(cmdAccount, &QPushButton::clicked, &frmOutPatient::cmdAccount_Click);
    on(cmdRadCode, &QPushButton::clicked, &frmOutPatient::cmdRadCode_Click);
    wireSidePanels(*this, lblOpenAddInfo);
    // Label12 is a push button despite its name, which is why it is joined through clicked.
    on(Label12, &QPushButton::clicked, &frmOutPatient::Label12_Click);
    // gImagingReason is read at each key press, not when the event is joined, so a later change of
    // the setting takes effect at once.
    on(txtReason, &forms::TextBox::KeyPress, [this](int &KeyAscii) {
        if (KeyAscii == forms::vbKeyReturn && gImagingReason) {
            txtBriefHistory->setFocus();
        }
    });
    on(cmdClose, &QPushButton::clicked, &frmOutPatient::cmdClose_Click);
    on(cmdSave, &QPushButton::clicked, &frmOutPatient::cmdSave_Click);
    on(cmdPrint, &QPushButton::clicked, &frmOutPatient::cmdPrint_Click);
    on(cmdSendPayment, &QPushButton::clicked, &frmOutPatient::cmdSendPayment_Click);
    on(cmdCDF, &QPushButton::clicked, &frmOutPatient::cmdCDF_Click);
    on(cmdEmailDetails, &QPushButton::clicked, &frmOutPatient::cmdEmailDetails_Click);
    on(fraEmail->txtEmailAdd, &forms::TextBox::KeyPress, &frmOutPatient::txtEmailAdd_KeyPress);
    on(fraEmail->cmdOkEmailAdds, &QPushButton::clicked, &frmOutPatient::cmdOkEmailAdds_Click);
    on(fraEmail->cmdCancelOK, &QPushButton::clicked, &frmOutPatient::cmdCancelOK_Click);
    // Checked on Validate rather than on each key, because the handler looks the slip up in the
    // database and a half-typed number would be reported as not found.
    on(fraEmail->txtEmailChargeSlip,
       &forms::TextBox::Validate,
       &frmOutPatient::txtEmailChargeSlip_Validate);
    // Gathers the boxes once they exist; SaveAssessment later builds its cash request from
    // m_header.
    m_header = chargeentry::headerBoxesOf(*this, txtOPDNo, txtBriefHistory);
    // The frame is told whose file number it handles before its events are joined, so its handlers
    // have the patient's boxes from the first event.
    Frame9->setOwnerBoxes(txtHospNo, txtOPDNo, txtSname, txtFname, txtMname);
    Frame9->wire(*this);
    // The charge grid.
    on(grdTable, &forms::FlexGrid::LeaveCell, &frmOutPatient::grdTable_LeaveCell);
    // The grid's own cell-entry event is not joined here: a click, Return in txtDoctor and the
    // mark-up callback each run grdTable_EnterCell themselves.
    on(grdTable, &forms::FlexGrid::Click, &frmOutPatient::grdTable_EnterCell);
    on(grdTable, &forms::FlexGrid::DblClick, &frmOutPatient::grdTable_DblClick);
    on(txtEntry, &forms::TextBox::GotFocus, &frmOutPatient::txtEntry_GotFocus);
    on(txtEntry, &forms::TextBox::KeyDown, &frmOutPatient::txtEntry_KeyDown);
    on(txtEntry, &forms::TextBox::KeyPress, &frmOutPatient::txtEntry_KeyPress);
    on(cmdFilm, &QPushButton::clicked, &frmOutPatient::cmdFilm_Click);
    on(cmdSupplies, &QPushButton::clicked, &frmOutPatient::cmdSupplies_Click);
}
