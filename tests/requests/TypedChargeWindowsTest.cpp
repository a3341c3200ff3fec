// What the clerk typed is settled before it is charged, in the in-patient,
// assessment and late-charge windows and in the exam window that sets the
// rates they charge: a fee typed and saved without Enter is charged as shown;
// an unknown code typed over a priced line charges nothing under that line; one
// rule refuses malformed and out-of-range amounts and quantities at Enter and
// at Save, naming the line and the field, with nothing written; and money is
// read back as exact units on both engines. A line whose code is not the exam
// priced on it is refused by every save; the in-patient Send for Payment makes
// Save's header checks; and the in-patient file number stays with the window's
// section when the lines are typed.
#include "ChargeWindows.h"
#include "DayOfWork.h"
#include "FileNumberRows.h"
#include "MainWindowFixture.h"
#include "buildfiles/frmExamBuild.h"
#include "database/ExamMasters.h"
#include "database/procedures/SectionAccount.h"
#include "platform/base/Currency.h"
#include "platform/db/Connection.h"
#include "platform/store/Settings.h"
#include "requests/chargeentry/FileNumberFrame.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "requests/cash/CashAssessmentWriter.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "support/AccountCheck.h"

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
using dayofwork::Desk;
namespace col = chargeentry::col;

namespace {

const QString kAmountRule = u"an amount in digits with at most one decimal point and two decimals,"
                            u" from 0 to 999,999,999.99"_s;

// What a save did: whether the window closed, what it added to the books (in
// ten-thousandths) and what the window showed as its total after it.
struct Saved
{
    bool closed = false;
    qint64 charged = 0;
    QString shown;
    QStringList messages;
};

class TypedChargeWindowsTest : public mainwindowtest::MainWindowTest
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

    // The boxes a charge window's save meets on the demo hospital.
    static void answerTheSave(Desk &desk)
    {
        desk.answer(u"was already charged with"_s)
            .answer(u"Requests have been saved."_s)
            .answer(u"Payment will be made first in the cashier"_s, forms::vbYes)
            .closing(u"frmPDAF"_s)
            .on(u"frmSearch"_s,
                [](forms::Form &f) { chargewindows::pick(static_cast<frmSearch &>(f)); });
    }

    // Keys typed over what the entry box shows, without Enter.
    template <class W> static void typeKeys(W &w, const QString &text)
    {
        ASSERT_TRUE(w.txtEntry->isVisible()) << "no entry box at column " << w.grdTable->Col();
        w.txtEntry->selectAll();
        for (const QChar c : text) {
            dayofwork::key(w.txtEntry, c.unicode(), QString(c));
        }
    }
    template <class W> static void enter(W &w)
    {
        dayofwork::key(w.txtEntry, Qt::Key_Return, u"\r"_s);
    }
    template <class W> static void typeAndEnter(W &w, const QString &text)
    {
        w.txtEntry->setText(text);
        enter(w);
    }
    template <class W> static void go(W &w, int row, int column)
    {
        w.grdTable_LeaveCell();
        w.grdTable->setRow(row);
        w.grdTable->setCol(column);
        w.grdTable_EnterCell();
    }

    // A doctor's fee line: "RD", the doctor's code, and the cursor on Price.
    template <class W> static bool feeLine(W &w, int row)
    {
        go(w, row, col::Department);
        if (w.grdTable->Col() == col::Department) {
            typeAndEnter(w, u"RD"_s);
        } else {
            // The assessment fills the department itself: the clerk types over it.
            w.grdTable->setTextMatrix(row, col::Department, u"RD"_s);
            go(w, row, col::Code);
        }
        if (w.grdTable->Col() != col::Code) {
            return false;
        }
        typeAndEnter(w, u"D2001"_s);
        return w.grdTable->Row() == row && w.grdTable->Col() == col::Price;
    }

    qint64 charged(const QString &account) { return chargewindows::chargedUnits(db(), account); }

    template <class W>
    Saved save(W &w, Desk &desk, const QString &account, const std::function<QString()> &total)
    {
        Saved s;
        const qint64 before = charged(account);
        w.cmdSave_Click();
        s.charged = charged(account) - before;
        s.closed = !w.isVisible();
        s.shown = total();
        s.messages = desk.shown;
        return s;
    }

