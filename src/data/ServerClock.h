// The server clock: every date and time the program records, prints or compares
// comes from the database server, never from the workstation.
#pragma once

#include <QDate>
#include <QDateTime>

namespace db {
class Connection;
}

namespace StoredProcs {

// Today's date on the server, without a time part.
QDate GetServerDate();
QDate GetServerDate(db::Connection &c);
// The server's current date and time.
QDateTime GetServerDateTime();
QDateTime GetServerDateTime(db::Connection &c);

} // namespace StoredProcs
