// The request status monitor's statements: the section's requests of a date
// range with their derived status, the procedure times of a request, case
// numbers, the imaging reason and the request-form diagnosis of a patient.
// Every value is bound; table names come from a fixed list.
#pragma once

#include "worklist/WorklistQuery.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Connection;
}

namespace requeststatus {

// Grid columns of the list (column 0 is the grid's fixed column).
enum Column {
    kHospNum = 1,
    kIdNum = 2,
    kPatientName = 3,
    kItemCode = 4,
    kDescription = 5,
    kTransDate = 6,
    kStatus = 7,
    kRoom = 8,
    kDoctorCode = 9,
    kBirthdate = 10,
    kAge = 11,
    kSex = 12,
    kRefNum = 13,
    kRequestNum = 14,
    kRevenueID = 15,
    kAccessNum = 16, // the case-number site only, as the four after it
    kLastName = 17,
    kFirstName = 18,
    kMiddleName = 19,
    kPayment = 20,
};
inline constexpr int kColumnCount = 16;     // fixed column and columns 1 to 15
inline constexpr int kCaseColumnCount = 21; // the case-number site's list

// The headings of row 0, by grid column (index 0 empty).
QStringList headings(bool caseNumbers);

// What the search reads.
struct Search
{
    QDate startDate;
    QDate endDate; // inclusive
    QString lastNamePrefix;
    QStringList revenueIDs;                // the section's revenue codes
    QList<worklist::SectionTables> tables; // and their tables
    bool numericHospNumOnly = true;        // every site but TYV
    bool caseNumbers = false;              // the SALTOR columns
    QDate today;                           // for the age
};

// The revenue codes of a section type, and their tables.
Search sectionSearch(db::Connection &c, const QString &gtype);

// The statement of the list, ordered by last name; its rows go through cells().
worklist::Statement searchStatement(const Search &s);

// A hospital number as the search lets it through: digits, with an optional
// sign and one decimal point, blanks around ignored.
bool isNumericHospNum(const QString &hospNum);

// Runs the search and gives the grid's texts of each row, by grid column.
QList<QStringList> searchRows(db::Connection &c, const Search &s);

// Procedure times of a request in a section type.
struct ProcedureTimes
{
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;
};
// nullopt when the request has no row for the section type.
std::optional<ProcedureTimes>
procedureTimes(db::Connection &c, const QString &requestNum, const QString &gtype);

// The sections whose typed procedure times the panel reads, by form code.
bool hasTypedProcedureTimes(const QString &sectionForm);

// Case numbers of the X-ray, CT and ultrasound tables.
// The request table of a revenue code ("XR", "CT", "US"), or of a form code
// ("XRAY", "CTSCAN", "ULTRA"); empty for any other section.
QString caseTableOfRevenue(const QString &revenueID);
QString caseTableOfForm(const QString &sectionForm);
struct CaseNumber
{
    QString accessNum;
    QString period;
};
std::optional<CaseNumber>
caseNumber(db::Connection &c, const QString &table, const QString &requestNum);
enum class CaseSave { Saved, Taken };
// Gives the request (request number and exam code) the case number and period,
// both trimmed, unless some row of the table already holds that number: the
// check and the write are one statement, and the table's unique index refuses
// a number that another workstation gave at the same moment.
CaseSave saveCaseNumber(db::Connection &c,
                        const QString &table,
                        const QString &requestNum,
                        const QString &itemCode,
                        const QString &caseNum,
                        const QString &period);

// The imaging reason.
// The request table of a section by its form code; the shared table for any
// other form (whose rows carry the section's revenue code).
QString reasonTableOfForm(const QString &sectionForm);
// The reason as displayed (back-ticks turned back into apostrophes); nullopt
// when the section has no such request.
std::optional<QString> imagingReason(db::Connection &c,
                                     const QString &refNum,
                                     const QString &itemCode,
                                     const QString &revenueID);
// Stores the reason with apostrophes as back-ticks on the request's rows.
void saveImagingReason(db::Connection &c,
                       const QString &sectionForm,
                       const QString &revenueID,
                       const QString &refNum,
                       const QString &itemCode,
                       const QString &reason);

// The additional diagnosis of a patient.
struct History
{
    QString chiefComplaint;
    QString briefHistory;
};
// An admission's history when the visit number ends in a digit, else the
// out-patient visit's (with no brief history).
History patientHistory(db::Connection &c, const QString &idNum);
struct RequestFormDiagnosis
{
    QString particular; // "|" when none
    QString precaution; // "|" when none
    QString relevant;   // "" when none
    QString media;
    QString ekg;
    QString creatinine;
    QString oximeter;
};
std::optional<RequestFormDiagnosis> requestFormDiagnosis(db::Connection &c, const QString &hospNum);
std::optional<QString> telephone(db::Connection &c, const QString &hospNum);

// Apostrophes are kept as back-ticks; these turn them there and back.
QString storedText(const QString &typed);
QString shownText(const QString &stored);

} // namespace requeststatus
