// The spell check of the result text played as the radiologist: unknown words
// changed, ignored, added and the check stopped; the result's formats kept; the
// words the walk looks up; a locked result; a failed look-up.
#include "ResultWindowFixture.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/richtext/RichTextBox.h"
#include "results/entry/EntryFixture.h"
#include "results/entry/frmResultEntry.h"
#include "results/spelling/SpellCheckScan.h"
#include "results/spelling/WordChecker.h"
#include "results/spelling/frmSpellCheckWord.h"
#include "state/UserRights.h"
#include "support/TestDatabase.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

// The colour and weight of the character at a position of the box.
QTextCharFormat formatAt(richtext::RichTextBox &box, int position)
{
    QTextCursor c(box.document());
    c.setPosition(position + 1);
    return c.charFormat();
}

void formatRange(richtext::RichTextBox &box, int from, int to, const QTextCharFormat &format)
{
    QTextCursor c(box.document());
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    c.mergeCharFormat(format);
}

QTextCharFormat colour(const QColor &c)
{
    QTextCharFormat f;
    f.setForeground(c);
    return f;
}

class SpellCheckTest : public spellingtest::ResultWindowTest
{
protected:
    void SetUp() override
    {
        ResultWindowTest::SetUp();
        gRightDictionary = true;
        db().execute(u"INSERT INTO build_file.Dictionary (word, Soundex) VALUES"
                     u" ('effusion', 'E125'), ('efficient', 'E125'), ('Efusional', 'E125')"_s);
    }
    void TearDown() override
    {
        gRightDictionary = false;
        ResultWindowTest::TearDown();
    }
};

// Hunspell knows none of the made-up words; it knows every other word here.
TEST_P(SpellCheckTest, TheRadiologistChecksAFormattedResult)
{
    ASSERT_TRUE(SpellCheck::WordChecker::instance().acceptedByDictionaries(u"pneumonia"_s));
    ASSERT_FALSE(SpellCheck::WordChecker::instance().acceptedByDictionaries(u"Xqzzt"_s));
    auto w = entrytest::openWindow(u"X"_s);
    auto &box = *w->txtInterpretation;
    box.setText(u"The efusion is Xqzzt near Zorblat. Blorfq Qwzzx."_s);
    //            0123456789012345678901234567890123456789012345678
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    formatRange(box, 21, 25, bold);                  // near
    formatRange(box, 15, 17, colour(Qt::red));       // Xq
    formatRange(box, 17, 20, colour(Qt::darkGreen)); // zzt

    ModalScript modal;
    modal
        .on<frmSpellCheckWord>([](frmSpellCheckWord &d) {
            EXPECT_EQ(d.txtBadWord->Text(), u"efusion"_s);
            EXPECT_EQ(d.txtReplace->Text(), u"efusion"_s);
            d.LoadSuggestions();
            EXPECT_EQ(d.lblSoundex->text(), u"E125"_s);
            EXPECT_EQ(d.lblSugg->text(), u"Suggestions:"_s);
            // Longest same-code word 9 letters: the slider runs 0-9 from 1.
            EXPECT_EQ(d.LdVal->maximum(), 9);
            EXPECT_EQ(d.LdVal->value(), 1);
            ASSERT_EQ(d.lstLdMatches->count(), 1);
            EXPECT_EQ(d.lstSuggestions->count(), 3);
            d.lstLdMatches->setCurrentRow(0);
            d.lstLdMatches_Click();
            EXPECT_EQ(d.txtReplace->Text(), u"effusion"_s);
            d.cmdChange_Click();
        })
        .on<frmSpellCheckWord>([](frmSpellCheckWord &d) {
            EXPECT_EQ(d.txtBadWord->Text(), u"Xqzzt"_s);
            d.LoadSuggestions(); // no same-code word: the slider keeps its settings
            EXPECT_EQ(d.lstLdMatches->count(), 0);
            EXPECT_EQ(d.lstSuggestions->count(), 0);
            EXPECT_EQ(d.LdVal->maximum(), 9);
            // "&Change" with nothing to change keeps the dialog up.
            d.txtReplace->setText(u"  "_s);
            d.cmdChange_Click();
            EXPECT_TRUE(d.isLoaded());
            d.cmdIgnore_Click();
        })
        .on<frmSpellCheckWord>([](frmSpellCheckWord &d) {
            EXPECT_EQ(d.txtBadWord->Text(), u"Zorblat"_s);
            d.LoadSuggestions();
            EXPECT_TRUE(d.cmdAdd->isEnabled());
            d.cmdAdd_Click();
        })
        .on<frmSpellCheckWord>([](frmSpellCheckWord &d) {
            EXPECT_EQ(d.txtBadWord->Text(), u"Blorfq"_s);
            d.cmdStopSpellCheck_Click();
        });
    w->CheckSpelling();

    EXPECT_EQ(box.Text(), u"The effusion is Xqzzt near Zorblat. Blorfq Qwzzx."_s);
    // The ignored word keeps its two colours; "near" is bold; nothing turned blue.
    EXPECT_EQ(formatAt(box, 16).foreground().color(), QColor(Qt::red));
    EXPECT_EQ(formatAt(box, 18).foreground().color(), QColor(Qt::darkGreen));
    EXPECT_EQ(formatAt(box, 23).fontWeight(), QFont::Bold);
    EXPECT_NE(formatAt(box, 5).foreground().color(), QColor(0, 0, 255));
    EXPECT_TRUE(box.extraSelections().isEmpty());
    // Added lower-case with its code.
    const auto added = db().select(
        u"SELECT word, Soundex FROM build_file.Dictionary WHERE UPPER(word) = 'ZORBLAT'"_s);
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added.first()[u"word"_s].toText(), u"zorblat"_s);
    EXPECT_EQ(added.first()[u"Soundex"_s].toText(), u"Z814"_s);
    // The walk ended: caret at the start, the word box empty, "Stop" hidden.
    EXPECT_EQ(box.SelStart(), 0);
    EXPECT_EQ(box.SelLength(), 0);
    EXPECT_TRUE(w->txtCheckWord->Text().isEmpty());
    EXPECT_TRUE(w->chkStop->isHidden());

    // A second check finds the added word, in any case, in the table.
    db().execute(u"UPDATE build_file.Dictionary SET word = 'ZORBLAT' WHERE word = 'zorblat'"_s);
    box.setText(u"zorblat"_s);
    w->CheckSpelling();
}

