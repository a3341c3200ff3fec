// The stock-card argument lists of an issue and a return, position by position,
// and the postings through the drug-information component.
#include "data/StockCard.h"

#include "data/clsFunction.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "support/TestDatabase.h"

#include <QDateTime>

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Checks stock lines at two levels: first the bare argument lists built from a line, then the rows
// and on-hand changes that the postings leave in the database. The posting tests share a fixture
// that puts the drug component on the test's own connection, so a caller's transaction covers the
// component's writes too. Failure cases swap or drop that component and look for leftovers. The
// moment used here has seconds and milliseconds, so that cutting it to the minute shows in the
// results.
const QDateTime kMoment(QDate(2026, 3, 9), QTime(10, 30, 15, 250));

// Position (1-based) and value; an invalid QVariant for an omitted argument.
using Expected = QList<std::pair<int, QVariant>>;

// Checks the listed positions only; the others pass unseen. Validity is compared first because an
// omitted argument (invalid QVariant) is not the same as an empty string (valid QVariant holding a
// QString). The types are compared as well, since QVariant's == converts between numeric types and
// would let an int 2 pass for a double 2.0.
void expectPositions(const QVariantList &values, const Expected &expected)
{
    for (const auto &[position, value] : expected) {
        SCOPED_TRACE(position);
        const QVariant &got = values.at(position - 1);
        EXPECT_EQ(got.isValid(), value.isValid());
        if (value.isValid()) {
            EXPECT_EQ(got.metaType(), value.metaType());
            EXPECT_EQ(got, value);
        }
    }
}

TEST(StockCard, IssueValues)
{
    const ModFunc::StockCardLine line{u"CS"_s,
                                      u"H1"_s,
                                      u"2603001"_s,
                                      u"FLM1417"_s,
                                      u"XR-100"_s,
                                      2,
                                      0,
                                      QString(),
                                      u"LXR"_s,
                                      u"401"_s};
    const auto values = ModFunc::StockCardIssueValues(line, kMoment, u"ADMIN9"_s);
    ASSERT_EQ(values.size(), 22);
    // The line's whole numbers 2 and 0 arrive as doubles, while positions 7 and 15 must be 16-bit
    // zeros. 10:30:15.250 is cut to 10:30, the inventory code fills both 16 and 17, and 19 to 21
    // are omitted, unlike the empty strings at 11, 13 and 18.
    expectPositions(values, {{1, u"H1"_s},      {2, u"2603001"_s},
                             {3, u"FLM1417"_s}, {4, QDateTime(QDate(2026, 3, 9), QTime(10, 30))},
                             {5, u"XR-100"_s},  {6, 2.0},
                             {7, qint16(0)},    {8, 0.0},
                             {9, u"ADMIN9"_s},  {10, u"PRN"_s},
                             {11, QString()},   {12, u"LXR"_s},
                             {13, QString()},   {14, u"401"_s},
                             {15, qint16(0)},   {16, u"CS"_s},
                             {17, u"CS"_s},     {18, QString()},
                             {19, QVariant()},  {20, QVariant()},
                             {21, QVariant()},  {22, u"O"_s}});
}

TEST(StockCard, ReturnValues)
{
    ModFunc::StockCardLine line{u"PH"_s,
                                u"H1"_s,
                                u"2603001B"_s,
                                u"CON100"_s,
                                u"CS-7"_s,
                                -1,
                                -1800,
                                QString(),
                                u"LCT"_s,
                                QString()};
    // A return takes 31 positions against the issue's 22. The line's negative quantity and amount
    // must pass through with their signs, as -1.0 and -1800.0.
    const auto values = ModFunc::StockCardReturnValues(line, QString(), 0, kMoment, u"E1"_s);
    ASSERT_EQ(values.size(), 31);
    Expected expected = {{4, QDateTime(QDate(2026, 3, 9), QTime(10, 30))},
                         {6, -1.0},
                         {8, -1800.0},
                         {9, u"E1"_s},
                         {16, u"PH"_s},
                         {17, u"PH"_s},
                         {18, u"*"_s},
                         {22, QString()},
                         {31, u"0"_s}};
    // These positions must hold an invalid QVariant; an empty string or a zero there fails the
    // validity check.
    for (const int omitted : {19, 20, 21, 23, 24, 25, 26, 27, 28, 29, 30}) {
        expected.append({omitted, QVariant()});
    }
    expectPositions(values, expected);
    // Index 30 is position 31, the number given after the remark, sent as text: 0 becomes "0" and
    // 12.5 becomes "12.5".
    EXPECT_EQ(ModFunc::StockCardReturnValues(line, u"returned"_s, 12.5, kMoment, u"E1"_s).at(30),
              QVariant(u"12.5"_s));
}

