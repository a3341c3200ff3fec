// Request cancellation on the demo hospital, signed in as the demo
// administrator in the X-ray section. Slips are written by the real in-patient
// and out-patient saves (an exam with its doctors' fees and build supply, a
// radiologist's fee line and a film from stock), then cancelled per slip or line
// by line, with and without the administrator override and the sponsor funds:
// every standing charge, stock figure, stock on hand and fund balance is read
// back as it was before the save, the books balancing after each, and a second
// cancellation finds nothing left. A failure at any write of a slip's
// cancellation leaves the whole database as it was. The main window's command
// reaches the window through the real request picker.
// Per item the line cancelled is the one highlighted, named in a question
// before anything is written; a slip of two sections is reversed under each
// line's own section; a line's share of the slip's discount goes back with it.
#include "requests/status/frmCancellation.h"

#include "CancellationFixture.h"
#include "DatabaseSnapshot.h"
#include "OutPatientFixture.h"
#include "accounts/AccountsData.h"
#include "database/procedures/SectionAccount.h"
#include "lookups/frmSearchRequest.h"
#include "platform/base/Currency.h"
#include "platform/components/LoginDialog.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Views.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/chargeentry/SaveSteps.h"
#include "requests/inpatient/frmInPatient.h"
#include "requests/status/CancellationValues.h"
#include "state/AdministratorOverride.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "support/AccountCheck.h"
#include "support/forms/PromptScript.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

#include <map>
#include <stdexcept>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;
namespace col = chargeentry::col;

