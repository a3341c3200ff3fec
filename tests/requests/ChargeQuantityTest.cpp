// An exam's quantity rule set in the exam window, then met where the clerks
// charge it: once the administrator opens the quantity of an X-ray exam with a
// maximum, every charge window takes a typed quantity up to that maximum and
// refuses a save above it, naming the exam and its maximum, with nothing
// charged; a save within it charges the account as shown. A rate saved there
// for the e-mail fee leaves it the fee it was.
#include "ChargeWindows.h"
#include "DayOfWork.h"
#include "LoopKeys.h"
#include "MainWindowFixture.h"
#include "buildfiles/frmExamBuild.h"
#include "data/frmSearch.h"
#include "platform/base/Currency.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/store/Settings.h"
#include "requests/cash/frmAssess.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/inpatient/frmInPatient.h"
#include "requests/outpatient/frmOutPatient.h"
#include "requests/receivables/frmReceivableEntry.h"
#include "support/AccountCheck.h"

#include <functional>

using namespace Qt::StringLiterals;
using dayofwork::Desk;
namespace col = chargeentry::col;

namespace {

const QString kRefusal
    = u"The quantity for the exam 'PLAIN ABDOMEN' is more than its maximum of 3."_s;

// What a clerk's save of one XR003 line did (an exam without supplies or film
// of its own, so the line is the whole charge).
struct Outcome
{
    bool typed = false;   // the line was taken
    QString quantity;     // the line's quantity after typing
    bool closed = false;  // the save closed the window
    qint64 charged = 0;   // what the save added, in ten-thousandths
    QString shown;        // the total the window showed before the save
    QStringList messages; // every box the save raised
};

class ChargeQuantityTest : public mainwindowtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        startAsPriceKeeper();
    }

    // The administrator opens XR003's quantity with a maximum in the exam window.
    void allowUpTo(const QString &maximum)
    {
        Desk desk;
        desk.answer(u"The entry has been saved."_s);
        frmExamBuild w;
        ASSERT_TRUE(dayofwork::editExam(w, u"ABDOMEN"_s, u"XR003"_s))
            << desk.shown.join(u" | "_s).toStdString();
        w.chkQuantity->setValue(forms::vbChecked);
        w.chkQuantity_Click();
        ASSERT_TRUE(w.txtMaxQty->isEnabled());
        w.txtMaxQty->setText(maximum);
        w.cmdSave->click();
        EXPECT_TRUE(desk.shown.contains(u"The entry has been saved."_s))
            << desk.shown.join(u" | "_s).toStdString();
    }

    // The boxes a save of the line meets, the refusal among them.
    static void answerTheSave(Desk &desk)
    {
        desk.answer(u"was already charged with"_s)
            .answer(u"Requests have been saved."_s)
            .answer(u"Payment will be made first in the cashier"_s, forms::vbYes)
            .answer(kRefusal)
            .closing(u"frmPDAF"_s);
    }

    // Types the line, then saves; `charged` is read before and after.
    template <class W>
    Outcome typeAndSave(W &w,
                        Desk &desk,
                        const QString &quantity,
                        bool forceQuantity,
                        const QList<int> &noDoctor,
                        const std::function<QString()> &total,
                        const std::function<qint64()> &charged,
                        bool send = false)
    {
        Outcome o;
        o.typed = dayofwork::typeLine(w,
                                      1,
                                      col::Quantity,
                                      col::Price,
                                      u"XR"_s,
                                      u"XR003"_s,
                                      forceQuantity ? u"1"_s : quantity,
                                      {},
                                      noDoctor);
        // Enter refuses a quantity above the maximum, and the late-charge
        // window confirms an exam line's quantity as 1 when the cursor reaches
        // it; a line that holds more all the same (here put into the grid) is
        // held to the maximum by the save.
        if (forceQuantity && o.typed) {
            w.grdTable->setTextMatrix(1, col::Quantity, quantity);
        }
        o.quantity = w.grdTable->TextMatrix(1, col::Quantity);
        o.shown = total();
        const qint64 before = charged();
        if constexpr (requires { w.cmdSendPayment_Click(); }) {
            if (send) {
                w.cmdSendPayment_Click();
            } else {
                w.cmdSave_Click();
            }
        } else {
            w.cmdSave_Click();
        }
        o.charged = charged() - before;
        o.closed = !w.isVisible();
        o.messages = desk.shown;
        return o;
    }

    // The quantity of the saves above the maximum of 3, put into the grid.
    static bool aboveTheMaximum(const QString &quantity) { return quantity == u"4"_s; }

    qint64 billed(const QString &idNum) { return accountcheck::billedUnits(db(), idNum); }
    qint64 assessed()
    {
        return db()
            .scalar(u"SELECT COALESCE(SUM(CAST(ROUND(Amount * 10000) AS BIGINT)), 0)"
                    u" FROM billing.tbCashAssessment"_s)
            .toInt();
    }

    // send: Send for Payment rather than Save, what it sends read from the
    // assessments.
    Outcome outPatient(const QString &quantity, bool send = false)
    {
        Desk desk;
        answerTheSave(desk);
        auto w = chargewindows::outPatient();
        return typeAndSave(
            *w,
            desk,
            quantity,
            aboveTheMaximum(quantity),
            {},
            [&] { return w->txtTotal->text(); },
            [this, send] { return send ? assessed() : billed(u"26030001B"_s); },
            send);
    }

    // An admission in a class-A room.
    Outcome inPatient(const QString &quantity, bool send = false)
    {
        Desk desk;
        answerTheSave(desk);
        desk.on(u"frmSearch"_s, [](forms::Form &f) { pick(static_cast<frmSearch &>(f)); });
        auto w = chargewindows::inPatient();
        return typeAndSave(
            *w,
            desk,
            quantity,
            aboveTheMaximum(quantity),
            {col::Reader, col::PF},
            [&] { return w->txtTotal->text(); },
            [this, send] { return send ? assessed() : billed(u"2603000005"_s); },
            send);
    }

    Outcome assessment(const QString &quantity)
    {
        Desk desk;
        answerTheSave(desk);
        desk.on(u"frmSearch"_s, [](forms::Form &f) { pick(static_cast<frmSearch &>(f)); });
        auto w = chargewindows::assessment();
        return typeAndSave(
            *w,
            desk,
            quantity,
            aboveTheMaximum(quantity),
            {},
            [&] { return w->txtGross->text(); },
            [this] { return assessed(); });
    }

    // A billed out-patient account; force: the quantity is put into the grid.
    Outcome lateCharge(const QString &quantity, bool force)
    {
        Desk desk;
        answerTheSave(desk);
        auto w = chargewindows::lateCharge();
        return typeAndSave(
            *w,
            desk,
            quantity,
            force,
            {},
            [&] { return w->txtTotal->text(); },
            [this] { return billed(u"26020005B"_s); });
    }

    static void pick(frmSearch &s) { chargewindows::pick(s); }
};

