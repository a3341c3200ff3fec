/*
 * Runs a statement directly through the sqlite3 C API or libpq and folds the fields into a sum, so
 * that the time covers reading the data as well as executing the query. Each class holds one
 * connection from constructor to destructor. Both readAll methods pass their values through
 * sentForm, which gives the two engines the same date and Boolean forms. A failed connect, prepare
 * or execution ends in a std::runtime_error thrown by fail.
 */
#include "BareEngines.h"

#include "platform/db/Connection.h"
#include "platform/db/PgSession.h"
#include "support/BareLibpq.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;

namespace bench {

namespace {

// A value as the program sends it: dates and times as ISO text, Booleans as 1
// or 0; null stays null.
QVariant sentForm(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(u"yyyy-MM-dd");
    case QMetaType::QDateTime:
        // Milliseconds are written even when zero: 5 pm ends in "17:00:00.000".
        return v.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss.zzz");
    case QMetaType::Bool:
        // The result is an int, so SQLite gets it through the integer binding and libpq as the
        // text "1" or "0".
        return v.toBool() ? 1 : 0;
    default:
        return v;
    }
}

[[noreturn]] void fail(const char *what, const char *why)
{
    // The text is copied into the exception, since why can point into memory that the engine
    // library owns.
    throw std::runtime_error(std::string(what) + ": " + why);
}

} // namespace

BareSqlite::BareSqlite(const QString &folder)
{
    const QDir dir(folder);
    const QByteArray main = QFile::encodeName(dir.filePath(db::kMainFileName.toString()));
    // Without SQLITE_OPEN_CREATE a missing main file is an error, not a new empty database.
    if (sqlite3_open_v2(main.constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        fail("sqlite3_open_v2", sqlite3_errmsg(m_db));
    }
    for (const QString &name : db::databaseNames()) {
        // A schema name is joined into the text here, while the file path is bound as a value, so
        // quotes in a path need no escaping.
        const QByteArray sql = ("ATTACH DATABASE ? AS " + name).toUtf8();
        const QByteArray file = QFile::encodeName(dir.filePath(db::databaseFileName(name)));
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
            fail("ATTACH", sqlite3_errmsg(m_db));
        }
        sqlite3_bind_text(st, 1, file.constData(), int(file.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(st);
        // Finalized before the check so that both outcomes free the statement; the connection
        // still holds the step's error message afterwards.
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) {
            fail("ATTACH", sqlite3_errmsg(m_db));
        }
    }
}

void BareSqlite::useSettingsOf(db::Connection &program)
{
    for (const QString &name : db::databaseNames()) {
        for (const QString &setting : {u"cache_size"_s, u"mmap_size"_s}) {
            // The names come from fixed lists; the value is the program's own number.
            const QString pragma = u"PRAGMA "_s + name + u'.' + setting;
            // The sign matters for cache_size: SQLite takes a positive number as pages and a
            // negative one as KiB, so -2000 must go over as -2000.
            const qint64 value = program.scalar(pragma).toInt();
            const QByteArray sql = (pragma + u" = "_s + QString::number(value)).toUtf8();
            char *error = nullptr;
            if (sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
                // Copied first, because the message is SQLite's allocation and is freed before
                // fail throws.
                const std::string why = error ? error : "";
                sqlite3_free(error);
                fail("PRAGMA", why.c_str());
            }
        }
    }
}

BareSqlite::~BareSqlite()
{
    sqlite3_close_v2(m_db);
}

// Each call prepares, binds, steps and finalizes afresh, so a timed run includes compiling the
// SQL.
qint64 BareSqlite::readAll(const QString &sql, const QVariantList &args)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK) {
        fail("prepare", sqlite3_errmsg(m_db));
    }
    for (int i = 0; i < int(args.size()); ++i) {
        // The list counts from 0 and SQLite's parameters from 1, hence i + 1 in the bindings
        // below.
        const QVariant v = sentForm(args.at(i));
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
            sqlite3_bind_int64(st, i + 1, v.toLongLong());
            break;
        case QMetaType::Double:
            sqlite3_bind_double(st, i + 1, v.toDouble());
            break;
        default:
            if (v.isNull()) {
                sqlite3_bind_null(st, i + 1);
            } else {
                const QByteArray value = v.toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite take its own copy; value is gone at the end of
                // this block, before the first step.
                sqlite3_bind_text(
                    st, i + 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
            }
        }
    }
    qint64 rows = 0;
    qint64 sum = 0;
    const int columns = sqlite3_column_count(st);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER:
                sum += sqlite3_column_int64(st, c);
                break;
            case SQLITE_FLOAT:
                sum += qint64(sqlite3_column_double(st, c));
                break;
            case SQLITE_NULL:
                break;
            default: {
                const unsigned char *t = sqlite3_column_text(st, c);
                // Adds the byte length and the first byte: "CT" gives 2 + 67 = 69. The pointer is
                // null for a zero-length blob, which then adds 0.
                sum += sqlite3_column_bytes(st, c) + (t ? t[0] : 0);
            }
            }
        }
    }
    sqlite3_finalize(st);
    // The loop ends on any code but SQLITE_ROW; only SQLITE_DONE means that the rows were read to
    // the end.
    if (rc != SQLITE_DONE) {
        fail("step", sqlite3_errmsg(m_db));
    }
    // Keeps the sum in use, so the compiler cannot drop the field reads.
    benchmark::DoNotOptimize(sum);
    return rows;
}

