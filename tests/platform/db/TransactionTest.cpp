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

// Records what the connection warns of for the life of the object.
class Warnings
{
public:
    Warnings()
        : m_previous(qInstallMessageHandler(record))
    {
        lines().clear();
    }
    ~Warnings() { qInstallMessageHandler(m_previous); }
    Warnings(const Warnings &) = delete;
    Warnings &operator=(const Warnings &) = delete;
    static QStringList &lines()
    {
        static QStringList captured;
        return captured;
    }

private:
    static void record(QtMsgType, const QMessageLogContext &, const QString &text)
    {
        lines() << text;
    }
    QtMessageHandler m_previous = nullptr;
};

// A commit the database refuses (a constraint checked at commit): the save is
// rolled back, nothing of it stays, the connection goes on, and no rollback is
// reported failed. SQLite keeps the transaction open after such a refusal,
// PostgreSQL ends it; each is rolled back only while it is open.
TEST_P(TransactionTest, ARefusedCommitRollsBackWhatIsStillOpenWithoutFalseWarnings)
{
    if (GetParam() == db::Engine::Sqlite) {
        db().execute(u"PRAGMA foreign_keys = ON"_s);
        db().execute(u"CREATE TABLE radiology.tbHead (id INTEGER PRIMARY KEY)"_s);
        db().execute(u"CREATE TABLE radiology.tbLine (headId INTEGER"
                     u" REFERENCES tbHead (id) DEFERRABLE INITIALLY DEFERRED)"_s);
    } else {
        db().execute(u"CREATE TABLE radiology.tbLine (headId INTEGER,"
                     u" CONSTRAINT tbline_once UNIQUE (headId) DEFERRABLE INITIALLY DEFERRED)"_s);
    }
    const Warnings warnings;
    {
        db::Transaction tx(db());
        insert(1);
        {
            db::Transaction inner(db());
            db().execute(u"INSERT INTO radiology.tbLine (headId) VALUES (?)"_s, {7});
            db().execute(u"INSERT INTO radiology.tbLine (headId) VALUES (?)"_s, {7});
            inner.commit();
        }
        EXPECT_THROW(tx.commit(), db::Error);
    }
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join(u'\n').toStdString();
    EXPECT_EQ(db().transactionDepth(), 0);
    EXPECT_TRUE(ids().isEmpty());
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbLine"_s).toInt(), 0);
    {
        db::Transaction tx(db());
        insert(2);
        tx.commit();
    }
    EXPECT_EQ(ids(), (QList<qint64>{2}));
}

// A statement that finds the disk full (here: the file at its largest size):
// SQLite rolls the whole save back at once. The savepoint and the transaction
// are not rolled back again with warnings, and what the caller goes on to write
// is refused rather than committed on its own, outside the save.
TEST_P(TransactionTest, AFullDiskEndsTheWholeSaveWithoutFalseWarnings)
{
    if (GetParam() != db::Engine::Sqlite) {
        GTEST_SKIP() << "PostgreSQL keeps a transaction open after a failed statement";
    }
    db().execute(u"CREATE TABLE radiology.tbNotes (note TEXT)"_s);
    const qint64 pages = db().scalar(u"PRAGMA radiology.page_count"_s).toInt();
    db().execute(u"PRAGMA radiology.max_page_count = "_s + QString::number(pages + 2));
    const Warnings warnings;
    {
        db::Transaction tx(db());
        insert(1);
        try {
            db::Transaction inner(db());
            db().execute(u"INSERT INTO radiology.tbNotes (note) VALUES (?)"_s,
                         {QString(64 * 1024, u'n')});
            inner.commit();
            ADD_FAILURE() << "the note must not fit";
        } catch (const db::Error &e) {
            EXPECT_TRUE(e.description().contains(u"full"_s)) << e.what();
        }
        EXPECT_THROW(insert(2), db::Error);
        EXPECT_THROW(tx.commit(), db::Error);
    }
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join(u'\n').toStdString();
    EXPECT_EQ(db().transactionDepth(), 0);
    EXPECT_TRUE(ids().isEmpty());
    {
        db::Transaction tx(db());
        insert(3);
        tx.commit();
    }
    EXPECT_EQ(ids(), (QList<qint64>{3}));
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
