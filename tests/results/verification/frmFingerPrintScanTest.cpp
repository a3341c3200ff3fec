// The verifier's fingerprint dialog played as a user: a scan accepted, another
// finger refused, the second of two enrolled fingers, an empty or unknown code,
// prints of another reader, Esc, the OPD password, and no reader at all.
#include "results/verification/frmFingerPrintScan.h"

#include "VerificationFixture.h"
#include "data/OpdPassword.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Keys.h"
#include "results/verification/FingerprintStore.h"
#include "results/verification/VerifierIdentification.h"
#include "state/Globals.h"
#include "state/UserRights.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;
using verification::VerifyThumbPrint;

namespace {

const QString kNotAccepted
    = u"Cannot continue to process your request. FINGERPRINT NOT ACCEPTED."_s;

class frmFingerPrintScanTest : public verificationtest::VerificationTest
{
protected:
    void SetUp() override
    {
        VerificationTest::SetUp();
        gEmployeeCode = u"D100"_s; // the signed-in radiologist
        enrol(u"D100"_s, u"RI"_s, u"reyes-right-index"_s);
    }

    // Opens the dialog for the verifier id and runs the step in it.
    bool scan(QString &verifierId, const std::function<void(frmFingerPrintScan &)> &step)
    {
        ModalScript modal;
        modal.on<frmFingerPrintScan>(step);
        return VerifyThumbPrint(m_dialog, verifierId);
    }

    static void press(frmFingerPrintScan &w, int key)
    {
        int KeyAscii = key;
        w.txtUserID_KeyPress(KeyAscii);
    }

