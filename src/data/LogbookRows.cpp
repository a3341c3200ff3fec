/*
 * Builds and runs the one query behind the exam logbook. logbookRows() trims the filter, asks
 * ownTables() for the section's own request and result tables, and reads the list of every
 * section's requests when that comes back empty. Whichever source is chosen goes into the same
 * SELECT under alias A, so both must offer the same columns. Optional conditions are appended
 * together with their values, since placeholders are matched by position.
 */
#include "data/LogbookRows.h"

#include "database/SectionTables.h"
#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace reportdata {

namespace {

// The section's own request table joined to its result table as the list of
// every section's requests joins them (the result's radiologist, else the
// reader named on the request), both names checked; empty when the section has
// no tables of its own or shares its request table with another section.
QString ownTables(db::Connection &c, const QString &revenueID)
{
    // sharing counts the sections whose request table has this name, ignoring case, this section
    // included: 1 means the table is its own, 2 that another section uses it too.
    const auto row = c.first(u"SELECT RequestTableName, resultTableName,"
                             u" (SELECT COUNT(*) FROM radiology.tbRadiologyRevenues o"
                             u" WHERE UPPER(o.RequestTableName) = UPPER(s.RequestTableName))"
                             u" AS sharing"
                             u" FROM radiology.tbRadiologyRevenues s WHERE s.RevenueID = ?"_s,
                             {revenueID});
    if (!row) {
        return {};
    }
    const QString requests = (*row)[u"RequestTableName"_s].toText().trimmed();
    const QString results = (*row)[u"resultTableName"_s].toText().trimmed();
    if (requests.isEmpty() || results.isEmpty() || (*row)[u"sharing"_s].toInt() != 1) {
        return {};
    }
    // A bracketed subquery, so it can stand in FROM where a table name would. The LEFT JOIN keeps
    // requests that have no result row; their RadCode is then ReaderCode. A column the outer query
    // starts to read from A must be added here too.
    return u"(SELECT A.RequestNum, A.RevenueID, A.PatientType, A.IdNum, A.LastName,"
           u" A.FirstName, A.Birthdate, A.Sex, A.Description, A.LineDepartment, A.RefNum,"
           u" A.TransDate, A.RoomID, A.RequestDoctorName, A.swfin, A.issupply,"
           u" COALESCE(R.RadCode, A.ReaderCode) AS RadCode FROM "_s
           + StoredProcs::CheckedSectionTable(c, requests) + u" A LEFT JOIN "_s
           + StoredProcs::CheckedSectionTable(c, results)
           + u" R ON R.RequestNum = A.RequestNum)"_s;
}

} // namespace

db::Rows logbookRows(db::Connection &c, const LogbookFilter &filter)
{
    const QString revenueID = filter.revenueID.trimmed();
    const QString company = filter.company.trimmed();
    const QString patientType = filter.patientType.trimmed();
    QString source = revenueID.isEmpty() ? QString() : ownTables(c, revenueID);
    if (source.isEmpty()) {
        source = u"radiology.tbRadiologyRequests"_s;
    }
    QString sql
        = u"SELECT DATE(A.TransDate) AS TransDay, A.TransDate, A.RefNum,"
          u" REPLACE(COALESCE(A.LastName, '') || ', ' || COALESCE(A.FirstName, ''), '`', '''')"
          u" AS PatientName,"
          u" COALESCE(fn_LabComputeAge(A.Birthdate, A.TransDate), '') || ' / '"
          u" || COALESCE(A.Sex, '') AS AgeSex,"
          u" CASE WHEN A.PatientType = 'I' THEN COALESCE(A.RoomID, '') ELSE 'OPD' END"
          u" AS RoomOrOPD, A.Description, A.RequestDoctorName,"
          u" REPLACE(COALESCE(D.LastName || ', ' || D.FirstName, ''), '`', '''') AS Radiologist"
          u" FROM "_s
          + source
          + u" A LEFT JOIN build_file.tbCoDoctor D ON D.DoctorID = A.RadCode"
            u" WHERE A.TransDate >= ? AND A.TransDate < ?"
            u" AND COALESCE(A.LineDepartment, A.RevenueID) = A.RevenueID"
            u" AND COALESCE(A.issupply, '0') <> '1' AND COALESCE(A.swfin, '') <> 'C'"_s;
    // The end is exclusive: 1 to 3 March asks for times from 1 March 00:00 to before 4 March
    // 00:00, so exams late on the last day count.
    QVariantList args{filter.from.startOfDay(), filter.to.addDays(1).startOfDay()};
    if (!revenueID.isEmpty()) {
        sql += u" AND A.RevenueID = ?"_s;
        args << revenueID;
    }
    // The guarantor is the admission's account for an in-patient, the visit's
    // for anyone else.
    if (!company.isEmpty()) {
        // An exam whose patient record is absent gives NULL here, which equals no account, so the
        // row drops out.
        sql += u" AND ? = CASE WHEN A.PatientType = 'I'"
               u" THEN (SELECT P.AccountNum FROM patient_data.tbPatient P WHERE P.IDNum = A.IdNum)"
               u" ELSE (SELECT O.AccountNum FROM patient_data.tbOutPatient O"
               u" WHERE O.IDNum = A.IdNum) END"_s;
        args << company;
    }
    if (!patientType.isEmpty() && patientType.compare(u"A"_s, Qt::CaseInsensitive) != 0) {
        sql += u" AND A.PatientType = ?"_s;
        args << patientType;
    }
    sql += u" ORDER BY A.TransDate, A.RequestNum"_s;
    return c.select(sql, args);
}

} // namespace reportdata