TEST_P(ChargeQuantityTest, EveryChargeWindowKeepsToTheMaximumTheExamWindowSaved)
{
    allowUpTo(u"3"_s);
    const std::pair<const char *, std::function<Outcome(const QString &)>> windows[] = {
        {"out-patient", [this](const QString &q) { return outPatient(q); }},
        {"in-patient, class A", [this](const QString &q) { return inPatient(q); }},
        {"assessment", [this](const QString &q) { return assessment(q); }},
        // The late-charge window takes an exam once: the line above the
        // maximum has its quantity put into the grid.
        {"late charge", [this](const QString &q) { return lateCharge(q, q == u"4"_s); }},
    };
    for (const auto &[name, play] : windows) {
        SCOPED_TRACE(name);
        // Above the maximum (put into the line): the save is refused, nothing charged.
        const Outcome above = play(u"4"_s);
        EXPECT_TRUE(above.typed);
        EXPECT_EQ(above.quantity, u"4"_s);
        EXPECT_TRUE(above.messages.contains(kRefusal))
            << above.messages.join(u" | "_s).toStdString();
        EXPECT_FALSE(above.closed);
        EXPECT_EQ(above.charged, 0);

        // At the maximum (the late-charge window takes an exam once): charged
        // as shown.
        const Outcome at = play(u"3"_s);
        EXPECT_TRUE(at.typed);
        EXPECT_EQ(at.quantity, std::string_view(name) == "late charge" ? u"1"_s : u"3"_s);
        EXPECT_FALSE(at.messages.contains(kRefusal)) << at.messages.join(u" | "_s).toStdString();
        EXPECT_TRUE(at.closed) << at.messages.join(u" | "_s).toStdString();
        const auto shown = ris::Currency::fromText(QString(at.shown).remove(u','));
        ASSERT_TRUE(shown) << at.shown.toStdString();
        EXPECT_EQ(ris::Currency::fromUnits(at.charged).toText(), shown->toText());
        EXPECT_GT(at.charged, 0);
        EXPECT_TRUE(accountcheck::booksBalance(db()));
    }
}

