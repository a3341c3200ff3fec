// A PostgreSQL session over libpq's extended protocol. A statement goes to the
// server with $n placeholders and its values travel apart from it, so no value
// ever becomes SQL text (nor appears in the server's log of a failed statement).
//
// Round trips: BEGIN travels with the transaction's first statement, and a
// statement that reads or writes rows, sent again after it once ran without
// error, is prepared on the server then and only executed from then on. The
// server still plans each execution for its values, as it plans a statement
// sent once.
#pragma once

#include "platform/db/Location.h"
#include "platform/db/RowSource.h"

#include <QByteArray>
#include <QHash>
#include <QVariantList>

#include <memory>

struct pg_conn;
struct pg_result;

namespace db::detail {

class PgSession
{
public:
    // Connects; throws db::Error naming the location (never a credential) on failure.
    explicit PgSession(const Location &location);
    ~PgSession();
    PgSession(const PgSession &) = delete;
    PgSession &operator=(const PgSession &) = delete;

    bool isOpen() const;
    void close();
    // Whether the server holds a transaction of this session open, an aborted
    // one too, or one is begun and its BEGIN waits for the first statement;
    // false once a failed COMMIT has ended it.
    bool inTransaction() const;
    // Begins a transaction: BEGIN goes to the server with the next statement. A
    // COMMIT or ROLLBACK before any statement ends it with nothing sent.
    void begin();
    // Runs one statement written with ? placeholders. The values are already in
    // their bindable form (see Connection): null, text, numbers or bytes. Throws
    // db::Error with the server's primary message, never its DETAIL, which quotes
    // row values.
    std::unique_ptr<RowSource> run(const QString &sql, const QVariantList &values);

private:
    struct Statement
    {
        QByteArray text;         // with $n placeholders
        int count = 0;           // of placeholders
        QByteArray name;         // the prepared statement's name; empty until prepared
        bool preparable = false; // reads or writes rows
        bool succeeded = false;  // ran without error once
    };
    Statement &statement(const QString &sql);
    void forgetPrepared();
    pg_result *
    pipeline(const Statement &st, bool prepare, const char *const *values, bool *prepared);

    pg_conn *m_conn = nullptr;
    bool m_beginPending = false;
    QHash<QString, Statement> m_statements;
    int m_prepared = 0; // statements prepared in this session, for their names
    int m_named = 0;    // of them still kept
};

// The statement with each ? outside quotes and comments written $1, $2, ...;
// count receives how many there were.
QString numberPlaceholders(const QString &sql, int *count);

} // namespace db::detail
