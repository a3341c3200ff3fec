// The rich-text box: positions, the tri-state selection formats, locking, events,
// files, pictures and the clipboard.
#include "platform/richtext/RichTextBox.h"

#include "DocDump.h"
#include "platform/richtext/RtfReader.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using richtext::RichTextBox;

namespace {

// "plain bold" in one paragraph, "centred" in a second; bold 12 pt red Courier.
const QString kMixed
    = uR"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Courier New;}}{\colortbl ;\red255\green0\blue0;})"
      uR"(\pard\fs20 plain {\f1\fs24\b\i\ul\strike\cf1 bold}\par\pard\qc\fs20 centred})"_s;

// The start goes first because moving it drops any selection, so a length set before it would be
// lost.
void select(RichTextBox &box, int start, int length)
{
    // Counts in the document's own positions: in kMixed, "plain bold" is 0 to 9, the paragraph
    // break is 10 and "centred" runs from 11 to 17.
    box.setSelStart(start);
    box.setSelLength(length);
}

// Pastes through the clipboard, as the user does; the clipboard takes the data.
void paste(RichTextBox &box, QMimeData *data)
{
    QApplication::clipboard()->setMimeData(data);
    box.paste();
}

// Sends one key press straight to the widget, with no window focus or event loop needed. sendEvent
// returns after the event is handled, so the event may live on the stack and the caller can check
// the text at once.
void type(QWidget &w, const QString &text, int key = 0)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&w, &press);
}

// Plain text, the document and the selection must agree on one numbering, in which a paragraph
// break and a picture each take one position. Here "one" is 0 to 2, the break 3, "two" 4 to 6, the
// picture 7 and the next break 8.
TEST(RichTextBox, PositionsCountEveryCharacterSeparatorTableAndPicture)
{
    RichTextBox box;
    box.setTextRTF(uR"({\rtf1 one\par two{\pict\pngblip\picwgoal150\pichgoal150 }\par)"
                   uR"(\trowd\cellx1000\cellx2000\intbl a\cell b\cell\row\pard end})"_s);
    const QString text = box.Text();
    // Qt counts the final paragraph's own separator in characterCount, and Text leaves it out,
    // hence the one less.
    EXPECT_EQ(text.size(), box.document()->characterCount() - 1);
    EXPECT_TRUE(text.startsWith(u"one\ntwo\ufffc\n"_s)) << text.toStdString();
    // SelText reads the same positions as Text. (A selection that reaches into a
    // table takes in whole cells, as the editor does, so these stay before it.)
    for (int start = 0; start + 2 <= 8; ++start) {
        // The last start is 6, so the final pair is the "o" of "two" and the picture's placeholder
        // character.
        select(box, start, 2);
        EXPECT_EQ(box.SelText(), text.mid(start, 2)) << start;
    }
    // A length past the end is cut to what the text holds, and no error is raised.
    select(box, 0, 1000);
    EXPECT_EQ(box.SelLength(), text.size());
    EXPECT_EQ(box.SelText(), text);
    // A negative start becomes 0, and setting it collapses the selection of the whole text made
    // above.
    box.setSelStart(-5);
    EXPECT_EQ(box.SelStart(), 0);
    EXPECT_EQ(box.SelLength(), 0);
}

