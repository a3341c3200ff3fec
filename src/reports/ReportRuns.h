// What the report dialogs hand their reports to: the report runner, the report
// engine for templates filled by field name, the shared-classes component and
// the procedures that prepare a report. The program uses the real ones; a test
// installs a recorder to see exactly what a code hands over.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <utility>

namespace reporting {
class Report;
}

namespace reports {

using NamedValues = QList<std::pair<QString, QVariant>>;

class ReportRuns
{
public:
    virtual ~ReportRuns() = default;

    // ModFunc.LoadReport. A template that is found but cannot be opened or
    // filled throws the engine's error.
    virtual void
    loadReport(const QString &path, const QString &database, const QVariantList &values)
        = 0;
    // ModFunc.LoadSubreport into the report loaded last.
    virtual void
    loadSubreport(const QString &name, const QString &database, const QVariantList &values)
        = 0;
    // ModFunc.ShowReport of the report loaded last, modal.
    virtual void showReport(bool viewerOption, const QString &caption) = 0;
    // ModFunc.LoadAndShowReport; errors as loadReport.
    virtual void loadAndShowReport(const QString &database,
                                   const QString &path,
                                   const QString &caption,
                                   bool viewerOption,
                                   const QVariantList &values)
        = 0;
    // gSharedClasses.OpenMainReport after UseDefaultDatabase := True.
    virtual void openSharedReport(const QStringList &arguments) = 0;
    // Writes the report loaded last to a spreadsheet file readable by its owner only.
    virtual void exportSpreadsheet(const QString &file) = 0;
    // Opens a template through the engine, gives each parameter field whose
    // name equals one of the names exactly its value, and shows it in a new
    // modeless viewer with the caption. Throws the engine's error.
    virtual void showNamedReport(const QString &path,
                                 const QString &database,
                                 const NamedValues &fields,
                                 const QString &caption)
        = 0;
    // Runs a stored procedure that prepares a report; its result is not read.
    virtual void prepare(const QString &procedure, const QVariantList &arguments) = 0;
};

// Gives each parameter field of the report whose name equals one of the names
// exactly (letter case included) that value as text; other fields get none.
void fillFieldsByName(reporting::Report &report, const NamedValues &fields);

// The runs in use: the program's own unless a test installed others.
ReportRuns &reportRuns();
// Installs runs for a test (null: the program's own again).
void setReportRuns(ReportRuns *runs);

} // namespace reports
