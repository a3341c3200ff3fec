// frmReceivableEntry's frame: load and activation, the patient loader, the
// attending doctor, the reason panel, the commands up to the save, closing,
// and the mark-up members over the shared engine.
#include "requests/receivables/frmReceivableEntry.h"

#include "data/DoctorLookups.h"
#include "data/clsFunction.h"
#include "lookups/SchemeColors.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "pricing/MarkUpController.h"
#include "pricing/MarkUpData.h"
#include "requests/chargeentry/ChargeEntryValues.h"
#include "requests/chargeentry/FileNumberFrame.h"
#include "requests/chargeentry/SidePanels.h"
#include "requests/outpatient/OutPatientData.h"
#include "requests/receivables/ReceivableData.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <stdexcept>

using namespace Qt::StringLiterals;

// Runs before the search has filled the header, so nothing here may depend on the patient; that
// work waits for Form_Activate. The patient type starts as out-patient whatever the number turns
// out to be.
void frmReceivableEntry::Form_Load()
{
    if (gColorScheme) {
        lookups::paintBand(Shape2, lblRequestCaption);
        lookups::paintForeground(Shape1, u"BandColor"_s);
    }
    gFunctions().Update_LogFile(gEmployeeCode, u"Open Out-Patient Request Entry Form; "_s);
    FormActivated = false;
    DataSaved = false;
    fraFileNumber->section = gRevenueID; // the window's own, whatever its lines switch to
    chargeentry::limitHeaderBoxes(appDb(), sizedHeaderBoxes());
    frmAddInfo->move(42, 126); // 630 and 1890 twips
    GetMarkUpOptions();
    gPatientType = u"OUTPATIENT"_s;
    InitChargeGrid();
    InitSuppliesGrid();
    if (gSiteCode == u"HOBU" && gSectionForm == u"CTSCAN") {
        lblOpenAddInfo->show();
    }
    if (gSiteCode == u"QEL") {
        chkHoliday->setText(chkHoliday->text() + u"/E.R. Rate"_s);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{fraFileNumber, lblFileNumber}) {
        w->setVisible(gUseFileNumbers);
    }
    EvaluateMarkUps();
}

// The flag limits the enabling of the lines and the Corvale caption to the first activation. The
// rate label, the patient and the total are refreshed at every activation, so LoadPatient must
// bear being run again over a header the clerk has already worked on.
void frmReceivableEntry::Form_Activate()
{
    if (!FormActivated) {
        if (gAddNurseRequests) {
            Frame2->setEnabled(true);
            grdTable->setEnabled(true);
        }
        FormActivated = true;
        // The search fills the header after the load: the Corvale test waits
        // for the patient's visit number, which the first activation has.
        if (isCorvalePatient(txtOPDNo->text().trimmed())) {
            setCaption(u"CORVALE PATIENT"_s);
        }
    }
    lblChargeType->setText(ModFunc::IsOPDChargeRate(txtOPDNo->text()) ? u" CHARGE RATE"_s
                                                                      : u" CASH RATE"_s);
    LoadPatient();
    ComputeTotal();
}

void frmReceivableEntry::Form_Unload(int & /*Cancel*/)
{
    CompanyClassID.clear();
    // Lets the next activation count as a first one again.
    FormActivated = false;
    gFunctions().Update_LogFile(gEmployeeCode, u"Exit Receivable Request Entry Form; "_s);
}

bool frmReceivableEntry::isCorvalePatient(const QString &idNum)
{
    return OutPatientData::isCorvalePatient(appDb(), idNum);
}

// The patient