// The drug component as the program creates it, on the test's database.
class StockCardPostingTest : public testsupport::DbTest
{
protected:
    // The order matters: the base class provides the database, the factories must be registered
    // before CreateObject can make the component, and the component needs its connection before a
    // posting. The two employee codes differ so that a stock row's UserID tells which of them was
    // recorded.
    void SetUp() override
    {
        DbTest::SetUp();
        setAppDb(&db());
        components::registerMinimalFactories();
        gDrugInfo = components::CreateObject<components::clsDrug>(u"PrjPestleDll.clsDrug"_s);
        // The component gets a callable instead of a connection and so works on the fixture's own
        // one. That is what lets a db::Transaction opened in a test undo the component's rows.
        ASSERT_TRUE(gDrugInfo->InitConnect([this]() -> db::Connection & { return db(); }));
        gEmployeeCode = u"E1"_s;
        gOverrideEmployeeCode = u"ADMIN9"_s;
    }
    // The component goes first because its callable captures this fixture and leads to the
    // database that the base class is about to tear down. The reset also drops a replacement
    // component left by a test.
    void TearDown() override
    {
        gDrugInfo.reset();
        setAppDb(nullptr);
        DbTest::TearDown();
    }
    // Only the quantity varies; a negative one describes stock coming back. The amount is 0, so
    // the rows expected from these lines have amount 0.
    static ModFunc::StockCardLine film(double quantity)
    {
        return {u"CS"_s,
                u"H1"_s,
                u"2603001"_s,
                u"FLM1417"_s,
                u"XR-100"_s,
                quantity,
                0,
                QString(),
                u"LXR"_s,
                u"401"_s};
    }
};

