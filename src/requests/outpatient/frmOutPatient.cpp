/*
 * Drives the out-patient request window from opening to closing. A ward request is handed over
 * first by TakeWardRequest, which fills the patient's boxes and sets NursingRequest; InitForm then
 * reads that flag, or SchedRequest, to decide which lines to load into the grid, and afterwards
 * applies mark-ups, discounts and the optional panels. Form_Activate settles once per load which
 * columns can be edited. A section switch changes the global section and runs InitForm again, so
 * its steps must stand being repeated on a window already filled. Closing asks about unsaved
 * entries, and the unload clears the request flags.
 */
#include "requests/outpatient/frmOutPatient.h"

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
#include "platform/forms/WindowLauncher.h"
#include "pricing/MarkUpController.h"
#include "pricing/MarkUpData.h"
#include "requests/chargeentry/ServedOnce.h"
#include "requests/chargeentry/SidePanels.h"
#include "requests/outpatient/OutPatientData.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
namespace col = chargeentry::col;

// The registration number the window works for: the header's box, or before
// the opener has filled it, the number it was opened with.
QString frmOutPatient::opdNumber() const
{
    const QString typed = txtOPDNo->text().trimmed();
    return typed.isEmpty() ? IdNum.trimmed() : typed;
}

void frmOutPatient::Form_Load()
{
    InitForm(false);
    frRad->setVisible(gSiteCode == u"GX");
    chargeentry::limitHeaderBoxes(appDb(), sizedHeaderBoxes());
}

// Without a colour scheme nothing is painted and the controls keep the colours they have.
void frmOutPatient::paintColours()
{
    if (gColorScheme) {
        lookups::paintBand(Shape2, lblRequestCaption);
        lookups::paintForeground(Shape1, u"BandColor"_s);
    }
}

// Runs at load and again at each section switch. The order matters: the request lines are loaded
// before the mark-ups are evaluated, because the loaders set the SourceRequestNum that the
// evaluation reads. A ward request without lines ends the method early, so the mark-up, discount
// and fund steps below are then not reached.
void frmOutPatient::InitForm(bool showFundMessage)
{
    Frame9->section = gRevenueID; // the window's own, whatever its lines switch to
    // Loading goes on without a set-up row, so the patient's data still appears; only saving and
    // printing are turned off.
    if (!OutPatientData::hasSetupRow(appDb(), gRevenueID)) {
        sayNoSetup();
        cmdSave->setEnabled(false);
        cmdPrint->setEnabled(false);
    }
    paintColours();
    gFunctions().Update_LogFile(gEmployeeCode, u"Open Out-Patient Request Entry Form; "_s);
    // Clearing these lets the next Form_Activate set the column locks again and makes
    // Form_QueryUnload treat the entry as unsaved.
    m_activated = false;
    m_saved = false;
    frmAddInfo->move(42, 126);
    fraSupplies->move(4, 74);
    if (isCorvalePatient(opdNumber())) {
        setCaption(u"CORVALE PATIENT"_s);
    }
    InitSuppliesGrid();
    GetMarkUpOptions();
    InitChargeGrid();
    InitSuppliesGrid();
    GetDiagnosis();
    // GetDiagnosis has had its chance to fill the reason, so the ward's reason is used only when
    // the box is still blank and does not replace a text already there. Its apostrophes become
    // back-ticks, as in GetDiagnosis.
    if (txtReason->text().trimmed().isEmpty()) {
        if (const auto reason = OutPatientData::wardReason(appDb(), gRevenueID, IdNum)) {
            txtReason->setText(QString(*reason).replace(u'\'', u'`'));
        }
    }
    // A ward request takes precedence if both flags are set. Only loadWardRequest can stop the
    // set-up here, since loadSchedule returns true even when nothing is booked.
    if (NursingRequest) {
        if (!loadWardRequest()) {
            return;
        }
    } else if (SchedRequest) {
        if (!loadSchedule()) {
            return;
        }
    }
    if (NursingRequest || SchedRequest) {
        LoadAllBuildSupplies();
    }
    // SourceRequestNum has been set from the first loaded line by now, if there was one;
    // evaluating earlier would use the number held before this load.
    EvaluateMarkUps();
    if (!gUseFileNumbers) {
        Frame9->setEnabled(false);
        Frame9->hide();
    }
    // The casts give the list a single element type; the labels and the text box are of different
    // classes and could not be deduced together.
    for (QWidget *w : {static_cast<QWidget *>(lblDiscount),
                       static_cast<QWidget *>(lblDiscountCaption),
                       static_cast<QWidget *>(txtDiscount),
                       static_cast<QWidget *>(lblPatientClass)}) {
        w->setVisible(gOPDDiscountEnabled);
    }
    if (gOPDDiscountEnabled) {
        InitDiscount();
    }
    if (sponsorFundsOn()) {
        CheckFundBalance(showFundMessage);
    } else {
        cmdCDF->hide();
    }
    cmboTransplan->hide();
    lblTransplant->hide();
    cmdEmailDetails->setVisible(gEmailResultsEnabled);
}

