// What the clerk typed is settled before it is charged, played on the
// out-patient window over the demo hospital: a cell typed and saved without
// Enter is settled by the first Save, which then waits, and the total shown is
// what the next Save's bill, slip and ledger hold; a doctor's code the look-up
// refused is said and charges no fee; an amount or quantity the one rule refuses stops Enter and
// Save, naming the line and the field, with nothing written.
#include "OutPatientFixture.h"
#include "SlipFigures.h"
#include "platform/base/Currency.h"
#include "platform/db/Connection.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "support/AccountCheck.h"
#include "support/forms/PromptScript.h"

using namespace Qt::StringLiterals;
using forms::test::PromptScript;
namespace col = chargeentry::col;

namespace {

const QString kChestCharged = u"Patient was already charged with (XR001) CHEST PA"_s;

class TypedChargeTest : public outpatienttest::OutPatientTest
{
protected:
    // Keys typed over what the entry box shows, without Enter.
    static void typeKeys(frmOutPatient &w, const QString &text)
    {
        ASSERT_TRUE(w.txtEntry->isVisible()) << "no entry box at column " << w.grdTable->Col();
        w.txtEntry->selectAll();
        for (const QChar c : text) {
            key(w.txtEntry, c.unicode(), QString(c));
        }
    }

    // The road: XR, XR001 (CHEST PA 450; reader's fee 90, professional fee 112
    // in the demo price list); the cursor then stands in Quantity.
    std::unique_ptr<frmOutPatient> road()
    {
        auto w = open(u"26030001B"_s);
        w->txtDoctorID->setText(u"D2001"_s);
        type(*w, u"XR"_s);
        PromptScript prompts;
        prompts.expectContaining(kChestCharged);
        type(*w, u"XR001"_s);
        return w;
    }

    qint64 billed() { return accountcheck::billedUnits(db(), u"26030001B"_s); }
    qint64 requests()
    {
        return db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadiologyRequests"_s).toInt();
    }

