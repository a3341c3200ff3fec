#include "database/procedures/ResultInquiryProcedures.h"

#include "database/procedures/SectionTables.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Like.h"
#include "platform/db/Procedures.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace database {

namespace {

ResultSection sectionOf(db::Connection &c,
                        const std::optional<db::Row> &row,
                        const QString &what,
                        const QString &source)
{
    if (!row) {
        throw db::Error(ris::kErrRaised, source, u"No section of "_s + what + u'.');
    }
    ResultSection s;
    s.revenueID = (*row)[u"RevenueID"_s].toText();
    s.gtype = int((*row)[u"Gtype"_s].toInt());
    s.requestTable = radiologyTable(c, (*row)[u"RequestTableName"_s].toText(), source);
    s.resultTable = radiologyTable(c, (*row)[u"resultTableName"_s].toText(), source);
    s.historyTable = radiologyTable(c, (*row)[u"HistoryTableName"_s].toText(), source);
    s.shared = s.resultTable.compare(u"radiology.tbResultMaster"_s, Qt::CaseInsensitive) == 0;
    return s;
}

const QString kSectionColumns = u"SELECT RevenueID, Gtype, RequestTableName, resultTableName,"
                                u" HistoryTableName FROM radiology.tbRadiologyRevenues"_s;

// RADIOLOGY..spRadio_InquiryInterpret (section type, request number, hospital
// number): the saved result's text (Interpretation, the RTF; InterpretationText,
// its plain text); no row when the request has no result.
db::Rows inquiryInterpret(db::Connection &c, const db::Args &a)
{
    const auto s = resultSectionOfType(c, int(a[0].toInt()), u"spRadio_InquiryInterpret"_s);
    return c.select(u"SELECT Interpretation, InterpretationText FROM "_s + s.resultTable
                        + u" WHERE "_s + s.whereKey(),
                    s.keyArgs(a[1].toText().trimmed()));
}

// RADIOLOGY..spRadio_InquiryResult (section type, request number): the saved
// result with its people and dates, the request's reasons, and the save stamp
// (SaveStamp, EditedBy, SavedAt) a later save compares, and the request's
// patient (HospNum); no row without result.
db::Rows inquiryResult(db::Connection &c, const db::Args &a)
{
    const auto s = resultSectionOfType(c, int(a[0].toInt()), u"spRadio_InquiryResult"_s);
    return c.select(
        u"SELECT R.ControlNum, R.Examination, R.ResultDate, R.DoctorID,"
        u" COALESCE(D.FirstName || ' ', '') || COALESCE(D.LastName, '') AS Doctor,"
        u" Q.RequestDoctorName AS DoctorName, R.RadCode AS RadiologistID,"
        u" COALESCE(RD.FirstName || ' ', '') || COALESCE(RD.LastName, '') AS Radiologist,"
        u" R.FileNum, R.RoomID, R.ExamDate, R.TransDate, R.TranscribedByID, R.VerifyByID,"
        u" R.ResultCode AS Resultcode, Q.ImagingReason, H.SurgicalReason,"
        u" R.CoRadiologist1 AS CoRadiologistID, R.CoRadiologist2 AS CoRadiologistID3,"
        u" R.CoRadiologist3 AS CoRadiologistID4, R.RadTechID AS RadTech, R.EditCount,"
        u" R.SaveStamp, R.EditedBy, R.SavedAt, R.Status, Q.HospNum"
        u" FROM "_s
            + s.resultTable + u" R LEFT JOIN "_s + s.requestTable
            + u" Q ON Q.RequestNum = R.RequestNum"
              u" LEFT JOIN build_file.tbCoDoctor D ON D.DoctorID = R.DoctorID"
              u" LEFT JOIN build_file.tbCoDoctor RD ON RD.DoctorID = R.RadCode"
              u" LEFT JOIN radiology.tbRadioBriefHistory H ON H.IdNum = R.IdNum"
              u" WHERE "_s
            + s.whereKey(u"R"_s),
        s.keyArgs(a[1].toText().trimmed()));
}

// RADIOLOGY..spRadio_LoadRequest (section type, request number): the request a
// new result starts from, with its patient (the patient master's civil status),
// the requesting doctor's names, the reasons of the visit, its reference and
// its eight film counts (Film1 .. Film8, as stored). ControlNum is the
// number of results the section holds, so the next is one more.
db::Rows loadRequest(db::Connection &c, const db::Args &a)
{
    const auto s = resultSectionOfType(c, int(a[0].toInt()), u"spRadio_LoadRequest"_s);
    return c.select(
        u"SELECT Q.ItemID AS Code, Q.LastName, Q.FirstName, Q.MiddleName, Q.HospNum, Q.IdNum,"
        u" Q.TransDate AS AdmDate, COALESCE(Q.RoomID, '') AS RoomID, Q.RequestNum, Q.TransDate,"
        u" F.FileNum, P.CivilStatus, Q.Sex, Q.Birthdate AS BirthDate, P.Age, Q.Description,"
        u" Q.RequestDoctorCode AS DoctorID, Q.RequestDoctorName AS DoctorName,"
        u" D.FirstName AS DrFirstName, D.MiddleName AS DrMiddleName, D.LastName AS DrLastName,"
        u" Q.RefNum, Q.Film1, Q.Film2, Q.Film3, Q.Film4, Q.Film5, Q.Film6, Q.Film7, Q.Film8,"
        u" (SELECT COUNT(*) FROM "_s
            + s.resultTable + u") AS ControlNum, Q.ImagingReason, H.SurgicalReason FROM "_s
            + s.requestTable
            + u" Q LEFT JOIN patient_data.tbMaster P ON P.HospNum = Q.HospNum"
              u" LEFT JOIN build_file.tbCoDoctor D ON D.DoctorID = Q.RequestDoctorCode"
              u" LEFT JOIN radiology.tbRadioFileNumbers F ON F.HospNum = Q.HospNum"
              u" AND F.RevenueID = Q.RevenueID"
              u" LEFT JOIN radiology.tbRadioBriefHistory H ON H.IdNum = Q.IdNum"
              u" WHERE Q.RequestNum = ?"_s,
        {a[1].toText().trimmed()});
}

// RADIOLOGY..Rad_print_Diagnosis (request number, revenue code): what the visit
// of the request says of it: ChiefComplaint and Diagnosis (the visit's
// admission diagnosis), BriefHistory, ImagingReason and SurgicalReason.
db::Rows printDiagnosis(db::Connection &c, const db::Args &a)
{
    const auto s = resultSectionOfRevenue(c, a[1].toText().trimmed(), u"Rad_print_Diagnosis"_s);
    return c.select(u"SELECT H.ChiefComplaint, H.AdmDiagnosis AS Diagnosis, Q.BriefHistory,"
                    u" Q.ImagingReason, H.SurgicalReason FROM "_s
                        + s.requestTable
                        + u" Q LEFT JOIN radiology.tbRadioBriefHistory H ON H.IdNum = Q.IdNum"
                          u" WHERE Q.RequestNum = ?"_s,
                    {a[0].toText().trimmed()});
}

// The doctors of one tag (a column of build_file.tbCoDoctor holding "Y") whose
// code or name holds the text: code, then "last, first middle", by name.
db::Rows doctorsTagged(db::Connection &c, const QString &tagColumn, const QString &text)
{
    const QString pattern = db::likeContains(text.trimmed());
    return c.select(
        u"SELECT DoctorID AS Code, LastName || ', ' || COALESCE(FirstName, '') || ' '"
        u" || COALESCE(MiddleName, '') AS Name FROM build_file.tbCoDoctor"
        u" WHERE "_s
            + tagColumn
            + u" = 'Y' AND (UPPER(DoctorID) LIKE ? ESCAPE '!'"
              u" OR UPPER(LastName || ', ' || COALESCE(FirstName, '')) LIKE ? ESCAPE '!')"
              u" ORDER BY LastName, FirstName, DoctorID"_s,
        {pattern, pattern});
}

// Radiology..spRadio_SelectNucMed (text): the nuclear-medicine physicians.
db::Rows selectNucMed(db::Connection &c, const db::Args &a)
{
    return doctorsTagged(c, u"NucMed"_s, a[0].toText());
}

// Radiology..spRadio_SelectAnesthesiologist (text): the anaesthesiologists.
db::Rows selectAnesthesiologist(db::Connection &c, const db::Args &a)
{
    return doctorsTagged(c, u"Anesthesiologist"_s, a[0].toText());
}

// radiology..spRadio_GenerateURL (accession, revenue, hospital number, mode,
// user, password, birth date, patient, radiologist, option[, study UID]): the
// viewer's address for the mode, one row per part (urlstring, urlfldvalue) in
// order, each value percent-encoded.
db::Rows generateUrl(db::Connection &c, const db::Args &a)
{
    static const QStringList kFields = {u"accession"_s,
                                        u"revenue"_s,
                                        u"hospnum"_s,
                                        u"mode"_s,
                                        u"user"_s,
                                        u"password"_s,
                                        u"birthdate"_s,
                                        u"patient"_s,
                                        u"radiologist"_s,
                                        u"option"_s,
                                        u"studyuid"_s};
    db::RowsBuilder rows({u"urlstring"_s, u"urlfldvalue"_s});
    for (const auto &part :
         c.select(u"SELECT urlstring, FieldName FROM radiology.tbPACSUrlParts WHERE Mode = ?"
                  u" ORDER BY Seq"_s,
                  {a[3].toText().trimmed()})) {
        const int field = int(kFields.indexOf(part[u"FieldName"_s].toText().trimmed().toLower()));
        rows.add({part[u"urlstring"_s].toText(),
                  field < 0 ? QString()
                            : QString::fromUtf8(QUrl::toPercentEncoding(a[field].toText()))});
    }
    return rows.rows();
}

// RADIOLOGY..spGlobal_ViewAge (hospital number): the patient's age in whole
// years on the server's date (Age); no row for an unknown patient or one
// without a birth date.
db::Rows viewAge(db::Connection &c, const db::Args &a)
{
    const auto row = c.first(u"SELECT BirthDate FROM patient_data.tbMaster WHERE HospNum = ?"_s,
                             {a[0].toText().trimmed()});
    if (!row || (*row)[u"BirthDate"_s].isNull()) {
        return {};
    }
    const QDate birth = (*row)[u"BirthDate"_s].toDate();
    const QDate today = c.serverDateTime().date();
    int years = today.year() - birth.year();
    if (today.month() < birth.month()
        || (today.month() == birth.month() && today.day() < birth.day())) {
        --years;
    }
    return db::RowsBuilder({u"Age"_s}).add({QString::number(years)}).rows();
}

// Radiology..spRadio_GetMammoGram (hospital number): the patient's mammography
// file number (MAMMONum); no row when the patient has none.
db::Rows getMammoGram(db::Connection &c, const db::Args &a)
{
    return c.select(u"SELECT FileNum AS MAMMONum FROM radiology.tbRadioFileNumbers"
                    u" WHERE RevenueID = 'MM' AND HospNum = ?"_s,
                    {a[0].toText().trimmed()});
}

} // namespace

