/*
 * Answers single questions about a visit and fills the program-wide doctor and radiologist values
 * from the database. Where a function has two overloads, the one without a connection passes
 * appDb() to the other, which does the work. Look-ups turn a missing row into a neutral value,
 * while the two loaders return before assigning any of their record's values. LoadCurrentDoctor
 * and GetUnprintedPackageRequestsSQL also put their statement into the shared gSQL, replacing what
 * was there.
 */
#include "data/PatientLookups.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/forms/Form.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"

#include <QStringList>

#include <optional>

using namespace Qt::StringLiterals;

RIS_DEFINE_PROGRAM_VALUES(currentDoctor, RIS_CURRENT_DOCTOR_VALUES)

db::Rows PollQuery::run(db::Connection &c) const
{
    // The flag decides how text is read: as a procedure name for call, or as a query for select,
    // whose "?" slots take args in order.
    return procedure ? c.call(text, args) : c.select(text, args);
}

namespace StoredProcs {

namespace {

// The first row's field as text, a null as empty; nullopt without a row.
std::optional<QString> firstText(const db::Rows &rows, const QString &field)
{
    // The check has to precede first(), which needs a non-empty list.
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    return rows.first()[field].toText();
}

// A flag that was never told counts as an emergency-room patient, as the
// admitting module's flag has always been read.
bool erFlag(const db::Value &flag)
{
    // Only "0", with or without spaces around it, gives false; an empty text, "00" or "N" gives
    // true.
    return flag.toText().trimmed() != u"0"_s;
}

db::Rows searchAccount(db::Connection &c, const QString &IdNum)
{
    return c.call(u"Radiology..spRadio_SearchAccount"_s, {IdNum});
}

} // namespace

QString CheckIfHMO(db::Connection &c, const QString &IdNum)
{
    QString hmoClass;
    forms::guarded(
        [&] {
            // The assignment happens only if the call succeeds, so after an error caught by
            // guarded the variable is still empty and is returned that way.
            hmoClass = firstText(c.call(u"RADIOLOGY..Radiology_CheckIfHMO"_s, {IdNum.trimmed()}),
                                 u"Class"_s)
                           .value_or(QString());
        },
        {u"Check_IfHMO "_s, QString(), forms::vbOKOnly, std::nullopt});
    return hmoClass;
}

QString CheckIfHMO(const QString &IdNum)
{
    QString hmoClass;
    // appDb() is evaluated before the other overload's own guard begins, so this outer guard
    // covers an error raised while getting the connection.
    forms::guarded([&] { hmoClass = CheckIfHMO(appDb(), IdNum); },
                   {u"Check_IfHMO "_s, QString(), forms::vbOKOnly, std::nullopt});
    return hmoClass;
}

QString CheckIfSpecialHMO(db::Connection &c, const QString &IdNum)
{
    return c.scalar(u"SELECT fn_Radio_CheckIfSpecialHMO(?) AS HMO"_s, {IdNum.trimmed()}).toText();
}

QString CheckIfSpecialHMO(const QString &IdNum)
{
    return CheckIfSpecialHMO(appDb(), IdNum);
}

double GetSpecialHMORate(db::Connection &c,
                         const QString &ItemID,
                         const QString &revenueID,
                         const QString &SpecialHMO)
{
    const auto rows
        = c.call(u"Radiology..Radio_SpecialHMORates"_s, {ItemID, revenueID, SpecialHMO});
    return rows.isEmpty() ? 0.0 : rows.first()[u"Rate"_s].toDouble();
}

double GetSpecialHMORate(const QString &ItemID, const QString &SpecialHMO)
{
    return GetSpecialHMORate(appDb(), ItemID, gRevenueID, SpecialHMO);
}

bool IsHMOByClass(db::Connection &c, const QString &IdNum)
{
    return c.scalar(u"SELECT fn_RadIsHMObyClass(?) AS HMOClass"_s, {IdNum.trimmed()}).toText()
           == u"P"_s;
}

bool IsHMOByClass(const QString &IdNum)
{
    return IsHMOByClass(appDb(), IdNum);
}

bool IsERPatient(db::Connection &c, const QString &IdNum)
{
    const auto row = c.first(u"SELECT fn_CheckIfERPatient(?) AS IsERPatient"_s, {IdNum.trimmed()});
    return row && erFlag((*row)[u"IsERPatient"_s]);
}

VisitRateClasses ReadVisitRateClasses(db::Connection &c, const QString &IdNum, bool withSpecialHMO)
{
    // The registration's key is unique: the subquery gives one class or none.
    const QString id = IdNum.trimmed();
    // The class is read in a subquery so that the outer SELECT still gives its row when the visit
    // is not in tbOutPatient. BusinessClass is then null, and the other columns are still
    // answered; a plain FROM on that table would lose them too.
    const QString business
        = u"SELECT (SELECT BusinessClass FROM patient_data.tbOutPatient WHERE IDNum = ?)"
          u" AS BusinessClass, fn_CheckIfERPatient(?) AS IsERPatient"_s;
    // The values must match the slots: two for the base text, and a third when the HMO column is
    // appended.
    const auto row
        = withSpecialHMO
              ? c.first(business + u", fn_Radio_CheckIfSpecialHMO(?) AS HMO"_s, {id, id, id})
              : c.first(business, {id, id});
    VisitRateClasses out;
    if (row) {
        out.businessClass = (*row)[u"BusinessClass"_s].toText();
        out.er = erFlag((*row)[u"IsERPatient"_s]);
        // The HMO column exists in the row only when it was asked for, so it is not read
        // otherwise.
        out.specialHMO = withSpecialHMO ? (*row)[u"HMO"_s].toText() : QString();
    }
    return out;
}

bool IsERPatient(const QString &IdNum)
{
    return IsERPatient(appDb(), IdNum);
}

bool IsCorvalePatient(const QString &)
{
    return false;
}

QString GetAccountDisplay(db::Connection &c, const QString &IdNum)
{
    const auto rows = searchAccount(c, IdNum);
    if (rows.isEmpty()) {
        return {};
    }
    // Takes both columns from one procedure call, where joining GetAccountNum and
    // GetAccountCompany would make two. Account 1001 with company ABC gives "1001 - ABC"; a null
    // company leaves "1001 - ".
    return rows.first()[u"AccountNum"_s].toText() + u" - "_s + rows.first()[u"company"_s].toText();
}

QString GetAccountDisplay(const QString &IdNum)
{
    return GetAccountDisplay(appDb(), IdNum);
}

QString GetAccountNum(db::Connection &c, const QString &IdNum)
{
    return firstText(searchAccount(c, IdNum), u"AccountNum"_s).value_or(QString());
}

QString GetAccountNum(const QString &IdNum)
{
    return GetAccountNum(appDb(), IdNum);
}

QString GetAccountCompany(db::Connection &c, const QString &IdNum)
{
    return firstText(searchAccount(c, IdNum), u"company"_s).value_or(QString());
}

QString GetAccountCompany(const QString &IdNum)
{
    return GetAccountCompany(appDb(), IdNum);
}

void LoadCurrentDoctor(db::Connection &c, QString &EmployeeCode)
{
    if (EmployeeCode.trimmed().isEmpty()) {
        EmployeeCode = gEmployeeCode;
    }
    // Ordering by DoctorID makes the choice repeatable when several doctor rows share a UserID: of
    // "D2" and "D5", "D2" is loaded. The CASE yields 1 only for 'Y', so a null Radiologist column
    // counts as 0.
    gSQL = u"SELECT DoctorID, fn_GetDoctorsName(DoctorID) AS DoctorName,"
           u" UserID AS EmployeeID, fn_GetEmployeeName(UserID) AS EmployeeName,"
           u" CASE WHEN COALESCE(Radiologist, '') = 'Y' THEN 1 ELSE 0 END AS isRadiologist"
           u" FROM build_file.tbCoDoctor D WHERE UserID = ? ORDER BY DoctorID LIMIT 1"_s;
    const auto rows = c.select(gSQL, {EmployeeCode});
    // LIMIT 1 leaves one row or none, so this return is taken only when the employee has no doctor
    // row.
    if (rows.size() != 1) {
        return;
    }
    const auto &r = rows.first();
    gCurrentDoctorID = r[u"DoctorID"_s].toText();
    gCurrentDoctorName = r[u"DoctorName"_s].toText();
    gCurrentEmployeeID = r[u"EmployeeID"_s].toText();
    gCurrentEmployeeName = r[u"EmployeeName"_s].toText();
    gCurrentIsRadiologist = r[u"isRadiologist"_s].toInt() == 1;
}

void LoadCurrentDoctor(QString &EmployeeCode)
{
    LoadCurrentDoctor(appDb(), EmployeeCode);
}

void ClearCurrentDoctor()
{
    gCurrentDoctorID.clear();
    gCurrentDoctorName.clear();
    gCurrentEmployeeID.clear();
    gCurrentEmployeeName.clear();
}

void LoadDefaultRadiologist(db::Connection &c)
{
    const auto row = c.first(u"SELECT Code, LastName, FirstName, MiddleName"
                             u" FROM radiology.tbRadDefaultRadiologist WHERE RevenueID = ?"_s,
                             {gRevenueID});
    if (!row) {
        return;
    }
    const QString code = (*row)[u"Code"_s].toText();
    const QString last = (*row)[u"LastName"_s].toText();
    const QString first = (*row)[u"FirstName"_s].toText();
    const QString middle = (*row)[u"MiddleName"_s].toText();
    // Two forms are built from the same row. Code 12 with the names Last, First and Middle gives
    // "12 - Last, First Middle" here and "First Middle Last" in gDefaultRadiologistName. Only this
    // form trims the names; the other keeps the spaces the columns hold.
    gDefaultRadiologist
        = code + u" - "_s + last.trimmed() + u", "_s + first.trimmed() + u' ' + middle.trimmed();
    gDefaultRadiologistCode = code;
    gDefaultRadiologistName = first + u' ' + middle + u' ' + last;
}

void LoadDefaultRadiologist()
{
    LoadDefaultRadiologist(appDb());
}

PollQuery GetUnprintedPackageRequestsSQL()
{
    // Distinct package references of the active sections' ward log book whose
    // request form was not printed, counted for out-patients and in-patients and
    // summed into one row.
    const QString part = u"SELECT COUNT(DISTINCT Nurse.ReferenceNum) AS TotalRequests"
                         u" FROM station.tbNurseLogBook Nurse"
                         u" INNER JOIN %1 Patient ON Nurse.IDNum = Patient.IDNum"
                         u" WHERE Nurse.RevenueID IN (SELECT RevenueID"
                         u" FROM radiology.tbRadiologyRevenues WHERE Active = ?)"
                         u" AND COALESCE(Nurse.PackageID, '') <> ''"
                         u" AND Nurse.RequestPrintDate IS NULL"_s;
    // UNION ALL is needed because the two counts can be equal: 3 out-patient and 3 in-patient
    // requests must add up to 6, while a plain UNION would merge the equal rows and give 3.
    gSQL = u"SELECT SUM(TotalRequests) AS TotalRequests FROM ("_s
           + part.arg(u"patient_data.tbOutPatient"_s) + u" UNION ALL "_s
           + part.arg(u"patient_data.tbPatient"_s) + u") Requests"_s;
    // Each half of the union has its own Active slot, hence the value twice. The false makes
    // PollQuery::run use select instead of call.
    return {gSQL, {u"1"_s, u"1"_s}, false};
}

QString GetOutPatientPhilHealthNum(const QString &)
{
    return {};
}

QString GetInPatientPhilHealthNum(const QString &)
{
    return {};
}

void NoOperation() {}

} // namespace StoredProcs
