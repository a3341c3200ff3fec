// frmNursingRequest: the hand-off of the selected request to request entry,
// and the board's own actions on it (revoke, credit memo, request form).
#include "data/ActivityLog.h"
#include "data/ReportRunner.h"
#include "data/frmReport.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportViewer.h"
#include "requests/chargeentry/ChargeEntryValues.h"
#include "requests/chargeentry/WardHandOff.h"
#include "requests/ward/NursingRequestData.h"
#include "requests/ward/frmNursingRequest.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Features.h"
#include "state/Globals.h"

#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Acts on the request selected in the board's list: passes it to an entry window, revokes it,
// takes over its credit memo or prints its form. The Process button, a double-click and the
// chief-complaint panel all lead to handOff, which runs the checks, and from there to handToEntry,
// which fills and opens the target window. Values come partly from the selected row, through
// selected(), and partly from the labels of the details panel, so both must describe the same
// request. The handlers that can fail run their body through runHandler with the error box below.
const forms::ErrorBox kHandOffBox{{}, {}, forms::vbOKOnly | forms::vbCritical, QString()};

} // namespace

// The hand-off

void frmNursingRequest::cmdProcess_Click()
{
    handOff();
}

// Takes the same path as the Process button, so a double-click cannot skip the checks in handOff.
void frmNursingRequest::grdRequest_DblClick()
{
    handOff();
}

// Checks in a fixed order before anything opens: a selected row, a reference number, then a
// reason. The first two end the attempt; a missing reason opens the message panel instead, and the
// user has to start the hand-off again after closing it.
void frmNursingRequest::handOff()
{
    runHandler(
        [this] {
            if (!selectedRequest()) {
                return;
            }
            if (lblRequestNum->text().isEmpty()) {
                forms::MsgBox(u"Reference number is missing."_s, forms::vbCritical, QString());
                return;
            }
            // The lookup runs whether or not the reason is required; an absent value becomes an
            // empty string, so it counts as missing in the test below.
            const QString reason
                = NursingRequestData::wardReason(
                      appDb(), gRevenueID, lblAdmNo->text(), lblItemID->text(), true)
                      .value_or(QString());
            // Blanks at the ends do not count: " x " trims to one character and is refused, while
            // "ok" has two and passes. With gShowWardRequestReason off, an empty reason passes
            // too.
            if (gShowWardRequestReason && reason.trimmed().size() < 2) {
                fraMsg->show();
                fraMsg->raise();
                // Focus moves to OK before the grid is disabled, because Qt passes focus on to
                // some other widget when the one holding it is disabled.
                cmdOK->setFocus();
                // These three controls stay off while the message is up. cmdOK_Click turns the
                // same three on again, so a control added here has to be added there.
                grdRequest->setEnabled(false);
                cmdProcess->setEnabled(false);
                cmdCancelRequest->setEnabled(false);
                return;
            }
            const QString idNum = selected(colIdNum);
            // The last character of the ID number picks the window: "104523" ends in a digit and
            // goes to in-patient entry, "104523B" goes to out-patient entry. An empty number also
            // counts as out-patient, and testing for it first keeps back() from being called on an
            // empty string.
            handToEntry(!idNum.isEmpty() && idNum.back().isDigit());
        },
        kHandOffBox);
}

// Closes the missing-reason message and gives the board back. It does not resume the hand-off; the
// next attempt looks the reason up afresh.
void frmNursingRequest::cmdOK_Click()
{
    fraMsg->hide();
    cmdProcess->setEnabled(true);
    cmdCancelRequest->setEnabled(true);
    grdRequest->setEnabled(true);
}

