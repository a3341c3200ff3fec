// Drawing a document region by region into pages: whole lines, in order, and a
// page loop that always ends.
#include "platform/richtext/RegionRenderer.h"

#include "platform/richtext/Document.h"
#include "platform/richtext/Pictures.h"
#include "support/QtPrinters.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextTable>

#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;
using richtext::Document;
using richtext::RegionRenderer;

namespace {

// Lines of 300 twips, so a region of 12000 twips holds exactly 40 of them.
constexpr double kLineUnits = 20;
// The body area in twips, the same whatever the device's resolution. Its offset of 1400 gives the
// page its margins, as the PDF writer's own are set to zero. The height must stay 40 times the
// line height, or the page counts expected below change.
const QRect kBody(1400, 1400, 9000, 12000);

QTextBlockFormat fixedLine()
{
    QTextBlockFormat bf;
    bf.setLineHeight(kLineUnits, QTextBlockFormat::FixedHeight);
    return bf;
}

// 45 lines, a table of 4 one-line rows, then 50 lines: 99 lines, three pages.
void buildThreePages(QTextDocument &doc)
{
    QTextCharFormat cf;
    cf.setFontFamilies({u"Arial"_s});
    cf.setFontPointSize(10);
    QTextCursor c(&doc);
    // A new document already has one empty block. It gets its format here, because only later
    // blocks get theirs from insertBlock.
    c.setBlockFormat(fixedLine());
    int line = 1;
    // Writes the next numbered line, into the current block when first is true and into a new one
    // otherwise. The counter is shared by both loops, so the numbers go on after the table with
    // 046. They are padded to three digits to match the pattern used on the PDF's text.
    const auto paragraph = [&](bool first) {
        if (!first) {
            c.insertBlock(fixedLine());
        }
        c.insertText(
            u"Line "_s + QString::number(line++).rightJustified(3, u'0') + u" of the result"_s, cf);
    };
    for (int i = 0; i < 45; ++i) {
        paragraph(i == 0);
    }
    c.insertBlock(fixedLine());
    QTextTableFormat tf;
    // With no border, padding, spacing or margin a table row is exactly as high as one line of
    // text. Any of them would shift the breaks on the second page.
    tf.setBorder(0);
    tf.setCellPadding(0);
    tf.setCellSpacing(0);
    tf.setMargin(0);
    tf.setColumnWidthConstraints(
        {QTextLength(QTextLength::FixedLength, 200), QTextLength(QTextLength::FixedLength, 200)});
    QTextTable *t = c.insertTable(4, 2, tf);
    for (int r = 0; r < 4; ++r) {
        for (int col = 0; col < 2; ++col) {
            QTextCursor cc = t->cellAt(r, col).firstCursorPosition();
            // Each cell starts with a block of its own, which doesn't take the fixed height from
            // the text around the table.
            cc.setBlockFormat(fixedLine());
            cc.insertText(
                u"Row "_s + QString::number(r + 1) + u" cell "_s + QString::number(col + 1), cf);
        }
    }
    c.setPosition(t->lastPosition() + 1);
    c.setBlockFormat(fixedLine());
    for (int i = 0; i < 50; ++i) {
        paragraph(i == 0);
    }
}

// Returns the text of a PDF as pdftotext prints it; the "-" argument sends it to standard output,
// with a form feed after each page. If the program can't be started the result is empty, so the
// tests look for it first.
QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    // -1 waits without a time limit.
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Finds the page breaks twice, by measuring and by drawing, and demands the same positions from
// both. The drawn file is then read back with a separate program to see which lines landed on
// which page.
TEST(RegionRenderer, ThreePagesToPdfInOrderWithNoLineCut)
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    Document doc;
    buildThreePages(doc);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"result.pdf"_s);
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(1200);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    RegionRenderer renderer(doc);
    const int length = RegionRenderer::textLength(doc);

    // The page count first, by measuring only, as the paper print does.
    int measuredPages = 0;
    std::vector<int> measured;
    // Each call returns the position where the next page starts, and the loop ends when that
    // reaches the text's length.
    for (int pos = 0; pos < length; ++measuredPages) {
        pos = renderer.measure(writer, kBody, pos);
        measured.push_back(pos);
    }
    QPainter painter(&writer);
    std::vector<int> drawn;
    for (int pos = 0; pos < length;) {
        // The writer already has its first page open, so a new one is asked for only before the
        // second and later draws: three pages take two calls. Calling it after each draw would
        // leave a blank page at the end.
        if (!drawn.empty()) {
            writer.newPage();
        }
        pos = renderer.draw(painter, kBody, pos);
        drawn.push_back(pos);
    }
    // Ending the painter finishes the PDF file, so this has to come before pdfText reads it.
    painter.end();
    EXPECT_EQ(measuredPages, 3);
    EXPECT_EQ(drawn, measured);

    const QString text = pdfText(path);
    // The form feed after the last page would leave an empty fourth part, which SkipEmptyParts
    // drops.
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 3);
    static const QRegularExpression linePattern(u"Line (\\d{3}) of the result"_s);
    std::vector<int> seen;
    std::vector<int> perPage;
    for (const QString &page : pages) {
        int count = 0;
        auto it = linePattern.globalMatch(page);
        while (it.hasNext()) {
            seen.push_back(it.next().captured(1).toInt());
            ++count;
        }
        perPage.push_back(count);
    }
    std::vector<int> expected(95);
    for (int i = 0; i < 95; ++i) {
        expected[i] = i + 1;
    }
    EXPECT_EQ(seen, expected); // every line once, in order: none cut, none twice
    EXPECT_EQ(perPage, (std::vector<int>{40, 36, 19}));
    // The table's rows stay whole and on the second page, between lines 45 and 46.
    EXPECT_EQ(pages[1].count(u"Row "_s), 8);
    EXPECT_LT(pages[1].indexOf(u"Line 040"_s), pages[1].indexOf(u"Row 1 cell 1"_s));
    EXPECT_LT(pages[1].indexOf(u"Row 4 cell 2"_s), pages[1].indexOf(u"Line 046"_s));
}

