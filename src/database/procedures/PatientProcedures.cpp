#include "database/procedures/PatientProcedures.h"

#include "database/SectionTables.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Like.h"
#include "platform/db/Procedures.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

// Admissions and out-patient visits in one list: a number is either, never both.
const QString kVisits = u"(SELECT IDNum, HospNum, AccountNum, PatientClass, BillingDate,"
                        u" UnpaidBalance FROM patient_data.tbPatient"
                        u" UNION ALL SELECT IDNum, HospNum, AccountNum, PatientClass, BillingDate,"
                        u" UnpaidBalance FROM patient_data.tbOutPatient)"_s;

// RADIOLOGY..Radiology_CheckIfHMO (admission or visit number): one row for a
// known visit, Class being its guarantor company's class ("P" an HMO) and empty
// for a personal account or a company without a class; no row otherwise.
db::Rows checkIfHmo(db::Connection &c, const db::Args &a)
{
    return c.select(u"SELECT COALESCE(co.CompanyClassID, '') AS Class FROM "_s + kVisits
                        + u" v LEFT JOIN billing.tbCompany co ON co.AccountNum = v.AccountNum"
                          u" WHERE v.IDNum = ?"_s,
                    {a[0].toText()});
}

// Radiology..Radio_SpecialHMORates (item, section, special-HMO code): the HMO's
// own rate of the item in the section; no row when it has none.
db::Rows specialHmoRates(db::Connection &c, const db::Args &a)
{
    return c.select(u"SELECT Rate FROM radiology.tbRadSpecialHMORates"
                    u" WHERE ItemID = ? AND RevenueID = ? AND HMOCode = ?"_s,
                    {a[0].toText(), a[1].toText(), a[2].toText()});
}

// Radiology..spRadio_SearchAccount (admission or visit number): the guarantor's
// account number and name; "PERSONAL" names the patient's own account (the
// account number is the hospital number). No row for an unknown visit.
db::Rows searchAccount(db::Connection &c, const db::Args &a)
{
    return c.select(u"SELECT v.AccountNum, COALESCE(co.Company, CASE WHEN v.AccountNum = v.HospNum"
                    u" THEN 'PERSONAL' END) AS company FROM "_s
                        + kVisits
                        + u" v LEFT JOIN billing.tbCompany co ON co.AccountNum = v.AccountNum"
                          u" WHERE v.IDNum = ?"_s,
                    {a[0].toText()});
}

// RADIOLOGY..spRadio_CheckPatientClass (admission or visit number): the visit's
// patient class ("P" pay, "S" service); no row for an unknown visit.
db::Rows checkPatientClass(db::Connection &c, const db::Args &a)
{
    return c.select(u"SELECT PatientClass FROM "_s + kVisits + u" v WHERE v.IDNum = ?"_s,
                    {a[0].toText()});
}

// PATIENT_DATA..sp_Adm_ComputePatientsOldAccounts (admission or visit number):
// what the patient still owes on earlier visits that were billed; one row with
// the sum when there is any, no row otherwise.
db::Rows computeOldAccounts(db::Connection &c, const db::Args &a)
{
    return c.select(u"SELECT SUM(o.UnpaidBalance) AS Amount FROM "_s + kVisits + u" cur JOIN "_s
                        + kVisits
                        + u" o ON o.HospNum = cur.HospNum AND o.IDNum <> cur.IDNum"
                          u" WHERE cur.IDNum = ? AND o.BillingDate IS NOT NULL"
                          u" AND o.UnpaidBalance > 0 GROUP BY cur.IDNum"_s,
                    {a[0].toText()});
}

// PATIENT_DATA..sp_Get_OPD_Classification (visit number): the visit's rate type
// ("A" cash rate); no row for an unknown visit or one without a rate type.
db::Rows opdClassification(db::Connection &c, const db::Args &a)
{
    return c.select(u"SELECT RateType FROM patient_data.tbOutPatient"
                    u" WHERE IDNum = ? AND RateType IS NOT NULL"_s,
                    {a[0].toText()});
}

