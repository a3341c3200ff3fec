// The main window's launchers that find a request first: the film counts, the
// film borrowing, the request cancellation and the formatted-result inquiry;
// and the cancel-result gate with its right check.
#include "data/PatientPickers.h"
#include "data/clsFunction.h"
#include "films/FilmRoutes.h"
#include "platform/forms/WindowLauncher.h"
#include "requests/status/ResultCancellationGate.h"
#include "session/LauncherServices.h"
#include "session/MainWindowData.h"
#include "session/MainWindowValues.h"
#include "session/frmMain.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Globals.h"


using namespace Qt::StringLiterals;

namespace {

const QString kFilmsTitle = forms::systemTitle();

} // namespace

// Films

void frmMain::AdjustFilms()
{
    films::AdjustFilms(
        FilmAdjustOrWaste, {gGtype, gRevenueID, gSectionForm}, ModFunc::SelectPatientRequest());
}

void frmMain::OpenFilmBorrowing()
{
    const QString requestNum = ModFunc::SelectPatientRequest();
    if (!requestNum.isEmpty()) {
        forms::showWindowModal(u"frmBorrow"_s, {{u"RequestNum"_s, requestNum}});
    }
}

// Request cancellation

void frmMain::OpenRequestCancellation()
{
    const auto found = Launchers::searchRequest(gRevenueID, true, QString());
    if (!found) {
        return;
    }
    auto window = forms::createWindow(u"frmCancellation"_s);
    forms::setInput(*window, u"RequestNum"_s, found->RequestNum);
    forms::setInput(*window, u"chargeslip"_s, found->RefNum);
    forms::setInput(*window, u"RequestNums"_s, found->RequestNumbers);
    if (forms::callCheck(*window, "CheckDeptCodeisSet", gRevenueID).value_or(false)) {
        MainWindowData::SetOwnDepartmentCode(Session::currentConnection(), gRevenueID);
    }
    // A window without the check (not yet available) is opened to say so.
    if (!forms::callCheck(*window, "CanCancelBilled", found->IdNum.trimmed()).value_or(true)) {
        forms::MsgBox(u"Cannot be canncelled patient is already billied/discharged"_s,
                      forms::vbOKOnly | forms::vbCritical,
                      kFilmsTitle);
        return;
    }
    gCancelRefNum = found->RefNum;
    gCancelRequestNums = found->RequestNumbers;
    forms::showModal(*window);
}

// The credit memo of a request the user finds or picks.
void frmMain::mnuCreditMemo_Click()
{
    const auto found = Launchers::searchRequest(gRevenueID, false, u" "_s);
    if (!found) {
        return;
    }
    forms::showWindowModal(u"frmCreditMemo"_s,
                           {{u"HospNum"_s, found->HospNum},
                            {u"IdNum"_s, found->IdNum},
                            {u"RefNum"_s, found->RefNum},
                            {u"TransDate"_s, found->TransDate},
                            {u"RoomID"_s, QString()}});
}

// The formatted-result inquiry lets the user pick a result and shows nothing
// for it yet: what it should show is not settled.
void frmMain::OpenFormattedResultInquiry()
{
    ModFunc::SelectPatientResult(QString());
}

// The cancel-result gate

// The supervisor's own sign-in and right check; the set-up window's button
// runs the same gate.
void frmMain::PLogin()
{
    ResultCancellation::OpenThroughSupervisor();
}

bool frmMain::GetPRights(const QString &employeeCode)
{
    return MainWindowData::EmployeeHoldsRight(Session::currentConnection(), employeeCode, 35);
}