// Discounts.

void frmOutPatient::InitDiscount()
{
    // Both labels are emptied first because a class other than P or S writes nothing below, and
    // the texts of an earlier run would otherwise stay.
    lblDiscount->setText(QString());
    lblPatientClass->setText(QString());
    // The discount object works on the visit number stored in it, so the number is set before a
    // name or class is asked for.
    m_discount.IdNum = opdNumber();
    const QString patientClass = ModFunc::GetPatientClass(m_discount.IdNum);
    if (patientClass == u"P") {
        lblPatientClass->setText(u"Pay Patient : "_s);
        lblDiscount->setText(m_discount.DiscountName());
    } else if (patientClass == u"S") {
        lblPatientClass->setText(u"Service Patient : "_s);
        // Called before MSSClassification() is read, and for service patients only. With a
        // discount name "X" and a class "C" the label reads "X Class: C".
        m_discount.getMSSClassification();
        const QString mss = m_discount.MSSClassification();
        lblDiscount->setText(m_discount.DiscountName() + u" "_s
                             + (mss.isEmpty() ? QString() : u"Class: "_s + mss));
        lblAccountName->hide();
    }
}

// The database gives a line's discount and net amount for one unit; the line
// holds them for its quantity, as it holds its amount, worked out afresh from
// the unit figures whenever the quantity changes. An exam line served from an
// official receipt was taken in full at the cashier: it takes no discount.
void frmOutPatient::PriceDiscount(int row, double quantity)
{
    // For a receipt line the net amount is simply the line's amount and the discount is zero, and
    // the discount object is not asked.
    if (servesReceipt(row)) {
        m_grid.setCell(row, col::NetAmount, m_grid.cell(row, col::Amount));
        m_grid.setCell(row, col::Discount, pricing::amountText(0));
        return;
    }
    // Covers a line priced before InitDiscount has stored the visit number.
    if (m_discount.IdNum.isEmpty()) {
        m_discount.IdNum = opdNumber();
    }
    // NetAmount() and DiscountAmount() take no arguments and answer for the fields set here, so
    // these must be set again for each row before the calls. The section is the line's own, which
    // may differ from gRevenueID. With a unit net of 80 and a unit discount of 20, a quantity of 3
    // stores 240 and 60.
    m_discount.RevenueID = m_grid.cell(row, col::Department);
    m_discount.ItemCode = m_grid.cell(row, col::Code).trimmed();
    m_discount.WithMarkUp = false;
    m_grid.setCell(row, col::NetAmount, pricing::amountText(m_discount.NetAmount() * quantity));
    m_grid.setCell(row, col::Discount, pricing::amountText(m_discount.DiscountAmount() * quantity));
}

