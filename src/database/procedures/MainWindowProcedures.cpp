#include "database/procedures/MainWindowProcedures.h"

#include "database/Schema.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Like.h"
#include "platform/db/Procedures.h"

using namespace Qt::StringLiterals;

namespace database {

// The patient of an appointment as its key compares it: the typed name in
// capitals, one blank between words and none around a comma, so "Cruz, Ana",
// "CRUZ,ANA" and "CRUZ,\tANA" are one patient. (The appointment book names no
// patient record; migrations of the radiology database wrote the same key for
// older rows.)
QString appointmentPatientKey(const QString &name)
{
    return db::upperText(name.simplified()).replace(u" ,"_s, u","_s).replace(u", "_s, u","_s);
}

std::optional<qint64> appointmentHoldingPatient(db::Connection &c,
                                                const QString &section,
                                                const QString &patientName,
                                                const QDate &day,
                                                const QString &time,
                                                qint64 except)
{
    const auto row
        = c.first(u"SELECT PatientNo FROM radiology.tbUltraAppointment"
                  u" WHERE RevenueID = ? AND PatientKey = ? AND AppointmentDate = ?"
                  u" AND AppTime = ? AND COALESCE(Status, '') = '' AND DuplicateOf IS NULL"
                  u" AND PatientNo <> ? ORDER BY PatientNo"_s,
                  {section.trimmed(),
                   appointmentPatientKey(patientName),
                   day.startOfDay(),
                   time.trimmed(),
                   except});
    if (!row) {
        return std::nullopt;
    }
    return (*row)[u"PatientNo"_s].toInt();
}

std::optional<qint64> appointmentStandsBeside(db::Connection &c, qint64 number)
{
    const auto row = c.first(u"SELECT DuplicateOf FROM radiology.tbUltraAppointment"
                             u" WHERE PatientNo = ? AND COALESCE(Status, '') = ''"_s,
                             {number});
    if (!row || (*row)[u"DuplicateOf"_s].isNull()) {
        return std::nullopt;
    }
    return (*row)[u"DuplicateOf"_s].toInt();
}

void reseatAppointmentsBeside(db::Connection &c, qint64 number)
{
    const db::Rows beside = c.select(
        u"SELECT PatientNo, RevenueID, PatientKey, AppointmentDate, AppTime"
        u" FROM radiology.tbUltraAppointment"
        u" WHERE DuplicateOf = ? AND COALESCE(Status, '') = '' ORDER BY PatientNo"_s,
        {number});
    for (const db::Row &b : beside) {
        const qint64 own = b[u"PatientNo"_s].toInt();
        // Whoever holds the booking's key now: the booking it stood beside
        // (still there), one seated before it in this loop, or nobody.
        const auto holder = c.first(
            u"SELECT PatientNo FROM radiology.tbUltraAppointment"
            u" WHERE RevenueID = ? AND PatientKey = ? AND AppointmentDate = ? AND AppTime = ?"
            u" AND COALESCE(Status, '') = '' AND DuplicateOf IS NULL AND PatientNo <> ?"_s,
            {b[u"RevenueID"_s].toText(),
             b[u"PatientKey"_s].toText(),
             b[u"AppointmentDate"_s].toDateTime(),
             b[u"AppTime"_s].toText(),
             own});
        c.execute(u"UPDATE radiology.tbUltraAppointment SET DuplicateOf = ? WHERE PatientNo = ?"_s,
                  {holder ? QVariant((*holder)[u"PatientNo"_s].toInt()) : QVariant(), own});
    }
}

namespace {

// RADIOLOGY..spRadio_GetTodaySchedule (section, day): the section's exams still
// booked (status 'S') for the day: the rows the schedule list shows for that
// day.
db::Rows getTodaySchedule(db::Connection &c, const db::Args &a)
{
    const QDate day = a[1].toDateTime().date();
    return c.select(u"SELECT SequenceNum, IDNum, HospNum, SchedDate, SchedTime, ExamCode"
                    u" FROM radiology.tbRadioSchedule"
                    u" WHERE RevenueID = ? AND Status = 'S' AND SchedDate >= ? AND SchedDate < ?"
                    u" ORDER BY SchedDate, SchedTime, SequenceNum"_s,
                    {a[0].toText().trimmed(), day.startOfDay(), day.addDays(1).startOfDay()});
}

// RADIOLOGY..spRadio_CheckPrepaidRequest_AllSecs: the prepaid charges of the
// active sections still waiting to be recognised (PrintStatus other than '1',
// which the section's recognition sets), not cancelled.
db::Rows checkPrepaidRequestsAllSections(db::Connection &c, const db::Args &)
{
    return c.select(u"SELECT P.ChargeID, P.RevenueID, P.IdNum, P.HospNum, P.ItemID"
                    u" FROM prepaid.tbPrepaidCharges P"
                    u" WHERE COALESCE(P.PrintStatus, '') <> '1'"
                    u" AND COALESCE(P.RecordStatus, '') <> 'C'"
                    u" AND P.RevenueID IN (SELECT RevenueID FROM radiology.tbRadiologyRevenues"
                    u" WHERE Active = '1')"
                    u" ORDER BY P.TransDate, P.ChargeID"_s);
}

// Radiology..spRadio_LoadDischargeNoticeCount (section): the section's discharge
// notices not yet cleared, as RecCount.
db::Rows loadDischargeNoticeCount(db::Connection &c, const db::Args &a)
{
    return c.select(u"SELECT COUNT(*) AS RecCount FROM station.tbDischargeNotice"
                    u" WHERE RevenueID = ? AND ClearDate IS NULL"_s,
                    {a[0].toText().trimmed()});
}

// The fields of an appointment as both lists show them.
const QString kAppointmentFields = u"PatientNo, PatientName, ExamProcedure AS Procedure, Doctor,"
                                   u" AppTime AS Time, ContactNo"_s;

// Radiology..spUltra_GetAppointment (section): the section's booked
// appointments (neither present nor revoked), by date.
db::Rows getAppointment(db::Connection &c, const db::Args &a)
{
    return c.select(u"SELECT "_s + kAppointmentFields
                        + u", AppointmentDate AS AppDate FROM radiology.tbUltraAppointment"
                          u" WHERE RevenueID = ? AND COALESCE(Status, '') = ''"
                          u" ORDER BY AppointmentDate, PatientNo"_s,
                    {a[0].toText().trimmed()});
}

// Radiology..spUltra_SearchAppointment (name, section): the section's booked
// appointments whose patient name holds the text (every one for an empty
// text), by date, with who recorded each.
db::Rows searchAppointment(db::Connection &c, const db::Args &a)
{
    return c.select(u"SELECT "_s + kAppointmentFields
                        + u", AppointmentDate, RecordedBy AS Recordedby"
                          u" FROM radiology.tbUltraAppointment"
                          u" WHERE RevenueID = ? AND COALESCE(Status, '') = ''"
                          u" AND UPPER(COALESCE(PatientName, '')) LIKE ?"_s
                        + db::kLikeEscape + u" ORDER BY AppointmentDate, PatientNo"_s,
                    {a[1].toText().trimmed(), db::likeContains(a[0].toText().trimmed())});
}

// The refusal of a second booked appointment of the patient at the date and
// time in the section.
[[noreturn]] void refuseTakenTime(const QString &procedure,
                                  const QString &patient,
                                  const QDate &day,
                                  const QString &time)
{
    throw db::Error(ris::kErrRaised,
                    procedure,
                    patient + u" already has an appointment on "_s + day.toString(u"MM/dd/yyyy"_s)
                        + u" at "_s + time + u'.');
}

// Radiology..spUltra_Appointment (name, procedure, doctor, date, time, contact,
// employee, section[, number[, same name asked]]): books an appointment,
// numbered by the database; with the number of a booked appointment of the
// section, that appointment is replaced instead. The time is kept as the
// desk's text. A patient already booked at the date and time in the section is
// refused, also when another desk booked it a moment before (the booked key),
// unless the desk was asked and said it is another patient of that name ("1"
// last): the booking then notes the one it stands beside (DuplicateOf).
db::Rows saveAppointment(db::Connection &c, const db::Args &a)
{
    const QString procedure = u"spUltra_Appointment"_s;
    const QDate day = a[3].toDateTime().date();
    if (!day.isValid()) {
        throw db::Error(ris::kErrRaised, procedure, u"The appointment has no date."_s);
    }
    const QString patient = a[0].toText().trimmed();
    const QString patientKey = appointmentPatientKey(patient);
    const QString time = a[4].toText().trimmed();
    const QString employee = a[6].toText().trimmed();
    QVariantList values{patient,
                        patientKey,
                        a[1].toText().trimmed(),
                        a[2].toText().trimmed(),
                        day.startOfDay(),
                        time,
                        a[5].toText().trimmed(),
                        employee};
    const QString section = a[7].toText().trimmed();
    const QString number = a[8].toText().trimmed();
    const qint64 key = number.isEmpty() ? 0 : number.toLongLong();
    // The book holds no patient record: two patients may share a name. When
    // the desk was asked and answered that this is another patient, the
    // booking stands beside the one holding the time, outside the key.
    QVariant duplicateOf;
    const bool sameNameAsked = a[9].toText().trimmed() == u"1"_s;
    if (key != 0) {
        // The edited row is written first, so that the look-ups below run
        // under its lock (on SQLite a read before the first write would let
        // two desks each wait for the other).
        c.execute(u"UPDATE radiology.tbUltraAppointment SET DuplicateOf = DuplicateOf"
                  u" WHERE PatientNo = ?"_s,
                  {key});
    }
    if (sameNameAsked || key != 0) {
        if (const auto holder = appointmentHoldingPatient(c, section, patient, day, time, key)) {
            // A booking that already stands beside the holder keeps its place
            // without the question asked again.
            if (sameNameAsked || appointmentStandsBeside(c, key) == holder) {
                duplicateOf = *holder;
            }
        }
    }
    database::refuseOverlongTexts(c,
                                  procedure,
                                  u"radiology"_s,
                                  u"tbUltraAppointment"_s,
                                  {{u"PatientName"_s, patient, u"Patient Name"_s},
                                   {u"ExamProcedure"_s, values[2].toString(), u"Procedure"_s},
                                   {u"Doctor"_s, values[3].toString(), u"Doctor"_s},
                                   {u"AppTime"_s, time, u"Time"_s},
                                   {u"ContactNo"_s, values[6].toString(), u"Contact No."_s},
                                   {u"RecordedBy"_s, employee, u"The employee code"_s}});
    if (number.isEmpty()) {
        values << section << duplicateOf;
        const int added = c.execute(
            u"INSERT INTO radiology.tbUltraAppointment (PatientName, PatientKey, ExamProcedure,"
            u" Doctor, AppointmentDate, AppTime, ContactNo, RecordedBy, RevenueID, DuplicateOf)"
            u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING"_s,
            values);
        if (added == 0) {
            refuseTakenTime(procedure, patient, day, time);
        }
        return {};
    }
    // An edit keeps who recorded the appointment and names who changed it.
    values << c.serverDateTime() << duplicateOf << key << section;
    int changed = 0;
    try {
        // A savepoint, so that the key's refusal leaves the caller's
        // transaction usable on both engines.
        db::Transaction keyCheck(c);
        changed
            = c.execute(u"UPDATE radiology.tbUltraAppointment SET PatientName = ?,"
                        u" PatientKey = ?, ExamProcedure = ?, Doctor = ?, AppointmentDate = ?,"
                        u" AppTime = ?, ContactNo = ?, ChangedBy = ?, ChangedAt = ?,"
                        u" DuplicateOf = ?"
                        u" WHERE PatientNo = ? AND RevenueID = ? AND COALESCE(Status, '') = ''"_s,
                        values);
        keyCheck.commit();
    } catch (const db::Error &) {
        if (appointmentHoldingPatient(c, section, patient, day, time, key)) {
            refuseTakenTime(procedure, patient, day, time);
        }
        throw;
    }
    if (changed == 0) {
        throw db::Error(ris::kErrRaised,
                        procedure,
                        u"Appointment "_s + number
                            + u" is no longer booked in the section; nothing was changed."_s);
    }
    // A booking moved off its time leaves it to the one beside it.
    reseatAppointmentsBeside(c, key);
    return {};
}

// Radiology..spUltra_AppointmentStatus (status, number): marks a booked
// appointment present ('P') or revoked ('R'); one marked already stays as it
// is. A booking that stood beside it (the same name at its time) takes its
// place in the key. Returns Changed: 1 when the appointment was still booked, else 0.
db::Rows appointmentStatus(db::Connection &c, const db::Args &a)
{
    const QString status = a[0].toText().trimmed().toUpper();
    if (status != u"P"_s && status != u"R"_s) {
        throw db::Error(ris::kErrRaised,
                        u"spUltra_AppointmentStatus"_s,
                        u"An appointment is marked 'P' (present) or 'R' (revoked)."_s);
    }
    const qint64 number = a[1].toText().trimmed().toLongLong();
    const int changed = c.execute(u"UPDATE radiology.tbUltraAppointment SET Status = ?"
                                  u" WHERE PatientNo = ? AND COALESCE(Status, '') = ''"_s,
                                  {status, number});
    // A booking no longer booked leaves its time to the one beside it.
    reseatAppointmentsBeside(c, number);
    return c.select(u"SELECT ? AS Changed"_s, {QString::number(changed)});
}

// The scope value of the user-log search: "COMMU_MOD" the communication
// module's logins, empty every section's, else one section's.
const QString kCommunicationScope = u"COMMU_MOD"_s;
const QString kCommunicationModule = u"COMMU"_s;

// Radiology..sp_Radiology_Search_User (mode, user, start, end, employee, scope).
// Mode 1 lists the logins from the start day to the end day (both whole) of the
// employees whose code begins with the user text (every employee when it is
// empty), latest first, as: employee code, user id, user name, login date,
// logout date, activity trail, login sequence. In the communication scope the
// name comes fourth and the login date third. Mode 2 gives the logins of the
// employee (fifth value) in the same days and scope: a row when the listed
// login's employee still has one there.
db::Rows searchUser(db::Connection &c, const db::Args &a)
{
    const QString mode = a[0].toText().trimmed();
    const QDate start = a[2].toDateTime().date();
    const QDate end = a[3].toDateTime().date();
    const QString scope = a[5].toText().trimmed();
    const bool communication = scope == kCommunicationScope;
    const QString name = u"COALESCE(P.LastName, '') || ', ' || COALESCE(P.FirstName, '')"
                         u" || CASE WHEN COALESCE(P.MiddleName, '') = '' THEN ''"
                         u" ELSE ' ' || P.MiddleName END"_s;
    const QString userId = u"COALESCE(NULLIF(P.Initial, ''), L.EmployeeID)"_s;
    QString columns = u"SELECT L.EmployeeID AS EmployeeID, "_s + userId + u" AS UserID, "_s;
    if (communication) {
        columns += u"L.LogInDate AS LogInDate, "_s + name + u" AS UserName, "_s;
    } else {
        columns += name + u" AS UserName, L.LogInDate AS LogInDate, "_s;
    }
    columns += u"L.LogOutDate AS LogOutDate, L.Remarks AS Remarks, L.LogSequence AS LogSequence"
               u" FROM radiology.tbRadiology_UserLogin L"
               u" LEFT JOIN password.tbPasswordMain P ON UPPER(P.EmployeeID) = UPPER(L.EmployeeID)"
               u" WHERE L.LogInDate >= ? AND L.LogInDate < ?"_s;
    QVariantList args{start.startOfDay(), end.addDays(1).startOfDay()};
    if (communication) {
        columns += u" AND COALESCE(L.Module, '') = ?"_s;
        args << kCommunicationModule;
    } else {
        columns += u" AND COALESCE(L.Module, '') <> ?"_s;
        args << kCommunicationModule;
        if (!scope.isEmpty()) {
            columns += u" AND L.RevenueID = ?"_s;
            args << scope;
        }
    }
    if (mode == u"1"_s) {
        const QString user = a[1].toText().trimmed();
        if (!user.isEmpty()) {
            columns += u" AND UPPER(L.EmployeeID) LIKE ?"_s + db::kLikeEscape;
            args << db::likeStartsWith(user);
        }
    } else if (mode == u"2"_s) {
        columns += u" AND UPPER(L.EmployeeID) = UPPER(?)"_s;
        args << a[4].toText().trimmed();
    } else {
        throw db::Error(ris::kErrRaised,
                        u"sp_Radiology_Search_User"_s,
                        u"Unknown mode of sp_Radiology_Search_User: "_s + mode);
    }
    return c.select(columns + u" ORDER BY L.LogInDate DESC, L.LogSequence DESC"_s, args);
}

} // namespace

void registerMainWindowProcedures(db::ProcedureRegistry &registry)
{
    registry.add(u"RADIOLOGY..spRadio_GetTodaySchedule"_s,
                 {db::textParam(u"@RevenueID"_s), db::dateTimeParam(u"@Date"_s)},
                 getTodaySchedule);
    registry.add(
        u"RADIOLOGY..spRadio_CheckPrepaidRequest_AllSecs"_s, {}, checkPrepaidRequestsAllSections);
    registry.add(u"Radiology..spRadio_LoadDischargeNoticeCount"_s,
                 {db::textParam(u"@RevenueID"_s)},
                 loadDischargeNoticeCount);
    registry.add(
        u"Radiology..spUltra_GetAppointment"_s, {db::textParam(u"@RevenueID"_s)}, getAppointment);
    registry.add(u"Radiology..spUltra_SearchAppointment"_s,
                 {db::textParam(u"@PatientName"_s), db::textParam(u"@RevenueID"_s)},
                 searchAppointment);
    registry.add(u"Radiology..spUltra_Appointment"_s,
                 {db::textParam(u"@PatientName"_s),
                  db::textParam(u"@Procedure"_s),
                  db::textParam(u"@Doctor"_s),
                  db::dateTimeParam(u"@AppDate"_s),
                  db::textParam(u"@Time"_s),
                  db::textParam(u"@ContactNo"_s),
                  db::textParam(u"@RecordedBy"_s),
                  db::textParam(u"@RevenueID"_s),
                  db::optionalParam(db::textParam(u"@PatientNo"_s), QString()),
                  db::optionalParam(db::textParam(u"@SameNameAsked"_s), QString())},
                 saveAppointment);
    registry.add(u"Radiology..spUltra_AppointmentStatus"_s,
                 {db::textParam(u"@Status"_s), db::textParam(u"@PatientNo"_s)},
                 appointmentStatus);
    registry.add(u"Radiology..sp_Radiology_Search_User"_s,
                 {db::textParam(u"@Mode"_s),
                  db::textParam(u"@User"_s),
                  db::dateTimeParam(u"@StartDate"_s),
                  db::dateTimeParam(u"@EndDate"_s),
                  db::textParam(u"@EmployeeID"_s),
                  db::textParam(u"@Scope"_s)},
                 searchUser);
}

} // namespace database
