// What the section ledger and the statement of account say is owed, on slips
// saved through the charge windows: the receipt on a line, the slip's
// discount, the supplies issued on the slip, fund postings and payments on
// the account all settle, and both documents close on what the receivables
// rule (settledLines) leaves owed.
#include "AccountsFixture.h"
#include "data/MoneyLines.h"
#include "data/StockCard.h"
#include "data/frmReport.h"
#include "database/procedures/AccountProcedures.h"
#include "lookups/frmPatientList.h"
#include "platform/base/Currency.h"
#include "platform/forms/Controls.h"
#include "state/CurrentSection.h"
#include "support/PdfPrinter.h"
#include "support/forms/DialogScript.h"
#include "support/forms/ModalScript.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;

namespace {

using accountstest::kAdmission;
using accountstest::kAdmissionHospNum;
using accountstest::kVisit;
using accountstest::Line;

const Line kPaidExam{u"XR"_s, u"XR001"_s, u"CHEST PA"_s, u"1"_s, u"950"_s};
const Line kIssuedFilm{
    u"XS"_s, u"FLM1417"_s, u"X-RAY FILM 14X17"_s, u"2"_s, u"150"_s, u"LXR"_s, u"CS"_s};

// An amount as the documents print it, "1400.00".
QString ledgerMoney(qint64 units)
{
    const qint64 cents = units / 100;
    return (cents < 0 ? u"-"_s : QString()) + QString::number(std::abs(cents) / 100) + u'.'
           + QStringLiteral("%1").arg(std::abs(cents) % 100, 2, 10, QLatin1Char('0'));
}

class LedgerBalanceTest : public accountstest::AccountsTest
{
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // The demo accounts' earlier charges and settlements are left out.
        for (const QString &table : {u"billing.tbBillDailyBill"_s,
                                     u"billing.tbBillOPDailyOut"_s,
                                     u"billing.tbBillPayment"_s,
                                     u"billing.tbPDAFPayment"_s,
                                     u"radiology.tbRadioDiscounts"_s,
                                     u"inventory.tbInvStockCard"_s}) {
            db().execute(u"DELETE FROM "_s + table + u" WHERE TRIM(IDNum) IN (?, ?)"_s,
                         {kVisit, kAdmission});
        }
    }

    // The section ledger prepared for the account: its balances, one a line.
    QStringList ledgerBalances(const QString &idNum)
    {
        db().call(u"RADIOLOGY..spRadio_Ledger"_s,
                  {idNum == kAdmission ? u"I"_s : u"O"_s, idNum, u"XR"_s, u"9001"_s});
        QStringList balances;
        for (const db::Row &r : database::preparedLedgerRows(db())) {
            balances << ledgerMoney(reportdata::moneyUnits(r[u"Balance"_s].variant()));
        }
        return balances;
    }
    // The ledger's descriptions, one a line.
    QStringList ledgerDescriptions()
    {
        QStringList out;
        for (const db::Row &r : database::preparedLedgerRows(db())) {
            out << r[u"Description"_s].toText();
        }
        return out;
    }
    // What the receivables rule leaves owed on the account with the section.
    QString owed(const QString &idNum)
    {
        qint64 sum = 0;
        for (const auto &line :
             reportdata::settledLines(db(), idNum, u"XR"_s, idNum == kAdmission)) {
            sum += line.net() - line.paid;
        }
        return ledgerMoney(sum);
    }
    // The statement's balance due: the sum of its rows.
    QString statementDue(const QString &idNum)
    {
        qint64 sum = 0;
        for (const db::Row &r : database::statementRows(db(), idNum)) {
            sum += reportdata::moneyUnits(r[u"Amount"_s].variant());
        }
        return ledgerMoney(sum);
    }

    void pay(const QString &idNum, const QString &receipt, const QString &amount)
    {
        db().execute(u"INSERT INTO billing.tbBillPayment (IDNum, RevenueID, ORNumber, Amount,"
                     u" PaymentDate) VALUES (?, 'XR', ?, ?, ?)"_s,
                     {idNum, receipt, amount, testsupport::kPinnedNow.addDays(1)});
    }
    // The cashier's receipt on the slip's lines, through the back-log entry of
    // the slip's paid assessment.
    void paidAtTheCashier(const QString &slip, const QString &receipt)
    {
        db().execute(u"INSERT INTO billing.tbCashAssessment (RefNum, Gtype, PatientName,"
                     u" TransDate, RevenueID, ItemID, Quantity, Amount, IdNum, HospNum,"
                     u" SectionID) VALUES (?, '1', 'REYES, MARIA', ?, 'XR', 'XR001', 1, 950, ?,"
                     u" ?, 'XR')"_s,
                     {slip, testsupport::kPinnedNow, kVisit, m_hospNum});
        appDb().call(u"Radiology..spRadio_BackEntry"_s, {slip, receipt});
    }
    void discount(const QString &idNum, const QString &slip, const QString &amount)
    {
        appDb().call(u"RADIOLOGY..spRadio_SaveDiscount"_s,
                     {idNum, m_hospNum, u"SC"_s, u"XR"_s, slip, amount, u"9001"_s});
    }
    // A sponsor fund's posting standing on the slip's item.
    void fundPosting(const QString &idNum, const QString &slip, const QString &amount)
    {
        db().execute(u"INSERT INTO billing.tbPDAFPayment (AllocationID, IdNum, HospNum,"
                     u" AccountNum, CompanyID, Amount, RefNum, DrCr, RevenueID, ItemID,"
                     u" TransDate) VALUES (1, ?, ?, 'ACC', 'CO-1', ?, ?, 'C', 'XR', 'XR001', ?)"_s,
                     {idNum, kAdmissionHospNum, amount, slip, testsupport::kPinnedNow});
    }
};

