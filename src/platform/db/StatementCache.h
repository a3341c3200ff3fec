// The embedded database's prepared statements kept for their next run.
//
// Preparing a statement (parsing it and planning it against the schema) costs
// SQLite about as much as running a small one; a window sends the same texts
// again and again with other values. A statement that has run is reset, its
// text and number of values noted, and kept; the next run of the same text
// binds its values and runs it again. Nothing read is kept: only the plan,
// which SQLite itself prepares again when the schema it was made against
// changes. Data statements (SELECT, INSERT, UPDATE, DELETE, WITH, REPLACE,
// VALUES) and those that begin and end transactions and savepoints are kept;
// settings and schema statements are prepared anew.
//
// A statement that may read a table's columns as "*" (mayReadEveryColumn) may
// read other columns after a schema change, which SQLite finds out only as it
// runs the statement again, preparing it anew then; its rows are read with the
// columns it has as it runs (SqliteRows.h). Such a statement is still kept only
// outside transactions, and run again only while no file of the connection has
// changed since (the files' data versions): a change by this connection, or one
// by another that this connection has read since, has it prepared anew before
// it runs.
#pragma once

#include <QHashFunctions>
#include <QString>

#include <cstddef>
#include <memory>
#include <optional>
#include <unordered_map>

class QSqlQuery;

namespace db::detail {

class StatementCache
{
public:
    explicit StatementCache(std::size_t capacity = 128);
    ~StatementCache();
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;

    // Whether statements of this text are kept.
    static bool keeps(const QString &sql);
    // Whether a statement may read a table's columns as "*": a "*" outside
    // quoted text and comments, other than COUNT(*)'s (a product counts too).
    static bool mayReadEveryColumn(const QString &sql);

    // A kept statement of this text prepared for this many values, taken out
    // of the cache (a statement runs for one caller at a time); null if none.
    std::unique_ptr<QSqlQuery> take(const QString &sql, qsizetype values);
    // Resets a statement that has run and keeps it; the least recently kept
    // text goes when the cache is full.
    void keep(const QString &sql, qsizetype values, std::unique_ptr<QSqlQuery> q);
    void clear();

private:
    struct Kept
    {
        std::unique_ptr<QSqlQuery> query;
        qsizetype values = 0;
        quint64 used = 0;
        std::optional<quint64> dataVersions; // of a statement with "*"
    };
    // Whether the text may read every column, worked out once a text: the
    // same texts come back at every run.
    bool readsEveryColumn(const QString &sql);

    std::size_t m_capacity;
    quint64 m_clock = 0;
    std::unordered_map<QString, Kept> m_kept;
    std::unordered_map<QString, bool> m_everyColumn;
};

} // namespace db::detail