void frmOutPatient::sayNoSetup()
{
    forms::MsgBox(u"Please contact IT Department for revenue settings.\n*Revenue Markups\n"
                  u"*Request Settings\n*Result security preferences"_s,
                  forms::vbInformation,
                  kTitle);
}

// Loads the pending ward lines into the grid and takes the doctor, portable and STAT settings from
// the first of them, for the whole window. Returns false, after a message, when there are no
// lines, which makes InitForm stop.
bool frmOutPatient::loadWardRequest()
{
    // An empty item asks for all the ward's lines of the visit; otherwise only the line of ItemID
    // is wanted.
    const QString item = gLoadAllWardItems ? QString() : ItemID;
    const db::Rows rows = OutPatientData::wardLines(appDb(), IdNum, gRevenueID, item);
    // Keeps the pending lines as they stood at this load, whichever item was asked for.
    m_wardSeen = chargeentry::pendingWardLines(appDb(), IdNum, gRevenueID);
    // In this method the text serves only the message below; the rows have already been read by
    // wardLines.
    gSQL = u"RADIOLOGY..spRadio_NurseRequestByIdNum_AllSecs '"_s + IdNum + u"','0','"_s + gRevenueID
           + u"','"_s + item + u"'"_s;
    if (rows.empty()) {
        forms::MsgBox(u"There was a problem retrieving request data. ("_s + gSQL + u")"_s,
                      forms::vbCritical,
                      kTitle);
        return false;
    }
    m_grid.bindLoadedRows(rows);
    const db::Row &first = rows.front();
    // Must come before GetMarkUps and ValidateStat have done their work, as ValidateStat looks up
    // the ward request by this number.
    SourceRequestNum = first[u"RequestNum"_s].toText();
    txtDoctorID->setText(first[u"DoctorID"_s].toText());
    txtDoctor->setText(first[u"DoctorName"_s].toText());
    GetMarkUps();
    InitSpecializedRates(IdNum);
    chkPortable->setValue(first[u"isportable"_s].toBool(false) ? forms::vbChecked
                                                               : forms::vbUnchecked);
    // Setting a box that is already ticked to ticked is no change, so the STAT handler is called
    // directly in that case; otherwise the change of value is left to bring it about.
    if (first[u"Stat"_s].toText() == u"Y") {
        if (chkStat->Value() == forms::vbChecked) {
            m_markUps->chkStat_Click();
        } else {
            chkStat->setValue(forms::vbChecked);
        }
    } else {
        chkStat->setValue(forms::vbUnchecked);
    }
    ValidateStat();
    PrepareLoadedRows();
    return true;
}

// Returns true with or without bookings, so InitForm carries on. Without rows, the doctor boxes,
// SourceRequestNum and the grid are left as they are.
bool frmOutPatient::loadSchedule()
{
    const db::Rows rows = OutPatientData::scheduleLines(appDb(), IdNum, gRevenueID);
    m_missedBookings.load(OutPatientData::missedSchedules(appDb(), IdNum, gRevenueID));
    gSQL = u"RADIOLOGY..spRadio_SchedRequestByIdNum_AllSecs '"_s + IdNum + u"','0','"_s + gRevenueID
           + u"'"_s;
    // Bookings of earlier days were missed: named, never charged unasked. A
    // patient with nothing booked for today is told what the clerk can do, and
    // the window stays open for the exams typed by hand.
    const QString note = OutPatientData::scheduleNote(appDb(), IdNum, gRevenueID, !rows.empty());
    if (!note.isEmpty()) {
        forms::MsgBox(note, forms::vbInformation, kTitle);
    }
    if (rows.empty()) {
        return true;
    }
    const db::Row &first = rows.front();
    SourceRequestNum = first[u"RequestNum"_s].toText();
    txtDoctorID->setText(first[u"DoctorID"_s].toText());
    txtDoctor->setText(first[u"DoctorName"_s].toText());
    m_grid.bindLoadedRows(rows);
    InitSpecializedRates(IdNum);
    PrepareLoadedRows();
    // Booked lines are closed to editing at first. Form_Activate opens the grid again when
    // gAddNurseRequests is on, and so does choosing a doctor in cmdDoctor_Click.
    grdTable->setEnabled(false);
    return true;
}

