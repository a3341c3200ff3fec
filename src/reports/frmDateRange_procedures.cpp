// The report procedures of the date-range dialog: the reports filled by field
// name, which close the dialog and show their viewer modeless, and the
// positional ones with a question or a list of their own.
#include "data/ReportRunner.h"
#include "platform/forms/MsgBox.h"
#include "reports/ReportRuns.h"
#include "reports/frmDateRange.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Globals.h"

#include <QCheckBox>

#include <stdexcept>

using namespace Qt::StringLiterals;
using reports::Recipe;
using reports::Runner;

namespace {

// The title prefix put before audit titles; nothing sets one.
const QString kReportTitlePrefix;

// Shorthand for the field tables below. It only parses the recipe; the value is worked out later,
// when showNamed passes the recipe to text().
Recipe R(const QString &text)
{
    return reports::parseRecipe(text);
}

} // namespace

// Looks the name up in a table of member pointers and calls the match on this dialog. The
// comparison is exact, including case, so a new report procedure can be run by name only once it
// has a row here.
void frmDateRange::runProcedure(const QString &name)
{
    const QList<std::pair<QString, void (frmDateRange::*)()>> procedures{
        {u"ShowBMDAuditReport"_s, &frmDateRange::ShowBMDAuditReport},
        {u"ShowMammographyReport"_s, &frmDateRange::ShowMammographyReport},
        {u"ShowIncomeReport"_s, &frmDateRange::ShowIncomeReport},
        {u"ShowMammoAuditReport"_s, &frmDateRange::ShowMammoAuditReport},
        {u"ShowAuditBAXUReport"_s, &frmDateRange::ShowAuditBAXUReport},
        {u"ShowIncomeBAXUReport"_s, &frmDateRange::ShowIncomeBAXUReport},
        {u"ShowProfessionalFeesReport"_s, &frmDateRange::ShowProfessionalFeesReport},
        {u"ShowUnsettledFeesReport"_s, &frmDateRange::ShowUnsettledFeesReport},
        {u"ShowDiagnosticLogReport"_s, &frmDateRange::ShowDiagnosticLogReport},
    };
    for (const auto &[procedureName, procedure] : procedures) {
        if (procedureName == name) {
            (this->*procedure)();
            return;
        }
    }
    // Reached only when no row matched, because a match returns above. A misspelt name therefore
    // raises an exception instead of leaving the user with no report and no message.
    throw std::logic_error("The date-range dialog has no report procedure " + name.toStdString());
}

// Opens the template directly (no existence test, no customised copy), fills
// the fields by their exact names, closes the dialog and leaves the report on
// screen in a modeless viewer.
void frmDateRange::showNamed(const QString &templateName,
                             const QList<std::pair<QString, Recipe>> &fields,
                             const QString &caption)
{
    const QString path = templatePath(templateName);
    TemplatePath = path;
    reports::NamedValues values;
    for (const auto &[name, recipe] : fields) {
        // Each recipe becomes plain text here, while the dialog is still loaded, so the viewer
        // gets finished values and not recipes.
        values.append({name, text(recipe)});
    }
    reports::reportRuns().showNamedReport(path, u"RADIOLOGY"_s, values, caption);
    // Unloading comes last because the values above are worked out through this dialog.
    unload();
}

// The inner quotes belong to the recipe text and set fixed wording apart from bare codes such as
// HOSP. The revenue ID is thus fixed in this report, where auditFields uses the REV recipe.
void frmDateRange::ShowBMDAuditReport()
{
    showNamed(u"BMDAudit.rpt"_s,
              {{u"Hospital"_s, R(u"HOSP"_s)},
               {u"Address"_s, R(u"ADDR"_s)},
               {u"@FirstDay"_s, R(u"D1"_s)},
               {u"@LastDay"_s, R(u"D2"_s)},
               {u"@RevenueID"_s, R(u"\"BM\""_s)},
               {u"Title"_s, R(u"\"OSTEOPOROSIS Audit Report\""_s)}},
              u"Audit Report"_s);
}

void frmDateRange::ShowMammographyReport()
{
    showNamed(u"MammographyReport.rpt"_s,
              {{u"Hospital"_s, R(u"HOSP"_s)},
               {u"Address"_s, R(u"ADDR"_s)},
               {u"@FirstDay"_s, R(u"D1"_s)},
               {u"@LastDay"_s, R(u"D2"_s)}},
              u"Audit Report"_s);
}

