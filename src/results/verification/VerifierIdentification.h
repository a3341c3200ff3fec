// Who verifies a result: the three ways a verification identifies its verifier
// (fingerprint, password, administrator login), each a function of explicit
// inputs, and the rights every verifier so identified must hold.
//
// The result window calls identifyVerifier() at the point of its verification
// check where the verifier is identified, after the entry checks and the doctor
// rule (VerifyChecks.h); on acceptance it sets VerifierID to the verifier found
// and finishes the verification. None of these functions changes the signed-in
// session.
#pragma once

#include <QString>

#include <optional>

class frmFingerPrintScan;

namespace db {
class Connection;
}

namespace verification {

enum class Route { Fingerprint, Password, Administrator };

// The route the section's options choose: the first of fingerprint and password
// that is on, else the administrator login.
Route identificationRoute(bool byFingerPrint, bool byPassword);

// The fingerprint dialog for VerifierID: false at once, without the dialog, for
// an empty VerifierID. On acceptance VerifierID becomes the employee whose
// finger was accepted; otherwise it is left as it was.
bool VerifyThumbPrint(frmFingerPrintScan &dialog, QString &VerifierID);

// The password route: a sign-in dialog of its own, checked against the password
// table, repeated while the user answers Yes to "ID Mismatched. Try Again?"
// (someone else signed in) or "Access Denied! Try Again?" (nobody did). The
// employee must hold the department code given. Answers the verifier's code, or
// nothing when the user gave up. The signed-in user stays who he or she was.
// The dialog says it verifies, and names the result (subject). It belongs to no
// window: the session's end may delete the result window while it is open.
std::optional<QString> identifyByPassword(db::Connection &c,
                                          const QString &expectedVerifier,
                                          const QString &deptCode,
                                          const QString &subject = {});

// The administrator route: with the override login on (gLoginID) an
// administrator must sign in and becomes the verifier (nothing when refused,
// after the login's own message); otherwise the signed-in employee verifies.
std::optional<QString> identifyByAdministrator(bool loginId, const QString &currentEmployee);

// What the identification needs of the window and the section.
struct IdentifyRequest
{
    bool byFingerPrint = false;       // gVerifyByFingerPrint
    bool byPassword = false;          // gVerifyByPassword
    bool loginId = false;             // gLoginID
    QString verifierId;               // VerifierID, as the verification check set it
    QString currentEmployee;          // the signed-in employee (gCurrentUser.employeecode)
    QString passwordDeptCode;         // gSectionRevenueID
    QString section;                  // propRevenueID
    bool verifyRightsEnabled = false; // gVerifyRightsEnabled
    // The result the verification signs, as the password dialog names it.
    QString subject;
    frmFingerPrintScan *scanDialog = nullptr; // the program's dialog when null
};

struct Identification
{
    Route route = Route::Administrator;
    bool accepted = false;
    QString verifierId; // the verifier accepted (empty when not accepted)
};

// Identifies the verifier by the section's route, then checks that the verifier
// holds the verify right and, with verify rights by section on, the section's;
// a verifier without them is refused with the reason shown.
Identification identifyVerifier(db::Connection &c, const IdentifyRequest &request);

} // namespace verification
