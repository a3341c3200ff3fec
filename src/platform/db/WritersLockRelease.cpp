#include "platform/db/WritersLockRelease.h"

#include "platform/db/Connection.h"
#include "platform/db/WritersLine.h"

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <sqlite3.h>
#include <string_view>

namespace db::detail {

namespace {

// The main file in the wrapper: the base layer's file after the wrapper's own
// part, suitably aligned. Only the owning connection's thread calls into it.
struct MainFile
{
    sqlite3_file head;
    // The lock the base file holds.
    int held = SQLITE_LOCK_NONE;
    // While the connection commits: the main file's write lock does not come down.
    bool keeping = false;
    // The lock SQLite asked to come down to while it was kept; -1 when none.
    int keptAt = -1;
    // The line the connection's writers wait in (see WritersLine.h); left when
    // the writers' lock comes down.
    WritersLine *line = nullptr;
};

constexpr int kBaseOffset = int((sizeof(MainFile) + 15) / 16 * 16);

MainFile &mainOf(sqlite3_file *f)
{
    return *reinterpret_cast<MainFile *>(f);
}

sqlite3_file *baseOf(sqlite3_file *f)
{
    return reinterpret_cast<sqlite3_file *>(reinterpret_cast<char *>(f) + kBaseOffset);
}

const sqlite3_io_methods &methodsOf(sqlite3_file *f)
{
    return *baseOf(f)->pMethods;
}

int unlockBase(MainFile &m, int level)
{
    const bool leaving = m.held >= SQLITE_LOCK_RESERVED && level < SQLITE_LOCK_RESERVED;
    m.held = std::min(m.held, level);
    const int rc = methodsOf(&m.head).xUnlock(baseOf(&m.head), level);
    if (leaving && m.line) {
        m.line->saved();
    }
    return rc;
}

int lockFile(sqlite3_file *f, int level)
{
    MainFile &m = mainOf(f);
    // A kept lock grants any lock up to it as it is; asked for again, the write
    // lock is SQLite's own once more.
    const int rc = methodsOf(f).xLock(baseOf(f), level);
    if (rc == SQLITE_OK) {
        m.held = std::max(m.held, level);
    }
    if (m.keptAt >= 0) {
        if (level >= SQLITE_LOCK_RESERVED) {
            m.keptAt = -1;
        } else if (rc == SQLITE_OK) {
            m.keptAt = std::max(m.keptAt, level);
        }
    }
    return rc;
}

int unlockFile(sqlite3_file *f, int level)
{
    MainFile &m = mainOf(f);
    // Only a write lock is kept; a lock below it comes down as asked.
    if (m.keeping && level < SQLITE_LOCK_RESERVED && m.held >= SQLITE_LOCK_RESERVED) {
        m.keptAt = level;
        return SQLITE_OK;
    }
    return unlockBase(m, level);
}

int closeFile(sqlite3_file *f)
{
    MainFile &m = mainOf(f);
    m.keeping = false;
    m.keptAt = -1;
    delete m.line;
    m.line = nullptr;
    return methodsOf(f).xClose(baseOf(f));
}

int readFile(sqlite3_file *f, void *buffer, int amount, sqlite3_int64 offset)
{
    return methodsOf(f).xRead(baseOf(f), buffer, amount, offset);
}

int writeFile(sqlite3_file *f, const void *buffer, int amount, sqlite3_int64 offset)
{
    return methodsOf(f).xWrite(baseOf(f), buffer, amount, offset);
}

int truncateFile(sqlite3_file *f, sqlite3_int64 size)
{
    return methodsOf(f).xTruncate(baseOf(f), size);
}

int syncFile(sqlite3_file *f, int flags)
{
    return methodsOf(f).xSync(baseOf(f), flags);
}

int fileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    return methodsOf(f).xFileSize(baseOf(f), size);
}

int checkReservedLock(sqlite3_file *f, int *reserved)
{
    return methodsOf(f).xCheckReservedLock(baseOf(f), reserved);
}

int fileControl(sqlite3_file *f, int op, void *arg)
{
    return methodsOf(f).xFileControl(baseOf(f), op, arg);
}

int sectorSize(sqlite3_file *f)
{
    return methodsOf(f).xSectorSize(baseOf(f));
}

int deviceCharacteristics(sqlite3_file *f)
{
    return methodsOf(f).xDeviceCharacteristics(baseOf(f));
}

// Shared memory serves only write-ahead logs, which the program does not use;
// it is passed on where the base layer has it.
int shmMap(sqlite3_file *f, int page, int size, int extend, void volatile **mapped)
{
    const sqlite3_io_methods &m = methodsOf(f);
    return m.iVersion >= 2 && m.xShmMap ? m.xShmMap(baseOf(f), page, size, extend, mapped)
                                        : SQLITE_IOERR_SHMMAP;
}

int shmLock(sqlite3_file *f, int offset, int n, int flags)
{
    const sqlite3_io_methods &m = methodsOf(f);
    return m.iVersion >= 2 && m.xShmLock ? m.xShmLock(baseOf(f), offset, n, flags)
                                         : SQLITE_IOERR_SHMLOCK;
}

void shmBarrier(sqlite3_file *f)
{
    const sqlite3_io_methods &m = methodsOf(f);
    if (m.iVersion >= 2 && m.xShmBarrier) {
        m.xShmBarrier(baseOf(f));
    }
}

int shmUnmap(sqlite3_file *f, int deleteFlag)
{
    const sqlite3_io_methods &m = methodsOf(f);
    return m.iVersion >= 2 && m.xShmUnmap ? m.xShmUnmap(baseOf(f), deleteFlag) : SQLITE_OK;
}

int fetch(sqlite3_file *f, sqlite3_int64 offset, int amount, void **pointer)
{
    const sqlite3_io_methods &m = methodsOf(f);
    if (m.iVersion >= 3 && m.xFetch) {
        return m.xFetch(baseOf(f), offset, amount, pointer);
    }
    *pointer = nullptr;
    return SQLITE_OK;
}

int unfetch(sqlite3_file *f, sqlite3_int64 offset, void *pointer)
{
    const sqlite3_io_methods &m = methodsOf(f);
    return m.iVersion >= 3 && m.xUnfetch ? m.xUnfetch(baseOf(f), offset, pointer) : SQLITE_OK;
}

constexpr sqlite3_io_methods kMethods = {3,
                                         closeFile,
                                         readFile,
                                         writeFile,
                                         truncateFile,
                                         syncFile,
                                         fileSize,
                                         lockFile,
                                         unlockFile,
                                         checkReservedLock,
                                         fileControl,
                                         sectorSize,
                                         deviceCharacteristics,
                                         shmMap,
                                         shmLock,
                                         shmBarrier,
                                         shmUnmap,
                                         fetch,
                                         unfetch};

bool isMainFile(std::string_view path)
{
    static const QByteArray name = kMainFileName.toUtf8();
    const auto slash = path.rfind('/');
    return path.substr(slash == std::string_view::npos ? 0 : slash + 1)
           == std::string_view(name.constData(), std::size_t(name.size()));
}

} // namespace

