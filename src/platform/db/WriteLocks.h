// How a transaction of the embedded database takes its write locks.
//
// A transaction holds the write lock of a file only once it writes there, so a
// commit that changed one file syncs that file alone; SQLite writes a
// super-journal only when two or more files changed. Writers still save one at a
// time: each first takes the writers' lock, the write lock of the main file
// (which holds no tables and is never changed), before it writes any file.
// Holding it, a writer never finds another's write lock on a file it reads and
// then writes, and no two writers wait for each other's read locks at commit.
#pragma once

#include "platform/db/RowSource.h"

#include <QSqlError>
#include <QStringView>

#include <memory>

class QSqlDatabase;
class QSqlQuery;
struct sqlite3;

namespace db::detail {

// Whether a prepared statement may change a file (BEGIN, COMMIT and the
// savepoint statements do not). Settings (PRAGMA) and VACUUM count as not
// writing: they run as they are, outside any transaction of the layer's.
bool statementWrites(const QSqlQuery &q);

// Whether the connection's open transaction holds the writers' lock.
bool holdsWritersLock(const QSqlDatabase &db);

// How long a connection waits for a lock another one holds before it fails
// (SQLITE_BUSY): a save waits for the others rather than fail, as a commit over
// several files syncs each of them, and on a slow disk eight processes saving
// at once kept one of them waiting longer than ten seconds.
inline constexpr int kLockWaitMs = 60000;

// Makes the connection wait up to kLockWaitMs for a lock another connection
// holds (see WriteLocks.cpp for how), or with wait false refuse it at once.
void waitForLocks(sqlite3 *handle, bool wait);

// The statement that takes the writers' lock: it opens a write transaction on
// the main file and changes nothing there (a file that is not in auto-vacuum
// mode has nothing to give back).
inline constexpr QStringView kWritersLockStatement = u"PRAGMA main.incremental_vacuum";

// Takes the writers' lock for the transaction the connection has open. With
// wait false, a lock another connection holds is refused at once (SQLITE_BUSY)
// instead of waited for. An invalid error when the lock is held. lock is the
// connection's kWritersLockStatement, kept by the caller from one save to the
// next; when null it is prepared here, once the writer's turn has come (a
// statement prepared earlier could read the schema, and so hold a read lock,
// before the writer stands in the line).
QSqlError takeWritersLock(QSqlDatabase &db, std::unique_ptr<QSqlQuery> &lock, bool wait);

// A statement's columns, rows and changed-row count read out whole, so that the
// transaction it ran in can end before its caller walks them.
std::unique_ptr<RowSource> readOut(RowSource &rows);

} // namespace db::detail
