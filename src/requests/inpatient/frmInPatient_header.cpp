// frmInPatient's patient header: the search by last name through the radiology
// search, the boxes it fills, the closed-account refusal, the admission check
// and the admission diagnosis with the brief history.
#include "data/DoctorLookups.h"
#include "data/InputHelpers.h"
#include "data/PatientLookups.h"
#include "data/RequestLookups.h"
#include "data/ServerClock.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "requests/chargeentry/SidePanels.h"
#include "requests/inpatient/frmInPatient.h"
#include "requests/outpatient/OutPatientData.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

// Swaps each apostrophe for a backtick and leaves the length as it was. GetDiagnosis uses it in
// both directions: on the box texts it hands to the look-up and on the texts it puts back into the
// boxes.
QString withBackticks(QString text)
{
    return text.replace(u'\'', u'`');
}

} // namespace

void frmInPatient::txtSname_KeyDown(int &KeyCode, int /*Shift*/)
{
    if (KeyCode == forms::vbKeyEscape) {
        unload();
    }
}

void frmInPatient::txtSname_KeyPress(int &KeyAscii)
{
    KeyAscii = ModFunc::UpperKeyAscii(KeyAscii);
    // Return runs the selection at once instead of waiting for the box to be validated. The local
    // cancel flag is only there to satisfy the signature.
    if (KeyAscii == forms::vbKeyReturn) {
        bool cancel = false;
        txtSname_Validate(cancel);
    }
}

// The patient selection; it never keeps the focus in the box.
void frmInPatient::txtSname_Validate(bool & /*Cancel*/)
{
    // A filled first name counts as a patient already chosen, so validating again skips the search
    // and goes straight to the diagnosis, the admission check and the grid. A search that returns
    // false also falls through to those steps, where an empty admission number brings up the
    // message.
    if (txtFname->text().isEmpty()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The guard puts the cursor back on each way out of this block, the early returns and the
        // catch included.
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        try {
            if (gDirodovSearch->PatientListing(txtSname->text(), 205, true)) {
                fillHeader();
                const QString billed = gDirodovSearch->Inpatient.BillingDate.trimmed();
                // Both as dates: a billing date written another way is still the day.
                const QDate billing = QDate::fromString(billed, u"MM/dd/yyyy"_s);
                // A blank billing date parses to an invalid QDate, so an account without one is
                // not refused. The comparison uses the server's day, not the workstation's clock.
                if (billing.isValid() && billing == StoredProcs::GetServerDate(appDb())) {
                    forms::MsgBox(u"Cannot post charges. The patient's account has been already "
                                  u"closed. Please contact billing for further instructions."_s,
                                  forms::vbExclamation,
                                  QString());
                    unload();
                    // Leaves here so that the diagnosis, the admission check and the grid are not
                    // run for a window that has just been unloaded.
                    return;
                }
            }
        } catch (const std::exception &e) {
            forms::MsgBox(u"Cant retrieve admission patientlist. "_s + QString::fromUtf8(e.what())
                              + u"(Dirodov.dll)"_s,
                          forms::vbOKOnly,
                          QString());
            return;
        }
    }
    // Has to follow fillHeader, because the diagnosis is looked up by the admission number that
    // fillHeader puts in its box.
    GetDiagnosis();
    bool cancel = false;
    txtAdmNo_Validate(cancel);
    grdTable_EnterCell();
}

// Copies the record the patient search left in gDirodovSearch, so it is meaningful only after
// PatientListing has returned true. An exception from one of its look-ups is caught in
// txtSname_Validate.
void frmInPatient::fillHeader()
{
    const auto &p = gDirodovSearch->Inpatient;
    grdTable->setEnabled(true);
    txtSname->setText(p.LastName);
    txtFname->setText(p.FirstName);
    txtMname->setText(p.MiddleName);
    txtHospNo->setText(p.HospitalNumber);
    txtAdmNo->setText(p.Idnumber);
    txtRoomNo->setText(p.RoomID);
    txtAdmDate->setText(p.AdmDate);
    txtBirth->setText(p.BirthDate);
    txtAge->setText(p.Age);
    txtHouse->setText(p.HouseStreet);
    txtBarangay->setText(p.Barangay);
    txtTown->setText(p.Town + u", "_s + p.Province);
    txtPhilhealth->setText(StoredProcs::GetInPatientPhilHealthNum(p.Idnumber));
    static const QString kCivil[]
        = {u"Child"_s, u"Single"_s, u"Married"_s, u"Widow/er"_s, u"Separated"_s, u"Divorced"_s};
    // The code is compared as exact text with the index: "3" selects option 3 and shows Widow/er.
    // A code outside "0" to "5" leaves the option and the text as they were, unlike the ward
    // hand-off, which falls back to single.
    for (int i = 0; i < 6; ++i) {
        if (p.CivilStatus == QString::number(i)) {
            optCivil(i).setValue(true);
            txtCivil->setText(kCivil[i]);
        }
    }
    // Only a capital M is male, as the patient module writes it.
    const bool male = p.Sex == u"M";
    optSex(male ? 0 : 1).setValue(true);
    txtGender->setText(male ? u"Male"_s : u"Female"_s);
    // The record's attending doctor is taken only when both boxes are blank, so a doctor entered
    // before the search is kept.
    if (txtDoctor->text().trimmed().isEmpty() && txtDoctorID->text().trimmed().isEmpty()) {
        txtDoctorID->setText(p.AttendingDrID);
        txtDoctor->setText(p.AttendingDr);
    }
    // Without an ID the line gets "0" and the name is emptied, so no doctor's name stands beside
    // an ID of "0" here.
    if (txtDoctorID->text().trimmed().isEmpty()) {
        txtDoctorID->setText(u"0"_s);
        txtDoctor->setText(QString());
    }
    AccountText = p.AccountNum + u' ' + p.company;
    txtAccountName->setText(AccountText);
    if (gUseFileNumbers) {
        fraFileNumber->txtFileNumber->setText(
            ModFunc::GetFileNum(appDb(), fraFileNumber->ownSection(), p.HospitalNumber.trimmed()));
    }
    const QString package = ModFunc::GetExecutivePackage(appDb(), p.Idnumber);
    lblExecPackage->setText(package);
    lblExecPackage->setVisible(!package.isEmpty());
}

