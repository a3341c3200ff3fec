/*
 * Turns one worklist row into an e-mailed PDF and records that it went. sendSelectedResult checks
 * the row and makes its section current before EmailResult runs, because the queries and the
 * pending key use the section's global values. EmailResult gathers the data, checks the message,
 * fills the print row, exports the report and hands the file to sendThroughSharedClasses. A mail
 * that went but could not be marked leaves its key in gEmailedNotReleased; the next call for that
 * request finds the key first and goes to markEmailed instead of mailing again.
 */
#include "worklist/ResultEmail.h"

#include "data/MailService.h"
#include "data/ReportRunner.h"
#include "database/SectionTables.h"
#include "lookups/clsPatientInfo.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/reporting/Report.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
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
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. A local object
    // gives that on every return and exception; a copy would restore twice, hence no copying.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// A file name of letters, digits, "_" and "-" only.
QString safeName(const QString &text)
{
    // One "-" replaces each other character, so "A/12 3" becomes "A-12-3" and a slash in a number
    // cannot turn into a subfolder of the path.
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
    // QTemporaryDir fills in the XXXXXX to make a unique name. It deletes the folder with its file
    // when it is destroyed, so the caller must keep the pointer until the mail has gone.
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
    // Released "1", status "V" or status "Re" each pass; released "2" with another status stops
    // here. EmailResult checks the verify date again in the database, since the grid may be older
    // than the record.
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
    // Must come before EmailResult: a row of another section would otherwise be looked up and
    // marked under the old one. It throws when the section is not the user's, and then nothing is
    // sent.
    worklist::makeSectionCurrent(appDb(), section);
    // The columns give hospital number, request number and admission number, in that order;
    // flagged decides whether the release is later written as "1" or "2".
    ModFunc::EmailResult(
        gGtype, g.TextMatrix(row, 5), g.TextMatrix(row, 16), g.TextMatrix(row, 4), flagged);
}

} // namespace worklist