// Radiology..spDoctor_Specialization (doctor code): the doctor as a signature
// line names him ("Ramon C. Reyes, M.D., FPCR"; "M.D." when the doctor has no
// title) and his title (Position); no row for an unknown doctor.
db::Rows doctorSpecialization(db::Connection &c, const db::Args &a)
{
    return c.select(
        u"SELECT TRIM(COALESCE(FirstName, '') || CASE WHEN COALESCE(MiddleName, '') = '' THEN ''"
        u" ELSE ' ' || SUBSTR(MiddleName, 1, 1) || '.' END || ' ' || COALESCE(LastName, ''))"
        u" || ', ' || CASE WHEN TRIM(COALESCE(Title, '')) = '' THEN 'M.D.' ELSE Title END"
        u" AS Doctor, COALESCE(Position, '') AS Position"
        u" FROM build_file.tbCoDoctor WHERE DoctorID = ?"_s,
        {a[0].toText()});
}

// Build_File..sp_Build_GetExecutivePackage (admission number): the executive
// package the admission is under; no row when it has none.
db::Rows executivePackage(db::Connection &c, const db::Args &a)
{
    return c.select(u"SELECT PackageID AS Package FROM patient_data.tbPatient"
                    u" WHERE IDNum = ? AND COALESCE(PackageID, '') <> ''"_s,
                    {a[0].toText()});
}

// Radiology..spRadio_CheckSectionID (exam code): the sub-section the price list
// files the exam under ("H" for the exams whose films are numbered under the
// common "XM" series); no row for an unknown exam.
db::Rows checkSectionId(db::Connection &c, const db::Args &a)
{
    return c.select(u"SELECT SectionID FROM radiology.tbBillExamListing WHERE ItemID = ?"
                    u" ORDER BY RevenueID LIMIT 1"_s,
                    {a[0].toText()});
}

// PASSWORD..spPass_GetUserName (employee code, any case): the employee's names;
// no row for an unknown code.
db::Rows getUserName(db::Connection &c, const db::Args &a)
{
    return c.select(u"SELECT LastName, FirstName, MiddleName FROM password.tbPasswordMain"
                    u" WHERE UPPER(EmployeeID) = UPPER(?)"_s,
                    {a[0].toText()});
}

// Radiology.dbo.Radio_SearchPreviousPatient (section, patient type, option,
// search text): the patients the section has requests of, one row per visit,
// the latest first. Patient type "I" lists admissions, any other out-patient
// and walk-in visits. Option 2 finds the visit whose number or hospital number
// is the text; option 1 also the visits whose patient's "Last, First" name
// begins with it, in any case (the picker's search). The first four columns are
// the picker's; AdmDate is the day of the visit's first request.
db::Rows searchPreviousPatient(db::Connection &c, const db::Args &a)
{
    const QString revenueId = a[0].toText();
    const bool inPatients = a[1].toText().trimmed() == u"I"_s;
    const QString option = a[2].toText().trimmed();
    const QString text = a[3].toText().trimmed();
    if (option != u"1"_s && option != u"2"_s) {
        throw db::Error(ris::kErrRaised,
                        u"Radio_SearchPreviousPatient"_s,
                        u"Unknown search option of Radio_SearchPreviousPatient: "_s + option);
    }
    const auto table = StoredProcs::SectionRequestTable(c, revenueId);
    if (!table) {
        return {};
    }
    QString match = u"(r.IdNum = ? OR r.HospNum = ?)"_s;
    // In the order of the slots: the age's day, then the visits' conditions.
    QVariantList args{c.serverDateTime(), revenueId, text, text};
    if (option == u"1"_s) {
        match = u"(r.IdNum = ? OR r.HospNum = ? OR UPPER(COALESCE(r.LastName, '') || ', '"
                u" || COALESCE(r.FirstName, '')) LIKE ? ESCAPE '!')"_s;
        args << db::likeStartsWith(text);
    }
    const QString visits
        = u"SELECT r.HospNum, r.IdNum, MAX(r.LastName) AS LastName, MAX(r.FirstName) AS FirstName,"
          u" MAX(r.MiddleName) AS MiddleName, MAX(r.RoomID) AS RoomID,"
          u" MAX(r.RequestDoctorName) AS RequestDoctor, MAX(r.Birthdate) AS Birthdate,"
          u" MIN(r.TransDate) AS FirstRequest, MAX(r.TransDate) AS LastRequest FROM "_s
          + *table + u" r WHERE r.RevenueID = ? AND COALESCE(r.PatientType, '') "_s
          + (inPatients ? u"= 'I'"_s : u"<> 'I'"_s) + u" AND COALESCE(r.IdNum, '') <> '' AND "_s
          + match + u" GROUP BY r.HospNum, r.IdNum"_s;
    return c.select(u"SELECT v.HospNum, v.IdNum, TRIM(COALESCE(v.LastName, '') || ', ' || "
                    u"COALESCE(v.FirstName, '')"
                    u" || ' ' || COALESCE(v.MiddleName, '')) AS FullName,"
                    u" COALESCE(p.AdmDate, o.AdmDate, v.FirstRequest) AS AdmDate,"
                    u" COALESCE(p.RoomID, v.RoomID) AS RoomID, COALESCE(p.AccountNum, "
                    u"o.AccountNum) AS AccountNum,"
                    u" v.LastName, v.FirstName, v.MiddleName, v.RequestDoctor,"
                    u" fn_LabComputeAge(v.Birthdate, ?) AS Age"
                    u" FROM ("_s
                        + visits
                        + u") v LEFT JOIN patient_data.tbPatient p ON p.IDNum = v.IdNum"
                          u" LEFT JOIN patient_data.tbOutPatient o ON o.IDNum = v.IdNum"
                          u" ORDER BY v.LastRequest DESC, v.IdNum LIMIT 500"_s,
                    args);
}

