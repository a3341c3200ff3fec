// Painting laid-out pages.
#include "platform/reporting/Document.h"

#include "platform/reporting/Error.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>

using namespace Qt::StringLiterals;

namespace reporting {

namespace {

// The number or bullet of a list item before its first line, where the
// document layout puts it, for an item whose lines a page break parts.
void paintListMarker(QPainter &p, const QTextBlock &block, QPointF origin)
{
    const QTextLine first = block.layout()->lineAt(0);
    const QFont font = block.charFormat().font();
    const QFontMetricsF fm(font);
    const QString marker = block.textList()->itemText(block);
    // The marker ends one blank's width to the left of the first line's text.
    const double right = origin.x() + first.x() - fm.horizontalAdvance(u' ');
    // An empty marker text means a bullet: a filled dot a third of the font's height across,
    // centred on the first line.
    if (marker.isEmpty()) {
        const double size = fm.height() / 3;
        const QRectF dot(
            right - size, origin.y() + first.y() + (first.height() - size) / 2, size, size);
        p.save();
        p.setBrush(Qt::black);
        p.drawEllipse(dot);
        p.restore();
        return;
    }
    p.save();
    p.setFont(font);
    // Text is placed by its baseline, hence the ascent. Subtracting the marker's width aligns
    // markers on the right, so "9." and "10." end at the same place.
    p.drawText(
        QPointF(right - fm.horizontalAdvance(marker), origin.y() + first.y() + first.ascent()),
        marker);
    p.restore();
}

// The part of a rich text that a cell holds on this page (the lines from
// richTops.first() to the bottom of the last), drawn with its first line's top
// at top. Every line is drawn once: the document layout draws the blocks and
// tables that lie wholly in the part, with their lists, borders and shading;
// a paragraph that a page break cuts is drawn line by line, so that no line
// of it stands on the page hidden under a clip, where a PDF's text would still
// hold it.
void paintRichPart(QPainter &p, const Cell &c, double top)
{
    const QTextDocument &doc = *c.rich;
    QAbstractTextDocumentLayout *layout = doc.documentLayout();
    const double from = c.richTops.first();
    const double to = c.richTops.last() + c.richHeights.last();
    // Tolerance in points for comparing positions, so that rounding does not push a line out of
    // its part.
    constexpr double kSlack = 0.25;
    // A line's glyphs may reach past the room it takes (its height is rounded
    // up, or fixed below the font's own): the layout would draw a neighbour's
    // line that reaches into a clip, so the clips keep clear by that much.
    double reach = 1.0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (int i = 0; b.layout() != nullptr && i < b.layout()->lineCount(); ++i) {
            const QTextLine line = b.layout()->lineAt(i);
            reach = std::max(reach, line.height() - richLineHeight(b, line) + 0.5);
        }
    }
    // Both edges must lie within the part. For a part from 100 to 200, a line from 99.8 to 112
    // belongs to it and one from 195 to 207 does not.
    const auto inPart = [&](double lineTop, double lineBottom) {
        return lineTop >= from - kSlack && lineBottom <= to + kSlack;
    };
    p.save();
    // Set before the translation, so it is in page coordinates. It leaves one point above and
    // below the part for glyphs that reach out.
    p.setClipRect(QRectF(c.x, top - 1, c.width, to - from + 2), Qt::IntersectClip);
    // From here on drawing uses the document's own coordinates: with from = 300 and top = 50,
    // document height 310 lands at 60 on the page.
    p.translate(c.x + kCellPadding, top - from);
    p.setPen(Qt::black);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    // A run of whole blocks and tables, drawn by the document layout at once.
    // A line set closer than its font stands partly above the document's top,
    // so a run may start at a negative position.
    bool inRun = false;
    double runTop = 0;
    double runBottom = 0;
    const auto flush = [&] {
        if (!inRun) {
            return;
        }
        // The inset stays under half the run's height, so the clip never turns inside out: a run
        // 10 high with a reach of 6 is inset by 4.9 and keeps a strip of 0.2, enough for the
        // layout to find the line.
        const double inset = std::min(reach, (runBottom - runTop) / 2 - 0.1);
        context.clip
            = QRectF(-kCellPadding, runTop + inset, c.width, runBottom - runTop - 2 * inset);
        layout->draw(&p, context);
        inRun = false;
    };
    // Items arrive in document order, so the first one fixes the run's top and later ones only
    // extend its bottom.
    const auto addToRun = [&](double itemTop, double itemBottom) {
        if (!inRun) {
            inRun = true;
            runTop = itemTop;
            runBottom = itemBottom;
        }
        runBottom = std::max(runBottom, itemBottom);
    };
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *frame = it.currentFrame()) {
            const QRectF box = layout->frameBoundingRect(frame);
            if (box.bottom() <= from + kSlack || box.top() >= to - kSlack) {
                continue;
            }
            // A table's rows are whole lines of the part: the clip takes the rows within it.
            addToRun(std::max(box.top(), from), std::min(box.bottom(), to));
            continue;
        }
        const QTextBlock block = it.currentBlock();
        const QTextLayout *text = block.layout();
        const QRectF box = layout->blockBoundingRect(block);
        if (text == nullptr || box.bottom() <= from + kSlack || box.top() >= to - kSlack) {
            continue;
        }
        int inside = 0;
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            const double lineTop = box.top() + line.y();
            inside += inPart(lineTop, lineTop + richLineHeight(block, line)) ? 1 : 0;
        }
        // Only a paragraph with all its lines in the part joins the run. One without any lines
        // fails the second test and draws nothing below.
        if (inside == text->lineCount() && inside > 0) {
            const QTextLine last = text->lineAt(inside - 1);
            addToRun(box.top() + text->lineAt(0).y(),
                     box.top() + last.y() + richLineHeight(block, last));
            continue;
        }
        // The pending run ends before a cut paragraph; a run reaching across it would make the
        // layout draw its lines a second time, including those of another page.
        flush();
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            const double lineTop = box.top() + line.y();
            if (inPart(lineTop, lineTop + richLineHeight(block, line))) {
                line.draw(&p, box.topLeft());
                // The marker goes with the item's first line only, so the rest of the item on a
                // later page has none.
                if (i == 0 && block.textList() != nullptr) {
                    paintListMarker(p, block, box.topLeft());
                }
            }
        }
    }
    // The last run is still pending when the loop ends.
    flush();
    p.restore();
}

