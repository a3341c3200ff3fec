// The out-patient window's send for payment, file-number frame, e-mail panel
// and sponsor-fund check.
#include "OutPatientFixture.h"
#include "platform/components/LoginDialog.h"
#include "platform/db/Connection.h"
#include "platform/forms/Keys.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/chargeentry/SidePanels.h"
#include "state/AdministratorOverride.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "support/TestProcedure.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;
namespace col = chargeentry::col;

namespace {

// Each test drives one window through its handlers or buttons, with prompts and modal dialogs
// answered from a script, then reads the tables or the recorded statements to see what was
// written. The helpers below only read, seed or open; what a test expects of the counter, the ward
// row and the fund stays in the test itself.
class frmOutPatientPanelsTest : public outpatienttest::OutPatientTest
{
protected:
    // The value read here is the number the next send will use, so a test must read it before
    // sending. If it reads 57, the send stores XR57 and leaves 58; a refused or failed send leaves
    // 57.
    int assessmentCounter()
    {
        return int(db().scalar(u"SELECT AssessmentNum FROM billing.tbAssessmentNum"_s).toInt());
    }
    // The window opened by a caller that sets the visit and hospital numbers,
    // so that the set-up's fund check sees both.
    std::unique_ptr<frmOutPatient> openVisit(const QString &idNum, const QString &hospNum)
    {
        // The inputs go in between creating the window and load(), because the set-up run by the
        // load and first showing already uses them.
        auto made = forms::createWindow(u"frmOutPatient"_s);
        // release() hands the window over to the typed pointer, so it has one owner and is
        // destroyed once. The cast holds because the window was created under the name
        // frmOutPatient.
        std::unique_ptr<frmOutPatient> w(static_cast<frmOutPatient *>(made.release()));
        forms::setInput(*w, u"IdNum"_s, idNum);
        forms::setInput(*w, u"HospNum"_s, hospNum);
        w->load();
        showActive(*w);
        return w;
    }
    // The fund of the visit 26030001B's company account for one department.
    void allocate(const QString &department, const QString &allocated, const QString &utilized)
    {
        // This adds a row and removes none, so a test that calls it in a loop has to empty
        // tbPDAFAllocation first or the cases would add up. Hospital and account number are fixed
        // at 100002; only the department and the two amounts vary.
        db().execute(u"INSERT INTO billing.tbPDAFAllocation (HospNum, AccountNum, CompanyID,"
                     u" DepartmentID, SeqNum, AllocatedFund, UtilizedFund)"
                     u" VALUES ('100002', '100002', 'CO-1', ?, '1', ?, ?)"_s,
                     {department, allocated, utilized});
    }
    QString wardRow(const QString &column)
    {
        // A column name cannot be bound as a parameter, so it is joined into the text; pass only
        // literal column names. COALESCE turns NULL into an empty string, and the row is always
        // that of XR003 for visit 26030002B, the line the send tests open with.
        return db()
            .scalar(u"SELECT COALESCE("_s + column
                    + u", '') FROM station.tbNurseCommunicationFile WHERE ItemID = 'XR003'"
                      u" AND IDNum = '26030002B'"_s)
            .toText();
    }
};

TEST_P(frmOutPatientPanelsTest, SendForPaymentWritesOneAssessmentWithItsWardMarks)
{
    auto w = open(u"26030002B"_s, true, u"XR003"_s);
    w->grdTable->setTextMatrix(1, col::Reader, u"D1001"_s);
    w->grdTable->setTextMatrix(1, col::ReaderFee, u"150"_s);
    // Taken before the send, since the expected RefNum is built from the old value and the counter
    // is then compared with that value plus one.
    const int counter = assessmentCounter();
    {
        PromptScript prompts;
        prompts.expectContaining(u"Payment will be made first in the cashier"_s, forms::vbYes);
        w->cmdSendPayment_Click();
    }
    EXPECT_FALSE(w->isLoaded());
    const QString number = u"XR"_s + QString::number(counter);
    EXPECT_EQ(assessmentCounter(), counter + 1);
    // Sorting on isDoctorFee puts the exam's line first and the reader's fee line second, which is
    // what lets the checks below use fixed positions.
    const db::Rows lines = db().select(u"SELECT ItemID, isDoctorFee, Amount FROM"
                                       u" billing.tbCashAssessment WHERE RefNum = ?"
                                       u" ORDER BY isDoctorFee"_s,
                                       {number});
    // An ASSERT rather than an EXPECT, because lines[0] and lines[1] are read next and must exist.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0][u"ItemID"_s].toText(), u"XR003"_s);
    EXPECT_EQ(lines[1][u"ItemID"_s].toText(), u"D1001"_s); // the reader's fee line
    // The assessment number takes the place of the ward's own request number, which is NR-0003
    // until a send succeeds.
    EXPECT_EQ(wardRow(u"RequestNum"_s), number);
    EXPECT_EQ(wardRow(u"RecordStatus"_s), u"R"_s);
}

// Three sends that must come to nothing run on the same window: a write that fails, a grid without
// a code, and No to the question. The order works because each leaves the window loaded for the
// next.
TEST_P(frmOutPatientPanelsTest, SendForPaymentFailureOrRefusalTakesNothing)
{
    auto w = open(u"26030002B"_s, true, u"XR003"_s);
    const int counter = assessmentCounter();
    const auto assessmentLines = [&] {
        return db().scalar(u"SELECT COUNT(*) FROM billing.tbCashAssessment"_s).toInt();
    };
    const int linesBefore = assessmentLines(); // the demo's paid receipts
    {
        // The audit row, the last write, fails: the lines and marks go with it.
        testsupport::TestProcedure failing(
            u"BUILD_FILE..spBuild_LogUserUpdate"_s,
            {db::textParam(u"@a"_s), db::textParam(u"@b"_s), db::textParam(u"@c"_s)},
            [](db::Connection &, const db::Args &) -> db::Rows {
                // The exception's text is what the user is shown, so the second scripted prompt
                // looks for the same words.
                throw std::runtime_error("audit refused");
            });
        PromptScript prompts;
        prompts.expectContaining(u"Payment will be made first"_s, forms::vbYes);
        prompts.expectContaining(u"audit refused"_s);
        w->cmdSendPayment->click();
    }
    EXPECT_TRUE(w->isLoaded());
    // The number had been taken by the time the audit row failed, so an unchanged counter shows
    // that it is undone together with the lines and the ward's marks.
    EXPECT_EQ(assessmentCounter(), counter);
    EXPECT_EQ(assessmentLines(), linesBefore);
    EXPECT_EQ(wardRow(u"RequestNum"_s), u"NR-0003"_s);
    {
        // No coded line: refused before a number is taken.
        w->grdTable->setTextMatrix(1, col::Code, QString());
        PromptScript prompts;
        prompts.expectContaining(u"Payment will be made first"_s, forms::vbYes);
        prompts.expect(u"There are no entries to be saved."_s);
        w->cmdSendPayment_Click();
    }
    // The cashier question is still asked for an empty grid; the refusal follows the Yes. The
    // counter has to stand still here too, or each such try would leave a gap in the numbers.
    EXPECT_EQ(assessmentCounter(), counter);
    {
        PromptScript prompts;
        // After No a further message would be unexpected, so only the question is scripted.
        prompts.expectContaining(u"Payment will be made first"_s, forms::vbNo);
        w->cmdSendPayment_Click();
    }
    EXPECT_TRUE(w->isLoaded());
}

// With the override on, the assessment line and the audit row carry the
// administrator who passed it; the reader's fee line and the ward's marks the
// user signed in.
TEST_P(frmOutPatientPanelsTest, SendForPaymentUnderTheOverride)
{
    auto w = open(u"26030002B"_s, true, u"XR003"_s);
    w->grdTable->setTextMatrix(1, col::Reader, u"D1001"_s);
    w->grdTable->setTextMatrix(1, col::ReaderFee, u"150"_s);
    requireOverrideBy1001();
    ModalScript modals;
    // The login dialog that the override brings up is answered as 1001, while the session stays
    // with 9001. Two different users are needed to tell whose code each write carries.
    modals.on<components::LoginDialog>(mainwindowtest::signingIn(u"1001"_s));
    // Created after the window is open and before the send, so that it holds the statements of the
    // send and not those of the opening.
    outpatienttest::SentStatements sent;
    {
        PromptScript prompts;
        prompts.expectContaining(u"Payment will be made first in the cashier"_s, forms::vbYes);
        w->cmdSendPayment_Click();
    }
    ASSERT_FALSE(w->isLoaded());
    // Expects exactly one call of the procedure and returns one of its arguments by position.
    // value() gives an empty result when the call or the argument is absent, so a missing write
    // shows as a failed comparison instead of an out-of-range access.
    const auto employeeOf = [&](const QString &procedure, int at) {
        const auto calls = sent.callsOf(procedure);
        EXPECT_EQ(calls.size(), 1) << procedure.toStdString();
        return calls.value(0).value(at).toString();
    };
    EXPECT_EQ(employeeOf(u"RADIOLOGY..spRadio_AssessmentEntry"_s, 7), u"1001"_s);
    EXPECT_EQ(employeeOf(u"RADIOLOGY..spRadio_AssessmentEntryDoctor"_s, 7), u"9001"_s);
    EXPECT_EQ(employeeOf(u"BUILD_FILE..spBuild_LogUserUpdate"_s, 0), u"1001"_s);
    for (const QVariantList &trail : sent.callsOf(u"Radiology..sp_Radio_UpdateLogRemarks"_s)) {
        EXPECT_EQ(trail.value(0).toString(), u"9001"_s); // "Click Save; ", then the closing's
    }
    // Argument 8 of the same call is the assessment number; with it the stored row is found, to
    // check that the administrator's code also reached the table.
    const QString number = employeeOf(u"RADIOLOGY..spRadio_AssessmentEntry"_s, 8);
    EXPECT_EQ(db().scalar(u"SELECT UserID FROM billing.tbCashAssessment WHERE RefNum = ?"
                          u" AND ItemID = 'XR003'"_s,
                          {number})
                  .toText(),
              u"1001"_s);
    EXPECT_EQ(wardRow(u"Revoke_UserID"_s), u"9001"_s);
    // Both ward tables are marked by the signed-in user.
    QStringList markedBy;
    // The second word of an UPDATE statement is its table, so "UPDATE station.tbNurseLogBook ..."
    // gives station.tbNurseLogBook; the second bound argument is the user. The comparison below
    // also fixes the order, the communication file before the log book.
    for (const db::SentStatement &s : sent.sent) {
        if (s.text.startsWith(u"UPDATE station."_s)) {
            markedBy << s.text.section(u' ', 1, 1) + u' ' + s.args.value(1).toString();
        }
    }
    EXPECT_EQ(markedBy,
              (QStringList{u"station.tbNurseCommunicationFile 9001"_s,
                           u"station.tbNurseLogBook 9001"_s}));
}

// Lines of two sections sent for payment: one assessment number with the
// prefix of the section current when it was taken, each line under its own
// section; the program stays on the last line's section.
TEST_P(frmOutPatientPanelsTest, SendForPaymentOfTwoSections)
{
    db().execute(u"UPDATE radiology.tbRadioSetup SET UnifiedSections = '1'"
                 u" WHERE Department IN ('XR', 'CT')"_s);
    // Sections are grouped by DeptNum as well as by the UnifiedSections switch. CT gets IMG1 here
    // so that it is handled together with X-ray.
    db().execute(u"UPDATE radiology.tbRadiologyRevenues SET DeptNum = 'IMG1' WHERE RevenueID = 'CT'"_s);
    // The switch was changed in the table only; loading the set-up again brings it into
    // gUnifiedSections, and this has to happen before the window opens.
    StoredProcs::LoadRadioSetup(u"XR"_s);
    auto w = open(u"26030002B"_s, true, u"XR003"_s);
    ASSERT_TRUE(gUnifiedSections);
    auto &g = *w->grdTable;
    // The lines start at row 1, so three rows make room for the X-ray line already there and the
    // CT line filled in below.
    g.setRows(3);
    g.setTextMatrix(2, col::Department, u"CT"_s);
    g.setTextMatrix(2, col::Code, u"CT001"_s);
    g.setTextMatrix(2, col::Exam, u"CT BRAIN PLAIN"_s);
    g.setTextMatrix(2, col::Quantity, u"1"_s);
    g.setTextMatrix(2, col::Amount, u"4500"_s);
    const int counter = assessmentCounter();
    outpatienttest::SentStatements sent;
    {
        PromptScript prompts;
        prompts.expectContaining(u"Payment will be made first in the cashier"_s, forms::vbYes);
        w->cmdSendPayment_Click();
    }
    ASSERT_FALSE(w->isLoaded());
    QStringList lines;
    for (const QVariantList &args : sent.callsOf(u"RADIOLOGY..spRadio_AssessmentEntry"_s)) {
        // section type, code, revenue code, assessment number
        lines << QStringList{args.value(0).toString(),
                             args.value(4).toString(),
                             args.value(13).toString(),
                             args.value(8).toString()}
                     .join(u' ');
    }
    const QString number = u"XR"_s + QString::number(counter);
    // With the counter at 57 the two entries are "1 XR003 XR XR57" and "2 CT001 CT XR57": type and
    // revenue code follow the line, while the number keeps the XR prefix on both.
    EXPECT_EQ(lines,
              (QStringList{u"1 XR003 XR "_s + number, u"2 CT001 CT "_s + number}));
    EXPECT_EQ(gRevenueID, u"CT"_s);
}

TEST_P(frmOutPatientPanelsTest, FileNumberFromTheCounterWithTheHmoPrefixAndSaved)
{
    // A counter of 41 and the prefix X make the first proposal X42. The counter holds the last
    // number given out, not the next one.
    db().execute(u"UPDATE radiology.tbRadioSetup SET FileNumber = '41', FileNoPrefix = 'X'"
                 u" WHERE Department = 'XR'"_s);
    gUseFileNumbers = true;
    auto w = open(u"26030001B"_s);
    w->txtHospNo->setText(u"100002"_s);
    w->txtSname->setText(u"Reyes"_s);
    w->CmdNewFileNo_Click();
    EXPECT_EQ(w->Frame9->txtFileNumber->text(), u"X42"_s);
    w->CmdNewFileNo_Click(); // the counter moves only on Save
    EXPECT_EQ(w->Frame9->txtFileNumber->text(), u"X42"_s);
    // Another workstation saved X42 meanwhile: this one stores the next number.
    db().execute(u"UPDATE radiology.tbRadioSetup SET FileNumber = '42' WHERE Department = 'XR'"_s);
    {
        PromptScript prompts;
        prompts.expect(u"File Number Saved!"_s);
        w->cmdSaveFileNum_Click();
    }
    // The save puts the number it really stored back in the box, so the clerk sees X43 and not the
    // X42 proposed earlier.
    EXPECT_EQ(w->Frame9->txtFileNumber->text(), u"X43"_s);
    EXPECT_EQ(db().scalar(u"SELECT FileNum FROM radiology.tbRadioFileNumbers"
                          u" WHERE RevenueID = 'XR' AND HospNum = '100002'"_s)
                  .toText(),
              u"X43"_s);
    // A new proposal of X44 shows that the save moved the counter on to 43.
    w->CmdNewFileNo_Click();
    EXPECT_EQ(w->Frame9->txtFileNumber->text(), u"X44"_s);
    // With an empty box the save only reports that there is no number.
    w->Frame9->txtFileNumber->setText(QString());
    PromptScript prompts;
    prompts.expect(u"No file number found!"_s);
    w->cmdSaveFileNum_Click();
}

TEST_P(frmOutPatientPanelsTest, EmailAddressesAreCheckedAndControlCharactersRefused)
{
    gEmailResultsEnabled = true;
    auto w = open(u"26030001B"_s);
    auto &panel = *w->fraEmail;
    w->cmdEmailDetails_Click();
    EXPECT_TRUE(panel.isVisible());
    struct Case
    {
        QString typed;
        bool accepted;
    };
    // Besides one good address the cases are an empty box, an address followed by a line break and
    // a further header line, one with a control character inside, and one with a doubled @.
    for (const Case &c : {Case{u"maria@example.org"_s, true},
                          Case{QString(), false},
                          Case{u"maria@example.org\r\nBcc: x@y.org"_s, false},
                          Case{u"ma\u0001ria@example.org"_s, false},
                          Case{u"maria@@example.org"_s, false}}) {
        panel.txtEmailAdd(1).setText(c.typed);
        int key = forms::vbKeyReturn;
        PromptScript prompts;
        if (!c.accepted) {
            prompts.expect(u"Invalid Email address"_s);
        }
        w->txtEmailAdd_KeyPress(1, key);
        // A refused entry is cleared from the box, while an accepted one stays exactly as typed.
        EXPECT_EQ(panel.txtEmailAdd(1).text(), c.accepted ? c.typed : QString());
    }
    panel.txtEmailAdd(0).setText(u"first@example.org"_s);
    panel.txtEmailAdd(1).setText(u"bad address"_s);
    panel.txtEmailAdd(2).setText(u"third@example.org"_s);
    {
        PromptScript prompts;
        // OK words its message with a capital A in "Address", unlike the message on Enter above;
        // the two texts are separate and each is matched as written.
        prompts.expect(u"Invalid Email Address"_s);
        w->cmdOkEmailAdds_Click();
    }
    // A bad address does not keep the panel open: OK reports it once, empties that box and closes.
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(panel.txtEmailAdd(1).text(), QString());
    w->cmdEmailDetails_Click();
    w->cmdCancelOK_Click();
    // After reopening and Cancel the first box keeps its address, but the third, which came after
    // the refused one, is empty although its address was well formed.
    EXPECT_EQ(panel.txtEmailAdd(0).text(), u"first@example.org"_s);
    EXPECT_EQ(panel.txtEmailAdd(2).text(), QString());
    // A slip that matches no request line.
    panel.txtEmailChargeSlip->setText(u"NOSUCH9"_s);
    PromptScript prompts;
    prompts.expect(u"Chargeslip not found!"_s);
    w->txtEmailChargeSlip_Validate();
    EXPECT_EQ(panel.txtEmailChargeSlip->text(), QString());
}

// A slip whose lines already carry the e-mail fee is refused once per such
// line; a slip without the fee stays; neither writes anything. X-ray and CT
// share the slip suffix: a slip of either is found.
TEST_P(frmOutPatientPanelsTest, ChargeSlipAlreadyChargedWithTheEmailFee)
{
    gEmailResultsEnabled = true;
    // The fee flag sits on the exam, not on the request: every request line for XR003 or CT001 now
    // counts as charged with the e-mail fee.
    db().execute(u"UPDATE radiology.tbBillExamListing SET isEmailCharge = '1'"
                 u" WHERE (RevenueID = 'XR' AND ItemID = 'XR003')"
                 u" OR (RevenueID = 'CT' AND ItemID = 'CT001')"_s);
    // Both sections get the suffix X, the ending of all three slips used below, so the search for
    // a slip has to look beyond the current section's own requests.
    db().execute(u"UPDATE radiology.tbRadiologyRevenues SET RefNumSuffix = 'X'"
                 u" WHERE RevenueID IN ('XR', 'CT')"_s);
    // CT requests are kept in a table of their own; slip C73X exists only there, while the window
    // is opened in the X-ray section.
    db().execute(u"INSERT INTO radiology.tbCTRequest (RequestNum, RevenueID, HospNum, IdNum,"
                 u" ItemID, RefNum) VALUES ('CT-9005', 'CT', '100002', '26030001B', 'CT001',"
                 u" 'C73X')"_s);
    struct Line
    {
        const char *requestNum, *slip, *item;
    };
    // Slip C71X has two lines, both for the flagged XR003, so it is refused twice. The lines of
    // C72X are for XR001 and XR002, which carry no flag, so it passes.
    for (const Line &l : {Line{"XR-9001", "C71X", "XR003"},
                          Line{"XR-9002", "C71X", "XR003"},
                          Line{"XR-9003", "C72X", "XR001"},
                          Line{"XR-9004", "C72X", "XR002"}}) {
        db().execute(u"INSERT INTO radiology.tbXRRequest (RequestNum, RevenueID, HospNum, IdNum,"
                     u" ItemID, RefNum) VALUES (?, 'XR', '100002', '26030001B', ?, ?)"_s,
                     {QString::fromLatin1(l.requestNum),
                      QString::fromLatin1(l.item),
                      QString::fromLatin1(l.slip)});
    }
    constexpr auto kCharged = u"Request has already charged with e-mail service fee.";
    struct Case
    {
        const char *name;
        QString typed;
        int messages;
        QString left; // in the box afterwards
    };
    // The first slip is typed with spaces around it and must still be found, which shows that the
    // box is trimmed before the search.
    const Case cases[] = {
        {"two lines with the fee", u" C71X "_s, 2, QString()},
        {"lines without the fee", u"C72X"_s, 0, u"C72X"_s},
        {"a line of the other section with the suffix", u"C73X"_s, 1, QString()},
    };
    auto w = open(u"26030001B"_s);
    auto &panel = *w->fraEmail;
    EXPECT_EQ(w->cmdEmailDetails->text(), u"&E-Mail Details"_s);
    w->cmdEmailDetails->click();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        panel.txtEmailChargeSlip->setText(c.typed);
        // A new recorder for each case, so that the check for writes covers this validation alone
        // and not the seeding above or the case before.
        outpatienttest::SentStatements sent;
        PromptScript prompts;
        for (int i = 0; i < c.messages; ++i) {
            prompts.expect(QString::fromUtf16(kCharged));
        }
        w->txtEmailChargeSlip_Validate();
        for (const forms::Prompt &p : prompts.shown()) {
            EXPECT_EQ(p.title, mainwindowtest::kTitle);
            EXPECT_EQ(p.icon(), forms::vbCritical);
        }
        EXPECT_EQ(panel.txtEmailChargeSlip->text(), c.left);
        // Whether the slip is kept or refused, the focus ends on the first address box.
        EXPECT_TRUE(panel.txtEmailAdd(0).hasFocus());
        EXPECT_TRUE(sent.writes().isEmpty()) << sent.writes().join(u", "_s).toStdString();
    }
}

