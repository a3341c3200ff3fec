#include "database/procedures/DailyReportProcedures.h"

#include "database/RequestStatus.h"
#include "database/procedures/ReportProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace database {

namespace {

QDateTime dayStart(const QDate &day)
{
    return QDateTime(day, QTime(0, 0));
}

QDate dayOf(const db::Value &v)
{
    return v.toDateTime().date();
}

// A person's name as the reports print it: "Last, First Middle".
QString nameOf(const QString &alias)
{
    return u"COALESCE("_s + alias + u".LastName, '') || ', ' || COALESCE("_s + alias
           + u".FirstName, '') || ' ' || COALESCE("_s + alias + u".MiddleName, '')"_s;
}

// RADIOLOGY..spRadio_DailyIn / spRadio_DailyOut (section type, day, employee
// code): prepares the day's census of in-patient (kind "I") or out-patient
// (kind "O") requests of every section of that type: one row per requested
// exam (reader's fees, supplies and cancelled requests left out) with its
// section, patient, room ("OPD" for an out-patient), requesting doctor and
// result status. The rows replace what this connection prepared before for that
// kind and belong to this connection only. Returns nothing.
db::Rows prepareDailyCensus(db::Connection &c, const db::Args &a, const QString &kind)
{
    const qint64 gtype = a[0].toInt();
    const QDate day = dayOf(a[1]);
    const QString employee = a[2].toText();
    const QString key = connectionKey(c);
    c.execute(u"DELETE FROM radiology.tbRadioDailyCensus WHERE ConnectionKey = ? AND Kind = ?"_s,
              {key, kind});
    c.execute(u"INSERT INTO radiology.tbRadioDailyCensus (ConnectionKey, Kind, CensusDate,"
              u" EmployeeID, RequestNum, RevenueID, SectionName, HospNum, IdNum, PatientName,"
              u" Description, RoomID, DoctorName, Status, TransDate)"
              u" SELECT ?, ?, ?, ?, A.RequestNum, A.RevenueID, S.SectionName, A.HospNum, A.IdNum, "_s
                  + nameOf(u"A"_s)
                  + u", A.Description,"
                    u" CASE WHEN A.PatientType = 'I' THEN A.RoomID ELSE 'OPD' END,"
                    u" A.RequestDoctorName,"
                    u" "_s
                  + database::requestStatusWords(false)
                  + u", A.TransDate"
                    u" FROM radiology.tbRadiologyRequests A"
                    u" JOIN radiology.tbRadiologyRevenues S ON S.RevenueID = A.RevenueID"
                    u" WHERE S.Gtype = ? AND A.PatientType = ?"
                    u" AND A.TransDate >= ? AND A.TransDate < ?"
                    u" AND COALESCE(A.swfin, '') <> 'C' AND COALESCE(A.issupply, '0') <> '1'"
                    u" AND COALESCE(A.LineDepartment, '') <> 'MD'"_s,
              {key,
               kind,
               dayStart(day),
               employee,
               gtype,
               kind,
               dayStart(day),
               dayStart(day.addDays(1))});
    return {};
}

// RADIOLOGY..spRadio_InOutDailyRep (day, employee code): prepares the day's
// film consumption: the films of the film master issued to patients that day
// (stock-card lines "PRN", returns subtracted), summed per film item,
// in-patients (admission numbers end in a digit) and out-patients apart. The
// rows replace what this connection prepared before. Returns nothing.
db::Rows prepareFilmConsumption(db::Connection &c, const db::Args &a)
{
    const QDate day = dayOf(a[0]);
    const QString employee = a[1].toText();
    const QString key = connectionKey(c);
    c.execute(u"DELETE FROM radiology.tbRadioDailyRep WHERE ConnectionKey = ?"_s, {key});
    c.execute(u"INSERT INTO radiology.tbRadioDailyRep"
              u" (ConnectionKey, ReportDate, EmployeeID, ItemID, InPatient, OutPatient)"
              u" SELECT ?, ?, ?, K.ItemID,"
              u" SUM(CASE WHEN SUBSTR(K.IDNum, LENGTH(K.IDNum), 1) BETWEEN '0' AND '9'"
              u" THEN K.Quantity ELSE 0 END),"
              u" SUM(CASE WHEN SUBSTR(K.IDNum, LENGTH(K.IDNum), 1) BETWEEN '0' AND '9'"
              u" THEN 0 ELSE K.Quantity END)"
              u" FROM inventory.tbInvStockCard K"
              u" WHERE K.TransType = 'PRN' AND K.TransDate >= ? AND K.TransDate < ?"
              u" AND K.ItemID IN (SELECT Code FROM radiology.tbBuildFilms)"
              u" GROUP BY K.ItemID"_s,
              {key, dayStart(day), employee, dayStart(day), dayStart(day.addDays(1))});
    return {};
}

// Patient_Data..sp_adm_censusbystation / sp_adm_censusallpatient (day,
// station): prepares the census of the day: every admission in the house at
// the end of that day (admitted before the next day, not discharged before
// it), with its room, station, patient, age and sex, admission date and
// attending doctor; an empty station takes every station. The rows replace
// what this connection prepared before. Returns nothing.
db::Rows prepareCensus(db::Connection &c, const db::Args &a)
{
    const QDate day = dayOf(a[0]);
    const QString station = a[1].toText().trimmed();
    const QString key = connectionKey(c);
    const QDateTime next = dayStart(day.addDays(1));
    c.execute(u"DELETE FROM patient_data.tbAdmCensus WHERE ConnectionKey = ?"_s, {key});
    c.execute(u"INSERT INTO patient_data.tbAdmCensus (ConnectionKey, CensusDate, StationID,"
              u" Station, RoomID, HospNum, IDNum, PatientName, Age, Sex, AdmDate, DoctorName)"
              u" SELECT ?, ?, R.StationID, COALESCE(S.Station, R.StationID), P.RoomID,"
              u" P.HospNum, P.IDNum, "_s
                  + nameOf(u"M"_s)
                  + u", M.Age, M.Sex, P.AdmDate, "_s + nameOf(u"D"_s)
                  + u" FROM patient_data.tbPatient P"
                    u" JOIN patient_data.tbMaster M ON M.HospNum = P.HospNum"
                    u" LEFT JOIN build_file.tbCoRoom R ON R.RoomID = P.RoomID"
                    u" LEFT JOIN build_file.tbCoStation S ON S.StationID = R.StationID"
                    u" LEFT JOIN build_file.tbCoDoctor D ON D.DoctorID = P.AttendingDR1"
                    u" WHERE P.AdmDate < ? AND (P.DischargeDate IS NULL OR P.DischargeDate >= ?)"_s
                  + (station.isEmpty() ? QString() : u" AND R.StationID = ?"_s),
              station.isEmpty() ? QVariantList{key, dayStart(day), next, next}
                                : QVariantList{key, dayStart(day), next, next, station});
    return {};
}

// patient_data..sp_Adm_DailyDischarges (day): prepares the discharges of the
// day, with station, room, patient, attending doctor, admission and discharge
// time. The rows replace what this connection prepared before. Returns nothing.
db::Rows prepareDischarges(db::Connection &c, const db::Args &a)
{
    const QDate day = dayOf(a[0]);
    const QString key = connectionKey(c);
    c.execute(u"DELETE FROM patient_data.tbAdmDailyDischarges WHERE ConnectionKey = ?"_s, {key});
    c.execute(u"INSERT INTO patient_data.tbAdmDailyDischarges (ConnectionKey, ReportDate,"
              u" StationID, Station, RoomID, HospNum, IDNum, PatientName, DoctorName, AdmDate,"
              u" DischargeDate)"
              u" SELECT ?, ?, R.StationID, COALESCE(S.Station, R.StationID), P.RoomID,"
              u" P.HospNum, P.IDNum, "_s
                  + nameOf(u"M"_s) + u", "_s + nameOf(u"D"_s)
                  + u", P.AdmDate, P.DischargeDate"
                    u" FROM patient_data.tbPatient P"
                    u" JOIN patient_data.tbMaster M ON M.HospNum = P.HospNum"
                    u" LEFT JOIN build_file.tbCoRoom R ON R.RoomID = P.RoomID"
                    u" LEFT JOIN build_file.tbCoStation S ON S.StationID = R.StationID"
                    u" LEFT JOIN build_file.tbCoDoctor D ON D.DoctorID = P.AttendingDR1"
                    u" WHERE P.DischargeDate >= ? AND P.DischargeDate < ?"_s,
              {key, dayStart(day), dayStart(day), dayStart(day.addDays(1))});
    return {};
}

} // namespace

