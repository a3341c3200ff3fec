// The one way into the verified-result cancellation, for the main window's
// command and the set-up window's button alike: a supervisor signs in to a
// login of its own (department "IMG") and must hold right 35. The session
// stays the signed-in user's whatever the answer; the cancellation window is
// handed the supervisor's code as the employee who authorises it.
#pragma once

namespace ResultCancellation {

// Asks for the supervisor's sign-in and opens frmRequestNumEntry modally for
// a supervisor holding right 35. Otherwise appends "Tried opening cancel
// result.; " to the signed-in user's activity trail and shows "Access Denied!".
// A database failure of the check reaches the caller's handler.
void OpenThroughSupervisor();

} // namespace ResultCancellation
