/*
 * Stateless queries for the out-patient window: each function runs on the connection its caller
 * passes, and nothing is kept between calls. Most hand a stored procedure's or a SELECT's rows
 * straight back, while a few reduce them to a flag, a text or an optional. Only scheduleNote
 * builds on another function here, turning the rows of missedSchedules into a message. No
 * transaction is opened in this code, so grouping revokeWardLine with other writes is up to the
 * caller.
 */
#include "requests/outpatient/OutPatientData.h"

#include <QStringList>

#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace OutPatientData {

bool hasSetupRow(db::Connection &c, const QString &revenueID)
{
    return !c.call(u"Radiology..Sp_RadioSetup"_s, {u"1"_s, revenueID}).empty();
}

// An empty optional means no row matched; a row whose reason is blank still gives a value, so
// callers can tell the two apart.
std::optional<QString> wardReason(db::Connection &c, const QString &revenueID, const QString &idNum)
{
    const auto row = c.first(u"SELECT COALESCE(Remarks, '') AS Remarks, Reason"
                             u" FROM station.tbNurseCommunicationFile"
                             u" WHERE RevenueID = ? AND IDNum = ? LIMIT 1"_s,
                             {revenueID, idNum});
    if (!row) {
        return std::nullopt;
    }
    return (*row)[u"Reason"_s].toText();
}

QString sectionOfCode(db::Connection &c, const QString &code)
{
    const QString section = c.scalar(u"SELECT RevenueID FROM radiology.tbRadiologyRevenues"
                                     u" WHERE RevenueID = ?"_s,
                                     {code})
                                .toText();
    // A match here returns the section's own code and ends the search, so the hospital-wide table
    // is asked only for codes that are not sections themselves.
    if (!section.isEmpty()) {
        return section;
    }
    return c.scalar(u"SELECT DepartmentCode FROM build_file.tbCoRevenueCode r"
                    u" WHERE r.risactive = '1' AND r.RecordStatus = 'A' AND r.revenueid = ?"_s,
                    {code})
        .toText();
}

db::Rows wardLines(db::Connection &c,
                   const QString &idNum,
                   const QString &revenueID,
                   const QString &item)
{
    return c.call(u"RADIOLOGY..spRadio_NurseRequestByIdNum_AllSecs"_s,
                  {idNum, u"0"_s, revenueID, item});
}

db::Rows scheduleLines(db::Connection &c, const QString &idNum, const QString &revenueID)
{
    return c.call(u"RADIOLOGY..spRadio_SchedRequestByIdNum_AllSecs"_s, {idNum, u"0"_s, revenueID});
}

db::Rows missedSchedules(db::Connection &c, const QString &idNum, const QString &revenueID)
{
    // ExamCode is selected twice because scheduleNote reads it by that name while a hand-over
    // reads Code. The cut-off is the start of the server's day, so a booking for 08:00 today is
    // not missed, whatever the workstation's clock says.
    return c.select(u"SELECT ExamCode, SchedDate, RevenueID AS Department, ExamCode AS Code,"
                    u" CAST(SequenceNum AS VARCHAR(20)) AS RequestNum FROM radiology.tbRadioSchedule"
                    u" WHERE IDNum = ? AND RevenueID = ? AND Status = 'S' AND SchedDate < ?"
                    u" ORDER BY SchedDate, SchedTime, SequenceNum"_s,
                    {idNum.trimmed(), revenueID, c.serverDateTime().date().startOfDay()});
}

QString scheduleNote(db::Connection &c,
                     const QString &idNum,
                     const QString &revenueID,
                     bool bookedToday)
{
    QStringList missed;
    for (const db::Row &r : missedSchedules(c, idNum, revenueID)) {
        missed << r[u"ExamCode"_s].toText() + u" of "_s
                      + r[u"SchedDate"_s].toDateTime().date().toString(u"MM/dd/yyyy"_s);
    }
    QString note;
    if (!missed.isEmpty()) {
        note = u"Missed booking, not charged: "_s + missed.join(u", "_s) + u". "_s;
    }
    // With a booking today, the note is empty unless something was missed; without one, it is
    // never empty. One missed CT1 and a booking today give "Missed booking, not charged: CT1 of
    // 03/04/2024. Add it to the charges only when...".
    if (bookedToday) {
        return note.isEmpty() ? note
                              : note
                                    + u"Add it to the charges only when the patient has the"
                                      u" exam today."_s;
    }
    return note
           + u"Nothing is booked for this patient today: enter the exams the patient has"
             u" today, or close this window and book them in Patient Scheduling."_s;
}

std::optional<db::Row> briefHistory(db::Connection &c,
                                    const QString &idNum,
                                    const QString &reason,
                                    const QString &history)
{
    const db::Rows rows
        = c.call(u"RADIOLOGY..Radio_BriefHistory"_s, {u"0"_s, idNum, reason, history});
    if (rows.empty()) {
        return std::nullopt;
    }
    return rows.front();
}

bool isCorvalePatient(db::Connection &c, const QString &idNum)
{
    const auto row = c.first(u"SELECT COALESCE(Corvale, 0) AS Corvale FROM patient_data.tbOutPatient"
                             u" WHERE IDNum = ?"_s,
                             {idNum});
    // A registration without a row counts as false, the same as a zero or null flag.
    return row && (*row)[u"Corvale"_s].toBool(false);
}

db::Rows radTechs(db::Connection &c, const QString &text)
{
    return c.call(u"Radiology..spRadio_SelectRadTech"_s, {text});
}

void revokeWardLine(db::Connection &c,
                    const QString &revenueID,
                    const QString &item,
                    const QString &idNum)
{
    // The order is section, item, registration, unlike wardLines; all three are strings, so the
    // compiler would not catch a swap.
    c.call(u"Radiology..spRadio_RevokedStatusNurse"_s, {revenueID, item, idNum});
}

} // namespace OutPatientData
