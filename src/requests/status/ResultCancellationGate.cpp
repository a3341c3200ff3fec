/*
 * Puts a second sign-in in front of the window that cancels results. The supervisor's trimmed code
 * travels from the login through the rights check to the window as SupervisorCode, and a failed
 * sign-in, an empty code and a missing right all end in the same refusal.
 */
#include "requests/status/ResultCancellationGate.h"

#include "data/clsFunction.h"
#include "platform/components/clsAdminLogin.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/WindowLauncher.h"
#include "state/CurrentUser.h"
#include "state/Globals.h"
#include "state/UserRights.h"

using namespace Qt::StringLiterals;

namespace ResultCancellation {

void OpenThroughSupervisor()
{
    clsAdminLogin supervisor(Session::currentConnectionSource());
    supervisor.PasswordDeptCode = u"IMG"_s;
    supervisor.Passwordtitle = u"Cancel Result"_s;
    supervisor.ShowMain();
    const QString supervisorCode = supervisor.employeecode().trimmed();
    // Tested left to right, so the rights query runs only for a valid sign-in that has a code.
    if (supervisor.Valid() && !supervisorCode.isEmpty()
        && ModFunc::EmployeeHoldsRight(Session::currentConnection(), supervisorCode, 35)) {
        forms::showWindowModal(u"frmRequestNumEntry"_s, {{u"SupervisorCode"_s, supervisorCode}});
        return;
    }
    gFunctions().Update_LogFile(gEmployeeCode, u"Tried opening cancel result.; "_s);
    forms::MsgBox(
        u"Access Denied!"_s, forms::vbOKOnly | forms::vbExclamation, forms::systemTitle());
}

} // namespace ResultCancellation