namespace {

QString pendingKey(const QString &hospNum, const QString &requestNum)
{
    // gRevenueID is read at the time of the call, so a key is found again only while the same
    // section is current. Section "XR", request "1001" and hospital number "55" give "XR|1001|55":
    // the request goes before the hospital number, the reverse of the arguments.
    return gRevenueID + u'|' + requestNum + u'|' + hospNum;
}

// The released flag, written once the server accepted the mail. When it cannot
// be written the user is told, and the result is remembered as sent, so that
// pressing Email again writes the flag without sending the mail twice.
bool markEmailed(db::Connection &c, const QString &hospNum, const QString &requestNum, bool emailFlag)
{
    // The key goes in before the update and comes out only after it succeeded, so a failure in
    // between leaves the retry possible. In a retry it is already listed, and the test keeps it
    // from being listed twice.
    const QString key = pendingKey(hospNum, requestNum);
    if (!gEmailedNotReleased.contains(key)) {
        gEmailedNotReleased.append(key);
    }
    try {
        // A table name cannot be a bound value, so it is joined into the text. CheckedSectionTable
        // is called inside the try so that its exceptions are also reported as a failed marking.
        c.execute(u"UPDATE "_s + StoredProcs::CheckedSectionTable(c, gResultTable)
                      + u" SET isReleased = ? WHERE RequestNum = ? AND HospNum = ?"_s,
                  {emailFlag ? u"1"_s : u"2"_s, requestNum, hospNum});
    } catch (const std::exception &e) {
        say(u"The result was e-mailed, but it could not be marked as sent: "_s + QString::fromUtf8(e.what())
                + u"\nPress Email again to mark it; the mail will not be sent twice."_s,
            forms::vbCritical);
        return false;
    }
    gEmailedNotReleased.removeAll(key);
    return true;
}

// A doctor's "first middle last" through the code search; empty when the code
// is empty or unknown.
QString coRadiologistName(const QString &code)
{
    if (code.trimmed().isEmpty() || !gCodeSearch) {
        return {};
    }
    QString criteria = code;
    if (!gCodeSearch->SearchListing(criteria, 1)) {
        return {};
    }
    // DoctorRecord belongs to the shared search object, and emailPrintRow calls this function
    // three times, so the name is built as a separate text before the next search.
    const auto &d = gCodeSearch->DoctorRecord;
    return d.FirstName + u' ' + d.MiddleName + u' ' + d.LastName;
}

QString civilStatusWordOf(const QString &code)
{
    static const char16_t *const words[] = {
        u"Child", u"Single", u"Married", u"Widow/er", u"Separated", u"Divorced"};
    // Only a single digit from 0 to 5 has a word: " 2 " gives "Married", while "6", "02" and an
    // empty code give an empty text. The range test must stay ahead of words[index].
    bool number = false;
    const int index = code.trimmed().toInt(&number);
    return number && code.trimmed().size() == 1 && index >= 0 && index < 6 ? QString::fromUtf16(words[index])
                                                                            : QString();
}

// Street and barangay each bring their own trailing ", ". Town and province are added only when
// there is a zip code, which is not itself printed.
QString addressLine(const clsPatientInfo &p)
{
    QString line;
    if (!p.HouseStreet().isEmpty()) {
        line += p.HouseStreet() + u", "_s;
    }
    if (!p.Barangay().isEmpty()) {
        line += p.Barangay() + u", "_s;
    }
    if (!p.ZipCode().isEmpty()) {
        line += p.Town() + u", "_s + p.Province();
    }
    return line;
}

QString stored(QString text)
{
    return text.replace(u'\'', u'`');
}

// The print row the mailed document is made from, under the print user
// "AdminEmail": what the printed result carries (patient, civil status, age,
// address, requesting doctor, room, the radiologists) and the result as the
// rich text it is stored as.
QVariantList emailPrintRow(const clsPatientInfo &patient,
                           const db::Row &header,
                           const QString &interpretation,
                           const QString &hospNum,
                           const QString &requestNum,
                           const QString &admissionNum)
{
    // Doctor ID "0" takes the name from the DoctorName column; every other ID takes the Doctor
    // column.
    const QString doctor = header[u"DoctorID"_s].toText() == u"0"_s ? header[u"DoctorName"_s].toText()
                                                                    : header[u"Doctor"_s].toText();
    const QDateTime examDate = header[u"ExamDate"_s].toDateTime();
    const QDateTime transDate = header[u"TransDate"_s].toDateTime();
    // The values go to spRadio_ResultPrint by position, so the empty texts hold places and nothing
    // may be added or moved without the procedure. "AdminEmail" must equal the user in
    // EmailResult's DELETE and report parameters. An invalid date becomes an empty text.
    return {QString(patient.LastName() + u", "_s + patient.FirstName() + u' ' + patient.MiddleName()),
            hospNum,
            doctor,
            header[u"Examination"_s].toText(),
            civilStatusWordOf(patient.CivilStatus()),
            patient.Age(),
            patient.Sex() == u"M"_s ? u"MALE"_s : u"FEMALE"_s,
            admissionNum,
            requestNum,
            header[u"RoomID"_s].toText(),
            examDate.isValid() ? examDate.toString(u"MM/dd/yyyy HH:mm:ss"_s) : QString(),
            interpretation,
            header[u"Radiologist"_s].toText(),
            stored(addressLine(patient).left(60)),
            patient.TelNum(),
            QString(),
            header[u"ControlNum"_s].toText(),
            u"AdminEmail"_s,
            coRadiologistName(header[u"CoRadiologistID"_s].toText()),
            u"Remarks"_s,
            QString(),
            header[u"RadiologistID"_s].toText(),
            coRadiologistName(header[u"CoRadiologistID3"_s].toText()),
            coRadiologistName(header[u"CoRadiologistID4"_s].toText()),
            gRevenueID,
            transDate.isValid() ? transDate.toString(u"MM/dd/yyyy"_s) : QString(),
            QString(),
            u"0|0|0|0|0|0|0"_s};
}

// Sends the mail through the shared classes, as every mail of the program goes,
// with the release of the result as the mail's follow-up: it runs only once the
// server has accepted the mail. A mail that went but could not be marked is kept
// in gEmailedNotReleased, so that Email again marks it without sending again.
bool sendThroughSharedClasses(db::Connection &c,
                              const mail::Message &m,
                              const QString &path,
                              const QString &hospNum,
                              const QString &requestNum,
                              bool emailFlag)
{
    if (!gSharedClasses) {
        say(u"TORVIKClasses.clsTORVIK is not properly registered."_s, forms::vbCritical);
        return false;
    }
    components::clsTORVIK &shared = *gSharedClasses;
    QString release;
    QString releaseFailure;
    // The statement is built before the mail because it travels with it as the follow-up. If the
    // table check throws, the mail is still sent with an empty follow-up, and the saved reason
    // leads to the unmarked branch below.
    try {
        release = u"UPDATE "_s + StoredProcs::CheckedSectionTable(c, gResultTable)
                  + u" SET isReleased = ? WHERE RequestNum = ? AND HospNum = ?"_s;
    } catch (const std::exception &e) {
        releaseFailure = QString::fromUtf8(e.what());
    }
    QString sender = m.from;
    QString recipients = m.to.join(u';');
    QString subject = m.subject;
    QString body = m.body;
    QString text;
    shared.AddAttachement(path, text);
    shared.QueryAfterEmailSent = release;
    shared.QueryAfterEmailSentValues = {emailFlag ? u"1"_s : u"2"_s, requestNum, hospNum};
    // A database error counts as mailed but unmarked and keeps the key; any other exception counts
    // as not mailed and adds no key, so the next Email tries the whole send again.
    try {
        shared.EMAIL(sender, recipients, subject, body);
    } catch (const db::Error &e) {
        // Only the follow-up fails as a database error: the mail went.
        releaseFailure = e.description();
    } catch (const std::exception &e) {
        say(QString::fromUtf8(e.what()) + u". (Object Reference TorvikClass_DLL)"_s,
            forms::vbCritical);
        return false;
    }
    const QString key = pendingKey(hospNum, requestNum);
    if (!releaseFailure.isEmpty()) {
        if (!gEmailedNotReleased.contains(key)) {
            gEmailedNotReleased.append(key);
        }
        say(u"The result was e-mailed, but it could not be marked as sent: "_s + releaseFailure
                + u"\nPress Email again to mark it; the mail will not be sent twice."_s,
            forms::vbCritical);
        return false;
    }
    gEmailedNotReleased.removeAll(key);
    return true;
}

} // namespace

