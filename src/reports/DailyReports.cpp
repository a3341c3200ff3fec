// The code table of the daily report dialog and the run of one row.
#include "reports/DailyReports.h"

#include "data/ReportRunner.h"
#include "platform/forms/MsgBox.h"
#include "platform/reporting/Resolver.h"
#include "reports/ReportRuns.h"
#include "reports/ReportTitles.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace reports {

namespace {

// Builds the whole table once. Only the last place matters: dailyRowFor and dailyCensusRow take
// the last row as the out-patient census, so a new code must go before it. Parameters are passed
// by position, except in the Runner::D rows, where each is written NAME=label and passed by name.
QList<DailyRow> buildRows()
{
    // Rows with these parameters need INCL among the values, or dailyValue throws before the
    // report is shown.
    const QString feeParams = u"HOSP;ADDR;EMP;D1F;INCL"_s;
    // The census reports take the date as D1, while the procedures of the same rows take DAY.
    const QString census = u"GTYPE;D1;EMP;KIND;HOSP;ADDR;GROUP"_s;
    // Splits at every semicolon, quoted or not, so a literal can't contain one. A row without
    // arguments is written {} because splitting an empty text would give one empty label, not an
    // empty list.
    const auto split = [](const QString &text) { return text.split(u';'); };
    return {
        {u"XRAY-FILM"_s,
         DailyStep::Procedure,
         u"RADIOLOGY..spRadio_InOutDailyRep"_s,
         split(u"DAY;EMP"_s),
         u"RadioDaily.rpt"_s,
         false,
         Runner::D,
         u"RADIOLOGY"_s,
         u"DAILY CENSUS REPORT ( {D1})"_s,
         split(u"STRCENSUS=\"XRAY-FILM CONSUMPTION REPORTS\";STRASOF=\"As of \"+D1L;"
               u"HOSPITAL=HOSP;ADDRESS=ADDR;USERID=EMP;ENCODER=USER"_s)},
        {u"XRAY-WASTE"_s,
         DailyStep::Procedure,
         u"RADIOLOGY..spRadio_InOutDailyRep_Waste"_s,
         split(u"DAY;EMP"_s),
         u"RadioDaily.rpt"_s,
         true,
         Runner::P,
         u"RADIOLOGY"_s,
         u"Daily Report"_s,
         split(u"\"XRAY-FILM WASTAGE REPORT\";\"As of \"+D1L;HOSP;ADDR;EMP;USER"_s)},
        {u"DIPS-REPORT"_s,
         DailyStep::None,
         {},
         {},
         u"RadioDailyDIPSReport.rpt"_s,
         false,
         Runner::D,
         u"RADIOLOGY"_s,
         u"DIPS REPORT"_s,
         split(u"@STARTDATE=D1;@ENDDATE=D1;@REVENUEID=REV;HOSPITALNAME=HOSP;"
               u"HOSPITALADDRESS=ADDR;PREPAREDBY=USER"_s)},
        {u"24HOURS"_s,
         DailyStep::None,
         {},
         {},
         u"RadioFilm.rpt"_s,
         false,
         Runner::L,
         u"RADIOLOGY"_s,
         u"24 Hours Report"_s,
         split(u"HOSP;ADDR;USER;D1F;D1F"_s)},
        {u"DailySummaryPatientType"_s,
         DailyStep::AccountPanel,
         {},
         {},
         u"DailySummaryPerPatientType.rpt"_s,
         true,
         Runner::P,
         u"RADIOLOGY"_s,
         u"DAILY SUMMARY OF PATIENTS"_s,
         split(u"HOSP;ADDR;\"DAILY SUMMARY OF PATIENTS\";D1F;ACCT;REV"_s)},
        {u"DAILYPROFFEES"_s,
         DailyStep::FeeQuestion,
         {},
         {},
         u"DailyCensusProfFee.rpt"_s,
         true,
         Runner::L,
         u"RADIOLOGY"_s,
         u"Daily Summary of Professional Fees"_s,
         split(feeParams)},
        {u"DAILYDISCHARGEPF"_s,
         DailyStep::FeeQuestion,
         {},
         {},
         u"DailyDischargePFMonitor.rpt"_s,
         true,
         Runner::L,
         u"RADIOLOGY"_s,
         u"Daily Summary of Professional Fees"_s,
         split(feeParams)},
        {u"DAILYDISCHARGE"_s,
         DailyStep::Procedure,
         u"patient_data..sp_Adm_DailyDischarges"_s,
         split(u"DAY"_s),
         u"DailyDischargeList.rpt"_s,
         true,
         Runner::L,
         u"PATIENT_DATA"_s,
         u"Daily Discharge List"_s,
         split(u"D1F;USER"_s)},
        {u"DISCHARGENOTICE"_s,
         DailyStep::None,
         {},
         {},
         u"DischargeNoticeMonitoring.rpt"_s,
         true,
         Runner::L,
         u"BILLING"_s,
         u"List of Discharge Notices"_s,
         split(u"D1F"_s)},
        {u"IN"_s,
         DailyStep::DailyCensus,
         u"RADIOLOGY..spRadio_DailyIn"_s,
         split(u"GTYPE;DAY;EMP"_s),
         u"DailyReportUngroup.rpt"_s,
         true,
         Runner::PPlus,
         u"RADIOLOGY"_s,
         u"In-Patient Daily Census"_s,
         split(census)},
        {QString(),
         DailyStep::DailyCensus,
         u"RADIOLOGY..spRadio_DailyOut"_s,
         split(u"GTYPE;DAY;EMP"_s),
         u"DailyReportUngroup.rpt"_s,
         true,
         Runner::PPlus,
         u"RADIOLOGY"_s,
         u"Out-Patient Daily Census"_s,
         split(census)},
    };
}

// Keeps the order of the labels, since the receivers match these values by position. One unknown
// label throws, so a partial list is never returned.
QVariantList listOf(const QStringList &labels, const DailyValues &values)
{
    QVariantList list;
    for (const QString &label : labels) {
        list << dailyValue(label, values);
    }
    return list;
}

QString captionOf(const DailyRow &row, const DailyValues &values)
{
    QString caption = row.caption;
    // With D1 as 03/05/2024, "DAILY CENSUS REPORT ( {D1})" becomes "DAILY CENSUS REPORT (
    // 03/05/2024)". Unlike dailyValue, a missing D1 leaves an empty text here instead of throwing.
    return caption.replace(u"{D1}"_s, values.value(u"D1"_s).toString());
}

} // namespace

