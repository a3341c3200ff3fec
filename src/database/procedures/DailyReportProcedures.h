// Procedures that prepare the department's one-day reports and the hospital's
// census: the daily census of requests, the day's film consumption, the
// in-patient census and the day's discharges. Each keeps its rows for the
// calling connection only; the report's provider reads them back.
#pragma once

#include <QDate>

namespace db {
class Connection;
class ProcedureRegistry;
class Row;
using Rows = QList<Row>;
} // namespace db

namespace database {

void registerDailyReportProcedures(db::ProcedureRegistry &registry);

// What the procedures prepared on this connection for that day (kind "I" or
// "O" for the daily census), in the order the reports list them. The daily
// census's GroupName is the exam section when bySection, else one group.
db::Rows
preparedDailyCensus(db::Connection &c, const QString &kind, const QDate &day, bool bySection);
db::Rows preparedFilmConsumption(db::Connection &c, const QDate &day);
db::Rows preparedCensus(db::Connection &c, const QDate &day);
db::Rows preparedDischarges(db::Connection &c, const QDate &day);

} // namespace database