namespace ModFunc {

// Returns false at each stop, and also when the mail went but its release could not be written;
// true can also come from a retry that only wrote the flag. The message and settings are checked
// before the print row is touched, so a refused mail leaves no row and no file.
bool EmailResult(const QString &gtype,
                 const QString &hospNum,
                 const QString &requestNum,
                 const QString &admissionNum,
                 bool emailFlag)
{
    const WaitCursor wait;
    db::Connection &c = appDb();
    // Comes before the verify and address checks: the mail has already gone, so only the flag is
    // left to write.
    if (gEmailedNotReleased.contains(pendingKey(hospNum, requestNum))) {
        return markEmailed(c, hospNum, requestNum, emailFlag);
    }
    const auto result = c.first(
        u"SELECT A.PatientType, A.Description, R.Examination, R.ResultDate, R.VerifyDate"
        u" FROM radiology.tbRadiologyRequests A"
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
    clsPatientInfo patient;
    if (!patient.Search(hospNum, QString(), QString(), QString())) {
        say(u"Patient information not Found. (Ref : spRadio_PatientInfo)"_s, forms::vbCritical);
        return false;
    }
    const auto headers = c.call(u"RADIOLOGY..spRadio_InquiryResult"_s, {gtype, requestNum});
    if (headers.empty()) {
        say(u"Patient Result information not Found. (Ref : spRadio_InquiryResult)"_s,
            forms::vbCritical);
        return false;
    }
    const auto texts = c.call(u"RADIOLOGY..spRadio_InquiryInterpret"_s, {gtype, requestNum, hospNum});
    // A missing interpretation row is not a stop: the document is then made with an empty text.
    const QString interpretation = texts.empty() ? QString() : texts[0][u"Interpretation"_s].toText();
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
    const QString name = patient.LastName() + u", "_s + patient.FirstName() + u' ' + patient.MiddleName();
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
    // gEmailBodyText is tested instead of m.body, which is never empty because of its fixed
    // labels.
    if (m.from.isEmpty() || m.subject.trimmed().isEmpty() || gEmailBodyText.isEmpty()) {
        say(u"Please contact IT System Administrator for Sender/Subject/Body Message Defaults."_s,
            forms::vbInformation);
        return false;
    }
    if (const auto why = mail::refusal(m)) {
        say(*why, forms::vbCritical);
        return false;
    }

    // The document: made from the print row inside one transaction, so that
    // another workstation mailing a result of the same admission meanwhile
    // cannot put its row under this one; written in the user's private folder
    // and removed once sent.
    std::unique_ptr<QTemporaryDir> folder;
    // The path is good only while folder lives. Both are declared outside the try so that the file
    // is still there for the send after it.
    QString path;
    try {
        const QVariantList row
            = emailPrintRow(patient, headers[0], interpretation, hospNum, requestNum, admissionNum);
        db::Transaction tx(c);
        // Earlier rows of this user and admission go first, because the report is given just these
        // two values to find its row by.
        c.execute(u"DELETE FROM radiology.tbRadioResult WHERE UserID = 'AdminEmail' AND AdmNum = ?"_s,
                  {admissionNum});
        c.call(u"RADIOLOGY..spRadio_ResultPrint"_s, row);
        LoadReport(ReportPath(u"RadioResultx1"_s),
                   u"RADIOLOGY"_s,
                   {department, gCompanyName, gCompanyAddress, u"AdminEmail"_s, admissionNum, patient.BirthDate()});
        if (!gReportLoaded || !gReport) {
            say(u"EXPORT ERROR : \nThere was a problem Generating RPT File. (the result report could"
                u" not be loaded/LibUpdate~brevlin)"_s,
                forms::vbCritical);
            return false;
        }
        folder = privateFolder();
        path = folder->filePath(safeName(hospNum) + u'_' + safeName(gRevenueID)
                                + safeName(requestNum) + u".pdf"_s);
        gReport->exportPdf(path);
        // The report globals are cleared here and in the handler so that no later print finds this
        // patient's report still loaded.
        gReport.reset();
        gReportLoaded = false;
        // Reached only after the PDF is written; a failed export leaves without committing the
        // print row.
        tx.commit();
    } catch (const std::exception &e) {
        gReport.reset();
        gReportLoaded = false;
        say(u"EXPORT ERROR : \nReport Export Error. "_s + QString::fromUtf8(e.what()) + u'.',
            forms::vbCritical);
        return false;
    }
    return sendThroughSharedClasses(c, m, path, hospNum, requestNum, emailFlag);
}

} // namespace ModFunc
