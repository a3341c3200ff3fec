// A text longer than its column keeps, told the same way on both engines.
// PostgreSQL refuses it itself (SQLSTATE 22001); SQLite keeps any length, so the
// program's schema gives each sized column a check that raises the signal below
// (database/ColumnSizeChecks). The layer turns either into one error.
#pragma once

#include <QString>

#include <optional>

namespace db {

// "A text is longer than the database keeps (at most 50 characters); nothing
// was saved."
QString textTooLongMessage(int size);

// The text an SQLite check raises when a text does not fit `column`
// ("radiology.tbUltraAppointment.ContactNo") of `size` characters.
QString textTooLongSignal(int size, const QString &column);

// The size of the column, when SQLite's error text is that signal.
std::optional<int> sqliteTextTooLong(const QString &message);

// The size of the column, when PostgreSQL's error is "value too long for type
// character varying(50)" (or character(n)).
std::optional<int> postgresTextTooLong(const char *sqlState, const QString &message);

} // namespace db
