// Writing a document as RTF and reading it back gives the same document.
#include "DocDump.h"
#include "platform/richtext/Document.h"
#include "platform/richtext/Pictures.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "support/QtPrinters.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using richtext::Document;

namespace {

// A format with an explicit family and size, so that a run's look doesn't rest on the document's
// default font.
QTextCharFormat fmt(const QString &family, double size)
{
    QTextCharFormat f;
    f.setFontFamilies({family});
    f.setFontPointSize(size);
    return f;
}

// Paints the top left quarter red and the bottom right quarter blue on white, so a mirrored or
// turned picture would differ from the original.
QImage testPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(0, 0, w / 2, h / 2, QColor(200, 30, 40));
    // Subtracting the half gives the remainder its full size for odd measures: at 3 by 7 the blue
    // part starts at (1, 3) and is 2 by 4.
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, QColor(10, 90, 220));
    return image;
}

// The image is stored in the document, and the text refers to it by the name that addPicture
// returns. The width and height are the displayed size, which may differ from the image's own
// pixels.
void insertPicture(QTextDocument &doc, QTextCursor &c, const QImage &image, double w, double h)
{
    QTextImageFormat f;
    f.setName(richtext::addPicture(doc, image));
    f.setWidth(w);
    f.setHeight(h);
    c.insertImage(f);
}

// Inserts a table and labels each cell with its row and column from 1, such as "2.3", so a lost or
// swapped cell shows up in the text. The cursor is passed by reference and ends up in the first
// cell, so a caller that goes on behind the table has to move it out.
QTextTable *table(QTextCursor &c, int rows, int cols, double colWidth)
{
    QTextTableFormat tf;
    QList<QTextLength> widths;
    for (int i = 0; i < cols; ++i) {
        widths.append(QTextLength(QTextLength::FixedLength, colWidth));
    }
    tf.setColumnWidthConstraints(widths);
    tf.setBorder(0);
    // 7.2 pixels are 108 twips at 15 twips to the pixel, a whole number in RTF's unit.
    tf.setCellPadding(7.2);
    QTextTable *t = c.insertTable(rows, cols, tf);
    for (int r = 0; r < rows; ++r) {
        for (int col = 0; col < cols; ++col) {
            // A fresh cursor for each cell leaves the caller's cursor alone.
            t->cellAt(r, col).firstCursorPosition().insertText(
                QString::number(r + 1) + u'.' + QString::number(col + 1), fmt(u"Arial"_s, 10));
        }
    }
    return t;
}

// One document to send through RTF and back. The builder gets a fresh document that already has
// its default font.
struct RoundTripCase
{
    // Shown by SCOPED_TRACE when the case fails, since all cases run inside one test.
    const char *name;
    std::function<void(QTextDocument &)> build;
};

