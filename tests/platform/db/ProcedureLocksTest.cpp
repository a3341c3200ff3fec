// What a stored-procedure call locks on the embedded database: a procedure that
// only reads takes no write lock (so no journal and no disk sync), one that
// writes stays whole, and one refused a write lock by another workstation is
// run again rather than failing or half-saving.
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "support/TestProcedure.h"
#include "support/db/EngineDatabase.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

class ProcedureCallTest : public testsupport::EngineDbTest
{
protected:
    bool shareable() const override { return true; }
    void SetUp() override
    {
        EngineDbTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        db().execute(u"CREATE TABLE radiology.tbLockA (id INTEGER)"_s);
        db().execute(u"CREATE TABLE billing.tbLockB (id INTEGER)"_s);
        db().execute(u"INSERT INTO radiology.tbLockA (id) VALUES (1)"_s);
    }
    qint64 count(db::Connection &c, const QString &table)
    {
        // The table name is one of this test's own two.
        return c.scalar(u"SELECT COUNT(*) FROM "_s + table).toInt();
    }
};

// A procedure that writes to two files and fails on the third statement,
// called outside any transaction: neither file keeps its row.
TEST_P(ProcedureCallTest, AProcedureFailingHalfWayOutsideATransactionLeavesNothing)
{
    const testsupport::TestProcedure halfWay(
        u"RADIOLOGY..spTest_TwoFilesHalfWay"_s, {}, [](db::Connection &c, const db::Args &) {
            c.execute(u"INSERT INTO radiology.tbLockA (id) VALUES (2)"_s);
            c.execute(u"INSERT INTO billing.tbLockB (id) VALUES (2)"_s);
            c.execute(u"INSERT INTO billing.tbNoSuchTable (id) VALUES (3)"_s);
            return db::Rows{};
        });
    EXPECT_THROW(db().call(u"spTest_TwoFilesHalfWay"_s), db::Error);
    EXPECT_EQ(db().transactionDepth(), 0);
    auto other = database().openAnother();
    EXPECT_EQ(count(*other, u"radiology.tbLockA"_s), 1);
    EXPECT_EQ(count(*other, u"billing.tbLockB"_s), 0);

    // A procedure that reads and writes both files commits both.
    const testsupport::TestProcedure whole(
        u"RADIOLOGY..spTest_TwoFiles"_s, {}, [](db::Connection &c, const db::Args &) {
            const qint64 n = c.scalar(u"SELECT COUNT(*) FROM radiology.tbLockA"_s).toInt();
            c.execute(u"INSERT INTO radiology.tbLockA (id) VALUES (?)"_s, {n + 1});
            c.execute(u"INSERT INTO billing.tbLockB (id) VALUES (?)"_s, {n + 1});
            return c.select(u"SELECT id FROM billing.tbLockB"_s);
        });
    const db::Rows rows = db().call(u"spTest_TwoFiles"_s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first()[0].toInt(), 2);
    EXPECT_EQ(count(*other, u"radiology.tbLockA"_s), 2);
    EXPECT_EQ(count(*other, u"billing.tbLockB"_s), 1);
}

// A procedure whose statements each stand alone runs them without a transaction
// of its own, and inside a caller's transaction in a savepoint as any other.
TEST_P(ProcedureCallTest, AStatementsProcedureRunsInATransactionOnlyWhenTheCallerHasOne)
{
    int depth = -1;
    const testsupport::TestProcedure note(
        u"RADIOLOGY..spTest_Note"_s,
        {db::integerParam(u"@id"_s)},
        [&](db::Connection &c, const db::Args &a) {
            depth = c.transactionDepth();
            c.execute(u"INSERT INTO radiology.tbLockA (id) VALUES (?)"_s, {a[0].toInt()});
            if (a[0].toInt() < 0) {
                c.execute(u"INSERT INTO billing.tbNoSuchTable (id) VALUES (3)"_s);
            }
            return db::Rows{};
        },
        db::CallScope::Statements);
    auto other = database().openAnother();

    db().call(u"spTest_Note"_s, {2});
    EXPECT_EQ(depth, 0);
    EXPECT_EQ(count(*other, u"radiology.tbLockA"_s), 2);
    // Outside a transaction each statement stands: the one before the failure stays.
    EXPECT_THROW(db().call(u"spTest_Note"_s, {-1}), db::Error);
    EXPECT_EQ(db().transactionDepth(), 0);
    EXPECT_EQ(count(*other, u"radiology.tbLockA"_s), 3);

    {
        db::Transaction saving(db());
        db().execute(u"INSERT INTO billing.tbLockB (id) VALUES (1)"_s);
        db().call(u"spTest_Note"_s, {4});
        EXPECT_EQ(depth, 2);
        EXPECT_THROW(db().call(u"spTest_Note"_s, {-2}), db::Error);
        EXPECT_EQ(db().transactionDepth(), 1) << "the caller's transaction stays usable";
        saving.commit();
    }
    EXPECT_EQ(count(*other, u"radiology.tbLockA"_s), 4) << "the failed call left nothing";
    EXPECT_EQ(count(*other, u"billing.tbLockB"_s), 1);
}

