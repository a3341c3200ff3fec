// The report runner: loads a template from the Reports folder into the
// program-wide report, logs its tables on to a database, fills its parameters,
// and shows it in the report window or prints it.
#pragma once

#include <QString>
#include <QVariantList>

#include <memory>

namespace reporting {
class DatabaseTable;
class Report;
} // namespace reporting

// The report loaded last; released when the window showing it closes, after a
// direct print, and before each new load.
extern std::shared_ptr<reporting::Report> gReport;
// True from the start of a load; false when the program starts and when a load
// failed. ShowReport does nothing while it is false.
extern bool gReportLoaded;
// Set by LoadReport for two site templates; the next report window shows its
// "Export to Excel" button, and clears it when it closes.
extern bool gReportExportEnabled;
// The ward request whose request form the pending ward-requests board is
// printing (site K7VE); the report window's Print marks it printed.
extern QString gNurseRequestToPrint;

void resetReportGlobals();

namespace ModFunc {

// The title of the runner's messages.
QString ReportMessageTitle();
// The full path callers pass for a template: the Reports folder and the name.
QString ReportPath(const QString &name);

// Opens a template with the program's data sources and connection, as the
// signed-in user. Throws reporting::Error when it cannot be read or parsed.
std::shared_ptr<reporting::Report> OpenReportTemplate(const QString &file);

// Loads a template into gReport, logs its tables on to database and fills its
// parameters by position with the values unchanged. A missing template, a value
// of the wrong type: a message and gReportLoaded false; any other failure:
// gReportLoaded false.
void LoadReport(const QString &reportPath, const QString &database, const QVariantList &parameters);

// Shows gReport in a new modal report window, or prints it directly with no
// dialog; then releases gReport. A result shown names its section type
// (resultGtype): the window's Print releases and audits the result in that
// section's result table and form, whatever section is current by then; without
// one the current section's are taken. Errors go to the caller.
void ShowReport(bool viewerOption,
                const QString &caption,
                bool directPrint,
                qint16 copies,
                const QString &reportType,
                const QString &resultGtype,
                const QString &requestNum,
                const QString &hospNum,
                const QString &idNum);

// Opens a subreport of gReport, sets its title, logs its tables on and fills
// its parameters with the values unchanged. Errors go to the caller.
void LoadSubreport(const QString &subreportName,
                   const QString &database,
                   const QVariantList &parameters);

// Loads a template with the hospital's name and address as title and comments,
// converting values for date fields to dates, and prints one copy on the default
// printer with no dialog. The report stays in gReport. Failures are shown.
void LoadAndPrintReport(const QString &reportPath,
                        const QString &database,
                        const QVariantList &parameters);

// Loads as LoadAndPrintReport does and shows the report in a new modal report
// window with that caption; releases gReport when it closes.
void LoadAndShowReport(const QString &database,
                       const QString &reportPath,
                       const QString &caption,
                       bool viewerOption,
                       const QVariantList &parameters);

// Points one table of a report at a database: its location becomes the database
// followed by the old location from its first "."; no credential is involved.
// Throws reporting::Error for a location without a "." or an unknown database.
void SetTableLogOn(reporting::DatabaseTable &table, const QString &database);

// True when a file (hidden ones included) exists at the path.
bool FileExists(const QString &path);

// Why the last LoadReport or LoadAndShowReport failed without telling the user
// (a template found but not opened or filled); empty after one that worked or
// told the user itself.
QString LastLoadError();

} // namespace ModFunc
