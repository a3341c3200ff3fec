/*
 * Keeps one process-wide list of SQL functions and makes them callable on either engine.
 * Registration only adds to the list; installSqliteFunctions then ties each entry to a
 * connection's handle, with the entry's address as SQLite's user data, and createPostgresFunctions
 * writes each one as a CREATE FUNCTION statement. When SQLite calls a function, runQuery or
 * runCompute gets its entry back from that address. Functions must be registered before a
 * connection is set up, since nothing here adds later ones to a handle already done.
 */
#include "platform/db/SqlFunctions.h"

#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Like.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>

#include <deque>
#include <sqlite3.h>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace db {

namespace {

std::deque<SqlFunction> &registered()
{
    // Built on the first call, so registration works even from another file's static initializer,
    // whatever order those run in.
    static std::deque<SqlFunction> functions;
    return functions;
}

QVariant fromSqlite(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(v));
    case SQLITE_NULL:
        return QVariant();
    // Text and blobs both land here, and a blob's bytes are read as UTF-8 text.
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)),
                                          sqlite3_value_bytes(v)));
    }
}

void resultToSqlite(sqlite3_context *ctx, const QVariant &v)
{
    if (v.isNull() || !v.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        sqlite3_result_int64(ctx, v.toLongLong());
        return;
    case QMetaType::Double:
        sqlite3_result_double(ctx, v.toDouble());
        return;
    default: {
        const QByteArray text = v.toString().toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes before this call returns, as the local
        // array dies at the end of the block.
        sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

// A query function: runs its statement on the calling statement's own handle.
void runQuery(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const auto *fn = static_cast<const SqlFunction *>(sqlite3_user_data(ctx));
    sqlite3 *handle = sqlite3_context_db_handle(ctx);
    const QByteArray sql = fn->query.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        sqlite3_result_error(ctx, sqlite3_errmsg(handle), -1);
        return;
    }
    for (int i = 0; i < argc; ++i) {
        // SQLite numbers parameters from 1, so argv[0] becomes ?1 and argv[1] becomes ?2.
        sqlite3_bind_value(stmt, i + 1, argv[i]);
    }
    // One step is enough: the answer is the first field of the first row, and further rows are
    // never read.
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        // The column's value belongs to the statement, so it must be copied into the result before
        // the statement is finalized below.
        sqlite3_result_value(ctx, sqlite3_column_value(stmt, 0));
    } else if (rc == SQLITE_DONE) {
        sqlite3_result_null(ctx);
    } else {
        sqlite3_result_error(ctx, sqlite3_errmsg(handle), -1);
    }
    sqlite3_finalize(stmt);
}

void runCompute(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const auto *fn = static_cast<const SqlFunction *>(sqlite3_user_data(ctx));
    QVariantList args;
    args.reserve(argc);
    for (int i = 0; i < argc; ++i) {
        args.append(fromSqlite(argv[i]));
    }
    // SQLite's C code calls this function, and a C++ exception must not pass through it; the
    // message becomes the calling statement's error instead.
    try {
        resultToSqlite(ctx, fn->compute(args));
    } catch (const std::exception &e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// UPPER over every letter, not ASCII alone as SQLite's own: a typed "nuñez" must
// meet "Nuñez", as it does on PostgreSQL. Indexes on UPPER(...) use it too, so
// every connection that writes the files has it.
void unicodeUpper(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int size = sqlite3_value_bytes(argv[0]);
    if (!text) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    QByteArray out(text, size);
    bool ascii = true;
    // Plain ASCII is converted in place, without a trip through UTF-16. The first byte of 0x80 or
    // above ends the loop with out half converted: "nuñez" stops after "NU". The branch below
    // therefore starts again from the untouched text rather than from out.
    for (char &ch : out) {
        if (static_cast<unsigned char>(ch) >= 0x80) {
            ascii = false;
            break;
        }
        if (ch >= 'a' && ch <= 'z') {
            ch = char(ch - 'a' + 'A');
        }
    }
    if (!ascii) {
        out = upperText(QString::fromUtf8(text, size)).toUtf8();
    }
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

} // namespace

void registerSqlFunction(const SqlFunction &function)
{
    for (const auto &f : registered()) {
        // Case is ignored because SQLite ignores it in function names and PostgreSQL folds
        // unquoted ones, so two spellings would replace one another.
        if (f.name.compare(function.name, Qt::CaseInsensitive) == 0) {
            throw std::logic_error("The SQL function " + function.name.toStdString()
                                   + " is registered twice.");
        }
    }
    registered().push_back(function);
}

const std::deque<SqlFunction> &sqlFunctions()
{
    return registered();
}

void installSqliteFunctions(QSqlDatabase &database)
{
    const QVariant h = database.driver()->handle();
    // The variant holds a sqlite3 pointer and data() gives the address of that pointer, hence the
    // extra dereference.
    sqlite3 *handle = h.isValid() ? *static_cast<sqlite3 *const *>(h.data()) : nullptr;
    if (!handle) {
        throw Error(ris::kErrUnknown, u"SQL functions"_s, u"The SQLite handle is not open."_s);
    }
    // Replaces the built-in one-argument UPPER on this connection only. SQLite accepts a function
    // in an index expression only if it is flagged deterministic.
    if (sqlite3_create_function_v2(handle,
                                   "UPPER",
                                   1,
                                   SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                   nullptr,
                                   unicodeUpper,
                                   nullptr,
                                   nullptr,
                                   nullptr)
        != SQLITE_OK) {
        throw Error(ris::kErrUnknown,
                    u"UPPER"_s,
                    u"The SQL function UPPER could not be registered: "_s
                        + QString::fromUtf8(sqlite3_errmsg(handle)));
    }
    for (const auto &fn : registered()) {
        const QByteArray name = fn.name.toUtf8();
        // The list only grows, and a deque keeps its elements where they are.
        void *data = const_cast<SqlFunction *>(&fn);
        // A query's answer changes with its tables, so only computed functions are flagged
        // deterministic. SQLite may then reuse an answer for equal arguments, so compute must
        // depend on nothing but its arguments.
        const int flags = SQLITE_UTF8 | (fn.query.isEmpty() ? SQLITE_DETERMINISTIC : 0);
        const int rc = sqlite3_create_function_v2(handle,
                                                  name.constData(),
                                                  fn.arity,
                                                  flags,
                                                  data,
                                                  fn.query.isEmpty() ? runCompute : runQuery,
                                                  nullptr,
                                                  nullptr,
                                                  nullptr);
        if (rc != SQLITE_OK) {
            throw Error(ris::kErrUnknown,
                        fn.name,
                        u"The SQL function "_s + fn.name + u" could not be registered: "_s
                            + QString::fromUtf8(sqlite3_errmsg(handle)));
        }
    }
}

void createPostgresFunctions(Connection &c)
{
    static const QRegularExpression numbered(u"\\?(\\d+)"_s);
    for (const auto &fn : registered()) {
        QStringList arguments;
        for (int i = 0; i < fn.arity; ++i) {
            // A type missing from the list becomes VARCHAR: arity 2 with only INTEGER given yields
            // "p1 INTEGER, p2 VARCHAR".
            arguments.append(u"p"_s + QString::number(i + 1) + u' '
                             + fn.postgresArgumentTypes.value(i, u"VARCHAR"_s));
        }
        QString body = fn.query.isEmpty() ? fn.postgresBody : fn.query;
        // PostgreSQL writes parameters as $1 where SQLite has ?1; the digits are captured whole,
        // so ?12 becomes $12. The body is then quoted with $fn$, which lets it hold single quotes
        // as they are but not the text $fn$ itself.
        body.replace(numbered, u"$\\1"_s);
        // The names come from the program's own list, never from input.
        c.execute(u"CREATE OR REPLACE FUNCTION public."_s + fn.name + u'(' + arguments.join(u", "_s)
                  + u") RETURNS "_s + fn.postgresResultType + u" LANGUAGE sql STABLE AS $fn$ "_s
                  + body + u" $fn$"_s);
    }
}

} // namespace db
