// The main window's panels and launchers: the four panel buttons, every button
// of the request and maintenance panels and of the strip, and the menu
// commands. Each opens its window through the window launcher, by name, with
// the inputs the window takes.
#include "data/DoctorLookups.h"
#include "data/PatientLookups.h"
#include "data/RequestLookups.h"
#include "data/ServerClock.h"
#include "platform/components/ServiceComponents.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/db/Value.h"
#include "platform/devices/Assistant.h"
#include "platform/forms/Views.h"
#include "platform/forms/WindowLauncher.h"
#include "session/MainWindowData.h"
#include "session/MainWindowValues.h"
#include "session/frmMain.h"
#include "state/CurrentUser.h"
#include "state/Features.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "state/UserRights.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <cmath>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Turns clicks, menu choices and pointer moves on the main window into opened windows.
// connectLaunchers and connectMenus bind the controls to handlers, and many handlers simply end in
// openModal or openModeless, some behind a rights check. The out-patient opener is the longest
// path: a search, two refusals, then fillOutPatientWindow copies the picked registration from
// gDirodovSearch into the new window. Some windows are steered by state set just before they open,
// such as gAppointmentMode, gDailyReportCode and FilmAdjustOrWaste, so those assignments must stay
// ahead of the opening call.
const QString kLaunchersTitle = forms::systemTitle();

// The hourglass on a window while a modal window of its is open.
class WaitPointer
{
public:
    // Keeps a plain pointer, so the window must outlive this object. The handlers meet this by
    // making it a local and passing the main window itself.
    explicit WaitPointer(QWidget *window)
        : m_window(window)
    {
        m_window->setCursor(Qt::WaitCursor);
    }
    // Runs on a normal return and when an exception leaves the scope, so the hourglass cannot stay
    // behind. It drops the window's own cursor rather than restoring an earlier one, so of two
    // nested objects on one window the inner would already end the hourglass.
    ~WaitPointer() { m_window->unsetCursor(); }
    // A copy would clear the cursor when it died, while the first object still meant to hold it.
    WaitPointer(const WaitPointer &) = delete;
    WaitPointer &operator=(const WaitPointer &) = delete;

private:
    QWidget *m_window;
};

// The civil-status options of the out-patient window, by index.
const QStringList kCivilStatus{
    u"Child"_s, u"Single"_s, u"Married"_s, u"Widow/er"_s, u"Separated"_s, u"Divorced"_s};

// The option index of a registration's civil status: its number (6 is the
// widowed of the registration, "Widow/er" here), or "Single" for a text that is
// no number. A number outside the options stops the opener as the missing
// option would.
int civilStatusIndex(const QString &status)
{
    const auto number = db::parseNumber(status);
    // The number is rounded to a whole index, so "2" gives 2, "Married". Text without a number
    // gives 1, "Single".
    int index = number ? int(std::nearbyint(*number)) : 1;
    // This must come before the range check: there are six options, 0 to 5, so an unmapped 6 would
    // be refused instead of becoming 3.
    if (index == 6) {
        index = 3;
    }
    // Protects kCivilStatus.at() in the caller as well as the option's name. For example, 7 or -1
    // throws here, before the out-patient window is shown.
    if (index < 0 || index >= kCivilStatus.size()) {
        throw std::runtime_error("Control array element '" + std::to_string(index)
                                 + "' doesn't exist");
    }
    return index;
}

// Sets a control of an opened window that is not one of its inputs (enabled,
// shown); a window without the control (a placeholder) is left as it is.
void setControl(forms::Form &window, const QString &name, bool enabled, bool visible)
{
    // The search is by object name and goes through nested children too, so a control inside a
    // frame is found. The window should be loaded first, as cmdAppoint_Click does.
    if (auto *control = window.findChild<QWidget *>(name)) {
        control->setEnabled(enabled);
        control->setVisible(visible);
    }
}

} // namespace

// Wiring

