// A walk-in's paid receipts served through the cash patient listing and the
// out-patient window on the demo hospital: a receipt posted by hand under any
// number, a receipt that pays a film from stock, and a receipt served in part.
// Each paid line is served once, settled by its receipt, and what is left of a
// receipt stays on the cash lists. The books balance after every save.
#include "CashWindowsFixture.h"
#include "LoopKeys.h"
#include "accounts/frmBackLog.h"
#include "database/procedures/SectionAccount.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "requests/cash/frmCashCommunication.h"
#include "requests/cash/frmCashList.h"
#include "requests/cash/frmCashPatient.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/outpatient/frmOutPatient.h"
#include "state/CurrentSection.h"
#include "support/AccountCheck.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QApplication>
#include <QPushButton>

#include <functional>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

namespace col = chargeentry::col;

const QString kWalkIn = u"DELA CRUZ, JUAN REYES"_s;

class ReceiptServingTest : public cashtest::CashWindowsTest
{
protected:
    // A line of the walk-in's assessment, paid under the receipt when one is given.
    void assess(const QString &slip,
                const QString &receipt,
                const QString &revenueID,
                const QString &item,
                int amount)
    {
        db().execute(u"INSERT INTO billing.tbCashAssessment (RefNum, ORNumber, RecordStatus,"
                     u" Gtype, PatientName, TransDate, RevenueID, ItemID, SectionID, Quantity,"
                     u" Amount, UserID, IdNum, HospNum, isDoctorFee)"
                     u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'XR', 1, ?, '9001', 'CASH', 'T2', '0')"_s,
                     {slip,
                      receipt.isEmpty() ? QVariant() : QVariant(receipt),
                      receipt.isEmpty() ? QVariant() : QVariant(u"1"_s),
                      gGtype,
                      kWalkIn,
                      testsupport::kPinnedNow,
                      revenueID,
                      item,
                      amount});
    }

    // The cashier's receipt posted by hand in the back-log entry.
    void postBackLog(const QString &slip, const QString &receipt)
    {
        frmBackLog w;
        w.load();
        w.txtChargeSlip->setText(slip);
        w.cmdFind->click();
        w.txtORNum->setText(receipt);
        PromptScript prompts;
        prompts.expect(u"Done."_s);
        w.cmdSave->click();
    }

    // The receipt handed from the cash patient listing to the out-patient
    // window, where the clerk's steps run; false when the window did not show
    // (nothing of the receipt is left to serve). Without steps, only whether
    // the window shows.
    bool fromListing(const QString &receipt, const std::function<void(frmOutPatient &)> &clerk = {})
    {
        bool shown = false;
        ModalScript modals;
        if (clerk) {
            modals.on(u"frmOutPatient"_s, [&](forms::Form &f) {
                auto &w = static_cast<frmOutPatient &>(f);
                shown = true;
                w.txtDoctorID->setText(u"0"_s);
                clerk(w);
                if (w.isLoaded()) {
                    w.unload();
                }
            });
        }
        frmCashPatient listing;
        listing.setPatientName(kWalkIn);
        listing.load();
        listing.txtAssessNum->setText(receipt);
        listing.grdOutPatient->setRow(1);
        listing.cmdDisplay_Click();
        if (listing.isLoaded()) {
            listing.unload();
        }
        return shown || !modals.shown().isEmpty();
    }

    // The out-patient window as the clerk fills it by hand for the walk-in:
    // the receipt typed and the lines (department, code, name, amount).
    std::unique_ptr<frmOutPatient> typedReceipt(const QString &receipt,
                                                const QList<QStringList> &lines)
    {
        auto w = std::make_unique<frmOutPatient>();
        w->load();
        w->txtOPDNo->setText(u"CASH"_s);
        w->txtHospNo->setText(u"T2"_s);
        w->txtSname->setText(u"DELA CRUZ"_s);
        w->txtFname->setText(u"JUAN"_s);
        w->txtDoctorID->setText(u"0"_s);
        w->txtORNo->setText(receipt);
        w->CashRequest = true;
        w->grdTable->setRows(int(lines.size()) + 1);
        for (int i = 0; i < lines.size(); ++i) {
            const QStringList &l = lines.at(i);
            const int row = i + 1;
            w->grdTable->setTextMatrix(row, col::Department, l[0]);
            w->grdTable->setTextMatrix(row, col::Code, l[1]);
            w->grdTable->setTextMatrix(row, col::Exam, l[2]);
            w->grdTable->setTextMatrix(row, col::Price, l[3]);
            w->grdTable->setTextMatrix(row, col::Quantity, u"1"_s);
            w->grdTable->setTextMatrix(row, col::Amount, l[3]);
            w->grdTable->setTextMatrix(row, col::Classification, u"A"_s);
            if (l[0] == u"XS"_s) {
                w->grdTable->setTextMatrix(row, col::LocationID, u"LXR"_s);
                w->grdTable->setTextMatrix(row, col::InventoryCode, u"CS"_s);
            }
        }
        return w;
    }

    // What the walk-ins' account owes the X-ray section, in ten-thousandths.
    qint64 owed() { return database::sectionAccount(db(), u"CASH"_s, u"XR"_s, false).owed(); }

    // The receipt's lines: item and whether a request served it.
    QStringList served(const QString &receipt)
    {
        QStringList out;
        for (const db::Row &r :
             db().select(u"SELECT ItemID, CASE WHEN ServedDate IS NULL THEN 'open' ELSE 'served'"
                         u" END FROM billing.tbCashAssessment WHERE ORNumber = ?"
                         u" ORDER BY AssessID"_s,
                         {receipt})) {
            out << r[0].toText() + u' ' + r[1].toText();
        }
        return out;
    }

    // The slips the section's requests of the item were saved under.
    QStringList slipsOf(const QString &item)
    {
        QStringList out;
        for (const db::Row &r : db().select(u"SELECT RefNum FROM billing.tbBillOPDailyOut"
                                            u" WHERE ItemID = ? AND IDNum = 'CASH'"
                                            u" ORDER BY BillID"_s,
                                            {item})) {
            out << r[0].toText();
        }
        return out;
    }

    // The issues of the item from stock that charge something: "slip quantity amount".
    QStringList chargedIssues(const QString &item)
    {
        QStringList out;
        for (const db::Row &r : db().select(u"SELECT RefNum, Quantity, Amount FROM"
                                            u" inventory.tbInvStockCard WHERE ItemID = ?"
                                            u" AND EntryKind = 'I' AND Amount <> 0"
                                            u" ORDER BY StockCardID"_s,
                                            {item})) {
            out << r[0].toText() + u' ' + QString::number(r[1].toDouble()) + u' '
                       + QString::number(r[2].toDouble(), 'f', 2);
        }
        return out;
    }
};

