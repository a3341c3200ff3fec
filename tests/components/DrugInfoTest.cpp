// The drug information: an item as its location stocks it, and the stock-card
// postings of an issue and its return through the program's component, with a
// failed save that posts nothing.
#include "components/DrugInfo.h"

#include "components/Components.h"
#include "data/StockCard.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "state/AppDb.h"
#include "state/HelperObjects.h"
#include "support/MasterFileFixture.h"
#include "support/TestDatabase.h"

using namespace Qt::StringLiterals;

namespace {

// Runs the component through the global gDrugInfo, the way the program reaches it, on a small
// stock of three items in two locations.
class DrugInfoTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setAppDb(&db());
        // The rows differ on purpose: the film has its own in and out prices, the gel has neither
        // and a NULL Inactive flag, and the old film is inactive.
        db().execute(u"INSERT INTO inventory.tbInvMaster (ItemID, ItemName, InventoryCode,"
                     u" UnitPrice, SellingPriceIn, SellingPriceOut, Inactive) VALUES"
                     u" ('FLM1417', 'X-RAY FILM 14X17', 'CS', 85, 95, 90, '0'),"
                     u" ('GEL250', 'ULTRASOUND GEL', 'CS', 120, NULL, NULL, NULL),"
                     u" ('OLD1', 'OLD FILM', 'CS', 10, 10, 10, '1')"_s);
        testsupport::MasterFiles(db())
            .location(u"LXR"_s, u"CS"_s)
            .location(u"LUS"_s, u"CS"_s)
            .stock(u"FLM1417"_s, u"LXR"_s, 200)
            .stock(u"GEL250"_s, u"LUS"_s, 24)
            .stock(u"OLD1"_s, u"LXR"_s, 3);
        // Both registrations come before CreateObject, which finds the class by its registered
        // name.
        components::registerMinimalFactories();
        components::registerServiceComponents();
        gDrugInfo = components::CreateObject<components::clsDrug>(u"PrjPestleDll.clsDrug"_s);
        // The component gets a callable that returns the connection, not the connection itself.
        // The assertion is fatal, so a failed InitConnect keeps the test body from running.
        ASSERT_TRUE(gDrugInfo->InitConnect([this]() -> db::Connection & { return db(); }));
    }
    void TearDown() override
    {
        // The component goes first, because its callable captures this fixture and leads to the
        // database that the base tears down last.
        gDrugInfo.reset();
        setAppDb(nullptr);
        DbTest::TearDown();
    }
    // A charge line for one film item at 95 each, its fields given by position. film(2) has amount
    // 190 and film(-2) has -190, so a return cancels its issue in both sums.
    static ModFunc::StockCardLine film(double quantity)
    {
        return {u"CS"_s,
                u"H1"_s,
                u"2603001"_s,
                u"FLM1417"_s,
                u"XR-100"_s,
                quantity,
                quantity * 95,
                u"DR. SANTOS"_s,
                u"LXR"_s,
                u"401"_s};
    }
    // Sums one column over the rows film() leads to, matched by its reference and item. COALESCE
    // turns the NULL sum of no rows into 0. The column name is joined into the SQL text, so pass a
    // fixed column name.
    double issued(const QString &column)
    {
        return db()
            .select(u"SELECT COALESCE(SUM("_s + column
                    + u"), 0) AS n FROM inventory.tbInvStockCard"
                      u" WHERE RefNum = 'XR-100' AND ItemID = 'FLM1417'"_s)
            .first()[u"n"_s]
            .toDouble();
    }
};

