/*
 * Answers the main window's polls from the database. The yes-or-no polls test whether matching
 * rows came back, and errors of the connection pass through to the caller.
 */
#include "session/PollData.h"

#include "platform/db/Connection.h"

#include <QDate>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace PollData {

bool HasPrepaidRequests(db::Connection &c)
{
    return !c.call(u"RADIOLOGY..spRadio_CheckPrepaidRequest_AllSecs"_s, {}).isEmpty();
}

bool HasScheduleToday(db::Connection &c, const QString &revenueID, const QDate &day)
{
    return !c.call(u"RADIOLOGY..spRadio_GetTodaySchedule"_s, {revenueID, day}).isEmpty();
}

bool HasUnprintedOPDRequests(db::Connection &c, const QString &revenueID)
{
    // NULL has to be asked for by itself: in SQL, NULL <> 'Y' is not true, so requests with no
    // Printed mark would drop out.
    return c
        .first(u"SELECT RequestNum FROM patient_data.tbOPDCommunicationFile"
               u" WHERE RevenueID = ? AND (Printed <> 'Y' OR Printed IS NULL)"_s,
               {revenueID.trimmed()})
        .has_value();
}

int DischargeNoticeCount(db::Connection &c, const QString &revenueID)
{
    const auto rows = c.call(u"Radiology..spRadio_LoadDischargeNoticeCount"_s, {revenueID});
    return rows.isEmpty() ? 0 : rows.first()[u"RecCount"_s].toInt();
}

bool HasAppointments(db::Connection &c, const QString &revenueID)
{
    // Today comes from the server, so a wrong workstation clock does not shift the result.
    const QDate today = c.serverDateTime().date();
    const db::Rows rows = c.call(u"Radiology..spUltra_GetAppointment"_s, {revenueID});
    return std::any_of(rows.begin(), rows.end(), [&today](const db::Row &r) {
        // Only days are compared, so an appointment at 08:00 today still counts at 15:00.
        return r[u"AppDate"_s].toDateTime().date() >= today;
    });
}

} // namespace PollData