    // The slip the save wrote, as bill, slip and ledger show it.
    slipfigures::Figures savedSlip(const outpatienttest::SentStatements &sent)
    {
        const auto charge = sent.callsOf(u"RADIOLOGY..spRadio_SaveOutCharge"_s);
        if (charge.size() != 1) {
            ADD_FAILURE() << "charges written: " << charge.size();
            return {};
        }
        return slipfigures::ofSlip(
            db(), charge[0].value(8).toString(), u"26030001B"_s, u"XR"_s, false);
    }
};

// Typed over a cell and saved without Enter: the first Save settles it as Enter
// would, writes nothing and shows the new figures; the next Save charges exactly
// them, and every document holds the total shown.
TEST_P(TypedChargeTest, SaveShowsWhatItSettledOutPatient)
{
    struct Case
    {
        const char *name;
        std::function<void(frmOutPatient &)> keys; // from the cursor in Quantity
        QString total;
        QStringList slipItems;
        QString quantity;
    };
    const Case cases[] = {
        {"a reader typed over the Reader cell's 0",
         [](frmOutPatient &w) {
             enter(w);
             typeKeys(w, u"D1001"_s);
         },
         u"540.00"_s,
         {u"XR001"_s, u"D1001"_s},
         u"1"_s},
        {"a professional-fee doctor typed over the PF cell's 0",
         [](frmOutPatient &w) {
             enter(w);
             enter(w);
             typeKeys(w, u"D1001"_s);
         },
         u"562.00"_s,
         {u"XR001"_s, u"D1001"_s},
         u"1"_s},
        {"a reader's fee typed over the fee",
         [](frmOutPatient &w) {
             enter(w);
             type(w, u"D1001"_s);
             typeKeys(w, u"200"_s);
         },
         u"650.00"_s,
         {u"XR001"_s, u"D1001"_s},
         u"1"_s},
        {"a quantity typed over the 1",
         [](frmOutPatient &w) { typeKeys(w, u"3"_s); },
         u"1350.00"_s,
         {u"XR001"_s},
         u"3"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto w = road();
        ASSERT_EQ(at(*w), std::make_pair(1, col::Quantity));
        c.keys(*w);
        const qint64 before = billed();
        const QString shownBefore = w->txtTotal->text();
        w->cmdSave_Click();
        ASSERT_TRUE(w->isLoaded()) << "saved " << shownBefore.toStdString() << " shown";
        EXPECT_EQ(billed(), before);
        EXPECT_EQ(w->txtTotal->text(), c.total); // the settled figures, shown
        outpatienttest::SentStatements sent;
        w->cmdSave_Click();
        ASSERT_FALSE(w->isLoaded());
        EXPECT_EQ(w->txtTotal->text(), c.total);
        const auto figures = savedSlip(sent);
        EXPECT_EQ(figures.bill, c.total);
        EXPECT_EQ(figures.slip, c.total);
        EXPECT_EQ(figures.ledger, c.total);
        EXPECT_EQ(figures.slipItems, c.slipItems);
        EXPECT_EQ(db().scalar(u"SELECT Quantity FROM radiology.tbRadiologyRequests"
                              u" WHERE RefNum = ? AND ItemID = 'XR001'"_s,
                              {sent.callsOf(u"RADIOLOGY..spRadio_SaveOutCharge"_s)
                                   .value(0)
                                   .value(8)
                                   .toString()})
                      .toText()
                      .trimmed(),
                  c.quantity);
    }
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// A doctor's code the look-up refuses is said, at Enter and again at Save; the
// line keeps the doctor it had (none) and no fee of it counts, the box keeps
// the typing, and Save writes nothing until Esc puts the cell back.
TEST_P(TypedChargeTest, RefusedDoctorCodeChargesNoFee)
{
    const QString codes[] = {u"ZZZ9"_s, u"NOSUCH"_s, u"00"_s};
    for (const int doctorCol : {col::Reader, col::PF}) {
        for (const QString &code : codes) {
            SCOPED_TRACE(code.toStdString() + (doctorCol == col::PF ? " in PF" : " in Reader"));
            auto w = road();
            enter(*w);
            if (doctorCol == col::PF) {
                enter(*w);
            }
            ASSERT_EQ(at(*w), std::make_pair(1, doctorCol));
            const QStringList doctorBefore = line(*w, 1, {doctorCol, doctorCol + 1});
            {
                PromptScript prompts;
                prompts.expect(u"Item does not exists."_s);
                type(*w, code);
            }
            EXPECT_EQ(line(*w, 1, {doctorCol, doctorCol + 1}), doctorBefore);
            EXPECT_EQ(doctorBefore.value(0), u"0"_s);
            EXPECT_EQ(w->txtEntry->text(), code);
            EXPECT_EQ(w->txtTotal->text(), u"450.00"_s);
            const qint64 before = billed();
            {
                PromptScript prompts;
                prompts.expect(u"Item does not exists."_s);
                w->cmdSave_Click();
            }
            EXPECT_TRUE(w->isLoaded());
            EXPECT_EQ(billed(), before);
            key(w->txtEntry, Qt::Key_Escape, u"\x1b"_s);
            outpatienttest::SentStatements sent;
            w->cmdSave_Click();
            ASSERT_FALSE(w->isLoaded());
            const auto figures = savedSlip(sent);
            EXPECT_EQ(figures.bill, u"450.00"_s);
            EXPECT_EQ(figures.slipItems, QStringList{u"XR001"_s});
        }
    }
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// A line that reaches the save with a fee for a code no doctor has (a reader's
// code put on the line without the look-up) is refused, naming the line, and
// nothing is written.
TEST_P(TypedChargeTest, RefusedDoctorCodeStopsTheSave)
{
    auto w = road();
    enter(*w);
    type(*w, u"D1001"_s);
    enter(*w);
    w->grdTable->setTextMatrix(1, col::Reader, u"ZZZ9"_s);
    const qint64 before = billed();
    const qint64 requestsBefore = requests();
    PromptScript prompts;
    prompts.expect(u"Line 1 (CHEST PA): no doctor has the code \"ZZZ9\" of the ReaderFee. Enter a"
                   u" doctor's code, or 0 for none."_s);
    w->cmdSave_Click();
    EXPECT_TRUE(w->isLoaded());
    EXPECT_EQ(billed(), before);
    EXPECT_EQ(requests(), requestsBefore);
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// A wrong code says so at Enter and again at Save, which writes nothing; a
// refused fee is never counted in the total; a charge type chosen and not
// confirmed is settled by Save, which shows it and waits.
TEST_P(TypedChargeTest, AWrongCodeSaysSoOutPatient)
{
    {
        auto w = open(u"26030001B"_s);
        w->txtDoctorID->setText(u"D2001"_s);
        type(*w, u"XR"_s);
        ASSERT_EQ(at(*w), std::make_pair(1, col::Code));
        {
            PromptScript prompts;
            prompts.expect(u"Item does not exists."_s);
            type(*w, u"XR01"_s);
        }
        EXPECT_EQ(at(*w), std::make_pair(1, col::Code));
        EXPECT_EQ(w->txtEntry->text(), u"XR01"_s);
        const qint64 before = billed();
        {
            PromptScript prompts;
            prompts.expect(u"Item does not exists."_s);
            w->cmdSave_Click();
        }
        EXPECT_TRUE(w->isLoaded());
        EXPECT_EQ(billed(), before);
    }
    {
        // A reader's fee the rule refuses: said, and the total counts the fee
        // the line had.
        auto w = road();
        enter(*w);
        type(*w, u"D1001"_s);
        ASSERT_EQ(at(*w), std::make_pair(1, col::ReaderFee));
        EXPECT_EQ(w->txtTotal->text(), u"540.00"_s);
        for (const QString &fee : {u"1e3"_s, u"+5"_s}) {
            SCOPED_TRACE(fee.toStdString());
            PromptScript prompts;
            prompts.expectContaining(u"the ReaderFee must be"_s);
            type(*w, fee);
            EXPECT_EQ(w->txtTotal->text(), u"540.00"_s);
            EXPECT_EQ(w->grdTable->TextMatrix(1, col::ReaderFee), u"90.00"_s);
        }
    }
    {
        // Stat chosen in the type box and left unconfirmed.
        auto w = road();
        go(*w, 1, col::Routine);
        ASSERT_TRUE(w->cmbType->isVisible());
        EXPECT_EQ(w->cmbType->Text(), u"Routine"_s); // the line's own type
        w->cmbType->setText(u"Stat"_s);
        const qint64 before = billed();
        w->cmdSave_Click();
        ASSERT_TRUE(w->isLoaded());
        EXPECT_EQ(billed(), before);
        EXPECT_EQ(w->grdTable->TextMatrix(1, col::LineStat), u"Y"_s);
        const QString shown = w->txtTotal->text();
        w->cmdSave_Click();
        ASSERT_FALSE(w->isLoaded());
        EXPECT_EQ(ris::Currency::fromUnits(billed() - before).toText(),
                  ris::Currency::fromText(shown).value_or(ris::Currency()).toText());
    }
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// Send for Payment holds the header to Save's checks: a requesting doctor the
// master does not hold is refused with Save's message, and nothing is sent.
TEST_P(TypedChargeTest, SendForPaymentMakesSavesHeaderChecksOutPatient)
{
    auto w = road();
    w->txtDoctorID->setText(u"ZZZ"_s);
    const auto assessed
        = [&] { return db().scalar(u"SELECT COUNT(*) FROM billing.tbCashAssessment"_s).toInt(); };
    const int before = assessed();
    {
        PromptScript prompts;
        prompts.expect(u"Pls verify the doctor code."_s);
        w->cmdSave_Click();
    }
    EXPECT_TRUE(w->isLoaded());
    {
        PromptScript prompts;
        prompts.expect(u"Pls verify the doctor code."_s);
        w->cmdSendPayment_Click();
    }
    EXPECT_TRUE(w->isLoaded());
    EXPECT_EQ(assessed(), before);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM billing.tbCashAssessment"
                          u" WHERE DoctorID = 'ZZZ'"_s)
                  .toInt(),
              0);
}

// The Department cell opens with the section's code selected: the clerk's
// typed code replaces it, and a code the look-up does not find is refused on
// Tab as on Enter.
TEST_P(TypedChargeTest, TheDepartmentCellTakesATypedCodeOutPatient)
{
    auto w = open(u"26030001B"_s);
    ASSERT_EQ(at(*w), std::make_pair(1, col::Department));
    EXPECT_EQ(w->txtEntry->text(), u"XR"_s);
    for (const QChar c : u"XR"_s) {
        key(w->txtEntry, c.unicode(), QString(c));
    }
    EXPECT_EQ(w->txtEntry->text(), u"XR"_s);
    key(w->txtEntry, Qt::Key_Tab, u"\t"_s);
    EXPECT_EQ(at(*w), std::make_pair(1, col::Code));
    EXPECT_EQ(w->grdTable->TextMatrix(1, col::Department), u"XR"_s);

    go(*w, 1, col::Department);
    w->txtEntry->selectAll();
    for (const QChar c : u"XRXR"_s) {
        key(w->txtEntry, c.unicode(), QString(c));
    }
    {
        PromptScript prompts;
        prompts.expect(u"Item does not exists."_s);
        key(w->txtEntry, Qt::Key_Tab, u"\t"_s);
    }
    EXPECT_EQ(at(*w), std::make_pair(1, col::Department));
    EXPECT_EQ(w->grdTable->TextMatrix(1, col::Department), u"XR"_s);
    EXPECT_EQ(w->txtEntry->text(), u"XRXR"_s);
}

// One rule for every figure a clerk types: at Enter the cell is refused with a
// message naming the line and the field and the cursor stays; a Save pressed
// over it is refused the same way and writes nothing.
TEST_P(TypedChargeTest, AmountRuleOutPatient)
{
    const QString feeRule = u"an amount in digits with at most one decimal point and two"
                            u" decimals, from 0 to 999,999,999.99"_s;
    struct Case
    {
        const char *name;
        int column;
        QString typed;
        QString rule;
    };
    const Case cases[] = {
        {"a fee with a thousands comma", col::ReaderFee, u"1,000"_s, feeRule},
        {"a fee with letters after it", col::ReaderFee, u"90abc"_s, feeRule},
        {"a seventeen-digit fee", col::ReaderFee, u"12345678901234567"_s, feeRule},
        {"a negative fee", col::ReaderFee, u"-90"_s, feeRule},
        {"a fee of two points", col::ReaderFee, u"1.2.3"_s, feeRule},
        {"a fee of three decimals", col::ReaderFee, u"90.125"_s, feeRule},
        {"a quantity of two points",
         col::Quantity,
         u"1.2.3"_s,
         u"a whole number from 1 to 32,767"_s},
        {"an eleven-digit quantity",
         col::Quantity,
         u"99999999999"_s,
         u"a whole number from 1 to 32,767"_s},
        {"a part quantity", col::Quantity, u"2.5"_s, u"a whole number from 1 to 32,767"_s},
        {"a quantity of none", col::Quantity, u"0"_s, u"a whole number from 1 to 32,767"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool pressEnter : {true, false}) {
            SCOPED_TRACE(pressEnter ? "Enter, then Save" : "Save without Enter");
            auto w = road();
            if (c.column == col::ReaderFee) {
                enter(*w);
                type(*w, u"D1001"_s);
            }
            ASSERT_EQ(at(*w), std::make_pair(1, c.column));
            const QString field = c.column == col::Quantity ? u"Quantity"_s : u"ReaderFee"_s;
            const QString refusal = u"Line 1 (CHEST PA): the "_s + field + u" must be "_s + c.rule
                                    + u". \""_s + c.typed + u"\" is not."_s;
            typeKeys(*w, c.typed);
            if (pressEnter) {
                PromptScript prompts;
                prompts.expect(refusal);
                enter(*w);
                EXPECT_EQ(at(*w), std::make_pair(1, c.column));
            }
            const qint64 before = billed();
            const qint64 requestsBefore = requests();
            PromptScript prompts;
            prompts.expect(refusal);
            w->cmdSave_Click();
            EXPECT_TRUE(w->isLoaded());
            EXPECT_EQ(at(*w), std::make_pair(1, c.column));
            EXPECT_EQ(billed(), before);
            EXPECT_EQ(requests(), requestsBefore);
        }
    }
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

} // namespace

RIS_INSTANTIATE_DB_TEST(TypedChargeTest);
