// The credit memo on slips written by the real saves of the X-ray section: each
// kind of line is reversed by its own statements, read back on both engines; a
// line is reversed once; what cannot be reversed here writes nothing; a
// failure at any write of an issue leaves the database as it was; each issue
// keeps its credit memo and flags the account for billing's review; and the
// credit memo and refund slip print from the program's templates, a refund
// only for a line a credit memo reversed, for what went back, once.
#include "AccountsFixture.h"
#include "DatabaseSnapshot.h"
#include "SlipFigures.h"
#include "data/frmReport.h"
#include "platform/forms/Controls.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "support/AccountCheck.h"
#include "support/PdfPrinter.h"
#include "support/TestDatabase.h"
#include "support/forms/DialogScript.h"
#include "support/forms/ModalScript.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <array>
#include <stdexcept>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

using accountstest::Line;

const QString kDone = u"Charge slip cancellation completed."_s;
const Line kExam{u"XR"_s, u"XR001"_s, u"CHEST PA"_s, u"1"_s, u"450"_s};
const Line kFee{u"RD"_s, u"D2001"_s, u"PROF. FEE"_s, u"1"_s, u"500"_s};
const Line kFilm{u"XS"_s, u"FLM1417"_s, u"X-RAY FILM 14X17"_s, u"2"_s, u"150"_s, u"LXR"_s, u"CS"_s};
const Line kSkull{u"XR"_s, u"XR002"_s, u"SKULL APL"_s, u"1"_s, u"600"_s};
const QString kRefundOnlyReversed
    = u"A refund slip is printed only for a line reversed by a credit memo."_s;
const QString kReversedAlready = u"This line was reversed already. A line is reversed only once."_s;
// CHEST PA read by Dr. Reyes for 150.00.
const Line kReadExam{u"XR"_s,
                     u"XR001"_s,
                     u"CHEST PA"_s,
                     u"1"_s,
                     u"450"_s,
                     {},
                     {},
                     u"D1001"_s,
                     u"150"_s};

class frmCreditMemoTest : public accountstest::AccountsTest
{
protected:
    // The window as the main window opens it for the slip, loaded.
    std::unique_ptr<frmCreditMemo>
    openMemo(const QString &slip, const QString &idNum, const QString &hospNum)
    {
        auto made = forms::createWindow(u"frmCreditMemo"_s);
        std::unique_ptr<frmCreditMemo> w(static_cast<frmCreditMemo *>(made.release()));
        forms::setInput(*w, u"HospNum"_s, hospNum);
        forms::setInput(*w, u"IdNum"_s, idNum);
        forms::setInput(*w, u"RefNum"_s, slip);
        forms::setInput(*w, u"TransDate"_s, u"03/02/2026"_s);
        forms::setInput(*w, u"RoomID"_s, QString());
        w->load();
        return w;
    }

    static void choose(frmCreditMemo &w, const QString &item)
    {
        for (int r = 1; r < w.grdExams->Rows(); ++r) {
            if (w.grdExams->TextMatrix(r, frmCreditMemo::kItemID) == item) {
                w.grdExams->setRow(r);
                return;
            }
        }
        FAIL() << "no line " << item.toStdString();
    }

    // A line listed reversed: issued again, it is refused and nothing is
    // written.
    void refusedAgain(frmCreditMemo &w, const QString &item)
    {
        choose(w, item);
        EXPECT_EQ(w.grdExams->TextMatrix(w.grdExams->Row(), frmCreditMemo::kStatus), u"REVERSED"_s);
        const auto before = savetest::snapshot(db());
        {
            PromptScript prompts;
            prompts.expect(kReversedAlready);
            w.cmdSave_Click();
        }
        EXPECT_TRUE(savetest::snapshot(db()) == before);
    }

