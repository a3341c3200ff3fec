// Procedures that prepare reports.
#pragma once

#include <QString>

namespace db {
class Connection;
class ProcedureRegistry;
class Row;
using Rows = QList<Row>;
} // namespace db

namespace database {

void registerReportProcedures(db::ProcedureRegistry &registry);

// The key of this database connection: the same for every call on it, another
// on every other connection (kept in a temporary table of the connection).
QString connectionKey(db::Connection &c);

// The rows the wastage procedure prepared on this connection, by item.
db::Rows preparedWasteRows(db::Connection &c);

} // namespace database
