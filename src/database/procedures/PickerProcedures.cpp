#include "database/procedures/PickerProcedures.h"

#include "data/CurrentSection.h"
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
}

} // namespace database
