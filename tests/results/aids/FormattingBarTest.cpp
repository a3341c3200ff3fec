// The formatting bar played over a bare result text: the style toggles on whole
// and mixed selections, the alignment group, the font and colour dialogs with
// the settings the font command writes, case, and the baseline commands.
#include "results/aids/FormattingBar.h"

#include "platform/forms/Dialogs.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/store/Settings.h"
#include "support/forms/DialogScript.h"
#include "support/forms/PromptScript.h"
#include "support/forms/TemporarySettings.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using forms::test::DialogScript;
using forms::test::PromptScript;

namespace {

class FormattingBarTest : public ::testing::Test
{
protected:
    FormattingBarTest()
    {
        ResultAids::FormattingBar::addButtons(toolbar);
        // As the windows join the bar's clicks.
        QObject::connect(&toolbar, &QToolBar::actionTriggered, &toolbar, [this](QAction *a) {
            bar.ButtonClick(a->objectName());
        });
        reset(u"Normal text"_s);
    }

    // The text in plain letters but for its first word, "Normal", in bold. (A new
    // text takes the caret's format, so it is made plain first.)
    void reset(const QString &text)
    {
        box.setText(text);
        select(0, int(text.size()));
        box.setSelBold(false);
        select(0, 6);
        box.setSelBold(true);
    }
    void select(int start, int length)
    {
        box.setSelStart(start);
        box.setSelLength(length);
    }
    QString setting(const QString &key) const
    {
        return store::GetSetting(u"RADIOLOGY"_s, u"ResultEntry_Font_Settings"_s, key, u"none"_s);
    }
    QAction *button(const QString &key) const { return toolbar.findChild<QAction *>(key); }

    forms::test::TemporarySettings settings;
    QToolBar toolbar;
    richtext::RichTextBox box;
    forms::CommonDialog dialog;
    ResultAids::FormattingBar bar{toolbar, box, dialog};
};

TEST_F(FormattingBarTest, SixteenButtonsInOrder)
{
    const auto actions = toolbar.actions();
    ASSERT_EQ(actions.size(), 16);
    const QStringList keys = {u"Font"_s,
                              {},
                              u"Bold"_s,
                              u"Italic"_s,
                              u"Underline"_s,
                              {},
                              u"Image"_s,
                              u"Color"_s,
                              u"Lowercase"_s,
                              u"Uppercase"_s,
                              {},
                              u"AlignLeft"_s,
                              u"AlignCenter"_s,
                              u"AlignRight"_s,
                              u"Bullets"_s,
                              {}};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(actions.at(i)->objectName(), keys.at(i)) << i + 1;
        EXPECT_EQ(actions.at(i)->isSeparator(), keys.at(i).isEmpty()) << i + 1;
    }
    EXPECT_EQ(actions.at(0)->text(), QString(11, u' '));
    EXPECT_EQ(actions.at(6)->toolTip(), u"Load an Image to Text Area"_s);
    EXPECT_EQ(actions.at(12)->toolTip(), u"Center"_s);
}

