// Painting laid-out pages.
#include "platform/reporting/Document.h"

#include "platform/reporting/Error.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>

using namespace Qt::StringLiterals;

namespace reporting {

namespace {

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
        const QPen pen = p.pen();
        QPen thin(QColor(150, 150, 150));
        thin.setWidthF(0.3);
        p.setPen(thin);
        const double at = y + line.height - line.after / 2;
        p.drawLine(QPointF(left, at), QPointF(right, at));
        p.setPen(pen);
    }
    for (const auto &c : line.cells) {
        if (c.rich) {
            // Each line of the document where the row puts it, clipped to its band.
            double top = y + line.textTop;
            for (int i = 0; i < c.lines.size(); ++i) {
                const double from = c.richTops.value(i);
                const double height = c.richHeights.value(i);
                p.save();
                p.setClipRect(QRectF(c.x, top, c.width, height), Qt::IntersectClip);
                p.translate(c.x + 1.5, top - from);
                QAbstractTextDocumentLayout::PaintContext context;
                context.clip = QRectF(0, from, c.width, height);
                context.palette.setColor(QPalette::Text, Qt::black);
                c.rich->documentLayout()->draw(&p, context);
                p.restore();
                top += line.spacing;
            }
            continue;
        }
        if (!c.image.isNull()) {
            const QRectF box(c.x + 1, y + 1, c.width - 2, c.imageHeight - 2);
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
        const double innerLeft = c.x + 1.5;
        const double innerWidth = c.width - 3;
        double baseline = y + line.textTop + fm.ascent();
        for (const auto &l : c.lines) {
            if (!l.isEmpty()) {
                QString text = l.contains(u'{') ? pageText(l, page, pages) : l;
                if (c.cut) {
                    text = fm.elidedText(text, Qt::ElideRight, innerWidth);
                }
                double x = innerLeft;
                if (c.align != Align::Left) {
                    const double free = innerWidth - fm.horizontalAdvance(text);
                    x += c.align == Align::Right ? free : free / 2;
                }
                p.drawText(QPointF(x, baseline), text);
            }
            baseline += line.spacing;
        }
    }
}

} // namespace

int Line::textLineCount() const
{
    qsizetype n = 0;
    for (const auto &c : cells) {
        n = std::max(n, c.lines.size());
    }
    return int(n);
}

QStringList wrapText(const QString &text, const QFont &font, double width)
{
    QStringList out;
    const QFontMetricsF fm(font);
    QString plain = text;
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
            l.setLineWidth(width);
            QString piece = paragraph.mid(l.textStart(), l.textLength());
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
    if (index < 0 || index >= pageCount()) {
        return;
    }
    p.save();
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
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintPage(p, index, widthPx, heightPx);
    return img;
}

} // namespace reporting