// Each entry builds its document through Qt's own cursor calls, so the expected result never
// passes through the RTF reader. An entry added here is picked up by the test's loop with no other
// change.
const RoundTripCase kCases[] = {
    {"empty document", [](QTextDocument &) {}},
    {"spaces and tabs kept",
     [](QTextDocument &d) {
         // Leading, doubled and trailing spaces are the ones a reader could drop or merge, above
         // all next to a tab or at the end of the paragraph.
         QTextCursor(&d).insertText(u"  two  spaces\tand a tab   \t end  "_s, fmt(u"Arial"_s, 11));
     }},
    {"every character format",
     [](QTextDocument &d) {
         QTextCursor c(&d);
         c.insertText(u"plain "_s, fmt(u"Arial"_s, 12));
         auto f = fmt(u"Arial"_s, 12);
         f.setFontWeight(QFont::Bold);
         c.insertText(u"bold "_s, f);
         // Starts from a new format, not the previous one, so that bold doesn't carry over into
         // the italic run. The same reset comes before each new group below.
         f = fmt(u"Courier New"_s, 9);
         f.setFontItalic(true);
         c.insertText(u"italic "_s, f);
         for (const auto ul : {QTextCharFormat::SingleUnderline,
                               QTextCharFormat::DotLine,
                               QTextCharFormat::DashUnderline,
                               QTextCharFormat::WaveUnderline}) {
             // Sizes in RTF are counted in half points, so 8.5 is written as 17.
             f = fmt(u"Times New Roman"_s, 8.5);
             f.setUnderlineStyle(ul);
             c.insertText(u"under "_s, f);
         }
         // Half a point is 1 in that unit, the smallest size above zero that it can express.
         f = fmt(u"Arial"_s, 0.5);
         f.setFontStrikeOut(true);
         c.insertText(u"strike "_s, f);
         f = fmt(u"Arial"_s, 12);
         f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
         c.insertText(u"sup"_s, f);
         // Replaces the superscript in the same format; the two values exclude each other.
         f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
         c.insertText(u"sub"_s, f);
         f = fmt(u"Arial"_s, 12);
         // Qt takes this offset as a percentage, not a distance, so the value has to survive a
         // conversion in both directions.
         f.setBaselineOffset(25);
         c.insertText(u"raised"_s, f);
         f.setBaselineOffset(-25);
         c.insertText(u"lowered"_s, f);
         f = fmt(u"Arial"_s, 72);
         f.setFontCapitalization(QFont::AllUppercase);
         c.insertText(u"caps"_s, f);
         f.setFontCapitalization(QFont::SmallCaps);
         c.insertText(u"small"_s, f);
         f = fmt(u"Arial"_s, 10);
         f.setForeground(QColor(102, 102, 102));
         c.insertText(u"grey "_s, f);
         // The grey text colour is still set, so this run has both a foreground and a background.
         f.setBackground(QColor(255, 255, 0));
         c.insertText(u"marked"_s, f);
     }},
    {"paragraph formats",
     [](QTextDocument &d) {
         QTextCursor c(&d);
         const Qt::Alignment aligns[]
             = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
         bool first = true;
         for (const auto a : aligns) {
             QTextBlockFormat bf;
             bf.setAlignment(a);
             // A new document already holds one empty paragraph. The first round formats that one;
             // inserting a block there would leave an empty paragraph on top.
             if (first) {
                 c.setBlockFormat(bf);
             } else {
                 c.insertBlock(bf);
             }
             first = false;
             c.insertText(u"aligned paragraph"_s, fmt(u"Arial"_s, 10));
         }
         QTextBlockFormat bf;
         // At 15 twips to the pixel these are whole numbers: 48 is 720, 24 is 360 and the spacing
         // of 8 and 12 is 120 and 180.
         bf.setLeftMargin(48);
         bf.setRightMargin(24);
         // A negative indent pulls the first line out to the left of the margin, so the sign has
         // to survive too.
         bf.setTextIndent(-24);
         bf.setTopMargin(8);
         bf.setBottomMargin(12);
         // Here 115 is a percentage of the normal line height, while the 16 and 20 below are
         // pixels. The kind of height has to come back along with the number.
         bf.setLineHeight(115, QTextBlockFormat::ProportionalHeight);
         // Three kinds of stop, with 200 listed before 150, so the case also covers a list that
         // isn't in ascending order.
         bf.setTabPositions({QTextOption::Tab(96, QTextOption::LeftTab),
                             QTextOption::Tab(200, QTextOption::RightTab),
                             QTextOption::Tab(150, QTextOption::CenterTab)});
         c.insertBlock(bf);
         c.insertText(u"indented\twith\ttabs"_s, fmt(u"Arial"_s, 10));
         QTextBlockFormat fixed;
         fixed.setLineHeight(16, QTextBlockFormat::FixedHeight);
         c.insertBlock(fixed);
         c.insertText(u"fixed line height"_s, fmt(u"Arial"_s, 10));
         QTextBlockFormat minimum;
         minimum.setLineHeight(20, QTextBlockFormat::MinimumHeight);
         // Direction is a property of the paragraph, so it is tested here on Latin text as well.
         minimum.setLayoutDirection(Qt::RightToLeft);
         c.insertBlock(minimum);
         c.insertText(u"at least, right to left"_s, fmt(u"Arial"_s, 10));
     }},
    {"empty paragraphs keep their mark size",
     [](QTextDocument &d) {
         QTextCursor c(&d);
         c.insertText(u"above"_s, fmt(u"Arial"_s, 12));
         // An empty paragraph has no characters to carry a size. The size sits in the block's
         // character format, the second argument, and decides how tall the blank line is.
         c.insertBlock(QTextBlockFormat(), fmt(u"Arial"_s, 2));
         c.insertBlock(QTextBlockFormat(), fmt(u"Arial"_s, 0.5));
         c.insertBlock(QTextBlockFormat(), fmt(u"Arial"_s, 9));
         c.insertText(u"below"_s, fmt(u"Arial"_s, 9));
         // Ends the document on an empty paragraph, which must be neither lost nor doubled.
         c.insertBlock(QTextBlockFormat(), fmt(u"Arial"_s, 9));
     }},
    {"bullets and numbering",
     [](QTextDocument &d) {
         QTextCursor c(&d);
         c.insertText(u"intro"_s, fmt(u"Arial"_s, 10));
         const QTextListFormat::Style styles[] = {QTextListFormat::ListDisc,
                                                  QTextListFormat::ListCircle,
                                                  QTextListFormat::ListSquare,
                                                  QTextListFormat::ListDecimal,
                                                  QTextListFormat::ListLowerAlpha,
                                                  QTextListFormat::ListUpperAlpha,
                                                  QTextListFormat::ListLowerRoman,
                                                  QTextListFormat::ListUpperRoman};
         for (const auto style : styles) {
             c.insertBlock();
             QTextListFormat lf;
             lf.setStyle(style);
             // One list is indented a level deeper than its neighbours, so the level has to be
             // kept for each list separately.
             lf.setIndent(style == QTextListFormat::ListLowerAlpha ? 2 : 1);
             // Turns the paragraph just inserted into the first item of a new list, which also
             // takes it out of the list above.
             QTextList *list = c.createList(lf);
             c.insertText(u"first"_s, fmt(u"Arial"_s, 10));
             c.insertBlock();
             c.insertText(u"second"_s, fmt(u"Arial"_s, 10));
             list->add(c.block());
         }
         // Two lists of one style side by side stay two lists.
         for (int i = 0; i < 2; ++i) {
             c.insertBlock();
             QTextListFormat lf;
             lf.setStyle(QTextListFormat::ListDecimal);
             // A separate list for each round, so both items are numbered 1. Merged into one list
             // they would read 1 and 2.
             c.createList(lf);
             c.insertText(u"restart"_s, fmt(u"Arial"_s, 10));
         }
         // The empty block format takes the new paragraph out of the list; without it, "outro"
         // would inherit the format and become another item.
         c.insertBlock(QTextBlockFormat());
         c.insertText(u"outro"_s, fmt(u"Arial"_s, 10));
     }},
    {"table 1x1",
     [](QTextDocument &d) {
         QTextCursor c(&d);
         c.insertText(u"before"_s, fmt(u"Arial"_s, 10));
         // Nothing is written after the table, so the document ends with it and the empty
         // paragraph that Qt keeps behind a table.
         table(c, 1, 1, 100);
     }},
    {"table 2x2 centred with borders, text after",
     [](QTextDocument &d) {
         QTextCursor c(&d);
         c.insertText(u"before"_s, fmt(u"Arial"_s, 10));
         // The width is 3500 twips, about 233.33 pixels, so a column width that isn't a whole
         // number of pixels must come back the same.
         QTextTable *t = table(c, 2, 2, 3500.0 / 15);
         // Changes a copy of the current format and sets it back, which keeps the column widths
         // and the padding from the helper.
         QTextTableFormat tf = t->format();
         tf.setAlignment(Qt::AlignHCenter);
         tf.setBorder(2);
         // 2.4 pixels are 36 twips.
         tf.setLeftMargin(2.4);
         t->setFormat(tf);
         // The position after the table's last one is the first outside it. Without this move,
         // "after" would go into the first cell.
         c.setPosition(t->lastPosition() + 1);
         c.insertText(u"after"_s, fmt(u"Arial"_s, 10));
     }},
    {"table 22x22",
     [](QTextDocument &d) {
         QTextCursor c(&d);
         // 484 cells, to check that a large table keeps its rows and columns.
         table(c, 22, 22, 20);
     }},
    {"table cells with paragraphs, formats, lists and a picture",
     [](QTextDocument &d) {
         QTextCursor c(&d);
         QTextTable *t = table(c, 2, 3, 80);
         // Behind the label already in the cell, which therefore reads "1.2 bold", with two
         // formats in one paragraph.
         QTextCursor cell = t->cellAt(0, 1).lastCursorPosition();
         auto bold = fmt(u"Arial"_s, 14);
         bold.setFontWeight(QFont::Bold);
         cell.insertText(u" bold"_s, bold);
         QTextBlockFormat centred;
         centred.setAlignment(Qt::AlignHCenter);
         // The centring applies to the cell's second paragraph only; the first keeps its own
         // alignment.
         cell.insertBlock(centred);
         cell.insertText(u"second paragraph"_s, fmt(u"Arial"_s, 10));
         QTextCursor pic = t->cellAt(1, 2).lastCursorPosition();
         // An image of 6 by 4 pixels shown at 30 by 20, so stored size and shown size have to be
         // kept apart.
         insertPicture(d, pic, testPicture(6, 4), 30, 20);
         QTextCursor listed = t->cellAt(1, 0).lastCursorPosition();
         QTextListFormat lf;
         lf.setStyle(QTextListFormat::ListDisc);
         // Makes the paragraph with the label "2.1" a bullet item, so the list lies entirely
         // inside one cell.
         listed.createList(lf);
     }},
    {"two tables with a paragraph between",
     [](QTextDocument &d) {
         QTextCursor c(&d);
         QTextTable *t = table(c, 2, 2, 60);
         // Leaves the first table, so that "between" separates the two and they stay two tables of
         // different shape.
         c.setPosition(t->lastPosition() + 1);
         c.insertText(u"between"_s, fmt(u"Arial"_s, 10));
         table(c, 3, 1, 90);
     }},
    {"tables inside cells, two deep, between paragraphs",
     [](QTextDocument &d) {
         QTextCursor c(&d);
         QTextTable *outer = table(c, 2, 2, 150);
         QTextCursor cell = outer->cellAt(0, 1).lastCursorPosition();
         cell.insertBlock();
         QTextTable *inner = table(cell, 2, 3, 40);
         // This is behind the inner table but still inside the outer cell, so the cell holds text,
         // a table and more text, in that order.
         cell.setPosition(inner->lastPosition() + 1);
         cell.insertText(u"below inner"_s, fmt(u"Arial"_s, 10));
         // The inner table's last cell gets a table of its own, which makes three tables one
         // inside the other.
         QTextCursor deepest = inner->cellAt(1, 2).lastCursorPosition();
         table(deepest, 1, 1, 20);
         QTextCursor first = outer->cellAt(1, 0).firstCursorPosition();
         // At the start of the cell, so this table comes before the label, unlike the one inserted
         // above.
         table(first, 1, 2, 30);
     }},
    {"merged cells across, down and both",
     [](QTextDocument &d) {
         QTextCursor c(&d);
         QTextTable *t = table(c, 4, 4, 60);
         // The arguments are row, column, number of rows and number of columns. This joins three
         // cells of the top row; the next calls join rows 1 to 3 of column 0, and then the 2 by 2
         // block from row 1, column 1. None of them overlap.
         t->mergeCells(0, 0, 1, 3);
         t->mergeCells(1, 0, 3, 1);
         t->mergeCells(1, 1, 2, 2);
         // The bottom right cell is in none of the merges, and it takes a nested table with a
         // merge of its own.
         QTextCursor cell = t->cellAt(3, 3).firstCursorPosition();
         QTextTable *inner = table(cell, 2, 2, 20);
         inner->mergeCells(0, 0, 2, 1);
     }},
    {"pictures inline",
     [](QTextDocument &d) {
         QTextCursor c(&d);
         c.insertText(u"logo "_s, fmt(u"Arial"_s, 10));
         insertPicture(d, c, testPicture(8, 8), 71, 82);
         // The same picture again, right next to the first: the two must stay two characters, each
         // with its own size.
         insertPicture(d, c, testPicture(8, 8), 71, 82);
         c.insertText(u" text"_s, fmt(u"Arial"_s, 10));
         c.insertBlock();
         // A picture alone in its paragraph, shown at its own size, with odd measures.
         insertPicture(d, c, testPicture(3, 7), 3, 7);
     }},
    {"non-Latin text and special characters",
     [](QTextDocument &d) {
         QTextCursor c(&d);
         // These characters all exist in code page 1252, where one byte is enough for each.
         c.insertText(u"Ni\u00f1o 37\u00b0C 5 \u00b5m \u20ac \u201cq\u201d \u2014 "_s,
                      fmt(u"Arial"_s, 10));
         // Greek, Cyrillic and Japanese lie outside that code page, and the emoji lies above
         // U+FFFF, so it takes two UTF-16 units.
         c.insertText(u"\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac "
                      u"\u0440\u0443\u0441\u0441\u043a\u0438\u0439 "
                      u"\u65e5\u672c\u8a9e \U0001F600"_s,
                      fmt(u"Arial"_s, 10));
         // Each of these looks like an ordinary space, hyphen or break but is a different
         // character. U+2028 breaks the line inside the paragraph and must not come back as a new
         // paragraph.
         c.insertText(u"non\u00a0breaking soft\u00adhyphen no\u2011break line\u2028break"_s,
                      fmt(u"Arial"_s, 10));
         // Braces and the backslash are RTF syntax and have to be escaped to survive as text.
         c.insertText(u" braces {x} back\\slash 'quote' `tick`"_s, fmt(u"Arial"_s, 10));
         QTextBlockFormat rtl;
         rtl.setLayoutDirection(Qt::RightToLeft);
         c.insertBlock(rtl);
         c.insertText(u"\u0627\u0644\u0639\u0631\u0628\u064a\u0629"_s, fmt(u"Arial"_s, 12));
     }},
    {"mixed formats in one paragraph",
     [](QTextDocument &d) {
         QTextCursor c(&d);
         // The family alternates, so no two neighbours have the same format and all 12 runs stay
         // separate. Sizes go from 8 to 13.5 in half-point steps.
         for (int i = 0; i < 12; ++i) {
             auto f = fmt(i % 2 ? u"Arial"_s : u"Courier New"_s, 8 + i * 0.5);
             f.setFontWeight(i % 3 == 0 ? QFont::Bold : QFont::Normal);
             f.setFontItalic(i % 4 == 0);
             if (i % 5 == 0) {
                 // Reached for 0, 5 and 10, giving for example (100, 0, 155) at 5. The other runs
                 // set no colour, so a colour must not leak into the next run.
                 f.setForeground(QColor(i * 20, 0, 255 - i * 20));
             }
             c.insertText(u"run"_s + QString::number(i) + u' ', f);
         }
     }},
};

