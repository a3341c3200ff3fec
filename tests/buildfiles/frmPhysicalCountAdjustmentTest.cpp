// The physical count played as a clerk: the stock list, the adjustment line on
// the stock card, the stock on hand that the windows read afterwards, the
// audit row, the refusals, a stock on hand that moved meanwhile, and a failure
// that leaves nothing written.
#include "buildfiles/frmPhysicalCountAdjustment.h"

#include "BuildListsFixture.h"
#include "buildfiles/BuildFileWindows.h"
#include "buildfiles/PhysicalCount.h"
#include "components/DrugInfo.h"
#include "components/Inventory.h"
#include "data/RateLookups.h"
#include "platform/components/LoginDialog.h"
#include "platform/components/ServiceComponents.h"
#include "platform/components/clsAdminLogin.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/WindowLauncher.h"
#include "state/AdministratorOverride.h"
#include "state/UserRights.h"
#include "support/SignInSupport.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

const QString kPosted = u"Adjustment posted."_s;

class PhysicalCountTest : public buildliststest::BuildListsTest
{
protected:
    void SetUp() override
    {
        BuildListsTest::SetUp();
        components::registerMinimalFactories();
        gDrugInfo = components::CreateObject<components::clsDrug>(u"PrjPestleDll.clsDrug"_s);
        ASSERT_TRUE(gDrugInfo->InitConnect([this]() -> db::Connection & { return db(); }));
        gRightInventory = true;
        db().execute(u"INSERT INTO inventory.tbInvMaster (ItemID, ItemName, InventoryCode)"
                     u" VALUES ('FLM1417', 'X-RAY FILM 14X17', 'CS'),"
                     u" ('GEL250', 'ULTRASOUND GEL 250ML', 'CS')"_s);
        db().execute(u"INSERT INTO inventory.tbinvent (ItemID, LocationID, OnHand) VALUES"
                     u" ('FLM1417', 'LXR', 200), ('GEL250', 'LUS', 24), ('FLM1417', 'LCT', 5)"_s);
    }
    void TearDown() override
    {
        gDrugInfo.reset();
        gRightsLogin.reset();
        BuildListsTest::TearDown();
    }

    // Clicks the list's row of the item at the location.
    static void pick(frmPhysicalCountAdjustment &w, const QString &item, const QString &location)
    {
        for (int row = 1; row < w.grdItems->Rows(); ++row) {
            if (w.grdItems->TextMatrix(row, 0) == location
                && w.grdItems->TextMatrix(row, 1) == item) {
                w.grdItems->setRow(row);
                w.grdItems_Click();
                return;
            }
        }
        FAIL() << "not listed: " << item.toStdString() << " at " << location.toStdString();
    }
    double stored(const QString &item, const QString &location)
    {
        return PhysicalCount::onHand(db(), item, location).value_or(-1);
    }
    // What the charge windows read: the drug component's record and LoadOnHand.
    double shownElsewhere(const QString &item, const QString &location)
    {
        components::DrugInformation info;
        EXPECT_TRUE(info.InitConnect([this]() -> db::Connection & { return db(); }));
        EXPECT_TRUE(info.Drug().SearchDrug(item, location));
        StoredProcs::LoadOnHand(db(), item, location);
        EXPECT_EQ(gOnHand, info.Drug().StockOnHand());
        return info.Drug().StockOnHand();
    }
    QStringList stockCard()
    {
        QStringList out;
        for (const auto &r :
             db().select(u"SELECT ItemID, LocationID, Quantity, UserID, TransType, EntryKind,"
                         u" InventoryCode FROM inventory.tbInvStockCard ORDER BY StockCardID"_s)) {
            out << QStringList{r[u"ItemID"_s].toText(),
                               r[u"LocationID"_s].toText(),
                               QString::number(r[u"Quantity"_s].toDouble()),
                               r[u"UserID"_s].toText(),
                               r[u"TransType"_s].toText(),
                               r[u"EntryKind"_s].toText(),
                               r[u"InventoryCode"_s].toText()}
                       .join(u'|');
        }
        return out;
    }
    QStringList audit()
    {
        QStringList out;
        for (const auto &r : db().select(u"SELECT EmployeeID, Module, Action FROM"
                                         u" build_file.tbLogUserUpdate ORDER BY LogID"_s)) {
            out << r[u"EmployeeID"_s].toText() + u'|' + r[u"Module"_s].toText() + u'|'
                       + r[u"Action"_s].toText();
        }
        return out;
    }
};

} // namespace

