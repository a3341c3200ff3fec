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
// capitals, every run of blanks, tabs or line breaks one blank, none at either
// end or around a comma.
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

} // namespace database