namespace {

using namespace cancellationtest;

class frmCancellationTest : public CancellationFixture
{
};

struct CancelCase
{
    const char *name;
    bool inPatient;
    bool perSlip;
    bool override; // the section asks for the administrator override
    bool funds;    // the hospital's sponsor funds are on
    int lines;     // open lines the slip lists
    int stockReturns;
    int fundReversals;
};

// Lines: the exam, a line for each doctor's fee of the exam, the
// radiologist's fee line and the film. Stock returns: the exam's build supply
// and the film. Fund reversals: the out-patient exam and film drew on the fund.
const CancelCase kCancelCases[] = {
    {"out-patient per slip, funds on", false, true, false, true, 4, 2, 2},
    {"out-patient per item with the override, funds on", false, false, true, true, 4, 2, 2},
    {"out-patient per slip with the override, funds off", false, true, true, false, 4, 2, 0},
    {"in-patient per slip", true, true, false, false, 5, 2, 0},
    {"in-patient per item with the override", true, false, true, false, 5, 2, 0},
};

TEST_P(frmCancellationTest, SaveThenCancelPutsEveryFigureBack)
{
    for (const CancelCase &c : kCancelCases) {
        SCOPED_TRACE(c.name);
        gPDAF = c.funds ? u"True"_s : u"False"_s;
        gLoginID = false;
        const auto before = figures(db());
        accountcheck::Baseline books = accountcheck::takeBaseline(db(), true);
        const QString slip = c.inPatient ? saveInPatientSlip() : saveOutPatientSlip();
        ASSERT_FALSE(slip.isEmpty());
        ASSERT_NE(figures(db()), before);
        EXPECT_TRUE(accountcheck::booksBalance(db(), books));
        // Each request of the slip drew a queue number: every line gives its own
        // up, per item too.
        gQueueNumbersEnabled = true;
        db().execute(u"INSERT INTO radiology.tbRISPatientQueueNo (Revenueid, Requestnum, Refnum,"
                     u" QueueNum) SELECT RevenueID, RequestNum, RefNum, '5'"
                     u" FROM radiology.tbRadiologyRequests WHERE RefNum = ?"_s,
                     {slip});
        ASSERT_EQ(
            count(u"SELECT COUNT(*) FROM radiology.tbRISPatientQueueNo WHERE Refnum = ?"_s, {slip}),
            c.lines);
        if (c.override) {
            requireOverrideBy1001();
        }
        gCancelRequestBy = c.perSlip;
        const QString acting = c.override ? u"1001"_s : u"9001"_s;

        int cancelled = 0;
        for (int attempt = 0; attempt < 8; ++attempt) {
            PromptScript prompts;
            const int open = count(u"SELECT COUNT(*) FROM radiology.tbRadiologyRequests"
                                   u" WHERE RefNum = ? AND COALESCE(swfin, '') <> 'C'"_s,
                                   {slip});
            if (open == 0) {
                // Nothing left: the slip cannot be cancelled twice.
                prompts.expect(u"Request 'X-PICKED' not found."_s);
                auto w = openCancellation(slip);
                EXPECT_FALSE(w->cmdSave->isEnabled());
                break;
            }
            auto w = openCancellation(slip);
            ASSERT_TRUE(w->cmdSave->isEnabled());
            if (attempt == 0) {
                EXPECT_EQ(w->grdExams->Rows() - 1, c.lines);
            }
            w->txtReason->setText(u"patient's wish"_s);
            if (!c.perSlip) {
                w->grdExams->setRow(1);
                w->grdExams_Click();
                // The clerk confirms the line named.
                prompts.expectContaining(u"Cancel "_s, forms::vbYes);
            }
            prompts.expect(kDone);
            ModalScript modals;
            if (c.override) {
                // Each Proceed asks for the administrator first.
                modals.on<components::LoginDialog>(mainwindowtest::signingIn(u"1001"_s));
            }
            w->cmdSave_Click();
            EXPECT_FALSE(w->isLoaded());
            ++cancelled;
        }
        // Per item: the exam, which takes with it the fees that stood with it
        // (its own, and the radiologist's fee line of its slip), then the film.
        EXPECT_EQ(cancelled, c.perSlip ? 1 : 2);
        EXPECT_EQ(figures(db()), before);
        EXPECT_TRUE(accountcheck::booksBalance(db(), books));

        // The exam's revoke record names the acting employee and keeps the
        // reason's stored form.
        const db::Rows revoked
            = db().select(u"SELECT UserID, Reason, PatientType FROM radiology.tbRadioRevokeCharges"
                          u" WHERE RefNum = ?"_s,
                          {slip});
        ASSERT_EQ(revoked.size(), 1);
        EXPECT_EQ(revoked[0][u"UserID"_s].toText(), acting);
        EXPECT_EQ(revoked[0][u"Reason"_s].toText(), u"patient`s wish"_s);
        EXPECT_EQ(revoked[0][u"PatientType"_s].toText(), c.inPatient ? u"I"_s : u"O"_s);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM inventory.tbInvStockCard"
                        u" WHERE RefNum = ? AND EntryKind = 'R'"_s,
                        {slip}),
                  c.stockReturns);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM billing.tbPDAFPayment"
                        u" WHERE RefNum = ? AND ReversalOf IS NOT NULL"_s,
                        {slip}),
                  c.fundReversals);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM radiology.tbRadiologyRequests"
                        u" WHERE RefNum = ? AND COALESCE(swfin, '') <> 'C'"_s,
                        {slip}),
                  0);
        EXPECT_EQ(
            count(u"SELECT COUNT(*) FROM radiology.tbRISPatientQueueNo WHERE Refnum = ?"_s, {slip}),
            0);
    }
}