db::Rows
preparedDailyCensus(db::Connection &c, const QString &kind, const QDate &day, bool bySection)
{
    return c.select(u"SELECT CASE WHEN ? = 1 THEN SectionName ELSE 'All sections' END AS GroupName,"
                    u" RequestNum, RevenueID, SectionName, HospNum, IdNum, PatientName,"
                    u" Description, RoomID, DoctorName, Status, TransDate, EmployeeID"
                    u" FROM radiology.tbRadioDailyCensus"
                    u" WHERE ConnectionKey = ? AND Kind = ? AND CensusDate = ?"
                    u" ORDER BY TransDate, RequestNum"_s,
                    {bySection ? 1 : 0, connectionKey(c), kind, dayStart(day)});
}

db::Rows preparedFilmConsumption(db::Connection &c, const QDate &day)
{
    return c.select(u"SELECT ItemID, InPatient, OutPatient, EmployeeID FROM radiology.tbRadioDailyRep"
                    u" WHERE ConnectionKey = ? AND ReportDate = ? ORDER BY ItemID"_s,
                    {connectionKey(c), dayStart(day)});
}

db::Rows preparedCensus(db::Connection &c, const QDate &day)
{
    return c.select(u"SELECT StationID, Station, RoomID, HospNum, IDNum, PatientName, Age, Sex,"
                    u" AdmDate, DoctorName FROM patient_data.tbAdmCensus"
                    u" WHERE ConnectionKey = ? AND CensusDate = ?"
                    u" ORDER BY UPPER(PatientName), IDNum"_s,
                    {connectionKey(c), dayStart(day)});
}

