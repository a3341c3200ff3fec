// What the report window needs from the rest of the data services: the result
// release flag, the audit log, the activity trail, the request-activity log,
// the current section's result table and form code and the consignment window.
// Each is a replaceable function so tests (and the areas
// that own these routines) can put theirs in place.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace db {
class Connection;
}

struct ReportServices
{
    // Marks a verified result released; false when no row was marked (a failed
    // update is told to the user by the marking).
    std::function<bool(
        const QString &requestNum, const QString &hospNum, const QString &resultTable)>
        markResultReleased;
    // One audit-log row: acting employee, module, action text.
    std::function<void(const QString &employee, const QString &module, const QString &action)>
        logUserUpdate;
    // Appends a note to the employee's activity trail; never fails visibly.
    std::function<void(const QString &employee, const QString &note)> updateLogFile;
    // One request-activity row for a printed ward request; never fails visibly.
    std::function<void(const QString &employee, const QString &requestNum)> newLogUpdateLogFile;
    std::function<QString()> currentResultTable;
    std::function<QString()> currentSectionForm;
    // Opens the consignment-items window modally over the report window.
    std::function<void(QWidget *parent)> showConsignment;
};

// The services in use; the defaults run on the program's connection.
ReportServices &reportServices();
// Puts every default back (tests).
void resetReportServices();

namespace ReportData {

// Marks the rows of a ward request as printed ("P").
void MarkWardRequestPrinted(db::Connection &c, const QString &requestNum);

} // namespace ReportData