bool frmOutPatient::isCorvalePatient(const QString &idNum)
{
    return OutPatientData::isCorvalePatient(appDb(), idNum);
}

// Looks up the visit's brief history, passing along what the boxes hold now. Apostrophes become
// back-ticks both in what is sent and in what comes back. When a row is found the diagnosis is
// replaced even by an empty text, but the reason and history only by a non-empty one, so typed
// text there is not wiped.
void frmOutPatient::GetDiagnosis()
{
    const auto backticks = [](QString text) { return text.replace(u'\'', u'`'); };
    const auto row = OutPatientData::briefHistory(appDb(),
                                                  backticks(opdNumber()),
                                                  backticks(txtReason->text().trimmed()),
                                                  backticks(txtBriefHistory->text().trimmed()));
    if (!row) {
        return;
    }
    const QString complaint = backticks((*row)[u"ChiefComplaint"_s].toText());
    const QString reason = backticks((*row)[u"Reason"_s].toText());
    const QString history = backticks((*row)[u"SurgicalReason"_s].toText());
    txtDiagnosis->setText(complaint);
    if (!reason.isEmpty()) {
        txtReason->setText(reason);
    }
    if (!history.isEmpty()) {
        txtBriefHistory->setText(history);
    }
}

// Runs whenever the window becomes active; m_activated keeps the set-up part to once per InitForm,
// so returning from another window does not reset the locks.
void frmOutPatient::Form_Activate()
{
    if (!m_activated) {
        // Lets the clerk add exams to a request that came from elsewhere: section, code and
        // quantity can be typed, while exam name, price and amount stay locked against typing.
        if ((CashRequest || NursingRequest || SchedRequest) && gAddNurseRequests) {
            m_grid.ColLocked[chargeentry::col::Department] = false;
            m_grid.ColLocked[chargeentry::col::Code] = false;
            m_grid.ColLocked[chargeentry::col::Quantity] = false;
            m_grid.ColLocked[chargeentry::col::Exam] = true;
            m_grid.ColLocked[chargeentry::col::Price] = true;
            m_grid.ColLocked[chargeentry::col::Amount] = true;
            grdTable->setEnabled(true);
        }
        if (gAddNurseRequests) {
            Frame2->setEnabled(true);
            grdTable->setEnabled(true);
        }
        // With an O.R. number in the box the total is worked out at once and Print is turned off.
        if (!txtORNo->text().isEmpty()) {
            ComputeTotal();
            cmdPrint->setEnabled(false);
        }
        m_activated = true;
    }
    grdTable_EnterCell();
}

// Switches the whole window to another section, whose code is kept in the button's Tag property.
// The grid is cleared first, and InitForm then loads the new section's lines and settings.
void frmOutPatient::optDepartment_Click(int Index)
{
    // While this flag is up a click changes nothing, so a button can be marked as current without
    // reloading the window.
    if (m_markingCurrentDepartment) {
        return;
    }
    grdTable->Clear();
    const QString tag = optDepartment(Index).property("Tag").toString();
    // The section globals are changed before the calls below, because GetMarkUpOptions and
    // InitForm read gRevenueID. The caption set here may be replaced by InitForm for a patient
    // with a caption of their own.
    gRevenueID = tag;
    StoredProcs::SetCurrentSection(tag);
    StoredProcs::LoadRadioSetup(tag);
    setCaption(gSectionName + u" REQUESTS STATUS"_s);
    GetMarkUpOptions();
    InitForm(true);
    grdTable_LeaveCell();
    grdTable_EnterCell();
}