namespace {
// Shared by the mammography and BAXU audits, so a field renamed or added here must suit both
// templates. The title is put together in code, so it is built directly as a text part instead of
// going through the recipe parser.
QList<std::pair<QString, Recipe>> auditFields()
{
    return {{u"Hospital"_s, R(u"HOSP"_s)},
            {u"Address"_s, R(u"ADDR"_s)},
            {u"@FirstDay"_s, R(u"D1"_s)},
            {u"@LastDay"_s, R(u"D2"_s)},
            {u"Title"_s, {{reports::Value::Text, kReportTitlePrefix + u" Audit Report"_s}}},
            {u"@RevenueID"_s, R(u"REV"_s)}};
}
} // namespace

void frmDateRange::ShowMammoAuditReport()
{
    showNamed(u"RadioAudit_MM.rpt"_s, auditFields(), u"Audit Report"_s);
}

void frmDateRange::ShowAuditBAXUReport()
{
    showNamed(u"RadioAuditBAXU.rpt"_s, auditFields(), u"Audit Report"_s);
}

// This template names its dates @StartDate and @EndDate where the audits use @FirstDay and
// @LastDay. Since fields are filled by exact name, auditFields cannot be reused here.
void frmDateRange::ShowIncomeBAXUReport()
{
    showNamed(u"RadioIncomeReportBAXU.rpt"_s,
              {{u"Hospital"_s, R(u"HOSP"_s)},
               {u"Address"_s, R(u"ADDR"_s)},
               {u"@RevenueID"_s, R(u"REV"_s)},
               {u"Department"_s, R(u"SECT"_s)},
               {u"@StartDate"_s, R(u"D1"_s)},
               {u"@EndDate"_s, R(u"D2"_s)}},
              u"Income Report"_s);
}

// Tests the template (NF when missing), then runs it with the values.
void frmDateRange::showPositional(const QString &templateName,
                                  const QVariantList &values,
                                  Runner runner,
                                  const QString &caption)
{
    const QString path = templatePath(templateName);
    TemplatePath = path;
    // A missing template ends the run before anything is loaded. Unlike showNamed, this method
    // does not unload the dialog on either path.
    if (!templateFound(path)) {
        showNotFound(path);
        return;
    }
    auto &runs = reports::reportRuns();
    // P and PPlus load and show in two calls, while the other runners do both in one. The plus
    // variants differ from their plain forms only in the flag: PPlus passes true to showReport and
    // P passes false, and LPlus and L do the same in the single call.
    if (runner == Runner::P || runner == Runner::PPlus) {
        runs.loadReport(path, u"RADIOLOGY"_s, values);
        runs.showReport(runner == Runner::PPlus, caption);
    } else {
        runs.loadAndShowReport(u"RADIOLOGY"_s, path, caption, runner == Runner::LPlus, values);
    }
}

void frmDateRange::ShowIncomeReport()
{
    // The list is built in three pieces because the upper-cased section name and the revenue ID
    // come straight from globals and must sit between the address and the dates. The template
    // takes values by position, so this order must be kept.
    QVariantList values = list(reports::parseRecipes(u"HOSP; ADDR"_s));
    values << gSectionName.toUpper() << gRevenueID;
    values << list(reports::parseRecipes(u"D1; D2; GRP"_s));
    showPositional(u"IncomeReport_Newer.rpt"_s, values, Runner::PPlus, u"Income  Report"_s);
}

void frmDateRange::ShowProfessionalFeesReport()
{
    // The second button is the default, so pressing Enter answers No. The question comes before
    // showPositional tests the template, so it appears even when the template is missing.
    const int answer
        = forms::MsgBox(u"Do you want to include patients exam requests?"_s,
                        forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2);
    QVariantList values = list(reports::parseRecipes(uR"(HOSP; ADDR; EMP; RAD; "0"; D1F; D2F)"_s));
    // The answer goes last, as the text 1 for Yes and 0 for anything else.
    values << (answer == forms::vbYes ? u"1"_s : u"0"_s);
    showPositional(u"DailyProfessionalFeesRevenuePatient.rpt"_s,
                   values,
                   Runner::L,
                   u"Daily Summary of Professional Fees"_s);
}

// Differs from the professional fees list in having no RAD value and in ending with REV, where
// that one ends with the user's answer.
void frmDateRange::ShowUnsettledFeesReport()
{
    showPositional(u"DailyUnsettledProfFees.rpt"_s,
                   list(reports::parseRecipes(uR"(HOSP; ADDR; EMP; "0"; D1F; D2F; REV)"_s)),
                   Runner::L,
                   u"Daily Summary of Unsettled Professional Fees"_s);
}

// Passes the same recipes in the same order as ShowUnsettledFeesReport, but each method holds its
// own copy, so a change to one does not reach the other.
void frmDateRange::ShowDiagnosticLogReport()
{
    showPositional(u"DiagnosticLog.rpt"_s,
                   list(reports::parseRecipes(uR"(HOSP; ADDR; EMP; "0"; D1F; D2F; REV)"_s)),
                   Runner::L,
                   u"Daily Summary of Professional Fees"_s);
}
