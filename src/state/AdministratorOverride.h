// The administrator override: a section can require an administrator to sign in
// before each saving or changing action, and that administrator is then the
// acting employee of the action's saves and audit rows.
//
// Calling protocol of every gated action: make the handler's own input checks
// first; then, only when the section option gLoginID (data/RadioSetup.h) is on,
// call ModFunc::VerifyAdministrator (administratorApproves() does both) and
// abandon the action without a further message when it answers false; record
// ModFunc::ActingEmployeeCode() as the action's user. The activity trail keeps
// gEmployeeCode.
#pragma once

#include "platform/base/ProgramValues.h"

#include <QString>

#include <memory>

class clsAdminLogin;

// gOverrideEmployeeCode: the administrator who passed the last override of this
// run: empty at start, replaced by each success, never cleared by a refusal or a
// log-off.
#define RIS_ADMINISTRATOR_OVERRIDE_VALUES(X) X(QString, gOverrideEmployeeCode, )
RIS_DECLARE_PROGRAM_VALUES(RIS_ADMINISTRATOR_OVERRIDE_VALUES)
// The administrator login component, created once at start-up.
extern std::unique_ptr<clsAdminLogin> gRightsLogin;

// An administrator login component that checks on the program's connection.
std::unique_ptr<clsAdminLogin> makeRightsLogin();

namespace ModFunc {

// Asks for an administrator's sign-in (department "00", right "1", employee
// right "30"). True when one signed in: gOverrideEmployeeCode is then that
// administrator. Otherwise shows "Access denied!" (title "Unauthorized user")
// and answers false, leaving gOverrideEmployeeCode as it was. Has no error
// handler: a failure of the component reaches the calling handler. Throws
// std::logic_error when gRightsLogin has not been created.
bool VerifyAdministrator();

// The employee an action records as its user: gOverrideEmployeeCode while
// gLoginID is on, else the current user's employee (Session::currentEmployeeCode).
QString ActingEmployeeCode();

// True when the action may go on: always when gLoginID is off (no dialog),
// else VerifyAdministrator's answer.
bool administratorApproves();

} // namespace ModFunc