// Return on a lone 0 opens the name box for typing an outside doctor, provided gOutsideDoctors is
// on; with any other content it locks the box and starts the doctor search.
void frmOutPatient::txtDoctorID_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        if (txtDoctorID->text().trimmed() == u"0" && gOutsideDoctors) {
            txtDoctor->setLocked(false);
            txtDoctor->setText(QString());
            txtDoctor->setFocus();
        } else {
            txtDoctor->setLocked(true);
            cmdDoctor_Click();
        }
        return;
    }
    // The comparison is with the character '0', while the 0 written back through the reference
    // means no key, so the digit does not reach the box.
    if (!gOutsideDoctors && KeyAscii == '0') {
        // The digit 0 is no doctor code without outside doctors.
        KeyAscii = 0;
        txtDoctorID->setText(txtDoctorID->text().trimmed());
    }
}

// Searches by the typed code and fills in the doctor found. If the search returns false the boxes
// keep their contents and the grid is not enabled; a successful pick opens the grid for the exam
// lines.
void frmOutPatient::cmdDoctor_Click()
{
    gCodeSearch->SearchMode = true;
    QString code = txtDoctorID->text().trimmed();
    if (!gCodeSearch->SearchListing(code, 1)) {
        return;
    }
    const auto &doctor = gCodeSearch->DoctorRecord;
    txtDoctorID->setText(doctor.ResultCode);
    txtDoctor->setText(doctor.LastName + u", "_s + doctor.FirstName + u' ' + doctor.MiddleName);
    grdTable->setEnabled(true);
    grdTable->setFocus();
}

// Uses the same search as cmdDoctor_Click, but with listing 3, whose result is read from
// CompanyRecord. After a pick the focus goes through the grid to the control after it, and only if
// the grid is visible. A search that fails without being cancelled changes nothing.
void frmOutPatient::cmdAccount_Click()
{
    QString code = txtAccountNum->text();
    if (gCodeSearch->SearchListing(code, 3)) {
        txtAccount->setText(gCodeSearch->CompanyRecord.CompanyName);
        txtAccountNum->setText(gCodeSearch->CompanyRecord.ResultCode);
        if (grdTable->isVisible()) {
            grdTable->setFocus();
            focusNextChild();
        }
    } else if (gCodeSearch->Cancelled) {
        forms::MsgBox(
            u"You must fill in the Requesting Doctor First!"_s, forms::vbCritical, u"DoctorId"_s);
    }
}

void frmOutPatient::cmdRadCode_Click()
{
    lblDoctors->setText(u"Technologists"_s);
    // The list is filled from the text in the technologist box before the panel is shown, and
    // raise() then brings the panel above neighbouring controls that could cover it.
    grdDoctors->bind(OutPatientData::radTechs(appDb(), txtRadTech->text()));
    lblDoctors->setText(u"RadTech"_s);
    grdDoctors->setColWidth(0, 200);
    grdDoctors->setColWidth(1, 1000);
    grdDoctors->setColWidth(2, 3000);
    pctDoctors->show();
    pctDoctors->raise();
}

// This handler and the two after it only pass the event on to the doctors panel, which does the
// picking and closing itself.
void frmOutPatient::grdDoctors_Click()
{
    pctDoctors->grdDoctors_Click();
}

void frmOutPatient::grdDoctors_DblClick()
{
    pctDoctors->grdDoctors_DblClick();
}

void frmOutPatient::Image7_Click()
{
    pctDoctors->Image7_Click();
}

void frmOutPatient::Label12_Click()
{
    // The window opened here is given the hospital number, so without one the click does nothing.
    if (!txtHospNo->text().isEmpty()) {
        forms::showWindowModal(u"frmSOP"_s, {{u"HospNum"_s, txtHospNo->text()}});
    }
}

void frmOutPatient::cmdClose_Click()
{
    // Asks each time, whether or not lines were typed or saved, and any answer but Yes keeps the
    // window open. Form_QueryUnload puts its own question only for vbAppWindows.
    if (forms::MsgBox(u"Data is not saved. Abandon current entry?"_s,
                      forms::vbYesNo | forms::vbQuestion,
                      QString())
        != forms::vbYes) {
        return;
    }
    gFunctions().Update_LogFile(gEmployeeCode, u"Exit Out-Patient Request Entry Form; "_s);
    unload();
}