// Bold, italic and underline on whole, plain and mixed selections: a mixed one
// changes neither the text nor the button.
TEST_F(FormattingBarTest, StyleTogglesOnWholeAndMixedSelections)
{
    struct Case
    {
        const char *name;
        int start, length;
        bool buttonBefore;
        std::optional<bool> boldAfter; // nullopt: unchanged, still mixed
        bool buttonAfter;
    };
    const Case cases[] = {
        {"wholly bold becomes normal and releases", 0, 6, true, false, false},
        {"plain becomes bold and presses", 7, 4, false, true, true},
        {"partly bold changes nothing, pressed stays", 3, 6, true, std::nullopt, true},
        {"partly bold changes nothing, released stays", 3, 6, false, std::nullopt, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        reset(u"Normal text"_s);
        // Set the button as a previous click left it.
        select(c.buttonBefore ? 0 : 7, c.buttonBefore ? 6 : 4);
        bar.ButtonClick(u"Bold"_s);
        bar.ButtonClick(u"Bold"_s);
        ASSERT_EQ(bar.Value(u"Bold"_s), c.buttonBefore ? 1 : 0);
        const QString rtf = box.TextRTF();

        select(c.start, c.length);
        bar.ButtonClick(u"Bold"_s);
        EXPECT_EQ(box.SelBold(), c.boldAfter);
        if (!c.boldAfter) {
            EXPECT_EQ(box.TextRTF(), rtf);
        }
        EXPECT_EQ(bar.Value(u"Bold"_s), c.buttonAfter ? 1 : 0);
        EXPECT_EQ(button(u"Bold"_s)->isChecked(), c.buttonAfter);
    }
    select(0, 11);
    bar.ButtonClick(u"Italic"_s);
    bar.ButtonClick(u"Underline"_s);
    EXPECT_EQ(box.SelItalic(), true);
    EXPECT_EQ(box.SelUnderline(), true);
    EXPECT_EQ(bar.Value(u"Italic"_s) + bar.Value(u"Underline"_s), 2);
}

TEST_F(FormattingBarTest, ButtonsFollowOnlyTheCommands)
{
    select(7, 4);
    bar.ButtonClick(u"Bold"_s);
    EXPECT_EQ(bar.Value(u"Bold"_s), 1);
    // The caret moves into normal text: the button stays pressed.
    reset(u"Normal text and more"_s);
    box.setSelStart(15);
    EXPECT_EQ(bar.Value(u"Bold"_s), 1);
    // A click on the button over a partly bold selection: Qt's own toggle of the
    // button is undone, the command changes nothing.
    select(3, 6);
    button(u"Bold"_s)->trigger();
    EXPECT_TRUE(button(u"Bold"_s)->isChecked());
    EXPECT_EQ(bar.Value(u"Bold"_s), 1);
    EXPECT_EQ(box.SelBold(), std::nullopt);
    // The picture button of the bar does nothing.
    const QString rtf = box.TextRTF();
    bar.ButtonClick(u"Image"_s);
    bar.ButtonClick(u"NoSuchKey"_s);
    button(u"Image"_s)->trigger();
    EXPECT_EQ(box.TextRTF(), rtf);
}

TEST_F(FormattingBarTest, AlignmentIsOneGroup)
{
    using A = richtext::RichTextBox;
    const std::pair<QString, A::Alignment> steps[] = {
        {u"AlignCenter"_s, A::rtfCenter},
        {u"AlignRight"_s, A::rtfRight},
        {u"AlignLeft"_s, A::rtfLeft},
        {u"AlignCenter"_s, A::rtfCenter},
    };
    for (const auto &[key, alignment] : steps) {
        SCOPED_TRACE(key.toStdString());
        bar.ButtonClick(key);
        EXPECT_EQ(box.SelAlignment(), alignment);
        for (const QString &k : {u"AlignLeft"_s, u"AlignCenter"_s, u"AlignRight"_s}) {
            EXPECT_EQ(bar.Value(k), k == key ? 1 : 0) << k.toStdString();
            EXPECT_EQ(button(k)->isChecked(), k == key);
        }
    }
}

TEST_F(FormattingBarTest, BulletsToggleAndFollowTheSelection)
{
    box.setText(u"one\ntwo"_s);
    select(0, 7);
    bar.ButtonClick(u"Bullets"_s);
    EXPECT_EQ(box.SelBullet(), true);
    EXPECT_EQ(bar.Value(u"Bullets"_s), 1);
    bar.ToggleBullets();
    EXPECT_EQ(box.SelBullet(), false);
    EXPECT_EQ(bar.Value(u"Bullets"_s), 0);
}

TEST_F(FormattingBarTest, CaseCommandsRewriteTheSelection)
{
    select(0, 6);
    bar.ButtonClick(u"Uppercase"_s);
    EXPECT_EQ(box.Text(), u"NORMAL text"_s);
    box.setSelStart(0);
    box.setSelLength(11);
    bar.ButtonClick(u"Lowercase"_s);
    EXPECT_EQ(box.Text(), u"normal text"_s);
}

// The font dialog opens with its previous values and the colour chosen last,
// applies everything to the selection and saves name and size; cancel does
// nothing and saves nothing.
TEST_F(FormattingBarTest, FontDialogAppliesAndSavesTheFont)
{
    DialogScript dialogs;
    select(7, 4);
    dialogs.expectColor(QColor(Qt::red));
    bar.ButtonClick(u"Color"_s);
    EXPECT_EQ(box.SelColor(), QColor(Qt::red));

    dialogs.expectFont(std::nullopt);
    bar.ButtonClick(u"Font"_s);
    EXPECT_EQ(setting(u"FontName"_s), u"none"_s);
    EXPECT_EQ(setting(u"FontSize"_s), u"none"_s);

    QFont chosen(u"Liberation Serif"_s);
    chosen.setPointSizeF(10.5);
    chosen.setItalic(true);
    chosen.setUnderline(true);
    select(0, 11);
    dialogs.expectFont(chosen);
    bar.ButtonClick(u"Font"_s);
    ASSERT_EQ(dialogs.shown().size(), 3);
    EXPECT_EQ(dialogs.shown().at(2).font.family(), QFont().family()); // not the selection's
    EXPECT_EQ(dialog.Flags(), 771);
    EXPECT_EQ(box.SelFontName(), u"Liberation Serif"_s);
    EXPECT_EQ(box.SelFontSize(), 10.5);
    EXPECT_EQ(box.SelItalic(), true);
    EXPECT_EQ(box.SelUnderline(), true);
    EXPECT_EQ(box.SelBold(), false);
    EXPECT_EQ(box.SelColor(), QColor(Qt::red)); // the dialog's colour, kept from Color
    EXPECT_EQ(setting(u"FontName"_s), u"Liberation Serif"_s);
    EXPECT_EQ(setting(u"FontSize"_s), u"10.5"_s);

    // The next use starts from this font.
    dialogs.expectFont(std::nullopt);
    bar.SelectFont();
    EXPECT_EQ(dialogs.shown().at(3).font.family(), u"Liberation Serif"_s);
}

// A settings store that cannot be written stops the font command after the
// name and size were applied; the message carries the number and text.
TEST_F(FormattingBarTest, FontErrorKeepsWhatWasApplied)
{
    QTemporaryDir dir;
    const QString blocked = dir.filePath(u"not-a-folder"_s);
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    store::setRoot(blocked);
    DialogScript dialogs;
    PromptScript prompts;
    dialogs.expectFont(QFont(u"Liberation Mono"_s, 14));
    prompts.expectContaining(u"The following error has occurred:\nError # 0 - "_s);
    select(0, 11);
    bar.ButtonClick(u"Font"_s);
    store::setRoot(settings.folder());
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown().at(0).title, u"Font Error"_s);
    EXPECT_EQ(prompts.shown().at(0).icon(), forms::vbCritical);
    EXPECT_EQ(box.SelFontName(), u"Liberation Mono"_s);
    EXPECT_EQ(box.SelFontSize(), 14.0);
    EXPECT_EQ(box.SelItalic(), false); // not reached
}

TEST_F(FormattingBarTest, SubscriptAndSuperscriptMoveTheBaseline)
{
    select(0, 11);
    box.setSelFontSize(10);
    bar.SelectSubscript();
    EXPECT_EQ(box.SelCharOffset(), -50);
    bar.SelectSuperscript();
    EXPECT_EQ(box.SelCharOffset(), 50);
    // A mixed size: nothing changes.
    select(0, 3);
    box.setSelFontSize(14);
    select(0, 11);
    const QString rtf = box.TextRTF();
    bar.SelectSubscript();
    EXPECT_EQ(box.TextRTF(), rtf);
}

} // namespace