// Send for Payment refuses what Save refuses: a quantity above the exam's
// maximum is named and nothing goes to the cashier; at the maximum the
// cashier gets what the window showed.
TEST_P(ChargeQuantityTest, SendForPaymentChecksAsSaveDoes)
{
    allowUpTo(u"3"_s);
    const std::pair<const char *, std::function<Outcome(const QString &)>> windows[] = {
        {"out-patient", [this](const QString &q) { return outPatient(q, true); }},
        {"in-patient, class A", [this](const QString &q) { return inPatient(q, true); }},
    };
    for (const auto &[name, play] : windows) {
        SCOPED_TRACE(name);
        const Outcome above = play(u"4"_s);
        EXPECT_TRUE(above.typed);
        EXPECT_TRUE(above.messages.contains(kRefusal))
            << above.messages.join(u" | "_s).toStdString();
        EXPECT_FALSE(above.closed);
        EXPECT_EQ(above.charged, 0);

        const Outcome at = play(u"3"_s);
        EXPECT_FALSE(at.messages.contains(kRefusal)) << at.messages.join(u" | "_s).toStdString();
        EXPECT_TRUE(at.closed) << at.messages.join(u" | "_s).toStdString();
        const auto shown = ris::Currency::fromText(QString(at.shown).remove(u','));
        ASSERT_TRUE(shown) << at.shown.toStdString();
        EXPECT_EQ(ris::Currency::fromUnits(at.charged).toText(), shown->toText());
        EXPECT_TRUE(accountcheck::booksBalance(db()));
    }
}

// Typed by keys in a running event loop, a quantity above the exam's maximum
// is refused at Enter in every charge window that takes a typed quantity,
// naming the exam and its maximum: the line and the total stay as they were
// and the box keeps the typing. The clerk then types the maximum, which is
// taken and charged as shown.
TEST_P(ChargeQuantityTest, AQuantityOverTheMaximumIsRefusedAtEnterInEveryChargeWindow)
{
    allowUpTo(u"3"_s);
    const auto play = [this](auto open,
                             const QList<int> &noDoctor,
                             const std::function<qint64()> &charged,
                             const auto &total) {
        Desk desk;
        answerTheSave(desk);
        desk.on(u"frmSearch"_s, [](forms::Form &f) { pick(static_cast<frmSearch &>(f)); });
        auto w = open();
        ASSERT_TRUE(dayofwork::typeLine(
            *w, 1, col::Quantity, col::Price, u"XR"_s, u"XR003"_s, u"1"_s, {}, noDoctor));
        chargewindows::goTo(*w, 1, col::Quantity);
        ASSERT_EQ(w->grdTable->Col(), col::Quantity);
        ASSERT_TRUE(w->txtEntry->isVisible());
        const QString shown = total(*w);
        w->txtEntry->selectAll();
        loopkeys::typeText(w->txtEntry, u"4"_s);
        loopkeys::pressKey(w->txtEntry, Qt::Key_Return);
        EXPECT_TRUE(desk.shown.contains(kRefusal)) << desk.shown.join(u" | "_s).toStdString();
        EXPECT_EQ(w->grdTable->TextMatrix(1, col::Quantity), u"1"_s);
        EXPECT_EQ(total(*w), shown);
        EXPECT_EQ(w->txtEntry->text(), u"4"_s);
        EXPECT_EQ(w->grdTable->Col(), col::Quantity);

        w->txtEntry->selectAll();
        loopkeys::typeText(w->txtEntry, u"3"_s);
        loopkeys::pressKey(w->txtEntry, Qt::Key_Return);
        EXPECT_EQ(w->grdTable->TextMatrix(1, col::Quantity), u"3"_s);
        const QString atTheMaximum = total(*w);
        const qint64 before = charged();
        for (int presses = 0; presses < 2 && w->isVisible(); ++presses) {
            loopkeys::clickButton(w->cmdSave);
        }
        EXPECT_FALSE(w->isVisible()) << desk.shown.join(u" | "_s).toStdString();
        EXPECT_EQ(ris::Currency::fromUnits(charged() - before).toText(),
                  ris::Currency::fromText(QString(atTheMaximum).remove(u',')).value_or(ris::Currency()).toText());
        EXPECT_TRUE(accountcheck::booksBalance(db()));
    };
    const auto txtTotal = [](auto &w) { return w.txtTotal->text(); };
    {
        SCOPED_TRACE("out-patient");
        play([] { return chargewindows::outPatient(); },
             {},
             [this] { return billed(u"26030001B"_s); },
             txtTotal);
    }
    {
        SCOPED_TRACE("in-patient");
        play([] { return chargewindows::inPatient(); },
             {col::Reader, col::PF},
             [this] { return billed(u"2603000005"_s); },
             txtTotal);
    }
    {
        SCOPED_TRACE("assessment");
        play([] { return chargewindows::assessment(); },
             {},
             [this] { return assessed(); },
             [](frmAssess &w) { return w.txtGross->text(); });
    }
}

