// The pocketsphinx engine on the workstation's installed English model: what it
// makes of silence, a tone and recordings of speech, however the sound arrives;
// phrases that come while listening, the phrase Stop ends, start again, an
// engine dropped while listening, and a microphone that cannot be opened.
#include "platform/devices/DictationPocketSphinx.h"
#include "platform/devices/SpeechDecoder.h"

#include "support/QtPrinters.h"
#include "support/SpeechRecordings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <span>
#include <vector>

using namespace Qt::StringLiterals;
using devices::DictationError;
using devices::DictationPocketSphinx;
using devices::SpeechDecoder;
using namespace testsupport;

namespace {

// Everything the recogniser heard in the samples, fed in pieces of the sizes
// given, one after another and over again.
QString hear(SpeechDecoder &decoder,
             std::span<const std::int16_t> samples,
             const std::vector<std::size_t> &pieces)
{
    QStringList said;
    for (std::size_t i = 0; !samples.empty(); ++i) {
        const auto piece = samples.first(std::min(samples.size(), pieces.at(i % pieces.size())));
        samples = samples.subspan(piece.size());
        said << decoder.feed(piece);
    }
    said << decoder.finish();
    said.removeAll(QString());
    return said.join(u' ');
}

TEST(SpeechDecoderTest, AFolderWithoutTheModelCannotBeLoaded)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    for (const QString &dir : {empty.path(), empty.filePath(u"missing"_s)}) {
        SCOPED_TRACE(dir.toStdString());
        EXPECT_FALSE(SpeechDecoder::modelPresent(dir));
        EXPECT_THROW(SpeechDecoder{dir}, DictationError);
    }
}

TEST(SpeechDecoderTest, SilenceAndAToneGiveNoPhrase)
{
    if (!SpeechDecoder::modelPresent()) {
        GTEST_SKIP() << "the English model (pocketsphinx-en-us) is not installed";
    }
    SpeechDecoder decoder;
    constexpr int kSeconds = 3;
    std::vector<std::int16_t> silence(std::size_t(kSeconds * SpeechDecoder::kSampleRate), 0);
    std::vector<std::int16_t> tone(silence.size());
    for (std::size_t i = 0; i < tone.size(); ++i) {
        tone[i] = std::int16_t(8000 * std::sin(2 * std::numbers::pi * 440 * double(i)
                                               / SpeechDecoder::kSampleRate));
    }
    EXPECT_EQ(hear(decoder, silence, {4000, 333, 1}), QString());
    EXPECT_EQ(hear(decoder, tone, {1600}), QString());
    EXPECT_EQ(decoder.finish(), QString()); // nothing under way
}

// The recogniser decodes fixed pieces of its own: the phrase does not depend on
// how the sound was cut when it arrived. (A decoder of its own: the recogniser
// adapts to the sound it has heard, and silence or a tone first would change
// what it makes of the first recording.)
TEST(SpeechDecoderTest, ARecordingGivesItsPhraseHoweverTheSoundArrives)
{
    if (!SpeechDecoder::modelPresent() || !recordingsPresent()) {
        GTEST_SKIP() << kNoModelOrRecordings;
    }
    SpeechDecoder decoder;
    const auto something = samplesOf(kSomething);
    const auto numbers = samplesOf(kNumbers);
    const std::vector<std::vector<std::size_t>> cuts
        = {{something.size()}, {1600}, {1, 1599, 7, 3201}, {999}};
    for (const auto &cut : cuts) {
        SCOPED_TRACE(cut.front());
        EXPECT_EQ(hear(decoder, something, cut), kSomethingSaid);
        EXPECT_EQ(hear(decoder, numbers, cut), kNumbersSaid);
    }
}

// An opener that gives the recordings one by one in place of the microphone,
// then none.
DictationPocketSphinx::SoundOpener recordings(QStringList paths)
{
    return [paths = std::move(paths)](QObject *owner) mutable -> QIODevice * {
        if (paths.isEmpty()) {
            return nullptr;
        }
        auto *sound = new QFile(paths.takeFirst(), owner);
        return sound->open(QIODevice::ReadOnly) ? sound : nullptr;
    };
}

TEST(DictationPocketSphinxTest, PhrasesComeWhileListeningAndAtStopThenNoMore)
{
    if (!SpeechDecoder::modelPresent() || !recordingsPresent()) {
        GTEST_SKIP() << kNoModelOrRecordings;
    }
    auto engine = std::make_unique<DictationPocketSphinx>(
        std::make_unique<SpeechDecoder>(), recordings({kSomething, kNumbers, kSomething}));
    QStringList heard;
    QObject::connect(engine.get(), &devices::Dictation::recognised, engine.get(),
                     [&heard](const QString &phrase) { heard << phrase; });

    // Listening: the phrase is decoded on the engine's thread and comes in here.
    engine->start();
    EXPECT_TRUE(engine->listening());
    QDeadlineTimer deadline(120'000);
    while (heard.isEmpty() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    EXPECT_EQ(heard, QStringList{kSomethingSaid});
    engine->stop();
    EXPECT_FALSE(engine->listening());
    QCoreApplication::processEvents();
    EXPECT_EQ(heard, QStringList{kSomethingSaid});

    // Started again, stopped at once: Stop hears the whole recording before it
    // returns, and nothing follows it.
    engine->start();
    engine->stop();
    const QStringList both{kSomethingSaid, kNumbersSaid};
    EXPECT_EQ(heard, both);
    QCoreApplication::processEvents();
    EXPECT_EQ(heard, both);

    // Dropped while listening: the phrase under way goes with it.
    engine->start();
    engine.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(heard, both);
}

TEST(DictationPocketSphinxTest, AMicrophoneThatCannotBeOpenedSaysNoEngine)
{
    if (!SpeechDecoder::modelPresent()) {
        GTEST_SKIP() << "the English model (pocketsphinx-en-us) is not installed";
    }
    DictationPocketSphinx engine(std::make_unique<SpeechDecoder>(), recordings({}));
    try {
        engine.start();
        ADD_FAILURE() << "started without sound";
    } catch (const DictationError &e) {
        EXPECT_STREQ(e.what(), devices::kNoDictationEngine);
    }
    EXPECT_FALSE(engine.listening());
}

} // namespace
