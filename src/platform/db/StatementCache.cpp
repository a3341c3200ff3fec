#include "platform/db/StatementCache.h"

#include "platform/db/SqlText.h"
#include "platform/db/SqliteRows.h"

#include <QSqlQuery>

#include <array>
#include <sqlite3.h>

namespace db::detail {

namespace {

// The sum of the data versions of the connection's files, when no transaction
// is open; nullopt inside one. A file's data version grows whenever the
// connection commits a change to it or finds, as it reads it, a change another
// connection made.
std::optional<quint64> dataVersions(sqlite3 *db)
{
    if (!db || !sqlite3_get_autocommit(db)) {
        return std::nullopt;
    }
    quint64 sum = 0;
    for (int i = 0; const char *name = sqlite3_db_name(db, i); ++i) {
        unsigned int version = 0;
        if (sqlite3_file_control(db, name, SQLITE_FCNTL_DATA_VERSION, &version) == SQLITE_OK) {
            sum += version;
        }
    }
    return sum;
}

std::optional<quint64> dataVersionsOf(const QSqlQuery &q)
{
    sqlite3_stmt *s = statementHandle(q);
    return dataVersions(s ? sqlite3_db_handle(s) : nullptr);
}

// Skips the quoted text or comment that begins at i, if one does, SQLite's
// bracketed and backquoted names too: the index after it, or i itself.
qsizetype afterQuoteOrComment(const QString &sql, qsizetype i)
{
    if (const qsizetype end = endOfQuotedOrComment(sql, i); end != i) {
        return end;
    }
    const QChar c = sql.at(i);
    if (c != u'[' && c != u'`') {
        return i;
    }
    const qsizetype end = sql.indexOf(c == u'[' ? u']' : c, i + 1);
    return end < 0 ? sql.size() : end + 1;
}

QChar nonSpace(const QString &sql, qsizetype i, int step)
{
    for (; i >= 0 && i < sql.size(); i += step) {
        if (!sql.at(i).isSpace()) {
            return sql.at(i);
        }
    }
    return {};
}

} // namespace

bool StatementCache::mayReadEveryColumn(const QString &sql)
{
    for (qsizetype i = 0; i < sql.size();) {
        if (const qsizetype after = afterQuoteOrComment(sql, i); after != i) {
            i = after;
            continue;
        }
        // COUNT(*) counts rows; any other "*" may stand for a table's columns.
        if (sql.at(i) == u'*'
            && !(nonSpace(sql, i - 1, -1) == u'(' && nonSpace(sql, i + 1, 1) == u')')) {
            return true;
        }
        ++i;
    }
    return false;
}

StatementCache::StatementCache(std::size_t capacity)
    : m_capacity(capacity)
{}

StatementCache::~StatementCache() = default;

bool StatementCache::keeps(const QString &sql)
{
    qsizetype start = 0;
    while (start < sql.size() && sql.at(start).isSpace()) {
        ++start;
    }
    qsizetype end = start;
    while (end < sql.size() && sql.at(end).isLetter()) {
        ++end;
    }
    static constexpr std::array<QStringView, 13> kKept{u"SELECT",
                                                       u"INSERT",
                                                       u"UPDATE",
                                                       u"DELETE",
                                                       u"WITH",
                                                       u"REPLACE",
                                                       u"VALUES",
                                                       u"BEGIN",
                                                       u"COMMIT",
                                                       u"END",
                                                       u"ROLLBACK",
                                                       u"SAVEPOINT",
                                                       u"RELEASE"};
    const QStringView word = QStringView(sql).mid(start, end - start);
    for (const QStringView data : kKept) {
        if (word.compare(data, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

std::unique_ptr<QSqlQuery> StatementCache::take(const QString &sql, qsizetype values)
{
    const auto it = m_kept.find(sql);
    if (it == m_kept.end() || it->second.values != values) {
        return nullptr;
    }
    Kept kept = std::move(it->second);
    m_kept.erase(it);
    if (kept.dataVersions && dataVersionsOf(*kept.query) != kept.dataVersions) {
        return nullptr;
    }
    return std::move(kept.query);
}

void StatementCache::keep(const QString &sql, qsizetype values, std::unique_ptr<QSqlQuery> q)
{
    // Reset: it holds no read lock, no row and no values while it waits.
    if (sqlite3_stmt *s = statementHandle(*q)) {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    q->finish();
    std::optional<quint64> versions;
    if (readsEveryColumn(sql)) {
        versions = dataVersionsOf(*q);
        if (!versions) {
            return;
        }
    }
    if (m_kept.size() >= m_capacity && !m_kept.contains(sql)) {
        auto oldest = m_kept.begin();
        for (auto it = m_kept.begin(); it != m_kept.end(); ++it) {
            if (it->second.used < oldest->second.used) {
                oldest = it;
            }
        }
        m_kept.erase(oldest);
    }
    m_kept.insert_or_assign(sql, Kept{std::move(q), values, ++m_clock, versions});
}

bool StatementCache::readsEveryColumn(const QString &sql)
{
    if (const auto it = m_everyColumn.find(sql); it != m_everyColumn.end()) {
        return it->second;
    }
    if (m_everyColumn.size() >= 8 * m_capacity) {
        m_everyColumn.clear(); // texts built for their values would pile up
    }
    return m_everyColumn.emplace(sql, mayReadEveryColumn(sql)).first->second;
}

void StatementCache::clear()
{
    m_kept.clear();
}

} // namespace db::detail
