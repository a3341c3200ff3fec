#include "database/procedures/PickerProcedures.h"

#include "database/SectionTables.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Like.h"
#include "platform/db/Procedures.h"

#include <QStringBuilder>

using namespace Qt::StringLiterals;

namespace database {

namespace {

// The section's result table, checked against the radiology tables; none when
// the section has no row.
std::optional<QString> sectionResultTable(db::Connection &c, const QString &revenueId)
{
    const auto row = c.first(
        u"SELECT resultTableName FROM radiology.tbRadiologyRevenues WHERE RevenueID = ?"_s,
        {revenueId});
    if (!row || (*row)[u"resultTableName"_s].isNull()) {
        return std::nullopt;
    }
    return StoredProcs::CheckedSectionTable(c, (*row)[u"resultTableName"_s].toText());
}

// A person's "Last, First Middle" name from the joined row; empty without one.
const QString kPersonName
    = u"CASE WHEN %1.LastName IS NULL THEN '' ELSE TRIM(%1.LastName || ', '"
      u" || COALESCE(%1.FirstName, '') || ' ' || COALESCE(%1.MiddleName, '')) END"_s;

// RADIOLOGY..spRadio_ResultFile (hospital number, section, radiologist): the
// patient's results in the section, latest first, only those read by the
// radiologist when a code is given. Columns in list order: request number,
// result and exam dates, examination, status, file number, equipment, exam
// code, radiologist, technologist, colour code, remarks, verified by. The colour
// code tells the result's stage: 1 a draft, 2 verified, 3 released (printed or
// e-mailed).
db::Rows resultFile(db::Connection &c, const db::Args &a)
{
    const QString revenueId = a[1].toText();
    const auto table = sectionResultTable(c, revenueId);
    if (!table) {
        return {};
    }
    QString where = u" WHERE r.HospNum = ? AND r.RevenueID = ?"_s;
    QVariantList args = {a[0].toText().trimmed(), revenueId};
    const QString radCode = a[2].toText().trimmed();
    if (!radCode.isEmpty()) {
        where += u" AND r.RadCode = ?"_s;
        args.append(radCode);
    }
    return c.select(
        u"SELECT r.RequestNum AS RequestNum, r.ResultDate AS ResultDate, r.ExamDate AS ExamDate,"
        u" r.Examination AS Examination, r.Status AS Status, r.FileNum AS FileNum,"
        u" r.Equipment AS Equipment, r.ItemCode AS ItemCode, "_s
            % kPersonName.arg(u"d"_s) % u" AS Radiologist, "_s % kPersonName.arg(u"t"_s)
            % u" AS Technologist,"
              u" CASE WHEN r.isReleased IN ('1', '2') THEN 3 WHEN r.Status = 'V' THEN 2 ELSE 1"
              u" END AS ColorCode, r.Remarks AS Remarks, r.VerifyByID AS VerifiedBy FROM "_s
            % *table
            % u" r LEFT JOIN build_file.tbCoDoctor d ON d.DoctorID = r.RadCode"
              u" LEFT JOIN password.tbPasswordMain t ON t.EmployeeID = r.RadTechID"_s
            % where % u" ORDER BY r.ResultDate DESC, r.RequestNum DESC"_s,
        args);
}

// RADIOLOGY..spRadio_ResultMaster (search kind, section, text): the patients
// with results in the section: hospital number, last, first and middle name and
// the section's file number. Kind 0 finds the admission number, 1 last names
// beginning with the text, 2 the hospital number, 3 the file number; another
// kind is refused.
db::Rows resultMaster(db::Connection &c, const db::Args &a)
{
    const QString kind = a[0].toText().trimmed();
    const QString revenueId = a[1].toText();
    const QString text = a[2].toText().trimmed().replace(u'\'', u'`');
    QString match;
    QVariant value = text;
    if (kind == u"0"_s) {
        match = u"r.IdNum = ?"_s;
    } else if (kind == u"1"_s) {
        match = u"UPPER(m.LastName) LIKE ?"_s % db::kLikeEscape;
        value = db::likeStartsWith(text);
    } else if (kind == u"2"_s) {
        match = u"r.HospNum = ?"_s;
    } else if (kind == u"3"_s) {
        match = u"f.FileNum = ?"_s;
    } else {
        throw db::Error(ris::kErrRaised,
                        u"spRadio_ResultMaster"_s,
                        u"Unknown search kind of spRadio_ResultMaster: "_s + kind);
    }
    const auto table = sectionResultTable(c, revenueId);
    if (!table) {
        return {};
    }
    return c.select(u"SELECT DISTINCT r.HospNum AS Code, m.LastName AS LastName,"
                    u" m.FirstName AS FirstName, m.MiddleName AS MiddleName, f.FileNum AS FileNum"
                    u" FROM "_s
                        % *table
                        % u" r JOIN patient_data.tbMaster m ON m.HospNum = r.HospNum"
                          u" LEFT JOIN radiology.tbRadioFileNumbers f ON f.HospNum = r.HospNum"
                          u" AND f.RevenueID = r.RevenueID"
                          u" WHERE r.RevenueID = ? AND "_s
                        % match % u" ORDER BY m.LastName, m.FirstName, r.HospNum"_s,
                    {revenueId, value});
}

// RADIOLOGY..spRadio_SearchInterpretation (mode, criteria, section code,
// section id): the coded interpretations in the table of the section's kind,
// those of the section id (or of no section) when one is given. Mode "1" the
// code itself, "2" the count (RecCount) of codes beginning with the criteria or
// descriptions holding it, "0" that list (description, code).
db::Rows searchInterpretation(db::Connection &c, const db::Args &a)
{
    const QString mode = a[0].toText().trimmed();
    const QString text = a[1].toText().trimmed().replace(u'\'', u'`');
    const QString table = ModFunc::InterpretationTable(a[2].toText().trimmed());
    const QString sectionId = a[3].toText().trimmed();
    QString from = u" FROM "_s % table
                   % u" WHERE (? = '' OR strGrevenueid IS NULL"
                     u" OR strGrevenueid = ?)"_s;
    QVariantList args = {sectionId, sectionId};
    if (mode == u"1"_s) {
        return c.select(u"SELECT code AS Code, Description, Interpretation, Equipment,"
                        u" strGrevenueid AS SectionID"_s
                            % from % u" AND UPPER(code) = ?"_s,
                        args << db::upperText(text));
    }
    from += u" AND (UPPER(code) LIKE ?"_s % db::kLikeEscape % u" OR UPPER(Description) LIKE ?"_s
            % db::kLikeEscape % u")"_s;
    args << db::likeStartsWith(text) << db::likeContains(text);
    if (mode == u"2"_s) {
        return c.select(u"SELECT COUNT(*) AS RecCount"_s % from, args);
    }
    if (mode == u"0"_s) {
        return c.select(u"SELECT Description, code AS Code"_s % from % u" ORDER BY 1, 2"_s, args);
    }
    throw db::Error(ris::kErrRaised,
                    u"spRadio_SearchInterpretation"_s,
                    u"Unknown mode of spRadio_SearchInterpretation: "_s + mode);
}

// RADIOLOGY..spRadio_PatientListing (kind, section, current, search by, text):
// the patient list of the radiology search. Kind 204 out-patient
// registrations, 205 admissions, 206 the section's film file numbers. Current
// "1" keeps open registrations and admissions; search by "0" finds last names
// beginning with the text, "1" the admission (or file) number itself. Columns:
// code, last, first and middle name, date, the date it was closed (billed or
// discharged; empty while open), hospital number, account and sex.
db::Rows patientListing(db::Connection &c, const db::Args &a)
{
    const qint64 kind = a[0].toText().trimmed().toLongLong();
    const QString revenueId = a[1].toText();
    const bool current = a[2].toText().trimmed() == u"1"_s;
    const bool byNumber = a[3].toText().trimmed() == u"1"_s;
    const QString text = a[4].toText().trimmed().replace(u'\'', u'`');
    QString select;
    QString code;
    QString last = u"m.LastName"_s;
    QString open;
    QVariantList args;
    switch (kind) {
    case 204:
        select = u"SELECT o.IDNum AS Code, m.LastName AS LastName, m.FirstName AS FirstName,"
                 u" m.MiddleName AS MiddleName, o.AdmDate AS RegDate, o.BillingDate AS Closed,"
                 u" o.HospNum AS HospNum, o.AccountNum AS AccountNum, m.Sex AS Sex"
                 u" FROM patient_data.tbOutPatient o"
                 u" JOIN patient_data.tbMaster m ON m.HospNum = o.HospNum WHERE 1 = 1"_s;
        code = u"o.IDNum"_s;
        open = u" AND o.BillingDate IS NULL AND COALESCE(o.OPDStatus, '') <> 'R'"_s;
        break;
    case 205:
        select = u"SELECT p.IDNum AS Code, m.LastName AS LastName, m.FirstName AS FirstName,"
                 u" m.MiddleName AS MiddleName, p.AdmDate AS AdmDate, p.DischargeDate AS Closed,"
                 u" p.HospNum AS HospNum, p.AccountNum AS AccountNum, m.Sex AS Sex"
                 u" FROM patient_data.tbPatient p"
                 u" JOIN patient_data.tbMaster m ON m.HospNum = p.HospNum WHERE 1 = 1"_s;
        code = u"p.IDNum"_s;
        open = u" AND p.DischargeDate IS NULL"_s;
        break;
    case 206:
        select = u"SELECT f.FileNum AS Code, f.LastName AS LastName, f.FirstName AS FirstName,"
                 u" f.MiddleName AS MiddleName, f.UpdateDate AS Issued, NULL AS Closed,"
                 u" f.HospNum AS HospNum, NULL AS AccountNum, NULL AS Sex"
                 u" FROM radiology.tbRadioFileNumbers f WHERE f.RevenueID = ?"_s;
        code = u"f.FileNum"_s;
        last = u"f.LastName"_s;
        args << revenueId;
        break;
    default:
        throw db::Error(ris::kErrRaised,
                        u"spRadio_PatientListing"_s,
                        u"Unknown kind of spRadio_PatientListing: "_s + QString::number(kind));
    }
    if (current) {
        select += open;
    }
    if (byNumber) {
        select += u" AND "_s % code % u" = ?"_s;
        args << text;
    } else {
        select += u" AND UPPER("_s % last % u") LIKE ?"_s % db::kLikeEscape;
        args << db::likeStartsWith(text);
    }
    return c.select(select % u" ORDER BY 2, 3, 1"_s, args);
}

} // namespace

void registerPickerProcedures(db::ProcedureRegistry &registry)
{
    registry.add(u"RADIOLOGY..spRadio_ResultFile"_s,
                 {db::textParam(u"@HospNum"_s),
                  db::textParam(u"@RevenueID"_s),
                  db::textParam(u"@RadCode"_s)},
                 resultFile);
    registry.add(u"RADIOLOGY..spRadio_ResultMaster"_s,
                 {db::textParam(u"@SearchKind"_s),
                  db::textParam(u"@RevenueID"_s),
                  db::textParam(u"@Text"_s)},
                 resultMaster);
    registry.add(u"RADIOLOGY..spRadio_SearchInterpretation"_s,
                 {db::textParam(u"@Mode"_s),
                  db::textParam(u"@Criteria"_s),
                  db::optionalParam(db::textParam(u"@RevenueID"_s), QString()),
                  db::optionalParam(db::textParam(u"@SectionID"_s), QString())},
                 searchInterpretation);
    registry.add(u"RADIOLOGY..spRadio_PatientListing"_s,
                 {db::textParam(u"@Kind"_s),
                  db::textParam(u"@RevenueID"_s),
                  db::textParam(u"@Current"_s),
                  db::textParam(u"@SearchBy"_s),
                  db::textParam(u"@Text"_s)},
                 patientListing);
}

} // namespace database
