// PACS image viewing from the result window: the web viewer's address put
// together by the database, the viewer component of the image archive, and the
// account word the address requests carry.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace db {
class Connection;
}

namespace ResultAids {

// What the address requests are told of the request on the window.
struct PacsExam
{
    QString requestNum;
    QString revenueID;
    QString hospNum;
    QString birthDate;
    QString patientName;
    QString radiologist;
};

enum class PacsRequest { Load, Unload };

// The study UID of the request; empty when the request has no row or no UID.
QString studyUid(db::Connection &c, const PacsExam &exam);

// The viewer's address for the request: the parts the database returns, each
// part's text then its value, joined in order; empty when it returns none. The
// load request carries the study UID as its eleventh value; the unload request
// has ten.
QString viewerAddress(db::Connection &c,
                      const PacsExam &exam,
                      PacsRequest request,
                      const QString &account,
                      const QString &study = {});

// A web address that may be opened: http or https with a host. Anything else
// (javascript:, file:, no host, not an address) is refused.
bool isWebAddress(const QString &address);

// Opens the address in the workstation's browser when isWebAddress allows it;
// false when it was refused or the browser could not be started. Tests replace
// the opener with setAddressOpener.
bool openWebAddress(const QString &address);
using AddressOpener = std::function<bool(const QString &address)>;
void setAddressOpener(AddressOpener opener);

// The account word of the address requests: key ACCOUNT of section PACS of the
// per-user settings. The settings file holding it is made readable by its
// owner only before it is read.
QString pacsAccount();

// The display name of the employee the viewer is told of; empty for none.
QString employeeName(db::Connection &c, const QString &employeeCode);

// The viewer component of the image archive. It is told who looks (the
// employee's code and name, nothing else of the user), the kind of viewer, to
// show itself and which request to show.
class PacsViewer
{
public:
    virtual ~PacsViewer() = default;
    virtual void setIdentity(const QString &employeeCode, const QString &employeeName) = 0;
    virtual void setViewerType(const QString &type) = 0;
    virtual void show() = 0;
    virtual void request(const QString &requestNum) = 0;
};

// The viewer component as installed on the workstation. Throws
// std::runtime_error when none is installed (no factory set).
std::unique_ptr<PacsViewer> createPacsViewer();
using PacsViewerFactory = std::function<std::unique_ptr<PacsViewer>()>;
void setPacsViewerFactory(PacsViewerFactory factory);

// A viewer that shows nothing and records what it was told (demo and tests).
class SimulatedPacsViewer : public PacsViewer
{
public:
    struct Log
    {
        QStringList calls;
    };
    explicit SimulatedPacsViewer(std::shared_ptr<Log> log);
    void setIdentity(const QString &employeeCode, const QString &employeeName) override;
    void setViewerType(const QString &type) override;
    void show() override;
    void request(const QString &requestNum) override;

private:
    std::shared_ptr<Log> m_log;
};

} // namespace ResultAids