    frmFingerPrintScan m_dialog;
};

TEST_P(frmFingerPrintScanTest, TheSignedInDoctorsFingerIsAccepted)
{
    QString verifierId = u"D100"_s;
    EXPECT_TRUE(scan(verifierId, [&](frmFingerPrintScan &w) {
        EXPECT_EQ(w.caption(), u"Biometric Verification"_s);
        EXPECT_EQ(w.txtUserID->text(), u"D100"_s); // filled at activation
        EXPECT_TRUE(w.lblQuality->text().isEmpty());
        reader().placeFinger(u"reyes-right-index"_s);
        EXPECT_EQ(w.lblEvents->text(), u"Fingerprint Accepted."_s);
        EXPECT_FALSE(w.isLoaded()); // closed at once
    }));
    EXPECT_EQ(verifierId, u"D100"_s);
    EXPECT_TRUE(m_dialog.OkFingerPrint);
    EXPECT_FALSE(reader().isIdentifying());
}

TEST_P(frmFingerPrintScanTest, AnotherFingerIsRefusedAndTheDialogWaitsForTheNext)
{
    enrol(u"D200"_s, u"LT"_s, u"lim-left-thumb"_s);
    QString verifierId = u"D100"_s;
    EXPECT_TRUE(scan(verifierId, [&](frmFingerPrintScan &w) {
        reader().placeFinger(u"lim-left-thumb"_s); // someone else's finger
        EXPECT_EQ(w.lblEvents->text(), kNotAccepted);
        EXPECT_TRUE(w.isLoaded());
        // The code is changed to the other doctor's, whose finger then matches.
        w.txtUserID->setText(u"  D200 "_s);
        reader().placeFinger(u"lim-left-thumb"_s);
    }));
    // The code as typed, blanks and all, as the dialog hands it back.
    EXPECT_EQ(verifierId, u"  D200 "_s);
}

TEST_P(frmFingerPrintScanTest, TheSecondOfTwoEnrolledFingersMatches)
{
    enrol(u"D100"_s, u"LI"_s, u"reyes-left-index"_s);
    QString verifierId = u"D100"_s;
    EXPECT_TRUE(scan(verifierId, [&](frmFingerPrintScan &w) {
        reader().placeFinger(u"reyes-left-index"_s);
        EXPECT_EQ(w.lblEvents->text(), u"Fingerprint Accepted."_s);
    }));
}

TEST_P(frmFingerPrintScanTest, EmptyOrUnknownCodesAndForeignPrintsAcceptNobody)
{
    enrol(u"D200"_s, u"LT"_s, u"lim-left-thumb"_s, u"some-usb-driver"_s);
    QString verifierId = u"D100"_s;
    EXPECT_FALSE(scan(verifierId, [&](frmFingerPrintScan &w) {
        w.txtUserID->setText(u"   "_s);
        reader().placeFinger(u"reyes-right-index"_s);
        EXPECT_EQ(w.lblEvents->text(),
                  u"Please input first the Doctor Code then scan fingerprint."_s);
        w.txtUserID->setText(u"NOBODY"_s);
        reader().placeFinger(u"reyes-right-index"_s);
        EXPECT_EQ(w.lblEvents->text(), u"No registered fingerprint found!"_s);
        // Dr. Lim's only print was made by another reader's driver.
        w.txtUserID->setText(u"D200"_s);
        reader().placeFinger(u"lim-left-thumb"_s);
        EXPECT_EQ(w.lblEvents->text(), u"No registered fingerprint found!"_s);
        press(w, forms::vbKeyEscape);
        EXPECT_FALSE(w.isLoaded());
    }));
    EXPECT_EQ(verifierId, u"D100"_s); // left as it was
    EXPECT_FALSE(reader().isIdentifying());
}

TEST_P(frmFingerPrintScanTest, OpdPasswordClosesWithoutAcceptingAndKeepsTheVerifyRight)
{
    OpdPassword::set(db(), u"Opd-2026"_s);
    gRightVerifyResult = true;
    QString verifierId = u"D100"_s;
    PromptScript prompts;
    prompts.expect(u"Invalid Password."_s);
    EXPECT_FALSE(scan(verifierId, [&](frmFingerPrintScan &w) {
        w.txtUserID->setText(u"opd-2026"_s); // case counts
        press(w, forms::vbKeyReturn);
        EXPECT_TRUE(w.isLoaded());
        w.txtUserID->setText(u"Opd-2026"_s);
        press(w, forms::vbKeyReturn);
        EXPECT_FALSE(w.isLoaded());
    }));
    EXPECT_FALSE(m_dialog.OkFingerPrint);
    EXPECT_TRUE(gRightVerifyResult);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown().first().buttons, forms::vbOKOnly); // no icon
    // The hospital row keeps only the hash.
    const QString stored
        = db().scalar(u"SELECT OPDPasswordHash FROM patient_data.tbHospitalInfo"_s).toText();
    EXPECT_FALSE(stored.contains(u"Opd-2026"_s));
    EXPECT_TRUE(stored.startsWith(u"$argon2id$"_s));
}

TEST_P(frmFingerPrintScanTest, NoReaderAttachedStillLetsTheUserLeave)
{
    reader().setAttached(false);
    QString verifierId = u"D100"_s;
    EXPECT_FALSE(scan(verifierId, [&](frmFingerPrintScan &w) {
        EXPECT_EQ(w.lblEvents->text(), u"Device disconnected. Check connection."_s);
        press(w, forms::vbKeyEscape);
    }));
}

TEST_P(frmFingerPrintScanTest, AnEmptyVerifierIdNeverOpensTheDialog)
{
    QString verifierId;
    ModalScript modal; // any modal window would fail the test
    EXPECT_FALSE(VerifyThumbPrint(m_dialog, verifierId));
    EXPECT_TRUE(modal.shown().isEmpty());
}

TEST_P(frmFingerPrintScanTest, ASecondOpeningStartsUnacceptedAndKeepsTheLastVerifier)
{
    QString verifierId = u"D100"_s;
    ASSERT_TRUE(scan(verifierId,
                     [&](frmFingerPrintScan &) { reader().placeFinger(u"reyes-right-index"_s); }));
    EXPECT_FALSE(scan(verifierId, [&](frmFingerPrintScan &w) {
        EXPECT_FALSE(w.OkFingerPrint);
        EXPECT_EQ(w.Verifier, u"D100"_s);
        w.unload(); // the close box
    }));
}

RIS_INSTANTIATE_DB_TEST(frmFingerPrintScanTest);

} // namespace
