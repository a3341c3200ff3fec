// The three ways a verification identifies its verifier, played through their
// dialogs: who is accepted, who is refused, what a refusal leaves, and that the
// signed-in session never changes.
#include "results/verification/VerifierIdentification.h"

#include "VerificationFixture.h"
#include "platform/components/LoginDialog.h"
#include "platform/forms/Controls.h"
#include "results/verification/frmFingerPrintScan.h"
#include "state/AdministratorOverride.h"
#include "state/CurrentUser.h"
#include "state/Globals.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using components::LoginDialog;
using forms::test::ModalScript;
using forms::test::PromptScript;
using verification::Route;

namespace {

const QString kIdMismatched = u"ID Mismatched. Try Again?"_s;
const QString kAccessDenied = u"Access Denied! Try Again?"_s;

// Returns a step that fills in the login dialog when it opens. The code and password are captured
// by value because the step runs after this call has returned. The cast is valid only if the step
// is registered for LoginDialog.
ModalScript::Step signingIn(const QString &code, const QString &password = signintest::kPassword)
{
    return [code, password](forms::Form &f) {
        signintest::signInWith(static_cast<LoginDialog &>(f), code, password);
    };
}

// Signs in D100 and enrols one finger each for D100 and the clerk D300. Tests start from request()
// and change only the fields they are about.
class VerifierIdentificationTest : public verificationtest::VerificationTest
{
protected:
    void SetUp() override
    {
        VerificationTest::SetUp();
        gEmployeeCode = u"D100"_s;
        enrol(u"D100"_s, u"RI"_s, u"reyes"_s);
        enrol(u"D300"_s, u"RI"_s, u"cruz"_s);
    }

    // Builds a request in which the verifier and the signed-in employee are both D100 and the
    // section is X-ray. With both flags false it leads to the administrator route. The override
    // login and the rights by section keep their defaults, so a test that needs them must switch
    // them on.
    verification::IdentifyRequest request(bool fingerprint, bool password)
    {
        verification::IdentifyRequest r;
        r.byFingerPrint = fingerprint;
        r.byPassword = password;
        r.verifierId = u"D100"_s;
        r.currentEmployee = u"D100"_s;
        r.passwordDeptCode = u"XR"_s;
        r.section = u"XR"_s;
        r.scanDialog = &m_scan;
        return r;
    }

