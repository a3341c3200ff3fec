#include "database/procedures/RequestLookupProcedures.h"

#include "database/SectionTables.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace database {

namespace {

// STATION..Nurse_CheckExamStatus (visit, item, request type): the latest
// pending ward request of the item for the visit under that type ("PH"
// pharmacy, "CS" central supply), with its RequestDate; no row when none.
db::Rows checkExamStatus(db::Connection &c, const db::Args &a)
{
    return c.select(u"SELECT RequestDate FROM station.tbNurseCommunicationFile"
                    u" WHERE IDNum = ? AND ItemID = ? AND RevenueID = ? AND RecordStatus IS NULL"
                    u" ORDER BY RequestDate DESC LIMIT 1"_s,
                    {a[0].toText(), a[1].toText(), a[2].toText()});
}

// STATION..Nurse_CheckExam_Posted (visit, item, request type): the latest ward
// request of the item for the visit under that type that was processed today
// (the server's day), with its processdate; no row when none.
db::Rows checkExamPosted(db::Connection &c, const db::Args &a)
{
    const QDate today = c.serverDateTime().date();
    return c.select(u"SELECT ProcessDate AS processdate FROM station.tbNurseCommunicationFile"
                    u" WHERE IDNum = ? AND ItemID = ? AND RevenueID = ?"
                    u" AND ProcessDate >= ? AND ProcessDate < ?"
                    u" ORDER BY ProcessDate DESC LIMIT 1"_s,
                    {a[0].toText(),
                     a[1].toText(),
                     a[2].toText(),
                     today.startOfDay(),
                     today.addDays(1).startOfDay()});
}

// The columns a pending ward request is listed with.
const QString kPendingColumns
    = u"SELECT n.RequestNum, n.IDNum, n.HospNum, n.RevenueID, n.ItemID, n.Description,"
      u" n.RequestDate, n.Stat FROM station.tbNurseCommunicationFile n"_s;

// RADIOLOGY..spRadio_CheckPending (section): the section's pending ward
// requests, the oldest first; no row when none waits.
db::Rows checkPending(db::Connection &c, const db::Args &a)
{
    return c.select(kPendingColumns
                        + u" WHERE n.RevenueID = ? AND n.RecordStatus IS NULL"
                          u" ORDER BY n.RequestDate, n.RequestNum"_s,
                    {a[0].toText()});
}

// RADIOLOGY..spRadio_CheckPending_AllSecs: the pending ward requests of every
// active section, the oldest first.
db::Rows checkPendingAllSections(db::Connection &c, const db::Args &)
{
    return c.select(kPendingColumns
                    + u" WHERE n.RecordStatus IS NULL AND n.RevenueID IN (SELECT RevenueID"
                      u" FROM radiology.tbRadiologyRevenues WHERE Active = '1')"
                      u" ORDER BY n.RequestDate, n.RequestNum"_s);
}

// RADIOLOGY..spRadio_PendingRequestPatient (admission, section): what the
// section still has to do for the patient: pending ward requests, and requests
// taken in the section that have no result yet and were not cancelled. No row
// when nothing is pending.
db::Rows pendingRequestPatient(db::Connection &c, const db::Args &a)
{
    const QString idNum = a[0].toText();
    const QString revenueId = a[1].toText();
    db::Rows rows = c.select(kPendingColumns
                                 + u" WHERE n.IDNum = ? AND n.RevenueID = ?"
                                   u" AND n.RecordStatus IS NULL"_s,
                             {idNum, revenueId});
    if (!rows.isEmpty()) {
        return rows;
    }
    const auto table = StoredProcs::SectionRequestTable(c, revenueId);
    if (!table) {
        return {};
    }
    return c.select(u"SELECT RequestNum, IdNum AS IDNum, HospNum, RevenueID, ItemID, Description,"
                    u" TransDate AS RequestDate FROM "_s
                        + *table
                        + u" WHERE IdNum = ? AND RevenueID = ? AND COALESCE(Status, 'X') = 'X'"
                          u" AND COALESCE(swfin, '') <> 'C'"_s,
                    {idNum, revenueId});
}

// Radiology..spRadio_SearchFileNum (section, mode, text): mode "2" gives the
// film file number of the patient with that hospital number in the section;
// no row when the patient has none. Other modes are refused.
db::Rows searchFileNum(db::Connection &c, const db::Args &a)
{
    const QString mode = a[1].toText().trimmed();
    if (mode != u"2"_s) {
        throw db::Error(ris::kErrRaised,
                        u"spRadio_SearchFileNum"_s,
                        u"Unknown mode of spRadio_SearchFileNum: "_s + mode);
    }
    return c.select(u"SELECT FileNum, HospNum, LastName, FirstName, MiddleName, ControlNum"
                    u" FROM radiology.tbRadioFileNumbers WHERE RevenueID = ? AND HospNum = ?"_s,
                    {a[0].toText(), a[2].toText()});
}

// Radiology..Radio_CheckClearance (admission, department): whether the
// department has already cleared the admission for discharge. One row whose
// RecordStatus is 1 when a discharge notice of the admission to the department
// carries a clearance date, else 0; no row when the wards sent the department
// no notice for the admission.
db::Rows checkClearance(db::Connection &c, const db::Args &a)
{
    return c.select(u"SELECT MAX(CASE WHEN ClearDate IS NULL THEN 0 ELSE 1 END) AS RecordStatus"
                    u" FROM station.tbDischargeNotice WHERE IdNum = ? AND RevenueID = ?"
                    u" HAVING COUNT(*) > 0"_s,
                    {a[0].toText().trimmed(), a[1].toText().trimmed()});
}

// Radiology..spRadio_GetPatientAdmissionDetails (ID number): the chief
// complaint, the admitting diagnosis and the brief history of an admission, or
// the chief complaint of an out-patient visit (no diagnosis nor history: visits
// have none). At most one row;
// none for a number that is neither.
db::Rows patientAdmissionDetails(db::Connection &c, const db::Args &a)
{
    const QString idNum = a[0].toText().trimmed();
    return c.select(u"SELECT H.ChiefComplaint AS ChiefComplaint,"
                    u" P.AdmissionDiagnosis AS AdmDiagnosis, H.BriefHistory AS BriefHistory"
                    u" FROM patient_data.tbPatient P"
                    u" LEFT OUTER JOIN patient_data.tbPatientHistory H ON H.IDNum = P.IDNum"
                    u" WHERE P.IDNum = ?"
                    u" UNION ALL"
                    u" SELECT H.ChiefComplaints, NULL, NULL"
                    u" FROM patient_data.tbOutPatient O"
                    u" LEFT OUTER JOIN patient_data.tbOutPatientHistory H ON H.IDNum = O.IDNum"
                    u" WHERE O.IDNum = ?"
                    u" LIMIT 1"_s,
                    {idNum, idNum});
}

} // namespace

