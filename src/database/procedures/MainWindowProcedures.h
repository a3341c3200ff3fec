// The procedures of the main window's polls and of the user-log viewer.
#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace db {
class Connection;
class ProcedureRegistry;
}

namespace database {

void registerMainWindowProcedures(db::ProcedureRegistry &registry);

// The patient of an appointment as the book's key compares it: the name in
// capitals, every run of white space (any Unicode space, tabs and line breaks)
// one blank, none at either end or around a comma.
QString appointmentPatientKey(const QString &name);

// The booked appointment of the section that holds the patient (by the key of
// the name) at the date and time, other than `except`; none when the time is
// the patient's to take.
std::optional<qint64> appointmentHoldingPatient(db::Connection &c,
                                                const QString &section,
                                                const QString &patientName,
                                                const QDate &day,
                                                const QString &time,
                                                qint64 except);

// The booking a booked appointment stands beside (another patient of the same
// name at its time, outside the key); none when it stands beside none.
std::optional<qint64> appointmentStandsBeside(db::Connection &c, qint64 number);

// Gives the bookings that stood beside `number` (no longer booked at their
// time, or moved) their place: the first of them holds the key, the others
// stand beside whoever holds it.
void reseatAppointmentsBeside(db::Connection &c, qint64 number);

} // namespace database