TEST_P(DrugInfoTest, AnItemAsItsLocationStocksIt)
{
    // One search and what the object must hold afterwards. For a search that finds nothing the
    // expected fields are blank, zero and false.
    struct Case
    {
        QString item, location;
        bool found;
        QString name;
        double onHand, priceIn, priceOut;
        bool inactive;
    };
    // clang-format off
    const Case cases[] = {
        {u"FLM1417"_s, u"LXR"_s, true, u"X-RAY FILM 14X17"_s, 200, 95, 90, false},
        {u"flm1417"_s, u"lxr"_s, true, u"X-RAY FILM 14X17"_s, 200, 95, 90, false},
        {u"GEL250"_s, u"LUS"_s, true, u"ULTRASOUND GEL"_s, 24, 120, 120, false}, // unit price
        {u"OLD1"_s, u"LXR"_s, true, u"OLD FILM"_s, 3, 10, 10, true},
        {u"GEL250"_s, u"LXR"_s, false, {}, 0, 0, 0, false}, // not stocked there
        {u"FLM1417' OR '1'='1"_s, u"LXR"_s, false, {}, 0, 0, 0, false},
    };
    // clang-format on
    auto &drug = gDrugInfo->Drug();
    // One object serves the whole table, so a miss has to clear what the search before it loaded:
    // after OLD1 with 3 on hand, GEL250 at LXR must read 0 and an empty name.
    for (const auto &c : cases) {
        SCOPED_TRACE(QString(c.item + u'@' + c.location).toStdString());
        EXPECT_EQ(drug.SearchDrug(c.item, c.location), c.found);
        EXPECT_EQ(drug.DrugName(), c.name);
        EXPECT_EQ(drug.StockOnHand(), c.onHand);
        EXPECT_EQ(drug.SellingPriceIn(), c.priceIn);
        EXPECT_EQ(drug.SellingPriceOut(), c.priceOut);
        EXPECT_EQ(drug.Status(), c.inactive);
        // The code comes back in capitals whatever was typed: "flm1417" gives "FLM1417". A miss
        // leaves it empty.
        EXPECT_EQ(drug.DrugCode(), c.found ? c.item.toUpper() : QString());
    }
}

TEST_P(DrugInfoTest, AnIssueAndItsReturnOnTheStockCard)
{
    const QDateTime moment(QDate(2026, 3, 9), QTime(10, 30));
    const auto post = [](const QVariantList &values) { gDrugInfo->Drug().AppendStockCard(values); };
    post(ModFunc::StockCardIssueValues(film(2), moment, u"E1"_s));
    EXPECT_EQ(issued(u"Quantity"_s), 2);
    EXPECT_EQ(issued(u"Amount"_s), 190);
    // The return is posted as a row of its own with negative figures, 190 + -190 = 0, and does not
    // alter the issue's row.
    post(ModFunc::StockCardReturnValues(film(-2), u"*"_s, 1, moment, u"E1"_s));
    EXPECT_EQ(issued(u"Quantity"_s), 0);
    EXPECT_EQ(issued(u"Amount"_s), 0);
    const auto kinds = db().select(u"SELECT EntryKind FROM inventory.tbInvStockCard"
                                   u" ORDER BY StockCardID"_s);
    // Sums of zero would also fit an empty table, so the two rows are checked as well. The size
    // check is fatal because the lines after it index both rows.
    ASSERT_EQ(kinds.size(), 2);
    EXPECT_EQ(kinds[0][u"EntryKind"_s].toText(), u"I"_s);
    EXPECT_EQ(kinds[1][u"EntryKind"_s].toText(), u"R"_s);
}

TEST_P(DrugInfoTest, AFailedSavePostsNothing)
{
    try {
        // Declared inside the try block, so the transaction is destroyed when the exception leaves
        // it, before the handler and the counts below. Those counts then see what the given-up
        // save left behind.
        db::Transaction tx(db());
        gDrugInfo->Drug().AppendStockCard(ModFunc::StockCardIssueValues(
            film(1), QDateTime(QDate(2026, 3, 9), QTime(10, 30)), u"E1"_s));
        // The charge line after it fails: the save gives up.
        db().execute(u"INSERT INTO inventory.tbInvStockCard (ItemID) VALUES (NULL)"_s);
        tx.commit();
        ADD_FAILURE() << "the failing insert went through";
    } catch (const db::Error &) {
    }
    // The sum looks for the film's own posting; the count after it takes in the whole table, so a
    // row under another reference or without an item would show too.
    EXPECT_EQ(issued(u"Quantity"_s), 0);
    EXPECT_EQ(db().select(u"SELECT COUNT(*) AS n FROM inventory.tbInvStockCard"_s)
                  .first()[u"n"_s]
                  .toInt(),
              0);
}

} // namespace

RIS_INSTANTIATE_DB_TEST(DrugInfoTest);
