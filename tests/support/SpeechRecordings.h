// Recordings of speech from Debian's pocketsphinx-testdata (16 kHz mono 16-bit
// samples, no header) that stand in for a microphone, and what the English model
// of pocketsphinx-en-us hears in them.
#pragma once

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace testsupport {

inline const QString kRecordingsDir = QStringLiteral("/usr/share/pocketsphinx/test/data/");
inline const QString kSomething = kRecordingsDir + QStringLiteral("something.raw");
inline const QString kSomethingSaid = QStringLiteral("go somewhere and do something");
inline const QString kNumbers = kRecordingsDir + QStringLiteral("numbers.raw");
inline const QString kNumbersSaid = QStringLiteral("thirty three four or six ninety two");

inline bool recordingsPresent()
{
    return QFile::exists(kSomething) && QFile::exists(kNumbers);
}

inline const char *kNoModelOrRecordings = "the English model (pocketsphinx-en-us) or the "
                                          "recordings (pocketsphinx-testdata) are not installed";

inline std::vector<std::int16_t> samplesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    const QByteArray bytes = file.readAll();
    std::vector<std::int16_t> samples(std::size_t(bytes.size()) / sizeof(std::int16_t));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(std::int16_t));
    return samples;
}

} // namespace testsupport
