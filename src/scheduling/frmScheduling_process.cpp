// frmScheduling: Process, the hand-over of a listed patient's schedules to
// in-patient or out-patient request entry. The request window loads the
// patient's booked schedules itself, and its save marks them processed.
#include "data/DoctorLookups.h"
#include "data/PatientLookups.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/WindowLauncher.h"
#include "requests/chargeentry/ChargeEntryValues.h"
#include "scheduling/frmScheduling.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"

#include <QMetaObject>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The schedule list's columns that the hand-overs copy.
namespace handcol {
// Both hand-overs find list cells by these numbers alone, so a change in the list's column order
// must be made here too, or a value lands in the wrong box without an error.
constexpr int HospNum = 3;
constexpr int IdNum = 4;
constexpr int RequestingNurse = 8;
constexpr int Age = 11;
constexpr int LastName = 12;
constexpr int FirstName = 13;
constexpr int MiddleName = 14;
constexpr int DoctorID = 16;
constexpr int Gender = 17;
constexpr int Street = 18;
constexpr int Town = 19;
constexpr int Civil = 20;
constexpr int Barangay = 21;
} // namespace handcol

// Looks each control up by its object name, at any depth inside the window. A name that matches no
// widget is passed over silently, so a control renamed in a request window simply stays enabled.
void disable(forms::Form &window, const QStringList &names)
{
    for (const QString &name : names) {
        if (auto *control = window.findChild<QWidget *>(name)) {
            control->setEnabled(false);
        }
    }
}

} // namespace

void frmScheduling::cmdProcess_Click()
{
    runHandler(
        [&] {
            // With no number in the list cell nothing opens; the check also protects back() below,
            // which needs a non-empty string.
            const QString idNum = listCell(handcol::IdNum);
            if (idNum.isEmpty()) {
                return;
            }
            // Set before either window is created, so code that runs during its load already sees
            // the current section here.
            gNurseRequestDept = gRevenueID;
            // The last character of the number picks the window: "10234" ends in a digit and goes
            // to in-patient entry, "10234A" goes to out-patient entry.
            if (idNum.back().isDigit()) {
                OpenInPatientRequest();
            } else {
                OpenOutPatientRequest();
            }
        },
        forms::ErrorBox{{}, {}, forms::vbOKOnly, QString()});
}

void frmScheduling::OpenInPatientRequest()
{
    const auto col = [this](int c) { return listCell(c); };
    auto window = forms::createWindow(u"frmInPatient"_s);
    forms::Form &w = *window;
    // These values go in before load(), because the window's loading code can only act on what is
    // already set.
    forms::setInput(w, u"SchedRequest"_s, true);
    forms::setInput(w, u"IdNum"_s, col(handcol::IdNum));
    forms::setInput(w, u"ItemID"_s, QString());
    forms::setInput(w, u"RequestingNurse"_s, col(handcol::RequestingNurse));
    // The first box written loads the window, in schedule mode.
    w.load();
    // Written after load(), so the list's values replace whatever loading left in these boxes.
    forms::setInput(w, u"txtHospNo"_s, col(handcol::HospNum));
    forms::setInput(w, u"txtAdmNo"_s, col(handcol::IdNum));
    forms::setInput(w, u"SchedRequest"_s, true);
    forms::setInput(w, u"txtSname"_s, col(handcol::LastName));
    forms::setInput(w, u"txtFname"_s, col(handcol::FirstName));
    forms::setInput(w, u"txtMname"_s, col(handcol::MiddleName));
    forms::setInput(w, u"txtAge"_s, col(handcol::Age));
    forms::setInput(w, u"txtBarangay"_s, col(handcol::Barangay));
    forms::setInput(w, u"txtTown"_s, col(handcol::Town));
    forms::setInput(w, u"lblItemID"_s, QString());
    // Reads the admission number back from the window, so this must stay below the write of
    // txtAdmNo.
    forms::setInput(
        w,
        u"txtAccountName"_s,
        StoredProcs::GetAccountCompany(appDb(), forms::input(w, u"txtAdmNo"_s).toString()));
    forms::setInput(
        w, u"txtPhilhealth"_s, StoredProcs::GetInPatientPhilHealthNum(col(handcol::IdNum)));
    forms::setInput(w, u"txtCivil"_s, col(handcol::Civil));
    forms::setInput(w, u"txtGender"_s, col(handcol::Gender));
    forms::setInput(w, u"txtDoctorID"_s, col(handcol::DoctorID));
    // Called by name because only the base type forms::Form is known here; ComputeTotal must
    // therefore stay a slot or invokable method of the window. The direct connection runs it at
    // once, before RoomClassID is cleared.
    QMetaObject::invokeMethod(&w, "ComputeTotal", Qt::DirectConnection);
    forms::setInput(w, u"RoomClassID"_s, QString());
    // Room, admission date, birth date and house are locked as well, although this method writes
    // none of them; they keep what they hold after loading.
    disable(w,
            {u"txtHospNo"_s,
             u"txtAdmNo"_s,
             u"txtSname"_s,
             u"txtFname"_s,
             u"txtMname"_s,
             u"txtRoomNo"_s,
             u"txtAdmDate"_s,
             u"txtBirth"_s,
             u"txtAge"_s,
             u"txtHouse"_s,
             u"txtBarangay"_s,
             u"txtTown"_s});
    // All list cells have been read by now. Keep any new listCell call above this line, since this
    // form is unloaded before the request window opens.
    unload();
    forms::showModal(w);
}

