// The statements of the discharge windows and the prepaid and package forms.
#include "requests/ward/WardData.h"

#include "platform/db/Connection.h"

#include <QDateTime>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

// The rows with the named date columns written month/day/year, as the lists
// show them; every other value as it came.
db::Rows withDayColumns(const db::Rows &rows, const QStringList &dateColumns)
{
    // An empty result goes back at once, because the column names below are read from the first
    // row and there would be none.
    if (rows.isEmpty()) {
        return rows;
    }
    QStringList names;
    for (int i = 0; i < rows.first().count(); ++i) {
        names << rows.first().name(i);
    }
    // The rebuilt rows keep the names and order of the first row, so callers can go on reading
    // columns by name or by position. Later rows are taken to have the same columns.
    db::RowsBuilder out(names);
    for (const db::Row &row : rows) {
        QVariantList values = row.values();
        for (int i = 0; i < names.size(); ++i) {
            // Names are compared without regard to case, so a column called REQUESTDATE is
            // converted too. A null date stays null instead of turning into text.
            if (dateColumns.contains(names.at(i), Qt::CaseInsensitive) && !row[i].isNull()) {
                // The time of day is dropped here: 5 March 2024 14:30 becomes 03/05/2024. The
                // column now holds text, which would sort by month before year.
                values[i] = row[i].toDate().toString(u"MM/dd/yyyy"_s);
            }
        }
        out.add(values);
    }
    return out.rows();
}

// Both request lists pass these names to withDayColumns; another date column in either list needs
// its name here to be shown the same way.
const QStringList kListDates{u"RequestDate"_s, u"BirthDate"_s};

// With AP in the format the hour is on the 12-hour clock: 5 March 2024 14:05 gives 03/05/2024
// 02:05 PM. A null value gives an empty string.
QString dateTimeText(const db::Value &v)
{
    return v.isNull() ? QString() : v.toDateTime().toString(u"MM/dd/yyyy hh:mm AP"_s);
}

} // namespace