// A getter has three answers: set throughout, clear throughout, or no value when the selected
// characters differ. One table of readers runs the same three selections over seven formats.
TEST(RichTextBox, CharacterFormatsAreTriStateOnAMixedSelection)
{
    RichTextBox box;
    box.setTextRTF(kMixed);
    struct Read
    {
        // Names the format in the failure message, through SCOPED_TRACE below.
        const char *name;
        // True only if the getter returns no value. The "!" tests the optional itself, so an
        // answer of false counts as a value and fails the check.
        std::function<bool(RichTextBox &)> mixedIsNone;
        // True if the getter gives exactly the value that kMixed sets on the word "bold", for
        // instance 12 points from \fs24, which counts half points.
        std::function<bool(RichTextBox &)> boldPartIsSet;
    };
    const Read reads[] = {
        {"bold",
         [](RichTextBox &b) { return !b.SelBold(); },
         [](RichTextBox &b) { return b.SelBold() == true; }},
        {"italic",
         [](RichTextBox &b) { return !b.SelItalic(); },
         [](RichTextBox &b) { return b.SelItalic() == true; }},
        {"underline",
         [](RichTextBox &b) { return !b.SelUnderline(); },
         [](RichTextBox &b) { return b.SelUnderline() == true; }},
        {"strike",
         [](RichTextBox &b) { return !b.SelStrikeThru(); },
         [](RichTextBox &b) { return b.SelStrikeThru() == true; }},
        {"font name",
         [](RichTextBox &b) { return !b.SelFontName(); },
         [](RichTextBox &b) { return b.SelFontName() == u"Courier New"_s; }},
        {"font size",
         [](RichTextBox &b) { return !b.SelFontSize(); },
         [](RichTextBox &b) { return b.SelFontSize() == 12.0; }},
        {"colour",
         [](RichTextBox &b) { return !b.SelColor(); },
         [](RichTextBox &b) { return b.SelColor() == QColor(255, 0, 0); }},
    };
    // Formats are only read here, so the rows share one box and their order doesn't matter.
    for (const auto &r : reads) {
        SCOPED_TRACE(r.name);
        select(box, 2, 6); // "ain bo": plain and bold
        EXPECT_TRUE(r.mixedIsNone(box));
        select(box, 6, 4); // "bold"
        EXPECT_TRUE(r.boldPartIsSet(box));
        // Position 8 lies between "bo" and "ld", so the characters on both sides have the same
        // format and the answer doesn't depend on which side is read.
        box.setSelStart(8); // caret inside "bold": the format there
        EXPECT_TRUE(r.boldPartIsSet(box));
    }
    // "plain" alone is uniform, so the getters give a definite false, not an empty value. Text
    // with no \cf reads as black.
    select(box, 0, 5);
    EXPECT_EQ(box.SelBold(), false);
    EXPECT_EQ(box.SelColor(), QColor(Qt::black));
}

// Runs each setter over a range with mixed formats, then reads the values back from the same range
// and from the paragraph after it.
TEST(RichTextBox, SettingFormatsAppliesToTheSelectionOnly)
{
    RichTextBox box;
    box.setTextRTF(kMixed);
    // Covers all of "plain bold" and stops before the break at 10. The setters below rely on this
    // selection surviving each call, as nothing selects again before the reads.
    select(box, 0, 10);
    // One call makes a mixed range uniform: the "bold" half had the format already and the "plain"
    // half gains it.
    box.setSelBold(true);
    EXPECT_EQ(box.SelBold(), true);
    box.setSelBold(false);
    box.setSelItalic(true);
    box.setSelUnderline(false);
    box.setSelStrikeThru(true);
    box.setSelFontName(u"Times New Roman"_s);
    box.setSelFontSize(8.5);
    box.setSelColor(QColor(0, 0, 255));
    EXPECT_EQ(box.SelBold(), false);
    EXPECT_EQ(box.SelItalic(), true);
    EXPECT_EQ(box.SelUnderline(), false);
    EXPECT_EQ(box.SelStrikeThru(), true);
    EXPECT_EQ(box.SelFontName(), u"Times New Roman"_s);
    EXPECT_EQ(box.SelFontSize(), 8.5);
    EXPECT_EQ(box.SelColor(), QColor(0, 0, 255));
    // Starts at 11 to skip the break; the 10 points come from \fs20 in kMixed.
    select(box, 11, 7); // the second paragraph is untouched
    EXPECT_EQ(box.SelItalic(), false);
    EXPECT_EQ(box.SelFontSize(), 10.0);
    // With nothing selected, a format applies to what is typed next.
    box.setSelStart(box.Text().size());
    box.setSelBold(true);
    box.setSelText(u"!"_s);
    // The last character is the "!" just put in, so this reads the format that was set at the
    // empty caret.
    select(box, box.Text().size() - 1, 1);
    EXPECT_EQ(box.SelBold(), true);
}

