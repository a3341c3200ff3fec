#include "worklist/ResultEmail.h"

#include "data/MailService.h"
#include "data/ReportRunner.h"
#include "database/SectionTables.h"
#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/reporting/Report.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "worklist/WorklistData.h"
#include "worklist/frmStatusPatientList.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

void say(const QString &text, int icon)
{
    forms::MsgBox(text, forms::vbOKOnly | icon, worklistMessageTitle());
}

// The hourglass while the mail is made and sent.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// A file name of letters, digits, "_" and "-" only.
QString safeName(const QString &text)
{
    static const QRegularExpression unsafe(u"[^A-Za-z0-9_-]"_s);
    return QString(text).replace(unsafe, u"-"_s);
}

// The user's private folder for result documents (mode 0700), emptied of its
// folder when the document has served.
std::unique_ptr<QTemporaryDir> privateFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(base);
    QFile::setPermissions(base,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    auto dir = std::make_unique<QTemporaryDir>(base + u"/Results_PDF-XXXXXX"_s);
    if (!dir->isValid()) {
        throw std::runtime_error("A private folder for the result document cannot be made.");
    }
    return dir;
}

} // namespace

namespace worklist {

void sendSelectedResult(frmStatusPatientList &w)
{
    forms::FlexGrid &g = *w.grdRequest;
    if (!g.isVisible()) {
        return;
    }
    const int row = g.RowSel();
    if (row <= 0 || row >= g.Rows()) {
        say(u"No data selected."_s, forms::vbInformation);
        return;
    }
    const QString released = g.TextMatrix(row, 27).trimmed();
    const QString status = g.TextMatrix(row, 1);
    const bool flagged = g.TextMatrix(row, 29) == u"1"_s;
    if (released != u"1"_s && status != u"V"_s && !(status == u"Re"_s)) {
        say(u"Unable to send. Request is not yet been verified."_s, forms::vbInformation);
        return;
    }
    if ((released == u"1"_s || released == u"2"_s) && flagged) {
        say(u"Result already been sent"_s, forms::vbInformation);
    }
    if (!flagged) {
        if (!gRequireEmailCharge) {
            return;
        }
        say(u"This request has no E-mail charge."_s, forms::vbInformation);
    }
    const QString section = g.TextMatrix(row, 17);
    worklist::makeSectionCurrent(appDb(), section);
    ModFunc::EmailResult(
        gGtype, g.TextMatrix(row, 5), g.TextMatrix(row, 16), g.TextMatrix(row, 4), flagged);
}

} // namespace worklist