RIS_INSTANTIATE_DB_TEST(ProcedureCallTest);

class SqliteProcedureLocks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        a.execute(u"CREATE TABLE radiology.tbLockA (id INTEGER)"_s);
        a.execute(u"INSERT INTO radiology.tbLockA (id) VALUES (1)"_s);
    }
    qint64 count() { return a.scalar(u"SELECT COUNT(*) FROM radiology.tbLockA"_s).toInt(); }

    std::unique_ptr<testsupport::EngineDatabase> folder = testsupport::bareSqliteFolder();
    db::Connection &a = folder->connection();
};

// Another workstation in the middle of a save holds the write lock: a procedure
// that only reads answers at once instead of waiting for it (the busy wait is a
// minute), and its connection is left outside any transaction.
TEST_F(SqliteProcedureLocks, AReadingProcedureTakesNoWriteLock)
{
    const testsupport::TestProcedure read(
        u"RADIOLOGY..spTest_ReadA"_s, {}, [](db::Connection &c, const db::Args &) {
            return c.select(u"SELECT id FROM radiology.tbLockA ORDER BY id"_s);
        });
    auto b = folder->openAnother();
    db::Transaction saving(*b);
    b->execute(u"INSERT INTO radiology.tbLockA (id) VALUES (2)"_s);

    const auto started = std::chrono::steady_clock::now();
    const db::Rows rows = a.call(u"spTest_ReadA"_s);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    ASSERT_EQ(rows.size(), 1); // the save is not committed yet
    EXPECT_EQ(a.transactionDepth(), 0);

    // The reader holds nothing afterwards: the save commits at once.
    saving.commit();
    EXPECT_EQ(count(), 2);
}

// A procedure that writes with one statement locks only the file it writes: it
// is not held up by another workstation that holds another file locked whole.
TEST_F(SqliteProcedureLocks, AStatementsProcedureLocksOnlyTheFileItWrites)
{
    const testsupport::TestProcedure note(
        u"RADIOLOGY..spTest_NoteA"_s,
        {},
        [](db::Connection &c, const db::Args &) {
            c.execute(u"INSERT INTO radiology.tbLockA (id) VALUES (2)"_s);
            return db::Rows{};
        },
        db::CallScope::Statements);
    auto b = folder->openAnother();
    // The first write takes the billing file's exclusive lock, kept until b closes.
    b->execute(u"PRAGMA billing.locking_mode = EXCLUSIVE"_s);
    b->execute(u"CREATE TABLE billing.tbHeld (id INTEGER)"_s);

    const auto started = std::chrono::steady_clock::now();
    a.call(u"spTest_NoteA"_s);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(count(), 2);
}

// The procedure reads, then another workstation takes the write lock before the
// procedure writes. SQLite refuses the procedure the lock at once (waiting for it
// while holding the read lock the other needs to commit would deadlock); the
// call rolls it back and runs it again once the other has saved. That holds
// whether the procedure lets the refusal through or catches it.
TEST_F(SqliteProcedureLocks, AProcedureRefusedTheWriteLockRunsAgainWhole)
{
    for (const bool catches : {false, true}) {
        SCOPED_TRACE(catches ? "the procedure catches the refusal" : "the refusal goes through");
        a.execute(u"DELETE FROM radiology.tbLockA"_s);
        // 1: take the lock; 2: holding it; 3: the procedure was refused it
        std::atomic<int> stage{0};
        std::thread other([&] {
            auto b = db::Connection::open(folder->location());
            while (stage.load() < 1) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            db::Transaction saving(*b);
            b->execute(u"INSERT INTO radiology.tbLockA (id) VALUES (100)"_s);
            stage = 2;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (stage.load() < 3 && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            saving.commit();
        });
        int runs = 0;
        const testsupport::TestProcedure takeNext(
            u"RADIOLOGY..spTest_TakeNext"_s, {}, [&](db::Connection &c, const db::Args &) {
                ++runs;
                const qint64 n = c.scalar(u"SELECT COUNT(*) FROM radiology.tbLockA"_s).toInt();
                if (runs == 1) {
                    stage = 1;
                    while (stage.load() < 2) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    }
                }
                try {
                    c.execute(u"INSERT INTO radiology.tbLockA (id) VALUES (?)"_s, {n + 1});
                } catch (const db::Error &) {
                    stage = 3;
                    if (!catches) {
                        throw;
                    }
                }
                return db::Rows{};
            });
        EXPECT_NO_THROW(a.call(u"spTest_TakeNext"_s));
        other.join();
        EXPECT_EQ(runs, 2);
        EXPECT_EQ(a.transactionDepth(), 0);
        // The other's row, and the procedure's one row numbered after it.
        QList<qint64> ids;
        for (const auto &r : a.select(u"SELECT id FROM radiology.tbLockA ORDER BY id"_s)) {
            ids.append(r[0].toInt());
        }
        EXPECT_EQ(ids, (QList<qint64>{2, 100}));
    }
}

} // namespace