// Alignment and bullets belong to whole paragraphs, so a selection that touches only part of a
// paragraph still reads and sets all of it.
TEST(RichTextBox, ParagraphFormatsAlignmentAndBullets)
{
    RichTextBox box;
    box.setTextRTF(kMixed);
    select(box, 0, 3);
    EXPECT_EQ(box.SelAlignment(), RichTextBox::rtfLeft);
    select(box, 12, 2);
    EXPECT_EQ(box.SelAlignment(), RichTextBox::rtfCenter);
    // Positions 3 to 12 take in the end of the first paragraph, the break at 10 and the start of
    // the second. Left and centred differ, so there is no single answer.
    select(box, 3, 10); // both paragraphs
    EXPECT_EQ(box.SelAlignment(), std::nullopt);
    box.setSelAlignment(RichTextBox::rtfRight);
    EXPECT_EQ(box.SelAlignment(), RichTextBox::rtfRight);
    box.setSelAlignment(RichTextBox::rtfJustify);
    EXPECT_EQ(box.SelAlignment(), RichTextBox::rtfJustify);

    // An empty selection stands for the paragraph with the caret, so the bullet set next goes to
    // the first paragraph alone. That leaves the two paragraphs different for the mixed check that
    // follows.
    box.setSelStart(0);
    EXPECT_EQ(box.SelBullet(), false);
    box.setSelBullet(true);
    EXPECT_EQ(box.SelBullet(), true);
    select(box, 3, 10);
    EXPECT_EQ(box.SelBullet(), std::nullopt);
    box.setSelBullet(true);
    EXPECT_EQ(box.SelBullet(), true);
    // Compares list pointers: both paragraphs must be items of one list, not of two lists that
    // look alike. SelBullet was true just before, so this can't pass on two null pointers.
    EXPECT_EQ(box.document()->begin().textList(), box.document()->begin().next().textList());
    box.setSelBullet(false);
    EXPECT_EQ(box.SelBullet(), false);
    // Bullets survive the trip through RTF.
    box.setSelBullet(true);
    RichTextBox other;
    // describe turns each document into a comparable text, so a difference in content or format
    // shows up in the failure message.
    other.setTextRTF(box.TextRTF());
    EXPECT_EQ(richtext::test::describe(*other.document()),
              richtext::test::describe(*box.document()));
}

// The offset is an absolute distance and must read the same whatever the font size. The text is
// "tentwenty": "ten" at 10 points in positions 0 to 2, "twenty" at 20 points from 3 to 8.
TEST(RichTextBox, CharOffsetIsInTwipsOfEachRunsSize)
{
    RichTextBox box;
    box.setTextRTF(uR"({\rtf1\fs20 ten{\fs40 twenty}})"_s);
    box.setSelStart(1);
    EXPECT_EQ(box.SelCharOffset(), 0);
    select(box, 0, 9);
    // 50 twips are 2.5 points, a quarter of the 10-point size but only an eighth of the 20-point
    // size. One relative offset for the whole selection would therefore give the two runs
    // different distances.
    box.setSelCharOffset(-50); // the subscript of a 10-point selection
    EXPECT_EQ(box.SelCharOffset(), -50);
    // Two characters inside "twenty", to read the larger run by itself.
    select(box, 4, 2);
    EXPECT_EQ(box.SelCharOffset(), -50); // the same distance at 20 points
    RichTextBox other;
    other.setTextRTF(box.TextRTF());
    select(other, 0, 9);
    EXPECT_EQ(other.SelCharOffset(), -50);
    // Raises only "te"; the rest stays at -50, so the full range has no common offset.
    select(box, 0, 2);
    box.setSelCharOffset(100);
    select(box, 0, 9);
    EXPECT_EQ(box.SelCharOffset(), std::nullopt);
}

