/*
 * Fetches report templates, verified versions and earlier results from the database, and lays out
 * the grid that lists templates. The functions keep no state between calls; each takes the
 * connection and the keys it needs, and the list functions supply rows from which a caller picks
 * the keys for a single text. Some reads are queries written here, others pass their arguments by
 * position to stored procedures that do the selecting. Both version queries get their table from
 * HistoryTable and their dates from listingDate. Template and version texts come back as stored,
 * and only shownReading converts one for display.
 */
#include "results/aids/ResultHistory.h"

#include "platform/db/Connection.h"
#include "platform/db/Like.h"
#include "platform/forms/FlexGrid.h"
#include "results/entry/ResultText.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ResultTemplates {

void FormatTemplateList(forms::FlexGrid &grid)
{
    // The bold setting acts on the grid's current cell, so each heading has to be made current
    // first. Column 0 holds the row headers and is skipped.
    for (int col = 1; col < grid.Cols(); ++col) {
        grid.setRow(0);
        grid.setCol(col);
        grid.setCellFontBold(true);
    }
    // The loop leaves the last heading current, so the position is moved to the first data row, or
    // to row 0 when the grid has only headings.
    grid.setRow(grid.Rows() > 1 ? 1 : 0);
    // Column 1 is the description; a grid of one column falls back to column 0.
    grid.setCol(std::min(1, grid.Cols() - 1));
    grid.setColWidth(0, 200);
    grid.setColWidth(1, 4500);
    // The code column is optional, and a grid without it has no column 2 to size.
    if (grid.Cols() > 2) {
        grid.setColWidth(2, 1000);
    }
}

db::Rows NormalTemplates(db::Connection &c,
                         const QString &section,
                         const QString &search,
                         const QString &radiologist,
                         const QString &sex)
{
    // Back-ticks become apostrophes in the typed text here and in the stored description inside
    // the query. Both spellings of PATIENT'S therefore meet in one form, whichever side used the
    // back-tick.
    QString typed = search;
    typed.replace(u'`', u'\'');
    // Missing values widen some conditions and narrow others. A template without a radiologist
    // suits everyone and one without a gender counts as 'N', so sex "F" finds F, N and null but
    // not M. A null Normal counts as '0' and is left out, as is a template without a code. The
    // bound values must follow the order of the marks: pattern, radiologist, sex, section.
    return c.select(u"SELECT I.Description, I.code AS Code,"
                    u" COALESCE(I.Interpretation, '') AS Interpretation"
                    u" FROM radiology.tbRadInterpretations I"
                    u" WHERE UPPER(REPLACE(I.Description, '`', '''')) LIKE ?"_s
                        + db::kLikeEscape
                        + u" AND COALESCE(I.RadCode, '') IN (?, '')"
                          u" AND COALESCE(I.Gender, 'N') IN ('N', ?)"
                          u" AND COALESCE(I.Normal, '0') = '1'"
                          u" AND COALESCE(I.code, '') <> ''"
                          u" AND I.RevenueID = ?"
                          u" ORDER BY I.Description, I.code"_s,
                    {db::likeContains(typed), radiologist, sex, section});
}

db::Rows CodedTemplates(db::Connection &c,
                        const QString &section,
                        const QString &search,
                        const QString &examCode,
                        const QString &radiologist,
                        const QString &sex)
{
    // Unlike NormalTemplates, the search text goes on exactly as typed, and the matching is left
    // to the procedure.
    return c.call(u"RADIOLOGY..spRadio_ViewInterpretationByRAdio"_s,
                  {section, search, examCode, radiologist, sex});
}

std::optional<QString> TemplateText(db::Connection &c, const QString &code, const QString &section)
{
    const auto row = c.first(u"SELECT Interpretation FROM radiology.tbRadInterpretations"
                             u" WHERE code = ? AND RevenueID = ?"_s,
                             {code, section});
    // Tells a missing template from one whose text is empty: the first gives no value, the second
    // an empty string.
    if (!row) {
        return std::nullopt;
    }
    return (*row)[u"Interpretation"_s].toText();
}

} // namespace ResultTemplates