// Compares descriptions before and after the trip, then repeats the trip by hand to check the
// plain text, the length and the RTF itself.
TEST(RtfRoundTrip, WriteThenReadGivesTheSameDocument)
{
    for (const auto &tc : kCases) {
        SCOPED_TRACE(tc.name);
        Document doc;
        doc.setDefaultFont(QFont(u"Arial"_s, 10));
        tc.build(doc);
        // Taken before anything is written, so it describes the document as it was built.
        const QString before = richtext::test::describe(doc);
        EXPECT_EQ(richtext::test::describeRoundTrip(doc), before);
        Document back;
        // The new document gets the same default font, so that text or paragraphs without a font
        // of their own are compared on equal terms.
        back.setDefaultFont(doc.defaultFont());
        richtext::readRtf(richtext::writeRtf(doc), back);
        EXPECT_EQ(back.toPlainText(), doc.toPlainText());
        EXPECT_EQ(back.characterCount(), doc.characterCount());
        // A second trip changes nothing either: the writer's output is stable.
        EXPECT_EQ(richtext::writeRtf(back), richtext::writeRtf(doc));
    }
}

// The RTF is held as a string of ASCII characters, with everything else written as escapes.
TEST(RtfRoundTrip, OutputIsPlainAsciiWithEscapes)
{
    Document doc;
    QTextCursor(&doc).insertText(u"Ni\u00f1o \u20ac \u65e5 \U0001F600 {\\}"_s);
    const QString rtf = richtext::writeRtf(doc);
    for (const QChar c : rtf) {
        // ASSERT stops at the first bad character and doesn't report each one.
        ASSERT_LT(c.unicode(), 0x80) << "non-ASCII character in RTF";
    }
    EXPECT_TRUE(rtf.contains(u"Ni\\'f1o \\'80 \\u26085? \\u-10179?\\u-8704? \\{\\\\\\}"_s))
        << rtf.toStdString();
}

// Given a cursor instead of a document, the writer puts out only what the cursor has selected,
// with its formats.
TEST(RtfRoundTrip, SelectionIsWrittenAlone)
{
    Document doc;
    QTextCursor c(&doc);
    c.insertText(u"one "_s);
    auto bold = fmt(u"Arial"_s, 10);
    bold.setFontWeight(QFont::Bold);
    c.insertText(u"two"_s, bold);
    c.insertText(u" three"_s);
    // "one " takes positions 0 to 3, so 4 to 7 is exactly "two". The first call sets the anchor,
    // and the second moves the position and keeps the anchor there.
    c.setPosition(4);
    c.setPosition(7, QTextCursor::KeepAnchor);
    Document part;
    richtext::readRtf(richtext::writeRtf(c), part);
    EXPECT_EQ(part.toPlainText(), u"two"_s);
    // Reads the first run of the first paragraph, to see that the weight came along with the text.
    EXPECT_EQ(part.begin().begin().fragment().charFormat().fontWeight(), QFont::Bold);
}

} // namespace
