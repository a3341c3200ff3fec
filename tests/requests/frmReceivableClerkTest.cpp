// The late-charge window played by a clerk on the demo hospital: lines typed
// into the grid as the keys go (an exam, a radiologist's fee, a film from the
// X-ray supplies), the total the window shows, then Save; the bill and the
// stock card, the charge slip and the ledger each hold exactly that total, and
// the books balance. An amount typed on one line stays when the next line is
// completed; with an O.R. payment the clerk is told which fees stay out.
#include "DatabaseSnapshot.h"
#include "PickingDrugList.h"
#include "ReceivableFixture.h"
#include "data/MoneyLines.h"
#include "database/procedures/SectionAccount.h"
#include "platform/base/Currency.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "pricing/MarkUps.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "state/CurrentSection.h"
#include "support/AccountCheck.h"
#include "support/forms/PromptScript.h"

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;
using forms::test::PromptScript;
namespace col = chargeentry::col;

namespace {

using savetest::snapshot;

using receivabletest::kSaved;

// What the documents hold of one save, in ten-thousandths.
struct Books
{
    qint64 billed = 0; // the bill's lines of the slip and its stock-card issues
    qint64 slip = 0;   // the charge slip's open lines
    int slipLines = 0;
    qint64 owed = 0; // the ledger: what the account owes, every section
};

class frmReceivableClerkTest : public receivabletest::ReceivableTest
{
protected:
    void SetUp() override
    {
        ReceivableTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        gListDrugs = std::make_unique<outpatienttest::PickingDrugList>(u"FLM1417"_s);
    }

    static qint64 units(const QString &amountText)
    {
        return ris::Currency::fromText(pricing::amountText(pricing::leadingNumber(amountText)))
            .value_or(ris::Currency())
            .units();
    }
    qint64 owed(const QString &idNum)
    {
        qint64 total = 0;
        const bool inPatient = database::isAdmissionNumber(idNum);
        for (const QString &section : database::accountSections(db(), idNum)) {
            total += database::sectionAccount(db(), idNum, section, inPatient).owed();
        }
        return total;
    }
    Books books(const QString &idNum, const QString &slip)
    {
        Books b;
        const QString bill = database::isAdmissionNumber(idNum) ? u"billing.tbBillDailyBill"_s
                                                                : u"billing.tbBillOPDailyOut"_s;
        for (const db::Row &r : db().select(u"SELECT Amount FROM "_s + bill
                                                + u" WHERE RefNum = ?"
                                                  u" AND COALESCE(RecordStatus, '') <> 'C'"_s,
                                            {slip})) {
            b.billed += database::moneyUnits(r[u"Amount"_s].variant());
        }
        for (const db::Row &r : db().select(u"SELECT Amount FROM inventory.tbInvStockCard"
                                            u" WHERE RefNum = ?"_s,
                                            {slip})) {
            b.billed += database::moneyUnits(r[u"Amount"_s].variant());
        }
        for (const db::Row &r :
             db().call(u"RADIOLOGY..spRadio_LoadChargeSlip"_s, {gRevenueID, slip})) {
            if (r[u"Status"_s].toText().isEmpty()) {
                b.slip += database::moneyUnits(r[u"Amount"_s].variant());
                ++b.slipLines;
            }
        }
        b.owed = owed(idNum);
        return b;
    }