void frmMain::connectLaunchers()
{
    // cmdMain is a control array whose handler takes the index of the clicked button, so it cannot
    // go in the table below, which holds handlers without arguments.
    on(cmdMain, &QPushButton::clicked, &frmMain::cmdMain_Click);
    // A label has no double-click signal, so the event is caught in eventFilter, which passes it
    // to lblHoliday_DblClick.
    lblHoliday->installEventFilter(this);
    // A new button needs a row here and a handler without arguments. Two buttons may share a
    // handler, as the request status pair does.
    const QList<std::pair<QPushButton *, void (frmMain::*)()>> buttons{
        {cmdCharge, &frmMain::cmdCharge_Click},
        {btnAssessment, &frmMain::btnAssessment_Click},
        {btnInRequest, &frmMain::btnInRequest_Click},
        {btnPHRequest, &frmMain::btnPHRequest_Click},
        {btnCSRequest, &frmMain::btnCSRequest_Click},
        {btnBorrow, &frmMain::btnBorrow_Click},
        {btnBorrowedFilmsStatus, &frmMain::btnBorrowedFilmsStatus_Click},
        {btnFilms, &frmMain::btnFilms_Click},
        {btnExam, &frmMain::btnExam_Click},
        {btnInterpretation, &frmMain::btnInterpretation_Click},
        {btnDefault, &frmMain::btnDefault_Click},
        {cmdVerifyRights, &frmMain::cmdVerifyRights_Click},
        {cmdDeleteResult, &frmMain::cmdDeleteResult_Click},
        {cmdUserlogs, &frmMain::cmdUserlogs_Click},
        {cmdAppointment, &frmMain::cmdAppointment_Click},
        {cmdAppointmentList, &frmMain::cmdAppointmentList_Click},
        {cmdNewAppointment, &frmMain::cmdNewAppointment_Click},
        {cmdReceivableEntry, &frmMain::cmdReceivableEntry_Click},
        {cmdUserRights, &frmMain::cmdUserRights_Click},
        {cmdCensus, &frmMain::cmdCensus_Click},
        {cmdFileNumbers, &frmMain::cmdFileNumbers_Click},
        {cmdLedger, &frmMain::cmdLedger_Click},
        {cmdSlip, &frmMain::cmdSlip_Click},
        {cmdDuplicate, &frmMain::cmdDuplicate_Click},
        {cmdWalkInUpdate, &frmMain::cmdWalkInUpdate_Click},
        {btnRequestEntry, &frmMain::btnRequestEntry_Click},
        {btnDischargePatient, &frmMain::btnDischargePatient_Click},
        {btnAdjust, &frmMain::btnAdjust_Click},
        {btnWaste, &frmMain::btnWaste_Click},
        {btnAssessmentStatus, &frmMain::btnAssessmentStatus_Click},
        {btnCancellation, &frmMain::btnCancellation_Click},
        {cmdPackage, &frmMain::cmdPackage_Click},
        {cmdPrepaid, &frmMain::cmdPrepaid_Click},
        {cmdScheduledRequests, &frmMain::cmdScheduledRequests_Click},
        {cmdAppoint, &frmMain::cmdAppoint_Click},
        {lblRequest, &frmMain::lblRequest_Click},
        {cmdPendingReq, &frmMain::cmdPendingReq_Click},
        {btnRequestStat, &frmMain::btnRequestStat_Click},
        // The request tools' button of the same label and right opens the
        // same monitor, so no button shown there does nothing.
        {btnRequestStatus, &frmMain::btnRequestStat_Click},
        {cmdLogOff, &frmMain::cmdLogOff_Click},
        {cmdExit, &frmMain::cmdExit_Click},
    };
    for (const auto &[button, handler] : buttons) {
        on(button, &QPushButton::clicked, handler);
    }
}

