/*
 * Runs the administrator sign-in and decides whose code an action is recorded under. A successful
 * sign-in stores its employee code in gOverrideEmployeeCode, which ActingEmployeeCode returns
 * while gLoginID is on; a caller therefore needs approval before it asks for the acting employee.
 */
#include "state/AdministratorOverride.h"

#include "platform/components/clsAdminLogin.h"
#include "platform/forms/MsgBox.h"
#include "state/AppDb.h"
#include "state/CurrentUser.h"
#include "state/RadioSetup.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

RIS_DEFINE_PROGRAM_VALUES(administratorOverride, RIS_ADMINISTRATOR_OVERRIDE_VALUES)
std::unique_ptr<clsAdminLogin> gRightsLogin;

std::unique_ptr<clsAdminLogin> makeRightsLogin()
{
    // The component gets a function instead of a connection, so it can be created before anyone is
    // signed in; appDb() throws only when called without a connection.
    return std::make_unique<clsAdminLogin>([]() -> db::Connection & { return appDb(); });
}

namespace ModFunc {

bool VerifyAdministrator()
{
    if (!gRightsLogin) {
        throw std::logic_error("The administrator login component has not been created.");
    }
    // All four are written before every dialog, so nothing of an earlier call counts.
    gRightsLogin->PasswordDeptCode = u"00"_s;
    gRightsLogin->PasswordRightCode = u"1"_s;
    gRightsLogin->employeerightcode = u"30"_s;
    gRightsLogin->Passwordtitle = u"Administrator Rights Only"_s;
    gRightsLogin->ShowMain();
    if (gRightsLogin->Valid()) {
        gOverrideEmployeeCode = gRightsLogin->employeecode();
        return true;
    }
    forms::MsgBox(u"Access denied!"_s, forms::vbInformation, u"Unauthorized user"_s);
    return false;
}

QString ActingEmployeeCode()
{
    return gLoginID ? gOverrideEmployeeCode : Session::currentEmployeeCode();
}

bool administratorApproves()
{
    // The short circuit keeps the dialog from opening when gLoginID is off.
    return !gLoginID || VerifyAdministrator();
}

} // namespace ModFunc
