#include "database/generate/BatchInsert.h"

#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

// Rows written by one multi-row INSERT on PostgreSQL, where a statement costs a
// round trip. Qt hands SQLite the values by placeholder name, and SQLite finds
// each name by a walk over the statement's names, so there one single-row
// INSERT is prepared once and run for every row.
constexpr int kRowsPerStatement = 25;

} // namespace

BatchInsert::BatchInsert(db::Connection &c, const QString &table, const QStringList &columns)
    : m_c(c)
    , m_sqlite(c.engine() == db::Engine::Sqlite)
    , m_head(u"INSERT INTO "_s + table + u" ("_s + columns.join(u", "_s) + u") VALUES "_s)
{
    QStringList marks(columns.size(), u"?"_s);
    m_rowMarks = u'(' + marks.join(u", "_s) + u')';
}

void BatchInsert::add(const QVariantList &row)
{
    m_rows.append(row);
    if (!m_sqlite && m_rows.size() == kRowsPerStatement) {
        flush();
    }
}

void BatchInsert::flush()
{
    if (m_rows.isEmpty()) {
        return;
    }
    if (m_sqlite) {
        m_c.executeEach(m_head + m_rowMarks, m_rows);
    } else {
        if (m_rows.size() != m_preparedRows) {
            m_sql = m_head + QStringList(m_rows.size(), m_rowMarks).join(u", "_s);
            m_preparedRows = int(m_rows.size());
        }
        QVariantList values;
        for (const auto &row : std::as_const(m_rows)) {
            values += row;
        }
        m_c.execute(m_sql, values);
    }
    m_rows.clear();
}

} // namespace database