void registerRequestLookupProcedures(db::ProcedureRegistry &registry)
{
    const std::vector<db::Param> params = {
        db::textParam(u"@IdNum"_s), db::textParam(u"@ItemID"_s), db::textParam(u"@RequestType"_s)};
    registry.add(u"STATION..Nurse_CheckExamStatus"_s, params, checkExamStatus);
    registry.add(u"STATION..Nurse_CheckExam_Posted"_s, params, checkExamPosted);
    registry.add(
        u"RADIOLOGY..spRadio_CheckPending"_s, {db::textParam(u"@RevenueID"_s)}, checkPending);
    registry.add(u"RADIOLOGY..spRadio_CheckPending_AllSecs"_s, {}, checkPendingAllSections);
    registry.add(
        u"Radiology..spRadio_SearchFileNum"_s,
        {db::textParam(u"@RevenueID"_s), db::textParam(u"@Mode"_s), db::textParam(u"@Text"_s)},
        searchFileNum);
    registry.add(u"RADIOLOGY..spRadio_PendingRequestPatient"_s,
                 {db::textParam(u"@IdNum"_s), db::textParam(u"@RevenueID"_s)},
                 pendingRequestPatient);
    registry.add(u"Radiology..Radio_CheckClearance"_s,
                 {db::textParam(u"@IdNum"_s), db::textParam(u"@DepartmentID"_s)},
                 checkClearance);
    registry.add(u"Radiology..spRadio_GetPatientAdmissionDetails"_s,
                 {db::textParam(u"@IdNum"_s)},
                 patientAdmissionDetails);
}

} // namespace database