namespace ResultVersions {

QString HistoryTable(const QString &sectionForm)
{
    static const QHash<QString, QString> tables{
        {u"XRAY"_s, u"radiology.tbXrResultHistory"_s},
        {u"ULTRA"_s, u"radiology.tbUltraResultHistory"_s},
        {u"CTSCAN"_s, u"radiology.tbCTResultHistory"_s},
        {u"MRI"_s, u"radiology.tbMRIResultHistory"_s},
        {u"MAMMO"_s, u"radiology.tbMAMMOResultHistory"_s},
        {u"OBULTRA"_s, u"radiology.tbOBResultHistory"_s},
        {u"NUCLEAR"_s, u"radiology.tbNUCResultHistory"_s},
    };
    // The result is joined into SQL, where a table name cannot be a bound value, so only names
    // written here may come out and the caller's text is used just for the lookup. " ctscan " is
    // trimmed and raised to CTSCAN and finds its table; an unlisted form gets the common one.
    return tables.value(sectionForm.trimmed().toUpper(), u"radiology.tbRadioResultHistory"_s);
}

QString listingDate(const QDateTime &when)
{
    // A version without a verification date shows an empty text rather than a made-up date.
    if (!when.isValid()) {
        return {};
    }
    const QTime t = when.time();
    // Turns 24 hours into 12: 0 and 12 both become 12, and 19 becomes 7. The AM or PM below comes
    // from the original hour, so 00:05 reads "12:05AM" and 12:05 reads "12:05PM".
    const int hour = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    // The C locale keeps the month names in English whatever the workstation's language. Day and
    // hour are padded with a blank and minutes with a zero, so every text has the same length for
    // four-digit years.
    return QLocale::c().toString(when.date(), u"MMM"_s) + u' '
           + QString::number(when.date().day()).rightJustified(2, u' ') + u' '
           + QString::number(when.date().year()) + u' '
           + QString::number(hour).rightJustified(2, u' ') + u':'
           + QString::number(t.minute()).rightJustified(2, u'0')
           + (t.hour() < 12 ? u"AM"_s : u"PM"_s);
}

QList<VersionListing>
ListVersions(db::Connection &c, const QString &sectionForm, const QString &requestNum)
{
    const auto rows
        = c.select(u"SELECT DISTINCT H.Version AS Version, H.VerifyDate AS VerifyDate,"
                   u" fn_GetEmployeeName(H.VerifybyID) AS VerifiedBy FROM "_s
                       + HistoryTable(sectionForm)
                       + u" H WHERE H.RequestNum = ? ORDER BY H.Version, H.VerifyDate"_s,
                   {requestNum});
    QList<VersionListing> list;
    for (const auto &row : rows) {
        const auto version = row[u"Version"_s];
        // The values fill VersionListing by position. All three are strings, so a changed order
        // would still compile and show the wrong columns.
        list.append({version.isNull() ? u"0"_s : version.toText(),
                     listingDate(row[u"VerifyDate"_s].toDateTime()),
                     row[u"VerifiedBy"_s].toText()});
    }
    return list;
}

std::optional<Version> ReadVersion(db::Connection &c,
                                   const QString &sectionForm,
                                   const QString &requestNum,
                                   const QString &version)
{
    // The version is compared as text because callers hold it in that form: " 2 " is trimmed and
    // matches a stored 2. A text that is no number simply finds nothing and causes no conversion
    // error.
    const auto row = c.first(
        u"SELECT Version, VerifyDate, Interpretation, Remarks, fn_GetDoctorsName(RadCode) AS "
        u"Resident,"
        u" COALESCE(fn_GetDoctorsName(RadCode2), '') AS Consultant, COALESCE(Reason, '') AS Reason,"
        u" COALESCE(ReasonCategory, '') AS ReasonCategory FROM "_s
            + HistoryTable(sectionForm)
            + u" WHERE RequestNum = ? AND CAST(Version AS VARCHAR(20)) = ? LIMIT 1"_s,
        {requestNum, version.trimmed()});
    if (!row) {
        return std::nullopt;
    }
    const auto &r = *row;
    // Filled by position from five strings, so this order must follow the fields of Version; the
    // compiler would not notice a swap.
    return Version{r[u"Resident"_s].toText(),
                   listingDate(r[u"VerifyDate"_s].toDateTime()),
                   r[u"Interpretation"_s].toText(),
                   r[u"Reason"_s].toText(),
                   r[u"ReasonCategory"_s].toText()};
}

} // namespace ResultVersions

namespace PreviousResults {

db::Rows ListPrevious(db::Connection &c, const QString &filter, const QString &hospNum)
{
    // The same procedure serves PreviousDetail: two values ask for the list, and the added mode
    // and key ask for one result.
    return c.call(u"Radiology..spRadio_ListPreviousResults"_s, {filter, hospNum});
}

db::Rows PreviousDetail(db::Connection &c,
                        const QString &filter,
                        const QString &hospNum,
                        const QString &mode,
                        const QString &key)
{
    return c.call(u"Radiology..spRadio_ListPreviousResults"_s, {filter, hospNum, mode, key});
}

db::Rows ListHistory(db::Connection &c,
                     const QString &section,
                     const QString &hospNum,
                     const QString &kind,
                     const QString &requestNum)
{
    // Shares its procedure with HistoryDetail, which passes a fifth value. Here the caller chooses
    // the kind in third place.
    return c.call(u"Radiology..spRadio_ResultHistory"_s, {section, hospNum, kind, requestNum});
}

db::Rows HistoryDetail(db::Connection &c,
                       const QString &section,
                       const QString &hospNum,
                       const QString &requestKey,
                       const QString &version)
{
    // The kind is fixed to "N" and the request key takes the place of the request number; the
    // version in fifth place narrows the call to one entry.
    return c.call(u"Radiology..spRadio_ResultHistory"_s,
                  {section, hospNum, u"N"_s, requestKey, version});
}

QString shownReading(const db::Rows &rows)
{
    // Reads the first row only. The caller must make sure that there is one before calling, since
    // an empty result has no first row to read.
    return ResultText::unescapeRtf(rows.first()[u"Interpretation"_s].toText());
}

} // namespace PreviousResults
