// frmCashPatient: the cash patient listing and its hand-over to out-patient
// request entry.
#include "requests/cash/frmCashPatient.h"

#include "data/DoctorLookups.h"
#include "data/PatientLookups.h"
#include "data/clsFunction.h"
#include "lookups/SchemeColors.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/NamedWidgets.h"
#include "requests/cash/frmWalkIn.h"
#include "requests/outpatient/frmOutPatient.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Finds the patient who paid in cash and opens out-patient request entry filled in for that
// patient. Form_Load starts on walk-ins, whose search fills the grid for a later pick. A search
// for registered patients instead goes through the shared gDirodovSearch object and straight on to
// the hand-over. Each hand-over loads the window, writes the header and, when txtAssessNum holds a
// receipt number, fetches the receipt's lines. showOutPatient then closes this listing and runs
// the window modally. The text below is both a list entry and the value the handlers compare with,
// so it must stay the same in both uses.
const QString kWalkIn = u"Walk In"_s;

// The civil-status option a code selects: the number it reads as, Single for
// anything else (a number outside the six codes too).
int civilOption(const QString &code)
{
    bool ok = false;
    const int index = code.trimmed().toInt(&ok);
    // The ok test matters because toInt gives 0 for text that is not a number, which would
    // otherwise select option 0. So " 3 " gives 3, while "", "X" and "7" all give 1.
    return ok && index >= 0 && index <= 5 ? index : 1;
}

// Serves both kinds of registered patient. It leaves the doctor fields empty and sets the room to
// OPD; DisplayInPatient replaces these for an in-patient.
cash::CashHeader headerOf(const components::clsRadioSearch::PatientRecord &p)
{
    cash::CashHeader h;
    h.hospNum = p.HospitalNumber;
    h.idNum = p.Idnumber;
    h.lastName = p.LastName;
    h.firstName = p.FirstName;
    h.middleName = p.MiddleName;
    h.roomNo = u"OPD"_s;
    h.birthDate = p.BirthDate;
    h.age = p.Age;
    h.sex = p.Sex;
    h.civilStatus = p.CivilStatus;
    h.houseStreet = p.HouseStreet;
    h.barangay = p.Barangay;
    h.town = p.Town + u", "_s + p.Province;
    return h;
}

} // namespace

frmCashPatient::frmCashPatient(QWidget *parent)
    : Form(parent)
{
    using forms::namedBox;
    using forms::namedButton;
    setObjectName(u"frmCashPatient"_s);
    setCaption(u"List of Cash Patient"_s);
    lblPatientName = forms::namedLabel(this, u"lblPatientName"_s, QString());
    cboSearchBy = new forms::ComboBox(this);
    cboSearchBy->setObjectName(u"cboSearchBy"_s);
    txtName = namedBox(this, u"txtName"_s);
    cmdSearch = namedButton(this, u"cmdSearch"_s, u"..."_s);
    grdOutPatient = new forms::FlexGrid(this);
    grdOutPatient->setObjectName(u"grdOutPatient"_s);
    grdOutPatient->setSelectionMode(forms::flexSelectionByRow);
    cmdDisplay = namedButton(this, u"cmdDisplay"_s, u"&Display"_s);
    cmdAddNew = namedButton(this, u"cmdAddNew"_s, u"&Add Walk-In Patient"_s);
    cmdClose = namedButton(this, u"cmdClose"_s, u"&Close"_s);
    txtAssessNum = namedBox(this, u"txtAssessNum"_s);
    txtItemID = namedBox(this, u"txtItemID"_s);
    txtDescription = namedBox(this, u"txtDescription"_s);
    txtAmount = namedBox(this, u"txtAmount"_s);
    // These boxes are neither shown nor laid out. The receipt number in txtAssessNum decides
    // whether handOver fetches lines, so it must be filled before a patient is handed over.
    for (auto *hidden : {txtAssessNum, txtItemID, txtDescription, txtAmount}) {
        hidden->hide();
    }

    auto *search = new QHBoxLayout;
    search->addWidget(cboSearchBy);
    search->addWidget(txtName, 1);
    search->addWidget(cmdSearch);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {cmdDisplay, cmdAddNew, cmdClose}) {
        buttons->addWidget(b);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblPatientName);
    layout->addLayout(search);
    layout->addWidget(grdOutPatient, 1);
    layout->addLayout(buttons);
    resize(820, 480);

    on(cboSearchBy, &forms::ComboBox::Click, &frmCashPatient::cboSearchBy_Click);
    on(cmdSearch, &QPushButton::clicked, &frmCashPatient::cmdSearch_Click);
    on(txtName, &forms::TextBox::KeyPress, &frmCashPatient::txtName_KeyPress);
    on(cmdDisplay, &QPushButton::clicked, &frmCashPatient::cmdDisplay_Click);
    on(grdOutPatient, &forms::FlexGrid::DblClick, &frmCashPatient::grdOutPatient_DblClick);
    on(cmdAddNew, &QPushButton::clicked, &frmCashPatient::cmdAddNew_Click);
    on(cmdClose, &QPushButton::clicked, &frmCashPatient::cmdClose_Click);
    setCancelButton(cmdClose);
}