// Both lines of a send are dated by the server, however far the workstation's
// own clock is from it.
TEST_P(frmOutPatientPanelsTest, SendForPaymentDatesBothLinesByTheServer)
{
    auto w = open(u"26030002B"_s, true, u"XR003"_s);
    const QDate serverDay = QDate::currentDate().addDays(-40);
    // Pinned after the window has opened and before the send, on the connection the window writes
    // through. A line dated by the workstation would come out 40 days later than serverDay.
    appDb().pinClock(QDateTime(serverDay, QTime(23, 50))); // the window's connection
    w->grdTable->setTextMatrix(1, col::Reader, u"D1001"_s);
    w->grdTable->setTextMatrix(1, col::ReaderFee, u"150"_s);
    outpatienttest::SentStatements sent;
    {
        PromptScript prompts;
        prompts.expectContaining(u"Payment will be made first in the cashier"_s, forms::vbYes);
        w->cmdSendPayment_Click();
    }
    ASSERT_FALSE(w->isLoaded());
    for (const QString &procedure :
         {u"RADIOLOGY..spRadio_AssessmentEntry"_s, u"RADIOLOGY..spRadio_AssessmentEntryDoctor"_s}) {
        SCOPED_TRACE(procedure.toStdString());
        const auto calls = sent.callsOf(procedure);
        ASSERT_EQ(calls.size(), 1);
        // Argument 2 is the line's date in both procedures. Only the day is compared.
        EXPECT_EQ(calls[0].value(2).toDateTime().date(), serverDay);
    }
}

