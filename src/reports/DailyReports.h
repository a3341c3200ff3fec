// The codes of the daily report dialog: what each runs before its template,
// the template, the runner, the caption and the parameters, and the run of a
// code through the report runs. The dialog reads the values from its controls
// and hands them here; a test reads the table and the runs.
#pragma once

#include "reports/ReportCatalogue.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

namespace reports {

// What a code does before its template.
enum class DailyStep {
    None,
    Procedure,      // runs the row's preparing procedure
    AccountPanel,   // shows the account panel; the report runs on a click
    FeeQuestion,    // asks whether to include the patients' exam requests
    DailyCensus,    // the daily census procedure of the row's kind
};

struct DailyRow
{
    QString code;                // compared exactly, letter case included
    DailyStep step = DailyStep::None;
    QString procedure{};         // the preparing procedure
    QStringList procedureArgs{}; // labels of its arguments
    QString templateName{};
    bool checked = true;         // the existence test (NF) before running
    Runner runner = Runner::P;   // D: a named-parameter report
    QString database = QStringLiteral("RADIOLOGY");
    QString caption{};           // may hold the label D1 as "{D1}"
    QStringList parameters{};    // labels, or "NAME=label" for a named report;
                                 // a quoted label is a literal
};

// The codes in the order Ok compares them; the last row, with an empty code,
// is the out-patient census that every other code runs.
const QList<DailyRow> &dailyRows();
// The row Ok runs for a code: the first equal code, else the out-patient census.
const DailyRow &dailyRowFor(const QString &code);

// The values of the labels (HOSP, ADDR, REV, EMP, USER, D1, D1F, D1L, GTYPE,
// KIND, GROUP, ACCT, INCL, and DAY: the report date as a date, which the
// preparing procedures take in place of the formatted text).
using DailyValues = QHash<QString, QVariant>;

// The value of one label or quoted literal; an unknown label is the
// programmer's fault (std::logic_error).
QVariant dailyValue(const QString &label, const DailyValues &values);

// Runs the row from its procedure on: procedure, template check (NF), report.
// Returns false when the template check stopped it.
bool runDailyRow(const DailyRow &row, const DailyValues &values);

// The existence test of a template path (a customised copy counts, as the
// runner opens it) and the missing-template message.
bool templateExists(const QString &path);
void showTemplateNotFound(const QString &path);

// The in-patient census row ("IN") and the out-patient one.
const DailyRow &dailyCensusRow(const QString &kind);

} // namespace reports