frmCashPatient::~frmCashPatient() = default;

// Opening and closing

void frmCashPatient::Form_Load()
{
    if (gColorScheme) {
        lookups::paintBackground(this, u"BackColor"_s);
    }
    gFunctions().Update_LogFile(gEmployeeCode, u"Open Cash Patient Listing; "_s);
    // Starts from a fresh exam object and gives it the current revenue section before the search
    // below. writeLines reuses this one object for each receipt line.
    m_loadExam = clsLoadExam();
    m_loadExam.setRevenueID(gRevenueID);
    cboSearchBy->Clear();
    for (const QString &kind : {u"Out-Patient"_s, kWalkIn, u"In-Patient"_s}) {
        cboSearchBy->AddItem(kind);
    }
    // Index 1 is Walk In, the second entry added above. The order matters: with either other entry
    // selected, the search at the end of this method would open the registered-patient search
    // during loading.
    cboSearchBy->setListIndex(1);
    // Called directly so that the Add Walk-In button matches the selection even if setting the
    // index raises no click. A second run would change nothing.
    cboSearchBy_Click();
    lblPatientName->setText(m_patientName.trimmed());
    // The label keeps the whole name, but the search goes by surname. This box must be filled
    // before cmdSearch_Click, which reads it, and PatientName must be set before the form loads.
    txtName->setText(cash::surnamePart(m_patientName));
    cmdSearch_Click();
}

void frmCashPatient::Form_Unload(int & /*Cancel*/)
{
    gFunctions().Update_LogFile(gEmployeeCode, u"Exit Cash Patient Listing; "_s);
}

void frmCashPatient::cmdClose_Click()
{
    gFunctions().Update_LogFile(gEmployeeCode, u"Exit Cash Patient Listing; "_s);
    unload();
}

// Search

void frmCashPatient::cboSearchBy_Click()
{
    // Adding is tied to the walk-in kind because cmdAddNew_Click repeats the current search
    // afterwards. Under another kind that would start a registered-patient search instead of
    // refreshing the walk-in list.
    cmdAddNew->setEnabled(cboSearchBy->currentText() == kWalkIn);
}

void frmCashPatient::txtName_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        cmdSearch_Click();
    }
}

void frmCashPatient::cmdSearch_Click()
{
    const QString kind = cboSearchBy->currentText();
    if (kind == u"Out-Patient"_s) {
        searchRegistered(Kind::Outpatient);
    } else if (kind == u"In-Patient"_s) {
        searchRegistered(Kind::Inpatient);
    } else {
        const db::Rows rows = appDb().call(u"RADIOLOGY..spRadio_CashPatient"_s, {txtName->text()});
        if (!rows.isEmpty()) {
            grdOutPatient->bind(rows);
            // Form_Load runs this search too, when the window may not be on screen yet, so the
            // focus moves only once it is visible.
            if (isVisible()) {
                grdOutPatient->setFocus();
            }
        }
    }
    gFunctions().Update_LogFile(gEmployeeCode, u"Click Display;"_s);
}

// Runs the shared search and, when it reports a pick, hands the picked record over at once without
// using the grid. A false result leaves the listing open and unchanged.
void frmCashPatient::searchRegistered(Kind kind)
{
    // The listing number and the record read afterwards belong together: 204 goes with
    // gDirodovSearch->Outpatient and 205 with Inpatient. Change one only with the other.
    const int listing = kind == Kind::Outpatient ? 204 : 205;
    if (!gDirodovSearch->PatientListing(txtName->text(), listing, true)) {
        return;
    }
    frmOutPatient window;
    if (kind == Kind::Outpatient) {
        DisplayOutPatient(window);
    } else {
        DisplayInPatient(window);
    }
    showOutPatient(window);
}

void frmCashPatient::DisplayOutPatient(frmOutPatient &window)
{
    // The result can be dropped here and in DisplayInPatient, because writeLines returns false
    // only for a walk-in.
    handOver(window, headerOf(gDirodovSearch->Outpatient), Kind::Outpatient);
}