// Covers the ways content gets in and out: plain text, RTF for the whole box, and RTF for the
// selection.
TEST(RichTextBox, TextAndRtfContent)
{
    RichTextBox box;
    // A CR LF pair and a lone CR each become one paragraph break, so Text gives back "\n" for
    // both.
    box.setText(u"first\r\nsecond\rthird"_s);
    EXPECT_EQ(box.Text(), u"first\nsecond\nthird"_s);
    box.setTextRTF(u"not rich text"_s); // plain text goes in as it is
    EXPECT_EQ(box.Text(), u"not rich text"_s);
    // A null string empties the box and isn't an error.
    box.setTextRTF(QString());
    EXPECT_EQ(box.Text(), QString());
    box.setTextRTF(kMixed);
    // Loading leaves the caret at the start, not behind the new text.
    EXPECT_EQ(box.SelStart(), 0);
    RichTextBox copy;
    copy.setTextRTF(box.TextRTF());
    EXPECT_EQ(richtext::test::describe(*copy.document()),
              richtext::test::describe(*box.document()));
    // SelRTF carries the selection's formats; setting it puts RTF in at the caret.
    select(box, 6, 4);
    EXPECT_TRUE(box.SelRTF().contains(u"\\b"_s));
    // Puts the caret right after "plain", so the table goes into the middle of existing text and
    // replaces nothing.
    box.setSelStart(5);
    box.setSelRTF(
        uR"({\rtf1\trowd\trqc\trgaph108\trleft36\cellx3536\cellx7036\pard\intbl \cell \cell\row})"_s);
    bool table = false;
    // The root frame's iterator yields both text blocks and child frames. currentFrame is null at
    // a block, and qobject_cast passes that null through, so only a real table sets the flag.
    for (auto it = box.document()->rootFrame()->begin(); !it.atEnd(); ++it) {
        table = table || qobject_cast<QTextTable *>(it.currentFrame()) != nullptr;
    }
    EXPECT_TRUE(table);
}

// 48 pixels are 720 twips at 15 twips to the pixel, which is half an inch at 96 dpi.
TEST(RichTextBox, DefaultsTabStopsAndFont)
{
    RichTextBox box;
    EXPECT_DOUBLE_EQ(box.document()->defaultTextOption().tabStopDistance(), 48.0); // 720 twips
    EXPECT_EQ(box.document()->defaultFont().family(), u"Arial"_s);
    // This RTF names no default tab width, so loading it must keep the box's 48 and not fall back
    // to Qt's own default.
    box.setTextRTF(uR"({\rtf1 a})"_s);
    EXPECT_DOUBLE_EQ(box.document()->defaultTextOption().tabStopDistance(), 48.0);
}

