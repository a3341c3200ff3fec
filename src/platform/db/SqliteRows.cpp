#include "platform/db/SqliteRows.h"

#include "platform/db/RepeatedTexts.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>

#include <sqlite3.h>
#include <stdexcept>

using namespace Qt::StringLiterals;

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

// Whether the driver would bind the value as NULL: none, or a null text or bytes.
bool isNullValue(const QVariant &v)
{
    if (v.isNull()) {
        return true;
    }
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString *>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(v.constData())->isNull();
    default:
        return false;
    }
}

// Binds a value as the driver does: bytes as a blob, whole numbers as integers,
// a double as a real, anything else as its text.
int bindValue(sqlite3_stmt *s, int i, const QVariant &v)
{
    if (isNullValue(v)) {
        return sqlite3_bind_null(s, i);
    }
    switch (v.typeId()) {
    case QMetaType::QByteArray: {
        const auto *bytes = static_cast<const QByteArray *>(v.constData());
        return sqlite3_bind_blob64(
            s, i, bytes->constData(), sqlite3_uint64(bytes->size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(s, i, v.toInt());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(s, i, v.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(s, i, v.toDouble());
    default: {
        const QByteArray utf8 = v.toString().toUtf8();
        return sqlite3_bind_text64(
            s, i, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
}

class SqliteRows final : public RowSource
{
public:
    SqliteRows(std::unique_ptr<QSqlQuery> q, StepFailed failed, QueryDone done)
        : m_query(std::move(q))
        , m_failed(std::move(failed))
        , m_done(std::move(done))
        , m_statement(statementHandle(*m_query))
    {}
    ~SqliteRows() override
    {
        if (m_done && !m_broken) {
            m_done(std::move(m_query));
        }
    }

    // Binds the values and steps to the first row, or to the end.
    void start(const QVariantList &values)
    {
        if (!m_statement) {
            // Nothing to run (a text of comments only): the driver says so.
            if (!m_query->exec()) {
                fail(m_query->lastError());
            }
            m_state = State::Done;
            return;
        }
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
        if (sqlite3_bind_parameter_count(m_statement) != values.size()) {
            fail(QSqlError(u"Parameter count mismatch"_s, QString(), QSqlError::StatementError));
        }
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (const int rc = bindValue(m_statement, int(i) + 1, values.at(i)); rc != SQLITE_OK) {
                failStep(u"Unable to bind parameters"_s, rc);
            }
        }
        m_state = State::Starting;
        if (step()) {
            m_state = State::FirstRow;
        }
    }

    QStringList names() const override { return m_names; }

    bool next() override
    {
        switch (m_state) {
        case State::FirstRow:
            // Stepped to when the statement ran; SQLite still stands on it.
            m_state = State::OnRow;
            return true;
        case State::OnRow:
            return step();
        default:
            return false;
        }
    }

    QVariant value(int i) const override
    {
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
        if (m_state == State::OnRow && i >= 0 && i < m_columns) {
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
        if (m_state == State::OnRow && i >= 0 && i < m_columns) {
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

    int rowsAffected() const override
    {
        return m_statement ? sqlite3_changes(sqlite3_db_handle(m_statement))
                           : m_query->numRowsAffected();
    }

private:
    enum class State { BeforeFirst, Starting, FirstRow, OnRow, Done };

    // Steps to the next row: true on one, false at the end (the statement is
    // reset, ending its read, as the driver does); any other answer fails.
    bool step()
    {
        const int rc = sqlite3_step(m_statement);
        if (m_state == State::Starting && (rc == SQLITE_ROW || rc == SQLITE_DONE)) {
            // The columns of the statement as it ran, prepared again by SQLite
            // if its tables changed since it was prepared.
            takeColumns(sqlite3_column_count(m_statement));
        } else if (rc == SQLITE_ROW && sqlite3_column_count(m_statement) != m_columns) {
            // Not seen within one read, whose tables hold still; never read a
            // row wider than the one the walk began with.
            sqlite3_reset(m_statement);
            fail(QSqlError(u"Unable to fetch row"_s,
                           u"the table's columns changed while its rows were read;"
                           u" read them again"_s,
                           QSqlError::StatementError,
                           QString::number(SQLITE_SCHEMA)));
        }
        if (rc == SQLITE_ROW) {
            return true;
        }
        if (rc == SQLITE_DONE) {
            sqlite3_reset(m_statement);
            m_state = State::Done;
            return false;
        }
        failStep(u"Unable to fetch row"_s, rc);
    }

    void takeColumns(int columns)
    {
        m_columns = columns;
        m_texts = std::make_unique<RepeatedTexts>(columns);
        m_names.clear();
        m_names.reserve(columns);
        for (int i = 0; i < columns; ++i) {
            // Named as the driver names them, without double quotes.
            m_names.append(QString::fromUtf8(sqlite3_column_name(m_statement, i)).remove(u'"'));
        }
    }

    [[noreturn]] void failStep(const QString &what, int rc)
    {
        const QString message = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_statement)));
        sqlite3_reset(m_statement);
        fail(QSqlError(what, message, QSqlError::StatementError, QString::number(rc)));
    }

    [[noreturn]] void fail(const QSqlError &e)
    {
        m_broken = true;
        m_state = State::Done;
        m_failed(e);
        // The caller's handler throws; should it not, nothing is read past here.
        throw std::logic_error("a failed step was not raised");
    }

    // A text field's UTF-8 bytes, valid until the statement moves on.
    QByteArrayView utf8View(int i) const
    {
        // The pointer first, then the length: SQLite's documented order.
        const char *data = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, i));
        return QByteArrayView(data, sqlite3_column_bytes(m_statement, i));
    }

    QString utf8Text(int i) const { return m_texts->text(i, utf8View(i)); }

    std::unique_ptr<QSqlQuery> m_query;
    StepFailed m_failed;
    QueryDone m_done;
    sqlite3_stmt *m_statement;
    int m_columns = 0; // as the statement ran
    QStringList m_names;
    mutable std::unique_ptr<RepeatedTexts> m_texts;
    State m_state = State::BeforeFirst;
    bool m_broken = false; // a step failed: the statement is not kept
};

} // namespace

std::unique_ptr<RowSource> sqliteRows(std::unique_ptr<QSqlQuery> q,
                                      const QVariantList &values,
                                      StepFailed failed,
                                      QueryDone done)
{
    auto rows = std::make_unique<SqliteRows>(std::move(q), std::move(failed), std::move(done));
    rows->start(values);
    return rows;
}

} // namespace db::detail