const QList<DailyRow> &dailyRows()
{
    // Built at the first call and kept until the program ends, so the row references handed out
    // below stay valid.
    static const QList<DailyRow> rows = buildRows();
    return rows;
}

const DailyRow &dailyRowFor(const QString &code)
{
    const auto &rows = dailyRows();
    // Stops before the last row, which is the fallback and not a code to match. An empty code, or
    // one that differs only in letter case, therefore ends at the out-patient census.
    for (qsizetype i = 0; i + 1 < rows.size(); ++i) {
        if (rows[i].code == code) {
            return rows[i];
        }
    }
    return rows.last();
}

const DailyRow &dailyCensusRow(const QString &kind)
{
    return kind == u"I" ? dailyRowFor(u"IN"_s) : dailyRows().last();
}

QVariant dailyValue(const QString &label, const DailyValues &values)
{
    // A "+" joins parts into one text; a quoted part is a literal.
    const QStringList parts = label.split(u'+');
    // The split comes before the quote test, so a literal can't contain a plus sign. For "As of
    // "+D1L the two parts are resolved separately by this same function and joined with nothing
    // between, which is why the literal ends in a space.
    if (parts.size() > 1) {
        QString joined;
        for (const QString &part : parts) {
            joined += dailyValue(part, values).toString();
        }
        return joined;
    }
    // The size test keeps a lone quotation mark from counting as both the opening and the closing
    // one; a pair with nothing inside gives an empty text.
    if (label.size() >= 2 && label.startsWith(u'"') && label.endsWith(u'"')) {
        return label.mid(1, label.size() - 2);
    }
    // Looks the label up by iterator so that a label that is present with a null value is
    // returned, and only a missing one throws.
    const auto found = values.constFind(label);
    if (found == values.constEnd()) {
        throw std::logic_error("An unknown label of the daily reports: " + label.toStdString());
    }
    return *found;
}

// Doesn't look at row.step: the caller must have finished the account panel or the fee question
// first and put every label the row uses, such as ACCT or INCL, into the values.
bool runDailyRow(const DailyRow &row, const DailyValues &values)
{
    auto &runs = reportRuns();
    if (!row.procedure.isEmpty()) {
        // Runs before the template check, so the procedure has already been called when a missing
        // template makes this function return false.
        runs.prepare(row.procedure, listOf(row.procedureArgs, values));
    }
    const QString path = ModFunc::ReportPath(row.templateName);
    // A row with checked off skips the test and goes straight to its runner.
    if (row.checked && !templateExists(path)) {
        showTemplateNotFound(path);
        return false;
    }
    switch (row.runner) {
    case Runner::D: {
        NamedValues fields;
        for (const QString &parameter : row.parameters) {
            // Cuts at the first equals sign: STRASOF="As of "+D1L gives the name STRASOF, and the
            // rest is resolved as a joined label.
            const qsizetype eq = parameter.indexOf(u'=');
            fields.append({parameter.left(eq), dailyValue(parameter.mid(eq + 1), values)});
        }
        runs.showNamedReport(path, row.database, fields, captionOf(row, values));
        break;
    }
    case Runner::L:
    // Both L runners load and show in one call and differ only in the flag passed below, which is
    // true for LPlus.
    case Runner::LPlus:
        runs.loadAndShowReport(row.database,
                               path,
                               captionOf(row, values),
                               row.runner == Runner::LPlus,
                               listOf(row.parameters, values));
        break;
    default:
        // P and PPlus take two calls, and the load must come first because the show call names no
        // template. PPlus differs only in the flag given to showReport.
        runs.loadReport(path, row.database, listOf(row.parameters, values));
        runs.showReport(row.runner == Runner::PPlus, captionOf(row, values));
        break;
    }
    return true;
}

bool templateExists(const QString &path)
{
    // The resolver is given the name relative to the reports folder, so the folder and its slash
    // are cut off when the path starts with them; any other path is passed whole.
    const QString folder = reporting::reportsFolder() + u'/';
    const QString name = path.startsWith(folder) ? path.mid(folder.size()) : path;
    return reporting::resolveTemplate(name).status == reporting::Resolution::Status::Found;
}

void showTemplateNotFound(const QString &path)
{
    forms::MsgBox(u"The file "_s + path + u" does not exists. Please inform Technical Support."_s,
                  forms::vbCritical,
                  versionedProgramTitle());
}

} // namespace reports
