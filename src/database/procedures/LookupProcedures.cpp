#include "database/procedures/LookupProcedures.h"

#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Like.h"
#include "platform/db/Procedures.h"

#include <QStringBuilder>

using namespace Qt::StringLiterals;

namespace database {

namespace {

// Typed text as the stored texts hold it: an apostrophe is kept as a back-tick,
// so a name typed with an apostrophe finds the stored one.
QString storedForm(const QString &typed)
{
    QString text = typed.trimmed();
    text.replace(u'\'', u'`');
    return text;
}

[[noreturn]] void unknownMode(const QString &procedure, const QString &mode)
{
    throw db::Error(ris::kErrRaised, procedure, u"Unknown mode of "_s % procedure % u": "_s % mode);
}

// ---- doctors

// What a doctor mode does, over the doctors that carry one tag of the doctor
// master: Exact gives those whose code or last name is the text; Count gives
// RecCount, the number of those whose code begins with the text or whose name
// holds it; List gives the same doctors, the one whose code is the text first,
// then by name: the name to read, the code, and the name's parts.
enum class DoctorMode { Exact, Count, List };

struct DoctorModeEntry
{
    const char16_t *mode;
    const char16_t *tag; // column of build_file.tbCoDoctor holding "Y"
    DoctorMode kind;
};

const DoctorModeEntry kRadiologistModes[] = {
    {u"0", u"Radiologist", DoctorMode::List},
    {u"1", u"Radiologist", DoctorMode::Exact},
    {u"2", u"Radiologist", DoctorMode::Count},
    {u"3", u"Radiologist", DoctorMode::List},
    {u"4", u"Resident", DoctorMode::Exact},
    {u"5", u"Resident", DoctorMode::List},
    {u"6", u"Resident", DoctorMode::Count},
    {u"7", u"Cardiologist", DoctorMode::List},
    {u"8", u"Cardiologist", DoctorMode::Exact},
    {u"9", u"Cardiologist", DoctorMode::Count},
    {u"10", u"Vascular", DoctorMode::List},
    {u"11", u"Vascular", DoctorMode::Exact},
    {u"12", u"Vascular", DoctorMode::Count},
};

const DoctorModeEntry kResidentModes[] = {
    {u"0", u"Resident", DoctorMode::List},
    {u"1", u"Resident", DoctorMode::Exact},
    {u"2", u"Resident", DoctorMode::Count},
};

const DoctorModeEntry kSonologistModes[] = {
    {u"0", u"Sonologist", DoctorMode::List},
    {u"1", u"Sonologist", DoctorMode::Exact},
    {u"2", u"Sonologist", DoctorMode::Count},
};

// Nuclear medicine: its physicians and its technologists.
const DoctorModeEntry kNucMedModes[] = {
    {u"0", u"NucMed", DoctorMode::List},
    {u"1", u"NucMed", DoctorMode::Exact},
    {u"2", u"NucMed", DoctorMode::Count},
    {u"7", u"NucTech", DoctorMode::Count},
    {u"8", u"NucTech", DoctorMode::Exact},
    {u"9", u"NucTech", DoctorMode::List},
};

constexpr char16_t kDoctorName[]
    = u"TRIM(COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '') || ' '"
      u" || COALESCE(MiddleName, ''))";

db::Rows searchDoctors(db::Connection &c,
                       const QString &procedure,
                       const DoctorModeEntry *entry,
                       const QString &typed)
{
    const QString text = storedForm(typed);
    const QString tag = QString::fromUtf16(entry->tag); // a name from the table above
    const QString columns = u"SELECT "_s % QStringView(kDoctorName)
                            % u" AS \"Name\", DoctorID AS \"DoctorID\", LastName AS \"LastName\","
                              u" FirstName AS \"FirstName\", MiddleName AS \"MiddleName\""
                              u" FROM build_file.tbCoDoctor WHERE "_s
                            % tag % u" = 'Y'"_s;
    const QString matches = u" AND (UPPER(DoctorID) LIKE ?"_s % db::kLikeEscape % u" OR UPPER("_s
                            % QStringView(kDoctorName) % u") LIKE ?"_s % db::kLikeEscape % u")"_s;
    switch (entry->kind) {
    case DoctorMode::Exact:
        return c.select(columns
                            % u" AND (UPPER(DoctorID) = ? OR UPPER(LastName) = ?)"
                              u" ORDER BY DoctorID"_s,
                        {db::upperText(text), db::upperText(text)});
    case DoctorMode::Count:
        return c.select(u"SELECT COUNT(*) AS RecCount FROM build_file.tbCoDoctor WHERE "_s % tag
                            % u" = 'Y'"_s % matches,
                        {db::likeStartsWith(text), db::likeContains(text)});
    case DoctorMode::List:
        return c.select(columns % matches
                            % u" ORDER BY CASE WHEN UPPER(DoctorID) = ? THEN 0 ELSE 1 END,"
                              u" LastName, FirstName, DoctorID"_s,
                        {db::likeStartsWith(text), db::likeContains(text), db::upperText(text)});
    }
    unknownMode(procedure, QString::fromUtf16(entry->mode));
}

template <std::size_t N>
db::Procedure doctorProcedure(const QString &procedure, const DoctorModeEntry (&modes)[N])
{
    return [procedure, &modes](db::Connection &c, const db::Args &a) {
        const QString mode = a[0].toText().trimmed();
        for (const auto &entry : modes) {
            if (mode == QStringView(entry.mode)) {
                return searchDoctors(c, procedure, &entry, a[1].toText());
            }
        }
        unknownMode(procedure, mode);
    };
}

// ---- revenue codes

// The revenue codes a search sees: the active hospital revenue codes of the
// section (its own code, and the supplies and medicines whose DepartmentCode
// names it), or, for all of an employee's sections, of the section and of every
// active section of the employee.
struct RevenueScope
{
    QString condition;
    QVariantList args;
};

RevenueScope sectionScope(const QString &revenueId)
{
    return {u"(UPPER(r.RevenueID) = UPPER(?) OR UPPER(r.DepartmentCode) = UPPER(?))"_s,
            {revenueId, revenueId}};
}

RevenueScope employeeScope(const QString &revenueId, const QString &employeeCode)
{
    const QString sections = u"SELECT UPPER(a.RevenueID) FROM radiology.tbRadiologyRevenues a"
                             u" JOIN password.tbPasswordMain b ON a.DeptNum = b.OriginalDepartment"
                             u" WHERE a.Active = '1' AND UPPER(b.EmployeeID) = UPPER(?)"_s;
    return {u"(UPPER(r.RevenueID) = UPPER(?) OR UPPER(r.DepartmentCode) = UPPER(?)"
            u" OR UPPER(r.RevenueID) IN ("_s
                % sections % u") OR UPPER(r.DepartmentCode) IN ("_s % sections % u"))"_s,
            {revenueId, revenueId, employeeCode, employeeCode}};
}

// Mode '1' gives the code that is the text, with the columns the revenue-code
// look-up reads; '2' gives RecCount, the number of codes that begin with the text
// or whose name holds it; '0' lists those codes, the one that is the text first,
// then by name: the name to read, the code and its stock location.
db::Rows searchRevenueCodes(db::Connection &c,
                            const QString &procedure,
                            const RevenueScope &scope,
                            const QString &mode,
                            const QString &typed)
{
    const QString text = storedForm(typed);
    const QString from = u" FROM build_file.tbCoRevenueCode r"
                         u" WHERE r.risactive = '1' AND r.RecordStatus = 'A' AND "_s
                         % scope.condition;
    const QString matches = u" AND (UPPER(r.RevenueID) LIKE ?"_s % db::kLikeEscape
                            % u" OR UPPER(r.ItemName) LIKE ?"_s % db::kLikeEscape % u")"_s;
    const QVariantList patterns = {db::likeStartsWith(text), db::likeContains(text)};
    if (mode == u"1"_s) {
        return c.select(u"SELECT r.RevenueID AS \"RevenueID\", r.ItemName AS \"Revenue\","
                        u" r.WithItems AS \"WithItems\", r.AccountCode AS \"AccountCode\","
                        u" r.GroupCode AS \"GroupCode\", r.SearchInventory AS \"SearchInventory\","
                        u" r.LocationID AS \"LocationID\","
                        u" r.CashCommunication AS \"CashCommunication\", r.InvCode AS \"InvCode\""_s
                            % from % u" AND UPPER(r.RevenueID) = ? ORDER BY r.RevenueID"_s,
                        scope.args + QVariantList{db::upperText(text)});
    }
    if (mode == u"2"_s) {
        return c.select(u"SELECT COUNT(*) AS RecCount"_s % from % matches, scope.args + patterns);
    }
    if (mode == u"0"_s) {
        return c.select(u"SELECT r.ItemName AS \"Revenue\", r.RevenueID AS \"RevenueID\","
                        u" r.LocationID AS \"LocationID\""_s
                            % from % matches
                            % u" ORDER BY CASE WHEN UPPER(r.RevenueID) = ? THEN 0 ELSE 1 END,"
                              u" r.ItemName, r.RevenueID"_s,
                        scope.args + patterns + QVariantList{db::upperText(text)});
    }
    unknownMode(procedure, mode);
}

// RADIOLOGY..spRadio_SearchRevenueCodes (section's revenue code, mode, text) and
// RADIOLOGY..spCash_SearchRevenueCodes, the same search for the cash windows.
db::Procedure sectionRevenueProcedure(const QString &procedure)
{
    return [procedure](db::Connection &c, const db::Args &a) {
        return searchRevenueCodes(
            c, procedure, sectionScope(a[0].toText()), a[1].toText().trimmed(), a[2].toText());
    };
}

// RADIOLOGY..spRadio_SearchRevenueCodes_AllSecs (section's revenue code, mode,
// text, employee code).
db::Rows searchRevenueCodesAllSections(db::Connection &c, const db::Args &a)
{
    return searchRevenueCodes(c,
                              u"spRadio_SearchRevenueCodes_AllSecs"_s,
                              employeeScope(a[0].toText(), a[3].toText()),
                              a[1].toText().trimmed(),
                              a[2].toText());
}

// ---- exams and patients

// RADIOLOGY..spRadio_LoadExamEntry (section's revenue code, exam code): the exam
// of the section's price list with its build data, rates A to E, the name of its
// section and its report group.
db::Rows loadExamEntry(db::Connection &c, const db::Args &a)
{
    return c.select(u"SELECT l.ItemID AS examid, l.Description AS Exam, l.SectionID AS SectionID,"
                    u" s.SectionName AS Section, l.RateA AS RateA, l.RateB AS RateB,"
                    u" l.RateC AS RateC, l.RateD AS RateD, l.RateE AS RateE,"
                    u" l.Status AS Status, l.Classification AS Classification,"
                    u" l.FixRate AS FixRate, g.ReportGroupName AS ReportGroupName,"
                    u" l.ReportGroup AS ReportGroup"
                    u" FROM radiology.tbBillExamListing l"
                    u" LEFT JOIN radiology.tbRadiologyRevenues s ON s.RevenueID = l.SectionID"
                    u" LEFT JOIN radiology.tbRadioReportGroups g ON g.ReportGroup = l.ReportGroup"
                    u" WHERE l.RevenueID = ? AND l.ItemID = ?"_s,
                    {a[0].toText(), a[1].toText()});
}

// The admissions' and visits' patients of an admission or visit number, the
// admission first.
db::Rows hospitalNumberRows(db::Connection &c, const QString &idNum)
{
    return c.select(u"SELECT HospNum, 1 AS Source FROM patient_data.tbPatient WHERE IDNum = ?"
                    u" UNION ALL"
                    u" SELECT HospNum, 2 AS Source FROM patient_data.tbOutPatient WHERE IDNum = ?"
                    u" ORDER BY Source"_s,
                    {idNum, idNum});
}

// The section form codes whose file numbers the patient's details carry, with
// the column each goes under.
const std::pair<const char16_t *, const char16_t *> kFileNumberForms[] = {
    {u"XRAY", u"XRayNum"},
    {u"ULTRA", u"UltraNum"},
    {u"CTSCAN", u"CTNum"},
    {u"MRI", u"MRINum"},
    {u"MAMMO", u"MAMMONum"},
    {u"OBULTRA", u"OBNum"},
    {u"NUCLEAR", u"NucNum"},
};

// RADIOLOGY..spRadio_PatientInfo (hospital number, admission number, revenue
// code, exam): the patient's details and file numbers, from the patient master
// or, for a walk-in patient, the walk-in register. Without a hospital number
// the admission's or visit's patient is read. The revenue code and exam do not
// narrow the row: a patient has one set of details.
db::Rows patientInfo(db::Connection &c, const db::Args &a)
{
    QString hospNum = a[0].toText();
    if (hospNum.trimmed().isEmpty() && !a[1].toText().trimmed().isEmpty()) {
        const db::Rows admissions = hospitalNumberRows(c, a[1].toText());
        if (!admissions.isEmpty()) {
            hospNum = admissions.first()[u"HospNum"_s].toText();
        }
    }
    QString fileNumbers;
    QVariantList args;
    for (const auto &[form, column] : kFileNumberForms) {
        fileNumbers += u", (SELECT f.FileNum FROM radiology.tbRadioFileNumbers f"
                       u" JOIN radiology.tbRadiologyRevenues r ON r.RevenueID = f.RevenueID"
                       u" WHERE r.Form = ? AND f.HospNum = p.HospNum"
                       u" ORDER BY f.ControlNum LIMIT 1) AS "_s
                       + QString::fromUtf16(column);
        args.append(QString::fromUtf16(form));
    }
    args.append(hospNum);
    const db::Rows registered = c.select(
        u"SELECT p.HospNum AS HospNum, p.LastName AS LastName, p.FirstName AS FirstName,"
        u" p.MiddleName AS MiddleName, p.CivilStatus AS CivilStatus, p.Sex AS Sex,"
        u" p.BirthDate AS BirthDate, p.Age AS Age"_s
            % fileNumbers
            % u", p.TelNum AS TelNum, p.HouseStreet AS HouseStreet, p.Barangay AS Barangay,"
              u" p.ZipCode AS ZipCode, p.Town AS Town, p.Province AS Province"
              u" FROM patient_data.tbMaster p WHERE p.HospNum = ?"_s,
        args);
    if (!registered.isEmpty()) {
        return registered;
    }
    return c.select(
        u"SELECT p.HospNum AS HospNum, p.LastName AS LastName, p.FirstName AS FirstName,"
        u" p.MiddleName AS MiddleName, p.CivilStatusId AS CivilStatus, p.Sex AS Sex,"
        u" p.BirthDate AS BirthDate, p.Age AS Age"_s
            % fileNumbers
            % u", NULL AS TelNum, p.Address1 AS HouseStreet, p.Address2 AS Barangay,"
              u" p.ZipCode AS ZipCode, p.Address3 AS Town, NULL AS Province"
              u" FROM patient_data.tbCashPatient p WHERE p.HospNum = ?"_s,
        args);
}

// Radiology..spRadio_GetHospitalNumber (admission or visit number): HospNum of
// the admission or visit; no row when there is none.
db::Rows getHospitalNumber(db::Connection &c, const db::Args &a)
{
    return hospitalNumberRows(c, a[0].toText());
}

// ---- requests

// The exam lines of the section's requests that the request look-up finds:
// no reader's fee or supply line, and no cancelled request.
constexpr auto kLookupRequestLines
    = u" FROM radiology.tbRadiologyRequests"
      u" WHERE RevenueID = ? AND COALESCE(swfin, '') <> 'C' AND COALESCE(issupply, '0') <> '1'"
      u" AND COALESCE(LineDepartment, RevenueID) = RevenueID";
// A request that may still be cancelled: no verified result yet.
constexpr auto kCancellable = u" AND COALESCE(Status, 'X') <> 'V'";

// The list modes of the request searches: 1 by the patient's last name, 2 by the
// charge slip; the columns in the order of the request pick list.
db::Rows requestList(db::Connection &c,
                     const QString &mode,
                     const QString &revenueId,
                     const QString &text,
                     bool cancellable)
{
    const QString column = mode == u"2"_s ? u"RefNum"_s : u"LastName"_s;
    return c.select(u"SELECT RequestNum, RefNum, IdNum, LastName, FirstName, MiddleName,"
                    u" ItemID AS Code, Description, TransDate"_s
                        % QStringView(kLookupRequestLines)
                        % (cancellable ? QStringView(kCancellable) : QStringView())
                        % u" AND UPPER("_s % column % u") LIKE ?"_s % db::kLikeEscape
                        % u" ORDER BY TransDate DESC, RefNum, RequestNum"_s,
                    {revenueId, db::likeStartsWith(text)});
}

// The request of a request number, with the fields the look-up exposes.
db::Rows requestByNumber(db::Connection &c,
                         const QString &revenueId,
                         const QString &requestNum,
                         bool cancellable)
{
    return c.select(u"SELECT RequestNum, RefNum, HospNum, IdNum, ItemID AS examid,"
                    u" Description AS Exam, RevenueID AS SectionID, RadCode AS DoctorID, Status,"
                    u" TransDate"_s
                        % QStringView(kLookupRequestLines)
                        % (cancellable ? QStringView(kCancellable) : QStringView())
                        % u" AND RequestNum = ?"_s,
                    {revenueId, requestNum});
}

db::Rows searchRequests(db::Connection &c, const db::Args &a, bool cancellable)
{
    const QString mode = a[0].toText();
    if (mode == u"1"_s || mode == u"2"_s) {
        return requestList(c, mode, a[1].toText(), a[2].toText(), cancellable);
    }
    return requestByNumber(c, a[1].toText(), a[2].toText(), cancellable);
}

// RADIOLOGY..spRadio_SearchRequest (mode, revenue code, text): mode 0 the
// section's request of that request number; modes 1 and 2 the section's
// requests whose patient's last name or charge slip begins with the text.
db::Rows searchRequest(db::Connection &c, const db::Args &a)
{
    return searchRequests(c, a, false);
}

// RADIOLOGY..spRadio_SearchRequestCancel_New (mode, revenue code, text): the same
// over the requests that may still be cancelled.
db::Rows searchRequestCancel(db::Connection &c, const db::Args &a)
{
    return searchRequests(c, a, true);
}

// RADIOLOGY..spRadio_SearchRequestFileNum (mode, revenue code, text): mode 1 the
// section's requests of the patient with that file number; mode 3 those of that
// charge slip or O.R. number; mode 0 the request of that request number; the
// list modes as the request search.
db::Rows searchRequestFileNum(db::Connection &c, const db::Args &a)
{
    const QString mode = a[0].toText();
    const QString revenueId = a[1].toText();
    const QString text = a[2].toText();
    const QString columns = u"SELECT RequestNum, RefNum, HospNum, IdNum, ItemID AS examid,"
                            u" Description AS Exam, RevenueID AS SectionID, RadCode AS DoctorID,"
                            u" Status, TransDate"_s
                            % QStringView(kLookupRequestLines);
    if (mode == u"1"_s) {
        return c.select(columns
                            % u" AND HospNum IN (SELECT HospNum FROM radiology.tbRadioFileNumbers"
                              u" WHERE RevenueID = ? AND FileNum = ?) ORDER BY RequestNum"_s,
                        {revenueId, revenueId, text});
    }
    if (mode == u"3"_s) {
        return c.select(columns % u" AND RefNum = ? ORDER BY RequestNum"_s, {revenueId, text});
    }
    return searchRequests(c, a, false);
}

// ---- cash-side patients

// The columns of a cash-side patient row, in the order of the patient lists:
// admission number, hospital number, names, then the patient's details, the
// requesting doctor and the registration.
QString cashPatientColumns(const QString &idNum,
                           const QString &doctor,
                           const QString &room,
                           const QString &admitted,
                           const QString &account,
                           const QString &patientClass)
{
    return u"SELECT "_s % idNum
           % u" AS IdNum, m.HospNum AS HospNum, m.LastName AS LastName,"
             u" m.FirstName AS FirstName, m.MiddleName AS MiddleName, m.Sex AS Sex, m.Age AS Age,"
             u" m.BirthDate AS BirthDate, m.ZipCode AS ZipCode, m.Barangay AS Address,"
             u" m.CivilStatus AS CivilStatusId, "_s
           % doctor % u" AS ReqDocID, d.LastName || ', ' || d.FirstName AS ReqDocName, "_s % room
           % u" AS RoomID, "_s % admitted % u" AS AdmDate, "_s % account % u" AS AccountNum, "_s
           % patientClass % u" AS PatientClass"_s;
}

QString inPatientRows(const QString &where)
{
    return cashPatientColumns(u"a.IDNum"_s,
                              u"a.AttendingDR1"_s,
                              u"a.RoomID"_s,
                              u"a.AdmDate"_s,
                              u"a.AccountNum"_s,
                              u"a.PatientClass"_s)
           % u" FROM patient_data.tbPatient a JOIN patient_data.tbMaster m ON m.HospNum = a.HospNum"
             u" LEFT JOIN build_file.tbCoDoctor d ON d.DoctorID = a.AttendingDR1 WHERE "_s
           % where;
}

QString outPatientRows(const QString &where)
{
    return cashPatientColumns(u"a.IDNum"_s,
                              u"a.DoctorID1"_s,
                              u"NULL"_s,
                              u"a.AdmDate"_s,
                              u"a.AccountNum"_s,
                              u"a.PatientClass"_s)
           % u" FROM patient_data.tbOutPatient a"
             u" JOIN patient_data.tbMaster m ON m.HospNum = a.HospNum"
             u" LEFT JOIN build_file.tbCoDoctor d ON d.DoctorID = a.DoctorID1 WHERE "_s
           % where;
}

// A current admission is not discharged; a current registration is neither
// revoked nor closed for billing.
constexpr auto kCurrentAdmission = u"a.DischargeDate IS NULL";
constexpr auto kCurrentRegistration = u"a.BillingDate IS NULL AND COALESCE(a.OPDStatus, '') <> 'R'";

// RADIOLOGY..Radio_CashAssessmentInfo_WithLastNameSearching (list kind, search
// field, text): the patients of the kind (1 walk-ins, 3 current admissions, 4
// current registrations, 5 all registrations, 6 all admissions, 7 the current
// admissions and registrations) whose hospital number (field 1) or admission
// number (field 2; a walk-in's hospital number) is the text, or whose last name
// begins with it (field 3).
db::Rows cashAssessmentInfo(db::Connection &c, const db::Args &a)
{
    const qint64 kind = a[0].toText().trimmed().toLongLong();
    const qint64 field = a[1].toText().trimmed().toLongLong();
    const QString text = a[2].toText();
    QString match;
    QString value = text;
    switch (field) {
    case 1:
        match = u"m.HospNum = ?"_s;
        break;
    case 2:
        match = kind == 1 ? u"m.HospNum = ?"_s : u"a.IDNum = ?"_s;
        break;
    default:
        match = QString(u"UPPER(m.LastName) LIKE ?"_s % db::kLikeEscape);
        value = db::likeStartsWith(text);
        break;
    }
    QString statement;
    QVariantList args = {value};
    switch (kind) {
    case 1:
        statement = cashPatientColumns(
                        u"'CASH'"_s, u"NULL"_s, u"NULL"_s, u"NULL"_s, u"m.HospNum"_s, u"NULL"_s)
                        .replace(u"m.Barangay AS Address"_s, u"m.Address2 AS Address"_s)
                        .replace(u"m.CivilStatus AS"_s, u"m.CivilStatusId AS"_s)
                    % u" FROM patient_data.tbCashPatient m"
                      u" LEFT JOIN build_file.tbCoDoctor d ON 1 = 0 WHERE "_s
                    % match;
        break;
    case 3:
        statement = inPatientRows(QStringView(kCurrentAdmission) % u" AND "_s % match);
        break;
    case 4:
        statement = outPatientRows(QStringView(kCurrentRegistration) % u" AND "_s % match);
        break;
    case 5:
        statement = outPatientRows(match);
        break;
    case 6:
        statement = inPatientRows(match);
        break;
    case 7:
        statement = inPatientRows(QStringView(kCurrentAdmission) % u" AND "_s % match)
                    % u" UNION ALL "_s
                    % outPatientRows(QStringView(kCurrentRegistration) % u" AND "_s % match);
        args.append(value);
        break;
    default:
        return {};
    }
    return c.select(statement % u" ORDER BY LastName, FirstName, IdNum"_s, args);
}

// ---- registered out-patients

// RADIOLOGY..spGlobal_RegisteredOPD (current, search by, text): the out-patient
// registrations (current "1": neither revoked nor closed for billing) whose
// admission number is the text (search by "1") or whose patient's last name
// begins with it (search by "0"); admission number, names and date first.
db::Rows registeredOutpatients(db::Connection &c, const db::Args &a)
{
    const bool current = a[0].toText().trimmed() == u"1"_s;
    const bool byNumber = a[1].toText().trimmed() == u"1"_s;
    const QString text = a[2].toText();
    QString where
        = byNumber ? u"o.IDNum = ?"_s : QString(u"UPPER(m.LastName) LIKE ?"_s % db::kLikeEscape);
    if (current) {
        where += u" AND o.BillingDate IS NULL AND COALESCE(o.OPDStatus, '') <> 'R'"_s;
    }
    return c.select(u"SELECT o.IDNum AS IdNum, m.LastName AS LastName, m.FirstName AS FirstName,"
                    u" m.MiddleName AS MiddleName, o.AdmDate AS AdmDate, o.HospNum AS HospNum,"
                    u" o.AccountNum AS AccountNum, k.Company AS company, NULL AS DcrDate,"
                    u" o.BillingDate AS BillingDate, m.Sex AS Sex, m.BirthDate AS BirthDate,"
                    u" m.Age AS Age, m.HouseStreet AS HouseStreet, m.Barangay AS Barangay,"
                    u" m.Town AS Town, m.Province AS Province, m.CivilStatus AS CivilStatus"
                    u" FROM patient_data.tbOutPatient o"
                    u" JOIN patient_data.tbMaster m ON m.HospNum = o.HospNum"
                    u" LEFT JOIN billing.tbCompany k ON k.AccountNum = o.AccountNum WHERE "_s
                        % where % u" ORDER BY m.LastName, m.FirstName, o.AdmDate DESC"_s,
                    {byNumber ? text : db::likeStartsWith(text)});
}

// ---- request and file pickers

// RADIOLOGY..spRadio_RequestMaster_New (section, text, radiologist, verified,
// patient class): the section's patients with live requests whose hospital
// number is the text or whose last name begins with it, each with the number of
// their latest request. A radiologist code keeps the requests read by that
// radiologist; verified "1" keeps the verified results only; the class "1"
// in-patients, "2" charged out-patients, "3" cash (O.R.) slips, empty all.
db::Rows requestMaster(db::Connection &c, const db::Args &a)
{
    const QString text = a[1].toText().trimmed();
    const QString radCode = a[2].toText().trimmed();
    const QString patientClass = a[4].toText().trimmed();
    QString where = u" WHERE RevenueID = ? AND COALESCE(swfin, '') <> 'C'"
                    u" AND COALESCE(issupply, '0') <> '1'"
                    u" AND (HospNum = ? OR UPPER(LastName) LIKE ?"_s
                    % db::kLikeEscape % u")"_s;
    QVariantList args = {a[0].toText(), text, db::likeStartsWith(text)};
    if (!radCode.isEmpty()) {
        where += u" AND RadCode = ?"_s;
        args.append(radCode);
    }
    if (a[3].toText().trimmed() == u"1"_s) {
        where += u" AND Status = 'V'"_s;
    }
    if (patientClass == u"1"_s) {
        where += u" AND PatientType = 'I'"_s;
    } else if (patientClass == u"2"_s) {
        where += u" AND PatientType = 'O' AND COALESCE(RefNum, '') NOT LIKE 'OR%'"_s;
    } else if (patientClass == u"3"_s) {
        where += u" AND RefNum LIKE 'OR%'"_s;
    }
    return c.select(u"SELECT HospNum, MAX(LastName) AS LastName, MAX(FirstName) AS FirstName,"
                    u" MAX(MiddleName) AS MiddleName, MAX(RequestNum) AS RequestNum"
                    u" FROM radiology.tbRadiologyRequests"_s
                        % where
                        % u" GROUP BY HospNum ORDER BY MAX(LastName), MAX(FirstName), HospNum"_s,
                    args);
}

// RADIOLOGY..spRadio_RequestFile (hospital number, section): the patient's live
// requests in the section, latest first: request number, date, charge slip,
// exam and status.
db::Rows requestFile(db::Connection &c, const db::Args &a)
{
    return c.select(u"SELECT RequestNum, TransDate, RefNum, Description, Status, ItemID"
                    u" FROM radiology.tbRadiologyRequests"
                    u" WHERE HospNum = ? AND RevenueID = ? AND COALESCE(swfin, '') <> 'C'"
                    u" AND COALESCE(issupply, '0') <> '1'"
                    u" ORDER BY TransDate DESC, RequestNum DESC"_s,
                    {a[0].toText().trimmed(), a[1].toText()});
}

// RADIOLOGY..spRadio_LastFileNum (section): the file number the section issued
// last (FileNum); no row when it issued none.
db::Rows lastFileNum(db::Connection &c, const db::Args &a)
{
    return c.select(u"SELECT FileNum FROM radiology.tbRadioFileNumbers WHERE RevenueID = ?"
                    u" ORDER BY ControlNum DESC LIMIT 1"_s,
                    {a[0].toText()});
}

// RADIOLOGY..spRadio_ListFileNum (section type, display type, text): the file
// numbers of the section of that type: 0 the hundred issued last, latest first,
// 1 all by file
// number, 2 those whose file number begins with the text, 3 those whose
// patient's last name begins with it.
db::Rows listFileNum(db::Connection &c, const db::Args &a)
{
    const QString display = a[1].toText().trimmed();
    QString where = u" WHERE r.Gtype = ?"_s;
    QVariantList args = {a[0].toText().trimmed().toLongLong()};
    QString order = u" ORDER BY f.ControlNum DESC LIMIT 100"_s;
    if (display == u"1"_s) {
        order = u" ORDER BY f.FileNum"_s;
    } else if (display == u"2"_s) {
        where += u" AND UPPER(f.FileNum) LIKE ?"_s % db::kLikeEscape;
        args.append(db::likeStartsWith(a[2].toText()));
        order = u" ORDER BY f.FileNum"_s;
    } else if (display == u"3"_s) {
        where += u" AND UPPER(f.LastName) LIKE ?"_s % db::kLikeEscape;
        args.append(db::likeStartsWith(a[2].toText()));
        order = u" ORDER BY f.LastName, f.FirstName, f.FileNum"_s;
    }
    return c.select(u"SELECT f.FileNum AS FileNum, f.HospNum AS HospNum,"
                    u" TRIM(COALESCE(f.LastName, '') || ', ' || COALESCE(f.FirstName, '') || ' '"
                    u" || COALESCE(f.MiddleName, '')) AS PatientName, f.UpdateDate AS DateIssued"
                    u" FROM radiology.tbRadioFileNumbers f"
                    u" JOIN radiology.tbRadiologyRevenues r ON r.RevenueID = f.RevenueID"_s
                        % where % order,
                    args);
}

// Radiology..Radio_CheckAdmittedER (name, first day, last day, section): the
// requests made in the days for emergency-room visits whose patient was
// admitted on or after the visit, with the admission, the visit (ER number),
// the exam and its amount, the requesting doctor, the room and the STAT flag;
// the name matches the beginning of "Lastname, Firstname M."; an empty section
// means every section.
db::Rows checkAdmittedER(db::Connection &c, const db::Args &a)
{
    const QString name = a[0].toText().trimmed();
    const QDate first = a[1].toDateTime().date();
    const QDate last = a[2].toDateTime().date();
    const QString section = a[3].toText().trimmed();
    QString where = u" WHERE A.TransDate >= ? AND A.TransDate < ? AND COALESCE(A.swfin, '') <> 'C'"
                    u" AND UPPER(A.LastName || ', ' || COALESCE(A.FirstName, '') || ' '"
                    u" || COALESCE(A.MiddleName, '')) LIKE ?"_s
                    % db::kLikeEscape;
    QVariantList args
        = {first.startOfDay(), last.addDays(1).startOfDay(), db::likeStartsWith(name)};
    if (!section.isEmpty()) {
        where += u" AND A.RevenueID = ?"_s;
        args.append(section);
    }
    return c.select(
        u"SELECT TRIM(A.LastName || ', ' || COALESCE(A.FirstName, '') || ' '"
        u" || COALESCE(A.MiddleName, '')) AS PatientName, P.IDNum AS AdmissionNum,"
        u" A.IdNum AS ERNum, A.Description AS ItemDesc, A.TransDate AS DateRequest,"
        u" A.Amount AS Amount, A.RequestDoctorName AS DRName, P.AdmDate AS AdmDate,"
        u" P.RoomID AS RoomID, A.isStat AS Stat"
        u" FROM radiology.tbRadiologyRequests A"
        u" JOIN patient_data.tbOutPatient O ON O.IDNum = A.IdNum AND O.ERPatient = '1'"
        u" JOIN patient_data.tbPatient P ON P.HospNum = A.HospNum AND P.AdmDate >= O.AdmDate"_s
            % where % u" ORDER BY A.TransDate, A.RequestNum"_s,
        args);
}

// RADIOLOGY..spRadio_GetPatientExamsbyBatch (request number, section): the live
// exams of the section requested on the same charge slip for the same patient
// as the request: request number, exam code, exam, date, and an empty mark.
db::Rows patientExamsByBatch(db::Connection &c, const db::Args &a)
{
    return c.select(u"SELECT b.RequestNum AS RequestNum, b.ItemID AS Code,"
                    u" b.Description AS Description, b.TransDate AS TransDate, '' AS Mark"
                    u" FROM radiology.tbRadiologyRequests r"
                    u" JOIN radiology.tbRadiologyRequests b ON b.RevenueID = r.RevenueID"
                    u" AND b.RefNum = r.RefNum AND b.HospNum = r.HospNum"
                    u" WHERE r.RequestNum = ? AND r.RevenueID = ? AND COALESCE(b.swfin, '') <> 'C'"
                    u" AND COALESCE(b.issupply, '0') <> '1'"
                    u" AND COALESCE(b.LineDepartment, b.RevenueID) = b.RevenueID"
                    u" ORDER BY b.RequestNum"_s,
                    {a[0].toText().trimmed(), a[1].toText()});
}

} // namespace

void registerLookupProcedures(db::ProcedureRegistry &registry)
{
    const std::vector<db::Param> doctorParams
        = {db::textParam(u"@Mode"_s), db::textParam(u"@Criteria"_s)};
    registry.add(u"RADIOLOGY..spRadio_SearchRadiologists"_s,
                 doctorParams,
                 doctorProcedure(u"spRadio_SearchRadiologists"_s, kRadiologistModes));
    registry.add(u"RADIOLOGY..spRadio_SearchResidentDoctor"_s,
                 doctorParams,
                 doctorProcedure(u"spRadio_SearchResidentDoctor"_s, kResidentModes));
    registry.add(u"RADIOLOGY..spRadio_SearchSonologists"_s,
                 doctorParams,
                 doctorProcedure(u"spRadio_SearchSonologists"_s, kSonologistModes));
    registry.add(u"radiology..spRadio_SearchNucMed"_s,
                 doctorParams,
                 doctorProcedure(u"spRadio_SearchNucMed"_s, kNucMedModes));

    const std::vector<db::Param> revenueParams = {
        db::textParam(u"@RevenueID"_s), db::textParam(u"@Mode"_s), db::textParam(u"@Criteria"_s)};
    registry.add(u"RADIOLOGY..spRadio_SearchRevenueCodes"_s,
                 revenueParams,
                 sectionRevenueProcedure(u"spRadio_SearchRevenueCodes"_s));
    registry.add(u"RADIOLOGY..spCash_SearchRevenueCodes"_s,
                 revenueParams,
                 sectionRevenueProcedure(u"spCash_SearchRevenueCodes"_s));
    auto allSectionParams = revenueParams;
    allSectionParams.push_back(db::textParam(u"@EmployeeCode"_s));
    registry.add(u"RADIOLOGY..spRadio_SearchRevenueCodes_AllSecs"_s,
                 allSectionParams,
                 searchRevenueCodesAllSections);
    registry.add(u"RADIOLOGY..spRadio_LoadExamEntry"_s,
                 {db::textParam(u"@RevenueID"_s), db::textParam(u"@ExamID"_s)},
                 loadExamEntry);
    registry.add(u"RADIOLOGY..spRadio_PatientInfo"_s,
                 {db::textParam(u"@HospNum"_s),
                  db::textParam(u"@IDNum"_s),
                  db::textParam(u"@RevenueID"_s),
                  db::textParam(u"@Exam"_s)},
                 patientInfo);
    registry.add(
        u"RADIOLOGY..spRadio_GetHospitalNumber"_s, {db::textParam(u"@IDNum"_s)}, getHospitalNumber);
    const std::vector<db::Param> requestParams = {
        db::textParam(u"@Mode"_s), db::textParam(u"@RevenueID"_s), db::textParam(u"@Criteria"_s)};
    registry.add(u"RADIOLOGY..spRadio_SearchRequest"_s, requestParams, searchRequest);
    registry.add(
        u"RADIOLOGY..spRadio_SearchRequestCancel_New"_s, requestParams, searchRequestCancel);
    registry.add(u"RADIOLOGY..spRadio_SearchRequestFileNum"_s, requestParams, searchRequestFileNum);
    registry.add(u"RADIOLOGY..Radio_CashAssessmentInfo_WithLastNameSearching"_s,
                 {db::textParam(u"@ListKind"_s),
                  db::textParam(u"@SearchField"_s),
                  db::textParam(u"@Text"_s)},
                 cashAssessmentInfo);
    registry.add(
        u"RADIOLOGY..spGlobal_RegisteredOPD"_s,
        {db::textParam(u"@Current"_s), db::textParam(u"@SearchBy"_s), db::textParam(u"@Text"_s)},
        registeredOutpatients);
    registry.add(u"RADIOLOGY..spRadio_RequestMaster_New"_s,
                 {db::textParam(u"@RevenueID"_s),
                  db::textParam(u"@Text"_s),
                  db::textParam(u"@RadCode"_s),
                  db::textParam(u"@Verified"_s),
                  db::textParam(u"@PatientClass"_s)},
                 requestMaster);
    registry.add(u"RADIOLOGY..spRadio_RequestFile"_s,
                 {db::textParam(u"@HospNum"_s), db::textParam(u"@RevenueID"_s)},
                 requestFile);
    registry.add(
        u"RADIOLOGY..spRadio_LastFileNum"_s, {db::textParam(u"@RevenueID"_s)}, lastFileNum);
    registry.add(
        u"RADIOLOGY..spRadio_ListFileNum"_s,
        {db::textParam(u"@Gtype"_s), db::textParam(u"@DisplayType"_s), db::textParam(u"@Text"_s)},
        listFileNum);
    registry.add(u"Radiology..Radio_CheckAdmittedER"_s,
                 {db::textParam(u"@Criteria"_s),
                  db::dateTimeParam(u"@StartDate"_s),
                  db::dateTimeParam(u"@EndDate"_s),
                  db::textParam(u"@RevenueID"_s)},
                 checkAdmittedER);
    registry.add(u"RADIOLOGY..spRadio_GetPatientExamsbyBatch"_s,
                 {db::textParam(u"@RequestNum"_s), db::textParam(u"@RevenueID"_s)},
                 patientExamsByBatch);
}

} // namespace database
