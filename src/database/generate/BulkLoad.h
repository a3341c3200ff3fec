// A bulk load of many rows into a few tables, as the request generator makes:
// while the rows go in, the tables' secondary indexes are gone and SQLite keeps
// a bigger page cache; at the end each index is built once over all the rows
// (one sorted pass, in place of a random write into every index for every row)
// and the cache goes back to its size. Unique indexes stay, so no duplicate can
// slip in while the others are away.
#pragma once

#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace database {

class BulkLoad
{
public:
    // The tables as "database.table", checked names. Drops their non-unique
    // indexes in one transaction of its own.
    BulkLoad(db::Connection &c, const QStringList &tables);
    // Builds the indexes again (when finish was not called: on the way out of a
    // failed load, whose own transaction is already rolled back).
    ~BulkLoad();
    BulkLoad(const BulkLoad &) = delete;
    BulkLoad &operator=(const BulkLoad &) = delete;

    // Builds every dropped index again, in one transaction, and gives SQLite
    // its page cache back. Throws db::Error when an index cannot be built.
    void finish();

private:
    struct Index
    {
        QString name; // "database.index"
        QString definition;
    };
    db::Connection &m_c;
    QList<Index> m_dropped;
    QList<std::pair<QString, qint64>> m_cacheSizes; // database, size before
    bool m_finished = false;
};

} // namespace database