// The closing brace keeps "{page}" from matching inside "{pages}", so the order of the
// replacements does not matter: "{page}/{pages}" becomes "2/5" on the second of five pages.
QString pageText(QString text, int page, int pages)
{
    text.replace(u"{page}"_s, QString::number(page));
    text.replace(u"{pages}"_s, QString::number(pages));
    return text;
}

void paintLine(
    QPainter &p, const Line &line, double y, double left, double right, int page, int pages)
{
    p.setFont(reportFont(line.fontSize, line.bold));
    const QFontMetricsF fm(p.font());
    if (line.ruleAbove) {
        p.drawLine(QPointF(left, y), QPointF(right, y));
    }
    if (line.ruleBelow) {
        p.drawLine(QPointF(left, y + line.height), QPointF(right, y + line.height));
    }
    if (line.rowRule) {
        // The row's pen is put back afterwards, since the cells' text is drawn with it and would
        // otherwise come out grey.
        const QPen pen = p.pen();
        QPen thin(QColor(150, 150, 150));
        thin.setWidthF(0.3);
        p.setPen(thin);
        // Halfway down the space under the row: with a height of 14 and 4 of it after, the rule
        // stands at y + 12.
        const double at = y + line.height - line.after / 2;
        p.drawLine(QPointF(left, at), QPointF(right, at));
        p.setPen(pen);
    }
    for (const auto &c : line.cells) {
        if (c.rich) {
            // paintRichPart reads the first and last entries of richTops, which run parallel to
            // lines, so a cell without lines must not reach it.
            if (!c.lines.isEmpty()) {
                paintRichPart(p, c, y + line.lineTop(c, 0));
            }
            continue;
        }
        if (!c.image.isNull()) {
            const QRectF box(c.x + 1, y + 1, c.width - 2, c.imageHeight - 2);
            // The picture keeps its proportions and stays at the top of the box: one of 200 by 100
            // in a box of 98 by 98 becomes 98 by 49.
            const QSizeF fitted = QSizeF(c.image.size()).scaled(box.size(), Qt::KeepAspectRatio);
            QRectF target(box.topLeft(), fitted);
            if (c.align == Align::Right) {
                target.moveRight(box.right());
            } else if (c.align == Align::Center) {
                target.moveLeft(box.left() + (box.width() - fitted.width()) / 2);
            }
            p.drawImage(target, c.image);
            continue;
        }
        const double innerLeft = c.x + kCellPadding;
        const double innerWidth = c.width - 2 * kCellPadding;
        double baseline = y + line.textTop + fm.ascent();
        for (const auto &l : c.lines) {
            if (!l.isEmpty()) {
                // Page numbers are filled in before cutting and aligning, so both measure the text
                // that is really printed.
                QString text = l.contains(u'{') ? pageText(l, page, pages) : l;
                if (c.cut) {
                    text = fm.elidedText(text, Qt::ElideRight, innerWidth);
                }
                double x = innerLeft;
                if (c.align != Align::Left) {
                    // With 100 of room and a text 60 wide, 40 is free: right alignment shifts the
                    // text by 40, centring by 20.
                    const double free = innerWidth - fm.horizontalAdvance(text);
                    x += c.align == Align::Right ? free : free / 2;
                }
                p.drawText(QPointF(x, baseline), text);
            }
            // Empty lines advance too, so blank lines in a text keep their room.
            baseline += line.spacing;
        }
    }
}

} // namespace

