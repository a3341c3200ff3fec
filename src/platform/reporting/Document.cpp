// Painting laid-out pages.
#include "platform/reporting/Document.h"

#include "platform/reporting/Error.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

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
    for (const auto &c : line.cells) {
        const QRectF r(c.x, y, c.width, line.height);
        if (!c.image.isNull()) {
            const QSizeF fitted
                = QSizeF(c.image.size()).scaled(r.size() - QSizeF(2, 2), Qt::KeepAspectRatio);
            QRectF target(QPointF(0, 0), fitted);
            target.moveCenter(r.center());
            if (c.align == Align::Left) {
                target.moveLeft(r.left() + 1);
            } else if (c.align == Align::Right) {
                target.moveRight(r.right() - 1);
            }
            p.drawImage(target, c.image);
            continue;
        }
        if (c.text.isEmpty()) {
            continue;
        }
        const Qt::Alignment h = c.align == Align::Right    ? Qt::AlignRight
                                : c.align == Align::Center ? Qt::AlignHCenter
                                                           : Qt::AlignLeft;
        const QRectF inner = r.adjusted(1.5, 0, -1.5, 0);
        if (c.wrap) {
            p.drawText(inner, int(h | Qt::AlignTop | Qt::TextWordWrap), c.text);
            continue;
        }
        const QString text
            = fm.elidedText(pageText(c.text, page, pages), Qt::ElideRight, inner.width());
        p.drawText(inner, int(h | Qt::AlignVCenter), text);
    }
}

} // namespace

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
