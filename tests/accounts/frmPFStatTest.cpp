// The professional-fee status window played as the clerk: the census and its
// cells, the manual bill's tests, its duplicate question and its save as new
// bill, correction and removal, on rows written for each case; and the save
// procedure's rule of arguments 8 to 10 on its own.
#include "accounts/frmPFStat.h"

#include "ProfessionalFeesFixture.h"
#include "accounts/AccountWindows.h"
#include "accounts/ProfessionalFees.h"
#include "accounts/frmBackLog.h"
#include "accounts/frmDoctorPF.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Error.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Units.h"
#include "platform/forms/Views.h"
#include "platform/forms/WindowLauncher.h"
#include "support/AccountCheck.h"
#include "support/TestProcedure.h"
#include "support/TextLengthRule.h"
#include "support/db/WorkstationRace.h"
#include "support/forms/PromptScript.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTreeWidgetItem>

#include <functional>

using namespace Qt::StringLiterals;
using forms::test::PromptScript;

namespace {

using pftest::kAdmission;
using pftest::kVisit;

const QString kUpdated = u"Database updated."_s;
const QString kNothingSaved = u"Nothing was saved."_s;
const QString kDuplicate = u"IDNum and ORNum exist in the database. Insert new?"_s;

class frmPFStatTest : public pftest::ProfessionalFeesTest
{
protected:
    // The X-ray census of the month: three fee-carrying exams, and exams that
    // must not show (cancelled exam, cancelled fee, no fee, the day after).
    void monthOfExams()
    {
        const QDate march(2026, 3, 1);
        exam(u"tbXRRequest"_s,
             u"XR"_s,
             u"R1"_s,
             kVisit,
             u"S1"_s,
             QDateTime(march.addDays(1), QTime(10, 30)));
        fee(kVisit, u"D100"_s, u"300"_s, u"S1"_s, QDateTime(march.addDays(1), QTime(10, 30)));
        manualBill(kVisit,
                   u"D100"_s,
                   u"OR-1"_s,
                   u"300"_s,
                   QDateTime(march.addDays(1), QTime(10, 30)),
                   QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
        exam(u"tbXRRequest"_s,
             u"XR"_s,
             u"R2"_s,
             kAdmission,
             u"S2"_s,
             QDateTime(march.addDays(2), QTime(0, 0)),
             u"600"_s);
        fee(kAdmission, u"D200"_s, u"500"_s, u"S2"_s, QDateTime(march.addDays(2), QTime(0, 0)));
        exam(u"tbXRRequest"_s,
             u"XR"_s,
             u"R3"_s,
             kVisit,
             u"S3"_s,
             QDateTime(march.addDays(9), QTime(23, 59)));
        fee(kVisit, u"D200"_s, u"250.5"_s, u"S3"_s, QDateTime(march.addDays(9), QTime(23, 59)));
        manualBill(kVisit,
                   u"D200"_s,
                   u"OR-2"_s,
                   u"250.5"_s,
                   QDateTime(march.addDays(9), QTime(23, 59)),
                   QDateTime(QDate(2026, 3, 5), QTime(14, 0)));
        // Not in the census.
        exam(u"tbXRRequest"_s,
             u"XR"_s,
             u"R4"_s,
             kVisit,
             u"S4"_s,
             QDateTime(march.addDays(3), QTime(9, 0)),
             u"450"_s,
             u"C"_s);
        fee(kVisit, u"D100"_s, u"300"_s, u"S4"_s, QDateTime(march.addDays(3), QTime(9, 0)));
        exam(u"tbXRRequest"_s,
             u"XR"_s,
             u"R5"_s,
             kVisit,
             u"S5"_s,
             QDateTime(march.addDays(4), QTime(9, 0)));
        fee(kVisit, u"D100"_s, u"300"_s, u"S5"_s, QDateTime(march.addDays(4), QTime(9, 0)), u"C"_s);
        exam(u"tbXRRequest"_s,
             u"XR"_s,
             u"R6"_s,
             kVisit,
             u"S6"_s,
             QDateTime(march.addDays(5), QTime(9, 0)));
        exam(u"tbXRRequest"_s,
             u"XR"_s,
             u"R7"_s,
             kVisit,
             u"S7"_s,
             QDateTime(march.addDays(10), QTime(0, 0)));
        fee(kVisit, u"D100"_s, u"300"_s, u"S7"_s, QDateTime(march.addDays(10), QTime(0, 0)));
    }

    std::unique_ptr<frmPFStat> openWindow()
    {
        auto w = std::make_unique<frmPFStat>();
        w->load();
        return w;
    }

    static void searchMonth(frmPFStat &w)
    {
        w.dtStart->setValue(QDateTime(QDate(2026, 3, 1), QTime(15, 0)));
        w.dtEnd->setValue(QDateTime(QDate(2026, 3, 10), QTime(8, 0)));
        w.cmdSearch->click();
    }

    static QStringList row(const forms::ListView &list, int index)
    {
        QStringList cells;
        for (int c = 0; c < list.ColumnCount(); ++c) {
            cells << list.SubItem(index, c);
        }
        return cells;
    }

    // Chooses the census row of the slip.
    static void chooseSlip(frmPFStat &w, const QString &slip)
    {
        for (int i = 1; i <= w.lvwRequest->ItemCount(); ++i) {
            if (w.lvwRequest->SubItem(i, frmPFStat::kRefNum) == slip) {
                w.lvwRequest->setSelectedIndex(i);
                return;
            }
        }
        FAIL() << "no census row of " << slip.toStdString();
    }

    static void choosePayment(frmPFStat &w, const QString &orNum)
    {
        for (int i = 1; i <= w.lvwProfPayment->ItemCount(); ++i) {
            if (w.lvwProfPayment->SubItem(i, frmPFStat::kRefNum) == orNum) {
                w.lvwProfPayment->setSelectedIndex(i);
                return;
            }
        }
        FAIL() << "no payment " << orNum.toStdString();
    }

    static void
    typeBill(frmPFStat &w, const QString &doctor, const QString &amount, const QString &orNum)
    {
        w.txtDoctorID->setText(doctor);
        w.txtAmount->setText(amount);
        w.txtORNum->setText(orNum);
    }

    // The manual-bill saves the window sends, arguments 8 to 10 of each.
    QStringList recordSaves()
    {
        m_saves.clear();
        db().setStatementObserver([this](const db::SentStatement &s) {
            if (s.kind == db::SentStatement::Kind::Call
                && s.text.contains(u"Radio_ManualInsertBill"_s, Qt::CaseInsensitive)) {
                m_saves << s.args.value(7).toString() + u'|' + s.args.value(8).toString() + u'|'
                               + s.args.value(9).toString();
            }
        });
        return {};
    }

    // The account check's findings. The month's rows are written by hand
    // (fees without their request rows, a cancelled exam still charged), so
    // a manual bill is held to adding no finding and taking none away.
    QString findings() { return accountcheck::describe(accountcheck::check(db())); }

    QStringList m_saves;
};

// The census of a month lists the section's exams that carry a standing fee,
// in request order, with their cells; "1/1/1900" and a null settle date show
// empty; a row with a time shows it, a midnight shows the day alone.
TEST_P(frmPFStatTest, CensusListsTheMonthsFeeCarryingExams)
{
    monthOfExams();
    auto w = openWindow();
    EXPECT_EQ(w->lvwRequest->ItemCount(), 0);
    searchMonth(*w);
    ASSERT_EQ(w->lvwRequest->ItemCount(), 3);
    const QList<QStringList> expected = {
        {u"DELA CRUZ, JUAN R."_s,
         kVisit,
         u"XR EXAM - SANTOS, ANA C."_s,
         u"3/2/2026 10:30:00 AM"_s,
         u"S1"_s,
         u"OR-1"_s,
         u""_s,
         u"450.00"_s,
         u"300.00"_s,
         u"CASH"_s,
         u"XRAY"_s},
        {u"MENDOZA, LIZA"_s,
         kAdmission,
         u"XR EXAM - REYES, BEN"_s,
         u"3/3/2026"_s,
         u"S2"_s,
         u""_s,
         u""_s,
         u"600.00"_s,
         u"500.00"_s,
         u"CHARGE"_s,
         u"XRAY"_s},
        {u"DELA CRUZ, JUAN R."_s,
         kVisit,
         u"XR EXAM - REYES, BEN"_s,
         u"3/10/2026 11:59:00 PM"_s,
         u"S3"_s,
         u"OR-2"_s,
         u"3/5/2026 2:00:00 PM"_s,
         u"450.00"_s,
         u"250.50"_s,
         u"CASH"_s,
         u"XRAY"_s},
    };
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(row(*w->lvwRequest, i + 1), expected[i]);
    }
    EXPECT_EQ(w->lvwRequest->headerItem()->text(6), u"Date Settled"_s);
    EXPECT_EQ(w->lvwRequest->ColumnCount(), 11);
}

// The section cell names CT, US and XR only; the census is the current
// section's, whatever other sections hold.
TEST_P(frmPFStatTest, SectionCellNamesThreeSections)
{
    const QDateTime when(QDate(2026, 3, 4), QTime(9, 0));
    exam(u"tbCTRequest"_s, u"CT"_s, u"C1"_s, kVisit, u"SC"_s, when);
    fee(kVisit, u"D100"_s, u"300"_s, u"SC"_s, when);
    exam(u"tbULRequest"_s, u"US"_s, u"U1"_s, kVisit, u"SU"_s, when);
    fee(kVisit, u"D100"_s, u"300"_s, u"SU"_s, when);
    exam(u"tbMRIRequest"_s, u"MR"_s, u"M1"_s, kVisit, u"SM"_s, when);
    fee(kVisit, u"D100"_s, u"300"_s, u"SM"_s, when);
    struct Case
    {
        QString section;
        QString slip;
        QString shown;
    };
    const Case cases[] = {{u"CT"_s, u"SC"_s, u"CT SCAN"_s},
                          {u"US"_s, u"SU"_s, u"ULTRASOUND"_s},
                          {u"MR"_s, u"SM"_s, u""_s},
                          {u"XR"_s, {}, {}}};
    auto w = openWindow();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.section.toStdString());
        gRevenueID = c.section;
        searchMonth(*w);
        if (c.slip.isEmpty()) {
            EXPECT_EQ(w->lvwRequest->ItemCount(), 0);
            continue;
        }
        ASSERT_EQ(w->lvwRequest->ItemCount(), 1);
        EXPECT_EQ(w->lvwRequest->SubItem(1, frmPFStat::kRefNum), c.slip);
        EXPECT_EQ(w->lvwRequest->SubItem(1, frmPFStat::kSection), c.shown);
    }
}