    // Each charge window, opened and played by `play` (its account and total box).
    struct Window
    {
        const char *name;
        QString account;
        std::function<Saved(TypedChargeWindowsTest &, const QString &)> play;
    };
};

QString units(const QString &money)
{
    return ris::Currency::fromText(QString(money).remove(u',')).value_or(ris::Currency()).toText();
}

// A doctor's fee typed and saved without Enter: the first Save settles it as
// Enter would, writes nothing and shows the new total; the next Save charges
// exactly that total. The late-charge window takes a fee's amount with its
// quantity: there the quantity is left unconfirmed.
TEST_P(TypedChargeWindowsTest, SaveShowsWhatItSettledInPatientAssessmentAndLateCharge)
{
    const auto play = [this](auto open, const QString &account, auto total, auto keys) {
        return [this, open, account, total, keys] {
            Desk desk;
            answerTheSave(desk);
            auto w = open();
            Saved s;
            if (!feeLine(*w, 1)) {
                ADD_FAILURE() << "the fee line was not taken";
                return s;
            }
            keys(*w);
            const Saved first = save(*w, desk, account, [&] { return total(*w); });
            EXPECT_FALSE(first.closed) << "saved without showing " << first.shown.toStdString();
            EXPECT_EQ(first.charged, 0);
            const QString settled = first.shown;
            s = save(*w, desk, account, [&] { return total(*w); });
            EXPECT_EQ(units(settled), units(s.shown)); // charged as shown before the press
            return s;
        };
    };
    const auto feeTyped = [](auto &w) { typeKeys(w, u"500"_s); };
    const struct
    {
        const char *name;
        std::function<Saved()> run;
        QString charged;
    } windows[] = {
        {"in-patient",
         play([] { return chargewindows::inPatient(); },
              u"2603000005"_s,
              [](frmInPatient &w) { return w.txtTotal->text(); },
              feeTyped),
         u"500"_s},
        {"assessment",
         play([] { return chargewindows::assessment(); },
              u"26030001B"_s,
              [](frmAssess &w) { return w.txtGross->text(); },
              feeTyped),
         u"500"_s},
        {"late charge",
         play([] { return chargewindows::lateCharge(); },
              u"26020005B"_s,
              [](frmReceivableEntry &w) { return w.txtTotal->text(); },
              [](frmReceivableEntry &w) {
                  typeAndEnter(w, u"500"_s);
                  ASSERT_EQ(w.grdTable->Col(), col::Quantity);
                  typeKeys(w, u"2"_s);
              }),
         u"1000"_s},
    };
    for (const auto &window : windows) {
        SCOPED_TRACE(window.name);
        const Saved s = window.run();
        EXPECT_TRUE(s.closed) << s.messages.join(u" | "_s).toStdString();
        EXPECT_EQ(ris::Currency::fromUnits(s.charged).toText(), window.charged);
        EXPECT_EQ(units(s.shown), window.charged);
        EXPECT_TRUE(accountcheck::booksBalance(db()));
    }
}