void frmMain::connectMenus()
{
    // Several entries reuse the handler of a panel button, so both ways in keep the same checks
    // and inputs. A change to such a handler, for instance btnCancellation_Click or
    // cmdLedger_Click, changes the menu command too.
    const QList<std::pair<forms::Menu *, void (frmMain::*)()>> commands{
        {mnuDefault, &frmMain::mnuDefault_Click},
        {mnuPendingRequest, &frmMain::mnuPendingRequest_Click},
        {mnuRequestCancellation, &frmMain::btnCancellation_Click},
        {mnuLock, &frmMain::mnuLock_Click},
        {mnuRequestForm, &frmMain::cmdDuplicate_Click},
        {mnuPatientLedger, &frmMain::cmdLedger_Click},
        {mnuTat, &frmMain::mnuTat_Click},
        {mnuCancelResult, &frmMain::PLogin},
        {mnuSetup, &frmMain::mnuSetup_Click},
        {mnuUser, &frmMain::mnuUser_Click},
        {mnuColorScheme, &frmMain::mnuColorScheme_Click},
        {mnuConsolidated, &frmMain::mnuConsolidated_Click},
        {mnuExit, &frmMain::closeMainWindow},
        {mnuInquiryFormatted, &frmMain::OpenFormattedResultInquiry},
        {mnuAssessment, &frmMain::btnAssessment_Click},
        {mnuOutPatient, &frmMain::cmdCharge_Click},
        {mnuInPatient, &frmMain::btnInRequest_Click},
        {mnuPharmacyRequest, &frmMain::btnPHRequest_Click},
        {mnuCSRRequest, &frmMain::btnCSRequest_Click},
        {mnuCreditMemo, &frmMain::mnuCreditMemo_Click},
        {mnuPFStat, &frmMain::mnuPFStat_Click},
        {mnuBAXUReports, &frmMain::mnuBAXUReports_Click},
        {mnuDailyProfFees, &frmMain::mnuDailyProfFees_Click},
        {DoctorPF, &frmMain::DoctorPF_Click},
        {DoctorPFReport, &frmMain::DoctorPFReport_Click},
        {cmbModifyRP, &frmMain::cmbModifyRP_Click},
        {cmbCathAdd, &frmMain::cmbCathAdd_Click},
        {cmdInventory, &frmMain::cmdInventory_Click},
        {invConsign, &frmMain::invConsign_Click},
        {cmbDp, &frmMain::cmbDp_Click},
    };
    for (const auto &[entry, handler] : commands) {
        on(entry, &forms::Menu::Click, handler);
    }
    // Acts as a click on the first panel button: both panels are hidden and the patient status
    // list opens. The lambda supplies the index that a menu click does not carry.
    on(mnuResultEntry, &forms::Menu::Click, [this] { cmdMain_Click(0); });
    // The older reports hand their code to the report's date dialog.
    const QList<std::pair<forms::Menu *, QString>> dateRangeReports{
        {mnuReportAudit, u"auditbaxu"_s},
        {mnuReportIncome, u"incomebaxu"_s},
        {mnuProfessional, u"professional"_s},
        {mnuGrossIncome, u"GROSSINCOME"_s},
        {mnuDailySummaryOPD, u"DAILYSUMMARY_OPD"_s},
        {mnuReportStat, u"statbaxu"_s},
        {mnuReportStatDoctor, u"statdocbaxu"_s},
        {mnuUnPF, u"UNPROFFEES"_s},
        {mnuReportDoctorContribution, u"doctorcontribution"_s},
        {mnuDiagnostic, u"DIAGNOSTICLOG"_s},
    };
    for (const auto &[entry, code] : dateRangeReports) {
        // The code is captured by value because the list is local and is gone by the time the menu
        // is clicked.
        on(entry, &forms::Menu::Click, [this, code] { OpenDateRangeReport(code); });
    }
    // These codes travel another way than the ones above: OpenDailyReport puts them in
    // gDailyReportCode for frmDaily instead of passing an input. A code moved between the two
    // lists would reach a different window.
    const QList<std::pair<forms::Menu *, QString>> dailyReports{
        {mnuDailyProfFees2, u"DAILYPROFFEES"_s},
        {mnuDischargePF, u"DAILYDISCHARGEPF"_s},
        {mnuDailyDischargeList, u"DAILYDISCHARGE"_s},
        {mnuDischargeNotice, u"DISCHARGENOTICE"_s},
    };
    for (const auto &[entry, code] : dailyReports) {
        on(entry, &forms::Menu::Click, [this, code] { OpenDailyReport(code); });
    }
}

// The pointer over a panel button and a double-click on the holiday label.
bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    // Returning true ends the event here, so the label does not handle the double-click as well.
    if (watched == lblHoliday && type == QEvent::MouseButtonDblClick) {
        runHandler([this] { lblHoliday_DblClick(); });
        return true;
    }
    // A disabled panel button does not switch panels. The event still goes on to the base class,
    // so the button keeps its normal handling. Repeated moves over one button cost little, because
    // cmdMain_MouseMove returns at once when the index has not changed.
    if (type == QEvent::Enter || type == QEvent::MouseMove) {
        for (const int index : cmdMain.indexes()) {
            if (watched == &cmdMain(index) && cmdMain(index).isEnabled()) {
                runHandler([this, index] { cmdMain_MouseMove(index); });
            }
        }
    }
    return Form::eventFilter(watched, event);
}

