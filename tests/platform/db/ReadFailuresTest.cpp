// The embedded database's rows end only where the rows end: a read that fails
// partway through a walk (a damaged page, the file layer failing) is an error
// of the layer, never a short list taken for a whole one. A statement prepared
// against a table another workstation has since given more columns reads the
// row as it is now, and never past it.
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "support/db/EngineDatabase.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <cstring>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRows = 3000;

// A table of some hundred pages, each row's text findable in the file.
void fillWalkTable(db::Connection &c)
{
    c.execute(u"CREATE TABLE radiology.tbWalk (n INTEGER PRIMARY KEY, t TEXT)"_s);
    QList<QVariantList> rows;
    for (int n = 1; n <= kRows; ++n) {
        const QString text = u"row-%1-"_s.arg(n, 5, 10, QChar(u'0')) + QString(100, u'x');
        rows.append(QVariantList{n, text});
    }
    db::Transaction tx(c);
    c.executeEach(u"INSERT INTO radiology.tbWalk (n, t) VALUES (?, ?)"_s, rows);
    tx.commit();
}

// Walks the table in order; the rows read before the walk failed, and the error.
struct Walk
{
    int rows = 0;
    std::optional<db::Error> error;
};

Walk walk(db::Connection &c, const std::function<void(int)> &afterRow = {})
{
    Walk w;
    try {
        db::Cursor cursor = c.query(u"SELECT n, t FROM radiology.tbWalk ORDER BY n"_s);
        while (cursor.next()) {
            ++w.rows;
            if (afterRow) {
                afterRow(w.rows);
            }
        }
    } catch (const db::Error &e) {
        w.error = e;
    }
    return w;
}

TEST(SqliteReadFailures, ADamagedPageReachedMidWalkIsAnErrorNotTheEndOfTheRows)
{
    auto folder = testsupport::bareSqliteFolder();
    fillWalkTable(folder->connection());
    const int pageSize = folder->connection().scalar(u"PRAGMA radiology.page_size"_s).toInt();
    ASSERT_GT(pageSize, 0);

    // Spoil the page that holds a row in the middle, as a failing disk would.
    const QString path = QDir(folder->connection().location().folder).filePath(u"radiology.db"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qsizetype at = file.readAll().indexOf("row-01500-");
    ASSERT_GT(at, 0);
    const qint64 page = at / pageSize;
    ASSERT_TRUE(file.seek(page * pageSize));
    ASSERT_EQ(file.write(QByteArray(pageSize, '\xff')), pageSize);
    file.close();

    auto reader = folder->openAnother();
    const Walk w = walk(*reader);
    EXPECT_GT(w.rows, 0);
    EXPECT_LT(w.rows, 1500);
    ASSERT_TRUE(w.error.has_value()) << "the walk ended after " << w.rows << " rows";
    EXPECT_EQ(w.error->number() & 0xff, SQLITE_CORRUPT);
    EXPECT_TRUE(w.error->description().contains(u"radiology.db"_s))
        << w.error->description().toStdString();
    // Read whole, the rows are refused alike.
    EXPECT_THROW(reader->select(u"SELECT n, t FROM radiology.tbWalk ORDER BY n"_s), db::Error);
}

// ---- A file layer whose reads fail once armed ------------------------------------

std::atomic<int> g_readsLeft{-1}; // reads still allowed; -1: never fail
sqlite3_vfs *g_real = nullptr;

struct ShimFile
{
    sqlite3_file base;
    sqlite3_file *real;
};

sqlite3_file *realOf(sqlite3_file *f)
{
    return reinterpret_cast<ShimFile *>(f)->real;
}

int shimClose(sqlite3_file *f)
{
    return realOf(f)->pMethods->xClose(realOf(f));
}
int shimRead(sqlite3_file *f, void *p, int n, sqlite3_int64 off)
{
    if (g_readsLeft.load() == 0) {
        return SQLITE_IOERR_READ;
    }
    if (g_readsLeft.load() > 0) {
        --g_readsLeft;
    }
    return realOf(f)->pMethods->xRead(realOf(f), p, n, off);
}
int shimWrite(sqlite3_file *f, const void *p, int n, sqlite3_int64 off)
{
    return realOf(f)->pMethods->xWrite(realOf(f), p, n, off);
}
int shimTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    return realOf(f)->pMethods->xTruncate(realOf(f), size);
}
int shimSync(sqlite3_file *f, int flags)
{
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int shimFileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    return realOf(f)->pMethods->xFileSize(realOf(f), size);
}
int shimLock(sqlite3_file *f, int lock)
{
    return realOf(f)->pMethods->xLock(realOf(f), lock);
}
int shimUnlock(sqlite3_file *f, int lock)
{
    return realOf(f)->pMethods->xUnlock(realOf(f), lock);
}
int shimCheckReservedLock(sqlite3_file *f, int *out)
{
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}
int shimFileControl(sqlite3_file *f, int op, void *arg)
{
    return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
}
int shimSectorSize(sqlite3_file *f)
{
    return realOf(f)->pMethods->xSectorSize(realOf(f));
}
int shimDeviceCharacteristics(sqlite3_file *f)
{
    return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}