    // The open requests and standing charges of a slip.
    int openRequests(const QString &slip)
    {
        return count(u"SELECT COUNT(*) FROM radiology.tbRadiologyRequests"
                     u" WHERE RefNum = ? AND COALESCE(swfin, '') <> 'C'"_s,
                     {slip});
    }
    // The credit memo kept for the line of the item on the slip: who issued
    // it, when, the line and its money; empty when none.
    QStringList memoOf(const QString &slip, const QString &item)
    {
        const auto row = db().first(
            u"SELECT RevenueID, RequestNum, UserID, IssueDate, IdNum, LineRevenueID, Quantity,"
            u" Amount, Discount, Refund, RefundPrints FROM radiology.tbRadioCreditMemo"
            u" WHERE RefNum = ? AND ItemID = ?"_s,
            {slip, item});
        if (!row) {
            return {};
        }
        const auto money = [&](const char16_t *field) {
            return QString::number((*row)[QString::fromUtf16(field)].toDouble(), 'f', 2);
        };
        return {(*row)[u"RevenueID"_s].toText(),
                (*row)[u"UserID"_s].toText(),
                (*row)[u"IssueDate"_s].toDateTime().toString(Qt::ISODate),
                (*row)[u"IdNum"_s].toText(),
                (*row)[u"LineRevenueID"_s].toText(),
                QString::number((*row)[u"Quantity"_s].toDouble()),
                money(u"Amount"),
                money(u"Discount"),
                money(u"Refund"),
                (*row)[u"RefundPrints"_s].toText()};
    }
    // How often the account's receivable information was flagged for review.
    int reviewFlags(const QString &idNum)
    {
        return count(u"SELECT COALESCE(SUM(UpdateCount), 0) FROM billing.tbReceivableOtherInfo"
                     u" WHERE IDNum = ?"_s,
                     {idNum});
    }
    int standingCharges(const QString &slip)
    {
        return count(u"SELECT COUNT(*) FROM billing.tbBillOPDailyOut WHERE RefNum = ?"
                     u" AND COALESCE(RecordStatus, '') <> 'C'"_s,
                     {slip})
               + count(u"SELECT COUNT(*) FROM billing.tbBillDailyBill WHERE RefNum = ?"
                       u" AND COALESCE(RecordStatus, '') <> 'C'"_s,
                       {slip});
    }
};

struct ExamCase
{
    const char *name;
    bool inPatient;
    const char16_t *procedure;
    int arguments;
};

const ExamCase kExamCases[] = {
    {"in-patient exam", true, u"RADIOLOGY..spRadio_InCancellation_credit", 7},
    {"out-patient exam", false, u"RADIOLOGY..spRadio_OutCancellation_credit", 8},
};

TEST_P(frmCreditMemoTest, AnExamLineIsReversedOnceByTheCreditOfItsPatientKind)
{
    for (const ExamCase &c : kExamCases) {
        SCOPED_TRACE(c.name);
        const QString slip = c.inPatient ? saveInPatientSlip({kExam}) : saveOutPatientSlip({kExam});
        ASSERT_FALSE(slip.isEmpty());
        const QString idNum = c.inPatient ? accountstest::kAdmission : accountstest::kVisit;
        auto w = openMemo(slip, idNum, c.inPatient ? accountstest::kAdmissionHospNum : m_hospNum);
        EXPECT_FALSE(w->txtSname->text().isEmpty());
        EXPECT_TRUE(w->FmeCM->isHidden());
        choose(*w, u"XR001"_s);
        const int row = w->grdExams->Row();
        const QString request = w->grdExams->TextMatrix(row, frmCreditMemo::kRequestNum);
        EXPECT_EQ(w->grdExams->TextMatrix(row, frmCreditMemo::kAmount), u"450.00"_s);
        const int charges = standingCharges(slip);
        QVariantList arguments;
        {
            outpatienttest::SentStatements sent;
            PromptScript prompts;
            prompts.expect(kDone);
            w->cmdSave_Click();
            const auto calls = sent.callsOf(QString::fromUtf16(c.procedure));
            ASSERT_EQ(calls.size(), 1);
            arguments = calls[0];
        }
        ASSERT_EQ(arguments.size(), c.arguments);
        EXPECT_EQ(arguments[0].toString(), gGtype);
        EXPECT_EQ(arguments[1].toString(), request);
        EXPECT_EQ(arguments[2].toString(), idNum);
        EXPECT_EQ(arguments[3].toString(), u"XR001"_s);
        EXPECT_EQ(arguments[4].toString(), u"450.00"_s);
        EXPECT_EQ(arguments[5].toString(), slip);
        EXPECT_EQ(arguments[6].toString(), u"9001"_s);
        if (c.arguments == 8) {
            EXPECT_EQ(arguments[7].toString(), gRevenueID);
        }
        EXPECT_FALSE(w->FmeCM->isHidden());
        EXPECT_EQ(openRequests(slip), 0);
        EXPECT_EQ(standingCharges(slip), charges - 1);
        // The list shows the line reversed, and a second issue is refused.
        EXPECT_EQ(w->grdExams->TextMatrix(row, frmCreditMemo::kStatus), u"REVERSED"_s);
        const auto before = savetest::snapshot(db());
        {
            PromptScript prompts;
            prompts.expectContaining(u"reversed already"_s);
            w->cmdSave_Click();
        }
        EXPECT_TRUE(savetest::snapshot(db()) == before);
        // The database refuses a second reversal on its own too (another
        // workstation's issue meanwhile).
        EXPECT_THROW(appDb().call(QString::fromUtf16(c.procedure), arguments), std::exception);
        EXPECT_TRUE(savetest::snapshot(db()) == before);
    }
}

