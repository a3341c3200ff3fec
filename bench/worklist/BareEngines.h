// The worklist's statement run on the bare engine libraries, as the yardstick
// of the program's benchmarks: the same SQL and bound values through the sqlite3
// C API on the same files, or through libpq on the same server, with every
// field of every row read.
#pragma once

#include "platform/db/Location.h"

#include <QString>
#include <QVariantList>

#include <memory>

struct sqlite3;
struct pg_conn;

namespace db {
class Connection;
}

namespace bench {

// The embedded database's files opened with sqlite3_open_v2 and attached under
// their names, as the program does, with SQLite's own defaults otherwise.
class BareSqlite
{
public:
    explicit BareSqlite(const QString &folder);
    ~BareSqlite();
    BareSqlite(const BareSqlite &) = delete;
    BareSqlite &operator=(const BareSqlite &) = delete;

    // Gives every file the page cache and memory map the program's connection
    // has, so the two differ only in what lies above the engine.
    void useSettingsOf(db::Connection &program);

    // Runs the statement (written with ?) with its values bound as the program
    // binds them (dates as ISO text) and reads every field of every row: texts
    // as their UTF-8 bytes, numbers as numbers. Gives the number of rows.
    qint64 readAll(const QString &sql, const QVariantList &args);

private:
    sqlite3 *m_db = nullptr;
};

// A libpq connection to the server and database of the location.
class BarePostgres
{
public:
    explicit BarePostgres(const db::Location &location);
    ~BarePostgres();
    BarePostgres(const BarePostgres &) = delete;
    BarePostgres &operator=(const BarePostgres &) = delete;

    // Runs the statement once through PQexecParams with its values as text, the
    // server inferring their types, and reads every field of every row.
    qint64 readAll(const QString &sql, const QVariantList &args);

private:
    pg_conn *m_conn = nullptr;
};

} // namespace bench