void frmCashPatient::DisplayInPatient(frmOutPatient &window)
{
    const auto &p = gDirodovSearch->Inpatient;
    cash::CashHeader h = headerOf(p);
    // Replaces the OPD that headerOf put in. The doctor fields set next are written by writeHeader
    // for this kind only.
    h.roomNo = p.RoomID;
    h.doctor = p.AttendingDr;
    h.doctorID = p.AttendingDrID;
    handOver(window, h, Kind::Inpatient);
}

// Display and Add Walk-In

void frmCashPatient::grdOutPatient_DblClick()
{
    cmdDisplay_Click();
}

void frmCashPatient::cmdDisplay_Click()
{
    const int row = grdOutPatient->Row();
    // The tests run from left to right, so the cell is read only when the row and column 1 exist.
    // With one fixed row, Rows() of 1 means an empty list. Column 1 holds the hospital number, and
    // a blank one counts as no selection.
    if (grdOutPatient->Rows() <= grdOutPatient->FixedRows() || grdOutPatient->Cols() < 2
        || row < grdOutPatient->FixedRows()
        || grdOutPatient->TextMatrix(row, 1).trimmed().isEmpty()) {
        forms::MsgBox(u"Select a name first!"_s,
                      forms::vbOKOnly | forms::vbExclamation,
                      u"Outpatient Listing"_s);
        return;
    }
    frmOutPatient window;
    // A false result means the receipt has no lines. The window has been loaded by then but is
    // never shown, and the listing stays open for another choice.
    if (cboSearchBy->currentText() == kWalkIn && !handOver(window, walkInRow(), Kind::Walkin)) {
        return;
    }
    showOutPatient(window);
}

void frmCashPatient::cmdAddNew_Click()
{
    gFunctions().Update_LogFile(gEmployeeCode, u"Click Add Walk-In Patient; "_s);
    frmWalkIn walkIn;
    forms::showModal(walkIn);
    // The window object outlives its closing, so its flag can still be read here. It is true only
    // after a completed save, and the search then runs again with the name still in txtName.
    if (walkIn.NewEntry()) {
        cmdSearch_Click();
    }
}

void frmCashPatient::showOutPatient(frmOutPatient &window)
{
    // The listing closes first because showModal holds control until the window is done; in the
    // other order both would stay open together. The window belongs to the caller and must already
    // be filled.
    unload();
    forms::showModal(window);
}

// The current walk-in row of the list: hospital number, visit number, names,
// house and street, barangay, town, birth date, age, civil status and sex.
cash::CashHeader frmCashPatient::walkInRow() const
{
    const int row = grdOutPatient->Row();
    const auto cell = [&](int col) {
        // A result with fewer columns gives empty fields instead of a read past the grid's last
        // column.
        return col < grdOutPatient->Cols() ? grdOutPatient->TextMatrix(row, col) : QString();
    };
    cash::CashHeader h;
    h.hospNum = cell(1);
    h.idNum = cell(2);
    h.lastName = cell(3);
    h.firstName = cell(4);
    h.middleName = cell(5);
    h.houseStreet = cell(6);
    h.barangay = cell(7);
    h.town = cell(8);
    h.birthDate = cash::birthDateText(cell(9));
    h.age = cell(10);
    h.civilStatus = cell(11);
    h.sex = cell(12);
    h.roomNo = u"OPD"_s;
    return h;
}

// The hand-over

// The window takes its visit number before anything of it is touched: its load
// reads it. The header and the receipt's lines follow.
bool frmCashPatient::handOver(frmOutPatient &window, const cash::CashHeader &h, Kind kind)
{
    window.IdNum = h.idNum;
    window.load();
    if (kind == Kind::Inpatient) {
        // Set after load() so that nothing the load writes can replace it.
        window.lblRequestCaption->setText(u"In-Patient Cash Request Entry"_s);
    }
    writeHeader(window, h, kind);
    // Only in-patients bring a doctor in the header, so for the others this box holds what the
    // load left. When it is blank the doctor is looked up by visit number, and the name is fetched
    // only if a code came back.
    if (window.txtDoctorID->text().trimmed().isEmpty()) {
        window.txtDoctorID->setText(ModFunc::GetAttendingDoctor(appDb(), h.idNum));
        if (!window.txtDoctorID->text().isEmpty()) {
            window.txtDoctor->setText(
                ModFunc::GetDoctorName(appDb(), window.txtDoctorID->text().trimmed()));
        }
    }
    // Without a receipt number the patient alone is handed over. The window's lines and its
    // CashRequest and NursingRequest flags stay as the load left them.
    if (txtAssessNum->text().trimmed().isEmpty()) {
        return true;
    }
    return writeLines(window, kind);
}