// The lock stops input that comes through key presses and paste, while calls to the box's methods
// go on changing the content.
TEST(RichTextBox, LockedRefusesTheUserButNotTheProgram)
{
    RichTextBox box;
    box.setText(u"abc"_s);
    box.setLocked(true);
    box.setSelStart(3);
    type(box, u"x"_s, Qt::Key_X);
    EXPECT_EQ(box.Text(), u"abc"_s);
    // Allocated with new and never deleted here, because the clipboard takes ownership of it.
    auto *mime = new QMimeData;
    mime->setText(u"pasted"_s);
    paste(box, mime);
    EXPECT_EQ(box.Text(), u"abc"_s);
    // Selecting with the keyboard still works, and the program still writes.
    box.setSelStart(0);
    // Shift with the right arrow extends the selection over "a", which shows that the lock doesn't
    // swallow every key.
    QKeyEvent shiftRight(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
    QApplication::sendEvent(&box, &shiftRight);
    EXPECT_EQ(box.SelLength(), 1);
    // Replaces the "a" selected by the keyboard while the box is still locked.
    box.setSelText(u"A"_s);
    box.setSelBold(true);
    EXPECT_EQ(box.Text(), u"Abc"_s);
    // The same key that was refused above must work again once the lock is off.
    box.setLocked(false);
    box.setSelStart(3);
    type(box, u"x"_s, Qt::Key_X);
    EXPECT_EQ(box.Text(), u"Abcx"_s);
}

// Counts and records signals while the box is driven by method calls, by keys and by mouse events.
// The handlers run inside the call that raises them, so each result can be checked on the next
// line.
TEST(RichTextBox, Events)
{
    RichTextBox box;
    int selChanges = 0;
    int clicks = 0;
    QList<QList<int>> moves;
    QObject::connect(&box, &RichTextBox::SelChange, [&] { ++selChanges; });
    QObject::connect(&box, &RichTextBox::Click, [&] { ++clicks; });
    QObject::connect(&box, &RichTextBox::MouseMove, [&](int button, int shift, int x, int y) {
        moves.append({button, shift, x, y});
    });
    // The handler gets the key by reference and the box reads it back afterwards: 0 cancels the
    // character and another value replaces it.
    QObject::connect(&box, &RichTextBox::KeyPress, [](int &key) {
        if (key == 'q') {
            key = 0; // dropped
        } else if (key == 'a') {
            key = 'A'; // typed as another character
        }
    });
    box.setText(u"hello"_s);
    // How many changes setText reports is left open, beyond at least one. The later checks count
    // from this value.
    const int afterText = selChanges;
    EXPECT_GE(afterText, 1);
    box.setSelStart(2);
    EXPECT_EQ(selChanges, afterText + 1);
    box.setSelStart(2); // no change, no event
    EXPECT_EQ(selChanges, afterText + 1);
    // The start stays at 2 and only the length changes, which also counts as a selection change.
    box.setSelLength(2);
    EXPECT_EQ(selChanges, afterText + 2);

    // From the end of "hello", "q" is dropped, "a" arrives as "A" and "b" passes unchanged, giving
    // "helloAb".
    box.setSelStart(5);
    type(box, u"q"_s, Qt::Key_Q);
    type(box, u"a"_s, Qt::Key_A);
    type(box, u"b"_s, Qt::Key_B);
    EXPECT_EQ(box.Text(), u"helloAb"_s);

    QMouseEvent release(QEvent::MouseButtonRelease,
                        QPointF(5, 5),
                        QPointF(5, 5),
                        Qt::LeftButton,
                        Qt::NoButton,
                        Qt::NoModifier);
    // Mouse events go to the viewport, the child widget that receives them in a Qt scroll area.
    // The release alone raises Click here; no press is sent first.
    QApplication::sendEvent(box.viewport(), &release);
    EXPECT_EQ(clicks, 1);
    // In a move event the held button is in the set of buttons, the fifth argument, and the
    // single-button argument is NoButton.
    QMouseEvent move(QEvent::MouseMove,
                     QPointF(10, 20),
                     QPointF(10, 20),
                     Qt::NoButton,
                     Qt::LeftButton,
                     Qt::ShiftModifier);
    QApplication::sendEvent(box.viewport(), &move);
    // Stops the test if nothing was recorded, since indexing an empty list below would be out of
    // range.
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves[0][0], 1);
    EXPECT_EQ(moves[0][1], 1);
    // Positions are reported in twips, 1440 to the inch. At 96 dpi, x is 10 * 1440 / 96 = 150 and
    // y is 300.
    EXPECT_EQ(moves[0][2], 10 * 1440 / box.logicalDpiX());
    EXPECT_EQ(moves[0][3], 20 * 1440 / box.logicalDpiY());
}

