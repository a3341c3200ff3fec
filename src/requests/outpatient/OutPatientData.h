// What the out-patient request window reads and runs beside its charge lines:
// the section's set-up row, the ward request's reason, its lines and the
// schedule's, the brief history, the Corvale flag, the technologists and the
// revoke of a ward line. Every value is bound.
#pragma once

#include "platform/db/Row.h"

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace OutPatientData {

// True when the section has its set-up row.
bool hasSetupRow(db::Connection &c, const QString &revenueID);

// The reason of the registration's ward request in the section; none without one.
std::optional<QString> wardReason(db::Connection &c, const QString &revenueID, const QString &idNum);

// The section a typed code names: a section's own revenue code, else the
// department of a hospital revenue code in use; empty when neither.
QString sectionOfCode(db::Connection &c, const QString &code);

// The pending ward-request lines of the registration (of one item unless the
// item is empty) and the booked schedule lines, as charge lines.
db::Rows wardLines(db::Connection &c,
                   const QString &idNum,
                   const QString &revenueID,
                   const QString &item);
db::Rows scheduleLines(db::Connection &c, const QString &idNum, const QString &revenueID);
// The visit's schedules in the section still booked for a day before today
// (missed): ExamCode and SchedDate, earliest first, and as the bookings of a
// hand-over (Department, Code, RequestNum the sequence number).
db::Rows missedSchedules(db::Connection &c, const QString &idNum, const QString &revenueID);
// What the desk is told of the visit's missed schedules when it takes a
// patient over from scheduling: each is named and never charged unasked. When
// nothing is booked for today either, the note says what the clerk can do
// instead. Empty when there is nothing to tell.
QString scheduleNote(db::Connection &c,
                     const QString &idNum,
                     const QString &revenueID,
                     bool bookedToday);

// The brief history of the registration: ChiefComplaint, AdmDiagnosis, Reason,
// SurgicalReason; none when nothing is known.
std::optional<db::Row> briefHistory(db::Connection &c,
                                    const QString &idNum,
                                    const QString &reason,
                                    const QString &history);

// True when the registration belongs to the Corvale programme.
bool isCorvalePatient(db::Connection &c, const QString &idNum);

// The technologists whose code or name holds the text: Code, Name.
db::Rows radTechs(db::Connection &c, const QString &text);

// Marks the registration's ward request of the item in the section revoked.
void revokeWardLine(db::Connection &c,
                    const QString &revenueID,
                    const QString &item,
                    const QString &idNum);

} // namespace OutPatientData
