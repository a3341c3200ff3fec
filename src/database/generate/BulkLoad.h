// A bulk load of many rows into a few tables, as the request generator makes:
// while the rows go in, the tables' secondary indexes are gone and SQLite keeps
// a bigger page cache; at the end each index is built once over all the rows
// (one sorted pass, in place of a random write into every index for every row)
// and the cache goes back to its size. Unique indexes stay, so no duplicate can
// slip in while the others are away.
//
// The drop, the rows and the rebuilt indexes are one transaction: a load that
// fails, or a process killed before finish() commits, leaves the database as it
// was, every index in place, never a table silently without its indexes.
#pragma once

#include <QList>
#include <QString>

#include <memory>

namespace db {
class Connection;
class Transaction;
} // namespace db

namespace database {

class BulkLoad
{
public:
    // The tables as "database.table", checked names. Opens the load's
    // transaction (a savepoint when the caller has one open) and drops the
    // tables' non-unique indexes in it; the caller's rows go into the same
    // transaction. Throws db::Error, having changed nothing, when a name is not
    // a plain one or an index cannot be dropped.
    BulkLoad(db::Connection &c, const QStringList &tables);
    // When finish was not called (a failed load): rolls the whole load back,
    // the dropped indexes with it, and gives SQLite its page cache back.
    ~BulkLoad();
    BulkLoad(const BulkLoad &) = delete;
    BulkLoad &operator=(const BulkLoad &) = delete;

    // Builds every dropped index again, commits the load, and gives SQLite its
    // page cache back. Throws db::Error when an index cannot be built or the
    // commit fails; the whole load is then rolled back.
    void finish();

private:
    struct Index
    {
        QString name; // "database.index"
        QString definition;
    };
    void restoreCacheSizes();

    db::Connection &m_c;
    std::unique_ptr<db::Transaction> m_tx;
    QList<Index> m_dropped;
    QList<std::pair<QString, qint64>> m_cacheSizes; // database, size before
};

} // namespace database