// Fills the target window through the launcher: its inputs, its load (which
// reads the ward request's lines), then its header from the selected request.
// The board closes before the target shows.
void frmNursingRequest::handToEntry(bool inPatient)
{
    // Keeps the first two characters of the reference number, so "AB00123" gives "AB"; a shorter
    // number is kept whole. It is set before the window is created, so code run by its creation or
    // load can already read it.
    gNurseRequestDept = selected(colRequestNum).left(2);
    auto window = forms::createWindow(inPatient ? u"frmInPatient"_s : u"frmOutPatient"_s);
    forms::Form &w = *window;
    forms::setInput(w, u"NursingRequest"_s, true);
    forms::setInput(w, u"IdNum"_s, selected(colIdNum));
    forms::setInput(w, u"ItemID"_s, selected(colItemID));

    chargeentry::WardHandOff request;
    request.hospNum = selected(colHospNum);
    request.idNum = selected(colIdNum);
    request.lastName = selected(colLastName);
    request.firstName = selected(colFirstName);
    request.middleName = selected(colMiddleName);
    request.itemID = selected(colItemID);
    request.roomID = selected(colRoom);
    request.admDate = NursingRequestData::listDate(selected(colAdmDate));
    request.birthDate = NursingRequestData::listDate(selected(colBirthDate));
    request.age = selected(colAge);
    request.houseStreet = selected(colHouse);
    request.barangay = selected(colBarangay);
    request.town = selected(colTown);
    request.sexCode = selected(colSex);
    request.civilCode = selected(colCivil);
    request.doctorID = selected(colDoctorID);
    request.doctorName = selected(colDoctorName);
    request.remarks = selected(colRemarks);
    request.requestingNurse = selected(colNurse);
    // Only an in-patient request gets a room class looked up; for an out-patient the field keeps
    // its initial value.
    if (inPatient) {
        request.roomClassID = NursingRequestData::roomClass(appDb(), request.roomID);
    }

    w.load();
    QString failure;
    // The method is found by name at run time, so renaming it or changing its parameter in either
    // entry window still compiles and fails only here. The direct connection runs it before
    // invokeMethod returns, which is why failure can be read straight afterwards.
    if (!QMetaObject::invokeMethod(&w,
                                   "TakeWardRequest",
                                   Qt::DirectConnection,
                                   Q_RETURN_ARG(QString, failure),
                                   Q_ARG(chargeentry::WardHandOff, request))) {
        throw std::runtime_error("The request-entry window cannot take a ward request.");
    }
    // A non-empty text means the window refused the request. Both throws come before unload(), so
    // a failed hand-off leaves the board open.
    if (!failure.isEmpty()) {
        throw std::runtime_error(failure.toStdString());
    }
    if (gWardSendForPayment) {
        // Found by object name, because only the base form type is known here; a window without
        // such a control is simply left as it is.
        if (auto *send = w.findChild<QWidget *>(u"cmdSendPayment"_s)) {
            send->setVisible(true);
        }
    }
    // From here on nothing reads the board's row or labels; what the target needs was copied into
    // request beforehand.
    unload();
    forms::showModal(w);
}

// The chief-complaint panel: no command of the board opens it.
void frmNursingRequest::lblUpdateWoResult_Click()
{
    runHandler(
        [this] {
            // One filled box is enough to go on; only two blank ones stop the update.
            if (txtDiagnosis->text().trimmed().isEmpty()
                && txtComplaint->text().trimmed().isEmpty()) {
                forms::MsgBox(u"No Entry inputed for Patient's Admission Diagnosis and"
                              u" ChiefComplaint. These are requirements for diagnostic findings"
                              u" of the radiologist. Please provide to continue."_s,
                              forms::vbOKOnly,
                              QString());
                return;
            }
            NursingRequestData::updateChiefComplaint(
                appDb(), lblAdmNo->text(), txtComplaint->text());
            fraBriefHistory->hide();
            cmdProcess->setEnabled(true);
            cmdCancelRequest->setEnabled(true);
            // Goes through handOff rather than straight to handToEntry, so the selection,
            // reference number and reason are checked again after the update.
            handOff();
        },
        kHandOffBox);
}

// Revoke, credit memo, request form

void frmNursingRequest::cmdCancelRequest_Click()
{
    runHandler(
        [this] {
            // No is the default button, so pressing Enter out of habit does not revoke the
            // request.
            const int answer = forms::MsgBox(
                u"Do you want to cancel '"_s + selected(colProcedure) + u"' of patient '"_s
                    + selected(colFirstName) + u' ' + selected(colLastName) + u"?'"_s,
                forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2,
                u"Request Form Validation"_s);
            if (lblRequestNum->text().isEmpty() || !selectedRequest()) {
                forms::MsgBox(u"There is no Found Nurse Request/Reference Number."_s,
                              forms::vbCritical,
                              QString());
                return;
            }
            if (answer != forms::vbYes) {
                return;
            }
            // ID number, item and reference number together name the request, the same key that
            // the credit memo and printing use. If this throws, neither the confirmation nor the
            // reload runs.
            NursingRequestData::revokeRequest(
                appDb(),
                {selected(colIdNum), selected(colItemID), selected(colRequestNum)},
                Session::currentEmployeeCode());
            forms::MsgBox(u"Nurse Request Cancelled."_s, forms::vbOKOnly, QString());
            LoadPendingRequests();
        },
        kHandOffBox);
}

