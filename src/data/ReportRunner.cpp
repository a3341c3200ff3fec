// The report runner of the data services.
#include "data/ReportRunner.h"

#include "data/ReportProviders.h"
#include "data/ReportServices.h"
#include "data/frmReport.h"
#include "platform/base/ProgramValues.h"
#include "platform/db/Connection.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"
#include "platform/reporting/Error.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportViewer.h"
#include "platform/reporting/Resolver.h"
#include "state/AppDb.h"
#include "state/CurrentUser.h"
#include "state/Globals.h"

#include <QFileInfo>
#include <QPushButton>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

std::shared_ptr<reporting::Report> gReport;
bool gReportLoaded = false;
bool gReportExportEnabled = false;
QString gNurseRequestToPrint;

namespace {

// The failure of the last load that the runner did not show itself.
QString g_lastLoadError;

// The viewer buttons LoadReport chose, for the report it loaded only.
struct ChosenButtons
{
    // Weak, so that remembering the buttons does not keep a released report in memory.
    std::weak_ptr<reporting::Report> report;
    bool exportButton = false;
    bool consignmentButton = false;
};
ChosenButtons g_chosen;

const QStringList &exportTemplates()
{
    static const QStringList names = {
        u"InventoryReportWithPName.rpt"_s,
        u"Report_Procedure_All.rpt"_s,
        u"RadOncoReport.rpt"_s,
        u"ProcedureReportPet.rpt"_s,
        u"TurnAroundTIme.rpt"_s,
        u"RadOncoReportStatistical.rpt"_s,
        u"Report_Procedure_Detailed.rpt"_s,
        u"RISPatientsMonitoringList.rpt"_s,
        u"OutpatientList.rpt"_s,
        u"Radiology_CensusReport.rpt"_s,
        u"LogbookReport.rpt"_s,
        u"RadioRadReport.rpt"_s,
    };
    return names;
}

const QString kConsignmentTemplate = u"CathlabInventoryReportNonConsignment.rpt"_s;

// A second way to the export button: ShowReport compares the window's caption with these, whatever
// template was loaded.
const QStringList &exportCaptions()
{
    static const QStringList captions = {u"Patients Monitoring Print List"_s,
                                         u"Census Report"_s,
                                         u"Logbook Report"_s,
                                         u"Professional Fee"_s};
    return captions;
}

// The buttons of the template table for a path, compared exactly.
std::pair<bool, bool> buttonsFor(const QString &path)
{
    bool exportButton = false;
    for (const auto &name : exportTemplates()) {
        exportButton = exportButton || path == ModFunc::ReportPath(name);
    }
    return {exportButton, path == ModFunc::ReportPath(kConsignmentTemplate)};
}

// The template name: the path less the Reports folder in front of it. A path
// elsewhere gives an absolute name, which the resolver refuses.
QString templateName(const QString &path)
{
    // The separator is part of the prefix, so a neighbouring folder whose name merely begins the
    // same way is not taken for the Reports folder. Both slashes are accepted here, whereas
    // buttonsFor matches only the forward slash that ReportPath writes.
    const QString folder = reporting::reportsFolder();
    for (const QChar sep : {u'/', u'\\'}) {
        const QString prefix = folder + sep;
        if (path.startsWith(prefix)) {
            return path.mid(prefix.size());
        }
    }
    return path;
}

// The template file, or none after telling the user.
std::optional<QString> resolve(const QString &reportPath)
{
    // Both failures have been shown to the user by the time this returns nothing, so callers stop
    // without another message.
    const QString name = templateName(reportPath);
    const auto r = reporting::resolveTemplate(name);
    switch (r.status) {
    case reporting::Resolution::Status::Found:
        return r.path;
    case reporting::Resolution::Status::Missing:
        forms::MsgBox(name + u" not exists. Please contact IT Department."_s,
                      forms::vbCritical,
                      ModFunc::ReportMessageTitle());
        break;
    case reporting::Resolution::Status::Refused:
        forms::MsgBox(name + u" is not a report of the Reports folder."_s,
                      forms::vbCritical,
                      ModFunc::ReportMessageTitle());
        break;
    }
    return std::nullopt;
}


// The database name is checked, without regard to case, before any table is touched. A table whose
// location has no "." still throws partway, after earlier tables were already redirected, so a
// report that failed here must not be used.
void logOn(reporting::Report &report, const QString &database)
{
    if (!db::databaseNames().contains(database, Qt::CaseInsensitive)) {
        throw reporting::Error(u"\"%1\" is not a database of the hospital."_s.arg(database));
    }
    for (auto &table : report.tables()) {
        ModFunc::SetTableLogOn(table, database);
    }
    report.setDefaultSchema(database.toLower());
}

// A value of the wrong type is the user's to see; it stops the load.
struct ParameterRefused
{
    // Not derived from std::exception, so a handler for that type does not catch it. Each caller
    // of fillParameters needs a handler of its own.
    QString text;
};

// Fills the fields in the template's order from the values; position ends at
// the number of fields filled.
void fillParameters(reporting::Report &report,
                    const QVariantList &values,
                    bool convertDates,
                    int &position)
{
    for (auto &field : report.parameterFields()) {
        // Extra values are ignored, and fields beyond the last value are left unfilled: three
        // fields with two values stop at position 2.
        if (position > values.size() - 1) {
            break;
        }
        QVariant value = values[position];
        const int type = field.valueTypeCode();
        // With conversion on, type 10 receives only the date and type 16 the date with its time,
        // so 3 May 14:30 becomes 3 May for the first. A value that cannot be read as a date goes
        // on unchanged, and the field decides whether to accept it.
        if (convertDates && (type == 10 || type == 16)) {
            if (const auto dt = reporting::readDateTime(value)) {
                value = type == 10 ? QVariant(dt->date()) : QVariant(*dt);
            }
        }
        try {
            field.addCurrentValue(value);
        } catch (const reporting::Error &e) {
            // Position has not moved yet, so it still points at the refused value;
            // LoadAndPrintReport uses this to name that value in its message.
            throw ParameterRefused{e.text()};
        }
        ++position;
    }
}

void showRefusal(const ParameterRefused &refused)
{
    forms::MsgBox(
        refused.text, forms::vbOKOnly | forms::vbExclamation, ModFunc::ReportMessageTitle());
}

// Attaches the report to the window's viewer and starts viewing; a report that
// cannot be made closes the window again (its unload steps run) and the error
// goes on to the caller.
void prepareViewer(frmReport &w,
                   const std::shared_ptr<reporting::Report> &report,
                   bool viewerOption)
{
    w.crvReport->setFitWidth(viewerOption);
    w.crvReport->setReportSource(report);
    try {
        w.crvReport->viewReport();
    } catch (...) {
        w.unload();
        throw;
    }
}

} // namespace

