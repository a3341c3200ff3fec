// What a save locks on the embedded database: the write lock of each file only
// once it writes there, after the writers' lock that makes saves take turns, so
// that reading a file and then writing it never meets another save's lock half-way.
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Location.h"
#include "platform/db/WritersLine.h"
#include "support/db/EngineDatabase.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

class SqliteSaveLocks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        a.execute(u"CREATE TABLE radiology.tbSaveA (id INTEGER)"_s);
        a.execute(u"CREATE TABLE billing.tbSaveB (id INTEGER)"_s);
    }
    QList<qint64> ids(const QString &table)
    {
        QList<qint64> out;
        // The table name is one of this test's own two.
        for (const auto &r : a.select(u"SELECT id FROM "_s + table + u" ORDER BY id"_s)) {
            out.append(r[0].toInt());
        }
        return out;
    }
    // Runs `save` on its own connection in another thread; it calls held() once it
    // holds what the test needs held, and goes on after the test's pause.
    void inAnotherThread(
        const std::function<void(db::Connection &, const std::function<void()> &)> &save)
    {
        m_held = false;
        m_failure.clear();
        m_other = std::thread([this, save] {
            auto b = db::Connection::open(folder->location());
            try {
                save(*b, [this] {
                    m_held = true;
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                });
            } catch (const db::Error &e) {
                m_failure = e.what();
            }
            m_held = true;
        });
        while (!m_held.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void TearDown() override
    {
        if (m_other.joinable()) {
            m_other.join();
        }
    }
    std::string otherFailure()
    {
        m_other.join();
        return m_failure;
    }

    std::unique_ptr<testsupport::EngineDatabase> folder = testsupport::bareSqliteFolder();
    db::Connection &a = folder->connection();

private:
    std::thread m_other;
    std::atomic<bool> m_held{false};
    std::string m_failure;
};

// Another workstation holds the billing file locked whole: a save that writes
// only radiology goes through at once instead of waiting for it.
TEST_F(SqliteSaveLocks, ASaveLocksOnlyTheFilesItWrites)
{
    auto b = folder->openAnother();
    b->execute(u"PRAGMA billing.locking_mode = EXCLUSIVE"_s);
    b->execute(u"INSERT INTO billing.tbSaveB (id) VALUES (1)"_s);

    const auto started = std::chrono::steady_clock::now();
    db::Transaction save(a);
    a.execute(u"INSERT INTO radiology.tbSaveA (id) VALUES (1)"_s);
    save.commit();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(ids(u"radiology.tbSaveA"_s), QList<qint64>{1});
}

// Two writers meeting on one file, each the other way round: the one that
// comes second waits for the first to commit, then reads what it saved; neither
// is refused the file's write lock after having read it.
TEST_F(SqliteSaveLocks, ASaveThatReadsAFileThenWritesItTakesTurnsWithAnotherWriter)
{
    struct Case
    {
        const char *name;
        bool otherSaves; // the other thread saves (else it writes one statement alone)
    };
    for (const Case &c : {Case{"the test's save comes second", true},
                          Case{"a statement alone comes second", false}}) {
        SCOPED_TRACE(c.name);
        a.execute(u"DELETE FROM billing.tbSaveB"_s);
        if (c.otherSaves) {
            // The other saves first and holds its save open a moment.
            inAnotherThread([](db::Connection &b, const std::function<void()> &held) {
                db::Transaction save(b);
                b.execute(u"INSERT INTO billing.tbSaveB (id) VALUES (100)"_s);
                held();
                save.commit();
            });
            db::Transaction save(a);
            const qint64 n = a.scalar(u"SELECT COUNT(*) FROM billing.tbSaveB"_s).toInt();
            a.execute(u"INSERT INTO billing.tbSaveB (id) VALUES (?)"_s, {n});
            save.commit();
            EXPECT_EQ(otherFailure(), "");
            EXPECT_EQ(ids(u"billing.tbSaveB"_s), (QList<qint64>{1, 100}));
        } else {
            // The other reads the file in its save, then writes it after the test's
            // statement alone has been sent.
            inAnotherThread([](db::Connection &b, const std::function<void()> &held) {
                db::Transaction save(b);
                const qint64 n = b.scalar(u"SELECT COUNT(*) FROM billing.tbSaveB"_s).toInt();
                held();
                b.execute(u"INSERT INTO billing.tbSaveB (id) VALUES (?)"_s, {n + 10});
                save.commit();
            });
            a.execute(u"INSERT INTO billing.tbSaveB (id) VALUES (100)"_s);
            EXPECT_EQ(otherFailure(), "");
            EXPECT_EQ(ids(u"billing.tbSaveB"_s), (QList<qint64>{10, 100}));
        }
    }
}

// The writer that has just committed saves again at once, while another has
// been waiting for the writers' lock: the one waiting saves first.
TEST_F(SqliteSaveLocks, WaitingWriterIsServedFirstBeforeTheHoldersNextSave)
{
    a.execute(u"CREATE TABLE radiology.tbTurns (n INTEGER, who VARCHAR(10))"_s);
    a.execute(u"CREATE TABLE radiology.tbTurnCounter (n INTEGER)"_s);
    a.execute(u"INSERT INTO radiology.tbTurnCounter (n) VALUES (0)"_s);
    const auto write = [](db::Connection &c, const QString &who) {
        const qint64 n
            = c.scalar(u"UPDATE radiology.tbTurnCounter SET n = n + 1 RETURNING n"_s).toInt();
        c.execute(u"INSERT INTO radiology.tbTurns (n, who) VALUES (?, ?)"_s, {n, who});
    };

    std::optional<db::Transaction> first(std::in_place, a);
    write(a, u"first"_s);
    std::atomic<bool> asking{false};
    std::string failure;
    std::thread waiting([&] {
        try {
            auto b = db::Connection::open(folder->location());
            asking = true;
            db::Transaction save(*b);
            write(*b, u"waiting"_s);
            save.commit();
        } catch (const db::Error &e) {
            failure = e.what();
        }
        asking = true;
    });
    while (!asking.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The other stands in the writers' line behind this save before it ends
    // (or has failed).
    db::detail::WritersLine probe(QDir(db::Location::parse(folder->location()).folder)
                                      .filePath(db::kMainFileName.toString()));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (probe.standing() < 2 && failure.empty()
           && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    first->commit();
    first.reset();
    db::Transaction next(a);
    write(a, u"next"_s);
    next.commit();
    waiting.join();

    EXPECT_EQ(failure, "");
    QStringList order;
    for (const auto &r : a.select(u"SELECT who FROM radiology.tbTurns ORDER BY n"_s)) {
        order << r[0].toText();
    }
    EXPECT_EQ(order, (QStringList{u"first"_s, u"waiting"_s, u"next"_s}));
}

// Another program holds the writers' lock past the wait (here shortened): the
// save fails naming the database, saying that another workstation is saving and
// to try again, not with SQLite's bare "database is locked".
TEST_F(SqliteSaveLocks, ASaveThatCannotGetTheLockSaysWhoHoldsItAndToTryAgain)
{
    const db::Location where = db::Location::parse(folder->location());
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(
                  QFile::encodeName(QDir(where.folder).filePath(db::kMainFileName.toString()))
                      .constData(),
                  &other,
                  SQLITE_OPEN_READWRITE,
                  nullptr),
              SQLITE_OK);
    const auto closed = qScopeGuard([other] { sqlite3_close(other); });
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    a.execute(u"PRAGMA busy_timeout = 100"_s);

    try {
        db::Transaction save(a);
        a.execute(u"INSERT INTO radiology.tbSaveA (id) VALUES (1)"_s);
        save.commit();
        FAIL() << "the save went through";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.description().contains(where.display())) << e.what();
        EXPECT_TRUE(e.description().contains(u"another workstation is saving"_s)) << e.what();
        EXPECT_TRUE(e.description().contains(u"Try again"_s)) << e.what();
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    EXPECT_TRUE(ids(u"radiology.tbSaveA"_s).isEmpty());
}

} // namespace

// A save writes only the files it changes: a new database's file that no table
// was put in must still open again, not be taken for a damaged empty file.
TEST(SqliteNewDatabase, AFileNoTableWasPutInOpensAgain)
{
    QTemporaryDir dir;
    const QString location = u"sqlite:"_s + dir.filePath(u"db"_s);
    {
        auto made = db::Connection::create(location);
        db::Transaction save(*made);
        made->execute(u"CREATE TABLE radiology.tbOnly (id INTEGER)"_s);
        save.commit();
    }
    EXPECT_NO_THROW(db::Connection::open(location));
}