QString ResultSection::whereKey(const QString &alias) const
{
    const QString p = alias.isEmpty() ? QString() : alias + u'.';
    return p + u"RequestNum = ?"_s + (shared ? u" AND "_s + p + u"RevenueID = ?"_s : QString());
}

QVariantList ResultSection::keyArgs(const QString &requestNum) const
{
    return shared ? QVariantList{requestNum, revenueID} : QVariantList{requestNum};
}

ResultSection resultSectionOfType(db::Connection &c, int gtype, const QString &source)
{
    return sectionOf(c,
                     c.first(kSectionColumns + u" WHERE Gtype = ? ORDER BY RevenueID"_s, {gtype}),
                     u"type "_s + QString::number(gtype),
                     source);
}

ResultSection
resultSectionOfRevenue(db::Connection &c, const QString &revenueID, const QString &source)
{
    return sectionOf(
        c, c.first(kSectionColumns + u" WHERE RevenueID = ?"_s, {revenueID}), revenueID, source);
}

void registerResultInquiryProcedures(db::ProcedureRegistry &registry)
{
    const auto text = [](const char16_t *name) { return db::textParam(QString::fromUtf16(name)); };
    registry.add(u"RADIOLOGY..spRadio_InquiryInterpret"_s,
                 {db::integerParam(u"@GType"_s), text(u"@RequestNum"), text(u"@HospNum")},
                 inquiryInterpret);
    registry.add(u"RADIOLOGY..spRadio_InquiryResult"_s,
                 {db::integerParam(u"@GType"_s), text(u"@RequestNum")},
                 inquiryResult);
    registry.add(u"RADIOLOGY..spRadio_LoadRequest"_s,
                 {db::integerParam(u"@GType"_s), text(u"@RequestNum")},
                 loadRequest);
    registry.add(u"RADIOLOGY..Rad_print_Diagnosis"_s,
                 {text(u"@RequestNum"), text(u"@RevenueID")},
                 printDiagnosis);
    registry.add(u"Radiology..spRadio_SelectNucMed"_s, {text(u"@Name")}, selectNucMed);
    registry.add(
        u"Radiology..spRadio_SelectAnesthesiologist"_s, {text(u"@Name")}, selectAnesthesiologist);
    registry.add(u"radiology..spRadio_GenerateURL"_s,
                 {text(u"@Accession"),
                  text(u"@RevenueID"),
                  text(u"@HospNum"),
                  text(u"@Mode"),
                  text(u"@User"),
                  text(u"@Password"),
                  text(u"@BirthDate"),
                  text(u"@PatientName"),
                  text(u"@Radiologist"),
                  text(u"@Option"),
                  db::optionalParam(text(u"@StudyUID"), QString())},
                 generateUrl);
    registry.add(u"RADIOLOGY..spGlobal_ViewAge"_s, {text(u"@HospNum")}, viewAge);
    registry.add(u"Radiology..spRadio_GetMammoGram"_s, {text(u"@HospNum")}, getMammoGram);
}

} // namespace database