// "Lastname, Firstname M.": each part a prefix of the name, ignoring case;
// Enter in the criteria searches and empties the detail lists, SEARCH keeps them.
TEST_P(frmPFStatTest, NameCriteriaAndWhatEachSearchKeeps)
{
    monthOfExams();
    auto w = openWindow();
    const std::pair<QString, int> cases[] = {{u"dela cruz, juan r."_s, 2},
                                             {u"DELA"_s, 2},
                                             {u"mendoza, l"_s, 1},
                                             {u"Cruz"_s, 0},
                                             {u"dela cruz, juan x."_s, 0},
                                             {u"o'brien, %"_s, 0},
                                             {u""_s, 3}};
    for (const auto &[criteria, rows] : cases) {
        SCOPED_TRACE(criteria.toStdString());
        w->txtCriteria->setText(criteria);
        searchMonth(*w);
        EXPECT_EQ(w->lvwRequest->ItemCount(), rows);
    }

    chooseSlip(*w, u"S1"_s);
    w->cmdShowDetails->click();
    // The visit's fees still to be paid: S7 alone (S1's and S3's were billed
    // by hand, S4's exam was cancelled, S5's fee reversed).
    ASSERT_EQ(w->lvwProfCharge->ItemCount(), 1);
    EXPECT_EQ(w->lvwProfCharge->SubItem(1, frmPFStat::kRefNum), u"S7"_s);
    const int charges = w->lvwProfCharge->ItemCount();
    w->cmdSearch->click();
    EXPECT_EQ(w->lvwProfCharge->ItemCount(), charges);
    EXPECT_EQ(w->lvwProfPayment->ItemCount(), 2);
    int enter = forms::vbKeyReturn;
    w->txtCriteria_KeyPress(enter);
    EXPECT_EQ(w->lvwRequest->ItemCount(), 3);
    EXPECT_EQ(w->lvwProfCharge->ItemCount(), 0);
    EXPECT_EQ(w->lvwProfPayment->ItemCount(), 0);
}

