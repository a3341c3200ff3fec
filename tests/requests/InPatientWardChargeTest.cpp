// The clerk takes ward requests of a patient in a class-F room over from the
// pending board of the demo hospital, signed in as the demo administrator in
// the X-ray section: every line the in-patient window loads shows the room
// class's price, its STAT mark-up and its amount, and what Save charges to the
// admission, or Send for Payment sends to the cashier, is exactly what the
// window showed; every ward request taken is marked under its own number, in
// the out-patient window too.
#include "WardChargeFixture.h"

using namespace Qt::StringLiterals;

namespace {

using namespace wardcharge;
class InPatientWardChargeTest : public WardChargeTest
{
};

// Class F: chest 700.00 and skull 950.00 (the exam master's rates, where
// class A would give 450.00 and 600.00). The first request's STAT ticks the
// STAT box, whose "* .25" adds a quarter of the price to every line.
struct WardCase
{
    const char *name;
    bool loadAll;
    int selected; // the request the clerk processes: 1 the chest film, 2 the skull series
    QList<ShownLine> lines;
    const char16_t *total;
};

const WardCase kWardCases[] = {
    {"one request, the STAT chest film",
     false,
     1,
     {{u"XR001"_s, u"700.00"_s, u"875.00"_s}},
     u"875.00"},
    {"one request, the routine skull series",
     false,
     2,
     {{u"XR002"_s, u"950.00"_s, u"950.00"_s}},
     u"950.00"},
    {"every open request, the chest film selected",
     true,
     1,
     {{u"XR001"_s, u"700.00"_s, u"875.00"_s}, {u"XR002"_s, u"950.00"_s, u"1187.50"_s}},
     u"2062.50"},
    {"every open request, the skull series selected",
     true,
     2,
     {{u"XR001"_s, u"700.00"_s, u"875.00"_s}, {u"XR002"_s, u"950.00"_s, u"1187.50"_s}},
     u"2062.50"},
};

QStringList asLedger(const QList<ShownLine> &lines)
{
    QStringList out;
    for (const ShownLine &l : lines) {
        out << l.code + u" "_s + l.amount;
    }
    return out;
}

// Save: the ledger holds each line at the amount shown, and the ward
// requests taken, and only those, are marked taken under their own numbers.
TEST_P(InPatientWardChargeTest, SaveChargesEachLoadedLineAtTheRoomClassPriceShown)
{
    int n = 0;
    for (const WardCase &c : kWardCases) {
        SCOPED_TRACE(c.name);
        ++n;
        const QString idNum = u"260300009"_s + QString::number(n);
        admit(idNum, n);
        gLoadAllWardItems = c.loadAll;
        QList<ShownLine> shown;
        QString total;
        takeOver<frmInPatient>(u"XR-"_s + QString::number(n) + QString::number(c.selected),
                               [&](frmInPatient &w) {
            shown = shownLines(w);
            total = w.txtTotal->text();
            EXPECT_TRUE(w.cmdSave->isEnabled());
            PromptScript prompts;
            w.cmdSave_Click();
            EXPECT_FALSE(w.isLoaded());
        });
        EXPECT_EQ(shown, c.lines);
        EXPECT_EQ(total, QString::fromUtf16(c.total));
        EXPECT_EQ(amounts(u"billing.tbBillDailyBill"_s, idNum), asLedger(c.lines));
        QStringList marks;
        for (int request = 1; request <= 2; ++request) {
            const QString item = request == 1 ? u"XR001"_s : u"XR002"_s;
            const bool taken = c.loadAll || request == c.selected;
            marks << item + u" XR-"_s + QString::number(n) + QString::number(request)
                         + (taken ? u" R"_s : u" "_s);
        }
        EXPECT_EQ(wardMarks(idNum), marks + marks);
        EXPECT_TRUE(accountcheck::booksBalance(db()));
    }
}

// Send for Payment over both open requests: one assessment whose lines are
// the amounts shown, and each ward item marked taken under that number in
// the request table and the log book, whichever request it came with.
TEST_P(InPatientWardChargeTest, SendForPaymentSendsTheShownAmountsAndMarksEveryRequest)
{
    const QString idNum = u"2603000091"_s;
    admit(idNum, 1);
    gLoadAllWardItems = true;
    gWardSendForPayment = true;
    QList<ShownLine> shown;
    takeOver<frmInPatient>(u"XR-11"_s, [&](frmInPatient &w) {
        EXPECT_TRUE(w.cmdSendPayment->isVisibleTo(&w));
        shown = shownLines(w);
        PromptScript prompts;
        prompts.expect(kSendQuestion, forms::vbYes);
        w.cmdSendPayment_Click();
        EXPECT_FALSE(w.isLoaded());
    });
    EXPECT_EQ(asLedger(shown), QStringList({u"XR001 875.00"_s, u"XR002 1187.50"_s}));
    EXPECT_EQ(amounts(u"billing.tbCashAssessment"_s, idNum), asLedger(shown));
    const QString number
        = db().scalar(u"SELECT MIN(RefNum) FROM billing.tbCashAssessment WHERE IDNum = ?"_s,
                      {idNum})
              .toText();
    ASSERT_FALSE(number.isEmpty());
    const QStringList marks = {u"XR001 "_s + number + u" R"_s, u"XR002 "_s + number + u" R"_s};
    EXPECT_EQ(wardMarks(idNum), marks + marks);
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// A visit's two ward requests sent for payment together from the out-patient
// window: each item is marked taken under the assessment, whichever request
// it came with.
TEST_P(InPatientWardChargeTest, OutPatientSendForPaymentMarksEveryRequest)
{
    const QString idNum = u"26020005B"_s;
    wardRequest(idNum, u"XR-91"_s, u"XR001"_s, u"CHEST PA"_s, u"N"_s, 0);
    wardRequest(idNum, u"XR-92"_s, u"XR002"_s, u"SKULL APL"_s, u"N"_s, 600);
    gLoadAllWardItems = true;
    gWardSendForPayment = true;
    QString total;
    takeOver<frmOutPatient>(u"XR-91"_s, [&](frmOutPatient &w) {
        EXPECT_EQ(w.grdTable->TextMatrix(1, col::Code), u"XR001"_s);
        EXPECT_EQ(w.grdTable->TextMatrix(2, col::Code), u"XR002"_s);
        total = w.txtTotal->text();
        PromptScript prompts;
        prompts.expect(kSendQuestion, forms::vbYes);
        w.cmdSendPayment_Click();
        EXPECT_FALSE(w.isLoaded());
    });
    const QString number
        = db().scalar(u"SELECT MIN(RefNum) FROM billing.tbCashAssessment WHERE IDNum = ?"_s,
                      {idNum})
              .toText();
    ASSERT_FALSE(number.isEmpty());
    const QStringList marks = {u"XR001 "_s + number + u" R"_s, u"XR002 "_s + number + u" R"_s};
    EXPECT_EQ(wardMarks(idNum), marks + marks);
    EXPECT_EQ(db().scalar(u"SELECT SUM(CAST(ROUND(Amount * 100) AS BIGINT))"
                          u" FROM billing.tbCashAssessment WHERE IDNum = ?"_s,
                          {idNum})
                  .toText()
                  .toLongLong(),
              qRound64(total.remove(u',').toDouble() * 100));
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// Send for Payment sends what the window showed for the lines it sends: a
// professional fee the total counted is not collected by the cashier, so the
// clerk is told it stays out and what is sent, and chooses.
TEST_P(InPatientWardChargeTest, SendForPaymentChecksAsSaveDoesWithTheProfessionalFee)
{
    const QString idNum = u"2603000095"_s;
    admit(idNum, 5);
    gWardSendForPayment = true;
    const QString kFeeQuestion
        = u"The cashier does not collect professional fees; these are not sent:\n"
          u"SKULL APL: Santos, Maria 112.00\nSend 950.00 for payment without them?"_s;
    takeOver<frmInPatient>(u"XR-52"_s, [&](frmInPatient &w) {
        ASSERT_EQ(w.grdTable->TextMatrix(1, col::Code), u"XR002"_s);
        w.grdTable->setTextMatrix(1, col::PF, u"D1002"_s);
        w.grdTable->setTextMatrix(1, col::PFName, u"Santos, Maria"_s);
        w.grdTable->setTextMatrix(1, col::PFFee, u"112.00"_s);
        w.ComputeTotal();
        ASSERT_EQ(w.txtTotal->text(), u"1062.00"_s);
        {
            PromptScript prompts;
            prompts.expect(kSendQuestion, forms::vbYes).expect(kFeeQuestion, forms::vbNo);
            w.cmdSendPayment_Click();
        }
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(amounts(u"billing.tbCashAssessment"_s, idNum), QStringList());
        PromptScript prompts;
        prompts.expect(kSendQuestion, forms::vbYes).expect(kFeeQuestion, forms::vbYes);
        w.cmdSendPayment_Click();
        EXPECT_FALSE(w.isLoaded());
    });
    EXPECT_EQ(amounts(u"billing.tbCashAssessment"_s, idNum), QStringList{u"XR002 950.00"_s});
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// A hand-over whose line cannot be priced leaves Save and Send for Payment
// both disabled: what Save may not charge is not sent to the cashier.
TEST_P(InPatientWardChargeTest, SendForPaymentChecksAsSaveDoesAfterARefusedHandOver)
{
    const QString idNum = u"2603000096"_s;
    admit(idNum, 6);
    wardRequest(idNum, u"XR-63"_s, u"XR999"_s, u"NO SUCH EXAM"_s, u"N"_s, 900);
    gWardSendForPayment = true;
    gLoadAllWardItems = true;
    PromptScript prompts;
    prompts.expect(u"Item does not exists."_s); // the exam the line names is not found
    takeOver<frmInPatient>(u"XR-63"_s, [&](frmInPatient &w) {
        EXPECT_FALSE(w.cmdSave->isEnabled());
        EXPECT_FALSE(w.cmdSendPayment->isEnabled());
        w.unload();
    });
}

} // namespace

RIS_INSTANTIATE_DB_TEST(InPatientWardChargeTest);