TEST_P(frmOutPatientPanelsTest, FundCheckHidesSaveWithoutABalance)
{
    // The account number is read from the registration so that the fund rows inserted below belong
    // to this visit's account.
    const auto reg = db().first(
        u"SELECT HospNum, AccountNum FROM patient_data.tbOutPatient WHERE IDNum = '26030001B'"_s);
    ASSERT_TRUE(reg.has_value());
    struct Case
    {
        const char *allocated;
        const char *utilized;
        bool saveShown;
    };
    // The balance is allocated less utilized: 1000 leaves Save visible, while 0 and -10 both hide
    // it. Zero already counts as no balance.
    for (const Case &c : {Case{"1000", "0", true}, Case{"1000", "1000", false},
                          Case{"1000", "1010", false}}) {
        SCOPED_TRACE(std::string(c.allocated) + "/" + c.utilized);
        // Emptied for each case, so the balance comes from this case's row alone.
        db().execute(u"DELETE FROM billing.tbPDAFAllocation"_s);
        db().execute(u"INSERT INTO billing.tbPDAFAllocation (HospNum, AccountNum, CompanyID,"
                     u" DepartmentID, SeqNum, AllocatedFund, UtilizedFund)"
                     u" VALUES (?, ?, 'CO-1', 'XR', '1', ?, ?)"_s,
                     {(*reg)[u"HospNum"_s].toText(), (*reg)[u"AccountNum"_s].toText(),
                      QString::fromLatin1(c.allocated), QString::fromLatin1(c.utilized)});
        gPDAF = u"True"_s;
        auto w = open(u"26030001B"_s);
        // Only the visit number was given at opening, so the hospital number is put in both the
        // box and the property before the check is called directly.
        w->txtHospNo->setText((*reg)[u"HospNum"_s].toText());
        w->HospNum = (*reg)[u"HospNum"_s].toText();
        {
            PromptScript prompts;
            // Called this way the check tells the user why Save disappears; the same check during
            // the set-up says nothing.
            if (!c.saveShown) {
                prompts.expectContaining(u"Cannot post charges, CDF Balance is 0.00"_s);
            }
            w->CheckFundBalance(true);
        }
        EXPECT_EQ(w->cmdSave->isVisible(), c.saveShown);
        EXPECT_EQ(w->cmdPrint->isVisible(), c.saveShown);
        w->unload();
    }
}