// Lines are counted as laid out, from 0, so a wrapped paragraph adds several to the count.
TEST(RichTextBox, LineOfAPositionCountsWrappedLines)
{
    RichTextBox box;
    // A fixed width in pixels makes the wrapping independent of the size of the widget, which is
    // never shown.
    box.setLineWrapMode(QTextEdit::FixedPixelWidth);
    box.setLineWrapColumnOrWidth(150);
    QString words;
    for (int i = 0; i < 40; ++i) {
        words += u"word "_s;
    }
    box.setText(u"first\n"_s + words + u"\nlast"_s);
    EXPECT_EQ(box.GetLineFromChar(0), 0);
    EXPECT_EQ(box.GetLineFromChar(5), 0);
    EXPECT_EQ(box.GetLineFromChar(6), 1);
    // The paragraph has 40 * 5 = 200 characters, so this is position 205, its last. The exact line
    // depends on font metrics, so the checks below are relative to it.
    const int lastLineOfWords = box.GetLineFromChar(6 + words.size() - 1);
    EXPECT_GT(lastLineOfWords, 3); // the long paragraph wraps
    EXPECT_EQ(box.GetLineFromChar(box.Text().size()), lastLineOfWords + 1);
    // A position far beyond the text gives the last line.
    EXPECT_EQ(box.GetLineFromChar(100000), lastLineOfWords + 1);
}

// With no format given, both calls use RTF; plain text has to be asked for. Failures are reported
// by exceptions.
TEST(RichTextBox, LoadAndSaveFiles)
{
    QTemporaryDir dir;
    RichTextBox box;
    box.setTextRTF(kMixed);
    const QString rtfPath = dir.filePath(u"result.rtf"_s);
    box.SaveFile(rtfPath);
    RichTextBox loaded;
    loaded.LoadFile(rtfPath);
    EXPECT_EQ(richtext::test::describe(*loaded.document()),
              richtext::test::describe(*box.document()));

    const QString textPath = dir.filePath(u"result.txt"_s);
    // Characters outside ASCII show whether saving and loading agree on the encoding.
    box.setText(u"Ni\u00f1o\n37\u00b0C"_s);
    box.SaveFile(textPath, RichTextBox::rtfText);
    loaded.LoadFile(textPath, RichTextBox::rtfText);
    EXPECT_EQ(loaded.Text(), u"Ni\u00f1o\n37\u00b0C"_s);

    // A plain file is no rich text: the error leaves the content as it was.
    EXPECT_THROW(loaded.LoadFile(textPath, RichTextBox::rtfRTF), richtext::RtfError);
    EXPECT_EQ(loaded.Text(), u"Ni\u00f1o\n37\u00b0C"_s);
    EXPECT_THROW(loaded.LoadFile(dir.filePath(u"missing.rtf"_s)), std::runtime_error);
    EXPECT_THROW(box.SaveFile(dir.filePath(u"no/such/folder/x.rtf"_s)), std::runtime_error);

    // Files of the old program are code page 1252.
    const QString oldPath = dir.filePath(u"old.txt"_s);
    QFile old(oldPath);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // 0xF1 and 0xB5 are single bytes for ñ and µ in that code page. Neither is valid UTF-8 where
    // it stands, so the loader can't read these bytes as UTF-8.
    old.write("Ni\xf1o 5 \xb5m");
    // Flushes the bytes to disk before the box opens the same path.
    old.close();
    loaded.LoadFile(oldPath, RichTextBox::rtfText);
    EXPECT_EQ(loaded.Text(), u"Ni\u00f1o 5 \u00b5m"_s);
}