// Opening windows

void frmMain::openModal(const QString &window)
{
    forms::showWindowModal(window);
}

void frmMain::openModeless(const QString &window)
{
    // Uses the window's default instance rather than a new one for each click. Raising and
    // activating it after the show brings a window that is already open, but covered, back to the
    // front.
    forms::Form &shown = forms::defaultInstance(window, this);
    shown.showModeless();
    shown.raise();
    shown.activateWindow();
}

void frmMain::openModalWaiting(const QString &window)
{
    // The object needs a name: an unnamed temporary would be destroyed at the end of this
    // statement and the hourglass would vanish before the window opened. As a local it lasts until
    // the modal window closes.
    const WaitPointer wait(this);
    openModal(window);
}

void frmMain::openForSettingsUser(const QString &window)
{
    // The right is asked anew on each call, and a refused user gets the message without the window
    // being opened. The maintenance buttons for verification rights, user logs and user rights
    // share this gate.
    if (Session::currentUser().CheckUserSettings()) {
        openModal(window);
    } else {
        forms::MsgBox(u"Access Denied!"_s, forms::vbOKOnly | forms::vbExclamation, kLaunchersTitle);
    }
}

// Panel switching

void frmMain::cmdMain_Click(int Index)
{
    // Both panels are hidden first, so at most one is visible afterwards. Indexes 0 and 3 open a
    // window and leave both hidden; an unknown index only hides them.
    pctRequest->setVisible(false);
    pctMaintenance->setVisible(false);
    switch (Index) {
    case 0:
        openModeless(u"frmStatusPatientList"_s);
        break;
    case 1:
        pctRequest->setVisible(true);
        break;
    case 2:
        pctMaintenance->setVisible(true);
        break;
    case 3:
        openModeless(u"frmReportBrowser"_s);
        break;
    default:
        break;
    }
}

void frmMain::cmdMain_MouseMove(int Index)
{
    // Without this test each small move over a button would hide and show its panel again.
    // ResetCommandPanels sets the remembered index to -1, which matches no button, so the next
    // move counts as a new one.
    if (Index == m_hoveredPanel) {
        return;
    }
    m_hoveredPanel = Index;
    pctRequest->setVisible(false);
    pctMaintenance->setVisible(false);
    // Hovering switches panels but opens no window: moving from button 1 to button 2 replaces the
    // request panel with the maintenance panel, and moving on to 3 hides both.
    if (Index == 1) {
        pctRequest->setVisible(true);
    } else if (Index == 2) {
        pctMaintenance->setVisible(true);
    }
}

// The out-patient request opener

void frmMain::cmdCharge_Click()
{
    // These settings go to runHandler together with the whole opener below, so the prefix is not
    // limited to errors of the search: a failed lookup or a refused civil status while the window
    // is filled falls under it too.
    forms::ErrorBox box;
    box.prefix = u"Searcher DLL(Brevlin.dll) error: "_s;
    box.buttons = forms::vbOKCancel | forms::vbCritical;
    box.title = kLaunchersTitle;
    runHandler(
        [this] {
            if (!gDirodovSearch) {
                throw std::runtime_error("The radiology search is not loaded.");
            }
            // A false result ends the opener without a message. After a true one the picked
            // registration is in gDirodovSearch->Outpatient, which the checks below and
            // fillOutPatientWindow read.
            if (!gDirodovSearch->PatientListing(
                    QString(), components::clsRadioSearch::kOutpatientRegistrations, true)) {
                return;
            }
            const auto &op = gDirodovSearch->Outpatient;
            // The dates are compared as text, so BillingDate must have two-digit month and day and
            // a four-digit year to match. Today is taken from the server, not from the
            // workstation's clock. An empty date or one of another day lets the request go on.
            if (!op.BillingDate.isEmpty()
                && op.BillingDate == StoredProcs::GetServerDate().toString(u"MM/dd/yyyy"_s)) {
                forms::MsgBox(u"Cannot post charges because the patient's account has already"
                              u" been closed. \nPlease contact BILLING DEPARTMENT for further"
                              u" instructions."_s,
                              forms::vbOKOnly | forms::vbExclamation,
                              u"Closed Bill"_s);
                return;
            }
            // A personal account is recognised by its account number being the same text as the
            // hospital number. The refusal applies just where gRefusePersonalAccounts is set.
            if (gRefusePersonalAccounts && op.HospitalNumber == op.AccountNum) {
                forms::MsgBox(u"Patient`s with Personal Account is Not Allowed.\n"
                              u"Please Use Cash Assessment Entry Option for this Patient."_s,
                              forms::vbOKOnly | forms::vbInformation,
                              u"Message"_s);
                return;
            }
            // The window is filled completely before it is shown, so an exception during the
            // filling leaves no half-filled form on the screen.
            auto window = forms::createWindow(u"frmOutPatient"_s);
            fillOutPatientWindow(*window);
            forms::showModal(*window);
        },
        box);
}