// The set-up runs the fund check whenever the hospital's switch reads as on;
// Save and Save/Print follow the balance, the CDF button and the department
// frame whether the visit has a fund company. Nothing is said at opening.
TEST_P(frmOutPatientPanelsTest, FundCheckAtSetUp)
{
    struct Case
    {
        const char *name;
        QString pdaf;
        QString visit;
        QString utilized; // of 1000 allocated to X-ray
        bool checked;     // the check ran (and filled the empty visit box)
        bool saveShown;
        bool cdfShown;
        bool departmentsShown;
    };
    // True and 1 read as on; False, 0 and empty read as off. With the switch off a used-up fund
    // does not matter: Save stays and the CDF button is hidden. The visit without a fund company
    // keeps Save but loses both the button and the department frame.
    const Case cases[] = {
        {"switch on, a balance", u"True"_s, u"26030001B"_s, u"0"_s, true, true, true, true},
        {"switch on, no balance", u"True"_s, u"26030001B"_s, u"1000"_s, true, false, true, true},
        {"switch on, overdrawn", u"True"_s, u"26030001B"_s, u"1010"_s, true, false, true, true},
        {"switch on as 1, no balance", u"1"_s, u"26030001B"_s, u"1000"_s, true, false, true, true},
        {"switch off", u"False"_s, u"26030001B"_s, u"1000"_s, false, true, false, true},
        {"switch off as 0", u"0"_s, u"26030001B"_s, u"1000"_s, false, true, false, true},
        {"switch off as empty", QString(), u"26030001B"_s, u"1000"_s, false, true, false, true},
        {"no fund company", u"True"_s, u"26030003B"_s, u"0"_s, true, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(u"DELETE FROM billing.tbPDAFAllocation"_s);
        // The row belongs to hospital number 100002 in every case, so the last case's patient,
        // 100006, has no fund row at all.
        allocate(u"XR"_s, u"1000"_s, c.utilized);
        gPDAF = c.pdaf;
        const QString hospNum = c.visit == u"26030001B"_s ? u"100002"_s : u"100006"_s;
        auto w = openVisit(c.visit, hospNum);
        // The visit box starts empty and the check fills it, which makes it the sign of whether
        // the check ran, even where Save looks the same either way.
        EXPECT_EQ(w->txtOPDNo->text(), c.checked ? c.visit : QString());
        EXPECT_EQ(w->cmdSave->isVisible(), c.saveShown);
        EXPECT_EQ(w->cmdPrint->isVisible(), c.saveShown);
        EXPECT_EQ(w->cmdCDF->isVisible(), c.cdfShown);
        EXPECT_EQ(w->frdepartment->isVisible(), c.departmentsShown);
        w->unload();
    }
}

// With the user's sections handled together, the fund check lays out one
// button per section of the user and selects the current one; choosing a
// department without a fund says so and hides Save. A visit without a fund
// company gets no buttons.
TEST_P(frmOutPatientPanelsTest, FundCheckLaysOutTheDepartmentButtons)
{
    db().execute(u"UPDATE radiology.tbRadioSetup SET UnifiedSections = '1'"
                 u" WHERE Department IN ('XR', 'CT')"_s);
    db().execute(u"UPDATE radiology.tbRadiologyRevenues SET DeptNum = 'IMG1' WHERE RevenueID = 'CT'"_s);
    // Every other section is moved to a different department number, which leaves X-ray and CT as
    // the only two that can get a button.
    db().execute(u"UPDATE radiology.tbRadiologyRevenues SET DeptNum = 'IMG2'"
                 u" WHERE RevenueID NOT IN ('XR', 'CT')"_s);
    StoredProcs::LoadRadioSetup(u"XR"_s);
    allocate(u"XR"_s, u"1000"_s, u"0"_s);
    gPDAF = u"True"_s;
    auto w = openVisit(u"26030001B"_s, u"100002"_s);
    ASSERT_TRUE(gUnifiedSections);
    struct Button
    {
        int index;
        QString caption, tip;
        bool shown;
    };
    // The sections start at button 1; button 0 stays blank and hidden, as do those after the last
    // section, sampled here at 3 and 11.
    for (const Button &b : {Button{0, QString(), QString(), false},
                            Button{1, u"XR"_s, u"X-RAY"_s, true},
                            Button{2, u"CT"_s, u"CT SCAN"_s, true},
                            Button{3, QString(), QString(), false},
                            Button{11, QString(), QString(), false}}) {
        SCOPED_TRACE(b.index);
        auto &option = w->optDepartment(b.index);
        EXPECT_EQ(option.text(), b.caption);
        EXPECT_EQ(option.toolTip(), b.tip);
        // The Tag holds the section's code, the same text as the caption, and the full name is
        // only in the tool tip.
        EXPECT_EQ(option.property("Tag").toString(), b.caption);
        EXPECT_EQ(option.isVisible(), b.shown);
    }
    EXPECT_TRUE(w->optDepartment(1).isChecked());
    EXPECT_TRUE(w->cmdSave->isVisible());

    // CT holds no fund for the visit.
    {
        PromptScript prompts;
        prompts.expect(u"Cannot post charges, CDF Balance is 0.00 or Cost Center is not "
                       u"applicable for the Fund.Contact Credit and Collection for Information"_s);
        w->optDepartment(2).click();
        ASSERT_EQ(prompts.shown().size(), 1);
        EXPECT_EQ(prompts.shown().first().icon(), forms::vbExclamation);
    }
    // The switch of section is not taken back when the fund is missing: the program is on CT with
    // Save hidden until another department is chosen.
    EXPECT_EQ(gRevenueID, u"CT"_s);
    EXPECT_TRUE(w->optDepartment(2).isChecked());
    EXPECT_FALSE(w->cmdSave->isVisible());
    EXPECT_FALSE(w->cmdPrint->isVisible());
    // Back to X-ray: its balance shows Save again.
    w->optDepartment(1).click();
    EXPECT_EQ(gRevenueID, u"XR"_s);
    EXPECT_TRUE(w->cmdSave->isVisible());
    EXPECT_TRUE(w->cmdPrint->isVisible());
    w->unload();

    auto other = openVisit(u"26030003B"_s, u"100006"_s);
    EXPECT_FALSE(other->frdepartment->isVisible());
    // Goes over all twelve buttons, so that none keeps a caption when there is no fund company.
    for (int i = 0; i <= 11; ++i) {
        EXPECT_TRUE(other->optDepartment(i).text().isEmpty()) << i;
    }
}

// The CDF button shows the fund window for the numbers in the boxes, trimmed;
// for a visit without a fund company it does nothing.
TEST_P(frmOutPatientPanelsTest, CdfButtonShowsTheFundOfTheBoxesVisit)
{
    allocate(u"XR"_s, u"1000"_s, u"0"_s);
    gPDAF = u"True"_s;
    auto w = openVisit(u"26030001B"_s, u"100002"_s);
    EXPECT_EQ(w->cmdCDF->text(), u"&CDF Viewing"_s);
    w->IdNum = u"SOMETHING-ELSE"_s; // the box counts, not the property
    w->txtOPDNo->setText(u" 26030001B "_s);
    w->txtHospNo->setText(u"100002  "_s);
    QStringList shown;
    {
        ModalScript modals;
        // Notes what the fund window was given and then unloads it, so that the modal display ends
        // and the click can return.
        modals.on(u"frmPDAF"_s, [&](forms::Form &f) {
            // The separator would make a space left on either number visible in the comparison.
            shown << forms::input(f, u"HospNum"_s).toString() + u'|'
                         + forms::input(f, u"IdNum"_s).toString();
            f.unload();
        });
        w->cmdCDF->click();
    }
    // A list of exactly one entry also shows that the window came up once.
    EXPECT_EQ(shown, QStringList{u"100002|26030001B"_s});
    // No fund company: no window (an unscripted one would fail the test).
    w->txtOPDNo->setText(u"26030003B"_s);
    w->cmdCDF_Click();
}

// TEST_P only defines the tests; they run for the parameters supplied by this instantiation, and
// without it none of them would.
RIS_INSTANTIATE_DB_TEST(frmOutPatientPanelsTest);

} // namespace