// The detail toggle: the caption is the state, the height follows; a second
// double-click hides the details again. With no census row chosen each list
// reports its own failure and stays as it was, while the window still expands.
TEST_P(frmPFStatTest, DetailToggleAndItsFailures)
{
    monthOfExams();
    auto w = openWindow();
    const int compact = forms::twipsToPixels(frmPFStat::kCompactHeight, w.get());
    const int expanded = forms::twipsToPixels(frmPFStat::kExpandedHeight, w.get());
    EXPECT_EQ(w->height(), compact);
    EXPECT_EQ(w->cmdShowDetails->text(), u"Show Detailed Transactions"_s);
    {
        PromptScript prompts;
        prompts.expect(u"No patient is selected in the census list."_s)
            .expect(u"No patient is selected in the census list."_s);
        w->cmdShowDetails->click();
    }
    EXPECT_EQ(w->height(), expanded);
    EXPECT_EQ(w->cmdShowDetails->text(), u"Hide Detailed Transactions"_s);
    EXPECT_EQ(w->lvwProfCharge->ItemCount(), 0);

    searchMonth(*w);
    chooseSlip(*w, u"S2"_s);
    w->lvwRequest_DblClick(); // hides
    EXPECT_EQ(w->height(), compact);
    w->lvwRequest_DblClick(); // shows and loads
    EXPECT_EQ(w->height(), expanded);
    ASSERT_EQ(w->lvwProfCharge->ItemCount(), 1);
    EXPECT_EQ(row(*w->lvwProfCharge, 1),
              (QStringList{u"MENDOZA, LIZA"_s,
                           kAdmission,
                           u"PROFESSIONAL FEE - REYES, BEN"_s,
                           u"3/3/2026"_s,
                           u"S2"_s,
                           u"500.00"_s,
                           u"XRAY"_s}));
    EXPECT_EQ(w->lvwProfPayment->ItemCount(), 0);
    EXPECT_EQ(w->lvwProfPayment->ColumnCount(), 9);

    // A failing procedure leaves the filled list as it was.
    const testsupport::TestProcedure failing(u"RADIOLOGY..Radio_SearchPFPayments"_s,
                                             {db::textParam(u"@IDNum"_s)},
                                             [](db::Connection &, const db::Args &) -> db::Rows {
                                                 throw db::Error(ris::kErrRaised,
                                                                 u"Radio_SearchPFPayments"_s,
                                                                 u"payments unavailable"_s);
                                             });
    chooseSlip(*w, u"S1"_s);
    PromptScript prompts;
    prompts.expect(u"payments unavailable"_s);
    w->cmdRefresh->click();
    EXPECT_EQ(w->lvwProfCharge->SubItem(1, frmPFStat::kRefNum), u"S7"_s);
    EXPECT_EQ(w->lvwProfPayment->ItemCount(), 0);
}

// Insert's four tests in order, each stopping the save with its message; an
// amount is a number with at most two decimals, sent as typed.
TEST_P(frmPFStatTest, InsertTestsAndTheAmount)
{
    monthOfExams();
    auto w = openWindow();
    searchMonth(*w);
    chooseSlip(*w, u"S2"_s);
    w->cmdInsertOR->click();
    EXPECT_TRUE(w->fraManualBill->isVisibleTo(w.get()));
    EXPECT_EQ(w->txtIDNum->Text(), kAdmission);
    EXPECT_EQ(w->txtName->Text(), u"MENDOZA, LIZA"_s);
    EXPECT_EQ(w->txtAmount->Text(), u"0.00"_s);
    struct Case
    {
        const char *name;
        QString doctor, amount, orNum, message;
    };
    const Case refused[] = {
        {"everything empty", u""_s, u""_s, u""_s, u"Please specify data in doctor text field."_s},
        {"unknown doctor",
         u"D999"_s,
         u"100"_s,
         u"OR-9"_s,
         u"The DoctorID specified is not recognised in our database. Please try again."_s},
        {"letters", u"D200"_s, u"abc"_s, u"OR-9"_s, u"Amount Paid is not a numerical value."_s},
        {"three decimals",
         u"D200"_s,
         u"12.345"_s,
         u"OR-9"_s,
         u"Amount Paid is not a numerical value."_s},
        {"thousands separator",
         u"D200"_s,
         u"1,000"_s,
         u"OR-9"_s,
         u"Amount Paid is not a numerical value."_s},
        {"negative", u"D200"_s, u"-5"_s, u"OR-9"_s, u"Amount Paid is not a numerical value."_s},
        {"beyond the largest amount",
         u"D200"_s,
         u"99999999999999999999.99"_s,
         u"OR-9"_s,
         u"The manual bill: the Amount Paid must be an amount in digits with at most one decimal"
         u" point and two decimals, from 0 to 999,999,999.99. \"99999999999999999999.99\" is"
         u" not."_s},
        {"nothing paid",
         u"D200"_s,
         u"0.00"_s,
         u"OR-9"_s,
         u"The manual bill: the Amount Paid must be an amount in digits with at most one decimal"
         u" point and two decimals, from 0.01 to 999,999,999.99. \"0.00\" is not."_s},
        {"a bare zero",
         u"D200"_s,
         u"0"_s,
         u"OR-9"_s,
         u"The manual bill: the Amount Paid must be an amount in digits with at most one decimal"
         u" point and two decimals, from 0.01 to 999,999,999.99. \"0\" is not."_s},
        {"no receipt",
         u"D200"_s,
         u"100"_s,
         u""_s,
         u"ORNum text field has no data. Please input ORNum."_s},
    };
    const QStringList before = manualBills();
    for (const Case &c : refused) {
        SCOPED_TRACE(c.name);
        typeBill(*w, c.doctor, c.amount, c.orNum);
        PromptScript prompts;
        prompts.expect(c.message);
        w->lblUpdatePF->click();
        EXPECT_EQ(manualBills(), before);
    }
    // The second pays more of the 500.00 fee the first paid part of: a part
    // payment leaves the rest to be paid, so nothing is asked.
    const std::pair<QString, QString> accepted[]
        = {{u"150"_s, u"150.00"_s}, {u"99.5"_s, u"99.50"_s}};
    int receipt = 10;
    for (const auto &[typed, stored] : accepted) {
        SCOPED_TRACE(typed.toStdString());
        typeBill(*w, u"D200"_s, typed, u"OR-"_s + QString::number(++receipt));
        PromptScript prompts;
        prompts.expect(kUpdated);
        w->lblUpdatePF->click();
        EXPECT_EQ(manualBills().last(),
                  kAdmission + u"|D200|OR-"_s + QString::number(receipt) + u'|' + stored);
    }
    EXPECT_EQ(m_search->asked.last(), u"D200/1"_s);
}

// The manual bill's boxes take what their columns hold; a receipt put in past
// its box's limit (the limit set aside, as text put in by code would be) is
// refused by its caption and no payment is written.
TEST_P(frmPFStatTest, TextLengthRuleOfTheManualBill)
{
    monthOfExams();
    auto w = openWindow();
    testsupport::expectBoxesTakeTheirColumns(
        db(),
        {{w->txtDoctorID, u"radiology"_s, u"tbRadManualBill"_s, u"ItemID"_s},
         {w->txtORNum, u"radiology"_s, u"tbRadManualBill"_s, u"RefNum"_s}});
    searchMonth(*w);
    chooseSlip(*w, u"S2"_s);
    w->cmdInsertOR->click();
    const QStringList before = manualBills();
    w->txtORNum->setMaxLength(0);
    typeBill(*w, u"D200"_s, u"150"_s, QString(31, u'9'));
    {
        PromptScript prompts;
        prompts.expect(u"OR Number takes at most 30 characters; 31 were entered."_s);
        w->lblUpdatePF->click();
    }
    EXPECT_EQ(manualBills(), before);
    EXPECT_EQ(w->txtORNum->Text(), QString(31, u'9')) << "the typed receipt stays";
}