TEST_P(frmCancellationTest, AFailureAtAnyWriteLeavesEverythingAsItWas)
{
    gPDAF = u"True"_s;
    gCancelRequestBy = true;
    gQueueNumbersEnabled = true;
    const auto queueOf = [this](const QString &slip) {
        // Each request of the slip drew a queue number.
        for (const db::Row &r : db().select(u"SELECT RequestNum FROM radiology.tbRadiologyRequests"
                                            u" WHERE RefNum = ?"_s,
                                            {slip})) {
            db().execute(u"INSERT INTO radiology.tbRISPatientQueueNo (Revenueid, Requestnum,"
                         u" Refnum, HospNum, QueueNum) VALUES ('XR', ?, ?, ?, '7')"_s,
                         {r[u"RequestNum"_s].variant(), slip, m_hospNum});
        }
    };
    QStringList writes;
    {
        const QString slip = saveOutPatientSlip();
        queueOf(slip);
        auto w = openCancellation(slip);
        w->txtReason->setText(u"wrong patient"_s);
        frmCancellation::setFaultInjector([&](const QString &what) { writes << what; });
        PromptScript prompts;
        prompts.expect(kDone);
        w->cmdSave_Click();
        frmCancellation::setFaultInjector({});
        EXPECT_EQ(
            count(u"SELECT COUNT(*) FROM radiology.tbRISPatientQueueNo WHERE Refnum = ?"_s, {slip}),
            0);
    }
    ASSERT_GE(writes.size(), 12) << writes.join(u", "_s).toStdString();
    for (int failAt = 0; failAt < writes.size(); ++failAt) {
        SCOPED_TRACE("failing at write " + std::to_string(failAt) + ": "
                     + writes[failAt].toStdString());
        const QString slip = saveOutPatientSlip();
        queueOf(slip);
        auto w = openCancellation(slip);
        w->txtReason->setText(u"wrong patient"_s);
        const auto before = savetest::snapshot(db());
        int seen = 0;
        frmCancellation::setFaultInjector([&](const QString &) {
            if (seen++ == failAt) {
                throw std::runtime_error("injected failure");
            }
        });
        {
            PromptScript prompts;
            prompts.expectContaining(u"injected failure"_s);
            w->cmdSave_Click();
        }
        frmCancellation::setFaultInjector({});
        EXPECT_TRUE(w->isLoaded());
        EXPECT_EQ(w->txtReason->text(), u"wrong patient"_s);
        EXPECT_TRUE(savetest::snapshot(db()) == before);
        // Proceed again: the whole slip goes.
        PromptScript prompts;
        prompts.expect(kDone);
        w->cmdSave_Click();
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM radiology.tbRadiologyRequests"
                        u" WHERE RefNum = ? AND COALESCE(swfin, '') <> 'C'"_s,
                        {slip}),
                  0);
        EXPECT_EQ(
            count(u"SELECT COUNT(*) FROM radiology.tbRISPatientQueueNo WHERE Refnum = ?"_s, {slip}),
            0);
    }
}

// The refusals that write nothing: no reason, a reason of one blank, per item
// no line chosen, a film line whose stock kind is neither central supply nor
// pharmacy.
TEST_P(frmCancellationTest, RefusalsWriteNothing)
{
    gPDAF = u"False"_s;
    const QString slip = saveOutPatientSlip();
    struct Refusal
    {
        const char *name;
        bool perSlip;
        QString reason;
        int chosenRow; // 0: none
        QString message;
    };
    const Refusal refusals[] = {
        {"no reason",
         true,
         QString(),
         0,
         u"Please Input a valid reason/remark before cancellation"_s},
        {"one blank", true, u" "_s, 0, u"Please Input a valid reason/remark before cancellation"_s},
        {"per item, no line chosen",
         false,
         u"duplicate"_s,
         0,
         u"The row being selected/ highlighted has no data. Please check your grid."_s},
    };
    for (const Refusal &r : refusals) {
        SCOPED_TRACE(r.name);
        gCancelRequestBy = r.perSlip;
        auto w = openCancellation(slip);
        const auto before = savetest::snapshot(db());
        w->txtReason->setText(r.reason);
        PromptScript prompts;
        prompts.expect(r.message);
        w->cmdSave_Click();
        EXPECT_TRUE(w->isLoaded());
        EXPECT_TRUE(savetest::snapshot(db()) == before);
        w->txtSname->clear();
    }
    // The film line's stock kind is not one the stock takes back.
    db().execute(
        u"UPDATE inventory.tbInvLocation SET InventoryType = 'XX' WHERE LocationID = 'LXR'"_s);
    gCancelRequestBy = true;
    auto w = openCancellation(slip);
    const auto before = savetest::snapshot(db());
    w->txtReason->setText(u"two  blanks are a reason"_s);
    PromptScript prompts;
    prompts.expect(u"Inventory code 'XX' is invalid!"_s);
    w->cmdSave_Click();
    EXPECT_TRUE(w->isLoaded());
    EXPECT_TRUE(savetest::snapshot(db()) == before);
    w->txtSname->clear();
}