// A log-off or an exit asks before typed lines that were never saved go, as
// Close does; the idle lock asks nobody (its notice says they are lost).
void frmOutPatient::Form_QueryUnload(int &Cancel, int UnloadMode)
{
    if (UnloadMode != forms::vbAppWindows || m_saved) {
        return;
    }
    bool typedLines = false;
    // Row 0 holds the headings, so the search starts at 1. A line counts as typed once its exam
    // column has text; a window without such a line closes unasked.
    for (int row = 1; row < grdTable->Rows(); ++row) {
        typedLines = typedLines || !grdTable->TextMatrix(row, col::Exam).isEmpty();
    }
    if (typedLines
        && forms::MsgBox(u"Data is not saved. Abandon current entry?"_s,
                         forms::vbYesNo | forms::vbQuestion,
                         QString())
               != forms::vbYes) {
        // A non-zero Cancel stops the unload.
        Cancel = 1;
    }
}

// The request flags are cleared so that a later opening does not take the ward or schedule path of
// InitForm by mistake; whoever opens the window for a request sets them anew.
void frmOutPatient::Form_Unload(int & /*Cancel*/)
{
    gFunctions().Update_LogFile(gEmployeeCode, u"Exit Out-Patient Request Entry Form; "_s);
    CompanyClassID.clear();
    CashRequest = false;
    NursingRequest = false;
    SchedRequest = false;
    m_activated = false;
}

// Mark-ups: the shared engine on this window's grid and boxes.

void frmOutPatient::GetMarkUpOptions()
{
    // When the section has no options, m_portable keeps its earlier value.
    if (const auto option = pricing::GetMarkUpOptions(appDb(), gRevenueID)) {
        m_portable = *option;
    }
}

// Reads the section's set-up row and hands its settings to the mark-up engine. It applies nothing
// to the lines itself; EvaluateMarkUps does that next.
void frmOutPatient::GetMarkUps()
{
    const db::Rows rows = appDb().call(u"Radiology..Sp_RadioSetup"_s, {u"1"_s, gRevenueID});
    if (rows.empty()) {
        // A section without its set-up row changes nothing the window holds:
        // the window refuses to save for it, and a section switched to later
        // must not find its boxes greyed by this one.
        return;
    }
    m_markUps->setSettings(pricing::markUpSettingsFromRow(rows.front()));
    const db::Row &row = rows.front();
    // A set-up row without a company column counts as 0.
    m_companyValue = row.has(u"company"_s) ? pricing::leadingNumber(row[u"company"_s].toText()) : 0;
}

// Settings go in first and are evaluated second. If the section has no set-up row, the evaluation
// works with the settings the engine already holds.
void frmOutPatient::EvaluateMarkUps()
{
    GetMarkUps();
    m_markUps->evaluate(pricing::markUpEnvironment(appDb(), SourceRequestNum));
}

void frmOutPatient::InitMarkUps()
{
    m_markUps->InitMarkUps();
}

void frmOutPatient::ValidateStat()
{
    // The engine is told whether the source request is a ward request and which site this is, so
    // SourceRequestNum must be current when this is called.
    m_markUps->ValidateStat(pricing::wardRequest(appDb(), SourceRequestNum), gSiteCode);
}

// The ward-requests board's hand-off

QString frmOutPatient::TakeWardRequest(const chargeentry::WardHandOff &request)
{
    // An empty result means success; an exception becomes its error text and does not reach the
    // caller. Boxes filled before the failure keep their new values, since nothing is rolled back.
    try {
        takeWardHeader(request);
        return {};
    } catch (...) {
        return forms::errorText(std::current_exception());
    }
}