// A receipt paid by hand and posted in the back-log under a number without
// "OR" is served as a receipt: the listing's save charges the exam under the
// receipt as recorded, the paid line is served, nothing is owed for it; the
// clerk who types the number again, in any letter case, is refused by name and
// charges nothing. The receipt pays the whole slip: a film assessed with the
// exam is posted, issued and served with it.
TEST_P(ReceiptServingTest, AReceiptWithoutTheORPrefixIsServedOnceWhateverItsNumber)
{
    struct Case
    {
        const char *name;
        QString slip, receipt, typedAgain;
        bool film;
    };
    const Case cases[] = {
        {"a back-log number", u"XR801"_s, u"BL-0001"_s, u"bl-0001"_s, true},
        {"a receipt in small letters", u"XR802"_s, u"or-0002"_s, u"OR-0002"_s, false},
        {"digits only", u"XR803"_s, u"12345"_s, u" 12345"_s, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        assess(c.slip, {}, u"XR"_s, u"XR001"_s, 450);
        if (c.film) {
            assess(c.slip, {}, u"XS"_s, u"FLM1417"_s, 85);
        }
        postBackLog(c.slip, c.receipt);
        const qint64 before = owed();
        const QStringList slipsBefore = slipsOf(u"XR001"_s);
        ASSERT_TRUE(fromListing(c.receipt, [](frmOutPatient &w) {
            PromptScript none;
            w.cmdSave_Click();
            EXPECT_FALSE(w.isLoaded());
        }));
        const QStringList servedLines = c.film
                                            ? QStringList{u"XR001 served"_s, u"FLM1417 served"_s}
                                            : QStringList{u"XR001 served"_s};
        EXPECT_EQ(served(c.receipt), servedLines);
        if (c.film) {
            EXPECT_EQ(chargedIssues(u"FLM1417"_s), QStringList{c.receipt + u" 1 85.00"_s});
        }
        EXPECT_EQ(slipsOf(u"XR001"_s), slipsBefore + QStringList{c.receipt});
        EXPECT_EQ(owed(), before);
        EXPECT_TRUE(accountcheck::booksBalance(db()));

        EXPECT_FALSE(fromListing(c.receipt));
        auto again
            = typedReceipt(c.typedAgain, {{u"XR"_s, u"XR001"_s, u"CHEST PA"_s, u"450.00"_s}});
        {
            PromptScript prompts;
            prompts.expect(u"Nothing was saved: O.R. # "_s + c.receipt
                           + u" has no paid line of XR001 CHEST PA left to serve; it was served"
                             u" at another desk or not paid."_s);
            again->cmdSave_Click();
        }
        EXPECT_TRUE(again->isLoaded());
        EXPECT_EQ(slipsOf(u"XR001"_s), slipsBefore + QStringList{c.receipt});
        EXPECT_EQ(owed(), before);
        again->unload();
        EXPECT_TRUE(accountcheck::booksBalance(db()));
    }
}

// A paid receipt's line whose quantity the clerk blanks is refused as any
// typed quantity is, naming the line, when Save settles it: nothing is
// written, the receipt's line stays to be served, and the books balance.
TEST_P(ReceiptServingTest, ABlankedQuantityOnAReceiptLineIsRefusedNamingTheLine)
{
    assess(u"XR804"_s, {}, u"XR"_s, u"XR001"_s, 450);
    postBackLog(u"XR804"_s, u"OR-0004"_s);
    const qint64 before = owed();
    const QStringList slipsBefore = slipsOf(u"XR001"_s);
    ASSERT_TRUE(fromListing(u"OR-0004"_s, [](frmOutPatient &w) {
        w.show();
        QApplication::setActiveWindow(&w);
        w.grdTable_LeaveCell();
        w.grdTable->setRow(1);
        w.grdTable->setCol(col::Quantity);
        w.grdTable_EnterCell();
        ASSERT_TRUE(w.txtEntry->isVisible());
        w.txtEntry->setFocus();
        w.txtEntry->selectAll();
        loopkeys::pressKey(w.txtEntry, Qt::Key_Backspace);
        EXPECT_EQ(w.txtEntry->text(), QString());
        PromptScript prompts;
        prompts.expect(u"Line 1 (CHEST PA): the Quantity is empty; it must be a whole number"
                       u" from 1 to 32,767."_s);
        loopkeys::clickButton(w.cmdSave);
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(w.grdTable->TextMatrix(1, col::Quantity), u"1"_s);
    }));
    EXPECT_EQ(served(u"OR-0004"_s), QStringList{u"XR001 open"_s});
    EXPECT_EQ(slipsOf(u"XR001"_s), slipsBefore);
    EXPECT_EQ(owed(), before);
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// Receipt OR88002 pays a chest film and a 14x17 film from stock. The listing
// hands the film on with its department's stock location; Save issues it from
// that stock under the receipt, serves both paid lines and owes nothing more.
// A second save of the film is refused by name. A department without a stock
// location cannot issue the film: the save is refused by name and writes nothing.
TEST_P(ReceiptServingTest, APaidSupplyIsIssuedAndSettledOnceOrRefusedByName)
{
    assess(u"XR880"_s, u"OR88002"_s, u"XR"_s, u"XR001"_s, 450);
    assess(u"XR880"_s, u"OR88002"_s, u"XS"_s, u"FLM1417"_s, 85);
    const qint64 before = owed();

    db().execute(
        u"UPDATE build_file.tbCoRevenueCode SET LocationID = NULL WHERE RevenueID = 'XS'"_s);
    ASSERT_TRUE(fromListing(u"OR88002"_s, [](frmOutPatient &w) {
        PromptScript prompts;
        prompts.expect(u"Nothing was saved: FLM1417 X-RAY FILM 14X17 has no stock location to be"
                       u" issued from."_s);
        w.cmdSave_Click();
        EXPECT_TRUE(w.isLoaded());
    }));
    EXPECT_EQ(served(u"OR88002"_s), (QStringList{u"XR001 open"_s, u"FLM1417 open"_s}));
    EXPECT_EQ(slipsOf(u"XR001"_s), QStringList());
    db().execute(
        u"UPDATE build_file.tbCoRevenueCode SET LocationID = 'LXR' WHERE RevenueID = 'XS'"_s);

    QStringList shown;
    ASSERT_TRUE(fromListing(u"OR88002"_s, [&](frmOutPatient &w) {
        for (int r = 1; r < w.grdTable->Rows(); ++r) {
            shown << w.grdTable->TextMatrix(r, col::Code) + u' '
                         + w.grdTable->TextMatrix(r, col::Amount) + u' '
                         + w.grdTable->TextMatrix(r, col::LocationID);
        }
        PromptScript none;
        w.cmdSave_Click();
        EXPECT_FALSE(w.isLoaded());
    }));
    EXPECT_EQ(shown, (QStringList{u"XR001 450.00 "_s, u"FLM1417 85.00 LXR"_s}));
    EXPECT_EQ(served(u"OR88002"_s), (QStringList{u"XR001 served"_s, u"FLM1417 served"_s}));
    EXPECT_EQ(chargedIssues(u"FLM1417"_s), QStringList{u"OR88002 1 85.00"_s});
    EXPECT_EQ(owed(), before);
    EXPECT_TRUE(accountcheck::booksBalance(db()));

    EXPECT_FALSE(fromListing(u"OR88002"_s));
    auto again
        = typedReceipt(u"OR88002"_s, {{u"XS"_s, u"FLM1417"_s, u"X-RAY FILM 14X17"_s, u"85.00"_s}});
    {
        PromptScript prompts;
        prompts.expect(u"Nothing was saved: O.R. # OR88002 has no paid line of FLM1417 X-RAY FILM"
                       u" 14X17 left to serve; it was served at another desk or not paid."_s);
        again->cmdSave_Click();
    }
    EXPECT_TRUE(again->isLoaded());
    again->unload();
    EXPECT_EQ(chargedIssues(u"FLM1417"_s), QStringList{u"OR88002 1 85.00"_s});
    EXPECT_EQ(owed(), before);
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// The walk-in's receipt OR-1001 pays a chest film and a skull series; the
// clerk serves the chest film alone. The skull series, paid, stays on the cash
// list and the paid assessment list, and the listing hands it on by itself;
// served too, the receipt leaves both lists.
TEST_P(ReceiptServingTest, AReceiptServedInPartStaysOnTheCashListsUntilServed)
{
    const auto cashList = [this] {
        frmCashList list;
        list.load();
        QStringList out;
        for (int r = 1; r < list.grdResult->Rows(); ++r) {
            if (list.grdResult->TextMatrix(r, 1) == u"OR-1001"_s) {
                out << list.grdResult->TextMatrix(r, 3);
            }
        }
        list.unload();
        return out;
    };
    const auto paidList = [this] {
        frmCashCommunication list;
        list.load();
        list.txtSearch->setText(QString());
        list.cmdSearch->click();
        QStringList out;
        for (int r = 1; r < list.grdListing->Rows(); ++r) {
            if (list.grdListing->TextMatrix(r, 3) == u"OR-1001"_s) {
                out << list.grdListing->TextMatrix(r, 4);
            }
        }
        list.unload();
        return out;
    };
    ASSERT_EQ(cashList(), (QStringList{u"XR001"_s, u"XR002"_s}));
    const qint64 before = owed();

    auto w = typedReceipt(u"OR-1001"_s, {{u"XR"_s, u"XR001"_s, u"CHEST PA"_s, u"450.00"_s}});
    {
        PromptScript none;
        w->cmdSave_Click();
    }
    EXPECT_FALSE(w->isLoaded());
    EXPECT_EQ(served(u"OR-1001"_s), (QStringList{u"XR001 served"_s, u"XR002 open"_s}));
    EXPECT_EQ(cashList(), QStringList{u"XR002"_s});
    EXPECT_EQ(paidList(), QStringList{u"XR002"_s});
    EXPECT_EQ(owed(), before);
    EXPECT_TRUE(accountcheck::booksBalance(db()));

    QStringList handed;
    ASSERT_TRUE(fromListing(u"OR-1001"_s, [&](frmOutPatient &listed) {
        for (int r = 1; r < listed.grdTable->Rows(); ++r) {
            handed << listed.grdTable->TextMatrix(r, col::Code);
        }
        PromptScript none;
        listed.cmdSave_Click();
        EXPECT_FALSE(listed.isLoaded());
    }));
    EXPECT_EQ(handed, QStringList{u"XR002"_s});
    EXPECT_EQ(served(u"OR-1001"_s), (QStringList{u"XR001 served"_s, u"XR002 served"_s}));
    EXPECT_EQ(cashList(), QStringList());
    EXPECT_EQ(paidList(), QStringList());
    EXPECT_EQ(owed(), before);
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// A receipt is one patient's in the out-patient window too: the walk-in's
// clerk who types another patient's paid receipt, in any letter case, is
// refused by the number and charges nothing.
TEST_P(ReceiptServingTest, OneReceiptOnePatientInEveryWindowTheOutPatientSaveToo)
{
    db().execute(u"INSERT INTO billing.tbCashAssessment (RefNum, ORNumber, RecordStatus, Gtype,"
                 u" PatientName, TransDate, RevenueID, ItemID, SectionID, Quantity, Amount,"
                 u" UserID, IdNum, HospNum, isDoctorFee) VALUES ('XR890', 'OR-4444', '1', ?,"
                 u" 'VILLANUEVA, ROSA', ?, 'XR', 'XR001', 'XR', 1, 450, '9001', '26030002B',"
                 u" '100004', '0')"_s,
                 {gGtype, testsupport::kPinnedNow});
    const qint64 before = owed();
    for (const QString &typed : {u"OR-4444"_s, u"or-4444"_s}) {
        SCOPED_TRACE(typed.toStdString());
        auto w = typedReceipt(typed, {{u"XR"_s, u"XR001"_s, u"CHEST PA"_s, u"450.00"_s}});
        {
            PromptScript prompts;
            prompts.expect(u"O.R. # "_s + typed + u" is the receipt of another patient."_s);
            w->cmdSave_Click();
        }
        EXPECT_TRUE(w->isLoaded());
        w->unload();
        EXPECT_EQ(slipsOf(u"XR001"_s), QStringList());
        EXPECT_EQ(served(u"OR-4444"_s), QStringList{u"XR001 open"_s});
        EXPECT_EQ(owed(), before);
    }
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

RIS_INSTANTIATE_DB_TEST(ReceiptServingTest);

} // namespace