// The supervisor at the main window: the command opens the real request picker,
// the request picked opens the window, and Proceed cancels the slip.
TEST_P(frmCancellationTest, MainWindowCommandReachesTheWindowThroughThePicker)
{
    gPDAF = u"False"_s;
    // Per slip, as the section's set-up says, which the picker may read again.
    db().execute(u"UPDATE radiology.tbRadioSetup SET cancelRequestby = '1'"_s);
    gCancelRequestBy = true;
    const QString slip = saveOutPatientSlip();
    const auto exam = db().first(u"SELECT RequestNum, LastName FROM radiology.tbRadiologyRequests"
                                 u" WHERE RefNum = ? AND ItemID = 'XR001'"_s,
                                 {slip});
    ASSERT_TRUE(exam.has_value());
    const QString requestNum = (*exam)[u"RequestNum"_s].toText();
    ModalScript modals;
    modals.on<frmSearchRequest>([&](frmSearchRequest &w) {
        w.txtSearch->setText((*exam)[u"LastName"_s].toText());
        w.cmdSearch->click();
        for (int r = 1; r < w.grdTable->Rows(); ++r) {
            if (w.grdTable->TextMatrix(r, 1) == requestNum) {
                w.grdTable->setRow(r);
                w.grdTable_Click();
            }
        }
        w.cmdSelect->click();
    });
    bool shown = false;
    modals.on(u"frmCancellation"_s, [&](forms::Form &f) {
        auto &w = static_cast<frmCancellation &>(f);
        shown = true;
        EXPECT_EQ(w.RequestNum(), requestNum);
        EXPECT_EQ(w.txtCSlip->text(), slip);
        EXPECT_EQ(gCancelRefNum, slip);
        w.txtReason->setText(u"ordered twice"_s);
        PromptScript prompts;
        prompts.expect(kDone);
        w.cmdSave_Click();
    });
    main().mnuRequestCancellation->action()->trigger();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(gCancelRefNum.isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM radiology.tbRadiologyRequests"
                    u" WHERE RefNum = ? AND COALESCE(swfin, '') <> 'C'"_s,
                    {slip}),
              0);
}

// Per item the line cancelled is the highlighted one: the choice follows the
// arrow keys from the load's highlight or from a click, and the question
// before anything is written names the line; No cancels nothing.
TEST_P(frmCancellationTest, PerItemCancelsTheHighlightedLineNamedInTheQuestion)
{
    gPDAF = u"False"_s;
    gCancelRequestBy = false;
    struct Move
    {
        const char *name;
        int click; // the row clicked first (0: none; the load leaves the last row current)
        QList<Qt::Key> keys;
        int chosen; // the row the highlight rests on
        bool yes;
    };
    const Move moves[] = {
        {"the load's highlight moved up by keys", 0, {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}, 1, true},
        {"a click, then down a line by key", 1, {Qt::Key_Down}, 2, true},
        {"a click, then up and down by keys", 3, {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down}, 2, true},
        {"the question answered No", 2, {Qt::Key_Up}, 1, false},
    };
    for (const Move &m : moves) {
        SCOPED_TRACE(m.name);
        const QString slip = saveOutPatientSlip();
        const QStringList before = openRequests(slip);
        auto w = openCancellation(slip);
        ASSERT_EQ(w->grdExams->Rows() - 1, 4);
        ASSERT_EQ(w->grdExams->Row(), 4);
        w->txtReason->setText(u"ordered twice"_s);
        if (m.click != 0) {
            w->grdExams->setRow(m.click);
            w->grdExams_Click();
        }
        for (const Qt::Key key : m.keys) {
            arrow(*w, key);
        }
        ASSERT_EQ(w->grdExams->Row(), m.chosen);
        const QString chosen = w->grdExams->TextMatrix(m.chosen, frmCancellation::kRequestNum);
        const QStringList examFees = {w->grdExams->TextMatrix(2, frmCancellation::kRequestNum),
                                      w->grdExams->TextMatrix(3, frmCancellation::kRequestNum)};
        QString question
            = u"Cancel "_s + w->grdExams->TextMatrix(m.chosen, frmCancellation::kCode).trimmed()
              + u" "_s + w->grdExams->TextMatrix(m.chosen, frmCancellation::kDescription).trimmed()
              + u", amount "_s + w->grdExams->TextMatrix(m.chosen, frmCancellation::kAmount)
              + u"?"_s;
        if (m.chosen == 1) {
            EXPECT_EQ(question, u"Cancel XR001 CHEST PA, amount 450.00?"_s);
        }
        {
            PromptScript prompts;
            prompts.expect(question, m.yes ? forms::vbYes : forms::vbNo);
            if (m.yes) {
                prompts.expect(kDone);
            }
            w->cmdSave_Click();
        }
        QStringList left = before;
        if (m.yes) {
            left.removeAll(chosen);
            if (m.chosen == 1) {
                // The exam takes with it its reader's fee and the radiologist's
                // fee line, which stood with it alone.
                for (const QString &fee : examFees) {
                    left.removeAll(fee);
                }
            }
            EXPECT_FALSE(w->isLoaded());
        } else {
            EXPECT_TRUE(w->isLoaded());
            w->txtSname->clear();
        }
        EXPECT_EQ(openRequests(slip), left);
        EXPECT_TRUE(accountcheck::booksBalance(db()));
    }
}