// Hands the picked registration to the out-patient window: its keys first,
// then (the window loaded) the header boxes, as its load leaves them to us.
void frmMain::fillOutPatientWindow(forms::Form &window)
{
    // This is a reference into the shared search object, not a copy. Another search run during the
    // filling could change the patient halfway through, so none may be started here.
    const auto &op = gDirodovSearch->Outpatient;
    const auto set = [&window](const QString &name, const QVariant &value) {
        forms::setInput(window, name, value);
    };
    // Reads a value back from the window, so the combined boxes are built from what it now holds.
    // Age 34 and sex "M" give "34/Male" in txtAgeSex. The single boxes must therefore be set
    // before the combined ones.
    const auto text
        = [&window](const QString &name) { return forms::input(window, name).toString(); };
    set(u"IdNum"_s, op.Idnumber);
    set(u"HospNum"_s, op.HospitalNumber);
    window.load();
    set(u"txtHospNo"_s, op.HospitalNumber);
    set(u"txtOPDNo"_s, op.Idnumber);
    set(u"txtSname"_s, op.LastName);
    set(u"txtFname"_s, op.FirstName);
    set(u"txtMname"_s, op.MiddleName);
    set(u"txtRoomNo"_s, u"OPD"_s);
    set(u"txtBirth"_s, op.BirthDate);
    set(u"txtAge"_s, op.Age);
    set(u"txtAccountName"_s, StoredProcs::GetAccountDisplay(op.Idnumber));
    set(u"txtAccountNum"_s, StoredProcs::GetAccountNum(op.Idnumber));
    const QString company = StoredProcs::GetAccountCompany(op.Idnumber);
    set(u"txtAccount"_s, company);
    set(u"lblAccountName"_s, company);
    set(u"txtPhilhealth"_s, StoredProcs::GetOutPatientPhilHealthNum(op.Idnumber));
    // Exactly "M" selects the first option and "Male"; another value, an empty one included,
    // selects the second and "Female".
    const bool male = op.Sex == u"M";
    set(male ? u"optSex(0)"_s : u"optSex(1)"_s, true);
    set(u"txtGender"_s, male ? u"Male"_s : u"Female"_s);
    // An empty status selects option 1 and leaves txtCivil untouched. Otherwise option and text
    // come from the same index: status "6" selects optCivil(3) and writes "Widow/er".
    if (op.CivilStatus.isEmpty()) {
        set(u"optCivil(1)"_s, true);
    } else {
        const int index = civilStatusIndex(op.CivilStatus);
        set(u"optCivil(%1)"_s.arg(index), true);
        set(u"txtCivil"_s, kCivilStatus.at(index));
    }
    set(u"txtHouse"_s, op.HouseStreet);
    set(u"txtBarangay"_s, op.Barangay);
    set(u"txtTown"_s, QString(op.Town + u", "_s + op.Province));
    set(u"Account"_s, op.company);
    set(u"txtPhilhealth"_s, StoredProcs::GetOutPatientPhilHealthNum(op.Idnumber));
    set(u"CompanyClassID"_s, op.CompanyClassID);
    // The "0" is more than a default: it makes txtDoctorID non-empty, so the attending doctor's
    // lookup further down is skipped.
    if (gOutsideDoctors) {
        set(u"txtDoctorID"_s, u"0"_s);
    }
    set(u"txtDoctor"_s, QString());
    set(u"txtFileNumber"_s, ModFunc::GetFileNum(op.HospitalNumber.trimmed()));
    set(u"txtAgeSex"_s, QString(text(u"txtAge"_s) + u'/' + text(u"txtGender"_s)));
    set(u"txtAddress"_s,
        QString(text(u"txtHouse"_s) + u' ' + text(u"txtBarangay"_s) + u' ' + text(u"txtTown"_s)));
    // Tests the window's own value, so a doctor already set there, or the "0" above, is kept and
    // txtDoctor stays blank.
    if (text(u"txtDoctorID"_s).trimmed().isEmpty()) {
        set(u"txtDoctorID"_s, ModFunc::GetAttendingDoctor(op.Idnumber));
        // Read again because the lookup may have found nobody; then no name is looked up and
        // txtDoctor keeps the empty text set earlier.
        const QString doctor = text(u"txtDoctorID"_s).trimmed();
        if (!doctor.isEmpty()) {
            set(u"txtDoctor"_s, ModFunc::GetDoctorName(doctor));
        }
    }
}

