// The fingerprint layer: enrolment in stages with its retry reasons,
// identification against a gallery, and prints that belong to another reader;
// on the simulated reader, and on libfprint's virtual reader when the library
// has it.
#include "platform/devices/FingerprintLibfprint.h"
#include "platform/devices/FingerprintSimulated.h"
#include "platform/store/Settings.h"
#include "support/forms/TemporarySettings.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using devices::FingerprintLibfprint;
using devices::FingerprintSimulated;
using devices::ScanQuality;

namespace {

// What a reader reported, in order.
struct Recorder
{
    // The lambdas hold this Recorder's address, so it has to stay where it was made while the
    // reader can still report. The tests declare it after the reader and never copy it.
    explicit Recorder(devices::FingerprintReader &reader)
    {
        QObject::connect(&reader,
                         &devices::FingerprintReader::enrollSample,
                         [this](const QImage &picture, ScanQuality quality, int good) {
                             samples.append({picture.isNull(), quality, good});
                         });
        QObject::connect(&reader,
                         &devices::FingerprintReader::enrolled,
                         [this](const QByteArray &p) { prints.append(p); });
        // The index is a position in the gallery given to identify, or -1 when no print there
        // matches.
        QObject::connect(&reader,
                         &devices::FingerprintReader::identified,
                         [this](int index, const QImage &) { matches.append(index); });
        QObject::connect(&reader, &devices::FingerprintReader::scanRetry, [this](ScanQuality q) {
            retries.append(q);
        });
        QObject::connect(&reader, &devices::FingerprintReader::failed, [this](const QString &m) {
            failures.append(m);
        });
    }
    struct Sample
    {
        bool noPicture;
        ScanQuality quality;
        int goodScans;
    };
    // One entry for each scan of an enrolment, refused ones included, with the count of good scans
    // so far; a poor scan during identification goes to retries instead.
    QList<Sample> samples;
    QList<QByteArray> prints;
    QList<int> matches;
    QList<ScanQuality> retries;
    QStringList failures;
};

// Six placements give six samples, but only the first and the last three count: good scans run 1,
// 1, 1, 2, 3, 4. The noisy scan and the other finger neither add to the count nor set it back. The
// fourth good scan yields the one print and ends the enrolment.
TEST(FingerprintSimulatedTest, EnrolsInStagesThenIdentifiesOnlyThatFinger)
{
    FingerprintSimulated reader;
    Recorder seen(reader);
    reader.enroll();
    reader.placeFinger(u"dr-cruz-right-index"_s);
    reader.placeFinger(u"dr-cruz-right-index"_s, ScanQuality::TooNoisy);
    reader.placeFinger(u"someone-else"_s); // another finger mid-way asks again
    for (int i = 0; i < 3; ++i) {
        reader.placeFinger(u"dr-cruz-right-index"_s);
    }
    ASSERT_EQ(seen.samples.size(), 6);
    EXPECT_EQ(seen.samples.at(1).quality, ScanQuality::TooNoisy);
    EXPECT_EQ(seen.samples.at(1).goodScans, 1);
    EXPECT_EQ(seen.samples.at(2).quality, ScanQuality::NoQualityInfo);
    EXPECT_EQ(seen.samples.at(5).goodScans, 4);
    EXPECT_FALSE(seen.samples.at(0).noPicture);
    ASSERT_EQ(seen.prints.size(), 1);
    EXPECT_TRUE(reader.canLoad(seen.prints.first()));
    EXPECT_FALSE(reader.isEnrolling());

    // One finger answers an identify, so it is started again for the second. The enrolled finger
    // reports index 0, the stranger -1.
    reader.identify(seen.prints);
    reader.placeFinger(u"dr-cruz-right-index"_s);
    reader.identify(seen.prints);
    reader.placeFinger(u"someone-else"_s);
    EXPECT_EQ(seen.matches, (QList<int>{0, -1}));
}

TEST(FingerprintSimulatedTest, TwoPrintsOfOneCodeTheSecondMatches)
{
    FingerprintSimulated reader;
    Recorder seen(reader);
    // The finger placed first is the second print, so a match that merely took the gallery's first
    // entry would report 0 instead of 1.
    const QList<QByteArray> gallery{FingerprintSimulated::printOf(u"left-thumb"_s),
                                    FingerprintSimulated::printOf(u"right-thumb"_s)};
    reader.identify(gallery);
    reader.placeFinger(u"right-thumb"_s);
    reader.identify(gallery);
    // The left thumb is in the gallery, yet a scan of poor quality reports only a retry: matches
    // keeps its single entry.
    reader.placeFinger(u"left-thumb"_s, ScanQuality::NoCentralRegion);
    EXPECT_EQ(seen.matches, QList<int>{1});
    EXPECT_EQ(seen.retries, QList<ScanQuality>{ScanQuality::NoCentralRegion});
}

TEST(FingerprintSimulatedTest, NoReaderAttachedRefusesOperationsAndForeignPrints)
{
    FingerprintSimulated reader;
    int disconnected = 0;
    QObject::connect(
        &reader, &devices::FingerprintReader::deviceDisconnected, [&] { ++disconnected; });
    EXPECT_EQ(reader.driver(), u"simulated"_s);
    // Asked while the reader is still attached, so the refusal comes from the bytes and not from a
    // missing reader.
    EXPECT_FALSE(reader.canLoad(QByteArrayLiteral("a print another reader made")));
    // An identification has to be running here, or isIdentifying being false after the reader is
    // detached would prove nothing.
    reader.identify({});
    reader.setAttached(false);
    EXPECT_EQ(disconnected, 1);
    EXPECT_FALSE(reader.isIdentifying());
    EXPECT_TRUE(reader.devices().isEmpty());
    EXPECT_TRUE(reader.driver().isEmpty());
    // Without a reader, starting an operation throws at the call; the caller does not have to wait
    // for the failed signal.
    EXPECT_THROW(reader.enroll(), devices::FingerprintError);
    EXPECT_THROW(reader.identify({}), devices::FingerprintError);
}

TEST(FingerprintQualityTest, EveryQualityHasTheWindowsText)
{
    // A text's place in the list is the numeric value of its quality: 0 must read "Good" and 7 "No
    // central region". Reordering the enumeration breaks this test.
    const QStringList texts{u"Good"_s,
                            u"No quality info"_s,
                            u"Too light"_s,
                            u"Too dark"_s,
                            u"Too noisy"_s,
                            u"Low contrast"_s,
                            u"Not enough features"_s,
                            u"No central region"_s};
    for (int code = 0; code < texts.size(); ++code) {
        EXPECT_EQ(devices::qualityText(ScanQuality(code)), texts.at(code));
    }
}

TEST(FingerprintReaderSettingTest, TheSettingChoosesTheSimulatedReader)
{
    forms::test::TemporarySettings settings;
    store::SaveSetting(u"TORVIKRADIOLOGY"_s, u"FINGERPRINT"_s, u"READER"_s, u"simulated"_s);
    // Dropping the current reader makes the next fingerprintReader() call choose again from the
    // setting just saved. The same call at the end keeps this reader from reaching later tests.
    devices::setFingerprintReader(nullptr);
    auto &reader = devices::fingerprintReader();
    EXPECT_NE(dynamic_cast<FingerprintSimulated *>(&reader), nullptr);
    EXPECT_EQ(&devices::fingerprintReader(), &reader); // one reader for the program
    devices::setFingerprintReader(nullptr);
}

// The reader the setting chose offers the user its panel while it waits for a
// finger: the finger placed there is the one scanned; the panel goes when the
// scan is done, or when the wait is cancelled.
TEST(FingerprintReaderSettingTest, TheSimulatedReaderOfTheSettingTakesFingersFromItsPanel)
{
    forms::test::TemporarySettings settings;
    // Upper case here, lower case in the test before: both spellings choose the simulated reader.
    store::SaveSetting(u"TORVIKRADIOLOGY"_s, u"FINGERPRINT"_s, u"READER"_s, u"SIMULATED"_s);
    devices::setFingerprintReader(nullptr);
    auto &reader = dynamic_cast<FingerprintSimulated &>(devices::fingerprintReader());
    Recorder seen(reader);
    const QList<QByteArray> gallery{FingerprintSimulated::printOf(u"right index"_s)};
    // The first round places the finger and the second cancels. Only the first may report, which
    // is why matches ends as the single 0.
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled);
        reader.identify(gallery);
        QCoreApplication::processEvents();
        ASSERT_NE(reader.panel(), nullptr);
        EXPECT_TRUE(reader.panel()->isVisible());
        auto *finger = reader.panel()->findChild<QComboBox *>(u"cmbFinger"_s);
        auto *place = reader.panel()->findChild<QPushButton *>(u"cmdPlaceFinger"_s);
        ASSERT_TRUE(finger && place);
        // The panel's preselected finger is the gallery's only print, so clicking without choosing
        // gives a match at index 0.
        EXPECT_EQ(finger->currentText(), u"right index"_s);
        if (cancelled) {
            reader.cancel();
        } else {
            place->click();
        }
        // Checked without running the event loop again: the panel must be gone by the time the
        // click or the cancel returns.
        EXPECT_EQ(reader.panel(), nullptr);
    }
    EXPECT_EQ(seen.matches, QList<int>{0});
    devices::setFingerprintReader(nullptr);
}

