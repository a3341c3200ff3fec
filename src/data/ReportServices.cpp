// The report window's services on the program's connection.
#include "data/ReportServices.h"

#include "data/ActivityLog.h"
#include "data/ReleaseFlag.h"
#include "platform/base/ProgramValues.h"
#include "platform/db/Connection.h"
#include "platform/forms/WindowLauncher.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"

using namespace Qt::StringLiterals;

namespace {

// The procedure takes its arguments by position: employee, module, action.
void defaultLogUserUpdate(const QString &employee, const QString &module, const QString &action)
{
    appDb().call(u"BUILD_FILE..spBuild_LogUserUpdate"_s, {employee, module, action});
}

void defaultNewLogUpdateLogFile(const QString &employee, const QString &requestNum)
{
    // Just the employee and the request number are known here, so the five remaining arguments go
    // as null strings.
    ActivityLog::NewLog_Update_LogFile(
        employee, requestNum, QString(), QString(), QString(), QString(), QString());
}

// The consignment-items window of the build files, opened by name.
void defaultShowConsignment(QWidget * /*parent*/)
{
    // The window is found by its name alone; the parent handed in is not passed on.
    forms::showWindowModal(u"frmCathLabCon"_s);
}

ReportServices defaults()
{
    ReportServices s;
    s.markResultReleased
        = [](const QString &requestNum, const QString &hospNum, const QString &resultTable) {
              return StoredProcs::MarkResultReleased(requestNum, hospNum, resultTable);
          };
    s.logUserUpdate = defaultLogUserUpdate;
    s.updateLogFile = [](const QString &employee, const QString &note) {
        ActivityLog::Update_LogFile(employee, note);
    };
    s.newLogUpdateLogFile = defaultNewLogUpdateLogFile;
    // Reads the global at each call, not when the services are built, so a change of section is
    // seen at once. The section form below works the same way.
    s.currentResultTable = [] { return gResultTable; };
    s.currentSectionForm = [] { return gSectionForm; };
    s.showConsignment = defaultShowConsignment;
    return s;
}

} // namespace

ReportServices &reportServices()
{
    // Built on the first call. Callers get a reference to the one object, so assigning to a member
    // replaces that service for the whole program.
    static ReportServices services = defaults();
    return services;
}

void resetReportServices()
{
    // Assigns into the existing object, so references already held see the defaults again.
    reportServices() = defaults();
}
RIS_REGISTER_PROGRAM_RESET(reportServices, resetReportServices)

namespace ReportData {

void MarkWardRequestPrinted(db::Connection &c, const QString &requestNum)
{
    c.execute(
        u"UPDATE station.tbNurseCommunicationFile SET RecordStatus = 'P' WHERE RequestNum = ?"_s,
        {requestNum});
}

} // namespace ReportData