// A doctor's fee of 500 is reversed by the fee of -500.00 with the visit's
// account, or an empty account when the visit has none; its request closes.
TEST_P(frmCreditMemoTest, ADoctorsFeeIsReversedByTheNegativeFeeWithTheAccount)
{
    for (const bool withAccount : {true, false}) {
        SCOPED_TRACE(withAccount ? "with an account" : "without an account");
        if (!withAccount) {
            db().execute(
                u"UPDATE patient_data.tbOutPatient SET AccountNum = NULL WHERE IDNum = ?"_s,
                {accountstest::kVisit});
        }
        const QString slip = saveOutPatientSlip({kExam, kFee});
        auto w = openMemo(slip, accountstest::kVisit, m_hospNum);
        choose(*w, u"D2001"_s);
        const int charges = standingCharges(slip);
        outpatienttest::SentStatements sent;
        PromptScript prompts;
        prompts.expect(kDone);
        w->cmdSave_Click();
        const auto fees = sent.callsOf(u"RADIOLOGY..spRadio_DoctorCharge1"_s);
        ASSERT_EQ(fees.size(), 1);
        ASSERT_EQ(fees[0].size(), 8);
        EXPECT_EQ(fees[0][0].toString(), u"O"_s);
        EXPECT_EQ(fees[0][4].toString(), u"-500.00"_s);
        EXPECT_EQ(fees[0][7].toString(), withAccount ? m_account : QString());
        EXPECT_EQ(sent.callsOf(u"RADIOLOGY..spRadio_CancelRequestOnly"_s).size(), 1);
        EXPECT_EQ(standingCharges(slip), charges - 1);
        EXPECT_EQ(openRequests(slip), 1); // the exam stays
    }
}