// With unified sections one save puts an X-ray and a CT exam, each with its
// reader's fee, on one slip. Cancelling the slip from X-ray reverses every
// line under its own section: the charges, requests, build supplies and fund
// draws of both sections go, each revoke record names its section, and only
// then is success reported.
TEST_P(frmCancellationTest, SlipOfTwoSectionsIsReversedUnderEachLinesSection)
{
    gPDAF = u"True"_s;
    db().execute(u"UPDATE radiology.tbRadioSetup SET UnifiedSections = '1'"
                 u" WHERE Department IN ('XR', 'CT')"_s);
    db().execute(
        u"UPDATE radiology.tbRadiologyRevenues SET DeptNum = 'IMG1' WHERE RevenueID = 'CT'"_s);
    db().execute(u"INSERT INTO billing.tbPDAFAllocation (HospNum, AccountNum, CompanyID,"
                 u" DepartmentID, SeqNum, AllocatedFund, UtilizedFund)"
                 u" VALUES (?, ?, 'CO-1', 'CT', '1', '50000', '0')"_s,
                 {m_hospNum, m_account});
    StoredProcs::SetCurrentSection(u"XR"_s);
    StoredProcs::LoadRadioSetup(u"XR"_s);
    const auto before = figures(db());
    const QString slip
        = saveLines({examLine(u"XR"_s, u"XR001"_s, u"CHEST PA"_s, u"450"_s, u"150"_s),
                     examLine(u"CT"_s, u"CT001"_s, u"CT BRAIN PLAIN"_s, u"4500"_s, u"150"_s)});
    ASSERT_FALSE(slip.isEmpty());
    ASSERT_EQ(db().scalar(u"SELECT COUNT(*) FROM billing.tbBillOPDailyOut"
                          u" WHERE RefNum = ? AND RevenueID = 'CT' AND ItemID = 'CT001'"_s,
                          {slip})
                  .toInt(),
              1);
    ASSERT_EQ(openRequests(slip).size(), 4);

    // The X-ray clerk cancels the slip.
    StoredProcs::SetCurrentSection(u"XR"_s);
    StoredProcs::LoadRadioSetup(u"XR"_s);
    gCancelRequestBy = true;
    auto w = openCancellation(slip);
    ASSERT_TRUE(w->cmdSave->isEnabled());
    EXPECT_EQ(w->grdExams->Rows() - 1, 4);
    w->txtReason->setText(u"wrong patient"_s);
    {
        PromptScript prompts;
        prompts.expect(kDone);
        w->cmdSave_Click();
    }
    EXPECT_FALSE(w->isLoaded());
    EXPECT_TRUE(openRequests(slip).isEmpty());
    EXPECT_EQ(figures(db()), before);
    QStringList revoked;
    for (const db::Row &r :
         db().select(u"SELECT RevenueID, ItemID FROM radiology.tbRadioRevokeCharges"
                     u" WHERE RefNum = ? ORDER BY RevenueID"_s,
                     {slip})) {
        revoked << r[u"RevenueID"_s].toText() + u' ' + r[u"ItemID"_s].toText();
    }
    EXPECT_EQ(revoked, (QStringList{u"CT CT001"_s, u"XR XR001"_s}));
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// The discount the clerk gave each line of a slip of two X-ray exams stays with
// its line: 90 off the 450 chest film alone; 90 off it and 120 off the 600
// skull film; or a quarter off both. The line cancelled, or credited, takes
// its own discount with it and the other line keeps its own: the slip's
// discount rows come to the other line's discount, and its standing lines to
// the other line's net. On a slip paid at the cashier, a credit memo records
// the line's own discount and gives back what the line was charged less it.
TEST_P(frmCancellationTest, DiscountBelongsToItsLineWhenALineIsCancelledOrCredited)
{
    gPDAF = u"False"_s;
    gOPDDiscountEnabled = true;
    gCancelRequestBy = false;
    struct Case
    {
        const char *name;
        QString chestDiscount, skullDiscount;
        QString item; // the line reversed
        bool creditMemo;
        qint64 discountLeft; // in ten-thousandths
        QString standing;
        qint64 standingNet;
        qint64 refund; // of the credit memo
    };
    const Case cases[] = {
        {"the discounted line cancelled",
         u"90"_s,
         {},
         u"XR001"_s,
         false,
         0,
         u"XR002"_s,
         6000000,
         0},
        {"the other line cancelled",
         u"90"_s,
         {},
         u"XR002"_s,
         false,
         900000,
         u"XR001"_s,
         3600000,
         0},
        {"a credit memo on the discounted line",
         u"90"_s,
         {},
         u"XR001"_s,
         true,
         0,
         u"XR002"_s,
         6000000,
         3600000},
        {"90 and 120 off, the 600 line cancelled",
         u"90"_s,
         u"120"_s,
         u"XR002"_s,
         false,
         900000,
         u"XR001"_s,
         3600000,
         0},
        {"90 and 120 off, the 450 line cancelled",
         u"90"_s,
         u"120"_s,
         u"XR001"_s,
         false,
         1200000,
         u"XR002"_s,
         4800000,
         0},
        {"a quarter off both, the first cancelled",
         u"112.50"_s,
         u"150"_s,
         u"XR001"_s,
         false,
         1500000,
         u"XR002"_s,
         4500000,
         0},
        {"90 and 120 off, a credit memo on the 600 line",
         u"90"_s,
         u"120"_s,
         u"XR002"_s,
         true,
         900000,
         u"XR001"_s,
         3600000,
         4800000},
    };
    const QString visit = QString::fromUtf16(kVisit);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto chest = examLine(u"XR"_s, u"XR001"_s, u"CHEST PA"_s, u"450"_s);
        auto skull = examLine(u"XR"_s, u"XR002"_s, u"SKULL APL"_s, u"600"_s);
        chest << std::pair{int(col::Discount), c.chestDiscount};
        if (!c.skullDiscount.isEmpty()) {
            skull << std::pair{int(col::Discount), c.skullDiscount};
        }
        const QString slip = saveLines({chest, skull});
        ASSERT_FALSE(slip.isEmpty());
        const auto discount = [&] {
            qint64 units = 0;
            for (const db::Row &r : db().select(
                     u"SELECT Amount FROM radiology.tbRadioDiscounts WHERE RefNum = ?"_s, {slip})) {
                units += database::moneyUnits(r[u"Amount"_s].variant());
            }
            return units;
        };
        const auto request = db().first(u"SELECT RequestNum FROM radiology.tbRadiologyRequests"
                                        u" WHERE RefNum = ? AND ItemID = ?"_s,
                                        {slip, c.item});
        ASSERT_TRUE(request.has_value());
        const QString requestNum = (*request)[u"RequestNum"_s].toText();
        if (c.creditMemo) {
            // The slip paid at the cashier, its receipt posted on its lines.
            db().execute(u"UPDATE billing.tbBillOPDailyOut SET ORNumber = 'OR8401'"
                         u" WHERE RefNum = ?"_s,
                         {slip});
            const QString charged = c.item == u"XR001"_s ? u"450.00"_s : u"600.00"_s;
            AccountsData::issueCredit(
                db(),
                {requestNum, c.item, u"1"_s, charged, u"XR"_s, {}, {}},
                {u"1"_s, u"XR"_s, m_hospNum, visit, slip, u"9001"_s, m_account});
            const auto memo = db().first(u"SELECT Amount, Discount, Refund"
                                         u" FROM radiology.tbRadioCreditMemo"
                                         u" WHERE RevenueID = 'XR' AND RequestNum = ?"_s,
                                         {requestNum});
            ASSERT_TRUE(memo.has_value());
            EXPECT_EQ(database::moneyUnits((*memo)[u"Amount"_s].variant())
                          - database::moneyUnits((*memo)[u"Discount"_s].variant()),
                      c.refund);
            EXPECT_EQ(database::moneyUnits((*memo)[u"Refund"_s].variant()), c.refund);
        } else {
            auto w = openCancellation(slip);
            for (int row = 1; row < w->grdExams->Rows(); ++row) {
                if (w->grdExams->TextMatrix(row, frmCancellation::kRequestNum) == requestNum) {
                    w->grdExams->setRow(row);
                    w->grdExams_Click();
                }
            }
            w->txtReason->setText(u"not done"_s);
            PromptScript prompts;
            prompts.expectContaining(u"Cancel "_s + c.item, forms::vbYes);
            prompts.expect(kDone);
            w->cmdSave_Click();
            EXPECT_FALSE(w->isLoaded());
        }
        EXPECT_EQ(openRequests(slip).size(), 1);
        EXPECT_EQ(discount(), c.discountLeft);
        qint64 net = 0;
        for (const database::AccountCharge &charge :
             database::sectionAccount(db(), visit, u"XR"_s, false).charges) {
            if (charge.refNum == slip && !charge.reversed) {
                EXPECT_EQ(charge.itemId, c.standing);
                net += charge.net();
            }
        }
        EXPECT_EQ(net, c.standingNet);
        EXPECT_TRUE(accountcheck::booksBalance(db()));
    }
}

