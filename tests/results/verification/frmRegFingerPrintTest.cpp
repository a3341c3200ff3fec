// Fingerprint enrolment played as a user: the settings right, the users list,
// a capture in four good samples with the quality texts, the save that
// replaces a finger in one go with its audit row, New discarding a capture,
// and the refusals.
#include "results/verification/frmRegFingerPrint.h"

#include "VerificationFixture.h"
#include "platform/components/LoginDialog.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "support/TextLengthRule.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QGroupBox>
#include <QLabel>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using devices::ScanQuality;
using forms::test::PromptScript;

namespace {

// Plays fingerprint enrolment through the form's own handlers, with a simulated reader in place of
// a device. A test loads the form, feeds it samples, picks a finger and clicks Save, then reads
// the stored rows back by SQL instead of relying on what the form displays. The order matters: New
// has to come before the samples, and the finger is picked after New because New clears it.
// Messages are scripted, so each expected text is queued before the click or load that raises it.
class frmRegFingerPrintTest : public verificationtest::VerificationTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the code assigned below is the one in force when a test
        // body starts.
        VerificationTest::SetUp();
        gEmployeeCode = u"A900"_s; // may change settings
    }

    // Four good samples of the finger and the print is ready.
    void capture(frmRegFingerPrint &w, const QString &finger)
    {
        // New begins an empty enrolment and clears the chosen finger, so tests call chooseFinger
        // after this helper and not before it.
        w.cmdNew_Click();
        for (int i = 0; i < 4; ++i) {
            reader().placeFinger(finger);
        }
        // A fatal assertion returns from this helper only; the calling test goes on with its next
        // line.
        ASSERT_TRUE(w.hasTemplate());
    }

    // Goes through the button's click so the form reacts as it does to a user. Index 0 is stored
    // as LT and index 5 as RT.
    void chooseFinger(frmRegFingerPrint &w, int index) { w.optFinger(index).click(); }

    QString storedDriver(const QString &employee, const QString &finger)
    {
        return db()
            .scalar(u"SELECT Driver FROM radiology.tbFingerPrint WHERE Empnum = ? AND Finger = ?"_s,
                    {employee, finger})
            .toText();
    }
    // Comparing these bytes with printOf(finger) tells which capture is stored, which a row count
    // alone can't show.
    QByteArray storedPrint(const QString &employee, const QString &finger)
    {
        return db()
            .scalar(u"SELECT FingerPrint FROM radiology.tbFingerPrint"
                    u" WHERE Empnum = ? AND Finger = ?"_s,
                    {employee, finger})
            .toBytes();
    }
    // Joins each row as employee|module|action. LogDate alone sorts them, so rows of the same
    // instant have no fixed order.
    QStringList auditTexts()
    {
        QStringList texts;
        for (const auto &row : db().select(u"SELECT EmployeeID, Module, Action FROM"
                                           u" build_file.tbLogUserUpdate ORDER BY LogDate"_s)) {
            texts.append(row[0].toText() + u'|' + row[1].toText() + u'|' + row[2].toText());
        }
        return texts;
    }
};

TEST_P(frmRegFingerPrintTest, OnlyAUserWhoMayChangeSettingsOpensIt)
{
    // Replaces the A900 of the set-up before the form exists, because the right is checked during
    // load.
    gEmployeeCode = u"C100"_s;
    PromptScript prompts;
    prompts.expect(u"Access Denied!"_s);
    frmRegFingerPrint w;
    w.load();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(prompts.shown().first().title, u"Rudozudazo Vidozev Evizuv"_s);
}