// Before a fee is billed again the clerk is asked, and No writes nothing: the
// duplicate question when the receipt is already the fee's (the fee of the
// census row: its account, doctor and time charged), a manual bill of the fee
// under it or the fee's line bearing it, looked for in order (manual bills,
// in-patient bill, out-patient bill) up to the first that finds it; the
// question naming what paid the fee for any other receipt (another fee's bill,
// another slip's number, a bill of 0.00). The same receipt typed for a doctor
// with no fee at that time is refused before any test.
TEST_P(frmPFStatTest, TheDuplicateQuestionAsksOnlyForTheFeesOwnReceipt)
{
    monthOfExams();
    // S1's fee of D100 on the visit: billed by hand under OR-1 (monthOfExams),
    // a bill of 0.00 under OR-Z, and its line bearing OR-BL, as the back-log
    // entry leaves it. OR-2 pays the visit's other fee, of D200 on S3.
    manualBill(
        kVisit, u"D100"_s, u"OR-Z"_s, u"0"_s, QDateTime(QDate(2026, 3, 2), QTime(10, 30)), {});
    db().execute(u"UPDATE billing.tbBillOPDailyOut SET ORNumber = 'OR-BL'"
                 u" WHERE RefNum = 'S1' AND ChargeKind = 'D'"_s);
    const QString books = findings();
    auto w = openWindow();
    searchMonth(*w);
    chooseSlip(*w, u"S1"_s);
    w->cmdInsertOR->click();
    const QStringList all = {u"tbRadManualBill"_s, u"tbBillDailyBill"_s, u"tbBillOPDailyOut"_s};
    const auto billedAgain = [](const QString &orNum) -> QString {
        return u"The professional fee of SANTOS, ANA C. (D100), 300.00 on charge slip S1, was"
               u" already paid under O.R. # OR-BL, OR-1. Bill it again under O.R. # "_s
               + orNum + u'?';
    };
    struct Case
    {
        const char *name;
        QString doctor;
        QString orNum;
        QString asked; // the question, or the refusal
        QStringList tablesAsked;
    };
    const Case cases[] = {
        {"the fee's manual bill", u"D100"_s, u"OR-1"_s, kDuplicate, {u"tbRadManualBill"_s}},
        {"the receipt on the fee's line", u"D100"_s, u"OR-BL"_s, kDuplicate, all},
        {"a manual bill of another fee of the account",
         u"D100"_s,
         u"OR-2"_s,
         billedAgain(u"OR-2"_s),
         all},
        {"another slip's number", u"D100"_s, u"S3"_s, billedAgain(u"S3"_s), all},
        {"a manual bill of 0.00 of the fee", u"D100"_s, u"OR-Z"_s, billedAgain(u"OR-Z"_s), all},
        {"the fee's receipt typed for another doctor",
         u"D200"_s,
         u"OR-1"_s,
         u"Nothing was saved: REYES, BEN (D200) has no professional fee on account V100A charged"
         u" at 3/2/2026 10:30 AM that a manual bill could settle."_s,
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = manualBills();
        QStringList asked;
        const QString typed = c.orNum;
        db().setStatementObserver([&asked, typed](const db::SentStatement &s) {
            if (s.kind != db::SentStatement::Kind::Statement || s.procedureDepth != 0
                || !s.args.contains(QVariant(typed))) {
                return;
            }
            for (const QString &t :
                 {u"tbRadManualBill"_s, u"tbBillDailyBill"_s, u"tbBillOPDailyOut"_s}) {
                if (s.text.contains(t, Qt::CaseInsensitive)) {
                    asked << t;
                }
            }
        });
        typeBill(*w, c.doctor, u"300"_s, c.orNum);
        PromptScript prompts;
        if (c.tablesAsked.isEmpty()) {
            prompts.expect(c.asked);
        } else {
            prompts.expect(c.asked, forms::vbNo).expect(kNothingSaved);
        }
        w->lblUpdatePF->click();
        db().setStatementObserver({});
        EXPECT_EQ(asked, c.tablesAsked);
        EXPECT_EQ(manualBills(), before);
    }
    EXPECT_EQ(findings(), books);
}

// A fee already paid, billed by hand or receipted at the cashier, is billed
// again under another receipt only when the clerk says so: the question names
// the fee, its doctor and the receipt that paid it; No writes nothing, Yes
// writes the bill beside the first payment.
TEST_P(frmPFStatTest, AFeeAlreadyPaidIsBilledAgainOnlyWhenTheClerkSaysSo)
{
    monthOfExams();
    // S2's fee on the admission, paid at the cashier.
    db().execute(u"UPDATE billing.tbBillDailyBill SET ORNumber = 'OR-C'"
                 u" WHERE RefNum = 'S2' AND ChargeKind = 'D'"_s);
    // Each patient's new receipt is that patient's own.
    struct Case
    {
        const char *name;
        QString slip, doctor, idNum, receipt, question;
    };
    const Case cases[] = {
        {"billed by hand",
         u"S1"_s,
         u"D100"_s,
         kVisit,
         u"OR-NEW"_s,
         u"The professional fee of SANTOS, ANA C. (D100), 300.00 on charge slip S1, was already"
         u" paid under O.R. # OR-1. Bill it again under O.R. # OR-NEW?"_s},
        {"receipted at the cashier",
         u"S2"_s,
         u"D200"_s,
         kAdmission,
         u"OR-NEW2"_s,
         u"The professional fee of REYES, BEN (D200), 500.00 on charge slip S2, was already"
         u" paid under O.R. # OR-C. Bill it again under O.R. # OR-NEW2?"_s},
    };
    const QString books = findings();
    auto w = openWindow();
    searchMonth(*w);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        chooseSlip(*w, c.slip);
        w->cmdInsertOR->click();
        typeBill(*w, c.doctor, u"300"_s, c.receipt);
        const QStringList before = manualBills();
        {
            PromptScript prompts;
            prompts.expect(c.question, forms::vbNo).expect(kNothingSaved);
            w->lblUpdatePF->click();
        }
        EXPECT_EQ(manualBills(), before);
        {
            PromptScript prompts;
            prompts.expect(c.question, forms::vbYes).expect(kUpdated);
            w->lblUpdatePF->click();
        }
        EXPECT_EQ(manualBills(),
                  before
                      + QStringList{c.idNum + u'|' + c.doctor + u'|' + c.receipt + u"|300.00"_s});
    }
    EXPECT_EQ(findings(), books);
}