// The request panel's other launchers

void frmMain::btnAssessment_Click()
{
    openModal(u"frmAssess"_s);
}

void frmMain::btnInRequest_Click()
{
    openModal(u"frmInPatient"_s);
}

void frmMain::btnPHRequest_Click()
{
    openModal(u"frmPHEntry"_s);
}

void frmMain::btnCSRequest_Click()
{
    openModal(u"frmCSEntry"_s);
}

void frmMain::btnBorrow_Click()
{
    OpenFilmBorrowing();
}

void frmMain::btnBorrowedFilmsStatus_Click()
{
    openModal(u"frmBorrowedFilmStatus"_s);
}

// The maintenance panel

void frmMain::btnFilms_Click()
{
    openModal(u"frmBuildFilms"_s);
}

void frmMain::btnExam_Click()
{
    openModal(u"frmExamBuild"_s);
}

void frmMain::btnInterpretation_Click()
{
    openModal(u"frmInterpretBuild"_s);
}

void frmMain::btnDefault_Click()
{
    openModal(u"frmRadiologist"_s);
}

void frmMain::cmdVerifyRights_Click()
{
    openForSettingsUser(u"frmVerifyRights"_s);
}

void frmMain::cmdDeleteResult_Click()
{
    PLogin();
}

void frmMain::cmdUserlogs_Click()
{
    openForSettingsUser(u"frmUserLogs"_s);
}

void frmMain::cmdAppointment_Click()
{
    openModal(u"frmScheduling"_s);
}

// The appointment list by patient name, where an appointment is also edited.
void frmMain::cmdAppointmentList_Click()
{
    // The same window also serves cmdAppoint_Click, which sets "SHOW". The global keeps its last
    // value, so the mode has to be set before each opening.
    gAppointmentMode = u"EDIT"_s;
    openModal(u"frmEditAppointment"_s);
}

void frmMain::cmdNewAppointment_Click()
{
    openModal(u"frmAppointment"_s);
}

void frmMain::cmdReceivableEntry_Click()
{
    clsCurrentUser &user = Session::currentUser();
    // Either right is enough. This is a separate check from the settings right that
    // openForSettingsUser asks for.
    if (user.HAVE_RIGHTS(u"S"_s) || user.HAVE_RIGHTS(u"A"_s)) {
        openModal(u"frmReceivableSearch"_s);
    } else {
        forms::MsgBox(
            u"Unauthorized Access."_s, forms::vbOKOnly | forms::vbCritical, kLaunchersTitle);
    }
}

void frmMain::cmdUserRights_Click()
{
    openForSettingsUser(u"frmUserRights"_s);
}

void frmMain::cmdCensus_Click()
{
    openModal(u"frmCensus"_s);
}

void frmMain::cmdFileNumbers_Click()
{
    openModal(u"frmFileNumbers"_s);
}

void frmMain::cmdLedger_Click()
{
    openModal(u"frmLedger"_s);
}

void frmMain::cmdSlip_Click()
{
    openModal(u"frmVerifySlip"_s);
}

void frmMain::cmdDuplicate_Click()
{
    // Opened modeless, so the user can go on working in the main window while it stays open. The
    // request form menu entry comes here too.
    openModeless(u"frmReprint"_s);
}

void frmMain::cmdWalkInUpdate_Click()
{
    openModal(u"frmWalkInUpdate"_s);
}

void frmMain::btnRequestEntry_Click()
{
    openModal(u"frmBackLog"_s);
}

