// The pocketsphinx engine in the result window, its microphone replaced by
// recordings: a phrase that comes while listening, the phrase Stop ends on the
// same engine, then a microphone that cannot be opened.
#include "platform/devices/DictationPocketSphinx.h"
#include "platform/devices/SpeechDecoder.h"

#include "ResultWindowFixture.h"
#include "platform/richtext/RichTextBox.h"
#include "results/entry/frmResultEntry.h"
#include "support/SpeechRecordings.h"
#include "support/TestDatabase.h"
#include "support/forms/PromptScript.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using devices::SpeechDecoder;
using namespace testsupport;

namespace {

class PocketSphinxDictationTest : public spellingtest::ResultWindowTest
{
protected:
    void SetUp() override
    {
        ResultWindowTest::SetUp();
        if (!SpeechDecoder::modelPresent() || !recordingsPresent()) {
            GTEST_SKIP() << kNoModelOrRecordings;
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

    QStringList m_sounds{kSomething, kNumbers}; // read on the engine's thread
    int m_made = 0;
};

TEST_P(PocketSphinxDictationTest, PhrasesGoInWhileListeningAndAtStop)
{
    auto w = spellingtest::openWindowHolding(u"X"_s);
    auto &box = *w->txtInterpretation;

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

    // Dictate again on the same engine; Stop at once hears the whole recording
    // before it returns.
    w->cmdDictate_Click();
    w->cmdDictate_Click();
    const QString both = first + u" "_s + kNumbersSaid;
    EXPECT_EQ(box.Text(), both);
    QCoreApplication::processEvents();
    EXPECT_EQ(box.Text(), both);
    EXPECT_EQ(m_made, 1);

    // The microphone cannot be opened: the window says so and stays off.
    forms::test::PromptScript prompts;
    prompts.expect(QString::fromLatin1(devices::kNoDictationEngine));
    w->cmdDictate_Click();
    EXPECT_EQ(w->cmdDictate->text(), u"Dictate"_s);
    EXPECT_EQ(box.Text(), both);
}

RIS_INSTANTIATE_DB_TEST(PocketSphinxDictationTest);

} // namespace