TEST_P(frmRegFingerPrintTest, EnrolsAFingerPickedFromTheUsersList)
{
    frmRegFingerPrint w;
    w.load();
    ASSERT_TRUE(w.isLoaded());
    EXPECT_EQ(w.caption(), u"Finger Print Scanning"_s);

    // Find Dr. Reyes by a part of the name, pick him from the list.
    w.txtRadioID->setText(u"rey"_s);
    // The grid counts its heading, so 2 rows mean one match, and row 1 is that match.
    w.cmdRadio_Click();
    ASSERT_FALSE(w.fmeUsers->isHidden());
    ASSERT_EQ(w.grdUsers->Rows(), 2);
    EXPECT_EQ(w.grdUsers->TextMatrix(0, 1), u"Employee Code"_s);
    w.grdUsers->setRow(1);
    w.grdUsers_DblClick();
    EXPECT_EQ(w.txtRadioID->text(), u"D100"_s);
    // The comparison is exact, including the blank at the end.
    EXPECT_EQ(w.txtRadio->text(), u"Reyes, Ana "_s);
    EXPECT_TRUE(w.fmeUsers->isHidden());

    // A capture: a noisy sample keeps the count and its box, the fourth good
    // one hides the last marker.
    w.cmdNew_Click();
    EXPECT_EQ(w.lblMessages->text(), u"Put your finger on the sensor"_s);
    // isVisibleTo(&w) asks about the marker relative to the form, so the answer does not depend on
    // the form itself being on screen. The marker shown is the one whose index equals the sample
    // count.
    EXPECT_TRUE(w.dot(0).isVisibleTo(&w));
    reader().placeFinger(u"reyes-right-thumb"_s);
    EXPECT_EQ(w.sampleCount(), 1);
    EXPECT_TRUE(w.dot(1).isVisibleTo(&w));
    reader().placeFinger(u"reyes-right-thumb"_s, ScanQuality::TooNoisy);
    EXPECT_EQ(w.lblQuality->text(), u"Too noisy"_s);
    EXPECT_EQ(w.lblEvents->text(), u"Sample quality"_s);
    EXPECT_EQ(w.sampleCount(), 1);
    EXPECT_TRUE(w.dot(1).isVisibleTo(&w));
    // One good sample is counted and the noisy one was not, so three more reach four: 1 + 0 + 3.
    for (int i = 0; i < 3; ++i) {
        reader().placeFinger(u"reyes-right-thumb"_s);
    }
    EXPECT_EQ(w.sampleCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(w.dot(i).isVisibleTo(&w));
    }
    EXPECT_EQ(w.lblEvents->text(), u"Done"_s);
    EXPECT_FALSE(w.lblTemplateID->text().isEmpty());

    chooseFinger(w, 5);
    EXPECT_EQ(w.txtFinger->text(), u"RT"_s);
    PromptScript prompts;
    prompts.expect(u"Finger Print successfully saved!"_s);
    w.cmdSave_Click();
    EXPECT_EQ(storedPrint(u"D100"_s, u"RT"_s),
              devices::FingerprintSimulated::printOf(u"reyes-right-thumb"_s));
    EXPECT_EQ(storedDriver(u"D100"_s, u"RT"_s), u"simulated"_s);
    // Only the saved finger gets its mark; the neighbouring index shows that the marks are set
    // finger by finger.
    EXPECT_TRUE(w.isFingerMarked(5));
    EXPECT_FALSE(w.isFingerMarked(6));
    // The save starts the next capture and asks for the finger again.
    EXPECT_TRUE(w.txtFinger->text().isEmpty());
    EXPECT_TRUE(reader().isEnrolling());
    // One save gives exactly one audit row, under the signed-in employee A900 and not the enrolled
    // D100.
    EXPECT_EQ(auditTexts(),
              QStringList{u"A900|XRAY|REGISTER FINGER PRINT; EMPNUM:D100 ;FINGER:RT"_s});
}

TEST_P(frmRegFingerPrintTest, SavingAFingerAgainReplacesItAndASecondFingerAddsARow)
{
    frmRegFingerPrint w;
    w.load();
    w.txtRadioID->setText(u"D100"_s);
    PromptScript prompts;
    // One expected message for each of the three saves below.
    prompts.expect(u"Finger Print successfully saved!"_s)
        .expect(u"Finger Print successfully saved!"_s)
        .expect(u"Finger Print successfully saved!"_s);
    capture(w, u"first-try"_s);
    chooseFinger(w, 0);
    w.cmdSave_Click();
    // A different print for the same finger: one row holding the second print means the first was
    // replaced, not that the second save was ignored.
    capture(w, u"second-try"_s);
    chooseFinger(w, 0);
    w.cmdSave_Click();
    EXPECT_EQ(fingerRows(u"D100"_s), 1);
    EXPECT_EQ(storedPrint(u"D100"_s, u"LT"_s),
              devices::FingerprintSimulated::printOf(u"second-try"_s));

    capture(w, u"index"_s);
    chooseFinger(w, 1);
    w.cmdSave_Click();
    EXPECT_EQ(fingerRows(u"D100"_s), 2);
    EXPECT_TRUE(w.isFingerMarked(0));
    EXPECT_TRUE(w.isFingerMarked(1));
}

