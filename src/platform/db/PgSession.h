// A PostgreSQL session over libpq's extended protocol. A statement goes to the
// server with $n placeholders and its values travel apart from it, so no value
// ever becomes SQL text (nor appears in the server's log of a failed statement),
// and only the unnamed statement is used, so nothing prepared outlives a call.
#pragma once

#include "platform/db/Location.h"
#include "platform/db/RowSource.h"

#include <QVariantList>

#include <memory>

struct pg_conn;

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
    // one too; false once a failed COMMIT has ended it.
    bool inTransaction() const;
    // Runs one statement written with ? placeholders. The values are already in
    // their bindable form (see Connection): null, text, numbers or bytes. Throws
    // db::Error with the server's primary message, never its DETAIL, which quotes
    // row values.
    std::unique_ptr<RowSource> run(const QString &sql, const QVariantList &values);

private:
    pg_conn *m_conn = nullptr;
};

// The statement with each ? outside quotes and comments written $1, $2, ...;
// count receives how many there were.
QString numberPlaceholders(const QString &sql, int *count);

} // namespace db::detail
