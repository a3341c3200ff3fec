// A commit keeps the writers' lock (the main file's write lock) until the end
// of the commit, when every file it wrote has been let go, and then gives it
// back at the level SQLite asked for. Two SQLite connections in the files'
// layout, in one process: the owner saves as the connection layer does, the
// other tries what another workstation's save would take.
#include "platform/db/WritersLockRelease.h"

#include "platform/db/Connection.h"
#include "platform/db/FileLayer.h"
#include "platform/db/WritersLine.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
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

// The turn in the writers' line (WritersLine.h) goes on only once the writers'
// lock is down: a writer handed the turn while the lock was still up found it
// taken and slept in SQLite's own wait. A file layer under the wrapper looks at
// the line as the main file's write lock comes down.
namespace writersTurnLayers {

sqlite3_vfs *g_unix = nullptr;
sqlite3_vfs g_looking;  // the default layer's files, the main file's locks watched
sqlite3_vfs g_wrapping; // the wrapper over g_looking, as the file layer opens files
sqlite3_io_methods g_watched;
const sqlite3_io_methods *g_methods = nullptr;
int g_held = SQLITE_LOCK_NONE;
db::detail::WritersLine *g_onlooker = nullptr;
int g_downs = 0;       // write locks given back
int g_turnsGoneOn = 0; // ... with the turn handed on already

int lockWatched(sqlite3_file *f, int level)
{
    const int rc = g_methods->xLock(f, level);
    if (rc == SQLITE_OK) {
        g_held = std::max(g_held, level);
    }
    return rc;
}

int unlockWatched(sqlite3_file *f, int level)
{
    if (g_onlooker && g_held >= SQLITE_LOCK_RESERVED && level < SQLITE_LOCK_RESERVED) {
        ++g_downs;
        if (!g_onlooker->othersInLine()) {
            ++g_turnsGoneOn;
        }
    }
    g_held = std::min(g_held, level);
    return g_methods->xUnlock(f, level);
}

int openLooking(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    const int rc = g_unix->xOpen(g_unix, name, file, flags, outFlags);
    if (rc == SQLITE_OK && (flags & SQLITE_OPEN_MAIN_DB) && file->pMethods) {
        g_methods = file->pMethods;
        g_watched = *file->pMethods;
        g_watched.xLock = lockWatched;
        g_watched.xUnlock = unlockWatched;
        file->pMethods = &g_watched;
    }
    return rc;
}

int openWrapping(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    return db::detail::openDatabaseFile(&g_looking, name, file, flags, outFlags);
}

void registerLayers()
{
    if (g_unix) {
        return;
    }
    g_unix = sqlite3_vfs_find("unix");
    g_looking = *g_unix;
    g_looking.zName = "ris-test-looking";
    g_looking.xOpen = openLooking;
    g_wrapping = *g_unix;
    g_wrapping.zName = "ris-test-wrapping";
    g_wrapping.szOsFile = db::detail::wrappedFileSize(g_unix->szOsFile);
    g_wrapping.xOpen = openWrapping;
    sqlite3_vfs_register(&g_wrapping, 0);
}

} // namespace writersTurnLayers

TEST(WritersTurn, GoesOnOnlyOnceTheWritersLockIsDown)
{
    writersTurnLayers::registerLayers();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString main = QDir(dir.path()).filePath(db::kMainFileName.toString());
    sqlite3 *owner = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(main).constData(),
                              &owner,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              "ris-test-wrapping"),
              SQLITE_OK);
    const auto closed = qScopeGuard([owner] { sqlite3_close(owner); });
    const auto run
        = [owner](const char *sql) { return sqlite3_exec(owner, sql, nullptr, nullptr, nullptr); };
    ASSERT_EQ(run("CREATE TABLE tbLines (id INTEGER)"), SQLITE_OK);
    db::detail::WritersLine onlooker(main);
    writersTurnLayers::g_onlooker = &onlooker;
    const auto lookedAway = qScopeGuard([] { writersTurnLayers::g_onlooker = nullptr; });
    writersTurnLayers::g_downs = writersTurnLayers::g_turnsGoneOn = 0;
    db::detail::WritersLine *line = db::detail::writersLineOf(owner);
    ASSERT_NE(line, nullptr);

    for (const char *end : {"COMMIT", "ROLLBACK"}) {
        SCOPED_TRACE(end);
        ASSERT_TRUE(line->waitForTurn(std::chrono::steady_clock::now() + std::chrono::seconds(60)));
        ASSERT_EQ(run("BEGIN"), SQLITE_OK);
        ASSERT_EQ(run("INSERT INTO tbLines (id) VALUES (1)"), SQLITE_OK);
        ASSERT_EQ(run(end), SQLITE_OK);
        line->leave();
    }
    EXPECT_EQ(writersTurnLayers::g_downs, 2);
    EXPECT_EQ(writersTurnLayers::g_turnsGoneOn, 0);
}

} // namespace
