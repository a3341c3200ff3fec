#include "platform/db/PgSession.h"

#include "platform/base/ErrorNumbers.h"
#include "platform/db/Error.h"
#include "platform/db/RepeatedTexts.h"
#include "platform/db/SqlText.h"
#include "platform/db/TextTooLong.h"

#include <QDate>
#include <QDateTime>

#include <cctype>
#include <cmath>
#include <libpq-fe.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace db::detail {

namespace {

// Type numbers of the server's built-in types (pg_type.oid), fixed since 7.x.
enum : Oid {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kOid = 26,
    kFloat4 = 700,
    kFloat8 = 701,
    kDate = 1082,
    kTime = 1083,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kNumeric = 1700,
};

QMetaType metaTypeOf(Oid type)
{
    switch (type) {
    case kBool:
        return QMetaType::fromType<bool>();
    case kBytea:
        return QMetaType::fromType<QByteArray>();
    case kInt8:
        return QMetaType::fromType<qlonglong>();
    case kInt2:
    case kInt4:
    case kOid:
        return QMetaType::fromType<int>();
    case kFloat4:
    case kFloat8:
    case kNumeric:
        return QMetaType::fromType<double>();
    case kDate:
        return QMetaType::fromType<QDate>();
    case kTime:
        return QMetaType::fromType<QTime>();
    case kTimestamp:
    case kTimestampTz:
        return QMetaType::fromType<QDateTime>();
    default:
        return QMetaType::fromType<QString>();
    }
}

// The number written in text[from, from + n) in ASCII digits; -1 when any is not one.
int digitsAt(QLatin1StringView text, qsizetype from, qsizetype n)
{
    int value = 0;
    for (qsizetype i = from; i < from + n; ++i) {
        const char c = text.at(i).toLatin1();
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// "YYYY-MM-DD" at the start of text, as QDate::fromString(..., Qt::ISODate) reads
// it; other forms (years beyond four digits, "BC", "infinity") go to Qt itself.
// Read digit by digit, it costs no text conversion on each field of a long list.
QDate parseDate(QLatin1StringView text, qsizetype length)
{
    if (length == 10 && text.size() >= 10 && text.at(4).toLatin1() == '-'
        && text.at(7).toLatin1() == '-') {
        const int y = digitsAt(text, 0, 4);
        const int m = digitsAt(text, 5, 2);
        const int d = digitsAt(text, 8, 2);
        if (y >= 0 && m >= 0 && d >= 0) {
            return QDate(y, m, d);
        }
    }
    return QDate::fromString(QString(text.left(length)), Qt::ISODate);
}

// "HH:MM:SS[.ffffff]" at the start of text; the rest (a zone offset) is left in rest.
QTime parseTime(QLatin1StringView text, QLatin1StringView *rest)
{
    if (text.size() < 8) {
        return {};
    }
    // Two digits read as QLatin1StringView::toInt() reads them; anything else
    // (a sign, a blank) is left to it.
    const auto twoDigits = [&](qsizetype from) {
        const int n = digitsAt(text, from, 2);
        return n >= 0 ? n : QLatin1StringView(text.mid(from, 2)).toInt();
    };
    const int h = twoDigits(0);
    const int m = twoDigits(3);
    const int s = twoDigits(6);
    qsizetype i = 8;
    int ms = 0;
    if (i < text.size() && text.at(i) == u'.') {
        ++i;
        int scale = 100;
        for (; i < text.size() && QChar(text.at(i)).isDigit(); ++i) {
            ms += scale * (text.at(i).toLatin1() - '0');
            scale /= 10;
        }
    }
    if (rest) {
        *rest = text.mid(i);
    }
    return QTime(h, m, s, ms);
}

// "+HH[:MM[:SS]]" or "-HH..." as seconds east of UTC.
int parseOffset(QLatin1StringView text)
{
    if (text.isEmpty() || (text.at(0) != u'+' && text.at(0) != u'-')) {
        return 0;
    }
    const int sign = text.at(0) == u'-' ? -1 : 1;
    const auto parts = QString(text.mid(1)).split(u':');
    int seconds = 0;
    int scale = 3600;
    for (const QString &p : parts) {
        seconds += scale * p.toInt();
        scale /= 60;
    }
    return sign * seconds;
}

// A field in the server's text form, as the same Qt type on every run.
QVariant decode(Oid type, const char *data, int length)
{
    const QLatin1StringView latin(data, length);
    switch (type) {
    case kBool:
        return QVariant(length > 0 && data[0] == 't');
    case kBytea: {
        const QByteArray raw = QByteArray::fromRawData(data, length);
        if (raw.startsWith("\\x")) {
            return QVariant(QByteArray::fromHex(raw.mid(2)));
        }
        return QVariant(QByteArray(data, length));
    }
    case kInt8:
        return QVariant(QByteArray::fromRawData(data, length).toLongLong());
    case kInt2:
    case kInt4:
    case kOid:
        return QVariant(QByteArray::fromRawData(data, length).toInt());
    case kFloat4:
    case kFloat8:
    case kNumeric: {
        bool ok = false;
        const double d = QByteArray::fromRawData(data, length).toDouble(&ok);
        if (ok) {
            return QVariant(d);
        }
        if (latin == "Infinity"_L1) {
            return QVariant(HUGE_VAL);
        }
        if (latin == "-Infinity"_L1) {
            return QVariant(-HUGE_VAL);
        }
        return QVariant(std::nan(""));
    }
    case kDate:
        return QVariant(parseDate(latin, length));
    case kTime:
        return QVariant(parseTime(latin, nullptr));
    case kTimestamp:
    case kTimestampTz: {
        if (length < 19) {
            return QVariant(QDateTime()); // infinity, -infinity
        }
        const QDate d = parseDate(latin, 10);
        QLatin1StringView rest;
        const QTime t = parseTime(latin.mid(11), &rest);
        if (type == kTimestamp) {
            return QVariant(QDateTime(d, t));
        }
        return QVariant(QDateTime(d, t, Qt::OffsetFromUTC, parseOffset(rest)).toLocalTime());
    }
    default:
        return QVariant(QString::fromUtf8(data, length));
    }
}

class PgRows final : public RowSource
{
public:
    explicit PgRows(PGresult *result)
        : m_result(result)
        , m_rows(PQntuples(result))
        , m_columns(PQnfields(result))
    {
        m_types.reserve(size_t(m_columns));
        for (int i = 0; i < m_columns; ++i) {
            m_types.push_back(PQftype(result, i));
        }
    }
    ~PgRows() override { PQclear(m_result); }
    PgRows(const PgRows &) = delete;
    PgRows &operator=(const PgRows &) = delete;

    QStringList names() const override
    {
        QStringList list;
        list.reserve(m_columns);
        for (int i = 0; i < m_columns; ++i) {
            list.append(QString::fromUtf8(PQfname(m_result, i)));
        }
        return list;
    }
    bool next() override
    {
        if (m_row + 1 >= m_rows) {
            m_row = m_rows;
            return false;
        }
        ++m_row;
        return true;
    }
    QVariant value(int i) const override
    {
        if (m_row < 0 || m_row >= m_rows || i < 0 || i >= m_columns) {
            return {};
        }
        const Oid type = m_types[size_t(i)];
        if (PQgetisnull(m_result, m_row, i)) {
            return QVariant(metaTypeOf(type));
        }
        if (metaTypeOf(type) == QMetaType::fromType<QString>()) {
            return QVariant(utf8Text(i));
        }
        return decode(type, PQgetvalue(m_result, m_row, i), PQgetlength(m_result, m_row, i));
    }
    QString text(int i) const override
    {
        if (m_row < 0 || m_row >= m_rows || i < 0 || i >= m_columns
            || metaTypeOf(m_types[size_t(i)]) != QMetaType::fromType<QString>()) {
            return RowSource::text(i);
        }
        if (PQgetisnull(m_result, m_row, i)) {
            return {};
        }
        return utf8Text(i);
    }
    // Dates and date-times without a QDateTime: decode()'s date and time, shown
    // as the local-time QDateTime made of them shows them. A zone's offset
    // (timestamptz) and the forms decode() leaves to Qt go through the variant.
    LocalDateTime localDateTime(int i) const override
    {
        if (m_row < 0 || m_row >= m_rows || i < 0 || i >= m_columns) {
            return RowSource::localDateTime(i);
        }
        if (PQgetisnull(m_result, m_row, i)) {
            return {};
        }
        const char *data = PQgetvalue(m_result, m_row, i);
        const int length = PQgetlength(m_result, m_row, i);
        const QLatin1StringView latin(data, length);
        switch (m_types[size_t(i)]) {
        case kDate:
            return shownLocal(parseDate(latin, length), QTime(0, 0));
        case kTimestamp:
            if (length >= 19) {
                return shownLocal(parseDate(latin, 10), parseTime(latin.mid(11), nullptr));
            }
            break;
        default:
            if (metaTypeOf(m_types[size_t(i)]) == QMetaType::fromType<QString>()) {
                if (const auto read = localDateTimeOfUtf8(QByteArrayView(data, length))) {
                    return *read;
                }
            }
            break;
        }
        return RowSource::localDateTime(i);
    }
    int rowsAffected() const override
    {
        const char *n = PQcmdTuples(m_result);
        return n && *n ? QByteArray(n).toInt() : 0;
    }

private:
    // A text field, as decode() reads it.
    QString utf8Text(int i) const
    {
        return m_texts.text(
            i, QByteArrayView(PQgetvalue(m_result, m_row, i), PQgetlength(m_result, m_row, i)));
    }

    PGresult *m_result;
    int m_row = -1;
    int m_rows;
    int m_columns;
    std::vector<Oid> m_types; // of the columns
    mutable RepeatedTexts m_texts{m_columns};
};

// The value of a parameter as the server's text input reads it.
QByteArray encode(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QByteArray:
        return "\\x" + v.toByteArray().toHex();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (std::isnan(d)) {
            return "NaN";
        }
        if (std::isinf(d)) {
            return d > 0 ? "Infinity" : "-Infinity";
        }
        return QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
    }
    default:
        return v.toString().toUtf8();
    }
}

QString firstLine(const char *message)
{
    return QString::fromUtf8(message).trimmed().section(u'\n', 0, 0).trimmed();
}

void ignoreNotice(void *, const char *) {}

// The first word of a statement, in upper case.
QByteArray firstWord(const QByteArray &text)
{
    qsizetype i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text.at(i)))) {
        ++i;
    }
    qsizetype end = i;
    while (end < text.size() && std::isalpha(static_cast<unsigned char>(text.at(end)))) {
        ++end;
    }
    return text.mid(i, end - i).toUpper();
}