// With unified sections one slip of an X-ray exam a quarter off (600, 150
// off) and a CT exam a tenth off (4,500, 450 off), saved in either order,
// records each line's discount under its own section: the ledgers of the two
// sections owe the 4,500.00 the window showed.
TEST_P(frmCancellationTest, DiscountBelongsToItsLineAcrossUnifiedSections)
{
    gPDAF = u"False"_s;
    gOPDDiscountEnabled = true;
    db().execute(u"UPDATE radiology.tbRadioSetup SET UnifiedSections = '1'"
                 u" WHERE Department IN ('XR', 'CT')"_s);
    db().execute(
        u"UPDATE radiology.tbRadiologyRevenues SET DeptNum = 'IMG1' WHERE RevenueID = 'CT'"_s);
    const auto skull = examLine(u"XR"_s, u"XR002"_s, u"SKULL APL"_s, u"600"_s)
                       << std::pair{int(col::Discount), u"150"_s};
    const auto brain = examLine(u"CT"_s, u"CT001"_s, u"CT BRAIN PLAIN"_s, u"4500"_s)
                       << std::pair{int(col::Discount), u"450"_s};
    const QString visit = QString::fromUtf16(kVisit);
    struct Case
    {
        const char *name;
        QList<QList<std::pair<int, QString>>> lines;
    };
    const Case cases[] = {{"X-ray, then CT", {skull, brain}}, {"CT, then X-ray", {brain, skull}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StoredProcs::SetCurrentSection(u"XR"_s);
        StoredProcs::LoadRadioSetup(u"XR"_s);
        const QString slip = saveLines(c.lines);
        ASSERT_FALSE(slip.isEmpty());
        qint64 owed = 0;
        for (const QString &section : {u"XR"_s, u"CT"_s}) {
            for (const database::AccountCharge &charge :
                 database::sectionAccount(db(), visit, section, false).charges) {
                if (charge.refNum == slip && !charge.reversed && charge.kind == u"E"_s) {
                    owed += charge.owed();
                }
            }
        }
        EXPECT_EQ(owed, 45000000);
        QStringList discounts;
        for (const db::Row &r :
             db().select(u"SELECT RevenueID, Amount FROM radiology.tbRadioDiscounts"
                         u" WHERE RefNum = ? ORDER BY RevenueID"_s,
                         {slip})) {
            discounts << r[u"RevenueID"_s].toText().trimmed() + u' '
                             + QString::number(database::moneyUnits(r[u"Amount"_s].variant()));
        }
        EXPECT_EQ(discounts, (QStringList{u"CT 4500000"_s, u"XR 1500000"_s}));
        EXPECT_TRUE(accountcheck::booksBalance(db()));
    }
}

RIS_INSTANTIATE_DB_TEST(frmCancellationTest);

} // namespace