void frmCashPatient::writeHeader(frmOutPatient &window, const cash::CashHeader &h, Kind kind)
{
    window.txtHospNo->setText(h.hospNum);
    window.HospNum = h.hospNum;
    window.txtOPDNo->setText(h.idNum);
    window.txtSname->setText(h.lastName);
    window.txtFname->setText(h.firstName);
    window.txtMname->setText(h.middleName);
    window.txtRoomNo->setText(h.roomNo);
    window.txtBirth->setText(h.birthDate);
    window.txtAge->setText(h.age);
    window.txtAccountName->setText(StoredProcs::GetAccountDisplay(appDb(), h.idNum));
    window.txtAccountNum->setText(StoredProcs::GetAccountNum(appDb(), h.idNum));
    window.txtAccount->setText(StoredProcs::GetAccountCompany(appDb(), h.idNum));
    window.lblAccountName->setText(window.txtAccount->text());
    window.txtPhilhealth->setText(QString());
    // Only the exact text M selects option 0 and Male; any other value, an empty one included,
    // selects option 1 and Female.
    const bool male = h.sex == u"M"_s;
    window.optSex(male ? 0 : 1).setValue(true);
    window.txtGender->setText(male ? u"Male"_s : u"Female"_s);
    const int civil = civilOption(h.civilStatus);
    window.optCivil(civil).setValue(true);
    // An empty code still checks Single, but the text box is left alone. Code "2" checks option 2
    // and copies that option's caption into the box.
    if (!h.civilStatus.isEmpty()) {
        window.txtCivil->setText(window.optCivil(civil).text());
    }
    window.txtHouse->setText(h.houseStreet);
    window.txtBarangay->setText(h.barangay);
    window.txtTown->setText(h.town);
    if (kind == Kind::Inpatient) {
        window.txtDoctor->setText(h.doctor);
        window.txtDoctorID->setText(h.doctorID);
    }
    // Both joined texts are built from boxes filled above, so they must come last. Age 34 with
    // Female gives "34/Female".
    window.txtAgeSex->setText(window.txtAge->text() + u"/"_s + window.txtGender->text());
    window.txtAddress->setText(window.txtHouse->text() + u" "_s + window.txtBarangay->text()
                               + u" "_s + window.txtTown->text());
}

// The receipt's lines become the window's lines: an exam in the current
// section, a supply under its own department.
bool frmCashPatient::writeLines(frmOutPatient &window, Kind kind)
{
    const QString orNumber = txtAssessNum->text().trimmed();
    window.txtORNo->setText(orNumber);
    const db::Rows lines
        = appDb().call(u"RADIOLOGY..spRadio_ListOutExams"_s, {orNumber, gGtype.toInt()});
    // A walk-in stops here before the grid is touched. A registered patient goes on with an empty
    // receipt, which leaves only the heading row.
    if (kind == Kind::Walkin && lines.isEmpty()) {
        return false;
    }
    // Row 0 is the heading, so line i goes to row i + 1: three lines make four rows and fill rows
    // 1 to 3.
    window.grdTable->setRows(int(lines.size()) + 1);
    for (int i = 0; i < int(lines.size()); ++i) {
        const db::Row &line = lines.at(i);
        const int row = i + 1;
        const QString code = line[u"Code"_s].toText();
        const QString department = line[u"Department"_s].toText().trimmed();
        window.grdTable->setTextMatrix(row, 1, department.isEmpty() ? gRevenueID : department);
        window.grdTable->setTextMatrix(row, 2, code);
        window.grdTable->setTextMatrix(row, 3, line[u"Description"_s].toText());
        window.grdTable->setTextMatrix(
            row, 4, QString::number(line[u"Price"_s].toDouble(), 'f', 2));
        window.grdTable->setTextMatrix(row, 5, line[u"Quantity"_s].toText());
        window.grdTable->setTextMatrix(
            row, 6, QString::number(line[u"Amount"_s].toDouble(), 'f', 2));
        // Classification() reports on the code loaded last, so this call must come first for each
        // line.
        m_loadExam.LoadExam(code);
        window.grdTable->setTextMatrix(row, 7, m_loadExam.Classification());
        // A supply keeps the stock its department issues it from.
        window.grdTable->setTextMatrix(
            row, chargeentry::col::LocationID, line[u"LocationID"_s].toText().trimmed());
        window.grdTable->setTextMatrix(
            row, chargeentry::col::InventoryCode, line[u"InventoryCode"_s].toText().trimmed());
    }
    // An out-patient counts as a cash request only if the receipt had lines. An in-patient is one
    // even without lines, and a walk-in without lines has already returned above.
    if (kind == Kind::Outpatient) {
        window.CashRequest = !lines.isEmpty();
    } else {
        window.NursingRequest = false;
        window.CashRequest = true;
    }
    return true;
}
