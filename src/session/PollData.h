// The statements of the main window's polls: what is waiting for the current
// section (prepaid requests, today's schedules, unprinted out-patient requests,
// discharge notices, appointments). Each throws db::Error on failure.
#pragma once

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace PollData {

// Prepaid requests of any section are waiting.
bool HasPrepaidRequests(db::Connection &c);
// The section has exams scheduled on the day.
bool HasScheduleToday(db::Connection &c, const QString &revenueID, const QDate &day);
// The section's out-patient requests whose form was not printed yet.
bool HasUnprintedOPDRequests(db::Connection &c, const QString &revenueID);
// The number of the section's discharge notices (RecCount).
int DischargeNoticeCount(db::Connection &c, const QString &revenueID);
// The section has booked appointments for today or a later day.
bool HasAppointments(db::Connection &c, const QString &revenueID);

} // namespace PollData
