// The worklist's one query: the filters of the monitoring window and the
// program's switches become one statement over the request list, every value
// bound. The window's search and the printed list both build it here, so the
// two always select the same requests.
#pragma once

#include "platform/db/Location.h"
#include "platform/db/Row.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

namespace db {
class Connection;
class Cursor;
}

namespace worklist {

// The status codes of the list: pending, draft, verified, cancelled, released,
// exam in progress.
inline const QStringList kStatusCodes = {QStringLiteral("X"),
                                         QStringLiteral("Y"),
                                         QStringLiteral("V"),
                                         QStringLiteral("R"),
                                         QStringLiteral("Re"),
                                         QStringLiteral("Ex")};

// A section whose result text a text search reads: its revenue code and its
// result table, already checked ("radiology.tbXRResult"); an empty table leaves
// the section's requests un-narrowed by the text.
struct ResultSection
{
    QString revenueID;
    QString resultTable;
};

// Where a section's requests and results are kept: its own tables (checked,
// "radiology.tbXRRequest"), or the shared ones of the sections without tables,
// whose rows carry the section's code.
struct SectionTables
{
    QString requestTable;
    QString resultTable;
    bool shared = false;
    bool operator==(const SectionTables &) const = default;
};

// What the user asked for, as the window's controls hold it.
struct Filters
{
    QString patientText; // "Last, First", or a number when it starts with a digit
    QString hospNum;     // trimmed; blank is no filter
    QString residentId;
    QString accession;       // request number
    QString radiologistId;   // the request's radiologist
    QString coRadiologistId; // its first or second co-radiologist
    bool searchByExam = false;
    bool examsByCode = true; // exams: a comma-separated code list, else words of the name
    QString exams;
    QString reportBody;                  // words of the result text; blank is no filter
    QList<ResultSection> resultSections; // where reportBody is looked for
    QStringList sections;                // revenue codes listed
    // The tables of those sections (sectionTablesOf): the statement reads only
    // them. Empty: the request list of every section.
    QList<SectionTables> tables;
    bool allDates = false; // no date range; the row limit applies
    QDate startDate;
    QDate endDate;                          // inclusive
    QString rowLimit = QStringLiteral("C"); // "A" all, "B" 100, "C" 200 (all dates only)
    bool allStatuses = true;
    QStringList statuses; // codes of kStatusCodes; empty lists pending ones
    bool statOnly = false;
    bool routineOnly = false;
    bool forEmail = false;
    bool peme = false;
    QString myPatientsDoctor; // not empty: only that doctor's requests
    // Leave out supply lines and the exams the exam build tags as supplies.
    bool excludeSupplies = false;
};

// The program's switches that shape the statement.
struct Options
{
    bool currentPatientsOnly = false; // the right or the workstation does not see old files
    bool numberIsXrayNum = false;     // a typed number is the X-ray number, not the visit's
    bool ongoingStatus = false;       // requests open in result entry show "ONGOING"
    bool procedureTiming = false;     // a started, unfinished exam is "Ex"
    bool usePacsExamList = false;     // image flag and procedure date from the PACS list
    bool emailResults = false;        // the e-mail flag column and filter
    bool pemeFilter = false;          // the PEME filter is offered
    QDate today;                      // the server's date
};

struct Statement
{
    QString sql;
    QVariantList args;
};

// The patient text split as the search reads it: a number, or a last name and a
// first name on either side of the first comma (each trimmed).
struct PatientText
{
    QString number;
    QString lastName;
    QString firstName;
};
PatientText splitPatientText(const QString &text);

// The exam-code list of the exams box: split at commas, each code trimmed,
// empty ones dropped.
QStringList examCodes(const QString &text);

// The statement of the list: one row per request with the columns the grid's
// cells are made from (see cells()). It has no order, except that a row limit
// keeps the newest requests.
Statement listStatement(const Filters &f, const Options &o);

// The FROM and WHERE part alone ("FROM ... WHERE ..."), over the request list
// as A, with the status expression the statuses are filtered on; for the printed
// list, which selects its own columns from the same requests.
Statement fromWhere(const Filters &f, const Options &o);
// The status shown for a request: its own status, or "ONGOING" while it is open
// in result entry (ongoing status on).
QString shownStatusExpression(const Options &o);

// The tables of the sections, read and checked; each pair once.
QList<SectionTables> sectionTablesOf(db::Connection &c, const QStringList &revenueIDs);
// One section's tables from its two table names as the section list holds
// them, checked; a section without its own tables reads the shared ones.
SectionTables sectionTablesNamed(const QString &requestTable, const QString &resultTable);

// The result tables of the sections, read and checked.
QList<ResultSection> resultSectionsOf(db::Connection &c, const QStringList &revenueIDs);

// Texts of a list row as the grid shows them, by grid column.
inline constexpr int kColumnCount = 30;
struct CellOptions
{
    bool imageFlagInStatusCell = false; // cell 2 holds the image flag
    bool emailResults = false;          // cell 29 is filled
    bool usePacsExamList = false;
    QDate today;
};
QStringList cells(const db::Row &row, const CellOptions &o);
// The same with the positions of the fields worked out once for a statement's
// rows (cellIndex of its columns or of any of its rows); the cursor's form reads
// its current row, so a long list is turned into cells as it is read. cellIndex
// throws std::logic_error for columns without one of the list's fields.
// The statement's columns the cells are made of.
const QStringList &cellFields();

struct CellIndex
{
    QList<int> positions;
};
CellIndex cellIndex(const db::Columns &columns);
CellIndex cellIndex(const db::Row &row);
QStringList cells(const db::Row &row, const CellOptions &o, const CellIndex &index);
QStringList cells(const db::Cursor &row, const CellOptions &o, const CellIndex &index);

// "MM/dd/yyyy", as QDate::toString() with that format gives it, written digit
// by digit for lists of thousands of rows.
QString usDateText(const QDate &d);

// Orders grid lines by the texts of one column as the grid's generic sort
// orders text: empty texts first, then ignoring case, then by case; lines with
// equal texts keep their order. Descending turns it round.
void sortLines(QList<QStringList> &lines, int column, bool descending);
// The same order as the lines' positions, first line first, leaving them in place.
std::vector<qsizetype> sortOrder(const QList<QStringList> &lines, int column, bool descending);

} // namespace worklist
