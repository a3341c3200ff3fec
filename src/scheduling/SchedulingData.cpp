// The scheduling area's statements.
#include "scheduling/SchedulingData.h"

#include "database/Schema.h"
#include "database/procedures/MainWindowProcedures.h"
#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace SchedulingData {

void saveBooking(db::Connection &c, const Booking &booking)
{
    database::columnSizes(c, u"radiology"_s, u"tbRadioSchedule"_s); // before the transaction
    // Spans the whole loop: a line that throws leaves the function before the commit, so the lines
    // already sent are not kept.
    db::Transaction tx(c);
    for (const ScheduleLine &line : booking.lines) {
        // Checked for each line before its call, as the exam code differs from line to line; the
        // last text of each entry is the caption for that value.
        database::refuseOverlongTexts(c,
                                      u"spRadio_SaveSchedule"_s,
                                      u"radiology"_s,
                                      u"tbRadioSchedule"_s,
                                      {{u"HospNum"_s, booking.hospNum, u"Hosp. No."_s},
                                       {u"IDNum"_s, booking.idNum, u"Adm/Hosp No"_s},
                                       {u"ExamCode"_s, line.examCode, u"Exam"_s},
                                       {u"UserID"_s, booking.employee, u"The employee code"_s},
                                       {u"DoctorID"_s, booking.doctorID, u"Req. Doctor"_s}});
        // The arguments go by position, so their order is part of the contract with the procedure.
        // Only date, time and exam code change between lines.
        c.call(u"RADIOLOGY..spRadio_SaveSchedule"_s,
               {QString(),
                line.date,
                line.time,
                booking.hospNum,
                booking.idNum,
                u"REFNNUM"_s,
                line.examCode,
                booking.employee,
                booking.revenueID,
                booking.doctorID});
    }
    tx.commit();
}

db::Rows
scheduleList(db::Connection &c, const QString &revenueID, const QDate &first, const QDate &last)
{
    return c.call(u"RADIOLOGY..spRadio_GetSchedule"_s, {revenueID, first, last});
}

bool cancelSchedule(db::Connection &c, const QString &revenueID, const QString &sequenceNum)
{
    bool isNumber = false;
    // Blank or non-numeric text stops here with false, before any statement reaches the database.
    const qint64 number = sequenceNum.trimmed().toLongLong(&isNumber);
    if (!isNumber) {
        return false;
    }
    // The status test sits in the update itself, so no earlier read can go stale. When two desks
    // cancel the same schedule, the second matches no row and gets false.
    return c.execute(u"UPDATE radiology.tbRadioSchedule SET Status = 'C'"
                     u" WHERE SequenceNum = ? AND RevenueID = ? AND Status = 'S'"_s,
                     {number, revenueID})
           > 0;
}

AppointmentToEdit appointmentToEdit(db::Connection &c, const QString &number)
{
    // Text that is no number turns into 0 here, and both reads below then look for PatientNo 0.
    const qint64 key = number.trimmed().toLongLong();
    AppointmentToEdit edit;
    // The comparison values are read before the row that is shown. If another desk saves between
    // the two reads, the window shows the newer row but holds the older values, so its save is
    // refused; in the opposite order that change could go unnoticed.
    edit.loaded = database::LoadedRecord::read(
        c,
        {u"radiology.tbUltraAppointment"_s, u"PatientNo = ?"_s, {key}, u"ChangedBy"_s},
        {{u"PatientName"_s, u"the patient"_s},
         {u"ExamProcedure"_s, u"the procedure"_s},
         {u"Doctor"_s, u"the doctor"_s},
         {u"AppointmentDate"_s, u"the date"_s},
         {u"AppTime"_s, u"the time"_s},
         {u"ContactNo"_s, u"the contact number"_s}});
    edit.row = c.first(u"SELECT PatientName, ExamProcedure, Doctor, AppointmentDate, AppTime,"
                       u" ContactNo FROM radiology.tbUltraAppointment WHERE PatientNo = ?"_s,
                       {key});
    return edit;
}