// A manual bill settles a fee or is refused with a message and nothing
// written: a bill for a doctor with no standing fee on the account at the
// time of the census row (another doctor's fee; the fee reversed, or its exam
// credited back, since the census was read) and a bill of 0.00.
TEST_P(frmPFStatTest, AManualBillSettlesAFeeOrIsRefused)
{
    monthOfExams();
    const QString books = findings();
    auto w = openWindow();
    searchMonth(*w);
    chooseSlip(*w, u"S2"_s);
    w->cmdInsertOR->click();
    const auto noFee = [](const QString &doctor) -> QString {
        return u"Nothing was saved: "_s + doctor
               + u" has no professional fee on account A2001 charged at 3/3/2026 12:00 AM that a"
                 u" manual bill could settle."_s;
    };
    const auto s2 = [this](const QString &kind, const QString &status) {
        db().execute(u"UPDATE billing.tbBillDailyBill SET RecordStatus = ?"
                     u" WHERE RefNum = 'S2' AND ChargeKind = ?"_s,
                     {status.isEmpty() ? QVariant() : QVariant(status), kind});
    };
    struct Case
    {
        const char *name;
        std::function<void()> since;
        QString doctor, amount, message;
    };
    const Case cases[] = {
        {"another doctor", {}, u"D100"_s, u"500"_s, noFee(u"SANTOS, ANA C. (D100)"_s)},
        {"nothing paid",
         {},
         u"D200"_s,
         u"0.00"_s,
         u"The manual bill: the Amount Paid must be an amount in digits with at most one decimal"
         u" point and two decimals, from 0.01 to 999,999,999.99. \"0.00\" is not."_s},
        {"the fee reversed",
         [&] { s2(u"D"_s, u"C"_s); },
         u"D200"_s,
         u"500"_s,
         noFee(u"REYES, BEN (D200)"_s)},
        {"the exam credited back",
         [&] {
             s2(u"D"_s, {});
             s2(u"E"_s, u"C"_s);
         },
         u"D200"_s,
         u"500"_s,
         noFee(u"REYES, BEN (D200)"_s)},
    };
    const QStringList before = manualBills();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.since) {
            c.since();
        }
        typeBill(*w, c.doctor, c.amount, u"OR-9"_s);
        PromptScript prompts;
        prompts.expect(c.message);
        w->lblUpdatePF->click();
        EXPECT_EQ(manualBills(), before);
    }
    s2(u"E"_s, {});
    EXPECT_EQ(findings(), books);
}

// Answering No adds no second payment and says nothing was saved; Yes adds
// it beside the first, and so does Yes to billing the paid fee again under
// another receipt. An Insert that asks nothing after a Yes sends "0", and a
// new bill after a correction sends no sequence number.
TEST_P(frmPFStatTest, TheQuestionsAnswerAndStaleState)
{
    monthOfExams();
    auto w = openWindow();
    searchMonth(*w);
    chooseSlip(*w, u"S1"_s);
    w->cmdShowDetails->click();
    recordSaves();
    w->cmdInsertOR->click();
    const QStringList start = manualBills();

    typeBill(*w, u"D100"_s, u"300"_s, u"OR-1"_s);
    {
        PromptScript prompts;
        prompts.expect(kDuplicate, forms::vbNo).expect(kNothingSaved);
        w->lblUpdatePF->click();
    }
    EXPECT_EQ(manualBills(), start);
    {
        PromptScript prompts;
        prompts.expect(kDuplicate, forms::vbYes).expect(kUpdated);
        w->lblUpdatePF->click();
    }
    EXPECT_EQ(manualBills().size(), start.size() + 1);
    typeBill(*w, u"D100"_s, u"75"_s, u"OR-NEW"_s);
    {
        PromptScript prompts;
        prompts
            .expect(u"The professional fee of SANTOS, ANA C. (D100), 300.00 on charge slip S1,"
                    u" was already paid under O.R. # OR-1. Bill it again under O.R. # OR-NEW?"_s,
                    forms::vbYes)
            .expect(kUpdated);
        w->lblUpdatePF->click();
    }
    EXPECT_EQ(m_saves, (QStringList{u"|0|0"_s, u"|1|0"_s, u"|1|0"_s}));

    // A correction of the payment OR-NEW, then a new bill from the census.
    ASSERT_EQ(w->lvwProfPayment->ItemCount(), 4);
    choosePayment(*w, u"OR-NEW"_s);
    const QString sequence
        = w->lvwProfPayment->SubItem(w->lvwProfPayment->SelectedIndex(), frmPFStat::kSequence);
    w->lvwProfPayment_DblClick();
    EXPECT_TRUE(w->fraOROptions->isVisibleTo(w.get()));
    w->lblUpd_Click();
    EXPECT_FALSE(w->fraOROptions->isVisibleTo(w.get()));
    EXPECT_EQ(w->txtDoctorName->Text(), u"SANTOS, ANA C."_s);
    EXPECT_EQ(w->txtAmount->Text(), u"75.00"_s);
    w->txtAmount->setText(u"80"_s);
    {
        PromptScript prompts;
        prompts.expect(kUpdated);
        w->lblUpdatePF->click();
    }
    EXPECT_EQ(manualBills().last(), kVisit + u"|D100|OR-NEW|80.00"_s);
    // The admission's fee on S2 is not paid yet: no question, and "0".
    chooseSlip(*w, u"S2"_s);
    w->cmdInsertOR->click();
    typeBill(*w, u"D200"_s, u"20"_s, u"OR-LAST"_s);
    {
        PromptScript prompts;
        prompts.expect(kUpdated);
        w->lblUpdatePF->click();
    }
    EXPECT_EQ(m_saves.mid(3), (QStringList{sequence + u"|0|0"_s, u"|0|0"_s}));
    EXPECT_EQ(manualBills().size(), start.size() + 3);
    EXPECT_EQ(manualBills().at(start.size() + 1), kVisit + u"|D100|OR-NEW|80.00"_s);
    db().setStatementObserver({});
}

