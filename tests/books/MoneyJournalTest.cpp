// The money journal holds every movement of money the windows make, played
// as the clerk on the demo hospital with the walk's till beside: each line's
// entries are what the window showed for it, what the cashier took, what the
// fund drew and what a reversal took back, and the account's entries add up
// to what the till says is owed.
#include "MoneyWindows.h"
#include "ServiceDiscount.h"

#include "database/MoneyJournal.h"
#include "database/procedures/SectionAccount.h"
#include "pricing/frmPDAF.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"

using namespace Qt::StringLiterals;

namespace {

using dayofwork::Desk;
using moneywindows::kAquino;
using moneywindows::kTorres;
using moneywindows::Patient;

// What stands on one line of a slip in the journal, by kind, in
// ten-thousandths: each kind's entries less their reversals.
struct LineEntries
{
    qint64 charge = 0, discount = 0, fund = 0, payment = 0, credit = 0;
    bool operator==(const LineEntries &) const = default;
};

void PrintTo(const LineEntries &e, std::ostream *os)
{
    *os << "charge " << e.charge << ", discount " << e.discount << ", fund " << e.fund
        << ", payment " << e.payment << ", credit " << e.credit;
}

class MoneyJournalTest : public moneywindows::MoneyWindowsTest
{
protected:
    // The journal's entries on the slip's bill lines of the item (an exam's
    // code, or a fee's doctor), read straight from the table.
    LineEntries entriesOf(const QString &idNum, const QString &item)
    {
        LineEntries e;
        for (const db::Row &r : db().select(
                 u"SELECT COALESCE(o.EntryKind, j.EntryKind) AS Kind, j.Amount"
                 u" FROM billing.tbMoneyJournal j"
                 u" LEFT JOIN billing.tbMoneyJournal o ON o.EntryID = j.ReversesID"
                 u" JOIN billing.tbBillOPDailyOut L ON j.LineKind = 'BILL'"
                 u" AND j.LineID = CAST(L.BillID AS VARCHAR(20))"
                 u" WHERE TRIM(L.IDNum) = ? AND TRIM(L.RefNum) = ? AND L.ItemID = ?"_s,
                 {idNum, slip, item})) {
            const qint64 units = database::moneyUnits(r[u"Amount"_s].variant());
            const QString kind = r[u"Kind"_s].toText();
            (kind == u"CHARGE"_s     ? e.charge
             : kind == u"DISCOUNT"_s ? e.discount
             : kind == u"FUND"_s     ? e.fund
             : kind == u"PAYMENT"_s  ? e.payment
                                     : e.credit)
                += units;
        }
        return e;
    }

    // What the journal says the account owes: charges less discounts, fund
    // draws and payments, each reversal counted with its entry's kind.
    qint64 journalOwed(const QString &idNum)
    {
        return db().scalar(u"SELECT COALESCE(SUM(CASE COALESCE(o.EntryKind, j.EntryKind)"
                           u" WHEN 'CHARGE' THEN 1 WHEN 'REFUND' THEN 1"
                           u" WHEN 'CREDIT' THEN 0 ELSE -1 END"
                           u" * CAST(ROUND(j.Amount * 10000) AS BIGINT)), 0)"
                           u" FROM billing.tbMoneyJournal j"
                           u" LEFT JOIN billing.tbMoneyJournal o ON o.EntryID = j.ReversesID"
                           u" WHERE j.IDNum = ?"_s,
                           {idNum})
            .toInt();
    }

    // What stands used of the patient's X-ray fund.
    qint64 fundUsed(const QString &hospNum)
    {
        qint64 used = 0;
        for (const db::Row &r :
             db().select(u"SELECT UtilizedFund FROM billing.tbPDAFAllocation"
                         u" WHERE HospNum = ? AND DepartmentID = 'XR'"_s,
                         {hospNum})) {
            used += database::moneyUnits(r[u"UtilizedFund"_s].variant());
        }
        return used;
    }

    // Sponsor funds on, with their window, for the test.
    void fundsOn()
    {
        m_fundsWere = std::exchange(gPDAF, u"True"_s);
        forms::registerWindow(u"frmPDAF"_s, [] { return std::make_unique<frmPDAF>(); });
        m_fundsOn = true;
    }
    void TearDown() override
    {
        if (m_fundsOn) {
            gPDAF = m_fundsWere;
            forms::unregisterWindow(u"frmPDAF"_s);
        }
        MoneyWindowsTest::TearDown();
    }