// Only reports the missing admission; the flag is never set, so the caller carries on and the
// focus is not held.
void frmInPatient::txtAdmNo_Validate(bool & /*Cancel*/)
{
    if (txtAdmNo->text().isEmpty()) {
        forms::MsgBox(u"Enter a Valid Patient!"_s, forms::vbOKOnly, QString());
    }
}

// The admission's diagnosis, and its brief history when one was kept. A field
// the look-up leaves null reads as empty: a patient whose chief complaint was
// never written still shows the admission diagnosis.
void frmInPatient::GetDiagnosis()
{
    QString admission = txtAdmNo->text();
    if (admission.isEmpty()) {
        admission = IdNum();
    }
    // No patient yet: nothing of an earlier one is looked up.
    if (admission.trimmed().isEmpty()) {
        return;
    }
    try {
        const auto row = OutPatientData::briefHistory(appDb(),
                                                      admission,
                                                      withBackticks(txtReason->text()).trimmed(),
                                                      withBackticks(txtBriefKo->text()).trimmed());
        // No row leaves the boxes as they are.
        if (!row) {
            return;
        }
        txtDiagnosis->setText(withBackticks((*row)[u"AdmDiagnosis"_s].toText()));
        const QString surgical = withBackticks((*row)[u"SurgicalReason"_s].toText());
        // The diagnosis box is overwritten even with empty text, but the brief history only when
        // one was found, so what the clerk typed there survives.
        if (!surgical.isEmpty()) {
            txtBriefKo->setText(surgical);
        }
    } catch (const std::exception &e) {
        // The look-up only completes the header: without it the clerk types.
        qWarning("The admission diagnosis could not be read: %s", e.what());
    }
}

// The ward-requests board's hand-off

QString frmInPatient::TakeWardRequest(const chargeentry::WardHandOff &request)
{
    try {
        takeWardHeader(request);
        return {};
    } catch (...) {
        return forms::errorText(std::current_exception());
    }
}

void frmInPatient::takeWardHeader(const chargeentry::WardHandOff &request)
{
    static const QString kCivil[]
        = {u"Child"_s, u"Single"_s, u"Married"_s, u"Widow/er"_s, u"Separated"_s, u"Divorced"_s};
    ItemID = request.itemID;
    RequestingNurse = request.requestingNurse;
    txtHospNo->setText(request.hospNum);
    txtAdmNo->setText(request.idNum);
    // Must be set before the lines are priced: ValidateExams then searches the exam list of
    // gNurseRequestDept instead of the line's own department.
    NursingRequest = true;
    txtSname->setText(request.lastName);
    txtFname->setText(request.firstName);
    txtMname->setText(request.middleName);
    txtRoomNo->setText(request.roomID);
    txtAdmDate->setText(request.admDate);
    txtBirth->setText(request.birthDate);
    txtAge->setText(request.age);
    txtHouse->setText(request.houseStreet);
    txtBarangay->setText(request.barangay);
    txtTown->setText(request.town);
    lblItemID->setText(request.itemID);
    txtAccountName->setText(StoredProcs::GetAccountDisplay(appDb(), txtAdmNo->text()));
    txtPhilhealth->setText(StoredProcs::GetInPatientPhilHealthNum(request.idNum));
    // A code outside the table is taken as single.
    int civil = 1;
    // Starts from 1, Single, and changes only on a match: "4" gives Separated, while "9" or an
    // empty code stays Single.
    for (int i = 0; i < 6; ++i) {
        if (request.civilCode == QString::number(i)) {
            civil = i;
        }
    }
    optCivil(civil).setValue(true);
    txtCivil->setText(kCivil[civil]);
    const bool male = request.sexCode == u"M";
    optSex(male ? 0 : 1).setValue(true);
    txtGender->setText(male ? u"Male"_s : u"Female"_s);
    ValidateStat();
    ComputeTotal();
    GetDiagnosis();
    NursingRemarks = request.remarks;
    // Holds only until a line is priced, since ValidateExams reads the room class again from the
    // admission number.
    RoomClassID = request.roomClassID;
    setHeaderEnabled(false);
    txtPReason->setText(request.remarks);
    // Works on the lines already in the grid; none are added here. It comes after the header
    // because pricing reads the admission number and the request flag. One refused line among
    // three gives false, and so does a grid with no coded line.
    const bool priced = priceWardLines();
    // What Save may not charge is not sent to the cashier either.
    cmdSave->setEnabled(priced);
    cmdPrint->setEnabled(priced);
    cmdSendPayment->setEnabled(priced);
}