// Checks breaks inside a paragraph. Every word has its own number, so a line lost at a page break
// shows as a gap and a line drawn twice as a repeat.
TEST(RegionRenderer, LongParagraphsBreakBetweenLines)
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    // Three paragraphs of numbered words that wrap over several pages.
    Document doc;
    QTextCharFormat cf;
    cf.setFontFamilies({u"Arial"_s});
    cf.setFontPointSize(11);
    QTextCursor c(&doc);
    // Counts on through all three paragraphs, giving 1 to 1200; four digits are enough for the
    // pattern.
    int word = 1;
    for (int p = 0; p < 3; ++p) {
        if (p > 0) {
            c.insertBlock();
        }
        QString text;
        for (int i = 0; i < 400; ++i) {
            text += u"w"_s + QString::number(word++).rightJustified(4, u'0') + u' ';
        }
        c.insertText(text, cf);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(u"long.pdf"_s);
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    RegionRenderer renderer(doc);
    QPainter painter(&writer);
    int pages = 0;
    for (int pos = 0; pos < RegionRenderer::textLength(doc); ++pages) {
        if (pages > 0) {
            writer.newPage();
        }
        pos = renderer.draw(painter, QRect(1400, 1400, 9000, 7000), pos);
    }
    painter.end();
    // Only a lower bound, because the wrapping and so the page count depend on the font found on
    // the machine.
    EXPECT_GE(pages, 3);
    static const QRegularExpression wordPattern(u"w(\\d{4})"_s);
    std::vector<int> seen;
    auto it = wordPattern.globalMatch(pdfText(path));
    while (it.hasNext()) {
        seen.push_back(it.next().captured(1).toInt());
    }
    std::vector<int> expected(1200);
    for (int i = 0; i < 1200; ++i) {
        expected[i] = i + 1;
    }
    EXPECT_EQ(seen, expected);
}

// A caller's page loop ends only if each call moves the position forward or returns the end. These
// are the inputs where that is hardest to keep: regions without size, starts outside the text, an
// empty document and content higher than a page.
TEST(RegionRenderer, LoopsAlwaysEnd)
{
    QImage device(800, 800, QImage::Format_ARGB32);
    device.setDotsPerMeterX(3780); // 96 dpi
    device.setDotsPerMeterY(3780);
    Document doc;
    buildThreePages(doc);
    RegionRenderer renderer(doc);
    const int length = RegionRenderer::textLength(doc);

    // With no room for even one line the answer is the end of the text, not the start position,
    // which would repeat for ever.
    EXPECT_EQ(renderer.measure(device, QRect(0, 0, 9000, 0), 0), length); // no height
    EXPECT_EQ(renderer.measure(device, QRect(0, 0, 0, 9000), 0), length); // no width
    EXPECT_EQ(renderer.measure(device, kBody, length), length);           // at the end
    // A start past the end comes back as the length itself, not as the larger value passed in.
    EXPECT_EQ(renderer.measure(device, kBody, length + 50), length);
    EXPECT_GT(renderer.measure(device, kBody, -10), 0);

    Document empty;
    RegionRenderer none(empty);
    EXPECT_EQ(none.measure(device, kBody, 0), 0);

    // A picture taller than the region is drawn cut and passed, so the loop goes on.
    Document tall;
    QTextCursor c(&tall);
    c.insertText(u"above"_s);
    c.insertBlock();
    QTextImageFormat f;
    f.setName(richtext::addPicture(tall, QImage(10, 10, QImage::Format_RGB32)));
    f.setWidth(50);
    // At 15 twips a unit the picture is 30000 twips high, ten times the region it is drawn into.
    f.setHeight(2000);
    c.insertImage(f);
    c.insertBlock();
    c.insertText(u"below"_s);
    RegionRenderer tallRenderer(tall);
    const int tallLength = RegionRenderer::textLength(tall);
    QPainter painter(&device);
    int pages = 0;
    // The limit of 100 pages keeps a fault from hanging the test run; the ASSERT below stops even
    // earlier, at the first draw that makes no progress.
    for (int pos = 0; pos < tallLength && pages < 100; ++pages) {
        const int next = tallRenderer.draw(painter, QRect(0, 0, 6000, 3000), pos);
        ASSERT_GT(next, pos);
        pos = next;
    }
    EXPECT_EQ(pages, 3); // "above"; the picture alone; "below"
}