void frmNursingRequest::CmdAccept_Click()
{
    runHandler(
        [this] {
            if (!selectedRequest()) {
                return;
            }
            // The hospital number travels beside the three-part key, and gRevenueID tells which
            // section takes the memo over.
            NursingRequestData::recognizeCreditMemo(
                appDb(),
                selected(colHospNum),
                {selected(colIdNum), selected(colItemID), selected(colRequestNum)},
                gRevenueID);
            forms::MsgBox(u"Credit memo is successfully recognized!"_s, forms::vbOKOnly, QString());
            openBoard(false);
        },
        kHandOffBox);
}

void frmNursingRequest::cmdPrint_Click()
{
    runHandler(
        [this] {
            if (lblRequestNum->text().isEmpty() || !selectedRequest()) {
                forms::MsgBox(u"There is no found Nurse Request/Reference Number."_s,
                              forms::vbCritical,
                              QString());
                return;
            }
            // Logged before the form is loaded, so the entry records the click even when no form
            // comes up.
            ActivityLog::Update_LogFile(gEmployeeCode, u"Click Print Request Form; "_s);
            const QString requestNum = selected(colRequestNum);
            const NursingRequestData::WardKey key{
                selected(colIdNum), selected(colItemID), requestNum};
            if (gSiteCode == u"BAXU"_s) {
                // Only the template's parameter gets the trimmed number; marking the request as
                // printed uses the number as the row holds it.
                PrintConsultationRequestForm(requestNum.trimmed());
                return;
            }
            // The form is loaded before the request is marked: a template that
            // cannot be loaded leaves the request unmarked.
            ModFunc::LoadReport(ModFunc::ReportPath(u"RadioConsultationByIdNum.rpt"_s),
                                u"RADIOLOGY"_s,
                                {gCompanyName,
                                 gCompanyAddress,
                                 gHospitalTitle,
                                 gRevenueID,
                                 requestNum,
                                 selected(colRemarks)});
            if (!gReportLoaded) {
                const QString why = ModFunc::LastLoadError();
                if (!why.isEmpty()) {
                    throw std::runtime_error(why.toStdString());
                }
                return; // the runner has said why
            }
            // At this site opening the form does not count as printing, so the number is only left
            // in a global, set before the report is shown. Elsewhere the request is marked at
            // once, before the form appears.
            if (gSiteCode == u"K7VE"_s) {
                // The report window's Print marks it.
                gNurseRequestToPrint = requestNum;
            } else {
                NursingRequestData::markRequestPrinted(appDb(), key);
            }
            ModFunc::ShowReport(false, u"REQUESTFORM"_s, false, 1, {}, {}, {}, {}, {});
        },
        kHandOffBox);
}

// The site's own request form, with its parameters by name; the template of
// Reports/ itself, never a customised copy.
void frmNursingRequest::PrintConsultationRequestForm(const QString &requestNum)
{
    gReport = ModFunc::OpenReportTemplate(ModFunc::ReportPath(u"RadioConsultation.rpt"_s));
    // Empties the shared gReport on every way out, including an exception. The report window below
    // is declared later and so destroyed first, which means it is gone before the report is
    // released.
    const auto release = qScopeGuard([] { gReport.reset(); });
    gReport->setConnection(&appDb()); // the program's own connection, never a password
    gReport->setUser(gEmployeeCode);
    for (auto &table : gReport->tables()) {
        ModFunc::SetTableLogOn(table, u"RADIOLOGY"_s);
    }
    gReport->setDefaultSchema(u"radiology"_s);
    const QVariantMap values{{u"HOSPNAME"_s, gCompanyName},
                             {u"HOSPADDRESS"_s, gCompanyAddress},
                             {u"HOSPTITLE"_s, gHospitalTitle},
                             {u"@REQUESTNUM"_s, requestNum}};
    for (auto &field : gReport->parameterFields()) {
        // Names are matched in upper case, so a template field "HospName" finds HOSPNAME. Keys in
        // the map must therefore be upper case themselves, and a parameter without an entry gets
        // no value here.
        const auto it = values.constFind(field.name().toUpper());
        if (it != values.constEnd()) {
            field.addCurrentValue(*it);
        }
    }
    // Marked only once the template is open and its parameters are filled, so an exception in
    // those steps leaves the request unmarked.
    NursingRequestData::markRequestPrinted(
        appDb(), {selected(colIdNum), selected(colItemID), selected(colRequestNum)});
    frmReport w;
    w.setCaption(u"Request Form "_s);
    w.load();
    w.crvReport->setFitWidth(false);
    w.crvReport->setReportSource(gReport);
    w.crvReport->viewReport();
    forms::showModal(w);
}
