// The demo hospital gives every search kind of the components rows to find.
#include "database/demo/DemoHospital.h"
#include "database/demo/DemoUsers.h"
#include "database/procedures/ComponentProcedures.h"
#include "platform/db/Connection.h"
#include "support/TestDatabase.h"

using namespace Qt::StringLiterals;

namespace {

// Adds nothing to the base fixture; it gives these parameterised tests a suite name, and the rows
// come from the fills inside the test.
class DemoComponentsTest : public testsupport::DbTest
{
};

TEST_P(DemoComponentsTest, EverySearchKindHasRows)
{
    // Set before the fills run and removed straight after them, so that tests run later in the
    // same process do not inherit it.
    qputenv("RIS_DEMO_PASSWORD", "demo-password-1");
    database::fillDemoHospital(db());
    database::fillDemoUsers(db());
    qunsetenv("RIS_DEMO_PASSWORD");
    // Passes kind, a fixed "2", an empty text and the scope, in that order, and reads RecCount
    // from the first row. A kind without matches is expected to show as a zero there.
    const auto count = [this](const QString &procedure, int kind, const QString &scope) {
        return db()
            .call(procedure, {kind, u"2"_s, QString(), scope})
            .first()[u"RecCount"_s]
            .toInt();
    };
    for (const int kind : {0, 1, 3, 14, 16, 20, 27, 29}) {
        SCOPED_TRACE(kind);
        EXPECT_GT(count(database::kCodeSearchProcedure, kind, {}), 0);
    }
    // Kind 21 is counted within a section, so it stands apart from the loop above, which passes no
    // scope.
    EXPECT_GT(count(database::kCodeSearchProcedure, 21, u"MR"_s), 0);
    for (const int kind : {202, 203, 204, 205}) {
        SCOPED_TRACE(kind);
        EXPECT_GT(count(database::kRadioSearchProcedure, kind, {}), 0);
    }
    for (const QString &section : {u"XR"_s, u"US"_s, u"CT"_s}) {
        SCOPED_TRACE(section.toStdString());
        EXPECT_GT(count(database::kRadioSearchProcedure, 201, section), 0);
    }
    // Exact counts, unlike the checks above: a file number added to the demo data changes them.
    // The three of XR agree with the counter below, where prefix "X-" and number 3 give "X-3".
    EXPECT_EQ(count(database::kRadioSearchProcedure, 206, u"XR"_s), 3);
    EXPECT_EQ(count(database::kRadioSearchProcedure, 206, u"US"_s), 2);
    // The section's counter stands at its last file number.
    EXPECT_EQ(db().scalar(u"SELECT FileNoPrefix || FileNumber FROM radiology.tbRadioSetup"
                          u" WHERE Department = 'XR'"_s)
                  .toText(),
              u"X-3"_s);
    // The sponsor-fund company holds allocations for its visit's patient.
    EXPECT_EQ(db().call(u"Billing..sp_Pars_CheckCompany"_s, {u"26030004B"_s}).size(), 1);
    // The counterpart: another visit number gives no company row, so the procedure does not answer
    // alike for both.
    EXPECT_TRUE(db().call(u"Billing..sp_Pars_CheckCompany"_s, {u"26030002B"_s}).isEmpty());
    const auto stock = db().call(database::kStockItemsProcedure, {u"CS01"_s, QString()});
    EXPECT_FALSE(stock.isEmpty());
}

} // namespace

RIS_INSTANTIATE_DB_TEST(DemoComponentsTest);
