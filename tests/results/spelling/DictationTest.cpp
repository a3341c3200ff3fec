// Dictation into the result text on the simulated engine: where a phrase goes,
// what it leaves of the result, a locked result, Stop and Dictate again, and no
// engine at all.
#include "platform/devices/Dictation.h"

#include "ResultWindowFixture.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/store/Settings.h"
#include "results/entry/EntryFixture.h"
#include "results/entry/frmResultEntry.h"
#include "support/TestDatabase.h"
#include "support/forms/PromptScript.h"
#include "support/forms/TemporarySettings.h"

#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using forms::test::PromptScript;

namespace {

// With the space put before it, a phrase adds 18 characters, so 20 letters become 38.
const QString kPhrase = u"seventeen letters"_s; // 17 characters

// Puts a factory for simulated engines in place of the real one and keeps hold of the engine last
// made, so that a test can make it speak at a chosen moment.
class DictationTest : public spellingtest::ResultWindowTest
{
protected:
    void SetUp() override
    {
        ResultWindowTest::SetUp();
        // The factory captures this fixture, which is why TearDown has to remove it before the
        // fixture is destroyed.
        devices::setDictationFactory([this] {
            ++m_made;
            auto engine = std::make_unique<devices::DictationSimulated>(
                QStringList{kPhrase, kPhrase, kPhrase, kPhrase, kPhrase}, 0);
            // Taken before the return hands over ownership; the pointer is good only while the new
            // owner keeps the engine.
            m_engine = engine.get();
            return engine;
        });
    }
    void TearDown() override
    {
        devices::setDictationFactory({});
        ResultWindowTest::TearDown();
    }

    // Tells a reused engine from a second one: it must still be 1 after Dictate, Stop and Dictate.
    int m_made = 0;
    // Not owned, and null until the factory has first been called.
    devices::DictationSimulated *m_engine = nullptr;
};

// The expected caret is selStart plus 18, right behind the phrase: 10 gives 28, 5 gives 23 and 20
// gives 38.
struct PhraseCase
{
    const char *name;
    int selStart;
    int selLength;
    const char *expected;
    int caret;
};
const PhraseCase kPhraseCases[] = {
    {"caret inside", 10, 0, "ABCDEFGHIJ seventeen lettersKLMNOPQRST", 28},
    {"a selection stays after the phrase", 5, 3, "ABCDE seventeen lettersFGHIJKLMNOPQRST", 23},
    {"caret at the end", 20, 0, "ABCDEFGHIJKLMNOPQRST seventeen letters", 38},
};

TEST_P(DictationTest, APhraseGoesInAtTheCaret)
{
    auto w = entrytest::openWindow(u"X"_s);
    auto &box = *w->txtInterpretation;
    w->cmdDictate_Click();
    ASSERT_NE(m_engine, nullptr);
    for (const auto &c : kPhraseCases) {
        SCOPED_TRACE(c.name);
        // Text and caret are set afresh for each case, while the same running engine serves all
        // three.
        box.setText(u"ABCDEFGHIJKLMNOPQRST"_s);
        box.setSelStart(c.selStart);
        box.setSelLength(c.selLength);
        ASSERT_TRUE(m_engine->speak());
        EXPECT_EQ(box.Text(), QString::fromLatin1(c.expected));
        // The same in each case because a selection is not replaced: losing FGH would leave 20 - 3
        // + 18 = 35.
        EXPECT_EQ(box.Text().size(), 38);
        EXPECT_EQ(box.SelStart(), c.caret);
    }
}

// The result keeps its bold words and tables; a locked result is not changed.
TEST_P(DictationTest, APhraseKeepsTheFormatsAndSparesALockedResult)
{
    auto w = entrytest::openWindow(u"X"_s);
    auto &box = *w->txtInterpretation;
    box.setText(u"Bold start"_s);
    QTextCursor c(box.document());
    c.setPosition(0);
    // KeepAnchor stretches the selection over positions 0 to 4, the word "Bold".
    c.setPosition(4, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.mergeCharFormat(bold);
    c.movePosition(QTextCursor::End);
    c.insertTable(2, 2);
    // Position 10 is the end of "Bold start", just before the table, so the phrase goes in between
    // the formatted word and the table.
    box.setSelStart(10);
    w->cmdDictate_Click();
    ASSERT_TRUE(m_engine->speak());
    EXPECT_TRUE(box.Text().startsWith(u"Bold start seventeen letters"_s));
    QTextCursor read(box.document());
    // QTextCursor reports the format of the character before its position, here the "o" of "Bold".
    read.setPosition(2);
    EXPECT_EQ(read.charFormat().fontWeight(), QFont::Bold);
    const auto frames = box.document()->rootFrame()->childFrames();
    ASSERT_EQ(frames.size(), 1);
    // A table is a frame too, so the cast shows that the one child frame is still a table.
    EXPECT_NE(qobject_cast<QTextTable *>(frames.first()), nullptr);

    // The RTF is compared instead of the plain text, so a change of format alone would also be
    // noticed.
    const QString before = box.TextRTF();
    box.setLocked(true);
    // The engine still speaks; it is the locked box that must not take the phrase.
    ASSERT_TRUE(m_engine->speak());
    EXPECT_EQ(box.TextRTF(), before);
}

// "Stop" switches the phrases off; "Dictate" again reuses the window's engine.
TEST_P(DictationTest, StopThenDictateReusesTheEngine)
{
    auto w = spellingtest::openWindowHolding(u"X"_s);
    auto &box = *w->txtInterpretation;
    w->cmdDictate_Click();
    EXPECT_EQ(w->cmdDictate->text(), u"Stop"_s);
    w->cmdDictate_Click();
    EXPECT_EQ(w->cmdDictate->text(), u"Dictate"_s);
    EXPECT_FALSE(m_engine->speak()); // off: nothing is said
    EXPECT_EQ(box.Text(), u"X"_s);
    w->cmdDictate_Click();
    EXPECT_EQ(w->cmdDictate->text(), u"Stop"_s);
    EXPECT_TRUE(m_engine->speak());
    // One phrase only: what was refused while stopped is not delivered later.
    EXPECT_EQ(box.Text(), u"X seventeen letters"_s);
    EXPECT_EQ(m_made, 1);
    // Two starts of a single engine, one for each Dictate.
    EXPECT_EQ(m_engine->starts(), 2);
}

TEST_P(DictationTest, NoEngineSaysSoAndKeepsTheCaption)
{
    // Replaces the factory from SetUp; the text of the error is what the user must be shown.
    devices::setDictationFactory([]() -> std::unique_ptr<devices::Dictation> {
        throw devices::DictationError("no engine");
    });
    auto w = entrytest::openWindow(u"X"_s);
    PromptScript prompts;
    prompts.expect(u"no engine"_s);
    w->cmdDictate_Click();
    EXPECT_EQ(w->cmdDictate->text(), u"Dictate"_s);
    // Without a factory the setting decides; it names an engine this program
    // does not have.
    forms::test::TemporarySettings settings;
    store::SaveSetting(u"TORVIKRADIOLOGY"_s, u"DICTATION"_s, u"ENGINE"_s, u"NONE"_s);
    devices::setDictationFactory({});
    prompts.expect(u"No speech recognition engine is available on this workstation."_s);
    // The same window asks again after the failure, and the different message shows that the
    // setting was now consulted.
    w->cmdDictate_Click();
    EXPECT_EQ(w->cmdDictate->text(), u"Dictate"_s);
}

// Without this instantiation GoogleTest would run none of the dictation tests.
RIS_INSTANTIATE_DB_TEST(DictationTest);

} // namespace
