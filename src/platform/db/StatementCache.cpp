#include "platform/db/StatementCache.h"

#include <QSqlQuery>

#include <array>

namespace db::detail {

StatementCache::StatementCache(std::size_t capacity)
    : m_capacity(capacity)
{}

StatementCache::~StatementCache() = default;

bool StatementCache::keeps(const QString &sql)
{
    if (sql.contains(u'*')) {
        return false;
    }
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
    std::unique_ptr<QSqlQuery> q = std::move(it->second.query);
    m_kept.erase(it);
    return q;
}

void StatementCache::keep(const QString &sql, qsizetype values, std::unique_ptr<QSqlQuery> q)
{
    // Reset: it holds no read lock and no row while it waits.
    q->finish();
    if (m_kept.size() >= m_capacity && !m_kept.contains(sql)) {
        auto oldest = m_kept.begin();
        for (auto it = m_kept.begin(); it != m_kept.end(); ++it) {
            if (it->second.used < oldest->second.used) {
                oldest = it;
            }
        }
        m_kept.erase(oldest);
    }
    m_kept.insert_or_assign(sql, Kept{std::move(q), values, ++m_clock});
}

void StatementCache::clear()
{
    m_kept.clear();
}

} // namespace db::detail