// A count below and a count above the stock on hand: each posts one "A" line of
// what the count found missing (negative when it found more), the stock on hand
// becomes the count for the window, the charge windows' look-ups and the list,
// and an audit row names the clerk. Other items and locations stay.
TEST_P(PhysicalCountTest, ClerkPostsCountsThroughTheStockCard)
{
    frmPhysicalCountAdjustment w;
    w.load();
    EXPECT_EQ(w.caption(), u"Inventory Adjust Physical Count"_s);
    ASSERT_EQ(w.grdItems->Rows(), 4);
    EXPECT_EQ(w.grdItems->TextMatrix(1, 0), u"LCT"_s) << "by location";
    EXPECT_EQ(w.grdItems->TextMatrix(1, 2), u"X-RAY FILM 14X17"_s);
    EXPECT_EQ(w.grdItems->TextMatrix(3, 3), u"200"_s);

    pick(w, u"FLM1417"_s, u"LXR"_s);
    EXPECT_EQ(w.txtItemName->text(), u"X-RAY FILM 14X17"_s);
    EXPECT_EQ(w.txtOnHand->text(), u"200"_s);
    PromptScript prompts;
    w.txtCounted->setText(u" 187.5 "_s);
    prompts.expect(kPosted);
    w.cmdPost->click();
    EXPECT_EQ(w.txtOnHand->text(), u"187.5"_s);
    EXPECT_EQ(w.txtCounted->text(), QString());
    EXPECT_EQ(shownElsewhere(u"FLM1417"_s, u"LXR"_s), 187.5);

    w.txtCounted->setText(u"190"_s);
    prompts.expect(kPosted);
    w.cmdPost->click();
    EXPECT_EQ(stored(u"FLM1417"_s, u"LXR"_s), 190);
    EXPECT_EQ(shownElsewhere(u"FLM1417"_s, u"LXR"_s), 190);
    EXPECT_EQ(w.grdItems->TextMatrix(3, 3), u"190"_s);

    EXPECT_EQ(
        stockCard(),
        (QStringList{u"FLM1417|LXR|12.5|C100|ADJ|A|CS"_s, u"FLM1417|LXR|-2.5|C100|ADJ|A|CS"_s}));
    EXPECT_EQ(
        audit(),
        (QStringList{
            u"C100|XRAY|Adjust Physical Count; FLM1417 at LXR: on hand 200, counted 187.5; "_s,
            u"C100|XRAY|Adjust Physical Count; FLM1417 at LXR: on hand 187.5, counted 190; "_s}));
    EXPECT_EQ(stored(u"FLM1417"_s, u"LCT"_s), 5);
    EXPECT_EQ(stored(u"GEL250"_s, u"LUS"_s), 24);
    EXPECT_EQ(prompts.pending(), 0);
}

