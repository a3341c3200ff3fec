// The printing commands of the result window, each taking the window's values,
// the printing options and (for the composed page) the window's page parts:
// the Preview command, the version print, the report-template prints, the
// composed and template prints of a stored print row, and the page layout's
// preview and printer runs.
#pragma once

#include "results/printing/PageLayout.h"
#include "results/printing/PrintInputs.h"
#include "results/printing/ResultPage.h"

#include <QString>

namespace db {
class Connection;
}

class frmPreview;

namespace ResultPrinting {

// The Preview command: the print row, the audit entry, the first page parts from the
// read-back, the preview window's request boxes, then the print mode's road.
// Failures show "@Ref_cmdPrint1_only. " and the error's text.
void cmdPrint1_Click(db::Connection &c, const ResultWindowValues &v, const PrintOptions &o, ResultPage &page);

// The version panel's Print Result: the print row with the version number and
// the version's own text (the caller puts it in v.interpretationRtf), the audit
// entry, and the report template.
void cmdPrintVersion_Click(db::Connection &c, const ResultWindowValues &v, const PrintOptions &o);

// The report type and viewer caption of a result for the signed-in user:
// "PRINTRESULT" for a verified result and a doctor or a user with right 39,
// "VIEWRESULTONLY" for a verified result and any other user, empty otherwise.
struct ReportType
{
    QString type;
    QString caption;
};
ReportType decideReportType(db::Connection &c, const ResultWindowValues &v, const PrintOptions &o);

// RadioResult.rpt over the print row the caller wrote under printUser (the
// signed-in user for the preview and version prints, the acting employee for
// the verification's print), with the signature subreports the features ask
// for; shown in the viewer or printed directly.
void PrintResultReport(db::Connection &c,
                       const ResultWindowValues &v,
                       const PrintOptions &o,
                       const QString &printUser);
// RadioResult_Formatted.rpt for the request, section and version, through the
// same one print path: shown in the viewer or printed directly with the copies.
void PrintFormattedResult(db::Connection &c, const ResultWindowValues &v, const PrintOptions &o);
// The employee's "Last, First Middle" (the code itself when unknown); with
// wantFullName false the signed-in user's initials.
QString GetUserFullName(db::Connection &c, const QString &employeeCode, bool wantFullName, const PrintOptions &o);

// The composed page rebuilt from the user's print row and printed.
// sectionCode/requestNum are the result window's propRevenueID/propRequestnum.
// Returns the pages printed (0 when nothing was).
int PrintResult(db::Connection &c,
                 ResultPage &page,
                 const QString &refNum,
                 const QString &hospNum,
                 const QString &userId,
                 const QString &sectionCode,
                 const QString &requestNum,
                 const PrintOptions &o);

// The page from the section's template procedure, printed (forPrint) or shown;
// without a print row or template row, a message and nothing. Returns the pages
// printed.
int PrintResultSP(db::Connection &c,
                   ResultPage &page,
                   const QString &refNum,
                   const QString &hospNum,
                   const QString &userId,
                   bool forPrint,
                   const QString &sectionCode,
                   const QString &requestNum,
                   const PrintOptions &o);

// Draws the page into the shared preview window and shows it. A section
// without an alignment row gets a message and no preview. True when shown.
bool PreviewResultPages(db::Connection &c,
                        const ResultPage &page,
                        const Margins &m,
                        const QString &revenueId,
                        const QString &requestNum);

// Prints the page on the default printer. A section without an alignment row
// gets a message and nothing prints; a missing printer gets the printer
// message. Returns the pages printed (0 when nothing was).
int PrintResultPages(db::Connection &c,
                     const ResultPage &page,
                     const Margins &m,
                     const QString &revenueId,
                     const QString &requestNum,
                     const QString &siteCode);

// The page of a result window that was just loaded: only its logos, by site.
ResultPage loadedWindowPage(const QString &siteCode);

// The message of a print without a print row or template row.
QString noPrintRowMessage();

// The message of a missing or failing printer.
QString printerErrorMessage();

} // namespace ResultPrinting