// It's is looked up as It and s; X-ray as X and ray; T2 as T; an empty text
// looks nothing up.
TEST_P(SpellCheckTest, WordsAreRunsOfLetters)
{
    db().execute(u"INSERT INTO build_file.Dictionary (word, Soundex) VALUES"
                 u" ('s', 'S   '), ('x', 'X   '), ('t', 'T   '), ('ok', 'O2  ')"_s);
    QWidget owner;
    frmSpellCheckWord::instance(&owner);
    richtext::RichTextBox box;
    forms::TextBox checkWord;
    QStringList looked;
    SpellCheck::ScanHooks hooks;
    hooks.beforeLookup = [&] { looked << checkWord.Text(); };
    box.setText(u"It's X-ray T2,,ok"_s);
    SpellCheck::runScan(&box, nullptr, &checkWord, hooks);
    EXPECT_EQ(looked, (QStringList{u"It"_s, u"s"_s, u"X"_s, u"ray"_s, u"T"_s, u"ok"_s}));
    looked.clear();
    box.setText({});
    SpellCheck::runScan(&box, nullptr, &checkWord, hooks);
    EXPECT_TRUE(looked.isEmpty());
}

// A replacement longer than the word moves the next word along; a locked result
// is not changed.
TEST_P(SpellCheckTest, ReplacementsShiftTheWalkAndSpareALockedResult)
{
    auto w = entrytest::openWindow(u"X"_s);
    auto &box = *w->txtInterpretation;
    box.setText(u"efusion efusion"_s);
    ModalScript modal;
    for (int i = 0; i < 2; ++i) {
        modal.on<frmSpellCheckWord>([](frmSpellCheckWord &d) {
            d.txtReplace->setText(u"effusions"_s);
            d.cmdChange_Click();
        });
    }
    w->CheckSpelling();
    EXPECT_EQ(box.Text(), u"effusions effusions"_s);

    box.setText(u"efusion"_s);
    box.setLocked(true);
    modal.on<frmSpellCheckWord>([](frmSpellCheckWord &d) {
        d.txtReplace->setText(u"effusion"_s);
        d.cmdChange_Click();
    });
    w->CheckSpelling();
    EXPECT_EQ(box.Text(), u"efusion"_s);
}

// A second check asked for while one runs does nothing; closing the window while
// the word dialog is up ends the check with nothing replaced.
TEST_P(SpellCheckTest, OneCheckAtATimeAndClosingStopsIt)
{
    auto w = entrytest::openWindow(u"X"_s);
    auto &box = *w->txtInterpretation;
    box.setText(u"efusion Xqzzt"_s);
    ModalScript modal;
    modal.on<frmSpellCheckWord>([&w](frmSpellCheckWord &d) {
        w->CheckSpelling(); // no second dialog
        d.txtReplace->setText(u"effusion"_s);
        w->unload();
        d.cmdChange_Click();
    });
    w->CheckSpelling();
    EXPECT_EQ(box.Text(), u"efusion Xqzzt"_s);
    EXPECT_FALSE(w->isLoaded());
}

