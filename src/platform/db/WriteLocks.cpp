#include "platform/db/WriteLocks.h"

#include "platform/db/SqliteRows.h"
#include "platform/db/WritersLine.h"
#include "platform/db/WritersLockRelease.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>
#include <array>
#include <chrono>
#include <sqlite3.h>
#include <thread>

using namespace Qt::StringLiterals;

namespace db::detail {

namespace {

class ReadOutRows final : public RowSource
{
public:
    explicit ReadOutRows(RowSource &rows)
        : m_names(rows.names())
        , m_changed(rows.rowsAffected())
    {
        while (rows.next()) {
            QVariantList row;
            row.reserve(m_names.size());
            for (int i = 0; i < m_names.size(); ++i) {
                row.append(rows.value(i));
            }
            m_rows.append(std::move(row));
        }
    }
    QStringList names() const override { return m_names; }
    bool next() override { return ++m_at < m_rows.size(); }
    QVariant value(int i) const override
    {
        return m_at >= 0 && m_at < m_rows.size() ? m_rows.at(m_at).value(i) : QVariant();
    }
    int rowsAffected() const override { return m_changed; }

private:
    QStringList m_names;
    QList<QVariantList> m_rows;
    qsizetype m_at = -1;
    int m_changed;
};

// The sleeps, in microseconds, before each retry of a lock another connection
// holds; the last repeats. A writer first waits for its turn in the line of
// writers (WritersLine.h); what it still waits for after that (a writer outside
// the line, a file a reader holds) it waits for as SQLite's own wait does, ever
// longer, so that it does not keep taking the holder's time. The holder of the writers' lock waits only for
// readers to let go of a file it commits, or of the main file, which a waiting
// writer reads for a moment as it tries for the lock. It retries within a
// millisecond: every other writer waits behind it, and sleeping whole
// milliseconds, as SQLite's own wait does, it kept them all waiting on a file
// already free.
constexpr std::array kWaitsUs{
    1000, 2000, 5000, 10000, 15000, 20000, 25000, 25000, 25000, 50000, 50000, 100000};
constexpr std::array kHolderFirstWaitsUs{100, 200, 500};

qint64 waitBeforeRetryUs(bool holder, int count)
{
    const auto first = holder ? int(kHolderFirstWaitsUs.size()) : 0;
    if (count < first) {
        return kHolderFirstWaitsUs[std::size_t(count)];
    }
    return kWaitsUs[std::min(std::size_t(count - first), kWaitsUs.size() - 1)];
}

int busyWait(void *handle, int count)
{
    const bool holder
        = sqlite3_txn_state(static_cast<sqlite3 *>(handle), "main") == SQLITE_TXN_WRITE;
    qint64 waitedUs = 0;
    for (int i = 0; i < count; ++i) {
        waitedUs += waitBeforeRetryUs(holder, i);
    }
    const qint64 leftUs = qint64(kLockWaitMs) * 1000 - waitedUs;
    if (leftUs <= 0) {
        return 0;
    }
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::min(waitBeforeRetryUs(holder, count), leftUs)));
    return 1;
}

} // namespace

void waitForLocks(sqlite3 *handle, bool wait)
{
    if (wait) {
        sqlite3_busy_handler(handle, busyWait, handle);
    } else {
        sqlite3_busy_handler(handle, nullptr, nullptr);
    }
}

bool statementWrites(const QSqlQuery &q)
{
    sqlite3_stmt *s = statementHandle(q);
    if (!s || sqlite3_stmt_readonly(s)) {
        return false;
    }
    // Settings and VACUUM run as they are: some take effect, or run at all,
    // only outside a transaction.
    const QByteArray text = QByteArray(sqlite3_sql(s)).trimmed().left(6).toUpper();
    return !text.startsWith("PRAGMA") && !text.startsWith("VACUUM");
}

bool holdsWritersLock(const QSqlDatabase &db)
{
    sqlite3 *handle = sqliteHandle(db);
    return handle && sqlite3_txn_state(handle, "main") == SQLITE_TXN_WRITE;
}

QSqlError takeWritersLock(QSqlDatabase &db, std::unique_ptr<QSqlQuery> &lock, bool wait)
{
    sqlite3 *handle = sqliteHandle(db);
    WritersLine *line = writersLineOf(handle);
    const QSqlError busy(QString(),
                         u"database is locked"_s,
                         QSqlError::StatementError,
                         QString::number(SQLITE_BUSY));
    if (line && !wait && line->othersInLine()) {
        return busy;
    }
    // A connection still reading a file waits for the lock as it is: standing
    // in the line, it could keep the writer ahead from committing that file.
    if (line && wait && sqlite3_txn_state(handle, nullptr) == SQLITE_TXN_NONE
        && !line->waitForTurn(std::chrono::steady_clock::now()
                              + std::chrono::milliseconds(kLockWaitMs))) {
        line->leave();
        return busy;
    }
    if (!wait && handle) {
        waitForLocks(handle, false);
    }
    if (!lock) {
        lock = std::make_unique<QSqlQuery>(db);
        lock->setForwardOnly(true);
        if (!lock->prepare(kWritersLockStatement.toString())) {
            const QSqlError e = lock->lastError();
            lock.reset();
            if (!wait && handle) {
                waitForLocks(handle, true);
            }
            if (line) {
                line->leave();
            }
            return e;
        }
    }
    const bool ok = lock->exec();
    if (!wait && handle) {
        waitForLocks(handle, true);
    }
    if (!ok && line) {
        line->leave();
    }
    return ok ? QSqlError() : lock->lastError();
}

std::unique_ptr<RowSource> readOut(RowSource &rows)
{
    return std::make_unique<ReadOutRows>(rows);
}

} // namespace db::detail