// Uses one renderer before and after an edit, so a layout kept from the first call must not answer
// the second.
TEST(RegionRenderer, FollowsChangesOfTheDocument)
{
    QImage device(800, 800, QImage::Format_ARGB32);
    Document doc;
    QTextCursor c(&doc);
    c.setBlockFormat(fixedLine());
    c.insertText(u"one"_s);
    RegionRenderer renderer(doc);
    // 300 twips is exactly one line of fixedLine().
    const QRect oneLine(0, 0, 6000, 300);
    EXPECT_EQ(renderer.measure(device, oneLine, 0), RegionRenderer::textLength(doc));
    c.insertBlock(fixedLine());
    c.insertText(u"two"_s);
    // The letters of "one" take positions 0 to 2 and the paragraph separator takes 3.
    EXPECT_EQ(renderer.measure(device, oneLine, 0), 4); // the second block starts at 4
    // The renderer must still work after release(), giving the right end for the second line
    // without being built anew.
    renderer.release();
    EXPECT_EQ(renderer.measure(device, oneLine, 4), RegionRenderer::textLength(doc));
}

// Each print goes to a printer of its own: a renderer kept from one page to the
// next draws on each new device what a new renderer would, from the layout it
// kept while the resolution stays (the old device gone), and laid out again
// when it changes. The document holds wrapped text in two weights and a picture.
TEST(RegionRenderer, DrawsOnEachNewDeviceWhatANewRendererWould)
{
    Document doc;
    QTextCursor c(&doc);
    QTextCharFormat bold;
    bold.setFontFamilies({u"Arial"_s});
    bold.setFontPointSize(10);
    bold.setFontWeight(QFont::Bold);
    // A copy that differs only in weight, so the font changes in the middle of a line.
    QTextCharFormat plain = bold;
    plain.setFontWeight(QFont::Normal);
    c.insertText(u"IMPRESSION: "_s, bold);
    c.insertText(u"the lungs are clear and the heart is of normal size; no effusion, no focal"
                 u" consolidation, and the bones are intact."_s,
                 plain);
    c.insertBlock();
    QImage picture(40, 30, QImage::Format_RGB32);
    // A new QImage has undefined pixels; without the fill the picture's content would not be
    // known.
    picture.fill(QColor(0, 105, 120));
    QTextImageFormat f;
    f.setName(richtext::addPicture(doc, picture));
    f.setWidth(40);
    f.setHeight(30);
    c.insertImage(f);
    // The region ends at 4300 twips across and 3300 down, just inside the three-inch page of 4320
    // twips.
    const QRect region(300, 300, 4000, 3000);
    // Makes a white page three inches square at the given resolution. QImage wants dots per metre,
    // so 96 dpi becomes 3780 and 144 becomes 5669. The fill matters because whole images are
    // compared later.
    const auto page = [](int dpi) {
        QImage image(dpi * 3, dpi * 3, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        image.fill(Qt::white);
        return image;
    };
    // Draws one page from the start and lets go of the device. The order counts: the painter ends
    // first, then detach() runs while the image still exists.
    const auto draw = [&](RegionRenderer &r, QImage &device) {
        QPainter painter(&device);
        const int next = r.draw(painter, region, 0);
        painter.end();
        r.detach();
        return next;
    };
    RegionRenderer kept(doc);
    // Covers a repeated resolution (96, 96, 96), a change, a repeat at the new one, and the way
    // back to the first.
    const int dpis[] = {96, 96, 96, 144, 144, 96};
    for (const int dpi : dpis) {
        // Held by pointer so that the image is destroyed at the end of each round; the kept
        // renderer then meets a new device with the old one gone.
        auto mine = std::make_unique<QImage>(page(dpi));
        QImage fresh = page(dpi);
        RegionRenderer once(doc);
        EXPECT_EQ(draw(kept, *mine), draw(once, fresh)) << dpi;
        // Compares every pixel, so text laid out for another resolution shows up even when the
        // returned position is the same.
        EXPECT_EQ(*mine, fresh) << dpi;
        EXPECT_NE(fresh, page(dpi)) << dpi; // something was drawn
    }
}

} // namespace
