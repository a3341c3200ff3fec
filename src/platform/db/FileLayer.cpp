#include "platform/db/FileLayer.h"

#include "platform/db/WritersLockRelease.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <map>
#include <mutex>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace db::detail {

namespace {

sqlite3_vfs *g_base = nullptr;
sqlite3_vfs g_layer;

// SQLite opens a new super-journal with O_EXCL and the default file mode, less
// the umask. It is made here first, exclusively and private, and SQLite then
// opens the file that is already there; a file of that name that exists is
// refused as SQLite itself would.
int openSuperJournal(const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    const int fd = ::open(name, O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        return SQLITE_CANTOPEN;
    }
    ::close(fd);
    const int rc = g_base->xOpen(g_base, name, file, flags & ~SQLITE_OPEN_EXCLUSIVE, outFlags);
    if (rc != SQLITE_OK) {
        ::unlink(name);
    }
    return rc;
}

// The journals whose folder entry this process has synced: by path, the file
// the entry named then, held open so that its inode number cannot be given to
// another file while it is remembered. A journal found under the path is the
// synced one exactly when it is that file. At most kSyncedHeld are held (a
// process may open many databases one after another); one forgotten is synced
// again when next met.
struct SyncedJournal
{
    int fd = -1;
    dev_t device = 0;
    ino_t inode = 0;
};

constexpr std::size_t kSyncedHeld = 64;
std::mutex g_syncedMutex;
std::map<std::string, SyncedJournal> g_synced;

bool sameFile(const struct stat &a, dev_t device, ino_t inode)
{
    return a.st_dev == device && a.st_ino == inode;
}

bool entrySynced(const std::string &path, const struct stat &found)
{
    const std::lock_guard lock(g_syncedMutex);
    const auto it = g_synced.find(path);
    return it != g_synced.end() && sameFile(found, it->second.device, it->second.inode);
}

bool syncFolderOf(const char *path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath());
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        return false;
    }
    const bool synced = ::fsync(dir) == 0;
    ::close(dir);
    return synced;
}

// Syncs the folder of the journal at path, found there as `found`, and
// remembers the file. False when the folder cannot be synced or the file has
// been replaced meanwhile.
bool syncEntry(const std::string &path, const struct stat &found)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat held
    {
    };
    if (::fstat(fd, &held) != 0 || !sameFile(held, found.st_dev, found.st_ino)
        || !syncFolderOf(path.c_str())) {
        ::close(fd);
        return false;
    }
    const std::lock_guard lock(g_syncedMutex);
    if (g_synced.size() >= kSyncedHeld && !g_synced.contains(path)) {
        ::close(g_synced.begin()->second.fd);
        g_synced.erase(g_synced.begin());
    }
    SyncedJournal &entry = g_synced[path];
    if (entry.fd >= 0) {
        ::close(entry.fd);
    }
    entry = {fd, held.st_dev, held.st_ino};
    return true;
}

// A rollback journal that is there already is opened without the create flag,
// once its folder entry is known synced (syncing it here the first time), so
// SQLite does not sync the folder at the commit. A journal that is not there,
// or that cannot be opened so, is opened the default way: SQLite creates it and
// syncs the folder.
int openMainJournal(const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    const std::string path(name);
    struct stat found
    {
    };
    if (::stat(name, &found) == 0 && S_ISREG(found.st_mode)
        && (entrySynced(path, found) || syncEntry(path, found))) {
        // The journal may vanish after the check (a program that deletes its
        // journals): the open then fails, and the default one creates it.
        if (g_base->xOpen(g_base, name, file, flags & ~SQLITE_OPEN_CREATE, outFlags) == SQLITE_OK) {
            return SQLITE_OK;
        }
    }
    return g_base->xOpen(g_base, name, file, flags, outFlags);
}

int openFile(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    if (name && (flags & SQLITE_OPEN_MAIN_DB)) {
        return openDatabaseFile(g_base, name, file, flags, outFlags);
    }
    if (name && (flags & SQLITE_OPEN_CREATE)) {
        if (flags & SQLITE_OPEN_SUPER_JOURNAL) {
            return openSuperJournal(name, file, flags, outFlags);
        }
        if ((flags & SQLITE_OPEN_MAIN_JOURNAL) && !(flags & SQLITE_OPEN_DELETEONCLOSE)) {
            return openMainJournal(name, file, flags, outFlags);
        }
    }
    return g_base->xOpen(g_base, name, file, flags, outFlags);
}

bool registerLayer()
{
    g_base = sqlite3_vfs_find(nullptr);
    if (!g_base) {
        return false;
    }
    // Every other member is the default layer's own; its functions read only
    // fields copied here with them. Every file gets room for the main file's
    // wrapper; every other file uses only the base layer's part.
    g_layer = *g_base;
    g_layer.pNext = nullptr;
    g_layer.zName = "ris-files";
    g_layer.szOsFile = wrappedFileSize(g_base->szOsFile);
    g_layer.xOpen = openFile;
    return sqlite3_vfs_register(&g_layer, 1) == SQLITE_OK;
}

} // namespace

void installFileLayer()
{
    [[maybe_unused]] static const bool installed = registerLayer();
}

} // namespace db::detail
