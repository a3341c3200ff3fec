/*
 * Establishes who is verifying a result and whether that employee may. identifyVerifier() picks
 * one of three routes, each of which yields an employee code or nothing, and passes an accepted
 * code through one common rights check. Only then is the result marked accepted.
 */
#include "results/verification/VerifierIdentification.h"

#include "platform/components/Credentials.h"
#include "platform/components/LoginDialog.h"
#include "platform/forms/MsgBox.h"
#include "results/verification/VerifyChecks.h"
#include "results/verification/frmFingerPrintScan.h"
#include "state/AdministratorOverride.h"

using namespace Qt::StringLiterals;

namespace verification {

namespace {

const QString kIdentificationTitle = forms::systemTitle();

bool sameEmployee(const QString &a, const QString &b)
{
    // Employee codes sign in without regard to case.
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

Route identificationRoute(bool byFingerPrint, bool byPassword)
{
    // The fingerprint wins when both flags are set; the administrator route is left for when
    // neither is.
    if (byFingerPrint) {
        return Route::Fingerprint;
    }
    return byPassword ? Route::Password : Route::Administrator;
}

bool VerifyThumbPrint(frmFingerPrintScan &dialog, QString &VerifierID)
{
    // VerifierID is both input and output: an empty one is refused before the dialog opens, and it
    // is overwritten only after a successful scan.
    if (VerifierID.isEmpty()) {
        return false;
    }
    forms::showModal(dialog);
    if (!dialog.OkFingerPrint) {
        return false;
    }
    VerifierID = dialog.Verifier;
    return true;
}

std::optional<QString> identifyByPassword(db::Connection &c,
                                          const QString &expectedVerifier,
                                          const QString &deptCode,
                                          const QString &subject)
{
    for (;;) {
        // Declared inside the loop, so each retry starts with nobody signed in.
        std::optional<credentials::Employee> who;
        components::LoginDialog dialog(
            u"Verify Result"_s,
            [&](const QString &code, const QString &password) {
                // Writes to who by reference, which works because showModal() below runs within
                // this same pass of the loop.
                who = credentials::signIn(c, code, password, {deptCode, {}, {}});
                return who ? components::LoginDialog::Outcome::SignedIn
                           : components::LoginDialog::Outcome::Refused;
            });
        dialog.setSubject(subject);
        forms::showModal(dialog);
        // A valid sign-in is not enough: it must also belong to the expected verifier.
        if (who && sameEmployee(who->code, expectedVerifier)) {
            return who->code;
        }
        const QString question
            = who ? u"ID Mismatched. Try Again?"_s : u"Access Denied! Try Again?"_s;
        if (forms::MsgBox(question,
                          forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton1,
                          kIdentificationTitle)
            != forms::vbYes) {
            return std::nullopt;
        }
    }
}

std::optional<QString> identifyByAdministrator(bool loginId, const QString &currentEmployee)
{
    if (!loginId) {
        // Without loginId no dialog is shown and the current employee is taken as the verifier.
        return currentEmployee;
    }
    if (!ModFunc::VerifyAdministrator()) {
        return std::nullopt;
    }
    // Read only after VerifyAdministrator() has returned true.
    return gOverrideEmployeeCode;
}

Identification identifyVerifier(db::Connection &c, const IdentifyRequest &request)
{
    Identification result;
    result.route = identificationRoute(request.byFingerPrint, request.byPassword);
    std::optional<QString> verifier;
    switch (result.route) {
    case Route::Fingerprint: {
        // A copy, because VerifyThumbPrint() writes to its argument while the request is const.
        QString id = request.verifierId;
        auto &dialog = request.scanDialog ? *request.scanDialog : frmFingerPrintScan::shared();
        if (VerifyThumbPrint(dialog, id)) {
            verifier = id;
        }
        break;
    }
    case Route::Password:
        verifier
            = identifyByPassword(c, request.verifierId, request.passwordDeptCode, request.subject);
        break;
    case Route::Administrator:
        verifier = identifyByAdministrator(request.loginId, request.currentEmployee);
        break;
    }
    if (!verifier) {
        // accepted has not been set at this point, but route already tells the caller which way
        // was tried.
        return result;
    }
    // Whoever a route accepted verifies only with the rights a verifier needs.
    if (const auto refusal
        = verifierRightsRefusal(c, *verifier, request.section, request.verifyRightsEnabled)) {
        // The message is shown here, so the caller gets just the unaccepted result, with no
        // verifier code in it.
        refusal->show();
        return result;
    }
    result.accepted = true;
    result.verifierId = *verifier;
    return result;
}

} // namespace verification