    // The clerk's keys for one line from its Department cell: the department,
    // the code, then Enter on every cell the cursor stops at (a typed text
    // where one is given) until the next line's Department.
    static void typeLine(frmReceivableEntry &w,
                         const QString &department,
                         const QString &code,
                         const std::map<int, QString> &typed = {})
    {
        const int row = w.grdTable->Row();
        ASSERT_EQ(at(w), std::make_pair(row, int(col::Department)));
        type(w, department);
        ASSERT_EQ(at(w), std::make_pair(row, int(col::Code)));
        type(w, code);
        for (int guard = 0; guard < 8 && w.grdTable->Row() == row; ++guard) {
            const auto text = typed.find(w.grdTable->Col());
            if (text != typed.end()) {
                type(w, text->second);
            } else {
                enter(w);
            }
        }
        ASSERT_EQ(at(w), std::make_pair(row + 1, int(col::Department)));
    }
};

// An exam, a radiologist's fee of 500.00 and two films at 85.00, typed for an
// admission and for a visit: the window's total is the bill's, the slip's
// (three lines) and what the ledger's account grew by.
TEST_P(frmReceivableClerkTest, TheTotalShownIsWhatTheBillSlipAndLedgerHold)
{
    for (const QString &idNum : {u"2602000008"_s, u"26020005B"_s}) {
        SCOPED_TRACE(idNum.toStdString());
        auto w = open(idNum);
        w->txtDoctorID->setText(u"D2002"_s);
        w->txtDoctor->setText(u"Cruz, Ana"_s);
        go(*w, 1, col::Department);
        typeLine(*w, u"XR"_s, u"XR002"_s);
        typeLine(*w, u"RD"_s, u"D2001"_s, {{col::Price, u"500"_s}});
        typeLine(*w, u"XS"_s, u"FILM"_s, {{col::Quantity, u"2"_s}});
        EXPECT_EQ(line(*w, 2, {col::Code, col::Exam, col::Amount}),
                  (QStringList{u"D2001"_s, u"PROF. FEE: DR. Garcia, Jose"_s, u"500.00"_s}));
        // The film is priced in the patient's class: the amount is twice it.
        EXPECT_EQ(line(*w, 3, {col::Code, col::Quantity}), (QStringList{u"FLM1417"_s, u"2"_s}));
        const qint64 films = units(w->grdTable->TextMatrix(3, col::Amount));
        EXPECT_EQ(films, 2 * units(w->grdTable->TextMatrix(3, col::Price)));
        const qint64 shown = units(w->txtTotal->text());
        EXPECT_EQ(shown,
                  units(w->grdTable->TextMatrix(1, col::Amount)) + units(u"500"_s) + films);
        const qint64 owedBefore = owed(idNum);

        QString slip;
        {
            PromptScript prompts;
            prompts.expect(kSaved);
            ASSERT_TRUE(w->SaveCharges(slip));
        }
        w->unload();
        const Books b = books(idNum, slip);
        EXPECT_EQ(b.billed, shown);
        EXPECT_EQ(b.slip, shown);
        EXPECT_EQ(b.slipLines, 3);
        EXPECT_EQ(b.owed - owedBefore, shown);
        // The fee's request names the fee's doctor and carries the fee.
        const auto fee = db().first(u"SELECT Amount, LineDepartment FROM radiology.tbXRRequest"
                                    u" WHERE RefNum = ? AND ItemID = 'D2001'"_s,
                                    {slip});
        ASSERT_TRUE(fee.has_value());
        EXPECT_EQ(units((*fee)[u"Amount"_s].toText()), units(u"500"_s));
        EXPECT_EQ((*fee)[u"LineDepartment"_s].toText(), u"RD"_s);
    }
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// A fee's amount typed below its price (a discount the doctor gave) stays when
// the next line is completed, with a holiday mark-up ticked: only the line
// completed takes the mark-up.
TEST_P(frmReceivableClerkTest, ATypedAmountStaysWhenTheNextLineIsCompleted)
{
    setSetup(u"XR"_s, u"HolidayMarkUp"_s, u"100"_s);
    setSetup(u"XR"_s, u"HolidayOperator"_s, u"+"_s);
    const QString idNum = u"26020005B"_s;
    auto w = open(idNum);
    w->txtDoctorID->setText(u"D2002"_s);
    w->chkHoliday->setValue(forms::vbChecked);
    go(*w, 1, col::Department);
    PromptScript prompts;
    typeLine(*w, u"RD"_s, u"D2001"_s, {{col::Price, u"500"_s}, {col::Amount, u"450"_s}});
    EXPECT_EQ(w->grdTable->TextMatrix(1, col::Amount), u"450.00"_s);
    typeLine(*w, u"XR"_s, u"XR002"_s);
    EXPECT_EQ(w->grdTable->TextMatrix(1, col::Amount), u"450.00"_s);
    const qint64 exam = units(w->grdTable->TextMatrix(2, col::Amount));
    EXPECT_EQ(exam,
              units(w->grdTable->TextMatrix(2, col::Price)) + units(u"100"_s)); // the holiday's
    EXPECT_EQ(units(w->txtTotal->text()), units(u"450"_s) + exam);

    const qint64 owedBefore = owed(idNum);
    QString slip;
    prompts.expect(kSaved);
    ASSERT_TRUE(w->SaveCharges(slip));
    const Books b = books(idNum, slip);
    EXPECT_EQ(b.billed, units(u"450"_s) + exam);
    EXPECT_EQ(b.slip, b.billed);
    EXPECT_EQ(b.owed - owedBefore, b.billed);
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// Paid with an O.R. number, the fee typed with the exam stays out: the clerk
// is told so with what the save charges. No keeps the window and writes
// nothing; Yes charges the exam, which the receipt paid.
TEST_P(frmReceivableClerkTest, AReceiptLeavesTheFeesOutAndSaysSo)
{
    const QString idNum = u"26020005B"_s;
    paidLine(u"OR555"_s, u"XR002"_s, u"100002"_s);
    auto w = open(idNum);
    w->txtHospNo->setText(u"100002"_s);
    w->txtDoctorID->setText(u"D2002"_s);
    w->txtORNo->setText(u"OR555"_s);
    go(*w, 1, col::Department);
    PromptScript prompts;
    typeLine(*w, u"XR"_s, u"XR002"_s);
    typeLine(*w, u"RD"_s, u"D2001"_s, {{col::Price, u"500"_s}});
    const QString exam = w->grdTable->TextMatrix(1, col::Amount);
    EXPECT_EQ(units(w->txtTotal->text()), units(exam) + units(u"500"_s));
    const QString question = u"Doctors' fees are not charged with an O.R. payment; these are left"
                             u" out:\nPROF. FEE: DR. Garcia, Jose 500.00\nSave the other lines, "_s
                             + exam + u", without them?"_s;
    const auto before = snapshot(db());
    QString slip;
    prompts.expect(question, forms::vbNo);
    EXPECT_FALSE(w->SaveCharges(slip));
    EXPECT_TRUE(snapshot(db()) == before);

    const qint64 owedBefore = owed(idNum);
    prompts.expect(question, forms::vbYes);
    prompts.expect(kSaved);
    ASSERT_TRUE(w->SaveCharges(slip));
    EXPECT_EQ(slip, u"OR555"_s);
    const Books b = books(idNum, slip);
    EXPECT_EQ(b.billed, units(exam));
    EXPECT_EQ(b.slip, units(exam));
    // The receipt paid 450.00 for the exam: what the line charges beyond it
    // stays owed.
    EXPECT_EQ(b.owed, owedBefore + std::max(qint64(0), units(exam) - units(u"450"_s)));
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// An admission's late charge of an exam the patient paid at the cashier (a
// paid line of O.R. OR555 no request served yet, 450.00): the receipt pays
// the line what the cashier took, and the admission's own rate above it stays
// owed; income counts the exam once, with the receipt.
TEST_P(frmReceivableClerkTest, AdmissionLateChargeOnAPaidReceiptOwesOnlyWhatTheReceiptLeft)
{
    const QString idNum = u"2602000008"_s;
    const QString hospNum
        = db().scalar(u"SELECT HospNum FROM patient_data.tbPatient WHERE IDNum = ?"_s, {idNum})
              .toText()
              .trimmed();
    paidLine(u"OR555"_s, u"XR001"_s, hospNum);
    auto w = open(idNum);
    w->txtDoctorID->setText(u"D2002"_s);
    w->txtORNo->setText(u"OR555"_s);
    go(*w, 1, col::Department);
    typeLine(*w, u"XR"_s, u"XR001"_s);
    const qint64 charged = units(w->grdTable->TextMatrix(1, col::Amount));
    ASSERT_GT(charged, units(u"450"_s)); // the admission's rate is above the cash rate
    const qint64 owedBefore = owed(idNum);
    QString slip;
    {
        PromptScript prompts;
        prompts.expect(kSaved);
        ASSERT_TRUE(w->SaveCharges(slip));
    }
    w->unload();
    EXPECT_EQ(slip, u"OR555"_s);
    EXPECT_EQ(owed(idNum), owedBefore + charged - units(u"450"_s));
    const QDate today = db().serverDateTime().date();
    int counted = 0;
    for (const reportdata::MoneyLine &l :
         reportdata::incomeLines(db(), {today, today, {}, false})) {
        if (l.itemId == u"XR001"_s && (l.slip == u"OR555"_s || l.orNumber == u"OR555"_s)) {
            ++counted;
            EXPECT_EQ(l.patientClass, reportdata::PatientClass::Cash);
        }
    }
    EXPECT_EQ(counted, 1);
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

RIS_INSTANTIATE_DB_TEST(frmReceivableClerkTest);

} // namespace