TEST_P(frmRegFingerPrintTest, TextLengthRuleTheRadiologistBoxTakesWhatItsColumnHolds)
{
    frmRegFingerPrint w;
    w.load();
    testsupport::expectBoxesTakeTheirColumns(
        db(), {{w.txtRadioID, u"radiology"_s, u"tbFingerPrint"_s, u"Empnum"_s}});
}

TEST_P(frmRegFingerPrintTest, RefusalsSaveNothing)
{
    frmRegFingerPrint w;
    w.load();
    PromptScript prompts;
    // Capture and finger are both in place, so the missing employee code is the only reason left
    // to refuse.
    capture(w, u"some-finger"_s);
    chooseFinger(w, 2);
    prompts.expect(u"Empnum is empty."_s);
    w.cmdSave_Click();

    w.txtRadioID->setText(u"D100"_s);
    w.cmdNew_Click(); // clears the finger and discards the capture
    EXPECT_FALSE(w.hasTemplate());
    prompts.expect(u"Please select finger to register."_s);
    w.cmdSave_Click();

    // A finger chosen but no print captured since New: nothing, silently.
    chooseFinger(w, 2);
    w.cmdSave_Click();
    EXPECT_EQ(fingerRows(u"D100"_s), 0);
    // Two messages for three clicks on Save: the last click, without a print, raised none.
    EXPECT_EQ(prompts.shown().size(), 2);
    EXPECT_EQ(prompts.shown().first().icon(), forms::vbCritical);
}

TEST_P(frmRegFingerPrintTest, TheAdministratorLoginGuardsTheSaveAndAFailedSaveKeepsTheOldPrint)
{
    // An existing print for the finger that the save below would replace.
    enrol(u"D100"_s, u"LM"_s, u"old-print"_s);
    // While this is set, Save asks for the administrator's login before it writes.
    gLoginID = true;
    frmRegFingerPrint w;
    w.load();
    w.txtRadioID->setText(u"D100"_s);
    capture(w, u"new-print"_s);
    chooseFinger(w, 2);
    PromptScript prompts;
    forms::test::ModalScript modal;
    // Registered before the click, because the dialog is modal and opens inside cmdSave_Click.
    modal.on<components::LoginDialog>(
        [](components::LoginDialog &f) { f.cmdCancel_Click(); }); // the administrator cancels
    prompts.expect(u"Access denied!"_s);
    w.cmdSave_Click();
    EXPECT_EQ(storedPrint(u"D100"_s, u"LM"_s),
              devices::FingerprintSimulated::printOf(u"old-print"_s));
    // The refused save keeps the capture, so the second attempt below needs no new samples.
    EXPECT_TRUE(w.hasTemplate());

    // The audit table is gone: the save fails whole and the old print stays.
    gLoginID = false;
    // With the login out of the way the save reaches the database and fails on its audit row. The
    // old print survives only if the replacement and the audit row are undone together.
    db().execute(u"DROP TABLE build_file.tbLogUserUpdate"_s);
    prompts.expect(u"Problem encountered while saving data. Please contact IT department for"
                   u" details."_s);
    w.cmdSave_Click();
    EXPECT_EQ(storedPrint(u"D100"_s, u"LM"_s),
              devices::FingerprintSimulated::printOf(u"old-print"_s));
    EXPECT_TRUE(w.hasTemplate()); // Save can be pressed again
}

TEST_P(frmRegFingerPrintTest, ReaderEventsAndAStartThatFails)
{
    frmRegFingerPrint w;
    w.load();
    reader().setAttached(false);
    EXPECT_EQ(w.lblEvents->text(), u"Device disconnected"_s);
    PromptScript prompts;
    // The reader's own reason is appended in brackets to the form's message.
    prompts.expectContaining(u"Problem encountered while starting finger scanner.Please contact IT"
                             u" department for details. (No fingerprint reader is attached.)"_s);
    w.cmdNew_Click();
    reader().setAttached(true);
    EXPECT_EQ(w.lblEvents->text(), u"Device connected"_s);
    w.op_SampleQuality(9); // unknown codes leave the quality text
    EXPECT_EQ(w.lblEvents->text(), u"Sample quality"_s);
    // The handler is called directly, so the failure needs no enrolment in progress.
    w.op_Error(u"reader failure"_s);
    EXPECT_EQ(w.lblEvents->text(), u"Registration failed"_s);
}

// TEST_P only defines the bodies; this line supplies the engine parameter they run with.
RIS_INSTANTIATE_DB_TEST(frmRegFingerPrintTest);

} // namespace
