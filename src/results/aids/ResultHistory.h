// What the result window's history views read: the section's normal and coded
// templates, the verified versions of a request in the history table of the
// section's form, and the procedure calls of the previous-results and draft
// history windows with the fields they rely on.
#pragma once

#include "platform/db/Row.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace forms {
class FlexGrid;
}

namespace ResultTemplates {

// A templates list as both template lists lay it out: bold headings, the first
// data row and the description column current, widths 200, 4500 and 1000
// twips for the row-header, description and code columns.
void FormatTemplateList(forms::FlexGrid &grid);

// The normal templates of the section for the radiologist (or for any) and the
// sex letter (or either), whose description holds the search text (case
// ignored; an apostrophe matches a stored back-tick): Description, Code,
// Interpretation (the stored RTF, null as empty).
db::Rows NormalTemplates(db::Connection &c,
                         const QString &section,
                         const QString &search,
                         const QString &radiologist,
                         const QString &sex);
// The coded templates through RADIOLOGY..spRadio_ViewInterpretationByRAdio.
db::Rows CodedTemplates(db::Connection &c,
                        const QString &section,
                        const QString &search,
                        const QString &examCode,
                        const QString &radiologist,
                        const QString &sex);
// The stored text of the section's template; none when the section lacks it.
std::optional<QString> TemplateText(db::Connection &c, const QString &code, const QString &section);

} // namespace ResultTemplates

namespace ResultVersions {

// The version table of a section form ("XRAY", "CTSCAN", ...); the common one
// for any other form. One of the fixed names, qualified.
QString HistoryTable(const QString &sectionForm);

struct VersionListing
{
    QString version;  // the number as text; "0" for none
    QString verified; // the verification date in the listing's style
    QString verifier; // the verifier's name
};
// The request's versions, one per version, date and verifier, in version order.
QList<VersionListing>
ListVersions(db::Connection &c, const QString &sectionForm, const QString &requestNum);

struct Version
{
    QString resident;       // the version's radiologist, by name
    QString verifyDate;     // the verification date as text
    QString interpretation; // the stored RTF
    QString reason;
    QString reasonCategory;
};
// One version of the request by its number as text; none when it is missing.
std::optional<Version> ReadVersion(db::Connection &c,
                                   const QString &sectionForm,
                                   const QString &requestNum,
                                   const QString &version);

// A date and time as the version list shows it: "Mar  9 2026  7:05AM".
QString listingDate(const QDateTime &when);

} // namespace ResultVersions

namespace PreviousResults {

// The list columns of Radiology..spRadio_ListPreviousResults the windows rely
// on (grid columns: the procedure's fields follow the fixed column 0): the
// result's key and its reader's doctor code.
inline constexpr int kKeyColumn = 18;
inline constexpr int kReaderColumn = 20;
// The list columns of Radiology..spRadio_ResultHistory that identify one version.
inline constexpr int kHistoryRequestColumn = 12;
inline constexpr int kHistoryVersionColumn = 2;

db::Rows ListPrevious(db::Connection &c, const QString &filter, const QString &hospNum);
// The stored reading of one listed result; mode "N" from the previous-results
// window, empty from the result window's panel.
db::Rows PreviousDetail(db::Connection &c,
                        const QString &filter,
                        const QString &hospNum,
                        const QString &mode,
                        const QString &key);
db::Rows ListHistory(db::Connection &c,
                     const QString &section,
                     const QString &hospNum,
                     const QString &kind,
                     const QString &requestNum);
db::Rows HistoryDetail(db::Connection &c,
                       const QString &section,
                       const QString &hospNum,
                       const QString &requestKey,
                       const QString &version);

// The reading of a detail row ready for a viewer: null as empty, back-ticks as
// apostrophes.
QString shownReading(const db::Rows &rows);

} // namespace PreviousResults