// The case: an exam of 950 paid at the cashier after a discount of
// 100, and a film issued on the slip paid on the account. Before, the ledger
// and the statement left the exam's 950 standing and missed the film.
TEST_P(LedgerBalanceTest, AnExamPaidAtTheCashierAndDiscountedOwesNothing)
{
    const QString slip = saveOutPatientSlip({kPaidExam, kIssuedFilm});
    ASSERT_FALSE(slip.isEmpty());
    discount(kVisit, slip, u"100"_s);
    paidAtTheCashier(slip, u"OR7001"_s);
    pay(kVisit, u"OR7002"_s, u"150"_s);

    EXPECT_EQ(owed(kVisit), u"0.00"_s);
    const QStringList balances = ledgerBalances(kVisit);
    ASSERT_FALSE(balances.isEmpty());
    EXPECT_EQ(balances.last(), u"0.00"_s);
    // The film's charge (issued from stock on the minute), the exam's charge,
    // its discount share and its receipt, the payment.
    EXPECT_EQ(balances,
              (QStringList{u"150.00"_s, u"1100.00"_s, u"1000.00"_s, u"150.00"_s, u"0.00"_s}));
    const QStringList descriptions = ledgerDescriptions();
    EXPECT_TRUE(descriptions.contains(u"DISCOUNT: CHEST PA"_s))
        << descriptions.join(u" | "_s).toStdString();
    EXPECT_TRUE(descriptions.contains(u"PAID AT CASHIER: CHEST PA"_s))
        << descriptions.join(u" | "_s).toStdString();
    EXPECT_EQ(statementDue(kVisit), u"0.00"_s);

    // The film is listed on the statement's hospital bill too.
    bool filmBilled = false;
    for (const db::Row &r : database::hospitalBillRows(db(), kVisit)) {
        filmBilled
            = filmBilled
              || (r[u"ItemID"_s].toText() == u"FLM1417"
                  && ledgerMoney(reportdata::moneyUnits(r[u"Amount"_s].variant())) == u"150.00");
    }
    EXPECT_TRUE(filmBilled);
}

// An exam paid at the cashier on its assessment and then charged under the
// receipt, as the out-patient window serves a paid assessment: the line bears
// no receipt of its own, and it is paid all the same.
TEST_P(LedgerBalanceTest, AnExamServingAPaidAssessmentOwesNothing)
{
    const QString slip = saveOutPatientSlip({kPaidExam});
    ASSERT_FALSE(slip.isEmpty());
    // The assessment, paid under the receipt the slip was charged under.
    db().execute(u"INSERT INTO billing.tbCashAssessment (RefNum, Gtype, PatientName, TransDate,"
                 u" RevenueID, ItemID, Quantity, Amount, IdNum, HospNum, SectionID, ORNumber,"
                 u" RecordStatus) VALUES ('XA1', '1', 'REYES, MARIA', ?, 'XR', 'XR001', 1, 950,"
                 u" ?, ?, 'XR', ?, '1')"_s,
                 {testsupport::kPinnedNow, kVisit, m_hospNum, slip});
    EXPECT_EQ(owed(kVisit), u"0.00"_s);
    const QStringList balances = ledgerBalances(kVisit);
    ASSERT_FALSE(balances.isEmpty());
    EXPECT_EQ(balances.last(), u"0.00"_s);
    EXPECT_TRUE(ledgerDescriptions().contains(u"PAID AT CASHIER: CHEST PA"_s))
        << ledgerDescriptions().join(u" | "_s).toStdString();
    EXPECT_EQ(statementDue(kVisit), u"0.00"_s);
}