double documentUnitsPerPoint()
{
    // A text document measures format lengths in pixels of the default
    // resolution, that of the primary screen (96 unless told otherwise).
    int dpi = 100;
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi)) {
        dpi = 96;
    } else if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        dpi = qRound(screen->logicalDotsPerInchY());
    }
    return dpi / 72.0;
}

// A fixed height is held in document units and needs converting, while the line's own height is in
// points already. At 96 dpi a point is 1.333 units, so a fixed height of 16 gives 12 points.
double richLineHeight(const QTextBlock &block, const QTextLine &line)
{
    const QTextBlockFormat format = block.blockFormat();
    return format.lineHeightType() == QTextBlockFormat::FixedHeight
               ? format.lineHeight() / documentUnitsPerPoint()
               : line.height();
}

int Line::textLineCount() const
{
    qsizetype n = 0;
    for (const auto &c : cells) {
        n = std::max(n, c.lines.size());
    }
    return int(n);
}

double Line::lineTop(const Cell &cell, int index) const
{
    if (cell.rich && index < cell.richTops.size()) {
        // Tops are counted from the cell's first line, because a part continued on another page
        // starts deep in its document: tops 300 and 312 with textTop 2 put the second line at 14.
        return textTop + cell.richTops[index] - cell.richTops.first();
    }
    return textTop + index * spacing;
}

double Line::extent(const Cell &cell, int count) const
{
    // A count beyond the cell's lines is taken as all of them, so callers may pass the row's
    // largest line count for a shorter cell.
    count = std::min(count, int(cell.lines.size()));
    if (count <= 0) {
        return 0;
    }
    if (cell.rich && count <= cell.richTops.size()) {
        return lineTop(cell, count - 1) + cell.richHeights[count - 1] + textTop;
    }
    // The slot already holds the first line: with a slot of 13 and a spacing of 11, three lines
    // take 13 + 2 * 11 = 35.
    return slot + (count - 1) * spacing;
}

double Line::contentHeight() const
{
    // Starting from the slot gives a row without text or pictures the height of one line.
    double h = slot;
    for (const auto &c : cells) {
        h = std::max({h, extent(c, int(c.lines.size())), c.imageHeight});
    }
    return h;
}