TEST_P(StockCardPostingTest, IssueReturnAndSupplyLinesOnTheStockCard)
{
    gLoginID = true; // the issue and the supply line record the administrator
    ModFunc::PostDrugStockCardIssue(film(2));
    // Posted while the override is still on, yet its row must name E1: the return takes the
    // signed-in employee where the issue before it takes ADMIN9.
    ModFunc::PostDrugStockCardReturn(film(-1), u"wrong size"_s, 0);
    gFunctions().Save_StockPharmaCSRItem(u"H1"_s,
                                         u"2603001"_s,
                                         u"GAUZE"_s,
                                         u"CS-7"_s,
                                         3,
                                         45.5,
                                         u"NURSE1"_s,
                                         u"LCS"_s,
                                         u"401"_s,
                                         u"XR123"_s,
                                         u"XR"_s);
    // With the flag off, the same kind of issue must record E1, which shows that the flag and not
    // the posting decides the name.
    gLoginID = false;
    ModFunc::PostDrugStockCardIssue(film(1));

    // Ordering by StockCardID brings the rows back in posting order, which the comparison by index
    // below relies on.
    const auto rows = db().select(
        u"SELECT ItemID, TransDate, RefNum, Quantity, Amount, UserID, TransType, RequestedBy,"
        u" LocationID, RoomID, InventoryCode, RevenueID, RequestNum, EntryKind, Remarks"
        u" FROM inventory.tbInvStockCard ORDER BY StockCardID"_s);
    // An ASSERT, because the loop reads four rows by index and must not run with fewer.
    ASSERT_EQ(rows.size(), 4);
    struct Line
    {
        const char *name;
        QString item, user, entryKind, remarks, revenueID, requestNum;
        double quantity, amount;
    };
    const Line expected[] = {
        {"issue under the override", u"FLM1417"_s, u"ADMIN9"_s, u"I"_s, {}, {}, {}, 2, 0},
        {"return by the signed-in user",
         u"FLM1417"_s,
         u"E1"_s,
         u"R"_s,
         u"wrong size"_s,
         {},
         {},
         -1,
         0},
        {"supply line", u"GAUZE"_s, u"ADMIN9"_s, u"I"_s, {}, u"XR"_s, u"XR123"_s, 3, 45.5},
        {"issue without the override", u"FLM1417"_s, u"E1"_s, u"I"_s, {}, {}, {}, 1, 0},
    };
    for (int i = 0; i < 4; ++i) {
        const Line &e = expected[i];
        const db::Row &r = rows[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(r[u"ItemID"_s].toText(), e.item);
        EXPECT_EQ(r[u"UserID"_s].toText(), e.user);
        EXPECT_EQ(r[u"EntryKind"_s].toText(), e.entryKind);
        EXPECT_EQ(r[u"Remarks"_s].toText(), e.remarks);
        EXPECT_EQ(r[u"RevenueID"_s].toText(), e.revenueID);
        EXPECT_EQ(r[u"RequestNum"_s].toText(), e.requestNum);
        EXPECT_DOUBLE_EQ(r[u"Quantity"_s].toDouble(), e.quantity);
        EXPECT_DOUBLE_EQ(r[u"Amount"_s].toDouble(), e.amount);
        EXPECT_EQ(r[u"TransType"_s].toText(), u"PRN"_s);
        EXPECT_EQ(r[u"InventoryCode"_s].toText(), u"CS"_s);
        // Index 2 is the supply line, which was posted with location LCS; the film lines carry
        // LXR.
        EXPECT_EQ(r[u"LocationID"_s].toText(), i == 2 ? u"LCS"_s : u"LXR"_s);
        EXPECT_EQ(r[u"RoomID"_s].toText(), u"401"_s);
    }
    // The issue carries the server's minute; the return the workstation's own.
    EXPECT_EQ(rows[0][u"TransDate"_s].toDateTime(), QDateTime(QDate(2026, 3, 9), QTime(10, 30)));
    // The return's time is cut to the minute, so it may lie up to 60 seconds behind the clock; 120
    // leaves room for the run itself.
    EXPECT_LE(qAbs(rows[1][u"TransDate"_s].toDateTime().secsTo(QDateTime::currentDateTime())), 120);
}

// Each way stock leaves or comes back moves the stock on hand of its item at
// its location by the line's quantity, in the same transaction: the issue of a
// charged supply or an exam's build supply, the return of a cancelled or
// credited one, the pharmacy or supply issue, a count's adjustment and the
// films used or wasted. A location that keeps no stock of the item gets none.
TEST_P(StockCardPostingTest, EveryPostingMovesTheStockOnHand)
{
    db().execute(u"INSERT INTO inventory.tbinvent (ItemID, LocationID, OnHand)"
                 u" VALUES ('FLM1417', 'LXR', 100), ('GAUZE', 'LCS', 50)"_s);
    const auto onHand = [this](const QString &item, const QString &location) {
        return db()
            .scalar(u"SELECT OnHand FROM inventory.tbinvent WHERE ItemID = ? AND LocationID = ?"_s,
                    {item, location})
            .toDouble();
    };
    // Returns a closure to be run later by the case loop. Kind and quantity are captured by value
    // because the parameters are gone by then. The procedure is called directly, with the kind in
    // two of its arguments.
    const auto filmStock = [this](const QString &kind, double quantity) {
        return [this, kind, quantity] {
            db().call(u"Radiology..sp_Inv_XRFilmStocks"_s,
                      {kind,
                       u"H1"_s,
                       u"2603001"_s,
                       u"FLM1417"_s,
                       kMoment,
                       kind,
                       u"XR000123"_s,
                       quantity,
                       0.0,
                       0.0,
                       0.0,
                       u"LXR"_s,
                       u"E1"_s});
        };
    };
    struct Case
    {
        const char *name;
        std::function<void()> post;
        QString item, location;
        // Signed change of OnHand, opposite to the sign of the line's quantity: an issue of 2
        // moves -2, a return of -1 moves +1, and a count line of -2.5 moves +2.5.
        double moved;
    };
    const Case cases[] = {
        {"issue of a charged supply",
         [] { ModFunc::PostDrugStockCardIssue(film(2)); },
         u"FLM1417"_s,
         u"LXR"_s,
         -2},
        {"return of a cancelled supply",
         [] { ModFunc::PostDrugStockCardReturn(film(-1), QString(), 0); },
         u"FLM1417"_s,
         u"LXR"_s,
         1},
        {"supply issue of a request",
         [] {
             gFunctions().Save_StockPharmaCSRItem(u"H1"_s,
                                                  u"2603001"_s,
                                                  u"GAUZE"_s,
                                                  u"CS-7"_s,
                                                  3,
                                                  45.5,
                                                  u"NURSE1"_s,
                                                  u"LCS"_s,
                                                  u"401"_s,
                                                  u"XR123"_s,
                                                  u"XR"_s);
         },
         u"GAUZE"_s,
         u"LCS"_s,
         -3},
        {"count found 4 missing",
         [] { ModFunc::PostStockCardAdjustment(film(4)); },
         u"FLM1417"_s,
         u"LXR"_s,
         -4},
        {"count found 2.5 more",
         [] { ModFunc::PostStockCardAdjustment(film(-2.5)); },
         u"FLM1417"_s,
         u"LXR"_s,
         2.5},
        {"films used", filmStock(u"CS"_s, 2), u"FLM1417"_s, u"LXR"_s, -2},
        {"films wasted", filmStock(u"CC"_s, 1), u"FLM1417"_s, u"LXR"_s, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Read anew for each case, since the cases run on the same two stock rows and their moves
        // add up.
        const double before = onHand(c.item, c.location);
        c.post();
        EXPECT_DOUBLE_EQ(onHand(c.item, c.location), before + c.moved);
    }
    // The same film from a location that keeps none: the issue stands, and no
    // stock row appears there.
    ModFunc::StockCardLine elsewhere = film(1);
    // Only the location changes; the item still has stock at LXR, so a move that matched by item
    // alone would show in the last check.
    elsewhere.LocationID = u"LCT"_s;
    ModFunc::PostDrugStockCardIssue(elsewhere);
    EXPECT_EQ(
        db().scalar(u"SELECT COUNT(*) FROM inventory.tbinvent WHERE LocationID = 'LCT'"_s).toInt(),
        0);
    // The film moves of the cases in order, giving 94.5. GAUZE has its own row and the issue from
    // LCT adds nothing.
    EXPECT_DOUBLE_EQ(onHand(u"FLM1417"_s, u"LXR"_s), 100 - 2 + 1 - 4 + 2.5 - 2 - 1);
}

// A save that fails after its stock line moves no stock: the on-hand move is
// undone with the line.
TEST_P(StockCardPostingTest, FailedSaveMovesNoStock)
{
    db().execute(u"INSERT INTO inventory.tbinvent (ItemID, LocationID, OnHand)"
                 u" VALUES ('FLM1417', 'LXR', 10)"_s);
    // The throw leaves the block before a commit, so the destructor of tx rolls back. The lines of
    // 2 and -1 do not cancel out: had they stayed, the stock would read 9 and not 10.
    EXPECT_THROW(
        {
            db::Transaction tx(db());
            ModFunc::PostDrugStockCardIssue(film(2));
            ModFunc::PostDrugStockCardReturn(film(-1), QString(), 0);
            throw db::Error(-1, u"save"_s, u"the charge was refused"_s);
        },
        db::Error);
    EXPECT_DOUBLE_EQ(
        db().scalar(u"SELECT OnHand FROM inventory.tbinvent WHERE ItemID = 'FLM1417'"_s).toDouble(),
        10);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM inventory.tbInvStockCard"_s).toInt(), 0);
}

// A component that refuses every line.
class RefusingDrug : public components::clsDrug, public components::clsDrugRecord
{
public:
    bool InitConnect(components::ConnectionSource) override { return true; }
    // The class is both the component and its record, so a posting that asks for Drug() lands in
    // the AppendStockCard below.
    clsDrugRecord &Drug() override { return *this; }
    bool SearchDrug(const QString &, const QString &) override { return false; }
    QString DrugName() const override { return {}; }
    double StockOnHand() const override { return 0; }
    double SellingPriceIn() const override { return 0; }
    double SellingPriceOut() const override { return 0; }
    // Throws the same error type as a failed database call, which the posting has to let through
    // to its caller.
    void AppendStockCard(const QVariantList &) override
    {
        throw db::Error(-1, u"AppendStockCard"_s, u"Item is locked by the inventory."_s);
    }
};

// A supply charge and its stock line stand or fall together: the posting's
// failure reaches the caller, whose transaction leaves nothing written.
TEST_P(StockCardPostingTest, FailedPostingRollsTheCallersTransactionBack)
{
    // The stock row is written first, inside the transaction, and plays the part of the charge.
    // When the posting throws, commit is not reached and the row must vanish.
    const auto chargeWithStockLine = [this] {
        db::Transaction tx(db());
        db().execute(u"INSERT INTO inventory.tbinvent (ItemID, LocationID, OnHand)"
                     u" VALUES ('FLM1417', 'LXR', 10)"_s);
        ModFunc::PostDrugStockCardIssue(film(2));
        tx.commit();
    };
    // Two ways to fail: a component that throws on the line, and no component at all. The second
    // must also raise db::Error; a posting that quietly did nothing would let the charge commit
    // without its stock line.
    const std::function<void()> breakages[] = {
        [] { gDrugInfo = std::make_unique<RefusingDrug>(); },
        [] { gDrugInfo.reset(); },
    };
    for (const auto &breakComponent : breakages) {
        breakComponent();
        EXPECT_THROW(chargeWithStockLine(), db::Error);
        // An empty table proves the rollback and also gives the next round the same starting
        // point.
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM inventory.tbinvent"_s).toInt(), 0);
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM inventory.tbInvStockCard"_s).toInt(), 0);
    }
}

RIS_INSTANTIATE_DB_TEST(StockCardPostingTest);

} // namespace
