// The pocketsphinx engine on the workstation's installed English model: what it
// makes of silence, a tone and recordings of speech, however the sound arrives;
// and, in the result window, phrases that come while listening, the phrase that
// Stop ends, Dictate again, and a microphone that cannot be opened. Recordings
// come from Debian's pocketsphinx-testdata and stand in for the microphone.
#include "platform/devices/DictationPocketSphinx.h"
#include "platform/devices/SpeechDecoder.h"

#include "ResultWindowFixture.h"
#include "platform/richtext/RichTextBox.h"
#include "results/entry/EntryFixture.h"
#include "results/entry/frmResultEntry.h"
#include "support/TestDatabase.h"
#include "support/forms/PromptScript.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <span>
#include <vector>

using namespace Qt::StringLiterals;
using devices::DictationError;
using devices::SpeechDecoder;

namespace {

const QString kRecordings = u"/usr/share/pocketsphinx/test/data/"_s;
// Two recordings of 16 kHz mono speech, and what the English model hears in them.
const QString kSomething = kRecordings + u"something.raw"_s;
const QString kSomethingSaid = u"go somewhere and do something"_s;
const QString kNumbers = kRecordings + u"numbers.raw"_s;
const QString kNumbersSaid = u"thirty three four or six ninety two"_s;

bool recordingsPresent()
{
    return QFile::exists(kSomething) && QFile::exists(kNumbers);
}

std::vector<std::int16_t> samplesOf(const QString &path)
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

// The model loads once for the cases of the recogniser: it takes seconds.
SpeechDecoder &sharedDecoder()
{
    static const auto decoder = std::make_unique<SpeechDecoder>();
    return *decoder;
}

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
    auto &decoder = sharedDecoder();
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
// how the sound was cut when it arrived.
TEST(SpeechDecoderTest, ARecordingGivesItsPhraseHoweverTheSoundArrives)
{
    if (!SpeechDecoder::modelPresent() || !recordingsPresent()) {
        GTEST_SKIP() << "the English model (pocketsphinx-en-us) or the recordings "
                        "(pocketsphinx-testdata) are not installed";
    }
    auto &decoder = sharedDecoder();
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

// The real engine in the result window, its microphone replaced by recordings:
// the first while listening, the second ended by Stop, then none at all.
class PocketSphinxDictationTest : public spellingtest::ResultWindowTest
{
protected:
    void SetUp() override
    {
        ResultWindowTest::SetUp();
        if (!SpeechDecoder::modelPresent() || !recordingsPresent()) {
            GTEST_SKIP() << "the English model (pocketsphinx-en-us) or the recordings "
                            "(pocketsphinx-testdata) are not installed";
        }
        devices::setDictationFactory([this] {
            ++m_made;
            return std::make_unique<devices::DictationPocketSphinx>(
                std::make_unique<SpeechDecoder>(), [this](QObject *owner) -> QIODevice * {
                    if (m_sounds.isEmpty()) {
                        return nullptr; // the microphone cannot be opened
                    }
                    auto *sound = new QFile(m_sounds.takeFirst(), owner);
                    return sound->open(QIODevice::ReadOnly) ? sound : nullptr;
                });
        });
    }
    void TearDown() override
    {
        devices::setDictationFactory({});
        ResultWindowTest::TearDown();
    }

    QStringList m_sounds{kSomething, kNumbers};
    int m_made = 0;
};

TEST_P(PocketSphinxDictationTest, PhrasesGoInWhileListeningAndAtStop)
{
    auto w = spellingtest::openWindowHolding(u"X"_s);
    auto &box = *w->txtInterpretation;

    // Listening: the phrase is decoded on the engine's thread and comes in here.
    w->cmdDictate_Click();
    EXPECT_EQ(w->cmdDictate->text(), u"Stop"_s);
    const QString first = u"X "_s + kSomethingSaid;
    QDeadlineTimer deadline(120'000);
    while (box.Text() == u"X"_s && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    EXPECT_EQ(box.Text(), first);
    w->cmdDictate_Click();
    EXPECT_EQ(w->cmdDictate->text(), u"Dictate"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(box.Text(), first);

    // Dictate again on the same engine; Stop at once hears the whole recording
    // before it returns, and nothing follows it.
    w->cmdDictate_Click();
    w->cmdDictate_Click();
    const QString both = first + u" "_s + kNumbersSaid;
    EXPECT_EQ(box.Text(), both);
    QCoreApplication::processEvents();
    EXPECT_EQ(box.Text(), both);
    EXPECT_EQ(m_made, 1);

    // The microphone cannot be opened: the engine says so and stays off.
    forms::test::PromptScript prompts;
    prompts.expect(QString::fromLatin1(devices::kNoDictationEngine));
    w->cmdDictate_Click();
    EXPECT_EQ(w->cmdDictate->text(), u"Dictate"_s);
    EXPECT_EQ(box.Text(), both);
}

RIS_INSTANTIATE_DB_TEST(PocketSphinxDictationTest);

} // namespace