// Also clears the two values private to this code, the chosen buttons and the last error. A new
// global that belongs to the runner needs a line here too.
void resetReportGlobals()
{
    gReport.reset();
    gReportLoaded = false;
    gReportExportEnabled = false;
    gNurseRequestToPrint.clear();
    g_chosen = ChosenButtons();
    g_lastLoadError.clear();
}
RIS_REGISTER_PROGRAM_RESET(reports, resetReportGlobals)

namespace ModFunc {

std::shared_ptr<reporting::Report> OpenReportTemplate(const QString &file)
{
    // The provider is a function, so appDb is asked for its connection when a report needs one and
    // not when this line runs.
    reporting::setConnectionProvider([]() -> db::Connection & { return appDb(); });
    reportdata::registerReportProviders();
    auto report = reporting::Report::open(file);
    report->setUser(gEmployeeCode);
    return report;
}

QString ReportMessageTitle()
{
    return forms::systemTitle();
}

QString ReportPath(const QString &name)
{
    // Always a forward slash. The button and site comparisons are made against this exact text, so
    // a path built in another way would not match.
    return reporting::reportsFolder() + u'/' + name;
}

void LoadReport(const QString &reportPath, const QString &database, const QVariantList &parameters)
{
    g_lastLoadError.clear();
    // Set before anything can fail and cleared on each failing path below. ShowReport relies on it
    // to stay quiet after a failed load.
    gReportLoaded = true;
    const auto [exportButton, consignmentButton] = buttonsFor(reportPath);
    // The site templates are compared with the whole path, as the buttons are.
    if ((reportPath == ReportPath(u"UltrasoundProfessionalFeeReportWomenCentre.rpt"_s)
         && (gSiteCode == u"TREVAN" || gSiteCode == u"MIVO"))
        || (reportPath == ReportPath(u"IncomeReport_Newer.rpt"_s) && gSiteCode == u"MIVO")) {
        gReportExportEnabled = true;
    }
    const auto file = resolve(reportPath);
    if (!file) {
        gReportLoaded = false;
        return;
    }
    // The former report is dropped only once a template file has been found; before that, only the
    // flag keeps it from being shown.
    gReport.reset();
    try {
        gReport = ModFunc::OpenReportTemplate(*file);
        // Ties the buttons to this very report, so that one loaded later by another function does
        // not inherit them.
        g_chosen = ChosenButtons{gReport, exportButton, consignmentButton};
        logOn(*gReport, database);
        int position = 0;
        fillParameters(*gReport, parameters, false, position);
    } catch (const ParameterRefused &refused) {
        // The user sees the reason here, so the last error stays empty. The opened report remains
        // in gReport, and the flag keeps ShowReport from using it.
        gReportLoaded = false;
        showRefusal(refused);
    } catch (const std::exception &e) {
        // The caller reads gReportLoaded and tells the user.
        qWarning("The report could not be loaded: %s", e.what());
        g_lastLoadError = forms::errorText(std::current_exception());
        gReportLoaded = false;
    }
}

void ShowReport(bool viewerOption,
                const QString &caption,
                bool directPrint,
                qint16 copies,
                const QString &reportType,
                const QString &resultGtype,
                const QString &requestNum,
                const QString &hospNum,
                const QString &idNum)
{
    if (!gReportLoaded) {
        return;
    }
    // Happens when a load succeeded but the report was released since, for example by an earlier
    // ShowReport; one load serves one showing or printing.
    if (!gReport) {
        throw reporting::Error(u"There is no report to show."_s);
    }
    if (directPrint) {
        if (reportType == u"VIEWRESULTONLY") {
            forms::MsgBox(u"Direct Printing Cancelled. (No Access)"_s,
                          forms::vbInformation,
                          ReportMessageTitle());
            return;
        }
        gReport->printOut(false, copies);
        gReport.reset();
        return;
    }
    frmReport w;
    w.TypeReport = reportType;
    w.setCaption(caption);
    w.load();
    prepareViewer(w, gReport, viewerOption);
    w.RequestNum = requestNum;
    w.HospNum = hospNum;
    // The current section is only the starting value. It stays when resultGtype is empty or not a
    // number, and also when no section has that number.
    w.REsultTable = reportServices().currentResultTable();
    w.UserID = Session::currentEmployeeCode();
    w.Form = reportServices().currentSectionForm();
    bool numeric = false;
    const int gtype = resultGtype.trimmed().toInt(&numeric);
    if (numeric) {
        // The result's own section, not the one the program moved to since.
        if (const auto section = appDb().first(u"SELECT resultTableName, Form FROM radiology.tbRadiologyRevenues"
                                               u" WHERE Gtype = ? ORDER BY RevenueID LIMIT 1"_s,
                                               {gtype})) {
            w.REsultTable = (*section)[u"resultTableName"_s].toText().trimmed();
            w.Form = (*section)[u"Form"_s].toText().trimmed();
        }
    }
    w.IdNum = idNum;
    if (exportCaptions().contains(caption)) {
        w.cmdExport->setVisible(true);
    }
    // Buttons are only switched on here, so a match by caption above is not undone. Two empty
    // pointers would compare equal too, but an empty gReport was already turned away at the top.
    if (g_chosen.report.lock() == gReport) {
        if (g_chosen.exportButton) {
            w.cmdExport->setVisible(true);
        }
        if (g_chosen.consignmentButton) {
            w.cmdCathAddCon->setVisible(true);
        }
    }
    // The report goes with its viewer, also when the session ends under it.
    const auto dropReport = qScopeGuard([] { gReport.reset(); });
    forms::showModal(w);
}

void LoadSubreport(const QString &subreportName,
                   const QString &database,
                   const QVariantList &parameters)
{
    // Needs the main report to be open already, so it belongs between LoadReport and ShowReport.
    if (!gReport) {
        throw reporting::Error(
            u"There is no report to add the subreport %1 to."_s.arg(subreportName));
    }
    reporting::Report &sub = gReport->openSubreport(subreportName);
    sub.setTitle(gCompanyName);
    logOn(sub, database);
    int position = 0;
    try {
        fillParameters(sub, parameters, false, position);
    } catch (const ParameterRefused &refused) {
        // Turned into a reporting::Error so that callers catching std::exception receive it as
        // well.
        throw reporting::Error(refused.text);
    }
}

void LoadAndPrintReport(const QString &reportPath,
                        const QString &database,
                        const QVariantList &parameters)
{
    gReportLoaded = true;
    const auto file = resolve(reportPath);
    if (!file) {
        gReportLoaded = false;
        return;
    }
    gReport.reset();
    // Declared outside the try so that the message after a failure can still tell how far the
    // filling got.
    int position = 0;
    QString description;
    try {
        gReport = ModFunc::OpenReportTemplate(*file);
        gReport->setTitle(gCompanyName);
        gReport->setComments(gCompanyAddress);
        logOn(*gReport, database);
        fillParameters(*gReport, parameters, true, position);
        gReport->printOut(false, 1);
        // Success leaves here; everything after the handlers deals with a failure.
        return;
    } catch (const ParameterRefused &refused) {
        description = refused.text;
    } catch (const std::exception &) {
        description = forms::errorText(std::current_exception());
    }
    gReportLoaded = false;
    // Adds the value that was refused: with the values A and B and B refused, position is 1 and
    // the message ends in " B". When printing fails after every value was used, nothing is added.
    const QString entry
        = position < parameters.size() ? u' ' + parameters[position].toString() : QString();
    forms::MsgBox(description + entry, forms::vbOKOnly, ReportMessageTitle());
}

void LoadAndShowReport(const QString &database,
                       const QString &reportPath,
                       const QString &caption,
                       bool viewerOption,
                       const QVariantList &parameters)
{
    g_lastLoadError.clear();
    gReportLoaded = true;
    const auto file = resolve(reportPath);
    if (!file) {
        return;
    }
    // The report goes with its viewer, also when the session ends under it.
    const auto dropReport = qScopeGuard([] { gReport.reset(); });
    try {
        gReport = ModFunc::OpenReportTemplate(*file);
        gReport->setTitle(gCompanyName);
        gReport->setComments(gCompanyAddress);
        logOn(*gReport, database);
        int position = 0;
        fillParameters(*gReport, parameters, true, position);

        // The window lives inside the try, so an error while it is shown is recorded in the same
        // way as one while loading.
        frmReport w;
        w.setCaption(caption);
        w.load();
        prepareViewer(w, gReport, viewerOption);
        // The buttons follow the file actually opened: a customised copy has none.
        const auto [exportButton, consignmentButton] = buttonsFor(*file);
        if (exportButton) {
            w.cmdExport->setVisible(true);
        }
        if (consignmentButton) {
            w.cmdCathAddCon->setVisible(true);
        }
        forms::showModal(w);
    } catch (const ParameterRefused &refused) {
        gReportLoaded = false;
        showRefusal(refused);
    } catch (const std::exception &e) {
        qWarning("The report could not be shown: %s", e.what());
        g_lastLoadError = forms::errorText(std::current_exception());
        gReportLoaded = false;
    }
}

void SetTableLogOn(reporting::DatabaseTable &table, const QString &database)
{
    const QString location = table.location();
    const qsizetype dot = location.indexOf(u'.');
    if (dot < 0) {
        throw reporting::Error(u"The report table \"%1\" names no database."_s.arg(location));
    }
    // The part from the first "." on is kept: "OLD.dbo.Items" pointed at "NEW" becomes
    // "NEW.dbo.Items".
    table.setLocation(database + location.mid(dot));
    table.setLogOnInfo(database);
}

QString LastLoadError()
{
    return g_lastLoadError;
}

bool FileExists(const QString &path)
{
    QString p = path;
    // Outside Windows a backslash is an ordinary character in a file name, so paths written that
    // way would not be found without this. A folder at the path gives false.
    p.replace(u'\\', u'/');
    return QFileInfo(p).isFile();
}

} // namespace ModFunc