void frmMain::btnDischargePatient_Click()
{
    OpenDischargeNotices();
}

void frmMain::btnAdjust_Click()
{
    // AdjustFilms takes no argument and passes this member on to films::AdjustFilms, so it must be
    // set before the call: 1 here, 2 from the waste button.
    FilmAdjustOrWaste = 1;
    AdjustFilms();
}

void frmMain::btnWaste_Click()
{
    FilmAdjustOrWaste = 2;
    AdjustFilms();
}

void frmMain::btnAssessmentStatus_Click()
{
    openModal(u"frmAssessStatus"_s);
}

void frmMain::btnCancellation_Click()
{
    OpenRequestCancellation();
}

// The strip's request buttons

void frmMain::cmdPackage_Click()
{
    // The package and prepaid buttons open the same window; the Mode input is what tells them
    // apart.
    forms::showWindowModal(u"frmRequestFormPackage"_s, {{u"Mode"_s, u"CLINICAL_MODULE"_s}});
}

void frmMain::cmdPrepaid_Click()
{
    forms::showWindowModal(u"frmRequestFormPackage"_s, {{u"Mode"_s, u"PREPAID_MODULE"_s}});
}

void frmMain::cmdScheduledRequests_Click()
{
    cmdAppointment_Click();
}

void frmMain::cmdAppoint_Click()
{
    // Set before the window is created and loaded, so that the mode is already in place for its
    // load.
    gAppointmentMode = u"SHOW"_s;
    auto window = forms::createWindow(u"frmEditAppointment"_s);
    // The load comes before the control changes, so that it cannot undo them.
    window->load();
    // In this mode Command1 is seen but cannot be pressed, cmdEdit is hidden, and cmdPresent is
    // shown and usable.
    setControl(*window, u"Command1"_s, false, true);
    setControl(*window, u"cmdEdit"_s, true, false);
    setControl(*window, u"cmdPresent"_s, true, true);
    forms::showModal(*window);
}

void frmMain::lblRequest_Click()
{
    openModal(u"frmRequestPrinting"_s);
}

void frmMain::cmdPendingReq_Click()
{
    const WaitPointer wait(this);
    // The character may be absent, hence the test. AnnouncePendingRequests gives it a long run of
    // gestures and sentences; it is stopped before the modal window opens, as the user is now
    // attending to the requests.
    if (Bonzi) {
        Bonzi->Stop();
    }
    openModal(u"frmNursingRequest"_s);
}

void frmMain::btnRequestStat_Click()
{
    openModalWaiting(u"frmRequestStatus"_s);
}

// Menu commands

void frmMain::mnuDefault_Click()
{
    openModal(u"frmDefaultRadio"_s);
}

void frmMain::mnuPendingRequest_Click()
{
    if (Bonzi) {
        Bonzi->Stop();
    }
    openModal(u"frmNursingRequest"_s);
}

// The turn-around-time master: the hospital's password, then the user
// library's right "A".
void frmMain::mnuTat_Click()
{
    const auto access = forms::showWindowModal(u"frmAccess"_s);
    // The result is read from the access window after it has closed, so the returned object must
    // be kept until here. The user's right is asked for only when the password step succeeded, and
    // both failures give the same message.
    if (forms::result(*access, u"CanAccess"_s).toBool()
        && Session::currentUser().HAVE_RIGHTS(u"A"_s)) {
        openModal(u"frmBuildTAT"_s);
    } else {
        forms::MsgBox(u"Access Denied!"_s, forms::vbOKOnly | forms::vbExclamation, u"Message"_s);
    }
}

void frmMain::mnuSetup_Click()
{
    // The same right as in openForSettingsUser, written out here because the refusal has its own
    // text and icon.
    if (Session::currentUser().CheckUserSettings()) {
        openModal(u"frmSetup"_s);
    } else {
        forms::MsgBox(u"System Settings Access Denied!"_s,
                      forms::vbOKOnly | forms::vbCritical,
                      kLaunchersTitle);
    }
}

// Rights editing from the menu checks the settings right as the button does:
// whoever may not change the settings may not change the rights either.
void frmMain::mnuUser_Click()
{
    openForSettingsUser(u"frmUserRights"_s);
}

void frmMain::mnuColorScheme_Click()
{
    openModal(u"frmColorScheme"_s);
}

