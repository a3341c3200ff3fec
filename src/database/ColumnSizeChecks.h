// The declared sizes of text columns held on SQLite as PostgreSQL holds them.
//
// SQLite stores a text of any length in a VARCHAR(50) column. After the
// migrations have run, every table with sized text columns gets two checks
// (triggers) made from the sizes its migrations declared: before an insert, and
// before an update that sets one of those columns to a new value. A text longer
// than its column stops the statement with the layer's too-long signal, which
// the layer reports as db::textTooLongMessage, the same error PostgreSQL's own
// refusal is turned into; the save's transaction then rolls back.
//
// A text stored too long before the checks existed still reads, and an update
// that leaves it as it is still saves. As PostgreSQL does, spaces past the size
// at the end of a text are let through.
//
// The cost on a write is one length() per sized column of the inserted row, or
// of the columns an update sets, and nothing more unless one is too long.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace database {

// The size of a declared column type that has one: "VARCHAR(50)", "char(1)",
// "CHARACTER VARYING (20)"; none for TEXT, numbers and dates.
std::optional<int> declaredTextSize(const QString &type);

// Removes every check (before migrations change the tables they watch).
void dropColumnSizeChecks(db::Connection &c);

// Makes the checks of every table anew from the columns as they are now.
void createColumnSizeChecks(db::Connection &c);

// Whether this version of the checks is in the database.
bool columnSizeChecksPresent(db::Connection &c);

// Changes whenever the checks are made differently (part of the schema's
// fingerprint).
QByteArray columnSizeChecksVersion();

} // namespace database