// Delete removes the payment chosen in the list, with no question and without
// touching the panel; with no payment chosen Update and Delete do nothing; a
// later Insert sends "0" as the delete flag.
TEST_P(frmPFStatTest, DeleteActsOnTheChosenPaymentOnly)
{
    monthOfExams();
    auto w = openWindow();
    searchMonth(*w);
    chooseSlip(*w, u"S1"_s);
    w->cmdShowDetails->click();
    w->cmdInsertOR->click();
    typeBill(*w, u"D100"_s, u"10"_s, u"OR-TYPED"_s);
    recordSaves();

    w->lvwProfPayment->setSelectedIndex(0);
    w->lvwProfPayment_DblClick();
    w->lblDel_Click();
    w->lblUpd_Click();
    EXPECT_TRUE(m_saves.isEmpty());
    EXPECT_EQ(w->txtORNum->Text(), u"OR-TYPED"_s);

    choosePayment(*w, u"OR-2"_s);
    const QString sequence
        = w->lvwProfPayment->SubItem(w->lvwProfPayment->SelectedIndex(), frmPFStat::kSequence);
    {
        PromptScript prompts;
        prompts.expect(kUpdated);
        w->lblDel_Click();
    }
    EXPECT_EQ(manualBills(), QStringList{kVisit + u"|D100|OR-1|300.00"_s});
    EXPECT_EQ(w->DeleteFlag, u"0"_s);
    EXPECT_EQ(w->txtORNum->Text(), u"OR-TYPED"_s);
    EXPECT_EQ(w->lvwProfPayment->ItemCount(), 1);
    {
        PromptScript prompts;
        prompts
            .expect(u"The professional fee of SANTOS, ANA C. (D100), 300.00 on charge slip S1,"
                    u" was already paid under O.R. # OR-1. Bill it again under O.R. #"
                    u" OR-TYPED?"_s,
                    forms::vbYes)
            .expect(kUpdated);
        w->lblUpdatePF->click();
    }
    EXPECT_EQ(m_saves, (QStringList{sequence + u"|0|1"_s, u"|1|0"_s}));
    db().setStatementObserver({});
}

// Exit asks: No keeps the panel and its values, Yes hides and empties it.
TEST_P(frmPFStatTest, LeavingThePanel)
{
    monthOfExams();
    auto w = openWindow();
    searchMonth(*w);
    chooseSlip(*w, u"S1"_s);
    w->cmdInsertOR->click();
    typeBill(*w, u"D100"_s, u"10"_s, u"OR-9"_s);
    {
        PromptScript prompts;
        prompts.expect(u"Do you want to exit?"_s, forms::vbNo);
        w->Label2->click();
    }
    EXPECT_TRUE(w->fraManualBill->isVisibleTo(w.get()));
    EXPECT_EQ(w->txtORNum->Text(), u"OR-9"_s);
    {
        PromptScript prompts;
        prompts.expect(u"Do you want to exit?"_s, forms::vbYes);
        w->Label2->click();
    }
    EXPECT_FALSE(w->fraManualBill->isVisibleTo(w.get()));
    EXPECT_EQ(w->txtAmount->Text(), u"0.00"_s);
    for (auto *box :
         {w->txtName, w->txtIDNum, w->txtORNum, w->txtEncoder, w->txtDoctorID, w->txtDoctorName}) {
        EXPECT_EQ(box->Text(), u""_s) << box->objectName().toStdString();
    }
}