void frmReceivableEntry::LoadPatient()
{
    // A visit needs only its rate letter here, as the search has filled its header; an admission
    // is read again in full below. An empty admission box counts as a visit.
    if (!receivables::isInPatientNumber(txtAdmNo->text())) {
        const auto rateClass = receivables::outPatientRateClass(appDb(), txtOPDNo->text());
        // Stops with an exception instead of going on without a rate letter, since the lines could
        // then be priced with an empty or earlier class.
        if (!rateClass) {
            throw std::runtime_error("The out-patient visit " + txtOPDNo->text().toStdString()
                                     + " has no registration.");
        }
        RateClass = *rateClass;
        return;
    }
    // Without the search helper or a listing, the boxes, the rate class and the account all keep
    // their earlier values.
    if (!gDirodovSearch || !gDirodovSearch->PatientListing(txtAdmNo->text(), 205, true)) {
        return;
    }
    const auto &p = gDirodovSearch->Inpatient;
    txtSname->setText(p.LastName);
    txtFname->setText(p.FirstName);
    txtMname->setText(p.MiddleName);
    txtHospNo->setText(p.HospitalNumber);
    txtAdmNo->setText(p.Idnumber);
    txtRoomNo->setText(p.RoomID);
    txtBirth->setText(p.BirthDate);
    txtAge->setText(p.Age);
    txtHouse->setText(p.HouseStreet);
    txtBarangay->setText(p.Barangay);
    txtTown->setText(p.Town + u", "_s + p.Province);
    bool numeric = false;
    const int civil = p.CivilStatus.trimmed().toInt(&numeric);
    // The flag matters because toInt() gives 0 for a blank or unreadable code. Such a code, or one
    // above 5, leaves the ticked option as it was.
    if (numeric && civil >= 0 && civil <= 5) {
        optCivil(civil).setChecked(true);
    }
    optSex(p.Sex == u"M" ? 0 : 1).setChecked(true);
    // Must follow the filling of the room box above, because the class is looked up from that box.
    RateClass = receivables::roomClass(appDb(), txtRoomNo->text());
    // The attending doctor is only a default: once either box holds something, a later activation
    // does not overwrite the clerk's choice.
    if (txtDoctor->text().trimmed().isEmpty() && txtDoctorID->text().trimmed().isEmpty()) {
        txtDoctorID->setText(p.AttendingDrID);
        txtDoctor->setText(p.AttendingDr);
    }
    // "0" stands for no doctor, and checkBeforeSave lets it pass without a lookup. As the box is
    // then no longer blank, the next activation does not fill in the attending doctor either.
    if (txtDoctorID->text().trimmed().isEmpty()) {
        txtDoctorID->setText(u"0"_s);
        txtDoctor->setText(QString());
    }
    Account = p.AccountNum + u" "_s + p.company;
}

void frmReceivableEntry::cmdDoctor_Click()
{
    QString criteria;
    // A search that is given up leaves the doctor and the grid untouched.
    if (!gCodeSearch->SearchListing(criteria, 1)) {
        return;
    }
    const auto &doctor = gCodeSearch->DoctorRecord;
    txtDoctorID->setText(doctor.ResultCode);
    txtDoctor->setText(doctor.LastName + u", "_s + doctor.FirstName + u" "_s + doctor.MiddleName);
    grdTable->setEnabled(true);
    grdTable->setFocus();
}

// The reason panel

void frmReceivableEntry::GetDiagnosis()
{
    // Works on a copy, so the boxes keep the apostrophes as typed while the text passed on has
    // backticks: "patient's cough" becomes "patient`s cough".
    const auto backticks = [](QString text) { return text.replace(u'\'', u'`').trimmed(); };
    OutPatientData::briefHistory(
        appDb(), txtOPDNo->text(), backticks(txtReason->text()), backticks(txtSurgical->text()));
}

void frmReceivableEntry::txtSurgical_KeyPress(int &KeyAscii)
{
    if (KeyAscii != forms::vbKeyReturn) {
        return;
    }
    // Enter leads to the next thing needed: the doctor code while it is blank, otherwise the
    // charge lines.
    if (txtDoctorID->text().trimmed().isEmpty()) {
        txtDoctorID->setFocus();
    } else {
        grdTable->setFocus();
    }
}

// The prompts close the charge lines only, never the reason panel itself: the
// clerk types what they ask for and the lines open again as they were.
void frmReceivableEntry::txtSurgical_LostFocus()
{
    if (!gImagingReason) {
        return;
    }
    // The two tests are independent, so with both boxes empty the clerk gets both messages, one
    // after the other.
    if (txtReason->text().isEmpty()) {
        forms::MsgBox(u"No chief complaint or purpose of request is indicated.  Interpretations "
                      u"can be entered only after this information is provided in the request."_s,
                      forms::vbCritical,
                      QString());
        m_closedForReason = true;
        Frame2->setEnabled(false);
    }
    if (txtSurgical->text().isEmpty()) {
        forms::MsgBox(u"No surgical history of the patient is indicated.  Interpretations can be "
                      u"entered only after this information is provided in the request. If no "
                      u"surgical history, type-in NONE."_s,
                      forms::vbCritical,
                      QString());
        m_closedForReason = true;
        // Set only by this prompt. When just the reason was missing, typing it is enough to open
        // the lines again.
        m_needsSurgical = true;
        Frame2->setEnabled(false);
    }
}