QStringList wrapText(const QString &text, const QFont &font, double width)
{
    QStringList out;
    const QFontMetricsF fm(font);
    QString plain = text;
    // A CR LF pair then counts as one break. Empty paragraphs fit any width and stay as empty
    // lines.
    plain.remove(u'\r');
    for (const auto &paragraph : plain.split(u'\n')) {
        if (fm.horizontalAdvance(paragraph) <= width) {
            out << paragraph;
            continue;
        }
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            // The width must be set before the line's length is read or the next line is created,
            // since it decides how much text the line takes.
            l.setLineWidth(width);
            QString piece = paragraph.mid(l.textStart(), l.textLength());
            // The blank at a break belongs to the line before it; left in, it would count in the
            // width that paintLine aligns by.
            while (!piece.isEmpty() && piece.back().isSpace()) {
                piece.chop(1);
            }
            out << piece;
        }
        layout.endLayout();
    }
    return out;
}

QString programName()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? u"Radiology"_s : name;
}

QFont reportFont(double size, bool bold)
{
    QFont f(u"DejaVu Sans"_s);
    // The painter is scaled so that one unit is a point, so the pixel size is the size in points;
    // a point size would be converted by the device's resolution again. Sizes round to whole
    // units, 8.5 to 9, and never below 1, as Qt refuses a pixel size of 0.
    f.setPixelSize(std::max(1, int(size + 0.5)));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

double Document::pageWidth() const
{
    return pageLayout.fullRect(QPageLayout::Point).width();
}

double Document::pageHeight() const
{
    return pageLayout.fullRect(QPageLayout::Point).height();
}

void Document::paintPage(QPainter &p, int index, double deviceWidth, double deviceHeight) const
{
    // An index outside the document paints nothing, so pageImage returns a blank white page for
    // it.
    if (index < 0 || index >= pageCount()) {
        return;
    }
    p.save();
    // After this all positions are points: a page 595 points wide on a device 1190 wide is drawn
    // at twice the size.
    p.scale(deviceWidth / pageWidth(), deviceHeight / pageHeight());
    QPen pen(Qt::black);
    pen.setWidthF(0.5);
    p.setPen(pen);
    const double margin = pageLayout.margins(QPageLayout::Point).left();
    const double left = margin;
    const double right = pageWidth() - margin;
    const int n = index + 1;
    double y = margin;
    for (const auto &l : pageHeader) {
        paintLine(p, l, y, left, right, n, pageCount());
        y += l.height;
    }
    // y is not advanced past the column header, because the placed lines carry their own positions
    // from the paper's top.
    if (columnHeader) {
        paintLine(p, *columnHeader, y, left, right, n, pageCount());
    }
    for (const auto &placed : pages[index]) {
        paintLine(p, placed.line, placed.y, left, right, n, pageCount());
    }
    double footerHeight = 0;
    for (const auto &l : pageFooter) {
        footerHeight += l.height;
    }
    // The footer's heights are summed first so that it ends on the margin: on a page of 842 with a
    // margin of 36 and a footer of 20 it starts at 786.
    y = pageHeight() - margin - footerHeight;
    for (const auto &l : pageFooter) {
        paintLine(p, l, y, left, right, n, pageCount());
        y += l.height;
    }
    p.restore();
}

void Document::paintAll(QPagedPaintDevice &device, int copies) const
{
    QPageLayout deviceLayout = pageLayout;
    // The lines are positioned from the paper's corner with the margins included, so margins on
    // the device would shift and shrink the page.
    deviceLayout.setMargins(QMarginsF(0, 0, 0, 0));
    device.setPageLayout(deviceLayout);
    QPainter p;
    if (!p.begin(&device)) {
        throw Error(u"The report cannot be sent to its output."_s);
    }
    const double w = device.width();
    const double h = device.height();
    bool first = true;
    for (int copy = 0; copy < std::max(1, copies); ++copy) {
        for (int i = 0; i < pageCount(); ++i) {
            // begin has already opened the first page, so a new one is asked for only before each
            // later page: two copies of three pages take five calls. Each copy is completed before
            // the next, and a count below 1 still prints one.
            if (!first) {
                device.newPage();
            }
            first = false;
            paintPage(p, i, w, h);
        }
    }
    if (!p.end()) {
        throw Error(u"The report could not be completed on its output."_s);
    }
}

QImage Document::pageImage(int index, int widthPx) const
{
    const int heightPx = int(widthPx * pageHeight() / pageWidth());
    QImage img(widthPx, heightPx, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, and paintPage draws no background.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintPage(p, index, widthPx, heightPx);
    return img;
}

} // namespace reporting
