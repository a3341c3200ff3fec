#include "platform/db/WriteLocks.h"

#include "platform/db/SqliteRows.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace db::detail {

namespace {

sqlite3 *connectionHandle(const QSqlDatabase &db)
{
    const QVariant h = db.driver()->handle();
    return h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0
               ? *static_cast<sqlite3 *const *>(h.constData())
               : nullptr;
}

class ReadOutRows final : public RowSource
{
public:
    explicit ReadOutRows(QSqlQuery &q)
        : m_changed(q.numRowsAffected())
    {
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i) {
            m_names.append(rec.fieldName(i));
        }
        while (q.next()) {
            QVariantList row;
            row.reserve(m_names.size());
            for (int i = 0; i < m_names.size(); ++i) {
                row.append(q.value(i));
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

} // namespace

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
    sqlite3 *handle = connectionHandle(db);
    return handle && sqlite3_txn_state(handle, "main") == SQLITE_TXN_WRITE;
}

QSqlError takeWritersLock(QSqlDatabase &db, bool wait, int busyTimeoutMs)
{
    sqlite3 *handle = connectionHandle(db);
    if (!wait && handle) {
        sqlite3_busy_timeout(handle, 0);
    }
    QSqlQuery q(db);
    // Opens a write transaction on the main file and changes nothing in it: a
    // file that is not in auto-vacuum mode has nothing to give back.
    const bool ok = q.exec(u"PRAGMA main.incremental_vacuum"_s);
    if (!wait && handle) {
        sqlite3_busy_timeout(handle, busyTimeoutMs);
    }
    return ok ? QSqlError() : q.lastError();
}

std::unique_ptr<RowSource> readOut(QSqlQuery &q)
{
    return std::make_unique<ReadOutRows>(q);
}

} // namespace db::detail
