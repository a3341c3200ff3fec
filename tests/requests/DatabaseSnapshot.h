// A snapshot of the whole hospital database for the tests of the saves.
#pragma once

#include "platform/db/Connection.h"

#include <QStringList>

#include <map>

namespace savetest {

// Every row of every table of the hospital's databases, as sorted text: two
// snapshots are equal only when nothing was written, deleted or advanced.
inline std::map<QString, QStringList> snapshot(db::Connection &c)
{
    using namespace Qt::StringLiterals;
    QStringList tables;
    if (c.engine() == db::Engine::Postgres) {
        for (const db::Row &r : c.select(
                 u"SELECT table_schema || '.' || table_name AS t FROM information_schema.tables"
                 u" WHERE table_type = 'BASE TABLE' AND table_schema NOT IN"
                 u" ('pg_catalog', 'information_schema', 'public')"_s)) {
            tables << r[u"t"_s].toText();
        }
    } else {
        for (const QString &database : db::databaseNames()) {
            for (const db::Row &r : c.select(u"SELECT name FROM "_s + database.toLower()
                                             + u".sqlite_master WHERE type = 'table'"_s)) {
                tables << database.toLower() + u'.' + r[u"name"_s].toText();
            }
        }
    }
    std::map<QString, QStringList> out;
    for (const QString &table : tables) {
        if (table.contains(u"tbrisschemaversion"_s, Qt::CaseInsensitive)) {
            continue;
        }
        QStringList rows;
        for (const db::Row &r : c.select(u"SELECT * FROM "_s + table)) {
            QStringList cells;
            for (int i = 0; i < r.count(); ++i) {
                cells << r[i].toText();
            }
            rows << cells.join(u'|');
        }
        rows.sort();
        out[table.toLower()] = rows;
    }
    return out;
}

} // namespace savetest