// Cardio..spHrt_SaveRequestItems (thirteen values): the cardiology module's
// request-item save. That module is not part of this installation, so the call
// is refused with a message rather than accepted and lost.
db::Rows saveHeartRequestItems(db::Connection &, const db::Args &)
{
    throw db::Error(
        ris::kErrRaised, u"spHrt_SaveRequestItems"_s, u"The cardiology module is not installed."_s);
}

} // namespace

void registerPatientProcedures(db::ProcedureRegistry &registry)
{
    const auto idNum = db::textParam(u"@IdNum"_s);
    // One statement that only reads: SQLite takes its read locks on the files it
    // reads as it starts, in the files' order, as a procedure's transaction
    // takes them on every file, and it sees them all as of one moment.
    registry.add(
        u"RADIOLOGY..Radiology_CheckIfHMO"_s, {idNum}, checkIfHmo, db::CallScope::Statements);
    registry.add(
        u"Radiology..Radio_SpecialHMORates"_s,
        {db::textParam(u"@ItemID"_s), db::textParam(u"@RevenueID"_s), db::textParam(u"@HMOCode"_s)},
        specialHmoRates);
    registry.add(u"Radiology..spRadio_SearchAccount"_s, {idNum}, searchAccount);
    registry.add(u"RADIOLOGY..spRadio_CheckPatientClass"_s, {idNum}, checkPatientClass);
    registry.add(u"PATIENT_DATA..sp_Adm_ComputePatientsOldAccounts"_s, {idNum}, computeOldAccounts);
    registry.add(u"PATIENT_DATA..sp_Get_OPD_Classification"_s, {idNum}, opdClassification);
    registry.add(u"Radiology..spDoctor_Specialization"_s,
                 {db::textParam(u"@DoctorID"_s)},
                 doctorSpecialization);
    registry.add(u"Build_File..sp_Build_GetExecutivePackage"_s, {idNum}, executivePackage);
    registry.add(
        u"Radiology..spRadio_CheckSectionID"_s, {db::textParam(u"@ItemID"_s)}, checkSectionId);
    registry.add(u"Radiology.dbo.Radio_SearchPreviousPatient"_s,
                 {db::textParam(u"@RevenueID"_s),
                  db::textParam(u"@PatientType"_s),
                  db::textParam(u"@Option"_s),
                  db::textParam(u"@SearchString"_s)},
                 searchPreviousPatient);
    std::vector<db::Param> heartValues;
    for (int i = 1; i <= 13; ++i) {
        heartValues.push_back(db::textParam(u"@Value"_s + QString::number(i)));
    }
    registry.add(u"Cardio..spHrt_SaveRequestItems"_s, heartValues, saveHeartRequestItems);
    registry.add(u"PASSWORD..spPass_GetUserName"_s, {db::textParam(u"@EmployeeID"_s)}, getUserName);
}

} // namespace database
