#include "platform/db/SqliteRows.h"

#include "platform/db/RepeatedTexts.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

namespace db::detail {

sqlite3_stmt *statementHandle(const QSqlQuery &q)
{
    const QSqlResult *result = q.result();
    const QVariant h = result ? result->handle() : QVariant();
    return h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0
               ? *static_cast<sqlite3_stmt *const *>(h.constData())
               : nullptr;
}

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    if (!db.isValid() || !db.isOpen()) {
        return nullptr;
    }
    const QVariant h = db.driver()->handle();
    return h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0
               ? *static_cast<sqlite3 *const *>(h.constData())
               : nullptr;
}

namespace {

class SqliteRows final : public RowSource
{
public:
    SqliteRows(std::unique_ptr<QSqlQuery> q, QueryDone done)
        : m_query(std::move(q))
        , m_done(std::move(done))
        , m_statement(statementHandle(*m_query))
        , m_columns(m_statement ? sqlite3_column_count(m_statement) : 0)
    {}
    ~SqliteRows() override
    {
        if (m_done) {
            m_done(std::move(m_query));
        }
    }

    QStringList names() const override
    {
        const QSqlRecord rec = m_query->record();
        QStringList list;
        list.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i) {
            list.append(rec.fieldName(i));
        }
        return list;
    }

    bool next() override
    {
        if (m_state == State::Done) {
            return false;
        }
        if (m_state == State::BeforeFirst || !m_statement) {
            // The driver stepped to the first row when it executed the
            // statement; it hands that row over without stepping again, and
            // SQLite still stands on it.
            m_state = m_query->next() ? State::OnRow : State::Done;
            return m_state == State::OnRow;
        }
        const int rc = sqlite3_step(m_statement);
        if (rc == SQLITE_ROW) {
            return true;
        }
        // The end, or a failure the driver would also have ended the walk on;
        // reset as the driver does, which ends the statement's read.
        sqlite3_reset(m_statement);
        m_state = State::Done;
        return false;
    }

    QVariant value(int i) const override
    {
        if (!m_statement) {
            return m_query->value(i);
        }
        if (m_state != State::OnRow || i < 0 || i >= m_columns) {
            return {};
        }
        switch (sqlite3_column_type(m_statement, i)) {
        case SQLITE_INTEGER:
            return QVariant(qlonglong(sqlite3_column_int64(m_statement, i)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(m_statement, i));
        case SQLITE_NULL:
            return QVariant(QMetaType::fromType<QString>());
        case SQLITE_BLOB: {
            const char *data = static_cast<const char *>(sqlite3_column_blob(m_statement, i));
            return QVariant(QByteArray(data, sqlite3_column_bytes(m_statement, i)));
        }
        default:
            return QVariant(utf8Text(i));
        }
    }

    QString text(int i) const override
    {
        if (m_statement && m_state == State::OnRow && i >= 0 && i < m_columns) {
            switch (sqlite3_column_type(m_statement, i)) {
            case SQLITE_TEXT:
                return utf8Text(i);
            case SQLITE_NULL:
                return {};
            default:
                break;
            }
        }
        return RowSource::text(i);
    }

    LocalDateTime localDateTime(int i) const override
    {
        if (m_statement && m_state == State::OnRow && i >= 0 && i < m_columns) {
            switch (sqlite3_column_type(m_statement, i)) {
            case SQLITE_TEXT:
                if (const auto read = localDateTimeOfUtf8(utf8View(i))) {
                    return *read;
                }
                break;
            case SQLITE_NULL:
                return {};
            default:
                break;
            }
        }
        return RowSource::localDateTime(i);
    }

    int rowsAffected() const override { return m_query->numRowsAffected(); }

private:
    enum class State { BeforeFirst, OnRow, Done };

    // A text field's UTF-8 bytes, valid until the statement moves on.
    QByteArrayView utf8View(int i) const
    {
        // The pointer first, then the length: SQLite's documented order.
        const char *data = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, i));
        return QByteArrayView(data, sqlite3_column_bytes(m_statement, i));
    }

    QString utf8Text(int i) const { return m_texts.text(i, utf8View(i)); }

    std::unique_ptr<QSqlQuery> m_query;
    QueryDone m_done;
    sqlite3_stmt *m_statement;
    int m_columns; // a prepared statement's columns do not change
    mutable RepeatedTexts m_texts{m_columns};
    State m_state = State::BeforeFirst;
};

} // namespace

std::unique_ptr<RowSource> sqliteRows(std::unique_ptr<QSqlQuery> q, QueryDone done)
{
    return std::make_unique<SqliteRows>(std::move(q), std::move(done));
}

} // namespace db::detail
