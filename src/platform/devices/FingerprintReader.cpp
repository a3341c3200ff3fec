/*
 * Holds the one reader object the program shares and the helpers that serve any kind of reader.
 * fingerprintReader() builds the object on first use and hands out the same one until
 * setFingerprintReader() swaps it. Both reach it through programReader() and take no lock, so they
 * belong on one thread.
 */
#include "platform/devices/FingerprintReader.h"

#include "platform/devices/FingerprintLibfprint.h"
#include "platform/devices/FingerprintSimulated.h"
#include "platform/store/Settings.h"

using namespace Qt::StringLiterals;

namespace devices {

namespace {

std::unique_ptr<FingerprintReader> &programReader()
{
    static std::unique_ptr<FingerprintReader> reader;
    return reader;
}

} // namespace

QString FingerprintReader::driver()
{
    const auto attached = devices();
    return attached.isEmpty() ? QString() : attached.first().driver;
}

QString qualityText(ScanQuality quality)
{
    switch (quality) {
    case ScanQuality::Good:
        return u"Good"_s;
    case ScanQuality::NoQualityInfo:
        return u"No quality info"_s;
    case ScanQuality::TooLight:
        return u"Too light"_s;
    case ScanQuality::TooDark:
        return u"Too dark"_s;
    case ScanQuality::TooNoisy:
        return u"Too noisy"_s;
    case ScanQuality::LowContrast:
        return u"Low contrast"_s;
    case ScanQuality::NotEnoughFeatures:
        return u"Not enough features"_s;
    case ScanQuality::NoCentralRegion:
        return u"No central region"_s;
    }
    return {};
}

FingerprintReader &fingerprintReader()
{
    auto &reader = programReader();
    if (!reader) {
        const QString kind
            = store::GetSetting(u"TORVIKRADIOLOGY"_s, u"FINGERPRINT"_s, u"READER"_s).trimmed();
        // Case and outer blanks do not matter, so " simulated " also selects the simulated reader,
        // while an empty or misspelt value falls through to libfprint.
        if (kind.compare(QLatin1StringView(kSimulatedReaderSetting), Qt::CaseInsensitive) == 0) {
            auto simulated = std::make_unique<FingerprintSimulated>();
            simulated->setShowsPanel(true); // the user places fingers on screen
            reader = std::move(simulated);
        } else {
            reader = std::make_unique<FingerprintLibfprint>();
        }
    }
    return *reader;
}

void setFingerprintReader(std::unique_ptr<FingerprintReader> reader)
{
    // The old reader is destroyed here, so a reference taken earlier from fingerprintReader()
    // dangles and must be fetched again.
    programReader() = std::move(reader);
}

} // namespace devices
