// Where the program's database lives, parsed from a location text:
//   sqlite:/path/to/folder          the embedded database, one file per database
//   postgresql://[user@]host[:port]/name   a shared server, one schema per database
// Passwords never appear in a location: PostgreSQL takes them from libpq's own
// sources (PGPASSWORD, ~/.pgpass), so no location text can leak one.
#pragma once

#include <QString>

namespace db {

enum class Engine { Sqlite, Postgres };

struct Location
{
    Engine engine = Engine::Sqlite;
    QString folder;   // SQLite: the folder holding the database files
    QString host;     // PostgreSQL
    int port = 5432;  // PostgreSQL
    QString user;     // PostgreSQL; empty takes libpq's default
    QString database; // PostgreSQL database name

    // Throws db::Error for a text that is neither form, or one carrying a password.
    static Location parse(const QString &text);
    // The location as shown in messages: never a user name or anything else
    // that stood before "@".
    QString display() const;
};

// A location text as a message may show it: whatever stands before the last "@"
// (a user name, or a password in a mistyped location) is replaced by "…".
QString redactedLocation(const QString &text);

} // namespace db