// Follows the same order as the in-patient hand-over: mode and number, load, boxes, locks, unload,
// show. The number is read from the list once and serves all the account lookups.
void frmScheduling::OpenOutPatientRequest()
{
    const auto col = [this](int c) { return listCell(c); };
    const QString idNum = col(handcol::IdNum);
    auto window = forms::createWindow(u"frmOutPatient"_s);
    forms::Form &w = *window;
    forms::setInput(w, u"SchedRequest"_s, true);
    forms::setInput(w, u"IdNum"_s, idNum);
    forms::setInput(w, u"RequestingNurse"_s, col(handcol::RequestingNurse));
    // The first box written loads the window, in schedule mode.
    w.load();
    forms::setInput(w, u"txtHospNo"_s, col(handcol::HospNum));
    forms::setInput(w, u"HospNum"_s, col(handcol::HospNum));
    forms::setInput(w, u"txtOPDNo"_s, idNum);
    forms::setInput(w, u"txtSname"_s, col(handcol::LastName));
    forms::setInput(w, u"txtFname"_s, col(handcol::FirstName));
    forms::setInput(w, u"txtMname"_s, col(handcol::MiddleName));
    // The room is a fixed text, not a list value, and the box is locked below.
    forms::setInput(w, u"txtRoomNo"_s, u"OPD"_s);
    forms::setInput(w, u"txtAge"_s, col(handcol::Age));
    forms::setInput(w, u"txtAccountName"_s, StoredProcs::GetAccountDisplay(appDb(), idNum));
    forms::setInput(w, u"txtAccountNum"_s, StoredProcs::GetAccountNum(appDb(), idNum));
    const QString company = StoredProcs::GetAccountCompany(appDb(), idNum);
    forms::setInput(w, u"txtAccount"_s, company);
    forms::setInput(w, u"lblAccountName"_s, company);
    forms::setInput(w, u"txtPhilhealth"_s, StoredProcs::GetOutPatientPhilHealthNum(idNum));
    forms::setInput(w, u"txtTown"_s, col(handcol::Town));
    forms::setInput(w, u"txtCivil"_s, col(handcol::Civil));
    forms::setInput(w, u"txtBarangay"_s, col(handcol::Barangay));
    forms::setInput(w, u"txtDoctorID"_s, col(handcol::DoctorID));
    // The doctor's name is looked up from the trimmed content of txtDoctorID, so that box must be
    // filled first.
    forms::setInput(
        w,
        u"txtDoctor"_s,
        ModFunc::GetDoctorName(appDb(), forms::input(w, u"txtDoctorID"_s).toString().trimmed()));
    forms::setInput(w, u"Account"_s, QString());
    // Joins the parts with single spaces: "5 Elm", "North" and "Lipa" give "5 Elm North Lipa". An
    // empty part still leaves its space, so without a street the text starts with one.
    forms::setInput(
        w,
        u"txtAddress"_s,
        QString(col(handcol::Street) + u' ' + col(handcol::Barangay) + u' ' + col(handcol::Town)));
    // The three mode flags are set after load(), so the window is shown as a schedule request,
    // neither cash nor nursing, whatever loading did to them.
    forms::setInput(w, u"CashRequest"_s, false);
    forms::setInput(w, u"SchedRequest"_s, true);
    forms::setInput(w, u"NursingRequest"_s, false);
    disable(w,
            {u"txtHospNo"_s,
             u"txtOPDNo"_s,
             u"txtSname"_s,
             u"txtFname"_s,
             u"txtMname"_s,
             u"txtRoomNo"_s,
             u"txtBirth"_s,
             u"txtAge"_s,
             u"txtHouse"_s,
             u"txtBarangay"_s,
             u"txtTown"_s});
    unload();
    forms::showModal(w);
}
