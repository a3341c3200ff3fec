// PACS image viewing: the address requests, the browser and the viewer component.
#include "results/aids/PacsViewing.h"

#include "platform/db/Connection.h"
#include "platform/store/Settings.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <QVariantList>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace ResultAids {

namespace {

// Holds the replaceable opener for the whole program. It is created on first use and returned by
// reference, so setAddressOpener assigns to the same object openWebAddress reads; while it is
// empty, the desktop's browser is used.
AddressOpener &addressOpener()
{
    static AddressOpener opener;
    return opener;
}

// Kept the same way as the opener, but an empty factory has no fallback: createPacsViewer throws.
PacsViewerFactory &viewerFactory()
{
    static PacsViewerFactory factory;
    return factory;
}

// Names both the settings application and, with ".ini" added, the file whose permissions
// pacsAccount restricts. The two must stay the same, or the restriction would fall on a different
// file from the one read.
const QString kSettingsApp = u"TORVIKRADIOLOGY"_s;

} // namespace

QString studyUid(db::Connection &c, const PacsExam &exam)
{
    const auto row = c.first(u"SELECT studyUID FROM radiology.tbRadiologyRequests"
                             u" WHERE HospNum = ? AND RequestNum = ? AND RevenueID = ?"_s,
                             {exam.hospNum, exam.requestNum, exam.revenueID});
    return row ? (*row)[u"studyUID"_s].toText() : QString();
}

QString viewerAddress(db::Connection &c,
                      const PacsExam &exam,
                      PacsRequest request,
                      const QString &account,
                      const QString &study)
{
    const bool load = request == PacsRequest::Load;
    // The procedure receives these by position, so their order must not change. The request kind
    // appears twice, as the word in fourth place and as "1" or "2" in tenth, and the account fills
    // both fifth and sixth place.
    QVariantList args{exam.requestNum,
                      exam.revenueID,
                      exam.hospNum,
                      load ? u"OEM_LOAD"_s : u"OEM_UNLOAD"_s,
                      account,
                      account,
                      exam.birthDate,
                      exam.patientName,
                      exam.radiologist,
                      load ? u"1"_s : u"2"_s};
    // An unload request ignores the study argument and stays at ten values.
    if (load) {
        args.push_back(study);
    }
    QString address;
    // Rows giving "a=", "1" and "&b=", "2" produce "a=1&b=2". No separator is added here, so the
    // rows must bring their own, and their order decides the address.
    for (const auto &row : c.call(u"radiology..spRadio_GenerateURL"_s, args)) {
        address += row[u"urlstring"_s].toText() + row[u"urlfldvalue"_s].toText();
    }
    return address;
}

bool isWebAddress(const QString &address)
{
    // Strict parsing rejects a malformed address instead of repairing it, so the scheme and host
    // tested below belong to the text as given.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http"_s || scheme == u"https"_s) && !url.host().isEmpty();
}

bool openWebAddress(const QString &address)
{
    // Tested before either route, so a replacement opener does not receive a refused address
    // either.
    if (!isWebAddress(address)) {
        return false;
    }
    if (addressOpener()) {
        return addressOpener()(address);
    }
    // Parsed in the same strict mode as the check, so the browser gets the same reading of the
    // address that was accepted.
    return QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

void setAddressOpener(AddressOpener opener)
{
    // Setting an empty function brings the desktop's browser back.
    addressOpener() = std::move(opener);
}

QString pacsAccount()
{
    // The word opens the archive's viewer: its file is kept from other users,
    // as the mail credentials are.
    const QString file = QDir(store::root()).filePath(kSettingsApp + u".ini"_s);
    // The file may not exist until a setting has been stored, and then there is nothing to
    // restrict.
    if (QFile::exists(file)) {
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    }
    return store::GetSetting(kSettingsApp, u"PACS"_s, u"ACCOUNT"_s);
}

QString employeeName(db::Connection &c, const QString &employeeCode)
{
    return c.scalar(u"SELECT fn_GetEmployeeName(?)"_s, {employeeCode}).toText();
}

std::unique_ptr<PacsViewer> createPacsViewer()
{
    // Calling an empty std::function would throw std::bad_function_call; testing first gives the
    // caller a message that can be shown.
    if (!viewerFactory()) {
        throw std::runtime_error(
            "The PACS viewer component is not registered on this workstation.");
    }
    return viewerFactory()();
}

void setPacsViewerFactory(PacsViewerFactory factory)
{
    viewerFactory() = std::move(factory);
}

// The log is shared, so whoever created it can still read the calls after the viewer is gone. It
// must not be null, because every method writes through it.
SimulatedPacsViewer::SimulatedPacsViewer(std::shared_ptr<Log> log)
    : m_log(std::move(log))
{}

void SimulatedPacsViewer::setIdentity(const QString &employeeCode, const QString &employeeName)
{
    // Each entry is a command word followed by its values, parted by blanks: code "E7" with name
    // "Lee" is logged as "identity E7 Lee". Entries keep the order of the calls.
    m_log->calls << u"identity "_s + employeeCode + u" "_s + employeeName;
}

void SimulatedPacsViewer::setViewerType(const QString &type)
{
    m_log->calls << u"viewertype "_s + type;
}

void SimulatedPacsViewer::show()
{
    m_log->calls << u"show"_s;
}

void SimulatedPacsViewer::request(const QString &requestNum)
{
    m_log->calls << u"request "_s + requestNum;
}

} // namespace ResultAids