// Acts only on lines that a prompt has closed, so lines disabled for another cause stay so. With
// both texts asked for, typing the reason alone changes nothing; typing NONE as the surgical
// history then opens the lines.
void frmReceivableEntry::reopenAfterReason()
{
    if (!m_closedForReason || txtReason->text().trimmed().isEmpty()
        || (m_needsSurgical && txtSurgical->text().trimmed().isEmpty())) {
        return;
    }
    m_closedForReason = false;
    m_needsSurgical = false;
    // Both are enabled because the prompts close different things: txtSurgical_LostFocus the whole
    // frame, checkBeforeSave only the grid.
    Frame2->setEnabled(true);
    grdTable->setEnabled(true);
}

void frmReceivableEntry::lblOpenAddInfo_Click()
{
    frmAddInfo->show();
    frmAddInfo->raise();
}

// The commands

bool frmReceivableEntry::checkBeforeSave()
{
    // The checks run in order and the first failure ends the save. The administrator comes last,
    // so nobody is called to approve a save that the reason or the doctor code would stop anyway.
    if (gImagingReason && txtOPDNo->text() != u"CASH") {
        // Comes before the test for a blank reason, so the texts are passed on even when the save
        // is then refused.
        GetDiagnosis();
        if (txtReason->text().trimmed().isEmpty()) {
            // Without this flag reopenAfterReason would return at once and the grid disabled below
            // would stay closed after the reason is typed.
            m_closedForReason = true;
            grdTable->setEnabled(false);
            forms::MsgBox(u"No chief complaint or purpose of request is indicated. Interpretations "
                          u"can be entered only after this information is provided in the "
                          u"request."_s,
                          forms::vbInformation,
                          u"MESSAGE"_s);
            txtReason->setFocus();
            return false;
        }
    }
    // Only "0" skips the lookup; an empty code is looked up like any other.
    if (txtDoctorID->text() != u"0" && !ModFunc::DoctorExists(txtDoctorID->text())) {
        forms::MsgBox(u"Pls verify the doctor code."_s, forms::vbInformation, u"Message"_s);
        txtDoctorID->setFocus();
        return false;
    }
    if (gLoginID && !ModFunc::VerifyAdministrator()) {
        return false;
    }
    return true;
}

void frmReceivableEntry::cmdClose_Click()
{
    // Any answer but Yes, closing the message included, keeps the window and its lines.
    if (forms::MsgBox(u"Data is not saved. Abandon current entry?"_s,
                      forms::vbYesNo | forms::vbQuestion,
                      QString())
        != forms::vbYes) {
        return;
    }
    gFunctions().Update_LogFile(gEmployeeCode, u"Exit Receivable Request Entry Form; "_s);
    unload();
}

// Mark-ups: the shared engine on this window's grid and boxes.

void frmReceivableEntry::GetMarkUpOptions()
{
    // When the section yields no option, m_portable keeps the values it had.
    if (const auto option = pricing::GetMarkUpOptions(appDb(), gRevenueID)) {
        m_portable = *option;
    }
}

double frmReceivableEntry::CompanyMarkUpPercent() const
{
    return m_markUps->settings().companyMarkUpPercent;
}

// Replaces the settings before evaluating, so that evaluate never runs on those of an earlier
// call. CompanyMarkUpPercent reads the same settings and therefore changes with each call.
void frmReceivableEntry::EvaluateMarkUps()
{
    const db::Rows rows = appDb().call(u"Radiology..Sp_RadioSetup"_s, {u"1"_s, gRevenueID});
    // A section without its set-up row has no mark-ups and no company percentage.
    m_markUps->setSettings(rows.empty() ? pricing::MarkUpSettings{}
                                        : pricing::markUpSettingsFromRow(rows.front()));
    m_markUps->evaluate(pricing::markUpEnvironment(appDb(), QString()));
}

// This and the click handlers below only pass the event on, so a change to a mark-up rule belongs
// in the shared controller. They use m_markUps without a test, so it must exist before the window
// loads or a box is clicked.
void frmReceivableEntry::InitMarkUps()
{
    m_markUps->InitMarkUps();
}

void frmReceivableEntry::chkStat_Click()
{
    m_markUps->chkStat_Click();
}

void frmReceivableEntry::chkPortable_Click()
{
    m_markUps->chkPortable_Click();
}

void frmReceivableEntry::chkHoliday_Click()
{
    m_markUps->chkHoliday_Click();
}

void frmReceivableEntry::chkERPatient_Click()
{
    m_markUps->chkERPatient_Click();
}