namespace ward {

db::Rows dischargeNotices(db::Connection &c, const QString &revenueID)
{
    return c.call(u"Radiology..spRadio_LoadDischargeNotice"_s, {revenueID});
}

bool hasPendingWork(db::Connection &c, const QString &idNum, const QString &revenueID)
{
    const auto rows = c.call(u"LABORATORY..Lab_CheckWithPending"_s, {idNum.trimmed(), revenueID});
    // No row counts as nothing pending; otherwise the Total of the first row decides, so 0 gives
    // false and 3 gives true.
    return !rows.isEmpty() && rows.first()[u"Total"_s].toInt() > 0;
}

// Takes the first row alone, so the order in which the procedure returns its rows decides which
// notice counts.
std::optional<db::Row>
noticeOfPatient(db::Connection &c, const QString &idNum, const QString &revenueID)
{
    const auto rows
        = c.call(u"Radiology..spRadio_LoadDischargeNoticePatient"_s, {idNum, revenueID});
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    return rows.first();
}

void clearPatient(db::Connection &c, const Clearance &clearance)
{
    // Both calls run inside this transaction and the commit comes last, so an exception from
    // either one leaves the function before anything is committed.
    db::Transaction tx(c);
    c.call(u"Radiology..spRadio_ClearPatientForDischarge"_s,
           {clearance.idNum, clearance.revenueID, clearance.actingEmployee, clearance.remarks});
    c.call(u"BUILD_FILE..spBuild_LogUserUpdate"_s,
           {clearance.actingEmployee,
            clearance.sectionForm,
            QString(u"SAVE CLEARANCE OF PATIENT; IDNUM:"_s + clearance.idNum)});
    tx.commit();
}

LedgerHeading ledgerHeading(db::Connection &c, const QString &hospNum, const QString &idNum)
{
    LedgerHeading h;
    const auto rows = c.call(u"RADIOLOGY..sp_Hemo_PatientInfoForSOA"_s, {hospNum.trimmed(), idNum});
    // An unknown visit returns here with the type still empty, so the type is not worked out from
    // the number alone.
    if (rows.isEmpty()) {
        return h;
    }
    const db::Row &r = rows.first();
    h.accountNum = r[u"AccountNum"_s].toText();
    h.patientName = r[u"PatientName"_s].toText();
    h.company = r[u"company"_s].toText();
    h.hospNum = r[u"HospNum"_s].toText();
    h.admDate = dateTimeText(r[u"AdmDate"_s]);
    h.dcrDate = dateTimeText(r[u"DcrDate"_s]);
    h.roomID = r[u"RoomID"_s].toText();
    const QString trimmed = idNum.trimmed();
    // The last character of the trimmed admission number decides the type: 12345 gives I, 12345B
    // gives O, and a blank number gives O.
    h.patientType = !trimmed.isEmpty() && trimmed.back().isDigit() ? u"I"_s : u"O"_s;
    return h;
}

// The report takes these values by position, so the empty strings in places five, seven and eight
// must stay to keep the later values in their places.
QVariantList ledgerValues(const LedgerHeading &h,
                          const QString &idNum,
                          const QString &hospital,
                          const QString &address)
{
    return {h.patientType,
            idNum,
            hospital,
            address,
            QString(),
            h.patientName,
            QString(),
            QString(),
            h.accountNum,
            h.company,
            h.hospNum,
            h.admDate,
            h.dcrDate,
            h.roomID};
}

db::Rows prepaidRequests(db::Connection &c, const QString &revenueID)
{
    return withDayColumns(c.call(u"RADIOLOGY..spRadio_SearchPrepaidRequest"_s, {revenueID}),
                          kListDates);
}

// Only requests whose patient has a master row with a last name are listed.
db::Rows packageRequests(db::Connection &c, const QString &revenueID)
{
    // COALESCE drops requests whose package is null as well as those where it is empty. Rows
    // already stamped by markPackagePrinted fall out through RequestPrintDate, and LogID settles
    // the order of requests with the same date.
    return withDayColumns(
        c.select(u"SELECT A.HospNum AS HospNum, A.IDNum AS Idnum, B.LastName AS LastName,"
                 u" B.FirstName AS FirstName, B.MiddleName AS MiddleName, A.ItemID AS ItemID,"
                 u" '(' || Package.Package || ') -' || A.Description AS Description,"
                 u" A.ReferenceNum AS Chargeslip,"
                 u" CASE WHEN A.RecordStatus IS NULL THEN 'Pending' ELSE 'Processed' END"
                 u" AS Status, A.RequestDate AS RequestDate, '' AS RoomID, B.Age AS Age,"
                 u" B.BirthDate AS BirthDate, A.PackageID AS PackageID"
                 u" FROM station.tbNurseLogBook A"
                 u" LEFT JOIN build_file.tbcoAdmPackage Package ON A.PackageID = Package.PackageID"
                 u" LEFT JOIN patient_data.tbMaster B ON A.HospNum = B.HospNum"
                 u" WHERE A.RevenueID = ? AND COALESCE(A.PackageID, '') <> ''"
                 u" AND B.LastName IS NOT NULL AND A.RequestPrintDate IS NULL"
                 u" ORDER BY A.RequestDate, A.LogID"_s,
                 {revenueID}),
        kListDates);
}

// The section is part of the condition, so the same slip number in another section keeps its
// status. A result of 0 means no row matched.
int markPrepaidPrinted(db::Connection &c, const QString &slip, const QString &revenueID)
{
    return c.execute(u"UPDATE prepaid.tbPrepaidCharges SET PrintStatus = '1'"
                     u" WHERE ChargeSlip = ? AND RevenueID = ?"_s,
                     {slip, revenueID});
}

int markPackagePrinted(db::Connection &c,
                       const QString &slip,
                       const QString &revenueID,
                       const QString &employee)
{
    // The bound values follow the order of the question marks. One server time goes on every row
    // of the slip, so the stamp does not depend on the workstation's clock; once it is set,
    // packageRequests no longer lists those rows.
    return c.execute(u"UPDATE station.tbNurseLogBook SET RequestPrintDate = ?, RequestPrintedBy = ?"
                     u" WHERE ReferenceNum = ? AND RevenueID = ?"_s,
                     {c.serverDateTime(), employee, slip, revenueID});
}

QString employeeName(db::Connection &c, const QString &employeeCode)
{
    const auto row = c.first(u"SELECT LastName, FirstName FROM password.tbPasswordMain"
                             u" WHERE EmployeeID = ? LIMIT 1"_s,
                             {employeeCode});
    if (!row) {
        return {};
    }
    return (*row)[u"LastName"_s].toText() + u", "_s + (*row)[u"FirstName"_s].toText();
}

QString generalDateTime(const db::Value &v)
{
    // The default locale's short format is used, so the text varies with the regional settings,
    // unlike the fixed pattern of dateTimeText.
    return v.isNull() ? QString() : QLocale().toString(v.toDateTime(), QLocale::ShortFormat);
}

} // namespace ward
