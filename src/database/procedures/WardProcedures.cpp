#include "database/procedures/WardProcedures.h"

#include "database/SectionTables.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Like.h"
#include "platform/db/Procedures.h"

#include <QDateTime>

#include <memory>

using namespace Qt::StringLiterals;

namespace database {

namespace {

// A patient's name as the notices show it: "Last, First Middle".
const QString kPatientName = u"M.LastName || ', ' || COALESCE(M.FirstName, '') || ' '"
                             u" || COALESCE(M.MiddleName, '')"_s;

// An employee's name as "Last, First", or the code when no employee has it.
QString employeeNameOf(const QString &codeColumn)
{
    return u"COALESCE((SELECT E.LastName || ', ' || COALESCE(E.FirstName, '')"
           u" FROM password.tbPasswordMain E WHERE E.EmployeeID = "_s
           + codeColumn + u" LIMIT 1), "_s + codeColumn + u")"_s;
}

// Radiology..spRadio_LoadDischargeNotice (section): every discharge notice the
// wards sent to the section, cleared or not, the oldest first, with the
// patient's name and room and the discharging nurse's name.
db::Rows loadDischargeNotice(db::Connection &c, const db::Args &a)
{
    return c.select(u"SELECT "_s + kPatientName + u" AS PatientName, P.RoomID, N.IdNum, "_s
                        + employeeNameOf(u"N.DischargeNurse"_s)
                        + u" AS DischargeNurse, N.NoticeDate, N.ClearDate"
                          u" FROM station.tbDischargeNotice N"
                          u" LEFT JOIN patient_data.tbPatient P ON P.IDNum = N.IdNum"
                          u" LEFT JOIN patient_data.tbMaster M ON M.HospNum = P.HospNum"
                          u" WHERE N.RevenueID = ?"
                          u" ORDER BY N.NoticeDate, N.NoticeID"_s,
                    {a[0].toText().trimmed()});
}

// The patient's open work in the section: ward requests not yet taken over,
// and requests of the section without a result that were not cancelled.
qint64 pendingCount(db::Connection &c, const QString &idNum, const QString &revenueID)
{
    qint64 total = c.scalar(u"SELECT COUNT(*) FROM station.tbNurseCommunicationFile"
                            u" WHERE IDNum = ? AND RevenueID = ? AND RecordStatus IS NULL"_s,
                            {idNum, revenueID})
                       .toInt();
    if (const auto table = StoredProcs::SectionRequestTable(c, revenueID)) {
        total
            += c.scalar(u"SELECT COUNT(*) FROM "_s + *table
                            + u" WHERE IdNum = ? AND RevenueID = ?"
                              u" AND COALESCE(Status, 'X') = 'X' AND COALESCE(swfin, '') <> 'C'"_s,
                        {idNum, revenueID})
                   .toInt();
    }
    return total;
}

// LABORATORY..Lab_CheckWithPending (admission, section): one row whose Total
// counts what the section still has to do for the patient (pending ward
// requests and requests without a result, cancelled ones left out).
db::Rows checkWithPending(db::Connection &c, const db::Args &a)
{
    const qint64 total = pendingCount(c, a[0].toText().trimmed(), a[1].toText().trimmed());
    return db::RowsBuilder({u"Total"_s}).add({total}).rows();
}

// Radiology..spRadio_LoadDischargeNoticePatient (admission, section): the
// latest discharge notice of the admission to the section, with the patient,
// the admission, the attending doctor, the discharging nurse and, once
// cleared, the clearance's date, employee and remarks. No row without a notice.
db::Rows loadDischargeNoticePatient(db::Connection &c, const db::Args &a)
{
    return c.select(u"SELECT M.LastName, M.FirstName, M.MiddleName, P.HospNum, N.IdNum,"
                    u" P.AdmDate, P.RoomID,"
                    u" (SELECT D.LastName || ', ' || COALESCE(D.FirstName, '')"
                    u" FROM build_file.tbCoDoctor D WHERE D.DoctorID = P.AttendingDR1 LIMIT 1)"
                    u" AS Doctor, N.NoticeDate, N.OrderedDate, "_s
                        + employeeNameOf(u"N.DischargeNurse"_s)
                        + u" AS DischargeNurse, N.Remarks, N.ClearDate, "_s
                        + u"CASE WHEN N.UserID IS NULL THEN NULL ELSE "_s
                        + employeeNameOf(u"N.UserID"_s)
                        + u" END AS UserID, N.ClearRemarks"
                          u" FROM station.tbDischargeNotice N"
                          u" LEFT JOIN patient_data.tbPatient P ON P.IDNum = N.IdNum"
                          u" LEFT JOIN patient_data.tbMaster M ON M.HospNum = P.HospNum"
                          u" WHERE N.IdNum = ? AND N.RevenueID = ?"
                          u" ORDER BY N.NoticeDate DESC, N.NoticeID DESC LIMIT 1"_s,
                    {a[0].toText().trimmed(), a[1].toText().trimmed()});
}

// Radiology..spRadio_ClearPatientForDischarge (admission, section, employee,
// remarks): the section clears the patient: its notices of the admission not
// yet cleared get the server's time, the employee and the remarks. Refused when
// the admission has no such notice, so no clearance is reported that was not
// written.
db::Rows clearPatientForDischarge(db::Connection &c, const db::Args &a)
{
    const int cleared = c.execute(u"UPDATE station.tbDischargeNotice"
                                  u" SET ClearDate = ?, UserID = ?, ClearRemarks = ?"
                                  u" WHERE IdNum = ? AND RevenueID = ? AND ClearDate IS NULL"_s,
                                  {c.serverDateTime(),
                                   a[2].toText().trimmed(),
                                   a[3].toText(),
                                   a[0].toText().trimmed(),
                                   a[1].toText().trimmed()});
    if (cleared == 0) {
        throw db::Error(ris::kErrRaised,
                        u"spRadio_ClearPatientForDischarge"_s,
                        u"The section has no discharge notice of this admission to clear."_s);
    }
    return {};
}

// RADIOLOGY..sp_Hemo_PatientInfoForSOA (hospital number, admission or visit):
// what the patient's ledger heads its charges with: the account and its
// company, the patient's name and hospital number, the admission's date,
// discharge date and room (an out-patient visit has neither room nor
// discharge). No row for an unknown visit of that patient. The patient's
// address comes as two lines (house and street; barangay and town), the
// admission's and discharge's times apart as "hh:mm AM/PM"; the room rate is
// not kept by this hospital's room master and comes empty.
db::Rows patientInfoForSoa(db::Connection &c, const db::Args &a)
{
    db::Rows rows = c.select(u"SELECT V.AccountNum, "_s + kPatientName
                        + u" AS PatientName,"
                          u" M.HouseStreet AS Address1,"
                          u" CASE WHEN M.Barangay IS NULL AND M.Town IS NULL THEN NULL"
                          u" ELSE TRIM(COALESCE(M.Barangay, '') || ' ' || COALESCE(M.Town, ''))"
                          u" END AS Address2,"
                          u" COALESCE(co.Company, CASE WHEN V.AccountNum = V.HospNum"
                          u" THEN 'PERSONAL' END) AS company,"
                          u" V.HospNum, V.AdmDate, V.AdmDate AS AdmTime, V.DcrDate,"
                          u" V.DcrDate AS DcrTime, V.RoomID, NULL AS RoomRate"
                          u" FROM (SELECT IDNum, HospNum, AccountNum, AdmDate,"
                          u" DischargeDate AS DcrDate, RoomID FROM patient_data.tbPatient"
                          u" UNION ALL SELECT IDNum, HospNum, AccountNum, AdmDate, NULL, NULL"
                          u" FROM patient_data.tbOutPatient) V"
                          u" LEFT JOIN patient_data.tbMaster M ON M.HospNum = V.HospNum"
                          u" LEFT JOIN billing.tbCompany co ON co.AccountNum = V.AccountNum"
                          u" WHERE V.IDNum = ? AND (? = '' OR V.HospNum = ?)"_s,
                    {a[1].toText().trimmed(), a[0].toText().trimmed(), a[0].toText().trimmed()});
    if (rows.isEmpty()) {
        return rows;
    }
    const auto columns = std::make_shared<const db::Columns>(rows.first().columns()->names());
    for (db::Row &row : rows) {
        QVariantList values = row.values();
        for (const char16_t *field : {u"AdmTime", u"DcrTime"}) {
            const int i = row.columns()->indexOf(QString::fromUtf16(field));
            const db::Value v(values[i]);
            values[i] = v.isNull() ? QVariant() : QVariant(v.toDateTime().toString(u"hh:mm AP"_s));
        }
        row = db::Row(columns, values);
    }
    return rows;
}

// RADIOLOGY..spRadio_SearchPrepaidRequest (section): the section's prepaid
// charges not yet recognised (PrintStatus other than '1') nor cancelled, in the
// columns of the package list: hospital number first, charge slip eighth.
db::Rows searchPrepaidRequest(db::Connection &c, const db::Args &a)
{
    return c.select(u"SELECT P.HospNum, P.IdNum, M.LastName, M.FirstName, M.MiddleName,"
                    u" P.ItemID, P.Description, P.ChargeSlip AS Chargeslip,"
                    u" CASE WHEN P.PrintStatus IS NULL THEN 'Pending' ELSE 'Processed' END"
                    u" AS Status, P.TransDate AS RequestDate, '' AS RoomID, M.Age, M.BirthDate"
                    u" FROM prepaid.tbPrepaidCharges P"
                    u" LEFT JOIN patient_data.tbMaster M ON M.HospNum = P.HospNum"
                    u" WHERE P.RevenueID = ? AND COALESCE(P.PrintStatus, '') <> '1'"
                    u" AND COALESCE(P.RecordStatus, '') <> 'C'"
                    u" ORDER BY P.TransDate, P.ChargeID"_s,
                    {a[0].toText().trimmed()});
}

// Radiology..spRadio_GetRequestingDoctor (charge slip, patient type "I" or
// "O"): the doctor who requested the slip's exams, by the name the request
// carries or else the doctor master's. No row when no request of that type has
// the slip.
db::Rows getRequestingDoctor(db::Connection &c, const db::Args &a)
{
    return c.select(u"SELECT COALESCE(NULLIF(R.RequestDoctorName, ''),"
                    u" (SELECT D.LastName || ', ' || COALESCE(D.FirstName, '')"
                    u" FROM build_file.tbCoDoctor D WHERE D.DoctorID = R.RequestDoctorCode"
                    u" LIMIT 1), '') AS DoctorName"
                    u" FROM radiology.tbRadiologyRequests R"
                    u" WHERE R.RefNum = ? AND R.PatientType = ?"
                    u" ORDER BY R.RequestNum LIMIT 1"_s,
                    {a[0].toText().trimmed(), a[1].toText().trimmed()});
}

// Radiology..spRadio_GetPackageName (package code): the admission package's
// name; no row for an unknown code.
db::Rows getPackageName(db::Connection &c, const db::Args &a)
{
    return c.select(u"SELECT Package FROM build_file.tbcoAdmPackage WHERE PackageID = ?"_s,
                    {a[0].toText().trimmed()});
}

// RADIOLOGY..spRadio_OPDRequestPrinting (mode, section, text): the section's
// queued clinic requests. Mode "0" gives the whole queue, printed ones
// included; "1" those whose patient's last name, "2" admission number and "3"
// hospital number begins with the text (ignoring case); any other mode none.
// In queue order.
db::Rows opdRequestPrinting(db::Connection &c, const db::Args &a)
{
    const QString mode = a[0].toText().trimmed();
    QString where = u" WHERE Q.RevenueID = ?"_s;
    QVariantList args{a[1].toText().trimmed()};
    const QString text = a[2].toText().trimmed();
    if (mode == u"1"_s) {
        db::appendUpperPrefix(where, args, u"M.LastName"_s, text);
    } else if (mode == u"2"_s) {
        db::appendUpperPrefix(where, args, u"Q.IdNum"_s, text);
    } else if (mode == u"3"_s) {
        db::appendUpperPrefix(where, args, u"Q.HospNum"_s, text);
    } else if (mode != u"0"_s) {
        return {};
    }
    return c.select(u"SELECT Q.HospNum AS \"Hosp. No.\", Q.IdNum AS \"Adm. No.\", "_s + kPatientName
                        + u" AS \"Patient Name\", Q.RevenueID, Q.ExamCode AS \"Item Code\","
                          u" COALESCE(B.Description, Q.ExamCode) AS Description, Q.Quantity,"
                          u" Q.Amount, Q.Printed, Q.RequestNum AS \"Request Num\""
                          u" FROM patient_data.tbOPDCommunicationFile Q"
                          u" LEFT JOIN patient_data.tbMaster M ON M.HospNum = Q.HospNum"
                          u" LEFT JOIN radiology.tbBillExamListing B"
                          u" ON B.RevenueID = Q.RevenueID AND B.ItemID = Q.ExamCode"_s
                        + where + u" ORDER BY Q.RequestDate, Q.RequestNum"_s,
                    args);
}

// RADIOLOGY..spRadio_NurseRequest_AllSecs (mode, section, search text): the
// section's pending ward requests (not taken over nor revoked; a printed one
// stays pending), one row per requested item, the oldest first, in the 34
// columns the pending board reads by position: hospital and admission numbers,
// the patient's names, the item and its description, the request's date, the
// patient's address, sex, civil-status code ("0" child to "5" divorced), birth
// date and age, the admission's date and room, the requesting doctor, the
// remarks, the request number, the requesting nurse, the quantity, the
// station, the STAT flag, the section's file number, an emergency-room number
// (none kept here) and the printed flag ("P"). The search text, typed as
// "LAST, FIRST, MIDDLE", keeps the requests whose patient's names begin with
// each part given, ignoring case. Mode "0" is the only mode; any other gives
// no row.
db::Rows nurseRequestAllSections(db::Connection &c, const db::Args &a)
{
    if (a[0].toText().trimmed() != u"0"_s) {
        return {};
    }
    QString where = u" WHERE n.RevenueID = ? AND COALESCE(n.RecordStatus, '') <> 'R'"_s;
    QVariantList args{a[1].toText().trimmed()};
    const QStringList parts = a[2].toText().split(u',');
    const QString nameColumns[] = {u"M.LastName"_s, u"M.FirstName"_s, u"M.MiddleName"_s};
    for (int i = 0; i < parts.size() && i < 3; ++i) {
        const QString part = parts.at(i).trimmed();
        if (!part.isEmpty()) {
            db::appendUpperPrefix(where, args, nameColumns[i], part);
        }
    }
    return c.select(
        u"SELECT n.HospNum, n.IDNum, M.LastName, M.FirstName, M.MiddleName, n.ItemID,"
        u" n.Description, n.RevenueID, n.RequestDate, M.HouseStreet,"
        u" M.Barangay, M.Town, M.Sex,"
        u" CASE UPPER(COALESCE(M.CivilStatus, '')) WHEN 'CHILD' THEN '0' WHEN 'SINGLE' THEN '1'"
        u" WHEN 'MARRIED' THEN '2' WHEN 'WIDOW/ER' THEN '3' WHEN 'WIDOW' THEN '3'"
        u" WHEN 'WIDOWER' THEN '3' WHEN 'SEPARATED' THEN '4' WHEN 'DIVORCED' THEN '5'"
        u" ELSE M.CivilStatus END AS CivilStatus,"
        u" M.BirthDate, M.Age, P.AdmDate, COALESCE(P.RoomID, n.RoomID) AS RoomID, n.DoctorID,"
        u" n.DoctorName, n.Classification, n.Remarks, n.isPortable, n.RequestNum,"
        u" n.RequestBy, CAST(COALESCE(n.Quantity, 1) AS INTEGER) AS Qty, n.ProcessDate,"
        u" n.StationID, n.CommID, n.Stat, n.Reason,"
        u" (SELECT F.FileNum FROM radiology.tbRadioFileNumbers F"
        u" WHERE F.RevenueID = n.RevenueID AND F.HospNum = n.HospNum LIMIT 1) AS FileNum,"
        u" '' AS ERNum, n.RecordStatus"
        u" FROM station.tbNurseCommunicationFile n"
        u" LEFT JOIN patient_data.tbMaster M ON M.HospNum = n.HospNum"
        u" LEFT JOIN patient_data.tbPatient P ON P.IDNum = n.IDNum"_s
            + where + u" ORDER BY n.RequestDate, n.CommID"_s,
        args);
}

} // namespace

void registerWardProcedures(db::ProcedureRegistry &registry)
{
    const auto idNum = db::textParam(u"@IdNum"_s);
    const auto revenueID = db::textParam(u"@RevenueID"_s);
    registry.add(u"Radiology..spRadio_LoadDischargeNotice"_s, {revenueID}, loadDischargeNotice);
    registry.add(u"LABORATORY..Lab_CheckWithPending"_s, {idNum, revenueID}, checkWithPending);
    registry.add(u"Radiology..spRadio_LoadDischargeNoticePatient"_s,
                 {idNum, revenueID},
                 loadDischargeNoticePatient);
    registry.add(u"Radiology..spRadio_ClearPatientForDischarge"_s,
                 {idNum, revenueID, db::textParam(u"@UserID"_s), db::textParam(u"@Remarks"_s)},
                 clearPatientForDischarge);
    registry.add(u"RADIOLOGY..sp_Hemo_PatientInfoForSOA"_s,
                 {db::textParam(u"@HospNum"_s), idNum},
                 patientInfoForSoa);
    registry.add(u"RADIOLOGY..spRadio_SearchPrepaidRequest"_s, {revenueID}, searchPrepaidRequest);
    registry.add(u"Radiology..spRadio_GetRequestingDoctor"_s,
                 {db::textParam(u"@ChargeSlip"_s), db::textParam(u"@PatientType"_s)},
                 getRequestingDoctor);
    registry.add(
        u"Radiology..spRadio_GetPackageName"_s, {db::textParam(u"@PackageID"_s)}, getPackageName);
    registry.add(u"RADIOLOGY..spRadio_OPDRequestPrinting"_s,
                 {db::textParam(u"@Mode"_s), revenueID, db::textParam(u"@SearchText"_s)},
                 opdRequestPrinting);
    registry.add(u"RADIOLOGY..spRadio_NurseRequest_AllSecs"_s,
                 {db::textParam(u"@Mode"_s), revenueID, db::textParam(u"@SearchText"_s)},
                 nurseRequestAllSections);
}

} // namespace database