int wrappedFileSize(int baseSize)
{
    return kBaseOffset + baseSize;
}

int openDatabaseFile(
    sqlite3_vfs *base, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    if (!isMainFile(name)) {
        return base->xOpen(base, name, file, flags, outFlags);
    }
    MainFile &m = mainOf(file);
    m = MainFile{};
    sqlite3_file *inner = baseOf(file);
    inner->pMethods = nullptr;
    const int rc = base->xOpen(base, name, inner, flags, outFlags);
    if (rc != SQLITE_OK) {
        // SQLite closes only a file whose open left it methods: the wrapper has none.
        if (inner->pMethods) {
            inner->pMethods->xClose(inner);
        }
        return rc;
    }
    m.head.pMethods = &kMethods;
    m.line = new WritersLine(QString::fromUtf8(name));
    return SQLITE_OK;
}

WritersLine *writersLineOf(sqlite3 *handle)
{
    sqlite3_file *main = nullptr;
    if (handle
        && sqlite3_file_control(handle, "main", SQLITE_FCNTL_FILE_POINTER, &main) == SQLITE_OK
        && main && main->pMethods == &kMethods) {
        return mainOf(main).line;
    }
    return nullptr;
}

WritersLockKeptThroughCommit::WritersLockKeptThroughCommit(sqlite3 *handle)
{
    sqlite3_file *main = nullptr;
    if (handle
        && sqlite3_file_control(handle, "main", SQLITE_FCNTL_FILE_POINTER, &main) == SQLITE_OK
        && main && main->pMethods == &kMethods) {
        m_main = main;
        mainOf(m_main).keeping = true;
    }
}

WritersLockKeptThroughCommit::~WritersLockKeptThroughCommit()
{
    if (!m_main) {
        return;
    }
    MainFile &m = mainOf(m_main);
    m.keeping = false;
    if (m.keptAt >= 0) {
        const int level = m.keptAt;
        m.keptAt = -1;
        if (unlockBase(m, level) != SQLITE_OK) {
            qWarning("The writers' lock could not be given back after a commit.");
        }
    }
}

} // namespace db::detail
