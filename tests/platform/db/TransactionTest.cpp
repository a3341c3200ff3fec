// Transactions, savepoints and procedures that fail half-way.
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "support/TestProcedure.h"
#include "support/db/EngineDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class TransactionTest : public testsupport::EngineDbTest
{
protected:
    void SetUp() override
    {
        EngineDbTest::SetUp();
        db().execute(u"CREATE TABLE radiology.tbTx (id INTEGER)"_s);
    }
    void insert(int id) { db().execute(u"INSERT INTO radiology.tbTx (id) VALUES (?)"_s, {id}); }
    QList<qint64> ids()
    {
        QList<qint64> out;
        for (const auto &r : db().select(u"SELECT id FROM radiology.tbTx ORDER BY id"_s)) {
            out.append(r[0].toInt());
        }
        return out;
    }
};

TEST_P(TransactionTest, RollsBackUnlessCommitted)
{
    {
        db::Transaction tx(db());
        insert(1);
    }
    EXPECT_TRUE(ids().isEmpty());
    {
        db::Transaction tx(db());
        insert(2);
        tx.commit();
    }
    EXPECT_EQ(ids(), (QList<qint64>{2}));
    EXPECT_EQ(db().transactionDepth(), 0);
}

TEST_P(TransactionTest, NestedTransactionsAreSavepoints)
{
    {
        db::Transaction outer(db());
        insert(1);
        {
            db::Transaction inner(db());
            insert(2);
        } // rolled back alone
        {
            db::Transaction inner(db());
            insert(3);
            inner.commit();
        }
        outer.commit();
    }
    EXPECT_EQ(ids(), (QList<qint64>{1, 3}));
}

TEST_P(TransactionTest, AFailingProcedureLeavesNothingAndTheCallerGoesOn)
{
    const testsupport::TestProcedure halfWay(
        u"RADIOLOGY..spTest_HalfWay"_s, {}, [](db::Connection &c, const db::Args &) -> db::Rows {
            c.execute(u"INSERT INTO radiology.tbTx (id) VALUES (?)"_s, {10});
            c.execute(u"INSERT INTO radiology.tbNoSuchTable (id) VALUES (?)"_s, {11});
            return {};
        });
    db::Transaction tx(db());
    insert(1);
    EXPECT_THROW(db().call(u"spTest_HalfWay"_s), db::Error);
    insert(2); // the outer transaction is still usable on both engines
    tx.commit();
    EXPECT_EQ(ids(), (QList<qint64>{1, 2}));
}

TEST_P(TransactionTest, CommitOfAnOuterWithAnInnerOpenIsRefused)
{
    db::Transaction outer(db());
    auto inner = std::make_unique<db::Transaction>(db());
    EXPECT_THROW(outer.commit(), db::Error);
    inner.reset();
    outer.commit();
    EXPECT_EQ(db().transactionDepth(), 0);
}

RIS_INSTANTIATE_DB_TEST(TransactionTest);

// Two workstations on one embedded database: a counter taken with one atomic
// statement never gives the same number twice.
TEST(SharedDatabase, TwoConnectionsTakeDistinctNumbers)
{
    auto t = testsupport::bareSqliteFolder();
    auto &a = t->connection();
    auto b = t->openAnother();
    a.execute(u"CREATE TABLE radiology.tbCounter (n INTEGER)"_s);
    a.execute(u"INSERT INTO radiology.tbCounter (n) VALUES (1)"_s);
    QList<qint64> taken;
    const QString take = u"UPDATE radiology.tbCounter SET n = n + 1 RETURNING n - 1"_s;
    for (int i = 0; i < 50; ++i) {
        taken.append(a.scalar(take).toInt());
        taken.append(b->scalar(take).toInt());
    }
    std::sort(taken.begin(), taken.end());
    for (int i = 0; i < taken.size(); ++i) {
        EXPECT_EQ(taken[i], i + 1);
    }
}

} // namespace
