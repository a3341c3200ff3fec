/*
 * Keeps the mark of who holds a request's result open in two columns of its section's request
 * table, which is looked up again on each read or change. The rule of one holder rests on the
 * WHERE clauses of the updates, not on an earlier read, so the results of set and takeOver tell a
 * caller who won. An empty table name ends each operation before any SQL is built.
 */
#include "data/OngoingMarker.h"
#include "database/SectionTables.h"

#include "state/CurrentSection.h"
#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace OngoingMarker {

namespace {

QString table(db::Connection &c, const QString &revenueID)
{
    // The name is joined into the SQL text, since a table name cannot be bound as a parameter;
    // empty stands for no table.
    return StoredProcs::SectionRequestTable(c, revenueID).value_or(QString());
}

} // namespace

std::optional<Marker>
read(db::Connection &c, const QString &revenueID, const QString &hospNum, const QString &requestNum)
{
    const QString t = table(c, revenueID);
    if (t.isEmpty()) {
        return std::nullopt;
    }
    // NULL becomes an empty holder here, so a NULL and a blank marker both count as unheld.
    const auto row = c.first(u"SELECT COALESCE(isResultOngoing, '') AS Holder, OngoingSince FROM "_s
                                 + t + u" WHERE HospNum = ? AND RequestNum = ?"_s,
                             {hospNum, requestNum});
    if (!row || (*row)[u"Holder"_s].toText().trimmed().isEmpty()) {
        return std::nullopt;
    }
    return Marker{(*row)[u"Holder"_s].toText().trimmed(), (*row)[u"OngoingSince"_s].toDateTime()};
}

bool set(db::Connection &c,
         const QString &revenueID,
         const QString &hospNum,
         const QString &requestNum,
         const QString &employee)
{
    const QString t = table(c, revenueID);
    if (t.isEmpty() || employee.isEmpty()) {
        return false;
    }
    // The time of a marker the employee holds already stays: it tells since
    // when the request has been open.
    c.execute(u"UPDATE "_s + t
                  + u" SET isResultOngoing = ?, OngoingSince = CASE WHEN isResultOngoing = ?"
                    u" AND OngoingSince IS NOT NULL THEN OngoingSince ELSE ? END"
                    u" WHERE HospNum = ? AND RequestNum = ?"
                    u" AND (COALESCE(isResultOngoing, '') = '' OR isResultOngoing = ?)"_s,
              {employee, employee, c.serverDateTime(), hospNum, requestNum, employee});
    // Reading back settles the outcome: if B holds the request, A's update matches no row, B is
    // read and A gets false. The employee code must carry no outer spaces, because read trims the
    // holder.
    const auto now = read(c, revenueID, hospNum, requestNum);
    return now && now->holder == employee;
}

void clear(db::Connection &c,
           const QString &revenueID,
           const QString &hospNum,
           const QString &requestNum,
           const QString &employee)
{
    const QString t = table(c, revenueID);
    if (t.isEmpty() || employee.isEmpty()) {
        return;
    }
    // Naming the holder protects a successor: after a take-over from A to B, a late clear by A
    // matches no row and B's marker stays.
    c.execute(u"UPDATE "_s + t
                  + u" SET isResultOngoing = '', OngoingSince = NULL"
                    u" WHERE HospNum = ? AND RequestNum = ? AND isResultOngoing = ?"_s,
              {hospNum, requestNum, employee});
}

bool takeOver(db::Connection &c,
              const QString &revenueID,
              const QString &hospNum,
              const QString &requestNum,
              const QString &from,
              const QString &to,
              const QString &administrator,
              const QString &sectionForm)
{
    const QString t = table(c, revenueID);
    if (t.isEmpty() || from.isEmpty() || to.isEmpty()) {
        return false;
    }
    // Leaving before the commit undoes the update, so if the audit call throws, the marker stays
    // with its former holder.
    db::Transaction tx(c);
    const int moved
        = c.execute(u"UPDATE "_s + t
                        + u" SET isResultOngoing = ?, OngoingSince = ?"
                          u" WHERE HospNum = ? AND RequestNum = ? AND isResultOngoing = ?"_s,
                    {to, c.serverDateTime(), hospNum, requestNum, from});
    if (moved == 0) {
        return false; // rolled back: the holder changed meanwhile
    }
    c.call(u"BUILD_FILE..spBuild_LogUserUpdate"_s,
           {administrator,
            sectionForm,
            QString(u"TAKE OVER ONGOING RESULT{"_s + requestNum + u"}; HOSPNUM:"_s + hospNum
                    + u" ;FROM:"_s + from + u" ;TO:"_s + to)});
    tx.commit();
    return true;
}

QString describe(db::Connection &c, const Marker &m)
{
    QString name = c.scalar(u"SELECT fn_GetEmployeeName(?)"_s, {m.holder}).toText().trimmed();
    // Without a name on record the employee code is shown, so the holder can still be identified.
    if (name.isEmpty()) {
        name = m.holder;
    }
    if (!m.since.isValid()) {
        return name;
    }
    return name + u" since "_s + m.since.toString(u"MM/dd/yyyy hh:mm AP"_s);
}

} // namespace OngoingMarker