void saveAppointment(db::Connection &c, const Appointment &a, const database::LoadedRecord &loaded)
{
    // Read before the procedure's transaction, which checks the texts.
    database::columnSizes(c, u"radiology"_s, u"tbUltraAppointment"_s);
    QVariantList args{
        a.patientName, a.procedure, a.doctor, a.date, a.time, a.contact, a.employee, a.revenueID};
    // The procedure's last two arguments are optional and go by position. A plain new appointment
    // sends 8, an edit 9 and a confirmed same name 10; in the last case the number is sent even
    // when blank, so that the flag keeps its tenth place.
    if (!a.number.trimmed().isEmpty() || a.sameNameAsked) {
        args << a.number.trimmed();
    }
    if (a.sameNameAsked) {
        args << u"1"_s;
    }
    db::Transaction tx(c);
    // Compared inside the transaction and ahead of the call, so a refusal leaves before anything
    // is written.
    loaded.refuseIfChanged(c, u"appointment "_s + a.number.trimmed());
    c.call(u"Radiology..spUltra_Appointment"_s, args);
    tx.commit();
}

db::Rows sectionAppointments(db::Connection &c, const QString &revenueID)
{
    return c.call(u"Radiology..spUltra_GetAppointment"_s, {revenueID});
}

db::Rows searchAppointments(db::Connection &c, const QString &name, const QString &revenueID)
{
    return c.call(u"Radiology..spUltra_SearchAppointment"_s, {name, revenueID});
}

bool setAppointmentStatus(db::Connection &c, const QString &status, const QString &number)
{
    const db::Rows rows = c.call(u"Radiology..spUltra_AppointmentStatus"_s, {status, number});
    // No row, or a Changed count of 0, both mean that no appointment was marked.
    return !rows.isEmpty() && rows.first()[u"Changed"_s].toInt() > 0;
}

bool patientTimeTaken(db::Connection &c,
                      const QString &revenueID,
                      const QString &patientName,
                      const QDate &date,
                      const QString &time,
                      const QString &except)
{
    // Without a name or a time there is no slot to compare, so the desk is not asked.
    if (patientName.trimmed().isEmpty() || time.trimmed().isEmpty()) {
        return false;
    }
    // 0 stands for no appointment being edited, which also skips the stands-beside lookup below.
    // Editing 12 while 15 holds the time gives false if 12 is recorded as standing beside 15, and
    // true otherwise.
    const qint64 edited = except.trimmed().isEmpty() ? qint64(0) : except.trimmed().toLongLong();
    const auto holder
        = database::appointmentHoldingPatient(c, revenueID, patientName, date, time, edited);
    // A booking the desk already said stands beside the holder is not asked
    // about again.
    return holder && !(edited != 0 && database::appointmentStandsBeside(c, edited) == holder);
}

bool doctorTimeTaken(db::Connection &c,
                     const QString &revenueID,
                     const QString &doctor,
                     const QDate &date,
                     const QString &time,
                     const QString &except)
{
    if (doctor.trimmed().isEmpty() || time.trimmed().isEmpty()) {
        return false;
    }
    // An empty or null Status counts as booked, so marked appointments do not hold the time.
    // AppTime is compared as text: the caller must pass the form in which it was saved, "09:05 AM"
    // and not "9:05 am". The appointment being edited is left out, or it would clash with itself.
    return c
        .first(u"SELECT PatientNo FROM radiology.tbUltraAppointment"
               u" WHERE RevenueID = ? AND Doctor = ? AND AppointmentDate = ? AND AppTime = ?"
               u" AND COALESCE(Status, '') = '' AND PatientNo <> ?"_s,
               {revenueID,
                doctor.trimmed(),
                date.startOfDay(),
                time.trimmed(),
                except.trimmed().isEmpty() ? qint64(0) : except.trimmed().toLongLong()})
        .has_value();
}

} // namespace SchedulingData