// The clerk's month: the census, the details of a patient, a manual bill
// inserted, corrected and deleted, each seen in the charges and payments
// lists and the census's settlement cells.
TEST_P(frmPFStatTest, TheClerksMonth)
{
    monthOfExams();
    auto w = openWindow();
    EXPECT_EQ(w->dtStart->Value(), QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    searchMonth(*w);
    chooseSlip(*w, u"S2"_s);
    w->cmdShowDetails->click();
    EXPECT_EQ(w->lvwProfCharge->ItemCount(), 1);
    EXPECT_EQ(w->lvwProfPayment->ItemCount(), 0);

    w->cmdInsertOR->click();
    typeBill(*w, u"D200"_s, u"500"_s, u"OR-77"_s);
    {
        PromptScript prompts;
        prompts.expect(kUpdated);
        w->lblUpdatePF->click();
    }
    // The fee billed by hand leaves the charges for the payments.
    EXPECT_EQ(w->lvwProfCharge->ItemCount(), 0);
    ASSERT_EQ(w->lvwProfPayment->ItemCount(), 1);
    EXPECT_EQ(row(*w->lvwProfPayment, 1).mid(0, 6),
              (QStringList{u"MENDOZA, LIZA"_s,
                           kAdmission,
                           u"PROFESSIONAL FEE - REYES, BEN"_s,
                           u"3/3/2026"_s,
                           u"OR-77"_s,
                           u"500.00"_s}));
    w->cmdSearch->click();
    chooseSlip(*w, u"S2"_s);
    EXPECT_EQ(w->lvwRequest->SubItem(w->lvwRequest->SelectedIndex(), frmPFStat::kORNum),
              u"OR-77"_s);
    EXPECT_EQ(w->lvwRequest->SubItem(w->lvwRequest->SelectedIndex(), frmPFStat::kDateSettled),
              u"3/10/2026 9:00:00 AM"_s);

    w->lvwProfPayment->setSelectedIndex(1);
    w->lvwProfPayment_DblClick();
    w->lblUpd_Click();
    w->txtORNum->setText(u"OR-78"_s);
    {
        PromptScript prompts;
        prompts.expect(kUpdated);
        w->lblUpdatePF->click();
    }
    EXPECT_EQ(manualBills().last(), kAdmission + u"|D200|OR-78|500.00"_s);
    EXPECT_EQ(w->lvwProfPayment->SubItem(1, frmPFStat::kRefNum), u"OR-78"_s);

    w->lvwProfPayment->setSelectedIndex(1);
    w->lvwProfPayment_DblClick();
    {
        PromptScript prompts;
        prompts.expect(kUpdated);
        w->lblDel_Click();
    }
    EXPECT_EQ(w->lvwProfPayment->ItemCount(), 0);
    EXPECT_EQ(w->lvwProfCharge->ItemCount(), 1);
    EXPECT_FALSE(manualBills().join(u' ').contains(kAdmission));
}

// A receipt is one patient's whichever window records it, whatever its
// letter case: the admission's patient holds OR777 on a manual fee bill and
// R990 on a paid assessment line; the visit's patient may take neither on a
// new manual bill, on a bill corrected to it or on a back-log posting, and
// nothing is written. The visit's own receipt stays the visit's to use.
TEST_P(frmPFStatTest, OneReceiptOnePatientInEveryWindowWhateverTheCase)
{
    monthOfExams();
    manualBill(kAdmission,
               u"D200"_s,
               u"OR777"_s,
               u"500"_s,
               QDateTime(QDate(2026, 3, 3), QTime(0, 0)),
               QDateTime(QDate(2026, 3, 4), QTime(9, 0)));
    db().execute(u"INSERT INTO billing.tbCashAssessment (RefNum, ORNumber, RecordStatus, Gtype,"
                 u" PatientName, TransDate, RevenueID, ItemID, Quantity, Amount, IdNum, HospNum,"
                 u" SectionID) VALUES ('XR990', 'R990', '1', '1', 'MENDOZA, LIZA', ?, 'XR',"
                 u" 'XR01', 1, 600, ?, 'H2', 'XR'), ('XR991', NULL, NULL, '1',"
                 u" 'DELA CRUZ, JUAN R.', ?, 'XR', 'XR02', 1, 450, ?, 'H1', 'XR')"_s,
                 {QDateTime(QDate(2026, 3, 6), QTime(9, 0)),
                  kAdmission,
                  QDateTime(QDate(2026, 3, 7), QTime(9, 0)),
                  kVisit});
    // The visit's fee on S8, not paid yet.
    const QDateTime s8(QDate(2026, 3, 8), QTime(11, 0));
    exam(u"tbXRRequest"_s, u"XR"_s, u"R8"_s, kVisit, u"S8"_s, s8);
    fee(kVisit, u"D100"_s, u"300"_s, u"S8"_s, s8);
    const QString books = findings();
    const QStringList bills = manualBills();
    const auto another = [](const QString &receipt) -> QString {
        return u"O.R. # "_s + receipt + u" is the receipt of another patient."_s;
    };

    struct Case
    {
        const char *name;
        QString receipt;
    };
    const Case held[] = {{"as the other patient wrote it", u"OR777"_s},
                         {"in small letters", u"or777"_s},
                         {"a paid assessment's, in small letters", u"r990"_s}};
    auto w = openWindow();
    searchMonth(*w);
    for (const Case &c : held) {
        SCOPED_TRACE(c.name);
        {
            SCOPED_TRACE("a new manual bill");
            chooseSlip(*w, u"S8"_s);
            w->cmdInsertOR->click();
            typeBill(*w, u"D100"_s, u"300"_s, c.receipt);
            PromptScript prompts;
            prompts.expect(another(c.receipt));
            w->lblUpdatePF->click();
            EXPECT_EQ(manualBills(), bills);
        }
        {
            SCOPED_TRACE("a manual bill corrected");
            chooseSlip(*w, u"S1"_s);
            w->cmdShowDetails->click();
            choosePayment(*w, u"OR-1"_s);
            w->lvwProfPayment_DblClick();
            w->lblUpd_Click();
            w->txtORNum->setText(c.receipt);
            PromptScript prompts;
            prompts.expect(another(c.receipt));
            w->lblUpdatePF->click();
            EXPECT_EQ(manualBills(), bills);
            w->cmdShowDetails->click();
        }
        {
            SCOPED_TRACE("a back-log posting");
            frmBackLog backLog;
            backLog.load();
            backLog.txtChargeSlip->setText(u"XR991"_s);
            backLog.cmdFind->click();
            backLog.txtORNum->setText(c.receipt);
            PromptScript prompts;
            prompts.expect(another(c.receipt));
            backLog.cmdSave->click();
            EXPECT_TRUE(db().scalar(u"SELECT ORNumber FROM billing.tbCashAssessment"
                                    u" WHERE RefNum = 'XR991'"_s)
                            .isNull());
        }
    }
    EXPECT_EQ(findings(), books);

    // The visit's own receipt, in other letters, is the visit's.
    chooseSlip(*w, u"S8"_s);
    w->cmdInsertOR->click();
    typeBill(*w, u"D100"_s, u"300"_s, u"or-1"_s);
    {
        PromptScript prompts;
        prompts.expect(kUpdated);
        w->lblUpdatePF->click();
    }
    EXPECT_EQ(manualBills().last(), kVisit + u"|D100|or-1|300.00"_s);
}

// The main window opens the three windows by name: the accounts area now
// registers them.
TEST(ProfessionalFeeWindows, TheLauncherOpensThem)
{
    const QStringList names = {u"frmCreditMemo"_s,
                               u"frmLedger"_s,
                               u"frmReprint"_s,
                               u"frmPFStat"_s,
                               u"frmBackLog"_s,
                               u"frmDoctorPF"_s};
    struct Unregister
    {
        const QStringList &names;
        ~Unregister()
        {
            for (const QString &n : names) {
                forms::unregisterWindow(n);
            }
        }
    } unregister{names};
    accounts::registerWindows();
    EXPECT_NE(qobject_cast<frmPFStat *>(forms::createWindow(u"frmPFStat"_s).get()), nullptr);
    EXPECT_NE(qobject_cast<frmBackLog *>(forms::createWindow(u"frmBackLog"_s).get()), nullptr);
    EXPECT_NE(qobject_cast<frmDoctorPF *>(forms::createWindow(u"frmDoctorPF"_s).get()), nullptr);
}

RIS_INSTANTIATE_DB_TEST(frmPFStatTest);

// The save procedure's arguments 8 to 10 and the rows they leave: a new
// payment of a fee already paid (a manual bill of the fee, or the fee's line
// bearing a receipt) stands beside what paid it only with the insert flag; a
// payment that settles no fee (no fee of the doctor on the account at that
// time) is refused, flag or not; a sequence number corrects or, with the
// delete flag, removes that payment of that account only.
class ManualBillProcedureTest : public pftest::ProfessionalFeesTest
{
};

TEST_P(ManualBillProcedureTest, ArgumentsEightToTen)
{
    struct Case
    {
        const char *name;
        QString orNum;
        QString sequence; // "first" for the existing payment
        QString insertNew;
        QString remove;
        QString idNum;
        qint64 written;
        QStringList left;
        int hour = 8;         // the time of the fee the payment is for
        bool unpaid = false;  // the fee neither billed by hand nor receipted
        bool refused = false; // the payment settles no fee
    };
    const QString existing = kVisit + u"|D200|OR-1|300.00"_s;
    const Case cases[] = {
        {"a new receipt of a fee not paid yet",
         u"OR-5"_s,
         {},
         u"0"_s,
         u"0"_s,
         kVisit,
         1,
         {kVisit + u"|D200|OR-5|120.00"_s},
         8,
         true},
        {"a new receipt of a fee paid already, without the flag",
         u"OR-5"_s,
         {},
         u"0"_s,
         u"0"_s,
         kVisit,
         0,
         {existing}},
        {"a new receipt of a fee paid already, with the flag",
         u"OR-5"_s,
         {},
         u"1"_s,
         u"0"_s,
         kVisit,
         1,
         {existing, kVisit + u"|D200|OR-5|120.00"_s}},
        {"the fee's receipt without the flag",
         u"OR-1"_s,
         {},
         u"0"_s,
         u"0"_s,
         kVisit,
         0,
         {existing}},
        {"the fee's receipt with the flag",
         u"OR-1"_s,
         {},
         u"1"_s,
         u"0"_s,
         kVisit,
         1,
         {existing, kVisit + u"|D200|OR-1|120.00"_s}},
        {"the receipt on the fee's line", u"OR-L"_s, {}, u"0"_s, u"0"_s, kVisit, 0, {existing}},
        {"the fee's slip number", u"S9"_s, {}, u"0"_s, u"0"_s, kVisit, 0, {existing}},
        {"a time the doctor charged no fee",
         u"OR-1"_s,
         {},
         u"1"_s,
         u"0"_s,
         kVisit,
         0,
         {existing},
         9,
         false,
         true},
        {"an account the doctor charged no fee",
         u"OR-1"_s,
         {},
         u"1"_s,
         u"0"_s,
         kAdmission,
         0,
         {existing},
         8,
         false,
         true},
        {"a correction to a time the doctor charged no fee",
         u"OR-6"_s,
         u"first"_s,
         u"0"_s,
         u"0"_s,
         kVisit,
         0,
         {existing},
         9,
         false,
         true},
        {"a correction",
         u"OR-6"_s,
         u"first"_s,
         u"0"_s,
         u"0"_s,
         kVisit,
         1,
         {kVisit + u"|D200|OR-6|120.00"_s}},
        {"a removal", u"OR-1"_s, u"first"_s, u"0"_s, u"1"_s, kVisit, 1, {}},
        {"a removal on another account",
         u"OR-1"_s,
         u"first"_s,
         u"0"_s,
         u"1"_s,
         kAdmission,
         0,
         {existing}},
        {"an unknown sequence", u"OR-1"_s, u"999"_s, u"0"_s, u"0"_s, kVisit, 0, {existing}},
    };
    const QDateTime charged(QDate(2026, 3, 2), QTime(8, 0));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(u"DELETE FROM radiology.tbRadManualBill"_s);
        db().execute(u"DELETE FROM billing.tbBillOPDailyOut"_s);
        // D200's fee on slip S9, paid at the cashier under OR-L and billed
        // by hand under OR-1.
        charge(kVisit, u"XR"_s, u"E"_s, u"XR01"_s, {}, u"450"_s, u"S9"_s, charged);
        fee(kVisit, u"D200"_s, u"300"_s, u"S9"_s, charged);
        if (!c.unpaid) {
            manualBill(kVisit, u"D200"_s, u"OR-1"_s, u"300"_s, charged, {});
            db().execute(u"UPDATE billing.tbBillOPDailyOut SET ORNumber = 'OR-L'"
                         u" WHERE ChargeKind = 'D'"_s);
        }
        ProfessionalFees::ManualBill bill;
        bill.idNum = c.idNum;
        bill.doctorID = u"D200"_s;
        bill.orNum = c.orNum;
        bill.amount = u"120"_s;
        bill.transDate = QDateTime(QDate(2026, 3, 2), QTime(c.hour, 0));
        bill.dateSettled = QDateTime(QDate(2026, 3, 10), QTime(9, 0));
        bill.employee = u"E100"_s;
        bill.sequenceNum = c.sequence == u"first" ? QString::number(firstSequence()) : c.sequence;
        bill.insertNew = c.insertNew;
        bill.deleteFlag = c.remove;
        if (c.refused) {
            EXPECT_THROW(ProfessionalFees::SaveManualBill(db(), bill), db::Error);
        } else {
            EXPECT_EQ(ProfessionalFees::SaveManualBill(db(), bill), c.written);
        }
        EXPECT_EQ(manualBills(), c.left);
    }
}