namespace ModFunc {

bool EmailResult(const QString & /*gtype*/,
                 const QString &hospNum,
                 const QString &requestNum,
                 const QString &admissionNum,
                 bool emailFlag)
{
    const WaitCursor wait;
    db::Connection &c = appDb();
    const auto result = c.first(
        u"SELECT A.PatientType, A.LastName, A.FirstName, A.MiddleName, A.Birthdate, A.Description,"
        u" R.Examination, R.ResultDate, R.VerifyDate FROM radiology.tbRadiologyRequests A"
        u" JOIN radiology.tbRadiologyResults R ON R.RequestNum = A.RequestNum"
        u" AND R.RevenueID = A.RevenueID"
        u" WHERE A.RequestNum = ? AND A.HospNum = ? AND A.RevenueID = ?"_s,
        {requestNum, hospNum, gRevenueID});
    if (!result) {
        say(u"Patient Result information not Found. (Ref : spRadio_InquiryResult)"_s,
            forms::vbCritical);
        return false;
    }
    if ((*result)[u"VerifyDate"_s].isNull()) {
        say(u"Unable to send. Request is not yet been verified."_s, forms::vbInformation);
        return false;
    }
    QStringList recipients;
    for (const auto &r : c.select(u"SELECT EmailAddress FROM radiology.tbRISPatientEmailAddresses"
                                  u" WHERE HospNum = ? ORDER BY SortOrder"_s,
                                  {hospNum})) {
        const QString address = r[u"EmailAddress"_s].toText().trimmed();
        if (!address.isEmpty()) {
            recipients.append(address);
        }
    }
    if (recipients.isEmpty()) {
        say(u"Patient email address not found."_s, forms::vbInformation);
        return false;
    }
    const QString name = (*result)[u"LastName"_s].toText() + u", "_s
                         + (*result)[u"FirstName"_s].toText() + u' '
                         + (*result)[u"MiddleName"_s].toText();
    QString examination = (*result)[u"Examination"_s].toText();
    if (examination.isEmpty()) {
        examination = (*result)[u"Description"_s].toText();
    }
    const QDate resultDate = (*result)[u"ResultDate"_s].toDate();
    // The department word of the patient: in-patient or out-patient.
    const QString department
        = (*result)[u"PatientType"_s].toText() == u"I"_s ? u"INPATIENT"_s : u"OUTPATIENT"_s;
    mail::Message m;
    m.to = recipients;
    m.subject = u"Email Result of "_s + name + u" - ["_s + examination + u"] "_s;
    m.body = u"Patient Name: "_s + name + u"\n\nVerification Date: "_s
             + (resultDate.isValid() ? QLocale().toString(resultDate, QLocale::ShortFormat)
                                     : QString())
             + u"\nDepartment: "_s + department + u"\nProcedure Name: "_s + examination
             + u"\n\n\n"_s + gEmailBodyText;

    mail::MailSettings settings;
    try {
        settings = mail::loadMailSettings(mail::mailSettingsPath());
    } catch (const std::exception &e) {
        say(QString::fromUtf8(e.what()), forms::vbCritical);
        return false;
    }
    m.from = settings.sender.isEmpty() ? gEmailSender : settings.sender;
    if (m.from.isEmpty() || m.subject.trimmed().isEmpty() || gEmailBodyText.isEmpty()) {
        say(u"Please contact IT System Administrator for Sender/Subject/Body Message Defaults."_s,
            forms::vbInformation);
        return false;
    }
    if (const auto why = mail::refusal(m)) {
        say(*why, forms::vbCritical);
        return false;
    }

    // The document: written in the user's private folder, removed once sent.
    const QDate birth = (*result)[u"Birthdate"_s].toDate();
    LoadReport(ReportPath(u"RadioResultx1"_s),
               u"RADIOLOGY"_s,
               {department,
                gCompanyName,
                gCompanyAddress,
                u"AdminEmail"_s,
                admissionNum,
                birth.isValid() ? birth.toString(u"MM/dd/yyyy"_s) : QString(),
                requestNum,
                gRevenueID});
    if (!gReportLoaded || !gReport) {
        say(u"EXPORT ERROR : \nThere was a problem Generating RPT File. (the result report could"
            u" not be loaded/LibUpdate~brevlin)"_s,
            forms::vbCritical);
        return false;
    }
    std::unique_ptr<QTemporaryDir> folder;
    QString path;
    try {
        folder = privateFolder();
        path = folder->filePath(safeName(hospNum) + u'_' + safeName(gRevenueID)
                                + safeName(requestNum) + u".pdf"_s);
        gReport->exportPdf(path);
        gReport.reset();
        gReportLoaded = false;
    } catch (const std::exception &e) {
        gReport.reset();
        gReportLoaded = false;
        say(u"EXPORT ERROR : \nReport Export Error. "_s + QString::fromUtf8(e.what()) + u'.',
            forms::vbCritical);
        return false;
    }
    m.attachmentPath = path;
    try {
        mail::send(settings, m);
    } catch (const std::exception &e) {
        say(QString::fromUtf8(e.what()) + u". (Object Reference TorvikClass_DLL)"_s,
            forms::vbCritical);
        return false;
    }
    // Accepted: only now does the result count as released (or e-mailed only).
    c.execute(u"UPDATE "_s + StoredProcs::CheckedSectionTable(c, gResultTable)
                  + u" SET isReleased = ? WHERE RequestNum = ? AND HospNum = ?"_s,
              {emailFlag ? u"1"_s : u"2"_s, requestNum, hospNum});
    return true;
}

} // namespace ModFunc