// Builds its sample files first, then inserts good and bad ones into the same box.
TEST(RichTextBox, PictureInsertion)
{
    QTemporaryDir dir;
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(QColor(10, 120, 200));
    const QString bmp = dir.filePath(u"logo.bmp"_s);
    ASSERT_TRUE(image.save(bmp));
    const QString wmf = dir.filePath(u"logo.wmf"_s);
    {
        // The inner scope closes the file at its end, so the data is on disk before the box reads
        // it. The blocks below do the same.
        QFile f(wmf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(richtext::test::wmfWithDib(4, 4, QColor(0, 0, 255)));
    }
    // A metafile with no bitmap inside, which has to be refused although its type is accepted.
    const QString emptyWmf = dir.filePath(u"empty.wmf"_s);
    {
        QFile f(emptyWmf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(richtext::test::wmfWithoutBitmap());
    }
    // The name says JPEG but the content is text, so the extension alone mustn't decide.
    const QString notPicture = dir.filePath(u"text.jpg"_s);
    {
        QFile f(notPicture);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no picture here");
    }

    RichTextBox box;
    box.setText(u"abcdef"_s);
    select(box, 2, 2); // the picture replaces "cd"
    box.insertPictureFile(bmp);
    EXPECT_EQ(box.Text(), u"ab\ufffcef"_s);
    // The caret ends up behind the picture, at 2 + 1 = 3, so the metafile inserted next lands to
    // its right.
    EXPECT_EQ(box.SelStart(), 3);
    box.insertPictureFile(wmf);
    EXPECT_EQ(box.Text(), u"ab\ufffc\ufffcef"_s);
    EXPECT_THROW(box.insertPictureFile(emptyWmf), std::runtime_error);
    EXPECT_THROW(box.insertPictureFile(notPicture), std::runtime_error);
    EXPECT_THROW(box.insertPictureFile(dir.filePath(u"missing.png"_s)), std::runtime_error);
    // The three failed calls have neither removed nor added a character.
    EXPECT_EQ(box.Text(), u"ab\ufffc\ufffcef"_s);

    const QString rtf = box.TextRTF();
    // Both pictures are written as PNG, whether they came from a BMP or a metafile.
    EXPECT_EQ(rtf.count(u"\\pngblip"_s), 2);
    RichTextBox copy;
    copy.setTextRTF(rtf);
    EXPECT_EQ(richtext::test::describe(*copy.document()),
              richtext::test::describe(*box.document()));
}

// Copying offers both RTF and plain text, and pasting takes the RTF when it is there, so formats
// survive from box to box.
TEST(RichTextBox, ClipboardCarriesRtfPicturesAndPlainTextOnly)
{
    RichTextBox source;
    source.setTextRTF(kMixed);
    select(source, 6, 4);
    source.copy();
    // The clipboard owns this object, so it is only read here, before anything else is put on the
    // clipboard.
    const QMimeData *copied = QApplication::clipboard()->mimeData();
    EXPECT_EQ(copied->text(), u"bold"_s);
    ASSERT_TRUE(copied->hasFormat(u"text/rtf"_s));

    RichTextBox target;
    target.setText(u"[]"_s);
    // The caret stands between the brackets, so the result also shows where the pasted text went.
    target.setSelStart(1);
    target.paste();
    EXPECT_EQ(target.Text(), u"[bold]"_s);
    select(target, 1, 4);
    EXPECT_EQ(target.SelBold(), true);

    // HTML is taken as its plain text: an image it names is never loaded.
    auto *html = new QMimeData;
    html->setHtml(u"<img src=\"file:///etc/passwd\"><b>x</b>"_s);
    html->setText(u"x"_s);
    target.setSelStart(0);
    paste(target, html);
    // An image would have added U+FFFC to the text; only the "x" arrives.
    EXPECT_EQ(target.Text(), u"x[bold]"_s);

    auto *picture = new QMimeData;
    QImage image(5, 5, QImage::Format_RGB32);
    image.fill(Qt::green);
    picture->setImageData(image);
    target.setSelStart(0);
    paste(target, picture);
    // Image data with no text becomes one picture, a single U+FFFC at the caret.
    EXPECT_EQ(target.Text(), u"\ufffcx[bold]"_s);
}

} // namespace