// A maximum of 0 is no limit: the quantity is open and any number is charged.
TEST_P(ChargeQuantityTest, AMaximumOfNoneLimitsNothing)
{
    allowUpTo(u"0"_s);
    const Outcome o = assessment(u"12"_s);
    EXPECT_TRUE(o.typed);
    EXPECT_EQ(o.quantity, u"12"_s);
    EXPECT_TRUE(o.closed) << o.messages.join(u" | "_s).toStdString();
    EXPECT_GT(o.charged, 0);
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// The administrator finds the X-ray e-mail fee by "MAIL" in the exam window
// and saves Rate A 60 (naming its section, which the fee's row lacks): the price list keeps the new
// rate and the fee stays the fee it was, never an X-ray exam of the section's master, so the
// out-patient grid takes it no more than it did before the save: nothing is charged.
TEST_P(ChargeQuantityTest, TheEmailFeeStaysAFee)
{
    const auto typeTheFee = []() -> QString {
        Desk desk;
        desk.answer(u"Item does not exists."_s);
        auto w = chargewindows::outPatient();
        dayofwork::typeLine(*w, 1, col::Quantity, col::Price, u"XR"_s, u"XREML"_s, u"1"_s);
        return w->grdTable->TextMatrix(1, col::Code) + u'|' + w->grdTable->TextMatrix(1, col::Price)
               + u'|' + w->txtTotal->text() + u'|' + desk.shown.join(u" | "_s);
    };
    const QString before = typeTheFee();
    {
        Desk desk;
        desk.answer(u"The entry has been saved."_s);
        frmExamBuild w;
        ASSERT_TRUE(dayofwork::editExam(w, u"MAIL"_s, u"XREML"_s));
        w.txtSectionID->setText(u"XR"_s);
        w.txtRate[0]->setText(u"60"_s);
        w.cmdSave->click();
        EXPECT_TRUE(desk.shown.contains(u"The entry has been saved."_s))
            << desk.shown.join(u" | "_s).toStdString();
    }
    const auto listed = db().first(u"SELECT RateA, isEmailCharge FROM radiology.tbBillExamListing"
                                   u" WHERE RevenueID = 'XR' AND ItemID = 'XREML'"_s);
    ASSERT_TRUE(listed);
    EXPECT_EQ((*listed)[0].toDouble(), 60);
    EXPECT_EQ((*listed)[1].toText(), u"1"_s);
    const QString after = typeTheFee();
    EXPECT_EQ(after, before);
    EXPECT_FALSE(after.contains(u"60.00"_s)) << after.toStdString();
}

RIS_INSTANTIATE_DB_TEST(ChargeQuantityTest);

} // namespace
