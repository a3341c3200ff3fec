// The fingerprint reader: the readers attached, enrolment of one finger in
// stages, identification of a finger against a gallery of stored prints, and
// the stored form of a print. A print only means something to the reader driver
// that made it, so prints are stored with that driver's name (driver()).
//
// Operations run on the user-interface thread and report through the signals;
// one operation runs at a time, and starting one cancels the one under way.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <stdexcept>

namespace devices {

// The quality of one scan as a reader judges it. Every value but Good asks for
// the scan to be made again; the numbers are the quality codes of the windows.
enum class ScanQuality {
    Good = 0,
    NoQualityInfo = 1,
    TooLight = 2,
    TooDark = 3,
    TooNoisy = 4,
    LowContrast = 5,
    NotEnoughFeatures = 6,
    NoCentralRegion = 7,
};

// One reader attached to the workstation.
struct FingerprintDevice
{
    QString id;
    QString name;
    QString driver;
};

// A reader that cannot do what was asked (none attached, it cannot be opened).
class FingerprintError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class FingerprintReader : public QObject
{
    Q_OBJECT
public:
    ~FingerprintReader() override = default;

    // The readers attached now; the first is the one the operations use.
    virtual QList<FingerprintDevice> devices() = 0;
    // The driver of the reader the operations use; empty when none is attached.
    // Prints are stored and looked up under this name.
    QString driver();

    // Whether the reader can load this stored print (deserialize it). A print
    // made by another driver, or damaged, cannot be loaded.
    virtual bool canLoad(const QByteArray &print) const = 0;

    // Waits for a finger and matches it against the gallery, in order; emits
    // identified() once, with the index of the first print that matched or -1.
    // A scan the reader could not use emits scanRetry() and the operation ends.
    // Prints that cannot be loaded must be left out by the caller. Throws
    // FingerprintError when no reader is attached.
    virtual void identify(const QList<QByteArray> &gallery) = 0;

    // Starts the enrolment of one finger: each scan emits enrollSample(), and
    // after enrollStages() good scans enrolled() hands over the stored form of the
    // new print. Throws FingerprintError when no reader is attached.
    virtual void enroll() = 0;
    // The good scans an enrolment needs on the reader in use.
    virtual int enrollStages() = 0;

    // Ends the operation under way; none of its signals follows.
    virtual void cancel() = 0;

signals:
    void deviceConnected();
    void deviceDisconnected();
    // One scan of an enrolment: its picture (null when the reader gives none),
    // its quality, and the good scans so far.
    void enrollSample(const QImage &picture, devices::ScanQuality quality, int goodScans);
    // The enrolment ended with a print in its stored form.
    void enrolled(const QByteArray &print);
    // The identification ended: the gallery index of the matching print, or -1.
    void identified(int matchIndex, const QImage &picture);
    // A scan of an identification the reader could not use.
    void scanRetry(devices::ScanQuality quality);
    // The operation under way failed; the text says why.
    void failed(const QString &message);
};

// The quality text a window shows for a scan.
QString qualityText(ScanQuality quality);

// The reader of the program: created on first use as the per-user setting
// FINGERPRINT/READER of TORVIKRADIOLOGY says: "SIMULATED" gives the simulated
// reader, anything else the reader library's (libfprint), which works with no
// reader attached too.
FingerprintReader &fingerprintReader();
// Replaces the program's reader (tests; a null one makes the next use create it
// from the setting again).
void setFingerprintReader(std::unique_ptr<FingerprintReader> reader);
// The name of the setting's value that selects the simulated reader.
inline constexpr const char *kSimulatedReaderSetting = "SIMULATED";

} // namespace devices
