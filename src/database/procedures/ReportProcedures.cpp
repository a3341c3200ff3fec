#include "database/procedures/ReportProcedures.h"

#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

#include <QDateTime>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace database {

namespace {

// RADIOLOGY..spRadio_InOutDailyRep_Waste (start date, employee code[, end
// date]): prepares the films wasted from the start day to the end day, both
// whole (the start day alone without an end): the film stock lines of kind "CC"
// that the films-wasted window posts, summed per film item. The rows replace
// what this connection prepared before and belong to this connection only; the
// employee and the range are kept with them. Returns nothing.
db::Rows prepareDailyWaste(db::Connection &c, const db::Args &a)
{
    const QDate start = a[0].toDateTime().date();
    const QString employee = a[1].toText();
    const QDate end = a[2].isNull() ? start : a[2].toDateTime().date();
    const QString key = connectionKey(c);
    c.execute(u"DELETE FROM radiology.tbRadioDailyRepWaste WHERE ConnectionKey = ?"_s, {key});
    c.execute(u"INSERT INTO radiology.tbRadioDailyRepWaste"
              u" (ConnectionKey, EmployeeID, StartDate, EndDate, ItemID, Quantity, PreparedAt)"
              u" SELECT ?, ?, ?, ?, ItemID, SUM(Quantity), ?"
              u" FROM inventory.tbInvStockCard"
              u" WHERE TransType = 'CC' AND TransDate >= ? AND TransDate < ?"
              u" GROUP BY ItemID"_s,
              {key,
               employee,
               QDateTime(start, QTime(0, 0)),
               QDateTime(end, QTime(0, 0)),
               QDateTime::currentDateTime(),
               QDateTime(start, QTime(0, 0)),
               QDateTime(end.addDays(1), QTime(0, 0))});
    return {};
}

} // namespace

QString connectionKey(db::Connection &c)
{
    c.execute(
        u"CREATE TEMPORARY TABLE IF NOT EXISTS ris_connection_key (ConnectionKey VARCHAR(40))"_s);
    if (const auto row = c.first(u"SELECT ConnectionKey FROM ris_connection_key"_s)) {
        return (*row)[u"ConnectionKey"_s].toText();
    }
    const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    c.execute(u"INSERT INTO ris_connection_key (ConnectionKey) VALUES (?)"_s, {key});
    return key;
}

db::Rows preparedWasteRows(db::Connection &c)
{
    return c.select(u"SELECT EmployeeID, StartDate, EndDate, ItemID, Quantity"
                    u" FROM radiology.tbRadioDailyRepWaste WHERE ConnectionKey = ?"
                    u" ORDER BY ItemID"_s,
                    {connectionKey(c)});
}

void registerReportProcedures(db::ProcedureRegistry &registry)
{
    registry.add(u"RADIOLOGY..spRadio_InOutDailyRep_Waste"_s,
                 {db::dateTimeParam(u"@StartDate"_s),
                  db::textParam(u"@EmployeeID"_s),
                  db::optionalParam(db::dateTimeParam(u"@EndDate"_s))},
                 prepareDailyWaste);
}

} // namespace database
