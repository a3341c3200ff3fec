#include "database/generate/BulkLoad.h"

#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QRegularExpression>

#include <utility>

using namespace Qt::StringLiterals;

namespace database {

namespace {

// Pages SQLite keeps in memory per database during the load, in KiB (a negative
// cache_size): the indexes that stay and the sorts that build the others fit.
constexpr qint64 kLoadCacheKiB = 256 * 1024;

bool plainName(const QString &name)
{
    static const QRegularExpression plain(u"^[A-Za-z_][A-Za-z0-9_]{0,62}$"_s);
    return plain.match(name).hasMatch();
}

std::pair<QString, QString> splitTable(const QString &table)
{
    const qsizetype dot = table.indexOf(u'.');
    const QString database = table.left(dot);
    const QString name = table.mid(dot + 1);
    if (dot <= 0 || !plainName(database) || !plainName(name)) {
        throw db::Error(ris::kErrInvalidObjectName,
                        u"generate"_s,
                        u"Invalid object name '"_s + table + u"'."_s);
    }
    return {database, name};
}

} // namespace

BulkLoad::BulkLoad(db::Connection &c, const QStringList &tables)
    : m_c(c)
{
    const bool lite = c.engine() == db::Engine::Sqlite;
    QStringList databases;
    m_tx = std::make_unique<db::Transaction>(c);
    for (const QString &table : tables) {
        const auto [database, name] = splitTable(table);
        if (!databases.contains(database)) {
            databases.append(database);
        }
        // The names read here come from the catalogue and are checked again
        // before they go into a statement.
        const db::Rows indexes
            = lite ? c.select(u"SELECT name, sql AS definition FROM "_s + database
                                  + u".sqlite_master WHERE type = 'index' AND tbl_name = ?"
                                    u" AND sql IS NOT NULL"_s,
                              {name})
                   : c.select(u"SELECT indexname AS name, indexdef AS definition FROM pg_indexes"
                              u" WHERE schemaname = ? AND tablename = ?"_s,
                              {database.toLower(), name.toLower()});
        for (const auto &row : indexes) {
            const QString index = row[u"name"_s].toText();
            QString definition = row[u"definition"_s].toText();
            if (definition.startsWith(u"CREATE UNIQUE"_s, Qt::CaseInsensitive)
                || !plainName(index)) {
                continue;
            }
            if (lite) {
                // SQLite keeps the text without the database name of the index.
                static const QRegularExpression head(u"^CREATE\\s+INDEX\\s+"_s,
                                                     QRegularExpression::CaseInsensitiveOption);
                definition.replace(head, u"CREATE INDEX "_s + database + u'.');
            }
            c.execute(u"DROP INDEX "_s + database + u'.' + index);
            m_dropped.append({database + u'.' + index, definition});
        }
    }
    if (lite) {
        for (const QString &database : databases) {
            const qint64 before
                = c.scalar(u"PRAGMA "_s + database + u".cache_size"_s).toText().toLongLong();
            m_cacheSizes.append({database, before});
            c.execute(u"PRAGMA "_s + database + u".cache_size = "_s
                      + QString::number(-kLoadCacheKiB));
        }
    }
}

BulkLoad::~BulkLoad()
{
    m_tx.reset(); // rolls back unless finish() committed
    try {
        restoreCacheSizes();
    } catch (const std::exception &e) {
        // The load's own error is the one its caller gets; this one is only noted.
        qWarning("The page cache size after a bulk load could not be restored: %s", e.what());
    }
}

void BulkLoad::finish()
{
    if (!m_tx) {
        return;
    }
    try {
        for (const auto &index : std::as_const(m_dropped)) {
            m_c.execute(index.definition);
        }
        m_tx->commit();
    } catch (...) {
        m_tx.reset();
        throw;
    }
    m_tx.reset();
    m_dropped.clear();
    restoreCacheSizes();
}

void BulkLoad::restoreCacheSizes()
{
    const auto sizes = std::exchange(m_cacheSizes, {});
    for (const auto &[database, size] : sizes) {
        m_c.execute(u"PRAGMA "_s + database + u".cache_size = "_s + QString::number(size));
    }
}

} // namespace database
