#include "database/procedures/ResultHistoryProcedures.h"

#include "database/procedures/ResultInquiryProcedures.h"
#include "database/procedures/SectionTables.h"
#include "platform/db/Connection.h"
#include "platform/db/Like.h"
#include "platform/db/Procedures.h"

#include <QSet>

#include <optional>

using namespace Qt::StringLiterals;

namespace database {

namespace {

// A doctor's "Last, First M." from the joined doctor row D.
const QString kDoctorName = u"TRIM(COALESCE(D.LastName, '') || ', ' || COALESCE(D.FirstName, '')"
                            u" || CASE WHEN COALESCE(D.MiddleName, '') = '' THEN ''"
                            u" ELSE ' ' || SUBSTR(D.MiddleName, 1, 1) || '.' END)"_s;

// The tables of one kind ("resultTableName", "HistoryTableName") of every
// section, or of the one section given, checked and without repeats.
QStringList sectionTables(db::Connection &c,
                          const QString &column,
                          const QString &revenueID,
                          const QString &source)
{
    const auto rows = revenueID.isEmpty()
                          ? c.select(u"SELECT "_s + column
                                     + u" AS TableName FROM radiology.tbRadiologyRevenues"
                                       u" WHERE COALESCE("_s
                                     + column + u", '') <> '' ORDER BY RevenueID"_s)
                          : c.select(u"SELECT "_s + column
                                         + u" AS TableName FROM radiology.tbRadiologyRevenues"
                                           u" WHERE UPPER(RevenueID) = UPPER(?) AND COALESCE("_s
                                         + column + u", '') <> ''"_s,
                                     {revenueID});
    QStringList tables;
    QSet<QString> seen;
    for (const auto &row : rows) {
        const QString table = radiologyTable(c, row[u"TableName"_s].toText().trimmed(), source);
        if (!seen.contains(table.toLower())) {
            seen.insert(table.toLower());
            tables << table;
        }
    }
    return tables;
}

// A key "RevenueID|RequestNum" split in two; an empty pair when it has no bar.
std::pair<QString, QString> splitKey(const QString &key)
{
    const qsizetype bar = key.indexOf(u'|');
    if (bar < 0) {
        return {};
    }
    return {key.left(bar).trimmed(), key.mid(bar + 1).trimmed()};
}

// The fields of a previous result in the order the previous-results windows
// read them, counted from 0: the windows' lists put them from grid column 1 on,
// so the key (field 17) stands in column 18 and the reader's doctor code
// (field 19) in column 20; fields 0-4, 9 and 16 are the ones shown.
QString previousResultFields(const QString &table, bool withText)
{
    return u"SELECT R.RequestNum AS RequestNum, R.Examination AS Examination,"
           u" COALESCE(S.SectionName, R.RevenueID) AS Section, R.ResultDate AS ResultDate, "_s
           + kDoctorName
           + u" AS Radiologist, R.HospNum AS HospNum, R.IdNum AS IdNum, R.ItemCode AS ItemCode,"
             u" R.RevenueID AS RevenueID, R.Status AS Status, R.VerifyDate AS VerifyDate,"
             u" R.DoctorID AS DoctorID, R.VerifyByID AS VerifyByID, R.FileNum AS FileNum,"
             u" R.RoomID AS RoomID, R.EditCount AS EditCount, R.ExamDate AS ExamDate,"
             u" R.RevenueID || '|' || R.RequestNum AS ResultKey, R.Equipment AS Equipment,"
             u" R.RadCode AS ReaderCode"_s
           + (withText ? u", R.Interpretation AS Interpretation"_s : QString()) + u" FROM "_s
           + table
           + u" R LEFT JOIN radiology.tbRadiologyRevenues S ON S.RevenueID = R.RevenueID"
             u" LEFT JOIN build_file.tbCoDoctor D ON D.DoctorID = R.RadCode"_s;
}

// Radiology..spRadio_ListPreviousResults (section filter, hospital number[,
// mode, key]): without a key, the patient's stored results of the section (of
// every section when the filter is empty), latest first; with a key
// ("RevenueID|RequestNum", field 17 of the list) that one result with its text
// (Interpretation). The mode ("N", or empty from the result window's panel)
// selects nothing more.
db::Rows listPreviousResults(db::Connection &c, const db::Args &a)
{
    const QString filter = a[0].toText().trimmed();
    const QString hospNum = a[1].toText().trimmed();
    const QString key = a[3].toText().trimmed();
    if (!key.isEmpty()) {
        const auto [revenueID, requestNum] = splitKey(key);
        if (revenueID.isEmpty()
            || (!filter.isEmpty() && filter.compare(revenueID, Qt::CaseInsensitive) != 0)) {
            return {};
        }
        const QStringList tables
            = sectionTables(c, u"resultTableName"_s, revenueID, u"spRadio_ListPreviousResults"_s);
        if (tables.isEmpty()) {
            return {};
        }
        return c.select(previousResultFields(tables.first(), true)
                            + u" WHERE R.RequestNum = ? AND R.RevenueID = ? AND R.HospNum = ?"_s,
                        {requestNum, revenueID, hospNum});
    }
    const QStringList tables
        = sectionTables(c, u"resultTableName"_s, filter, u"spRadio_ListPreviousResults"_s);
    if (tables.isEmpty()) {
        return {};
    }
    QStringList parts;
    QVariantList values;
    for (const auto &table : tables) {
        parts << previousResultFields(table, false) + u" WHERE R.HospNum = ?"_s
                     + (filter.isEmpty() ? QString() : u" AND UPPER(R.RevenueID) = UPPER(?)"_s);
        values << hospNum;
        if (!filter.isEmpty()) {
            values << filter;
        }
    }
    return c.select(parts.join(u" UNION ALL "_s) + u" ORDER BY ResultDate DESC, RequestNum"_s,
                    values);
}

// The fields of a stored version in the order the history window reads them,
// counted from 0; its list puts them from grid column 1 on, so the key stands
// in columns 12 (field 11, "RevenueID|RequestNum") and 2 (field 1, the
// version: the number of a verified version, "D" and the number of a draft);
// fields 0, 1, 3, 4, 9 and 16 (the kind, "Draft" or "Verified") are the ones
// shown. Fields 18 and 19 order the list: drafts first, each kind by number.
QString historyFields(const QString &table, const QString &resultTable, bool withText)
{
    return u"SELECT H.RequestNum AS RequestNum, CAST(H.Version AS VARCHAR(20)) AS Version,"
           u" H.RevenueID AS RevenueID, H.VerifyDate AS EntryDate,"
           u" TRIM(COALESCE(E.LastName, '') || ', ' || COALESCE(E.FirstName, '')) AS EntryBy,"
           u" R.HospNum AS HospNum, H.RadCode AS RadCode, H.RadCode2 AS RadCode2,"
           u" H.Reason AS Reason, "_s
           + kDoctorName
           + u" AS Radiologist, H.ReasonCategory AS ReasonCategory,"
             u" H.RevenueID || '|' || H.RequestNum AS RequestKey, H.SavedBy AS SavedBy,"
             u" H.SavedAt AS SavedAt, H.OtherCategory AS OtherCategory, H.Remarks AS Remarks,"
             u" 'Verified' AS Kind, H.ResultCode AS ResultCode, 1 AS Listing,"
             u" H.Version AS Seq"_s
           + (withText ? u", H.Interpretation AS Interpretation"_s : QString()) + u" FROM "_s
           + table + u" H JOIN "_s + resultTable
           + u" R ON R.RequestNum = H.RequestNum AND R.RevenueID = H.RevenueID"
             u" LEFT JOIN password.tbPasswordMain E ON UPPER(E.EmployeeID) = UPPER(H.VerifybyID)"
             u" LEFT JOIN build_file.tbCoDoctor D ON D.DoctorID = H.RadCode"_s;
}

// The same fields of a saved draft of a section whose results are in
// resultTable: when and by whom it was saved in fields 3 and 4.
QString draftFields(const QString &resultTable, bool withText)
{
    return u"SELECT G.RequestNum AS RequestNum,"
           u" 'D' || CAST(G.DraftNo AS VARCHAR(20)) AS Version, G.RevenueID AS RevenueID,"
           u" G.SavedAt AS EntryDate,"
           u" TRIM(COALESCE(E.LastName, '') || ', ' || COALESCE(E.FirstName, '')) AS EntryBy,"
           u" R.HospNum AS HospNum, G.RadCode AS RadCode, G.RadCode2 AS RadCode2,"
           u" CAST(NULL AS TEXT) AS Reason, "_s
           + kDoctorName
           + u" AS Radiologist, CAST(NULL AS VARCHAR(40)) AS ReasonCategory,"
             u" G.RevenueID || '|' || G.RequestNum AS RequestKey, G.SavedBy AS SavedBy,"
             u" G.SavedAt AS SavedAt, CAST(NULL AS TEXT) AS OtherCategory,"
             u" CAST(NULL AS TEXT) AS Remarks, 'Draft' AS Kind,"
             u" CAST(NULL AS VARCHAR(30)) AS ResultCode, 0 AS Listing, G.DraftNo AS Seq"_s
           + (withText ? u", G.Interpretation AS Interpretation"_s : QString())
           + u" FROM radiology.tbRadioDraftHistory G JOIN "_s + resultTable
           + u" R ON R.RequestNum = G.RequestNum AND R.RevenueID = G.RevenueID"
             u" LEFT JOIN password.tbPasswordMain E ON UPPER(E.EmployeeID) = UPPER(G.SavedBy)"
             u" LEFT JOIN build_file.tbCoDoctor D ON D.DoctorID = G.RadCode"_s;
}

// The number of a draft's version text ("D3"); none for a verified version.
std::optional<int> draftNumber(const QString &version)
{
    if (!version.startsWith(u'D', Qt::CaseInsensitive)) {
        return std::nullopt;
    }
    bool ok = false;
    const int number = version.mid(1).toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

// The history and result tables of the sections (one or every), paired.
QList<std::pair<QString, QString>> historyTables(db::Connection &c, const QString &revenueID)
{
    const auto rows = c.select(
        u"SELECT RevenueID, HistoryTableName, resultTableName FROM radiology.tbRadiologyRevenues"
        u" WHERE COALESCE(HistoryTableName, '') <> '' AND COALESCE(resultTableName, '') <> ''"
        u" AND (COALESCE(?, '') = '' OR UPPER(RevenueID) = UPPER(?)) ORDER BY RevenueID"_s,
        {revenueID, revenueID});
    QList<std::pair<QString, QString>> pairs;
    QSet<QString> seen;
    for (const auto &row : rows) {
        const QString history = radiologyTable(
            c, row[u"HistoryTableName"_s].toText().trimmed(), u"spRadio_ResultHistory"_s);
        const QString result = radiologyTable(
            c, row[u"resultTableName"_s].toText().trimmed(), u"spRadio_ResultHistory"_s);
        if (!seen.contains((history + result).toLower())) {
            seen.insert((history + result).toLower());
            pairs.append({history, result});
        }
    }
    return pairs;
}

// Radiology..spRadio_ResultHistory (section, hospital number, kind, request
// number[, version]): the history of the request's reading that the section
// keeps (every section's when the section is empty). The kind "Draft" lists
// the drafts saved, then, apart, the verified versions; any other kind the
// verified versions alone; field 16 says which each row is. With a version the
// kind is the mode "N" and the request number is the key of field 11: that
// draft ("D" and its number) or verified version, with its text
// (Interpretation).
db::Rows resultHistory(db::Connection &c, const db::Args &a)
{
    const QString section = a[0].toText().trimmed();
    const QString hospNum = a[1].toText().trimmed();
    const QString kind = a[2].toText().trimmed();
    const QString version = a[4].toText().trimmed();
    if (!version.isEmpty()) {
        const auto [revenueID, requestNum] = splitKey(a[3].toText().trimmed());
        if (revenueID.isEmpty()) {
            return {};
        }
        const auto pairs = historyTables(c, revenueID);
        if (pairs.isEmpty()) {
            return {};
        }
        if (const auto draft = draftNumber(version)) {
            return c.select(draftFields(pairs.first().second, true)
                                + u" WHERE G.RequestNum = ? AND G.RevenueID = ? AND R.HospNum = ?"
                                  u" AND G.DraftNo = ?"_s,
                            {requestNum, revenueID, hospNum, *draft});
        }
        return c.select(historyFields(pairs.first().first, pairs.first().second, true)
                            + u" WHERE H.RequestNum = ? AND H.RevenueID = ? AND R.HospNum = ?"
                              u" AND CAST(H.Version AS VARCHAR(20)) = ?"_s,
                        {requestNum, revenueID, hospNum, version});
    }
    const QString requestNum = a[3].toText().trimmed();
    const bool drafts = kind.compare(u"Draft"_s, Qt::CaseInsensitive) == 0;
    const QString ofSection
        = section.isEmpty() ? QString() : u" AND UPPER(R.RevenueID) = UPPER(?)"_s;
    QStringList parts;
    QVariantList values;
    const auto addPart = [&](const QString &fields, const QString &key) {
        parts << fields + u" WHERE "_s + key + u".RequestNum = ? AND R.HospNum = ?"_s + ofSection;
        values << requestNum << hospNum;
        if (!section.isEmpty()) {
            values << section;
        }
    };
    QSet<QString> draftsListed;
    for (const auto &[history, result] : historyTables(c, section)) {
        if (drafts && !draftsListed.contains(result.toLower())) {
            draftsListed.insert(result.toLower());
            addPart(draftFields(result, false), u"G"_s);
        }
        addPart(historyFields(history, result, false), u"H"_s);
    }
    if (parts.isEmpty()) {
        return {};
    }
    return c.select(parts.join(u" UNION ALL "_s) + u" ORDER BY RevenueID, Listing, Seq"_s, values);
}

// RADIOLOGY..spRadio_ViewInterpretationByRAdio (section, search text, exam code,
// radiologist, sex letter): the section's coded interpretations whose
// description holds the search text (case ignored, back-ticks read as
// apostrophes), written for the exam or for any exam, for the radiologist or
// for any, and for the sex or for either; description first, code second.
db::Rows viewInterpretationByRadio(db::Connection &c, const db::Args &a)
{
    QString search = a[1].toText().trimmed();
    search.replace(u'`', u'\'');
    return c.select(u"SELECT Description, code AS Code, ExamCode, Gender, Normal"
                    u" FROM radiology.tbRadInterpretations"
                    u" WHERE UPPER(RevenueID) = UPPER(?)"
                    u" AND UPPER(REPLACE(Description, '`', '''')) LIKE ?"_s
                        + db::kLikeEscape
                        + u" AND COALESCE(code, '') <> ''"
                          u" AND (COALESCE(ExamCode, '') = '' OR ExamCode = ?)"
                          u" AND COALESCE(RadCode, '') IN (?, '')"
                          u" AND COALESCE(Gender, 'N') IN ('N', ?)"
                          u" ORDER BY Description, code"_s,
                    {a[0].toText().trimmed(),
                     db::likeContains(search),
                     a[2].toText().trimmed(),
                     a[3].toText().trimmed(),
                     a[4].toText().trimmed()});
}

} // namespace

void registerResultHistoryProcedures(db::ProcedureRegistry &registry)
{
    const auto text = [](const char16_t *name) { return db::textParam(QString::fromUtf16(name)); };
    registry.add(u"RADIOLOGY..spRadio_ViewInterpretationByRAdio"_s,
                 {text(u"@RevenueID"),
                  text(u"@Search"),
                  text(u"@ExamCode"),
                  text(u"@RadCode"),
                  text(u"@Gender")},
                 viewInterpretationByRadio);
    registry.add(u"Radiology..spRadio_ListPreviousResults"_s,
                 {text(u"@RevenueID"),
                  text(u"@HospNum"),
                  db::optionalParam(text(u"@Mode"), QString()),
                  db::optionalParam(text(u"@Key"), QString())},
                 listPreviousResults);
    registry.add(u"Radiology..spRadio_ResultHistory"_s,
                 {text(u"@RevenueID"),
                  text(u"@HospNum"),
                  text(u"@Kind"),
                  text(u"@RequestNum"),
                  db::optionalParam(text(u"@Version"), QString())},
                 resultHistory);
}

} // namespace database