// No memory mapping: every page comes through xRead.
int shimFetch(sqlite3_file *, sqlite3_int64, int, void **pp)
{
    *pp = nullptr;
    return SQLITE_OK;
}
int shimUnfetch(sqlite3_file *, sqlite3_int64, void *)
{
    return SQLITE_OK;
}

const sqlite3_io_methods kShimMethods = {
    3,
    shimClose,
    shimRead,
    shimWrite,
    shimTruncate,
    shimSync,
    shimFileSize,
    shimLock,
    shimUnlock,
    shimCheckReservedLock,
    shimFileControl,
    shimSectorSize,
    shimDeviceCharacteristics,
    nullptr, // no shared memory: rollback journals only
    nullptr,
    nullptr,
    nullptr,
    shimFetch,
    shimUnfetch,
};

int shimOpen(sqlite3_vfs *, const char *name, sqlite3_file *f, int flags, int *outFlags)
{
    auto *shim = reinterpret_cast<ShimFile *>(f);
    shim->base.pMethods = nullptr;
    shim->real = reinterpret_cast<sqlite3_file *>(shim + 1);
    const int rc = g_real->xOpen(g_real, name, shim->real, flags, outFlags);
    if (rc == SQLITE_OK && shim->real->pMethods) {
        shim->base.pMethods = &kShimMethods;
    }
    return rc;
}

// Makes the shim the default file layer while it lives, over the one in use.
class FailingReads
{
public:
    FailingReads()
    {
        g_real = sqlite3_vfs_find(nullptr);
        m_vfs = *g_real;
        m_vfs.pNext = nullptr;
        m_vfs.zName = "ris-test-failing-reads";
        m_vfs.szOsFile = int(sizeof(ShimFile)) + g_real->szOsFile;
        m_vfs.xOpen = shimOpen;
        sqlite3_vfs_register(&m_vfs, 1);
    }
    ~FailingReads()
    {
        g_readsLeft = -1;
        sqlite3_vfs_register(g_real, 1);
        sqlite3_vfs_unregister(&m_vfs);
    }

private:
    sqlite3_vfs m_vfs{};
};

TEST(SqliteReadFailures, AFileLayerFailingMidWalkIsAnErrorNotTheEndOfTheRows)
{
    auto folder = testsupport::bareSqliteFolder();
    fillWalkTable(folder->connection());
    {
        FailingReads shim;
        auto reader = folder->openAnother();
        const Walk w = walk(*reader, [](int rows) {
            if (rows == 10) {
                g_readsLeft = 0;
            }
        });
        g_readsLeft = -1;
        EXPECT_GE(w.rows, 10);
        EXPECT_LT(w.rows, kRows);
        ASSERT_TRUE(w.error.has_value()) << "the walk ended after " << w.rows << " rows";
        EXPECT_EQ(w.error->number() & 0xff, SQLITE_IOERR);
        // Whole again once the file reads.
        EXPECT_EQ(walk(*reader).rows, kRows);
        EXPECT_FALSE(walk(*reader).error.has_value());
    }
}

// Another workstation added columns to a table this connection has read: a
// statement of "*" prepared from what this connection knew, or kept from an
// earlier run, reads the row with the columns of now.
TEST(SqliteChangedColumns, ASelectOfEveryColumnReadsTheRowAsItIsNow)
{
    auto folder = testsupport::bareSqliteFolder();
    db::Connection &a = folder->connection();
    a.execute(u"CREATE TABLE radiology.tbKept (a INTEGER)"_s);
    for (int i = 1; i <= 3; ++i) {
        a.execute(u"INSERT INTO radiology.tbKept (a) VALUES (?)"_s, {i});
    }
    const QString kept = u"SELECT * FROM radiology.tbKept WHERE a >= ? ORDER BY a"_s;
    ASSERT_EQ(a.select(kept, {1}).size(), 3);
    ASSERT_EQ(a.select(u"SELECT a FROM radiology.tbKept"_s).size(), 3);

    auto b = folder->openAnother();
    int columns = 1;
    for (const QString &sql : {kept, u"SELECT * FROM radiology.tbKept WHERE a > ? ORDER BY a"_s}) {
        SCOPED_TRACE(sql.toStdString());
        for (int added = 0; added < 2; ++added) {
            const QString column = u"c"_s + QString::number(++columns);
            b->execute(u"ALTER TABLE radiology.tbKept ADD COLUMN "_s + column + u" TEXT"_s);
            b->execute(u"UPDATE radiology.tbKept SET "_s + column + u" = 'new'"_s);
        }
        const db::Rows rows = a.select(sql, {0});
        ASSERT_EQ(rows.size(), 3);
        ASSERT_EQ(rows.first().count(), columns);
        EXPECT_EQ(rows.first()[columns - 1].toText(), u"new"_s);
        EXPECT_EQ(rows.last()[u"a"_s].toInt(), 3);
    }
}

} // namespace