db::Rows preparedDischarges(db::Connection &c, const QDate &day)
{
    return c.select(u"SELECT StationID, Station, RoomID, HospNum, IDNum, PatientName,"
                    u" DoctorName, AdmDate, DischargeDate FROM patient_data.tbAdmDailyDischarges"
                    u" WHERE ConnectionKey = ? AND ReportDate = ?"
                    u" ORDER BY DischargeDate, IDNum"_s,
                    {connectionKey(c), dayStart(day)});
}

void registerDailyReportProcedures(db::ProcedureRegistry &registry)
{
    const std::vector<db::Param> census{db::integerParam(u"@GType"_s),
                                        db::dateTimeParam(u"@Date"_s),
                                        db::textParam(u"@EmployeeID"_s)};
    registry.add(u"RADIOLOGY..spRadio_DailyIn"_s, census, [](db::Connection &c, const db::Args &a) {
        return prepareDailyCensus(c, a, u"I"_s);
    });
    registry.add(u"RADIOLOGY..spRadio_DailyOut"_s, census, [](db::Connection &c, const db::Args &a) {
        return prepareDailyCensus(c, a, u"O"_s);
    });
    registry.add(u"RADIOLOGY..spRadio_InOutDailyRep"_s,
                 {db::dateTimeParam(u"@Date"_s), db::textParam(u"@EmployeeID"_s)},
                 prepareFilmConsumption);
    const std::vector<db::Param> admissions{db::dateTimeParam(u"@CensusDate"_s),
                                            db::optionalParam(db::textParam(u"@StationID"_s),
                                                              QString())};
    registry.add(u"Patient_Data..sp_adm_censusbystation"_s, admissions, prepareCensus);
    registry.add(u"Patient_Data..sp_adm_censusallpatient"_s, admissions, prepareCensus);
    registry.add(u"patient_data..sp_Adm_DailyDischarges"_s,
                 {db::dateTimeParam(u"@Date"_s)},
                 prepareDischarges);
}

} // namespace database
