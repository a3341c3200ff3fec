// The scheduling area's statements: the booked schedules of a section (saved,
// listed, cancelled) and the appointment book.
#pragma once

#include "database/LoadedRecord.h"
#include "platform/db/Row.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

namespace db {
class Connection;
}

namespace SchedulingData {

// One exam line of a booking.
struct ScheduleLine
{
    QString examCode;
    QDate date;
    QTime time;
};

// A patient's exams booked at once by one desk.
struct Booking
{
    QString hospNum;
    QString idNum;
    QString doctorID;
    QString employee; // the acting employee
    QString revenueID;
    QList<ScheduleLine> lines;
};

// Books every line, all or none: a line that is refused (the patient already
// booked for that exam on that day) leaves none of the booking saved. Throws
// db::Error with the refusal's text.
void saveBooking(db::Connection &c, const Booking &booking);

// The section's booked schedules from the first day to the last, in the
// schedule list's columns.
db::Rows
scheduleList(db::Connection &c, const QString &revenueID, const QDate &first, const QDate &last);

// Cancels the booked schedule of that number in the section; false when the
// section holds no booked schedule of the number (cancelled or processed
// already, or another section's).
bool cancelSchedule(db::Connection &c, const QString &revenueID, const QString &sequenceNum);

// An appointment as the entry window types it; a number replaces that booked
// appointment instead of adding one.
struct Appointment
{
    QString patientName;
    QString procedure;
    QString doctor;
    QDate date;
    QString time;
    QString contact;
    QString employee;
    QString revenueID;
    QString number;
    // The desk was told the name already holds the time and answered that
    // this is another patient of that name.
    bool sameNameAsked = false;
};

// A booked appointment as the entry window opens it to edit: what its save
// compares (read first) and the stored row it shows (PatientName,
// ExamProcedure, Doctor, AppointmentDate, AppTime, ContactNo); no row when the
// appointment is gone.
struct AppointmentToEdit
{
    database::LoadedRecord loaded;
    std::optional<db::Row> row;
};
AppointmentToEdit appointmentToEdit(db::Connection &c, const QString &number);

// Saves the appointment. An edit compares what the window loaded (loaded) with
// the stored appointment first: when another desk changed it since, nothing
// is written and the refusal names who (database::StaleRecord).
void saveAppointment(db::Connection &c,
                     const Appointment &a,
                     const database::LoadedRecord &loaded = {});
// The section's booked appointments (the list's SHOW mode and the main
// window's poll).
db::Rows sectionAppointments(db::Connection &c, const QString &revenueID);
// The section's booked appointments whose patient name holds the text.
db::Rows searchAppointments(db::Connection &c, const QString &name, const QString &revenueID);
// Marks a booked appointment present ("P") or revoked ("R"); false when it
// was no longer booked (marked meanwhile), and nothing changed.
bool setAppointmentStatus(db::Connection &c, const QString &status, const QString &number);
// Whether another booked appointment of the section holds a patient of that
// name (written any way) at the date and time (`except` names the appointment
// being edited): false when the edited one already stands beside it.
bool patientTimeTaken(db::Connection &c,
                      const QString &revenueID,
                      const QString &patientName,
                      const QDate &date,
                      const QString &time,
                      const QString &except);
// Whether the doctor already has another booked appointment of the section at
// the date and time (`except` names the appointment being edited).
bool doctorTimeTaken(db::Connection &c,
                     const QString &revenueID,
                     const QString &doctor,
                     const QDate &date,
                     const QString &time,
                     const QString &except);

} // namespace SchedulingData