// Without right 50 the two buttons are disabled, and pressing them anyway is
// refused: the right is asked again, not taken from when the buttons were set.
TEST_P(SpellCheckTest, AddAndDictionaryNeedTheRightWhenPressed)
{
    QWidget owner;
    auto &d = frmSpellCheckWord::instance(&owner);
    ASSERT_FALSE(d.Spellcheck(u"Zorblat"_s));
    d.LoadSuggestions();
    EXPECT_TRUE(d.cmdAdd->isEnabled());
    gRightDictionary = false; // taken away while the dialog was up
    PromptScript prompts;
    prompts.expect(u"Access Denied!"_s).expect(u"Access Denied!"_s);
    d.cmdAdd_Click();
    d.cmdOptions_Click();
    EXPECT_FALSE(d.cmdAdd->isEnabled());
    EXPECT_FALSE(d.cmdOptions->isEnabled());
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM build_file.Dictionary"
                          u" WHERE UPPER(word) = 'ZORBLAT'"_s)
                  .toInt(),
              0);
}

// A look-up that fails shows its message; the text keeps the word changed
// before it and what was typed while the dialog was up, and undo takes them
// back one by one.
TEST_P(SpellCheckTest, AFailedLookupKeepsTheTypedTextAndTheUndoHistory)
{
    auto w = entrytest::openWindow(u"X"_s);
    auto &box = *w->txtInterpretation;
    box.setText(u"efusion Xqzzt"_s);
    ModalScript modal;
    modal.on<frmSpellCheckWord>([this, &box](frmSpellCheckWord &d) {
        QTextCursor typing(box.document());
        typing.movePosition(QTextCursor::End);
        typing.insertText(u" Typed meanwhile."_s);
        d.txtReplace->setText(u"effusion"_s);
        d.cmdChange_Click();
        db().execute(u"DROP TABLE build_file.Dictionary"_s);
    });
    PromptScript prompts;
    prompts.expectContaining(u"ictionary"_s); // the engines spell the table differently
    w->CheckSpelling();
    EXPECT_EQ(box.Text().trimmed(), u"effusion Xqzzt Typed meanwhile."_s);
    EXPECT_TRUE(w->chkStop->isHidden());
    box.undo();
    EXPECT_EQ(box.Text().trimmed(), u"efusion Xqzzt Typed meanwhile."_s);
    box.undo();
    EXPECT_EQ(box.Text().trimmed(), u"efusion Xqzzt"_s);
}

// The second release of the double-click that chose a suggestion reaches the
// dialog once it is shown for the next word: it must not put the chosen word
// in that word's box.
TEST_P(SpellCheckTest, TheDoubleClicksLastReleaseDoesNotReachTheNextWord)
{
    auto w = entrytest::openWindow(u"X"_s);
    auto &box = *w->txtInterpretation;
    box.setText(u"The pleural efusion is Xqzzt."_s);
    ModalScript modal;
    modal
        .on<frmSpellCheckWord>([](frmSpellCheckWord &d) {
            EXPECT_EQ(d.txtBadWord->Text(), u"efusion"_s);
            d.LoadSuggestions();
            d.lstLdMatches->setCurrentRow(0);
            ASSERT_EQ(d.lstLdMatches->currentItem()->text(), u"effusion"_s);
            d.lstLdMatches_DblClick();
        })
        .on<frmSpellCheckWord>([](frmSpellCheckWord &d) {
            // Shown for the next word, before its suggestions are loaded.
            EXPECT_EQ(d.txtBadWord->Text(), u"Xqzzt"_s);
            EXPECT_EQ(d.txtReplace->Text(), u"Xqzzt"_s);
            d.lstLdMatches_Click(); // the stray release
            d.lstLdMatches_DblClick();
            EXPECT_EQ(d.txtReplace->Text(), u"Xqzzt"_s);
            EXPECT_TRUE(d.isLoaded());
            d.txtReplace->setText(u"clear"_s);
            d.cmdChange_Click();
        });
    w->CheckSpelling();
    EXPECT_EQ(box.Text().trimmed(), u"The pleural effusion is clear."_s);
}

RIS_INSTANTIATE_DB_TEST(SpellCheckTest);

} // namespace