// Every refusal says why and writes nothing.
TEST_P(PhysicalCountTest, RefusalsWriteNothing)
{
    frmPhysicalCountAdjustment w;
    w.load();
    PromptScript prompts;
    w.txtCounted->setText(u"3"_s);
    prompts.expect(u"Choose an item from the list first."_s);
    w.cmdPost->click();

    pick(w, u"GEL250"_s, u"LUS"_s);
    const struct
    {
        const char *name;
        QString typed;
        QString message;
    } cases[] = {
        {"empty", u""_s, u"Type the counted quantity as a number with at most four decimals."_s},
        {"negative",
         u"-1"_s,
         u"Type the counted quantity as a number with at most four decimals."_s},
        {"letters",
         u"12a"_s,
         u"Type the counted quantity as a number with at most four decimals."_s},
        {"two points",
         u"1.2.3"_s,
         u"Type the counted quantity as a number with at most four decimals."_s},
        {"five decimals",
         u"1.23456"_s,
         u"Type the counted quantity as a number with at most four decimals."_s},
        {"the stock on hand",
         u"24.0"_s,
         u"The count equals the stock on hand: nothing to adjust."_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        w.txtCounted->setText(c.typed);
        prompts.expect(c.message);
        w.cmdPost->click();
    }
    gRightInventory = false;
    w.txtCounted->setText(u"20"_s);
    prompts.expect(u"You have no right to adjust the inventory."_s);
    w.cmdPost->click();

    EXPECT_EQ(stockCard(), QStringList());
    EXPECT_EQ(audit(), QStringList());
    EXPECT_EQ(stored(u"GEL250"_s, u"LUS"_s), 24);
    EXPECT_EQ(prompts.pending(), 0);
}

// Another workstation's count posted after this one showed the stock on hand:
// this count is not posted against the old figure; the window shows the new one
// and a post against it goes through.
TEST_P(PhysicalCountTest, StockOnHandMovedMeanwhileIsShownAgain)
{
    frmPhysicalCountAdjustment w;
    w.load();
    pick(w, u"GEL250"_s, u"LUS"_s);
    ASSERT_EQ(PhysicalCount::postAdjustment(db(), u"GEL250"_s, u"LUS"_s, 24, 20, u"XRAY"_s),
              PhysicalCount::Outcome::Posted);

    PromptScript prompts;
    w.txtCounted->setText(u"22"_s);
    prompts.expectContaining(u"The stock on hand changed since it was shown."_s);
    w.cmdPost->click();
    EXPECT_EQ(stored(u"GEL250"_s, u"LUS"_s), 20);
    EXPECT_EQ(stockCard().size(), 1);
    EXPECT_EQ(audit().size(), 1);
    EXPECT_EQ(w.txtOnHand->text(), u"20"_s);
    EXPECT_EQ(w.txtCounted->text(), u"22"_s) << "the count stays typed";

    prompts.expect(kPosted);
    w.cmdPost->click();
    EXPECT_EQ(stored(u"GEL250"_s, u"LUS"_s), 22);
    EXPECT_EQ(prompts.pending(), 0);
}

// A failure after the stock line was written (the audit row; the stock row
// gone) shows its text and rolls the line and the stock on hand back.
TEST_P(PhysicalCountTest, FailedPostingLeavesNothingWritten)
{
    frmPhysicalCountAdjustment w;
    w.load();
    pick(w, u"FLM1417"_s, u"LXR"_s);
    PromptScript prompts;

    db().execute(
        u"DELETE FROM inventory.tbinvent WHERE ItemID = 'FLM1417' AND LocationID = 'LXR'"_s);
    w.txtCounted->setText(u"150"_s);
    prompts.expectContaining(u"The location keeps no stock of the item to adjust."_s);
    w.cmdPost->click();
    EXPECT_EQ(stockCard(), QStringList());
    db().execute(u"INSERT INTO inventory.tbinvent (ItemID, LocationID, OnHand)"
                 u" VALUES ('FLM1417', 'LXR', 200)"_s);

    db().execute(u"DROP TABLE build_file.tbLogUserUpdate"_s);
    prompts.expectContaining(u"build_file."_s);
    w.cmdPost->click();
    EXPECT_EQ(stockCard(), QStringList());
    EXPECT_EQ(stored(u"FLM1417"_s, u"LXR"_s), 200);
    EXPECT_EQ(w.txtCounted->text(), u"150"_s);
    EXPECT_EQ(prompts.pending(), 0);
}

// With the section's override login on, a refused sign-in posts nothing and
// the administrator who signed in is the posting's and the audit row's employee.
TEST_P(PhysicalCountTest, OverrideLoginNamesTheAdministrator)
{
    signintest::CheapHashes cheap;
    signintest::addEmployees(db());
    gRightsLogin = makeRightsLogin();
    gLoginID = true;
    frmPhysicalCountAdjustment w;
    w.load();
    pick(w, u"GEL250"_s, u"LUS"_s);
    w.txtCounted->setText(u"23"_s);
    PromptScript prompts;
    ModalScript modals;
    prompts.expect(u"Access denied!"_s);
    modals.on<components::LoginDialog>([](components::LoginDialog &d) {
        signintest::signInWith(d, u"C100"_s, signintest::kPassword);
    });
    w.cmdPost->click();
    EXPECT_EQ(stockCard(), QStringList());
    EXPECT_EQ(stored(u"GEL250"_s, u"LUS"_s), 24);

    prompts.expect(kPosted);
    modals.on<components::LoginDialog>([](components::LoginDialog &d) {
        signintest::signInWith(d, u"A900"_s, signintest::kPassword);
    });
    w.cmdPost->click();
    EXPECT_EQ(stockCard(), QStringList{u"GEL250|LUS|1|A900|ADJ|A|CS"_s});
    ASSERT_EQ(audit().size(), 1);
    EXPECT_TRUE(audit().first().startsWith(u"A900|XRAY|"_s));
}

// The inventory component's Adjust opens the registered window, not the
// placeholder.
TEST_P(PhysicalCountTest, InventoryAdjustOpensTheWindow)
{
    if (!forms::isWindowRegistered(components::Inventory::kAdjustmentWindow)) {
        buildfiles::registerWindows();
    }
    ModalScript modals;
    modals.on<frmPhysicalCountAdjustment>([](frmPhysicalCountAdjustment &w) {
        EXPECT_EQ(w.grdItems->Rows(), 4);
        w.cmdClose->click();
    });
    components::Inventory inventory;
    inventory.Adjust();
    EXPECT_EQ(modals.shown(), QStringList{u"frmPhysicalCountAdjustment"_s});
}

RIS_INSTANTIATE_DB_TEST(PhysicalCountTest);