    // The request holds only a pointer to this dialog, so it lives in the fixture and outlasts
    // each identifyVerifier call.
    frmFingerPrintScan m_scan;
};

// Fingerprint wins when both options are on, password comes next, and the administrator route is
// what remains when both are off.
TEST(VerifierRouteTest, TheFirstOptionThatIsOnChoosesTheRoute)
{
    EXPECT_EQ(verification::identificationRoute(true, true), Route::Fingerprint);
    EXPECT_EQ(verification::identificationRoute(false, true), Route::Password);
    EXPECT_EQ(verification::identificationRoute(false, false), Route::Administrator);
}

TEST_P(VerifierIdentificationTest, FingerprintRouteAcceptsTheScannedDoctor)
{
    ModalScript modal;
    // No code is typed here: the dialog fills in D100 from the request, and the finger matches the
    // print enrolled for D100 in SetUp.
    modal.on<frmFingerPrintScan>([&](frmFingerPrintScan &) { reader().placeFinger(u"reyes"_s); });
    const auto found = verification::identifyVerifier(db(), request(true, true));
    EXPECT_EQ(found.route, Route::Fingerprint);
    EXPECT_TRUE(found.accepted);
    EXPECT_EQ(found.verifierId, u"D100"_s);
}

TEST_P(VerifierIdentificationTest, AFingerAcceptedStillNeedsTheVerifyRight)
{
    // The clerk's own finger is accepted, but the clerk may not verify.
    PromptScript prompts;
    prompts.expect(u"The user who's trying to verify the result has no right to verify results."_s);
    ModalScript modal;
    modal.on<frmFingerPrintScan>([&](frmFingerPrintScan &w) {
        // The typed code replaces D100, so the finger is compared with the clerk's print and
        // matches. The refusal then comes from the rights, as D300 holds only right 4 and not 6.
        w.txtUserID->setText(u"D300"_s);
        reader().placeFinger(u"cruz"_s);
    });
    const auto found = verification::identifyVerifier(db(), request(true, false));
    EXPECT_FALSE(found.accepted);
    EXPECT_TRUE(found.verifierId.isEmpty());
}

TEST_P(VerifierIdentificationTest, FingerprintCancelledAcceptsNobody)
{
    ModalScript modal;
    // Closing the dialog before any finger is placed counts as a refusal, and no message is
    // expected.
    modal.on<frmFingerPrintScan>([](frmFingerPrintScan &w) { w.unload(); });
    const auto found = verification::identifyVerifier(db(), request(true, false));
    EXPECT_FALSE(found.accepted);
}

TEST_P(VerifierIdentificationTest, PasswordRouteRetriesUntilTheVerifierSignsIn)
{
    PromptScript prompts;
    // Two failed logins give two questions, each answered Yes to open the login again. The third
    // login succeeds and asks nothing. The texts differ: a wrong person is a mismatch, while the
    // right person with a wrong password is denied access.
    prompts.expect(kIdMismatched, forms::vbYes).expect(kAccessDenied, forms::vbYes);
    ModalScript modal;
    modal
        .on<LoginDialog>(signingIn(u"D200"_s))             // another doctor
        .on<LoginDialog>(signingIn(u"D100"_s, u"wrong"_s)) // a wrong password
        .on<LoginDialog>(signingIn(u"d100"_s));            // the verifier, any case
    const auto found = verification::identifyVerifier(db(), request(false, true));
    EXPECT_EQ(found.route, Route::Password);
    EXPECT_TRUE(found.accepted);
    // The code was typed as d100, yet the result carries D100.
    EXPECT_EQ(found.verifierId, u"D100"_s);
    EXPECT_EQ(prompts.shown().at(0).title, u"Rudozudazo Vidozev Evizuv"_s);
    EXPECT_EQ(prompts.shown().at(0).icon(), forms::vbExclamation);
    EXPECT_EQ(prompts.shown().at(0).buttonSet(), forms::vbYesNo);
}

TEST_P(VerifierIdentificationTest, PasswordRouteAnsweredNoAcceptsNobodyAndKeepsTheSession)
{
    gEmployeeCode = u"D100"_s;
    PromptScript prompts;
    // Answering No ends the loop, so one login step is enough.
    prompts.expect(kIdMismatched, forms::vbNo);
    ModalScript modal;
    modal.on<LoginDialog>(signingIn(u"D200"_s));
    const auto found = verification::identifyVerifier(db(), request(false, true));
    EXPECT_FALSE(found.accepted);
    // Another doctor signed in to the dialog: the program's user is still the same.
    EXPECT_EQ(Session::currentEmployeeCode(), u"D100"_s);
}

TEST_P(VerifierIdentificationTest, PasswordRouteNeedsTheSectionsDepartmentCode)
{
    // The administrator has the right password but no access to the X-ray department.
    auto r = request(false, true);
    // Making A900 the expected verifier gets the login past the mismatch check. What is left to
    // refuse it is the department code XR, hence the access message and not the mismatch one.
    r.verifierId = u"A900"_s;
    PromptScript prompts;
    prompts.expect(kAccessDenied, forms::vbNo);
    ModalScript modal;
    modal.on<LoginDialog>(signingIn(u"A900"_s));
    EXPECT_FALSE(verification::identifyVerifier(db(), r).accepted);
}

TEST_P(VerifierIdentificationTest, AdministratorRouteWithAndWithoutTheOverrideLogin)
{
    // Without the override login the signed-in doctor verifies.
    auto found = verification::identifyVerifier(db(), request(false, false));
    EXPECT_EQ(found.route, Route::Administrator);
    EXPECT_TRUE(found.accepted);
    EXPECT_EQ(found.verifierId, u"D100"_s);

    // With it the administrator who signs in verifies, and must hold right 6.
    auto r = request(false, false);
    r.loginId = true;
    // Signing in is not enough on this route: the administrator who is accepted becomes the
    // verifier and goes through the same check for right 6, so the right is granted first.
    db().execute(u"INSERT INTO radiology.tbRadioUserRights (EmployeeID, EmployeeRights)"
                 u" VALUES ('A900', '|6')"_s);
    ModalScript modal;
    modal.on<LoginDialog>(signingIn(u"A900"_s));
    found = verification::identifyVerifier(db(), r);
    EXPECT_TRUE(found.accepted);
    EXPECT_EQ(found.verifierId, u"A900"_s);
    // The override login leaves its employee code in this global, apart from the signed-in
    // employee's own code.
    EXPECT_EQ(gOverrideEmployeeCode, u"A900"_s);

    // A refused login: the login's own message, nobody accepted.
    PromptScript prompts;
    prompts.expect(u"Access denied!"_s);
    // The request still has the override login on. The script's earlier step was used up by A900,
    // so a new one is queued for this login.
    modal.on<LoginDialog>(signingIn(u"C100"_s));
    EXPECT_FALSE(verification::identifyVerifier(db(), r).accepted);
}

TEST_P(VerifierIdentificationTest, VerifyRightsBySectionApplyToEveryRoute)
{
    auto r = request(false, false);
    r.verifyRightsEnabled = true;
    // D100's verify rights hold type 1, which is X-ray, so section XR passes. The same request
    // with CT is refused below although D100 still has right 6.
    EXPECT_TRUE(verification::identifyVerifier(db(), r).accepted); // X-ray is listed
    r.section = u"CT"_s;
    PromptScript prompts;
    prompts.expect(u"The user who's trying to verify the result has no right to verify results of"
                   u" this section."_s);
    EXPECT_FALSE(verification::identifyVerifier(db(), r).accepted);
}

// GoogleTest runs TEST_P bodies only once their suite is instantiated, so this line must stay for
// the tests above to run.
RIS_INSTANTIATE_DB_TEST(VerifierIdentificationTest);

} // namespace