// A reader made by a test shows no panel.
TEST(FingerprintSimulatedTest, AReaderOfItsOwnShowsNoPanel)
{
    FingerprintSimulated reader;
    reader.identify({});
    // Gives a panel that would open from the event loop its chance to appear; without this the
    // check could pass too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(reader.panel(), nullptr);
}

// ---- libfprint's virtual reader

// Sends one command to the virtual reader's socket.
bool sendCommand(const QString &socketPath, const QByteArray &command)
{
    // Each command gets a connection of its own, closed again whether or not the write succeeded.
    // A write that takes only part of the command counts as not sent.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) {
        return false;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath);
    // Copies at most one byte less than the field holds; the last byte stays zero from address{},
    // so the path is always terminated.
    std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
    bool sent = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0
                && ::write(fd, command.constData(), size_t(command.size())) == command.size();
    ::close(fd);
    return sent;
}

// Runs the event loop (and with it GLib's) until the condition holds.
bool waitUntil(const std::function<bool()> &condition, int ms = 15000)
{
    // WaitForMoreEvents can sleep while nothing happens. The 10 ms tick wakes it, so the condition
    // and the deadline are looked at again even when the reader is silent.
    QTimer tick;
    tick.start(10);
    QDeadlineTimer deadline(ms);
    // The condition comes before the deadline: one that already holds returns true without
    // handling any event.
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

// Sets an environment variable for the length of a scope. The destructor removes the variable and
// does not bring back a value it had before.
class EnvironmentValue
{
public:
    EnvironmentValue(const char *name, const QByteArray &value)
        : m_name(name)
    {
        qputenv(name, value);
    }
    ~EnvironmentValue() { qunsetenv(m_name); }
    EnvironmentValue(const EnvironmentValue &) = delete;
    EnvironmentValue &operator=(const EnvironmentValue &) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char *m_name;
};

TEST(FingerprintLibfprintTest, VirtualReaderEnrolsAndIdentifies)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString socketPath = dir.filePath(u"virtual-reader"_s);
    // Both variables must be set before the reader is constructed, since libfprint looks for its
    // devices by them. Declared earlier, they and the directory also outlast the reader.
    EnvironmentValue device("FP_VIRTUAL_DEVICE", QFile::encodeName(socketPath));
    EnvironmentValue only("FP_DRIVERS_WHITELIST", QByteArrayLiteral("virtual_device"));

    FingerprintLibfprint reader;
    if (reader.driver() != u"virtual_device"_s) {
        GTEST_SKIP() << "this libfprint has no virtual reader driver";
    }
    Recorder seen(reader);
    reader.enroll();
    // The socket may not exist yet when enroll returns, and a command sent before that could not
    // connect. A reported failure also ends the wait, so the next line shows its message instead
    // of a timeout.
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(socketPath) || !seen.failures.isEmpty(); }));
    ASSERT_TRUE(seen.failures.isEmpty()) << seen.failures.join(u'\n').toStdString();
    const int stages = reader.enrollStages();
    ASSERT_GT(stages, 0);
    // One scan at a time: the reader takes the next connection only after it
    // handled the last one.
    for (int i = 0; i < stages; ++i) {
        ASSERT_TRUE(sendCommand(socketPath, "SCAN doctor-finger"));
        // In round i the list already holds i samples, so more than i means this scan has been
        // handled.
        ASSERT_TRUE(waitUntil([&] { return seen.samples.size() > i || !seen.failures.isEmpty(); }));
    }
    ASSERT_TRUE(waitUntil([&] { return !seen.prints.isEmpty() || !seen.failures.isEmpty(); }))
        << "samples seen: " << seen.samples.size();
    ASSERT_TRUE(seen.failures.isEmpty()) << seen.failures.join(u'\n').toStdString();
    // As many samples as stages, the last with all of them good: no scan was asked for again.
    EXPECT_EQ(seen.samples.size(), stages);
    EXPECT_EQ(seen.samples.last().goodScans, stages);
    const QByteArray print = seen.prints.first();
    EXPECT_TRUE(reader.canLoad(print));
    // The same finger name, but a print of the simulated reader: canLoad goes by which reader made
    // the print.
    EXPECT_FALSE(reader.canLoad(FingerprintSimulated::printOf(u"doctor-finger"_s)));

    reader.identify({print});
    ASSERT_TRUE(sendCommand(socketPath, "SCAN doctor-finger"));
    ASSERT_TRUE(waitUntil([&] { return !seen.matches.isEmpty() || !seen.failures.isEmpty(); }));
    reader.identify({print});
    ASSERT_TRUE(sendCommand(socketPath, "SCAN another-finger"));
    // The first match is still in the list, so the second answer is there when the size is 2, not
    // when the list is merely filled.
    ASSERT_TRUE(waitUntil([&] { return seen.matches.size() == 2 || !seen.failures.isEmpty(); }));
    EXPECT_TRUE(seen.failures.isEmpty()) << seen.failures.join(u'\n').toStdString();
    EXPECT_EQ(seen.matches, (QList<int>{0, -1}));
}

} // namespace