// In the in-patient window an unknown code typed over a priced exam line is
// said at Enter and again at Save, which writes nothing; the line keeps the
// exam it showed, the box the typing, and once Esc puts the cell back the save
// charges the exam shown, never the typed code.
TEST_P(TypedChargeWindowsTest, AWrongCodeSaysSoInPatient)
{
    for (const bool pressEnter : {true, false}) {
        SCOPED_TRACE(pressEnter ? "Enter, then Save" : "Save without Enter");
        Desk desk;
        answerTheSave(desk);
        desk.answer(u"Item does not exists."_s);
        auto w = chargewindows::inPatient();
        ASSERT_TRUE(dayofwork::typeLine(*w,
                                        1,
                                        col::Quantity,
                                        col::Price,
                                        u"XR"_s,
                                        u"XR001"_s,
                                        u"1"_s,
                                        {},
                                        {col::Reader, col::PF}));
        ASSERT_EQ(w->grdTable->TextMatrix(1, col::Exam), u"CHEST PA"_s);
        const QString total = w->txtTotal->text();
        go(*w, 1, col::Code);
        typeKeys(*w, u"ZZZ999"_s);
        if (pressEnter) {
            enter(*w);
            EXPECT_EQ(desk.shown.count(u"Item does not exists."_s), 1);
        }
        const qint64 before = charged(u"2603000005"_s);
        w->cmdSave_Click();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(charged(u"2603000005"_s), before);
        EXPECT_EQ(desk.shown.count(u"Item does not exists."_s), pressEnter ? 2 : 1);
        EXPECT_EQ(w->grdTable->TextMatrix(1, col::Code), u"XR001"_s);
        EXPECT_EQ(w->grdTable->TextMatrix(1, col::Exam), u"CHEST PA"_s);
        EXPECT_EQ(w->txtEntry->text(), u"ZZZ999"_s);
        EXPECT_EQ(w->txtTotal->text(), total);
        dayofwork::key(w->txtEntry, Qt::Key_Escape, u"\x1b"_s);
        w->cmdSave_Click();
        EXPECT_FALSE(w->isVisible()) << desk.shown.join(u" | "_s).toStdString();
        EXPECT_EQ(ris::Currency::fromUnits(charged(u"2603000005"_s) - before).toText(),
                  units(total));
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadiologyRequests"
                              u" WHERE TRIM(ItemID) = 'ZZZ999'"_s)
                      .toInt(),
                  0);
    }
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// One rule in every window: what it refuses at Enter is named by line and
// field, the cursor stays, and a Save over it is refused with nothing written.
TEST_P(TypedChargeWindowsTest, AmountRuleInPatientAssessmentAndLateCharge)
{
    struct Case
    {
        const char *name;
        QString typed;
    };
    const Case fees[] = {
        {"a minus sign", u"-500"_s},
        {"twenty digits", u"12345678901234567890"_s},
        {"two points", u"1.2.3"_s},
        {"a thousands comma", u"1,000"_s},
        {"letters after digits", u"90abc"_s},
    };
    const auto play = [this](auto open, const QString &account) {
        return [this, open, account](const QString &typed) {
            Desk desk;
            answerTheSave(desk);
            desk.answer(u"must be "_s).answer(u"quantity for"_s);
            auto w = open();
            Saved s;
            if (!feeLine(*w, 1)) {
                ADD_FAILURE() << "the fee line was not taken";
                return s;
            }
            typeAndEnter(*w, typed);
            if (w->grdTable->Col() != col::Price) {
                ADD_FAILURE() << "Enter took " << typed.toStdString();
            }
            s = save(*w, desk, account, [] { return QString(); });
            return s;
        };
    };
    const std::pair<const char *, std::function<Saved(const QString &)>> windows[] = {
        {"in-patient", play([] { return chargewindows::inPatient(); }, u"2603000005"_s)},
        {"assessment", play([] { return chargewindows::assessment(); }, u"26030001B"_s)},
        {"late charge", play([] { return chargewindows::lateCharge(); }, u"26020005B"_s)},
    };
    for (const auto &[name, run] : windows) {
        for (const Case &c : fees) {
            SCOPED_TRACE(std::string(name) + ": " + c.name);
            const Saved s = run(c.typed);
            // "Line 1 (<the fee line>): the Price must be ...", at Enter; the save
            // is refused by it again, or by the window's own check of the
            // line's amount, which the refused price never gave it.
            const QString refusal
                = u": the Price must be "_s + kAmountRule + u". \""_s + c.typed + u"\" is not."_s;
            const auto refusals
                = std::count_if(s.messages.begin(), s.messages.end(), [&](const QString &m) {
                      return m.startsWith(u"Line 1 ("_s) && m.endsWith(refusal);
                  });
            EXPECT_GE(refusals, 1) << s.messages.join(u" | "_s).toStdString();
            EXPECT_FALSE(s.closed);
            EXPECT_EQ(s.charged, 0);
        }
    }
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// The exam window holds its rates and maximum quantity to the same rule: a
// negative, malformed or huge rate and a maximum that is no whole quantity are
// refused naming the exam and the box, and nothing is saved.
TEST_P(TypedChargeWindowsTest, AmountRuleExamWindow)
{
    struct Case
    {
        const char *name;
        std::function<void(frmExamBuild &)> change;
        QString refusal;
    };
    const QString quantityRule = u"a whole number from 1 to 32,767, or 0 for no limit"_s;
    const Case cases[] = {
        {"a negative rate",
         [](frmExamBuild &w) { w.txtRate[0]->setText(u"-100"_s); },
         u"Exam XR003: the Rate A must be "_s + kAmountRule + u". \"-100\" is not."_s},
        {"a rate that is no number",
         [](frmExamBuild &w) { w.txtRate[0]->setText(u"abc"_s); },
         u"Exam XR003: the Rate A must be "_s + kAmountRule + u". \"abc\" is not."_s},
        {"a rate beyond the ceiling",
         [](frmExamBuild &w) { w.txtRate[0]->setText(u"1000000000"_s); },
         u"Exam XR003: the Rate A must be "_s + kAmountRule + u". \"1000000000\" is not."_s},
        {"a negative maximum",
         [](frmExamBuild &w) { w.txtMaxQty->setText(u"-2"_s); },
         u"Exam XR003: the Max Quantity must be "_s + quantityRule + u". \"-2\" is not."_s},
        {"a part maximum",
         [](frmExamBuild &w) { w.txtMaxQty->setText(u"2.5"_s); },
         u"Exam XR003: the Max Quantity must be "_s + quantityRule + u". \"2.5\" is not."_s},
        {"a huge maximum",
         [](frmExamBuild &w) { w.txtMaxQty->setText(u"99999999999"_s); },
         u"Exam XR003: the Max Quantity must be "_s + quantityRule
             + u". \"99999999999\" is"
               u" not."_s},
    };
    // The exam's price-list row and its master's rates and maximum, as stored.
    const auto stored = [this] {
        QStringList texts;
        const db::Row listing = db().select(u"SELECT * FROM radiology.tbBillExamListing"
                                            u" WHERE RevenueID = 'XR' AND ItemID = 'XR003'"_s)
                                    .value(0);
        for (int i = 0; i < listing.count(); ++i) {
            texts << listing[i].toText();
        }
        if (const auto master
            = database::examMasterRow(db(), u"XR"_s, u"XR003"_s, u"RateA, RateB, MaxQty"_s)) {
            for (int i = 0; i < master->count(); ++i) {
                texts << (*master)[i].toText();
            }
        }
        return texts;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = stored();
        Desk desk;
        desk.answer(u"must be "_s);
        frmExamBuild w;
        ASSERT_TRUE(dayofwork::editExam(w, u"ABDOMEN"_s, u"XR003"_s));
        w.chkQuantity->setValue(forms::vbChecked);
        w.chkQuantity_Click();
        c.change(w);
        w.cmdSave->click();
        EXPECT_EQ(desk.shown, QStringList{c.refusal});
        EXPECT_EQ(stored(), before);
    }
}

// The writer of cash assessments, which Send for Payment and the assessment
// window share, names a reader only when the doctor master holds the code: a
// fee for any other code refuses the whole assessment and writes nothing.
TEST_P(TypedChargeWindowsTest, RefusedDoctorCodeInTheAssessmentWriter)
{
    cash::AssessmentRequest request;
    request.patientName = u"Mendoza, Liza "_s;
    request.idNum = u"26030001B"_s;
    request.hospNum = u"100002"_s;
    request.doctorCode = u"D2001"_s;
    const auto line = [](const QString &reader, const QString &fee) {
        return cash::AssessmentItem{u"XR"_s, u"XR003"_s, u"1"_s, 600, {}, reader, fee, QString(), QString()};
    };
    const auto assessed = [this] {
        return db().scalar(u"SELECT COUNT(*) FROM billing.tbCashAssessment"_s).toInt();
    };
    const qint64 before = assessed();
    for (const QString &reader : {u"ZZZ9"_s, u"00"_s}) {
        SCOPED_TRACE(reader.toStdString());
        EXPECT_THROW(cash::CashAssessmentWriter(db()).write(request, {line(reader, u"90"_s)}),
                     std::exception);
        EXPECT_EQ(assessed(), before);
    }
    cash::CashAssessmentWriter(db()).write(request, {line(u"D1001"_s, u"90"_s)});
    EXPECT_EQ(assessed(), before + 2); // the exam and its reader's fee
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// Money comes back as exact units on both engines, whatever type the engine
// hands a stored amount back as: a million is a million, never "1e+06" read as
// nothing.
TEST_P(TypedChargeWindowsTest, MoneyReadBackExactly)
{
    struct Case
    {
        const char *name;
        QVariant stored;
        qint64 expected;
    };
    const Case cases[] = {
        {"a million as a double", QVariant(1000000.0), Q_INT64_C(10000000000)},
        {"two million and a half centavo as a double",
         QVariant(2000000.005),
         Q_INT64_C(20000000050)},
        {"a million as a whole number", QVariant(qlonglong(1000000)), Q_INT64_C(10000000000)},
        {"a million as decimal text", QVariant(u"1000000.0000"_s), Q_INT64_C(10000000000)},
        {"a small fee as a double", QVariant(0.25), Q_INT64_C(2500)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(database::moneyUnits(c.stored), c.expected);
    }

    // A doctor's fee of 1,000,000 charged in the out-patient window: the books
    // agree with it, and the exam window reopens a rate of 2,000,000 as typed.
    {
        Desk desk;
        answerTheSave(desk);
        auto w = chargewindows::outPatient();
        ASSERT_TRUE(feeLine(*w, 1));
        typeAndEnter(*w, u"1000000"_s);
        const Saved s = save(*w, desk, u"26030001B"_s, [&w] { return w->txtTotal->text(); });
        EXPECT_TRUE(s.closed) << s.messages.join(u" | "_s).toStdString();
        EXPECT_EQ(s.shown, u"1000000.00"_s);
        EXPECT_EQ(s.charged, Q_INT64_C(10000000000));
        EXPECT_TRUE(accountcheck::booksBalance(db()));
    }
    {
        Desk desk;
        desk.answer(u"The entry has been saved."_s);
        frmExamBuild w;
        ASSERT_TRUE(dayofwork::editExam(w, u"ABDOMEN"_s, u"XR003"_s));
        w.txtRate[0]->setText(u"2000000"_s);
        w.cmdSave->click();
        ASSERT_TRUE(desk.shown.contains(u"The entry has been saved."_s))
            << desk.shown.join(u" | "_s).toStdString();
    }
    frmExamBuild reopened;
    ASSERT_TRUE(dayofwork::editExam(reopened, u"ABDOMEN"_s, u"XR003"_s));
    EXPECT_EQ(reopened.txtRate[0]->Text(), u"2000000"_s);
}

// A line whose code was changed behind the window's back (a stale or damaged
// line: the exam typed and priced, then another exam's code, or a code no price
// list holds, in its code cell) is refused by every save of the four windows,
// naming the line and its code, with nothing written; the code put back, the
// same save charges the exam the window shows.
TEST_P(TypedChargeWindowsTest, ASaveRefusesACodeThatIsNotTheExamPricedOnIt)
{
    const auto play = [this](auto open,
                             const QString &account,
                             auto total,
                             const QList<int> &noDoctorCols,
                             bool sendForPayment) {
        for (const QString &damaged : {u"XR002"_s, u"ZZZ999"_s}) {
            for (const bool send : {false, true}) {
                if (send && !sendForPayment) {
                    continue;
                }
                SCOPED_TRACE(damaged.toStdString() + (send ? ", Send for Payment" : ", Save"));
                Desk desk;
                answerTheSave(desk);
                desk.answer(u"Enter the exam's code again."_s);
                auto w = open();
                ASSERT_TRUE(dayofwork::typeLine(
                    *w, 1, col::Quantity, col::Price, u"XR"_s, u"XR001"_s, u"1"_s, {}, noDoctorCols));
                ASSERT_EQ(w->grdTable->TextMatrix(1, col::Exam), u"CHEST PA"_s);
                w->grdTable_LeaveCell();
                const QString shown = total(*w);
                const auto damagedLines = [&] {
                    return db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadiologyRequests"
                                       u" WHERE TRIM(ItemID) = ? AND TRIM(IdNum) = ?"_s,
                                       {damaged, account})
                               .toInt()
                           + db().scalar(u"SELECT COUNT(*) FROM billing.tbCashAssessment"
                                         u" WHERE TRIM(ItemID) = ?"_s,
                                         {damaged})
                                 .toInt();
                };
                const int linesBefore = damagedLines();
                const qint64 before = charged(account);
                w->grdTable->setTextMatrix(1, col::Code, damaged);
                const auto press = [&] {
                    if constexpr (requires { w->cmdSendPayment_Click(); }) {
                        if (send) {
                            w->cmdSendPayment_Click();
                            return;
                        }
                    }
                    w->cmdSave_Click();
                };
                const qsizetype shownBefore = desk.shown.size();
                press();
                EXPECT_TRUE(w->isVisible());
                EXPECT_EQ(charged(account), before);
                EXPECT_EQ(damagedLines(), linesBefore);
                const QStringList said = desk.shown.mid(shownBefore);
                ASSERT_EQ(said.size(), 1) << said.join(u" | "_s).toStdString();
                EXPECT_TRUE(said.front().startsWith(u"Line 1 (CHEST PA): "_s))
                    << said.front().toStdString();
                EXPECT_TRUE(said.front().contains(u'"' + damaged + u'"'))
                    << said.front().toStdString();
                // The cursor waits on the code.
                EXPECT_EQ(w->grdTable->Row(), 1);
                EXPECT_EQ(w->grdTable->Col(), col::Code);

                w->grdTable_LeaveCell();
                w->grdTable->setTextMatrix(1, col::Code, u"XR001"_s);
                press();
                EXPECT_FALSE(w->isVisible()) << desk.shown.join(u" | "_s).toStdString();
                EXPECT_EQ(ris::Currency::fromUnits(charged(account) - before).toText(),
                          units(shown));
                EXPECT_EQ(damagedLines(), linesBefore);
                EXPECT_TRUE(accountcheck::booksBalance(db()));
            }
        }
    };
    {
        SCOPED_TRACE("out-patient");
        play([] { return chargewindows::outPatient(); },
             u"26030001B"_s,
             [](frmOutPatient &w) { return w.txtTotal->text(); },
             {col::Reader, col::PF},
             true);
    }
    {
        SCOPED_TRACE("in-patient");
        play([] { return chargewindows::inPatient(); },
             u"2603000005"_s,
             [](frmInPatient &w) { return w.txtTotal->text(); },
             {col::Reader, col::PF},
             true);
    }
    {
        SCOPED_TRACE("assessment");
        play([] { return chargewindows::assessment(); },
             u"26030001B"_s,
             [](frmAssess &w) { return w.txtGross->text(); },
             {chargeentry::assesscol::Reader},
             false);
    }
    {
        SCOPED_TRACE("late charge");
        play([] { return chargewindows::lateCharge(); },
             u"26020005B"_s,
             [](frmReceivableEntry &w) { return w.txtTotal->text(); },
             {},
             false);
    }
}

// The in-patient Send for Payment holds the header to Save/Print's checks: a
// requesting doctor the master does not hold is refused with their message,
// and nothing goes to the cashier; with the doctor corrected it is sent.
TEST_P(TypedChargeWindowsTest, SendForPaymentMakesSavesHeaderChecksInPatient)
{
    Desk desk;
    answerTheSave(desk);
    desk.answer(u"Pls verify the doctor code."_s);
    auto w = chargewindows::inPatient();
    ASSERT_TRUE(dayofwork::typeLine(
        *w, 1, col::Quantity, col::Price, u"XR"_s, u"XR001"_s, u"1"_s, {}, {col::Reader, col::PF}));
    w->grdTable_LeaveCell();
    const auto assessed = [this](const QString &doctor) {
        return db().scalar(u"SELECT COUNT(*) FROM billing.tbCashAssessment WHERE DoctorID = ?"_s,
                           {doctor})
            .toInt();
    };
    const int before = assessed(u"D2002"_s);
    const qint64 chargedBefore = charged(u"2603000005"_s);
    w->txtDoctorID->setText(u"ZZZ"_s);
    for (const auto &button : {&frmInPatient::cmdPrint_Click, &frmInPatient::cmdSendPayment_Click}) {
        const qsizetype shownBefore = desk.shown.size();
        ((*w).*button)();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(desk.shown.mid(shownBefore), QStringList{u"Pls verify the doctor code."_s});
    }
    EXPECT_EQ(assessed(u"ZZZ"_s), 0);
    EXPECT_EQ(charged(u"2603000005"_s), chargedBefore);
    w->txtDoctorID->setText(u"D2002"_s);
    w->cmdSendPayment_Click();
    EXPECT_FALSE(w->isVisible()) << desk.shown.join(u" | "_s).toStdString();
    EXPECT_EQ(assessed(u"D2002"_s), before + 1);
    EXPECT_EQ(assessed(u"ZZZ"_s), 0);
}

// X-ray and CT lines typed by keys: the CT line's code switches the current
// section to CT as it is entered, and still the box's number is stored under
// the window's own section, X-ray, and the patient's CT number stays as it
// was: by the in-patient save, and by the file-number frame's own Save in the
// assessment and late-charge windows, whose saves store no number.
TEST_P(TypedChargeWindowsTest, FileNumberStaysWithItsSectionWhenTypedInPatientAssessmentAndLateCharge)
{
    gPDAF = u"False"_s;
    gUseFileNumbers = true;
    db().execute(u"UPDATE radiology.tbRadioSetup SET UnifiedSections = '1'"
                 u" WHERE Department IN ('XR', 'CT')"_s);
    db().execute(
        u"UPDATE radiology.tbRadiologyRevenues SET DeptNum = 'IMG1' WHERE RevenueID = 'CT'"_s);
    // Types the two lines, then stores the box's number as the window does.
    const auto play = [&](auto open, const QString &hospNum, const QList<int> &noDoctorCols,
                          auto store) {
        filenumbertest::onlyNumberHeld(db(), u"CT"_s, hospNum, u"C-5"_s);
        StoredProcs::SetCurrentSection(u"XR"_s);
        StoredProcs::LoadRadioSetup(u"XR"_s);
        Desk desk;
        answerTheSave(desk);
        desk.answer(u"File Number Saved!"_s);
        auto w = open();
        ASSERT_TRUE(dayofwork::typeLine(
            *w, 1, col::Quantity, col::Price, u"XR"_s, u"XR002"_s, u"1"_s, {}, noDoctorCols));
        ASSERT_EQ(w->grdTable->TextMatrix(1, col::Exam), u"SKULL APL"_s);
        const int next = w->grdTable->Row();
        ASSERT_TRUE(dayofwork::typeLine(
            *w, next, col::Quantity, col::Price, u"CT"_s, u"CT001"_s, u"1"_s, {}, noDoctorCols));
        ASSERT_EQ(w->grdTable->TextMatrix(next, col::Code), u"CT001"_s);
        ASSERT_EQ(gRevenueID, u"CT"_s); // the typed line switched the section
        w->grdTable_LeaveCell();
        w->fraFileNumber->txtFileNumber->setText(u"X2"_s);
        store(*w);
        EXPECT_EQ(filenumbertest::numbersHeld(db(), hospNum),
                  (QStringList{u"CT C-5"_s, u"XR X2"_s}))
            << desk.shown.join(u" | "_s).toStdString();
    };
    {
        SCOPED_TRACE("in-patient");
        play([] { return chargewindows::inPatient(); }, u"100007"_s, {col::Reader, col::PF},
             [](frmInPatient &w) {
                 w.cmdSave_Click();
                 EXPECT_FALSE(w.isVisible());
             });
    }
    {
        SCOPED_TRACE("assessment");
        play([] { return chargewindows::assessment(); }, u"100002"_s,
             {chargeentry::assesscol::Reader},
             [](frmAssess &w) { w.fraFileNumber->cmdSaveFileNum_Click(); });
    }
    {
        SCOPED_TRACE("late charge");
        play([] { return chargewindows::lateCharge(); }, u"100002"_s, {},
             [](frmReceivableEntry &w) { w.fraFileNumber->cmdSaveFileNum_Click(); });
    }
}

} // namespace

RIS_INSTANTIATE_DB_TEST(TypedChargeWindowsTest);