void frmMain::mnuConsolidated_Click()
{
    openModal(u"frmAdmittedER"_s);
}

void frmMain::DoctorPF_Click()
{
    openModal(u"frmDoctorPF"_s);
}

void frmMain::DoctorPFReport_Click()
{
    // This report uses the date dialog that also takes an ID, so it does not go through
    // OpenDateRangeReport.
    forms::showWindowModal(u"frmDateRangeWithID"_s, {{u"ReportCode"_s, u"DOCTORPF"_s}});
}

void frmMain::cmbModifyRP_Click()
{
    openModal(u"frmChangeRequestDoc"_s);
}

void frmMain::cmbCathAdd_Click()
{
    openModal(u"frmCathLabCon"_s);
}

void frmMain::cmdInventory_Click()
{
    // The object may be absent, and calling Adjust through a null pointer would crash; the
    // exception gives a readable reason instead.
    if (!gInventory) {
        throw std::runtime_error("The inventory was not loaded for the user who started the"
                                 " program.");
    }
    gInventory->Adjust();
}

void frmMain::invConsign_Click()
{
    openModal(u"frmInvConsign"_s);
}

void frmMain::cmbDp_Click()
{
    openModal(u"frmChangeTitle"_s);
}

// The report entries

void frmMain::OpenDateRangeReport(const QString &reportCode)
{
    forms::showWindowModal(u"frmDateRange"_s, {{u"ReportCode"_s, reportCode}});
}

void frmMain::OpenDailyReport(const QString &reportCode)
{
    // frmDaily is opened without inputs, so the code goes through this global and must be set
    // first; otherwise the code of the previous daily report would still be there.
    gDailyReportCode = reportCode;
    openModal(u"frmDaily"_s);
}

// The professional-fee login: the report opens when someone signed in to the
// employee login and that person holds right 1. The right is the one of who
// signed in there, not of the program's user, so a clerk cannot open the fees
// with anyone's password.
bool frmMain::professionalFeeLogin()
{
    auto login = forms::createWindow(u"frmDeletePassword"_s);
    // Loaded before the remark is set, so that the load cannot overwrite the text.
    login->load();
    forms::setInput(*login, u"lblRemarks"_s, u"User Login Information needed."_s);
    forms::showModal(*login);
    // The results are read after the modal login has closed. The three conditions below run in
    // order, so the database is asked for right 1 only when the login was confirmed and names an
    // employee.
    const QString verified = forms::result(*login, u"VerifyID"_s).toString();
    // A login that names nobody proves nobody's right.
    if (forms::result(*login, u"OKProceed"_s).toBool() && !verified.trimmed().isEmpty()
        && MainWindowData::EmployeeHoldsRight(Session::currentConnection(), verified, 1)) {
        return true;
    }
    // A cancelled login, a blank name and a missing right all end here with the same message.
    forms::MsgBox(u"Insufficient User Rights."_s, forms::vbOKOnly);
    return false;
}

void frmMain::mnuDailyProfFees_Click()
{
    // The login is asked for at each use; nothing remembers an earlier success, and
    // mnuPFStat_Click asks separately.
    if (professionalFeeLogin()) {
        OpenDateRangeReport(u"PROFFEES"_s);
    }
}

void frmMain::mnuPFStat_Click()
{
    if (professionalFeeLogin()) {
        openModal(u"frmPFStat"_s);
    }
}

// The radiologic reports menu: modeless and without an owner, so the user
// returns to the main window while it stays open. It goes with the main window.
void frmMain::mnuBAXUReports_Click()
{
    // Must be asked before defaultInstance is called, because afterwards the window exists in
    // either case. It keeps the clean-up below to one connection for each window made, however
    // often the menu is used.
    const bool made = forms::findDefaultInstance(u"frmMammoRep"_s) == nullptr;
    forms::Form &menu = forms::defaultInstance(u"frmMammoRep"_s, nullptr);
    if (made) {
        // Without an owner the window is not deleted along with the main window, so this
        // connection does it. The user may have closed and destroyed it earlier: the guarded
        // pointer is then null and deleting it does nothing. With the menu as context object, the
        // connection also ends when the menu does.
        connect(this, &QObject::destroyed, &menu, [shown = QPointer<forms::Form>(&menu)] {
            delete shown.data();
        });
    }
    menu.showModeless();
    menu.raise();
    menu.activateWindow();
}