BarePostgres::BarePostgres(const db::Location &location)
{
    // The session settings match what readAll sends: UTF-8 text, with dates in year-month-day
    // order.
    m_conn = connectLibpq(location,
                          {{"client_encoding", "UTF8"}, {"options", "-c DateStyle=ISO,YMD"}});
    if (PQstatus(m_conn) != CONNECTION_OK) {
        fail("PQconnectdbParams", PQerrorMessage(m_conn));
    }
}

BarePostgres::~BarePostgres()
{
    PQfinish(m_conn);
}

qint64 BarePostgres::readAll(const QString &sql, const QVariantList &args)
{
    int count = 0;
    // The count comes from the statement, not from args, and PQexecParams reads that many
    // pointers, so args must hold at least as many values.
    const QByteArray text = db::detail::numberPlaceholders(sql, &count).toUtf8();
    // Owns the bytes that pointers refers to, so it must live until PQexecParams returns.
    std::vector<QByteArray> encoded;
    std::vector<const char *> pointers;
    encoded.reserve(size_t(args.size()));
    for (const QVariant &arg : args) {
        const QVariant v = sentForm(arg);
        encoded.push_back(v.isNull() ? QByteArray() : v.toString().toUtf8());
        // libpq takes a null pointer as SQL NULL; an empty string stays a valid pointer to a zero
        // byte.
        pointers.push_back(v.isNull() ? nullptr : encoded.back().constData());
    }
    // Null lengths are allowed because the values are zero-terminated text, and the last 0 asks
    // for text results, so numbers come back as digits.
    PGresult *result = PQexecParams(
        m_conn, text.constData(), count, nullptr, pointers.data(), nullptr, nullptr, 0);
    if (PQresultStatus(result) != PGRES_TUPLES_OK) {
        const std::string why = PQresultErrorMessage(result);
        PQclear(result);
        fail("PQexecParams", why.c_str());
    }
    const int rows = PQntuples(result);
    const int columns = PQnfields(result);
    qint64 sum = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (!PQgetisnull(result, r, c)) {
                // Field values end in a zero byte, so reading the first byte of an empty one is
                // valid and adds 0; "42" adds 2 + 52 = 54.
                sum += PQgetlength(result, r, c) + PQgetvalue(result, r, c)[0];
            }
        }
    }
    PQclear(result);
    benchmark::DoNotOptimize(sum);
    return rows;
}

} // namespace bench