// Statements worth preparing: those that read or write rows.
bool preparable(const QByteArray &word)
{
    return word == "SELECT" || word == "INSERT" || word == "UPDATE" || word == "DELETE"
           || word == "WITH" || word == "VALUES";
}

// A statement that changes the schema may change the columns a prepared
// statement returns, which the server then refuses to execute. A temporary
// table the session makes for itself changes none: it is new to every
// statement prepared before it, and the program names its own tables with
// their schema, so none can stand for one of them.
bool changesSchema(const QByteArray &text)
{
    const QByteArray word = firstWord(text);
    if (word == "CREATE") {
        const QByteArray words = text.simplified().toUpper();
        return !words.startsWith("CREATE TEMPORARY TABLE ")
               && !words.startsWith("CREATE TEMP TABLE ");
    }
    return word == "ALTER" || word == "DROP";
}

// The server's refusal to run a prepared statement whose columns a change of
// the schema by another session changed.
constexpr char kFeatureNotSupported[] = "0A000";

// Statements a session keeps, and of them prepared on the server.
constexpr qsizetype kKeptStatements = 1000;
constexpr int kPreparedStatements = 300;

bool succeeded(const PGresult *result)
{
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY;
}

} // namespace

QString numberPlaceholders(const QString &sql, int *count)
{
    QString out;
    out.reserve(sql.size() + 16);
    int n = 0;
    const qsizetype size = sql.size();
    qsizetype i = 0;
    const auto copyUntil = [&](qsizetype end) {
        out += QStringView(sql).mid(i, end - i);
        i = end;
    };
    while (i < size) {
        const QChar c = sql.at(i);
        if (const qsizetype skipped = endOfQuotedOrComment(sql, i); skipped != i) {
            copyUntil(skipped);
        } else if (c == u'$') {
            // A dollar-quoted body: $$...$$ or $tag$...$tag$.
            qsizetype j = i + 1;
            while (j < size && (sql.at(j).isLetterOrNumber() || sql.at(j) == u'_')) {
                ++j;
            }
            if (j < size && sql.at(j) == u'$' && (j == i + 1 || !sql.at(i + 1).isDigit())) {
                const QString tag = sql.mid(i, j - i + 1);
                const qsizetype end = sql.indexOf(tag, j + 1);
                copyUntil(end < 0 ? size : end + tag.size());
            } else {
                copyUntil(j);
            }
        } else if (c == u'?') {
            out += u'$' + QString::number(++n);
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    if (count) {
        *count = n;
    }
    return out;
}

PgSession::PgSession(const Location &location)
{
    const QByteArray host = location.host.toUtf8();
    const QByteArray port = QByteArray::number(location.port);
    const QByteArray name = location.database.toUtf8();
    const QByteArray user = location.user.toUtf8();
    std::vector<const char *> keys{"host",
                                   "port",
                                   "dbname",
                                   "connect_timeout",
                                   "client_encoding",
                                   "options",
                                   "application_name"};
    std::vector<const char *> values{host.constData(),
                                     port.constData(),
                                     name.constData(),
                                     "10",
                                     "UTF8",
                                     // A prepared statement keeps one plan for
                                     // any values once the server finds it no
                                     // dearer than one planned for the values
                                     // (its own default): planning the
                                     // statements again at every run took most
                                     // of the server's time.
                                     "-c DateStyle=ISO,YMD -c bytea_output=hex"
                                     " -c plan_cache_mode=auto",
                                     "radiology"};
    if (!user.isEmpty()) {
        keys.push_back("user");
        values.push_back(user.constData());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    // expand_dbname 0: a database name is only ever a name, never a connection string.
    m_conn = PQconnectdbParams(keys.data(), values.data(), 0);
    if (!m_conn || PQstatus(m_conn) != CONNECTION_OK) {
        QString why = m_conn ? firstLine(PQerrorMessage(m_conn)) : u"out of memory"_s;
        // The server names the role in some refusals; what stands before "@" in a
        // location is never shown.
        if (!location.user.isEmpty()) {
            why.replace(u'"' + location.user + u'"', u"\"…\""_s);
        }
        if (m_conn) {
            PQfinish(m_conn);
            m_conn = nullptr;
        }
        const QString where = location.display();
        throw Error(-1, where, u"Cannot open the database at "_s + where + u": "_s + why);
    }
    PQsetNoticeProcessor(m_conn, ignoreNotice, nullptr);
}

PgSession::~PgSession()
{
    close();
}

bool PgSession::isOpen() const
{
    return m_conn != nullptr;
}

bool PgSession::inTransaction() const
{
    if (!isOpen()) {
        return false;
    }
    if (m_beginPending) {
        return true;
    }
    const PGTransactionStatusType status = PQtransactionStatus(m_conn);
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

void PgSession::begin()
{
    m_beginPending = true;
}

void PgSession::close()
{
    if (m_conn) {
        PQfinish(m_conn);
        m_conn = nullptr;
    }
    m_beginPending = false;
    m_statements.clear();
    m_named = 0;
}

PgSession::Statement &PgSession::statement(const QString &sql)
{
    auto it = m_statements.find(sql);
    if (it != m_statements.end()) {
        return *it;
    }
    if (m_statements.size() >= kKeptStatements) {
        // Statements sent once (built for their values) make way; the prepared stay.
        m_statements.removeIf([](const auto &entry) { return entry.value().name.isEmpty(); });
    }
    Statement st;
    st.text = numberPlaceholders(sql, &st.count).toUtf8();
    st.preparable = preparable(firstWord(st.text));
    return *m_statements.insert(sql, st);
}

void PgSession::forgetPrepared()
{
    if (m_named > 0) {
        PQclear(PQexec(m_conn, "DEALLOCATE ALL"));
    }
    m_statements.clear();
    m_named = 0;
}

// Sends BEGIN when it waits, the statement's preparation when it is due, and
// the statement in one round trip. Gives the result of the first that failed, or
// else the statement's; prepared tells whether the preparation succeeded.
PGresult *
PgSession::pipeline(const Statement &st, bool prepare, const char *const *values, bool *prepared)
{
    if (PQenterPipelineMode(m_conn) != 1) {
        return nullptr;
    }
    const bool begin = m_beginPending;
    m_beginPending = false;
    bool sent = true;
    int commands = 0;
    if (begin) {
        sent = sent && PQsendQueryParams(m_conn, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0);
        ++commands;
    }
    if (prepare) {
        sent
            = sent
              && PQsendPrepare(m_conn, st.name.constData(), st.text.constData(), st.count, nullptr);
        ++commands;
    }
    if (st.name.isEmpty()) {
        sent = sent
               && PQsendQueryParams(
                   m_conn, st.text.constData(), st.count, nullptr, values, nullptr, nullptr, 0);
    } else {
        sent = sent
               && PQsendQueryPrepared(
                   m_conn, st.name.constData(), st.count, values, nullptr, nullptr, 0);
    }
    ++commands;
    sent = sent && PQpipelineSync(m_conn);
    PGresult *answer = nullptr;
    for (int i = 0; sent && i < commands; ++i) {
        PGresult *r = PQgetResult(m_conn);
        if (!r) {
            break;
        }
        // Each command's results end with a null one.
        while (PGresult *more = PQgetResult(m_conn)) {
            PQclear(more);
        }
        if (prepare && i == commands - 2) {
            *prepared = succeeded(r);
        }
        if (!answer && (i == commands - 1 || !succeeded(r))) {
            answer = r;
        } else {
            PQclear(r);
        }
    }
    if (sent) {
        PQclear(PQgetResult(m_conn)); // the end of the pipeline
    }
    PQexitPipelineMode(m_conn);
    return answer;
}

std::unique_ptr<RowSource> PgSession::run(const QString &sql, const QVariantList &values)
{
    if (m_beginPending && (sql == u"COMMIT" || sql == u"ROLLBACK")) {
        // Nothing was sent since the transaction began.
        m_beginPending = false;
        return std::make_unique<PgRows>(PQmakeEmptyPGresult(m_conn, PGRES_COMMAND_OK));
    }
    Statement &st = statement(sql);
    const int count = st.count;
    if (count != values.size()) {
        throw Error(-1,
                    sql,
                    u"The statement has "_s + QString::number(count) + u" placeholders but "_s
                        + QString::number(values.size()) + u" values."_s);
    }
    std::vector<QByteArray> encoded;
    std::vector<const char *> pointers;
    encoded.reserve(values.size());
    pointers.reserve(values.size());
    for (const QVariant &v : values) {
        if (v.isNull()) {
            encoded.emplace_back();
            pointers.push_back(nullptr);
        } else {
            encoded.push_back(encode(v));
            pointers.push_back(encoded.back().constData());
        }
    }
    // The server infers the parameters' types from the statement, as for literals.
    const bool prepare
        = st.preparable && st.name.isEmpty() && st.succeeded && m_named < kPreparedStatements;
    if (prepare) {
        st.name = "ris_" + QByteArray::number(++m_prepared);
    }
    PGresult *result = nullptr;
    bool prepared = false;
    if (m_beginPending || prepare) {
        result = pipeline(st, prepare, pointers.data(), &prepared);
    } else if (st.name.isEmpty()) {
        result = PQexecParams(
            m_conn, st.text.constData(), count, nullptr, pointers.data(), nullptr, nullptr, 0);
    } else {
        result = PQexecPrepared(
            m_conn, st.name.constData(), count, pointers.data(), nullptr, nullptr, 0);
    }
    if (prepare) {
        // Refused only in a failed transaction or by a lost connection: it is
        // prepared another time.
        if (prepared) {
            ++m_named;
        } else {
            st.name.clear();
        }
    }
    if (succeeded(result)) {
        st.succeeded = true;
        if (changesSchema(st.text)) {
            forgetPrepared();
        }
        return std::make_unique<PgRows>(result);
    }
    if (!st.name.isEmpty() && result
        && qstrcmp(PQresultErrorField(result, PG_DIAG_SQLSTATE), kFeatureNotSupported) == 0
        && PQtransactionStatus(m_conn) == PQTRANS_IDLE) {
        // Another session changed the columns the prepared statement returns;
        // outside a transaction it runs again, prepared anew.
        PQclear(result);
        const QByteArray deallocate = "DEALLOCATE " + st.name;
        PQclear(PQexec(m_conn, deallocate.constData()));
        m_statements.remove(sql);
        --m_named;
        return run(sql, values);
    }
    QString message;
    int number = -1;
    if (result) {
        message = firstLine(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY));
        const char *state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
        if (const auto size = postgresTextTooLong(state, message)) {
            PQclear(result);
            throw Error(ris::kErrTextTooLong, sql, textTooLongMessage(*size));
        }
        bool ok = false;
        const int code = QByteArray(state).toInt(&ok);
        if (ok) {
            number = code;
        }
        PQclear(result);
    }
    if (PQstatus(m_conn) != CONNECTION_OK) {
        message = u"The connection to the database server was lost."_s;
    } else if (message.isEmpty()) {
        message = firstLine(PQerrorMessage(m_conn));
    }
    throw Error(number, sql, message);
}

} // namespace db::detail