// Copies the patient, account and doctor of a ward request into the window. It has to run before
// InitForm, which finds the ward lines through the IdNum and NursingRequest set here.
void frmOutPatient::takeWardHeader(const chargeentry::WardHandOff &request)
{
    IdNum = request.idNum;
    RequestingNurse = request.requestingNurse;
    txtHospNo->setText(request.hospNum);
    HospNum = request.hospNum;
    txtOPDNo->setText(request.idNum);
    txtSname->setText(request.lastName);
    txtFname->setText(request.firstName);
    txtMname->setText(request.middleName);
    txtRoomNo->setText(u"OPD"_s);
    txtBirth->setText(request.birthDate);
    txtAge->setText(request.age);
    txtHouse->setText(request.houseStreet);
    txtBarangay->setText(request.barangay);
    txtTown->setText(request.town);
    txtAccountName->setText(StoredProcs::GetAccountDisplay(appDb(), request.idNum));
    txtAccountNum->setText(StoredProcs::GetAccountNum(appDb(), request.idNum));
    const QString company = StoredProcs::GetAccountCompany(appDb(), request.idNum);
    txtAccount->setText(company);
    lblAccountName->setText(company);
    txtPhilhealth->setText(StoredProcs::GetOutPatientPhilHealthNum(request.idNum));
    // An empty or unreadable code selects option 1. A number is cut to its whole part, so 2
    // selects option 2, while 6 is outside 0 to 5 and throws. That happens before NursingRequest
    // is set, so the window is not marked as a ward request.
    if (request.civilCode.isEmpty()) {
        optCivil(1).setValue(true);
    } else {
        const auto number = db::parseNumber(request.civilCode);
        const int civil = number ? int(*number) : 1;
        if (civil < 0 || civil > 5) {
            throw std::runtime_error("Control array element '" + std::to_string(civil)
                                     + "' doesn't exist");
        }
        optCivil(civil).setValue(true);
        txtCivil->setText(optCivil(civil).text());
    }
    // Only the exact code "M" selects male; any other value, an empty one included, selects
    // female.
    const bool male = request.sexCode == u"M";
    optSex(male ? 0 : 1).setValue(true);
    txtGender->setText(male ? u"Male"_s : u"Female"_s);
    txtDoctorID->setText(request.doctorID);
    txtDoctor->setText(request.doctorName);
    // A request that names no doctor falls back on the visit's attending doctor, and the name is
    // looked up only if a code was found.
    if (txtDoctorID->text().trimmed().isEmpty()) {
        txtDoctorID->setText(ModFunc::GetAttendingDoctor(appDb(), request.idNum));
        const QString doctor = txtDoctorID->text().trimmed();
        if (!doctor.isEmpty()) {
            txtDoctor->setText(ModFunc::GetDoctorName(appDb(), doctor));
        }
    }
    // Both texts are put together from the boxes, so this must follow the filling of age, gender
    // and address. An age of 45 and "Male" give "45/Male".
    txtAgeSex->setText(txtAge->text() + u'/' + txtGender->text());
    txtAddress->setText(txtHouse->text() + u' ' + txtBarangay->text() + u' ' + txtTown->text());
    // The flags select the path in InitForm: NursingRequest makes it load the ward lines.
    Account.clear();
    CashRequest = false;
    NursingRequest = true;
    // The patient's details come from the request, so these boxes are closed to typing.
    for (auto *box : {txtHospNo,
                      txtOPDNo,
                      txtSname,
                      txtFname,
                      txtMname,
                      txtRoomNo,
                      txtBirth,
                      txtAge,
                      txtHouse,
                      txtBarangay,
                      txtTown}) {
        box->setEnabled(false);
    }
    NursingRemarks = request.remarks;
    // The ward's remarks go into a box of their own, which GetDiagnosis does not touch.
    // GetDiagnosis comes last because it needs the visit number already in its box.
    txtPReason->setText(request.remarks);
    GetDiagnosis();
}