// A removal needs a payment's number, and a payment its doctor, its receipt
// and an amount above 0.00; the refusal writes nothing.
TEST_P(ManualBillProcedureTest, IncompleteBillsAreRefused)
{
    ProfessionalFees::ManualBill bill;
    bill.idNum = kVisit;
    bill.doctorID = u"D100"_s;
    bill.orNum = u"OR-1"_s;
    bill.amount = u"10"_s;
    bill.insertNew = u"0"_s;
    bill.deleteFlag = u"1"_s;
    EXPECT_THROW(ProfessionalFees::SaveManualBill(db(), bill), db::Error);
    bill.deleteFlag = u"0"_s;
    bill.orNum = u"  "_s;
    EXPECT_THROW(ProfessionalFees::SaveManualBill(db(), bill), db::Error);
    bill.orNum = u"OR-1"_s;
    bill.amount = u"ten"_s;
    EXPECT_THROW(ProfessionalFees::SaveManualBill(db(), bill), db::Error);
    // A fee to settle, and nothing paid for it.
    const QDateTime charged(QDate(2026, 3, 2), QTime(8, 0));
    charge(kVisit, u"XR"_s, u"E"_s, u"XR01"_s, {}, u"450"_s, u"S9"_s, charged);
    fee(kVisit, u"D100"_s, u"300"_s, u"S9"_s, charged);
    bill.transDate = charged;
    for (const QString &amount : {u"0"_s, u"0.00"_s, u"-5"_s}) {
        SCOPED_TRACE(amount.toStdString());
        bill.amount = amount;
        EXPECT_THROW(ProfessionalFees::SaveManualBill(db(), bill), db::Error);
    }
    EXPECT_TRUE(manualBills().isEmpty());
    bill.amount = u"300"_s;
    EXPECT_EQ(ProfessionalFees::SaveManualBill(db(), bill), 1);
}

RIS_INSTANTIATE_DB_TEST(ManualBillProcedureTest);

// Two desks on their own connections bill one unpaid fee by hand at once,
// each under its own receipt and neither asked: the second save waits for the
// first, finds the fee paid and writes nothing.
class ManualBillTwoDesksTest : public pftest::ProfessionalFeesTest
{
protected:
    bool shareable() const override { return true; }
};

TEST_P(ManualBillTwoDesksTest, TwoDesksBillOneUnpaidFeeOnce)
{
    const QDateTime charged(QDate(2026, 3, 2), QTime(8, 0));
    exam(u"tbXRRequest"_s, u"XR"_s, u"R9"_s, kVisit, u"S9"_s, charged);
    fee(kVisit, u"D200"_s, u"300"_s, u"S9"_s, charged);
    // The rows are written by hand (the fee has no request row): the bills
    // are held to adding no finding.
    const QString books = accountcheck::describe(accountcheck::check(db()));
    const auto bill = [&](const QString &orNum) {
        ProfessionalFees::ManualBill b;
        b.idNum = kVisit;
        b.doctorID = u"D200"_s;
        b.orNum = orNum;
        b.amount = u"300"_s;
        b.transDate = charged;
        b.dateSettled = QDateTime(QDate(2026, 3, 10), QTime(9, 0));
        b.employee = u"E100"_s;
        b.insertNew = u"0"_s;
        b.deleteFlag = u"0"_s;
        return b;
    };
    qint64 first = -1;
    qint64 second = -1;
    ASSERT_TRUE(testsupport::saveWhileAnotherHolds(
        sharedLocation(),
        [&](db::Connection &a) { first = ProfessionalFees::SaveManualBill(a, bill(u"OR-A"_s)); },
        [&](db::Connection &b) { second = ProfessionalFees::SaveManualBill(b, bill(u"OR-B"_s)); }));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(manualBills(), QStringList{kVisit + u"|D200|OR-A|300.00"_s});
    EXPECT_EQ(accountcheck::describe(accountcheck::check(db())), books);
}

RIS_INSTANTIATE_DB_TEST(ManualBillTwoDesksTest);

} // namespace
