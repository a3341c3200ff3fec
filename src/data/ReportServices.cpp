// The report window's services on the program's connection.
#include "data/ReportServices.h"

#include "data/AppDb.h"
#include "data/ReportRunner.h"
#include "platform/db/Connection.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"

#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

bool defaultMarkResultReleased(const QString &requestNum,
                               const QString &hospNum,
                               const QString &resultTable)
{
    // The result table comes from the section row; only a plain table name may
    // become part of the statement.
    static const QRegularExpression plainName(u"^[A-Za-z_][A-Za-z0-9_]*$"_s);
    try {
        if (!plainName.match(resultTable).hasMatch()) {
            throw std::runtime_error("not a result table");
        }
        appDb().execute(u"UPDATE radiology."_s + resultTable
                            + u" SET isReleased = '1' WHERE requestnum = ? AND hospnum = ?"_s,
                        {requestNum, hospNum});
        return true;
    } catch (const std::exception &) {
        forms::MsgBox(u"unable to update as isReleased."_s,
                      forms::vbOKOnly | forms::vbInformation,
                      ModFunc::ReportMessageTitle());
        return false;
    }
}

void defaultLogUserUpdate(const QString &employee, const QString &module, const QString &action)
{
    appDb().call(u"BUILD_FILE..spBuild_LogUserUpdate"_s, {employee, module, action});
}

void defaultUpdateLogFile(const QString &employee, const QString &note)
{
    // The trail is a convenience: a failed note is lost, the action goes on.
    try {
        const auto row = appDb().first(u"SELECT Remarks FROM radiology.tbRadiology_UserLogin"
                                       u" WHERE EmployeeID = ? AND LogOutDate IS NULL"_s,
                                       {employee});
        const QString text = row ? (*row)[u"Remarks"_s].toText() + note : QString();
        appDb().call(u"Radiology..sp_Radio_UpdateLogRemarks"_s, {employee, text});
    } catch (const std::exception &) {
    }
}

void defaultNewLogUpdateLogFile(const QString &employee, const QString &requestNum)
{
    try {
        appDb().call(u"Radiology..sp_Radio_InsertLogRemarks"_s,
                     {employee, requestNum, QString(), QString(), QString(), QString(), QString()});
    } catch (const std::exception &) {
    }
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

QString defaultSaveFileName(QWidget *parent, const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, QString(), QString(), filter);
}

ReportServices defaults()
{
    ReportServices s;
    s.markResultReleased = defaultMarkResultReleased;
    s.logUserUpdate = defaultLogUserUpdate;
    s.updateLogFile = defaultUpdateLogFile;
    s.newLogUpdateLogFile = defaultNewLogUpdateLogFile;
    // TODO(issue 4): the current section's result table and form code.
    s.currentResultTable = [] { return QString(); };
    s.currentSectionForm = [] { return QString(); };
    s.showConsignment = defaultShowConsignment;
    s.saveFileName = defaultSaveFileName;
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

namespace ReportData {

void MarkWardRequestPrinted(db::Connection &c, const QString &requestNum)
{
    c.execute(
        u"UPDATE station.tbNurseCommunicationFile SET RecordStatus = 'P' WHERE RequestNum = ?"_s,
        {requestNum});
}

} // namespace ReportData
