// The demo hospital gives every search kind of the components rows to find.
#include "database/demo/DemoHospital.h"
#include "database/demo/DemoUsers.h"
#include "database/procedures/ComponentProcedures.h"
#include "platform/db/Connection.h"
#include "support/TestDatabase.h"

using namespace Qt::StringLiterals;

namespace {

class DemoComponentsTest : public testsupport::DbTest
{
};

TEST_P(DemoComponentsTest, EverySearchKindHasRows)
{
    qputenv("RIS_DEMO_PASSWORD", "demo-password-1");
    database::fillDemoHospital(db());
    database::fillDemoUsers(db());
    qunsetenv("RIS_DEMO_PASSWORD");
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
    EXPECT_GT(count(database::kCodeSearchProcedure, 21, u"MR"_s), 0);
    for (const int kind : {202, 203, 204, 205}) {
        SCOPED_TRACE(kind);
        EXPECT_GT(count(database::kRadioSearchProcedure, kind, {}), 0);
    }
    const auto stock = db().call(database::kStockItemsProcedure, {u"CS01"_s, QString()});
    EXPECT_FALSE(stock.isEmpty());
}

} // namespace

RIS_INSTANTIATE_DB_TEST(DemoComponentsTest);
