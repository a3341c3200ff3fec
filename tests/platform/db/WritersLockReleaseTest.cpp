// A commit keeps the writers' lock (the main file's write lock) until the end
// of the commit, when every file it wrote has been let go, and then gives it
// back at the level SQLite asked for. Two SQLite connections in the files'
// layout, in one process: the owner saves as the connection layer does, the
// other tries what another workstation's save would take.
#include "platform/db/WritersLockRelease.h"

#include "platform/db/Connection.h"
#include "platform/db/FileLayer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

class Handle
{
public:
    explicit Handle(const QDir &dir)
    {
        const QByteArray main = QFile::encodeName(dir.filePath(db::kMainFileName.toString()));
        sqlite3_open_v2(
            main.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        const QByteArray radiology = QFile::encodeName(dir.filePath(u"radiology.db"_s));
        run("ATTACH DATABASE '" + radiology + "' AS radiology");
        run("PRAGMA radiology.journal_mode = TRUNCATE");
        run("PRAGMA main.synchronous = OFF");
    }
    ~Handle() { sqlite3_close(m_db); }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;

    sqlite3 *db() const { return m_db; }
    // SQLITE_OK, or what the statement met; never waits for a lock.
    int run(const QByteArray &sql)
    {
        return sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr);
    }
    // The writers' lock, taken as the connection layer takes it.
    int takeWritersLock()
    {
        const int rc = run("BEGIN");
        return rc == SQLITE_OK ? run("PRAGMA main.incremental_vacuum") : rc;
    }

private:
    sqlite3 *m_db = nullptr;
};

class WritersLockRelease : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db::detail::installFileLayer();
        ASSERT_TRUE(dir.isValid());
        owner.emplace(QDir(dir.path()));
        ASSERT_EQ(owner->run("CREATE TABLE radiology.tbLines (id INTEGER)"), SQLITE_OK);
        other.emplace(QDir(dir.path()));
    }
    // Whether another save could take the writers' lock now (and give it back).
    bool writersLockFree()
    {
        const int rc = other->takeWritersLock();
        other->run("ROLLBACK");
        return rc == SQLITE_OK;
    }

    QTemporaryDir dir;
    std::optional<Handle> owner;
    std::optional<Handle> other;
};

TEST_F(WritersLockRelease, TheWritersLockOutlastsTheWrittenFilesOfTheCommit)
{
    ASSERT_EQ(owner->takeWritersLock(), SQLITE_OK);
    ASSERT_EQ(owner->run("INSERT INTO radiology.tbLines (id) VALUES (1)"), SQLITE_OK);
    {
        const db::detail::WritersLockKeptThroughCommit kept(owner->db());
        ASSERT_EQ(owner->run("COMMIT"), SQLITE_OK);
        EXPECT_FALSE(writersLockFree());
        // The written file is let go already: a writer that does not take
        // turns (another program) writes it.
        EXPECT_EQ(other->run("INSERT INTO radiology.tbLines (id) VALUES (2)"), SQLITE_OK)
            << sqlite3_errmsg(other->db());
    }
    EXPECT_TRUE(writersLockFree());
    // The main file came down to no lock: another save takes it and commits.
    ASSERT_EQ(other->takeWritersLock(), SQLITE_OK);
    EXPECT_EQ(other->run("INSERT INTO radiology.tbLines (id) VALUES (3)"), SQLITE_OK);
    EXPECT_EQ(other->run("COMMIT"), SQLITE_OK);
}

TEST_F(WritersLockRelease, ACommitWithoutTheWritersLockKeepsNothing)
{
    ASSERT_EQ(owner->run("BEGIN"), SQLITE_OK);
    ASSERT_EQ(owner->run("INSERT INTO radiology.tbLines (id) VALUES (1)"), SQLITE_OK);
    const db::detail::WritersLockKeptThroughCommit kept(owner->db());
    ASSERT_EQ(owner->run("COMMIT"), SQLITE_OK);
    EXPECT_TRUE(writersLockFree());
}

// While its lock is kept the owner may read the main file, or take the
// writers' lock again: the lock that stays is the one SQLite asked for last.
TEST_F(WritersLockRelease, AKeptLockComesDownToWhatSqliteLastAskedFor)
{
    ASSERT_EQ(owner->takeWritersLock(), SQLITE_OK);
    ASSERT_EQ(owner->run("INSERT INTO radiology.tbLines (id) VALUES (1)"), SQLITE_OK);
    {
        const db::detail::WritersLockKeptThroughCommit kept(owner->db());
        ASSERT_EQ(owner->run("COMMIT"), SQLITE_OK);
        ASSERT_EQ(owner->run("BEGIN"), SQLITE_OK);
        ASSERT_EQ(owner->run("SELECT COUNT(*) FROM main.sqlite_master"), SQLITE_OK);
    }
    // The owner still reads the main file: another save takes the writers'
    // lock but cannot commit until the read ends.
    ASSERT_EQ(other->takeWritersLock(), SQLITE_OK);
    EXPECT_EQ(other->run("COMMIT"), SQLITE_BUSY);
    ASSERT_EQ(owner->run("COMMIT"), SQLITE_OK);
    EXPECT_EQ(other->run("COMMIT"), SQLITE_OK);

    ASSERT_EQ(owner->takeWritersLock(), SQLITE_OK);
    ASSERT_EQ(owner->run("INSERT INTO radiology.tbLines (id) VALUES (2)"), SQLITE_OK);
    {
        const db::detail::WritersLockKeptThroughCommit kept(owner->db());
        ASSERT_EQ(owner->run("COMMIT"), SQLITE_OK);
        ASSERT_EQ(owner->takeWritersLock(), SQLITE_OK);
    }
    EXPECT_FALSE(writersLockFree()) << "the owner's next save holds it";
    ASSERT_EQ(owner->run("COMMIT"), SQLITE_OK);
    EXPECT_TRUE(writersLockFree());
}

} // namespace