    // The till's line of the slip's item, as the window showed it.
    LineEntries shown(const QString &idNum, const QString &item)
    {
        const dayofwork::TillLine *line = till.line(idNum, slip, item);
        if (!line) {
            ADD_FAILURE() << "the till has no line of " << item.toStdString();
            return {};
        }
        return {line->amount, line->discount, line->fund, line->cashier, 0};
    }

private:
    QString m_fundsWere;
    bool m_fundsOn = false;
};

// The clerk saves an exam with a radiologist's 500.00 fee, the fee clerk
// pays 300.00 of the fee by a manual bill and corrects it to 500.00, and the
// exam is credited back: each step's entries are what the window showed, what
// the bill paid and what the memo took back; the bill's 500.00 stays as a
// credit.
// Then a late charge served from a 450.00 receipt is paid what the cashier
// took, and a sponsor-fund patient's save draws what the till drew.
TEST_P(MoneyJournalTest, TheJournalHoldsEveryPathAsTheWindowShowedAndTheCashierTook)
{
    const qint64 owedBefore = journalOwed(kTorres.idNum);
    outPatientSave(kTorres,
                   {{u"XR"_s, u"XR001"_s, u"1"_s, {}}, {u"RD"_s, u"D2001"_s, u"1"_s, u"500"_s}});
    const LineEntries exam = shown(kTorres.idNum, u"XR001"_s);
    EXPECT_EQ(entriesOf(kTorres.idNum, u"XR001"_s), exam);
    EXPECT_EQ(entriesOf(kTorres.idNum, u"D2001"_s),
              (LineEntries{dayofwork::unitsOf(u"500"_s), 0, 0, 0, 0}));
    EXPECT_EQ(journalOwed(kTorres.idNum) - owedBefore,
              exam.charge - exam.discount + dayofwork::unitsOf(u"500"_s));
    expectTheBooks();

    manualBill(kTorres, u"D2001"_s, u"300.00"_s);
    EXPECT_EQ(entriesOf(kTorres.idNum, u"D2001"_s).payment, dayofwork::unitsOf(u"300"_s));
    expectTheBooks();
    // The fee clerk corrects the bill to 500.00: the 300.00 is reversed.
    const auto bill = db().first(u"SELECT SequenceNum, RefNum, TransDate, FeeBillID"
                                 u" FROM radiology.tbRadManualBill WHERE IDNum = ?"
                                 u" ORDER BY SequenceNum DESC LIMIT 1"_s,
                                 {kTorres.idNum});
    ASSERT_TRUE(bill.has_value());
    db().call(u"RADIOLOGY..Radio_ManualInsertBill"_s,
              {kTorres.idNum, u"D2001"_s, (*bill)[u"RefNum"_s].toText(), u"500.00"_s,
               (*bill)[u"TransDate"_s].toDateTime(), db().serverDateTime(), u"E100"_s,
               (*bill)[u"SequenceNum"_s].toText(), u"0"_s, u"0"_s,
               (*bill)[u"FeeBillID"_s].toText()});
    till.manualBill(kTorres.idNum, slip, u"D2001"_s, dayofwork::unitsOf(u"200"_s));
    EXPECT_EQ(entriesOf(kTorres.idNum, u"D2001"_s).payment, dayofwork::unitsOf(u"500"_s));
    expectTheBooks();

    creditMemo(kTorres, u"XR001"_s);
    EXPECT_EQ(entriesOf(kTorres.idNum, u"XR001"_s), LineEntries{});
    EXPECT_EQ(entriesOf(kTorres.idNum, u"D2001"_s),
              (LineEntries{0, 0, 0, dayofwork::unitsOf(u"500"_s), dayofwork::unitsOf(u"500"_s)}));
    // Nothing stands charged; the 500.00 paid is the patient's.
    EXPECT_EQ(journalOwed(kTorres.idNum) - owedBefore, -dayofwork::unitsOf(u"500"_s));
    expectTheBooks();

    // The sponsor fund's patient: what each line drew is what the till drew.
    fundsOn();
    outPatientSave(kAquino,
                   {{u"XR"_s, u"XR001"_s, u"1"_s, {}}, {u"RD"_s, u"D2001"_s, u"1"_s, u"500"_s}});
    EXPECT_EQ(entriesOf(kAquino.idNum, u"XR001"_s), shown(kAquino.idNum, u"XR001"_s));
    EXPECT_EQ(entriesOf(kAquino.idNum, u"D2001"_s).fund, shown(kAquino.idNum, u"D2001"_s).fund);
    EXPECT_GT(entriesOf(kAquino.idNum, u"XR001"_s).fund, 0);
    expectTheBooks();
}

// A late charge typed at 900.00 served from a receipt the cashier took 450.00
// on: the line is charged 900.00 and paid 450.00, under the receipt.
TEST_P(MoneyJournalTest, TheJournalHoldsEveryPathServedFromAReceipt)
{
    const Patient visit{u"26020005B"_s, u"100002"_s, u"Mendoza"_s, u"Liza"_s};
    const QString receipt = u"OR5601"_s;
    paidLine(receipt, u"XR001"_s, visit, dayofwork::unitsOf(u"450"_s));
    till.open(db(), visit.idNum);
    const qint64 owedBefore = journalOwed(visit.idNum);
    Desk desk;
    desk.answer(u"Requests have been saved."_s);
    frmReceivableEntry w;
    lateChargesOn(w, visit, receipt);
    namespace col = chargeentry::col;
    ASSERT_TRUE(dayofwork::typeLine(
        w, 1, col::Quantity, col::Amount, u"XR"_s, u"XR001"_s, u"1"_s, u"900"_s));
    ASSERT_TRUE(dayofwork::saveToTill(
        db(), till, w, visit.idNum, false, [&] { w.cmdSave_Click(); }, receipt))
        << desk.shown.join(u" | "_s).toStdString();
    slip = receipt;
    EXPECT_EQ(entriesOf(visit.idNum, u"XR001"_s),
              (LineEntries{dayofwork::unitsOf(u"900"_s), 0, 0, dayofwork::unitsOf(u"450"_s), 0}));
    EXPECT_EQ(journalOwed(visit.idNum) - owedBefore, dayofwork::unitsOf(u"450"_s));
    expectTheBooks();
}

// The sponsor fund's patient has a fifth off X-ray: the 450.00 exam, less its
// 90.00 discount, draws 360.00 on the fund, and its credit memo gives back
// those 360.00 and no more. An exam served from a receipt the cashier took
// 450.00 on draws nothing: the patient paid it.
TEST_P(MoneyJournalTest, AFundDrawIsWhatThePatientOwedOnTheLine)
{
    fundsOn();
    gOPDDiscountEnabled = true;
    outpatienttest::giveServiceDiscount(db(), kAquino.idNum, kAquino.hospNum, u"XR"_s, u"20"_s);
    const qint64 usedBefore = fundUsed(kAquino.hospNum);
    outPatientSave(kAquino, {{u"XR"_s, u"XR001"_s, u"1"_s, {}}});
    EXPECT_EQ(entriesOf(kAquino.idNum, u"XR001"_s),
              (LineEntries{dayofwork::unitsOf(u"450"_s),
                           dayofwork::unitsOf(u"90"_s),
                           dayofwork::unitsOf(u"360"_s),
                           0,
                           0}));
    EXPECT_EQ(fundUsed(kAquino.hospNum) - usedBefore, dayofwork::unitsOf(u"360"_s));
    expectTheBooks();
    creditMemo(kAquino, u"XR001"_s);
    EXPECT_EQ(entriesOf(kAquino.idNum, u"XR001"_s), LineEntries{});
    EXPECT_EQ(fundUsed(kAquino.hospNum), usedBefore);
    expectTheBooks();

    const QString receipt = u"OR7801"_s;
    paidLine(receipt, u"XR001"_s, kAquino, dayofwork::unitsOf(u"450"_s));
    till.open(db(), kAquino.idNum);
    Desk desk;
    desk.answer(u"was already charged with"_s).closing(u"frmPDAF"_s);
    frmOutPatient w;
    openOn(w, kAquino);
    w.txtORNo->setText(receipt);
    namespace col = chargeentry::col;
    ASSERT_TRUE(dayofwork::typeLine(w, 1, col::Quantity, col::Price, u"XR"_s, u"XR001"_s, u"1"_s,
                                    {}, {col::Reader, col::PF}));
    ASSERT_TRUE(dayofwork::saveToTill(db(), till, w, kAquino.idNum, true,
                                      [&] { w.cmdSave_Click(); }, receipt))
        << desk.shown.join(u" | "_s).toStdString();
    slip = receipt;
    EXPECT_EQ(entriesOf(kAquino.idNum, u"XR001"_s),
              (LineEntries{dayofwork::unitsOf(u"450"_s), 0, 0, dayofwork::unitsOf(u"450"_s), 0}));
    EXPECT_EQ(fundUsed(kAquino.hospNum), usedBefore);
    expectTheBooks();
}

RIS_INSTANTIATE_DB_TEST(MoneyJournalTest);

} // namespace
