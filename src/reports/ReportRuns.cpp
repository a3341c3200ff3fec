// The program's own report runs: the report runner of the data services, the
// report engine, the shared-classes component and the program's connection.
#include "reports/ReportRuns.h"

#include "data/ReportRunner.h"
#include "data/frmReport.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/reporting/Error.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportViewer.h"
#include "state/AppDb.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"

#include <QFile>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace reports {

namespace {

// A load that failed without telling the user is told now.
void throwUntoldFailure()
{
    // A failed load with an empty LastLoadError passes quietly, so a normal return from loadReport
    // does not prove that a report is loaded; later steps test gReportLoaded themselves.
    if (!gReportLoaded && !ModFunc::LastLoadError().isEmpty()) {
        throw reporting::Error(ModFunc::LastLoadError());
    }
}

// Forwards each step to the program's modules. The loaded report passes between the steps through
// globals, not arguments, so loadReport has to run before loadSubreport, exportSpreadsheet and
// showReport.
class ProgramReportRuns : public ReportRuns
{
public:
    void
    loadReport(const QString &path, const QString &database, const QVariantList &values) override
    {
        ModFunc::LoadReport(path, database, values);
        throwUntoldFailure();
    }

    void
    loadSubreport(const QString &name, const QString &database, const QVariantList &values) override
    {
        // After a load that failed quietly there is no main report to attach to, so the subreport
        // is skipped without an error.
        if (gReportLoaded) {
            ModFunc::LoadSubreport(name, database, values);
        }
    }

    void showReport(bool viewerOption, const QString &caption) override
    {
        ModFunc::ShowReport(viewerOption, caption, false, 1, {}, {}, {}, {}, {});
    }

    void loadAndShowReport(const QString &database,
                           const QString &path,
                           const QString &caption,
                           bool viewerOption,
                           const QVariantList &values) override
    {
        ModFunc::LoadAndShowReport(database, path, caption, viewerOption, values);
        throwUntoldFailure();
    }

    void openSharedReport(const QStringList &arguments) override
    {
        if (!gSharedClasses) {
            throw std::runtime_error("The shared classes were not created at start-up.");
        }
        // Set before the open on each call, because the component is one shared object whose flag
        // other code can change.
        gSharedClasses->UseDefaultDatabase = true;
        gSharedClasses->OpenMainReport(arguments);
    }

    void exportSpreadsheet(const QString &file) override
    {
        // Throws where loadSubreport skips, since a quiet return would let the caller believe the
        // file was written.
        if (!gReportLoaded || !gReport) {
            throw reporting::Error(u"There is no report to export."_s);
        }
        gReport->exportXlsx(file);
        if (!QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner)) {
            throw reporting::Error(u"The file %1 could not be made private."_s.arg(file));
        }
    }

    void showNamedReport(const QString &path,
                         const QString &database,
                         const NamedValues &fields,
                         const QString &caption) override
    {
        // The engine gets a function instead of a connection, so appDb() is called when a
        // connection is asked for.
        reporting::setConnectionProvider([]() -> db::Connection & { return appDb(); });
        auto report = reporting::Report::open(path);
        report->setUser(gEmployeeCode);
        for (auto &table : report->tables()) {
            ModFunc::SetTableLogOn(table, database);
        }
        // The schema is the database name in lower case: "RADIOLOGY" becomes "radiology".
        report->setDefaultSchema(database.toLower());
        fillFieldsByName(*report, fields);
        // The global holds this report only while the viewer is set up. Both ways out reset it, so
        // a later exportSpreadsheet cannot pick it up.
        gReport = report;
        // No owner is kept: the form outlives this call and deletes itself when closed.
        auto *viewer = new frmReport;
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        try {
            viewer->load();
            viewer->crvReport->setReportSource(report);
            viewer->setCaption(caption);
            viewer->showModeless();
            viewer->crvReport->viewReport();
        } catch (...) {
            gReport.reset();
            // Takes down the half-built form, then passes the original error on to the caller.
            viewer->unload();
            throw;
        }
        // The viewer keeps the report it shows.
        gReport.reset();
    }

    void prepare(const QString &procedure, const QVariantList &arguments) override
    {
        appDb().call(procedure, arguments);
    }
};

ProgramReportRuns &programRuns()
{
    static ProgramReportRuns runs;
    return runs;
}

ReportRuns *g_runs = nullptr;

} // namespace

// Fields without a matching name stay untouched, and names without a field are ignored. A name
// listed twice adds two values to its field. Values go in as text, so the number 0 arrives as "0".
void fillFieldsByName(reporting::Report &report, const NamedValues &fields)
{
    for (auto &field : report.parameterFields()) {
        for (const auto &[name, value] : fields) {
            if (field.name() == name) {
                field.addCurrentValue(value.toString());
            }
        }
    }
}

ReportRuns &reportRuns()
{
    return g_runs ? *g_runs : programRuns();
}

void setReportRuns(ReportRuns *runs)
{
    // The pointer is not owned: the object must live until another is set. Null brings back the
    // program's own runs.
    g_runs = runs;
}

} // namespace reports