// Fund postings and payments on the account settle, a returned supply and a
// credited exam leave the account, and at each step the ledger closes on
// what the rule leaves owed, as the statement's balance due does.
TEST_P(LedgerBalanceTest, TheLedgerClosesOnWhatTheRuleLeavesOwed)
{
    const QString slip = saveOutPatientSlip(
        {kPaidExam, kIssuedFilm, {u"XR"_s, u"XR002"_s, u"SKULL"_s, u"1"_s, u"300"_s}});
    ASSERT_FALSE(slip.isEmpty());
    const auto same = [&](const char *step, const QString &expected) {
        SCOPED_TRACE(step);
        EXPECT_EQ(owed(kVisit), expected);
        const QStringList balances = ledgerBalances(kVisit);
        ASSERT_FALSE(balances.isEmpty());
        EXPECT_EQ(balances.last(), expected);
        EXPECT_EQ(statementDue(kVisit), expected);
    };
    same("charged", u"1400.00"_s);
    fundPosting(kVisit, slip, u"400"_s);
    same("a fund posting", u"1000.00"_s);
    pay(kVisit, u"OR8001"_s, u"250"_s);
    same("a payment on the account", u"750.00"_s);
    // The film returned to stock, as the credit memo returns it.
    ModFunc::StockCardLine back;
    back.InventoryCode = u"CS"_s;
    back.HospNum = m_hospNum;
    back.IdNum = kVisit;
    back.ItemID = u"FLM1417"_s;
    back.RefNum = slip;
    back.Quantity = -2;
    back.Price = -150;
    back.LocationID = u"LXR"_s;
    ModFunc::PostDrugStockCardReturn(back, QString(), 0);
    same("the film returned", u"600.00"_s);
    EXPECT_TRUE(ledgerDescriptions().contains(u"RETURNED: X-RAY FILM 14X17"_s));
    const QString request = db().scalar(u"SELECT RequestNum FROM billing.tbBillOPDailyOut"
                                        u" WHERE RefNum = ? AND ItemID = 'XR002'"_s,
                                        {slip})
                                .toText();
    appDb().call(u"RADIOLOGY..spRadio_OutCancellation_credit"_s,
                 {gGtype, request, kVisit, u"XR002"_s, u"300.00"_s, slip, u"9001"_s, u"XR"_s});
    same("the skull credited", u"300.00"_s);
    const QStringList credited = ledgerDescriptions().filter(u"CREDIT: "_s);
    EXPECT_EQ(credited.size(), 1) << ledgerDescriptions().join(u" | "_s).toStdString();
}

// The statement through the window, printed: the film among the hospital
// charges, the receipt and payment among the payments, nothing due.
TEST_P(LedgerBalanceTest, TheStatementPrintsNothingDueOnASettledVisit)
{
    QTemporaryDir dir;
    testsupport::ReportsFolder reports{QStringLiteral(RIS_PROGRAM_REPORTS)};
    testsupport::PdfPrinter printer(dir.filePath(u"soa.pdf"_s));
    const QString slip = saveOutPatientSlip({kPaidExam, kIssuedFilm});
    discount(kVisit, slip, u"100"_s);
    paidAtTheCashier(slip, u"OR7001"_s);
    pay(kVisit, u"OR7002"_s, u"150"_s);

    const bool ownList = !forms::isWindowRegistered(u"frmPatientList"_s);
    if (ownList) {
        forms::registerWindow(u"frmPatientList"_s,
                              [] { return std::make_unique<frmPatientList>(); });
    }
    auto made = forms::createWindow(u"frmLedger"_s);
    std::unique_ptr<frmLedger> w(static_cast<frmLedger *>(made.release()));
    w->load();
    w->txtHospNum->setText(m_hospNum);
    w->txtIDNum->setText(kVisit);
    w->chkPayment->setValue(forms::vbChecked);
    forms::test::DialogScript dialogs;
    dialogs.expectPrint();
    ModalScript modals;
    modals.on<frmReport>([&](frmReport &r) {
        r.cmdPrint_Click();
        if (r.isLoaded()) {
            r.cmdClose_Click();
        }
    });
    w->cmdView_Click();
    if (ownList) {
        forms::unregisterWindow(u"frmPatientList"_s);
    }
    if (qEnvironmentVariableIsSet("RIS_KEEP_STATEMENT_PDF")) {
        QFile::copy(dir.filePath(u"soa.pdf"_s), qEnvironmentVariable("RIS_KEEP_STATEMENT_PDF"));
    }
    const QString text = testsupport::pdfText(dir.filePath(u"soa.pdf"_s)).simplified();
    for (const QString &part : {u"HOSPITAL CHARGES"_s,
                                u"DISCOUNTS"_s,
                                u"O.R. OR7001"_s,
                                u"O.R. OR7002"_s,
                                u"FLM1417"_s,
                                u"BALANCE DUE 0.00"_s}) {
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << " in: " << text.toStdString();
    }
}

RIS_INSTANTIATE_DB_TEST(LedgerBalanceTest);

} // namespace
