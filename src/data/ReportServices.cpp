// The report window's services on the program's connection.
#include "data/ReportServices.h"

#include "data/ActivityLog.h"
#include "data/AppDb.h"
#include "data/CurrentSection.h"
#include "data/ReleaseFlag.h"
#include "platform/base/ProgramValues.h"
#include "platform/db/Connection.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

void defaultLogUserUpdate(const QString &employee, const QString &module, const QString &action)
{
    appDb().call(u"BUILD_FILE..spBuild_LogUserUpdate"_s, {employee, module, action});
}

void defaultNewLogUpdateLogFile(const QString &employee, const QString &requestNum)
{
    ActivityLog::NewLog_Update_LogFile(
        employee, requestNum, QString(), QString(), QString(), QString(), QString());
}

// Stands in for the consignment-items window until its own issue builds it.
void defaultShowConsignment(QWidget *parent)
{
    forms::Form placeholder(parent);
    placeholder.setWindowFlag(Qt::Dialog);
    placeholder.setObjectName(u"frmCathLabCon"_s);
    placeholder.setCaption(u"Add Consignment"_s);
    auto *layout = new QVBoxLayout(&placeholder);
    layout->addWidget(
        new QLabel(u"Consignment items cannot be added on this workstation yet."_s, &placeholder));
    auto *close = new QPushButton(u"&Close"_s, &placeholder);
    layout->addWidget(close);
    QObject::connect(
        close, &QPushButton::clicked, &placeholder, [&placeholder] { placeholder.unload(); });
    placeholder.setCancelButton(close);
    forms::showModal(placeholder);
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
    s.currentResultTable = [] { return gResultTable; };
    s.currentSectionForm = [] { return gSectionForm; };
    s.showConsignment = defaultShowConsignment;
    return s;
}

} // namespace

ReportServices &reportServices()
{
    static ReportServices services = defaults();
    return services;
}

void resetReportServices()
{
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
