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
                        {text.toUpper(), text.toUpper()});
    case DoctorMode::Count:
        return c.select(u"SELECT COUNT(*) AS RecCount FROM build_file.tbCoDoctor WHERE "_s % tag
                            % u" = 'Y'"_s % matches,
                        {db::likeStartsWith(text), db::likeContains(text)});
    case DoctorMode::List:
        return c.select(columns % matches
                            % u" ORDER BY CASE WHEN UPPER(DoctorID) = ? THEN 0 ELSE 1 END,"
                              u" LastName, FirstName, DoctorID"_s,
                        {db::likeStartsWith(text), db::likeContains(text), text.toUpper()});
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
                        scope.args + QVariantList{text.toUpper()});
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
                        scope.args + patterns + QVariantList{text.toUpper()});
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
}

} // namespace database