// A film of 2 at 150 from a stock location goes back to stock as -2 and -150,
// then its request closes; a failure at either write leaves everything as it
// was, and the issue can be pressed again.
TEST_P(frmCreditMemoTest, AStockItemGoesBackToStockInOneTransaction)
{
    const QString slip = saveOutPatientSlip({kExam, kFilm});
    auto w = openMemo(slip, accountstest::kVisit, m_hospNum);
    choose(*w, u"FLM1417"_s);
    EXPECT_EQ(w->grdExams->TextMatrix(w->grdExams->Row(), frmCreditMemo::kLocationID), u"LXR"_s);
    for (const QString &failAt :
         {u"stock return"_s, u"request"_s, u"credit memo"_s, u"receivable"_s}) {
        SCOPED_TRACE(failAt.toStdString());
        const auto before = savetest::snapshot(db());
        frmCreditMemo::setFaultInjector([&](const QString &what) {
            if (what == failAt) {
                throw std::runtime_error("injected failure");
            }
        });
        PromptScript prompts;
        prompts.expectContaining(u"injected failure"_s);
        w->cmdSave_Click();
        frmCreditMemo::setFaultInjector({});
        EXPECT_TRUE(savetest::snapshot(db()) == before);
        EXPECT_TRUE(w->FmeCM->isHidden());
        EXPECT_TRUE(w->grdExams->TextMatrix(w->grdExams->Row(), frmCreditMemo::kStatus).isEmpty());
    }
    outpatienttest::SentStatements sent;
    PromptScript prompts;
    prompts.expect(kDone);
    w->cmdSave_Click();
    const db::Rows returns
        = db().select(u"SELECT Quantity, Amount FROM inventory.tbInvStockCard"
                      u" WHERE RefNum = ? AND ItemID = 'FLM1417' AND EntryKind = 'R'"_s,
                      {slip});
    ASSERT_EQ(returns.size(), 1);
    EXPECT_DOUBLE_EQ(returns[0][u"Quantity"_s].toDouble(), -2);
    EXPECT_DOUBLE_EQ(returns[0][u"Amount"_s].toDouble(), -150);
    const QStringList writes = sent.writes();
    EXPECT_EQ(writes.filter(u"spRadio_CancelRequestOnly"_s).size(), 1)
        << writes.join(u", "_s).toStdString();
    EXPECT_EQ(openRequests(slip), 1);
    // The issue is kept: a stock item takes no share of the slip's discount,
    // and nothing was paid for it, so nothing goes back to the patient.
    EXPECT_EQ(memoOf(slip, u"FLM1417"_s),
              (QStringList{gRevenueID,
                           u"9001"_s,
                           testsupport::kPinnedNow.toString(Qt::ISODate),
                           accountstest::kVisit,
                           u"XS"_s,
                           u"2"_s,
                           u"150.00"_s,
                           u"0.00"_s,
                           u"0.00"_s,
                           u"0"_s}));
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// What this window does not reverse writes nothing: a line whose request has a
// result (whatever the slip), a cashier's O.R. slip (only the print panel
// shows), and a stock line without a location.
TEST_P(frmCreditMemoTest, RefusalsWriteNothing)
{
    const QString slip = saveOutPatientSlip({kExam, kFilm});
    const auto before = savetest::snapshot(db());
    {
        auto w = openMemo(slip, accountstest::kVisit, m_hospNum);
        choose(*w, u"XR001"_s);
        const QString request = w->grdExams->TextMatrix(w->grdExams->Row(), 1);
        const QString table
            = db().scalar(u"SELECT RequestTableName FROM radiology.tbRadiologyRevenues"
                          u" WHERE RevenueID = ?"_s,
                          {gRevenueID})
                  .toText()
                  .trimmed();
        ASSERT_FALSE(table.isEmpty());
        db().execute(u"UPDATE radiology."_s + table + u" SET SwFin = 'Y' WHERE RequestNum = ?"_s,
                     {request});
        EXPECT_TRUE(w->HasResult(request));
        const auto withResult = savetest::snapshot(db());
        PromptScript prompts;
        prompts.expect(u"Cannot issue credit memo on procedures with request."_s);
        w->cmdSave_Click();
        EXPECT_TRUE(savetest::snapshot(db()) == withResult);
        EXPECT_TRUE(w->FmeCM->isHidden());
        db().execute(u"UPDATE radiology."_s + table + u" SET SwFin = NULL WHERE RequestNum = ?"_s,
                     {request});
    }
    {
        auto w = openMemo(u"OR123"_s, accountstest::kVisit, m_hospNum);
        PromptScript none;
        w->cmdSave_Click();
        EXPECT_FALSE(w->FmeCM->isHidden());
    }
    {
        auto w = openMemo(slip, accountstest::kVisit, m_hospNum);
        choose(*w, u"FLM1417"_s);
        w->grdExams->setTextMatrix(w->grdExams->Row(), frmCreditMemo::kLocationID, QString());
        PromptScript prompts;
        prompts.expectContaining(u"cannot be reversed here"_s);
        w->cmdSave_Click();
        EXPECT_TRUE(w->FmeCM->isHidden());
    }
    EXPECT_TRUE(savetest::snapshot(db()) == before);
}

// A receipt the cashier recorded is only printed here, not reversed, whatever
// its number looks like: a back-log receipt without the "OR" of the official
// ones too.
TEST_P(frmCreditMemoTest, PrintedSlipsSayWhatIsOwedAndAReceiptIsOnlyPrintedHere)
{
    db().execute(u"INSERT INTO billing.tbCashAssessment (RefNum, ORNumber, ItemID, SectionID,"
                 u" RevenueID, HospNum, IdNum, Quantity, Amount, TransDate)"
                 u" VALUES ('A-88', 'BL-88', 'XR001', 'XR', 'XR', ?, ?, 1, 450, ?)"_s,
                 {m_hospNum, accountstest::kVisit, db().serverDateTime()});
    const auto before = savetest::snapshot(db());
    auto w = openMemo(u"BL-88"_s, accountstest::kVisit, m_hospNum);
    PromptScript none;
    w->cmdSave_Click();
    EXPECT_FALSE(w->FmeCM->isHidden());
    EXPECT_TRUE(savetest::snapshot(db()) == before);
}

// The credit memo and the refund slip of the reversed line, printed from the
// modal viewer captioned "Credit Memo".
TEST_P(frmCreditMemoTest, PrintsTheCreditMemoAndTheRefundSlip)
{
    QTemporaryDir dir;
    testsupport::ReportsFolder reports{QStringLiteral(RIS_PROGRAM_REPORTS)};
    testsupport::PdfPrinter printer(
        [&](qsizetype n) { return dir.filePath(u"print%1.pdf"_s.arg(n)); });
    gCompanyName = u"ST. TESTING HOSPITAL"_s;
    const QString slip = saveOutPatientSlip({kExam, kFilm});
    auto w = openMemo(slip, accountstest::kVisit, m_hospNum);
    choose(*w, u"FLM1417"_s);
    {
        PromptScript prompts;
        prompts.expect(kDone);
        w->cmdSave_Click();
    }
    w->txtRemarks->setText(u"film not used"_s);
    QStringList captions;
    forms::test::DialogScript dialogs;
    dialogs.expectPrint().expectPrint();
    ModalScript modals;
    const auto printAndClose = [&](frmReport &r) {
        captions << r.caption();
        r.cmdPrint_Click();
        if (r.isLoaded()) {
            r.cmdClose_Click();
        }
    };
    modals.on<frmReport>(printAndClose);
    w->cmdPrint_Click();
    w->optType(1).setValue(true);
    modals.on<frmReport>(printAndClose);
    w->cmdPrint_Click();
    EXPECT_EQ(captions, (QStringList{u"Credit Memo"_s, u"Credit Memo"_s}));
    ASSERT_EQ(printer.files().size(), 2);
    const QString memo = testsupport::pdfText(printer.files().at(0)).simplified();
    const QString refund = testsupport::pdfText(printer.files().at(1)).simplified();
    for (const QString &text : {u"ST. TESTING HOSPITAL"_s,
                                u"Mendoza"_s,
                                slip,
                                u"FLM1417"_s,
                                u"150.00"_s,
                                u"film not used"_s}) {
        EXPECT_TRUE(memo.contains(text)) << text.toStdString() << " in: " << memo.toStdString();
        EXPECT_TRUE(refund.contains(text)) << text.toStdString() << " in: " << refund.toStdString();
    }
    EXPECT_TRUE(memo.contains(u"Credit Memo"_s)) << memo.toStdString();
    EXPECT_TRUE(memo.contains(u"Amount credited"_s)) << memo.toStdString();
    EXPECT_TRUE(refund.contains(u"Refund Slip"_s)) << refund.toStdString();
    EXPECT_TRUE(refund.contains(u"Amount refunded"_s)) << refund.toStdString();
}

// An exam credited on a discounted slip paid at the cashier: the credit memo keeps
// who issued it, when, the line, what it was charged, its share of the slip's
// discount and what goes back, and flags the visit for billing's review. A
// refund slip prints only for a line a credit memo reversed (never for a
// standing charge or a cashier's O.R. slip), for what was paid on it (the
// amount less the discount share), as the original once and as a marked copy
// after.
TEST_P(frmCreditMemoTest, ARefundSlipIsPrintedOnceForTheNetOfALineACreditMemoReversed)
{
    QTemporaryDir dir;
    testsupport::ReportsFolder reports{QStringLiteral(RIS_PROGRAM_REPORTS)};
    testsupport::PdfPrinter printer(
        [&](qsizetype n) { return dir.filePath(u"print%1.pdf"_s.arg(n)); });
    const QString slip = saveOutPatientSlip({kExam, kSkull});
    db().execute(u"INSERT INTO radiology.tbRadioDiscounts (IdNum, HospNum, DiscType, RevenueID,"
                 u" RefNum, Amount, UserID, TransDate) VALUES (?, ?, 'SC', 'XR', ?, 90, '9001', ?)"_s,
                 {accountstest::kVisit, m_hospNum, slip, testsupport::kPinnedNow});
    // The slip paid at the cashier, its receipt posted on its lines.
    db().execute(u"UPDATE billing.tbBillOPDailyOut SET ORNumber = 'OR7001' WHERE RefNum = ?"_s,
                 {slip});
    const int flagged = reviewFlags(accountstest::kVisit);
    forms::test::DialogScript dialogs;
    ModalScript modals;
    const auto printAndClose = [&](frmReport &r) {
        r.cmdPrint_Click();
        if (r.isLoaded()) {
            r.cmdClose_Click();
        }
    };
    const auto refundRefused = [&](frmCreditMemo &w) {
        w.optType(1).setValue(true);
        PromptScript prompts;
        prompts.expect(kRefundOnlyReversed);
        w.cmdPrint_Click();
    };

    // A cashier's O.R. slip reverses nothing, so it refunds nothing.
    {
        auto w = openMemo(u"OR123"_s, accountstest::kVisit, m_hospNum);
        {
            PromptScript none;
            w->cmdSave_Click();
        }
        refundRefused(*w);
    }
    auto w = openMemo(slip, accountstest::kVisit, m_hospNum);
    // A standing charge is no refund, however often asked.
    choose(*w, u"XR002"_s);
    refundRefused(*w);
    refundRefused(*w);
    EXPECT_TRUE(printer.files().isEmpty());

    choose(*w, u"XR001"_s);
    {
        PromptScript prompts;
        prompts.expect(kDone);
        w->cmdSave_Click();
    }
    EXPECT_EQ(memoOf(slip, u"XR001"_s),
              (QStringList{gRevenueID,
                           u"9001"_s,
                           testsupport::kPinnedNow.toString(Qt::ISODate),
                           accountstest::kVisit,
                           u"XR"_s,
                           u"1"_s,
                           u"450.00"_s,
                           u"90.00"_s,
                           u"360.00"_s,
                           u"0"_s}));
    EXPECT_TRUE(memoOf(slip, u"XR002"_s).isEmpty());
    EXPECT_EQ(reviewFlags(accountstest::kVisit), flagged + 1);

    w->optType(1).setValue(true);
    for (int print = 0; print < 2; ++print) {
        dialogs.expectPrint();
        modals.on<frmReport>(printAndClose);
        w->cmdPrint_Click();
    }
    ASSERT_EQ(printer.files().size(), 2);
    const QString original = testsupport::pdfText(printer.files().at(0)).simplified();
    const QString copy = testsupport::pdfText(printer.files().at(1)).simplified();
    for (const QString &refund : {original, copy}) {
        for (const QString &text : {u"Amount refunded"_s, u"450.00"_s, u"90.00"_s, u"360.00"_s}) {
            EXPECT_TRUE(refund.contains(text))
                << text.toStdString() << " in: " << refund.toStdString();
        }
    }
    EXPECT_FALSE(original.contains(u"COPY"_s)) << original.toStdString();
    EXPECT_TRUE(copy.contains(u"COPY"_s)) << copy.toStdString();
    EXPECT_EQ(memoOf(slip, u"XR001"_s).constLast(), u"2"_s);
    // The other line still stands: still no refund for it.
    choose(*w, u"XR002"_s);
    refundRefused(*w);
    EXPECT_EQ(printer.files().size(), 2);
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// The credit memo document is of a line a credit memo reversed: asked for a
// standing line or a cashier's O.R. slip, nothing prints and the clerk is
// told. An admission's exam credited before anything was paid on it prints
// its credit memo for the line alone, and its refund slip refunds nothing.
TEST_P(frmCreditMemoTest, CreditMemoPrintsOnlyCreditedLinesAndARefundWhatWasPaid)
{
    QTemporaryDir dir;
    testsupport::ReportsFolder reports{QStringLiteral(RIS_PROGRAM_REPORTS)};
    testsupport::PdfPrinter printer(
        [&](qsizetype n) { return dir.filePath(u"print%1.pdf"_s.arg(n)); });
    const QString memoOnlyCredited
        = u"A credit memo is printed only for a line a credit memo reversed."_s;
    {
        auto w = openMemo(u"OR123"_s, accountstest::kVisit, m_hospNum);
        PromptScript prompts;
        prompts.expect(memoOnlyCredited);
        w->cmdPrint_Click();
    }
    const QString slip = saveInPatientSlip({kExam, kSkull});
    auto w = openMemo(slip, accountstest::kAdmission, accountstest::kAdmissionHospNum);
    choose(*w, u"XR001"_s);
    {
        PromptScript prompts;
        prompts.expect(memoOnlyCredited);
        w->cmdPrint_Click();
    }
    EXPECT_TRUE(printer.files().isEmpty());
    {
        PromptScript prompts;
        prompts.expect(kDone);
        w->cmdSave_Click();
    }
    EXPECT_EQ(memoOf(slip, u"XR001"_s).value(8), u"0.00"_s);
    forms::test::DialogScript dialogs;
    ModalScript modals;
    const auto printAndClose = [&](frmReport &r) {
        r.cmdPrint_Click();
        if (r.isLoaded()) {
            r.cmdClose_Click();
        }
    };
    choose(*w, u"XR001"_s);
    for (int type : {0, 1}) {
        w->optType(type).setValue(true);
        dialogs.expectPrint();
        modals.on<frmReport>(printAndClose);
        w->cmdPrint_Click();
    }
    ASSERT_EQ(printer.files().size(), 2);
    const QString memo = testsupport::pdfText(printer.files().at(0)).simplified();
    const QString refund = testsupport::pdfText(printer.files().at(1)).simplified();
    EXPECT_TRUE(memo.contains(u"Total credited 450.00"_s)) << memo.toStdString();
    EXPECT_FALSE(memo.contains(u"XR002"_s)) << memo.toStdString();
    EXPECT_TRUE(refund.contains(u"Total refunded 0.00"_s)) << refund.toStdString();
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// A slip of CHEST PA 450.00 and a radiologist's fee of 500.00 typed on its
// own line, paid by hand at the cashier and posted with receipt R880 by the
// back-log entry. Crediting the exam takes the fee with it (its slip has no
// other exam): the exam's 450.00 goes back on the refund slip, and the 500.00
// paid on the fee stays on the account as a credit, on the statement and on
// the exam's credit memo. The fee, reversed with its exam, is not credited
// again.
TEST_P(frmCreditMemoTest, AFeePaidAtTheCashierFallsWithItsPayment)
{
    const auto statement = [&] {
        return slipfigures::statementOwed(db(), accountstest::kVisit,
                                          QStringLiteral(RIS_PROGRAM_REPORTS));
    };
    const qint64 owedBefore = statement();
    const QString slip = saveOutPatientSlip({kExam, kFee});
    ASSERT_FALSE(slip.isEmpty());
    EXPECT_EQ(statement() - owedBefore, 950 * 10000);
    // The slip's cash assessment of the exam and the fee, paid by hand and posted
    // by the back-log entry.
    for (const auto &[department, item, amount] :
         {std::array{u"XR"_s, u"XR001"_s, u"450"_s}, std::array{u"RD"_s, u"D2001"_s, u"500"_s}}) {
        db().execute(u"INSERT INTO billing.tbCashAssessment (RefNum, Gtype, PatientName,"
                     u" TransDate, RevenueID, ItemID, Quantity, Amount, IdNum, HospNum, SectionID)"
                     u" VALUES (?, ?, 'REYES, MARIA', ?, ?, ?, 1, ?, ?, ?, 'XR')"_s,
                     {slip, gGtype, testsupport::kPinnedNow, department, item, amount,
                      accountstest::kVisit, m_hospNum});
    }
    db().call(u"Radiology..spRadio_BackEntry"_s, {slip, u"R880"_s});
    EXPECT_EQ(statement(), owedBefore);

    auto w = openMemo(slip, accountstest::kVisit, m_hospNum);
    choose(*w, u"XR001"_s);
    {
        PromptScript prompts;
        prompts.expect(kDone);
        w->cmdSave_Click();
    }
    EXPECT_EQ(memoOf(slip, u"XR001"_s).value(8), u"450.00"_s); // refunded
    const auto fee = db().first(u"SELECT Amount, Refund, KeptAsCredit, FellWithRequestNum"
                                u" FROM radiology.tbRadioCreditMemo WHERE RefNum = ?"
                                u" AND ItemID = 'D2001'"_s,
                                {slip});
    ASSERT_TRUE(fee.has_value());
    EXPECT_EQ(slipfigures::moneyText(database::moneyUnits((*fee)[u"Refund"_s].variant())), u"0.00"_s);
    EXPECT_EQ(slipfigures::moneyText(database::moneyUnits((*fee)[u"KeptAsCredit"_s].variant())),
              u"500.00"_s);
    EXPECT_EQ((*fee)[u"FellWithRequestNum"_s].toText(),
              w->grdExams->TextMatrix(1, frmCreditMemo::kRequestNum));
    // What was paid on the fee is the patient's credit.
    EXPECT_EQ(statement(), owedBefore - 500 * 10000);

    refusedAgain(*w, u"D2001"_s);
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// Funds on: CHEST PA 450.00 drew on the X-ray fund and its reader's fee of
// 150.00 on the doctors' fund. Its credit memo gives both draws back, with
// the fee's request and charge.
TEST_P(frmCreditMemoTest, ACreditMemoReversesTheFundPostings)
{
    gPDAF = u"True"_s;
    gItemReader = true;
    for (const auto &[department, seq] : {std::pair{u"XR"_s, u"1"_s}, {u"MD"_s, u"2"_s}}) {
        db().execute(u"INSERT INTO billing.tbPDAFAllocation (HospNum, AccountNum, CompanyID,"
                     u" DepartmentID, SeqNum, AllocatedFund, UtilizedFund)"
                     u" VALUES (?, ?, 'CO-1', ?, ?, '5000', '0')"_s,
                     {m_hospNum, m_account, department, seq});
    }
    const auto used = [&](const QString &department) {
        return database::moneyUnits(db().scalar(u"SELECT UtilizedFund FROM billing.tbPDAFAllocation"
                                                u" WHERE HospNum = ? AND DepartmentID = ?"_s,
                                                {m_hospNum, department})
                                        .variant());
    };
    const QString slip = saveOutPatientSlip({kReadExam});
    ASSERT_FALSE(slip.isEmpty());
    ASSERT_EQ(used(u"XR"_s), 450 * 10000);
    ASSERT_EQ(used(u"MD"_s), 150 * 10000);
    EXPECT_EQ(openRequests(slip), 2);

    auto w = openMemo(slip, accountstest::kVisit, m_hospNum);
    choose(*w, u"XR001"_s);
    {
        PromptScript prompts;
        prompts.expect(kDone);
        w->cmdSave_Click();
    }
    EXPECT_EQ(used(u"XR"_s), 0);
    EXPECT_EQ(used(u"MD"_s), 0);
    EXPECT_EQ(openRequests(slip), 0);
    EXPECT_EQ(standingCharges(slip), 0);
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// CHEST PA 450.00, discounted 90.00, read for 150.00, credited: the account
// moves 360.00 for the exam and 150.00 for the fee that fell with it, and the
// credit memo prints exactly that, the fee marked reversed with its exam.
TEST_P(frmCreditMemoTest, TheCreditMemoPrintsWhatMoved)
{
    gItemReader = true;
    QTemporaryDir dir;
    testsupport::ReportsFolder reports{QStringLiteral(RIS_PROGRAM_REPORTS)};
    testsupport::PdfPrinter printer(
        [&](qsizetype n) { return dir.filePath(u"print%1.pdf"_s.arg(n)); });
    const QString slip = saveOutPatientSlip({kReadExam});
    ASSERT_FALSE(slip.isEmpty());
    db().execute(u"INSERT INTO radiology.tbRadioDiscounts (IdNum, HospNum, DiscType, RevenueID,"
                 u" RefNum, Amount, UserID, TransDate) VALUES (?, ?, 'SC', 'XR', ?, 90, '9001', ?)"_s,
                 {accountstest::kVisit, m_hospNum, slip, testsupport::kPinnedNow});
    const auto statement = [&] {
        return slipfigures::statementOwed(db(), accountstest::kVisit,
                                          QStringLiteral(RIS_PROGRAM_REPORTS));
    };
    const qint64 owedBefore = statement();
    auto w = openMemo(slip, accountstest::kVisit, m_hospNum);
    choose(*w, u"XR001"_s);
    {
        PromptScript prompts;
        prompts.expect(kDone);
        w->cmdSave_Click();
    }
    EXPECT_EQ(owedBefore - statement(), 510 * 10000);

    forms::test::DialogScript dialogs;
    ModalScript modals;
    dialogs.expectPrint();
    modals.on<frmReport>([](frmReport &r) {
        r.cmdPrint_Click();
        if (r.isLoaded()) {
            r.cmdClose_Click();
        }
    });
    choose(*w, u"XR001"_s);
    w->cmdPrint_Click();
    ASSERT_EQ(printer.files().size(), 1);
    const QString memo = testsupport::pdfText(printer.files().at(0)).simplified();
    for (const QString &text : {u"XR001 CHEST PA CREDITED 1 360.00"_s,
                                u"D1001 Reyes, Ramon REVERSED 1 150.00"_s,
                                u"WITH XR001"_s,
                                u"Total credited 510.00"_s}) {
        EXPECT_TRUE(memo.contains(text)) << text.toStdString() << " in: " << memo.toStdString();
    }
    EXPECT_FALSE(memo.contains(u"450.00"_s)) << memo.toStdString();
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// The reader's fee fell with its credited exam: the list shows it reversed at
// once, and crediting it again is refused, writing nothing and printing no
// memo of a credit that moved nothing.
TEST_P(frmCreditMemoTest, AFeeThatFellCannotBeCreditedAgain)
{
    gItemReader = true;
    const QString slip = saveOutPatientSlip({kReadExam});
    ASSERT_FALSE(slip.isEmpty());
    auto w = openMemo(slip, accountstest::kVisit, m_hospNum);
    choose(*w, u"D1001"_s);
    EXPECT_EQ(w->grdExams->TextMatrix(w->grdExams->Row(), frmCreditMemo::kStatus), QString());
    choose(*w, u"XR001"_s);
    {
        PromptScript prompts;
        prompts.expect(kDone);
        w->cmdSave_Click();
    }
    refusedAgain(*w, u"D1001"_s);
    // Opened again, the window lists it reversed too.
    auto again = openMemo(slip, accountstest::kVisit, m_hospNum);
    choose(*again, u"D1001"_s);
    EXPECT_EQ(again->grdExams->TextMatrix(again->grdExams->Row(), frmCreditMemo::kStatus),
              u"REVERSED"_s);
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

RIS_INSTANTIATE_DB_TEST(frmCreditMemoTest);

} // namespace
