// The region renderer: lays a copy of the document out at the device's
// resolution, cuts it into bands (lines, and table rows), and draws the bands that
// fit through a clip.
#include "RegionRenderer.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QThread>
#include <QUrl>
#include <QVariant>

#include <algorithm>

namespace richtext {

namespace {

// Rounding slack when comparing a band with the region's bottom, in pixels.
constexpr double kFitSlack = 0.5;

// Qt makes a pixmap of a picture held as an image each time it sizes or draws it
// (three times a page); the layout's copy holds its pictures as pixmaps instead,
// made once. Pixmaps belong to the application's thread.
void holdPicturesAsPixmaps(QTextDocument &doc)
{
    const auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (app == nullptr || QThread::currentThread() != app->thread()) {
        return;
    }
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat()) {
                continue;
            }
            const QUrl name(f.toImageFormat().name());
            const QVariant held = doc.resource(QTextDocument::ImageResource, name);
            if (held.userType() == QMetaType::QImage) {
                doc.addResource(
                    QTextDocument::ImageResource, name, QPixmap::fromImage(held.value<QImage>()));
            }
        }
    }
}

} // namespace

RegionRenderer::RegionRenderer(const QTextDocument &doc)
    : m_doc(doc)
{}

RegionRenderer::~RegionRenderer() = default;

int RegionRenderer::textLength(const QTextDocument &doc)
{
    return std::max(0, doc.characterCount() - 1);
}

void RegionRenderer::release()
{
    m_layout.reset();
    m_device = nullptr;
    m_bands.clear();
    m_width = -1;
}

void RegionRenderer::detach()
{
    if (m_layout) {
        m_layout->documentLayout()->setPaintDevice(nullptr);
    }
    m_device = nullptr;
}

int RegionRenderer::draw(QPainter &painter, const QRect &twips, int start)
{
    QPaintDevice *device = painter.device();
    if (device == nullptr) {
        return textLength(m_doc);
    }
    return format(*device, &painter, twips, start);
}

int RegionRenderer::measure(QPaintDevice &device, const QRect &twips, int start)
{
    return format(device, nullptr, twips, start);
}

void RegionRenderer::prepare(QPaintDevice &device, int widthPx)
{
    if (m_layout && m_dpiX == device.logicalDpiX() && m_dpiY == device.logicalDpiY()
        && m_width == widthPx && m_revision == m_doc.revision()) {
        // The layout depends on the device only through its resolution.
        if (m_device != &device) {
            m_layout->documentLayout()->setPaintDevice(&device);
            m_device = &device;
            keepShapes();
        }
        return;
    }
    m_layout.reset(m_doc.clone());
    holdPicturesAsPixmaps(*m_layout);
    m_layout->setDocumentMargin(0);
    m_layout->documentLayout()->setPaintDevice(&device);
    m_layout->setTextWidth(widthPx);
    m_device = &device;
    m_dpiX = device.logicalDpiX();
    m_dpiY = device.logicalDpiY();
    m_width = widthPx;
    m_revision = m_doc.revision();
    m_keepsShapes = false;
    collectBands();
}

void RegionRenderer::keepShapes()
{
    // A layout that serves a second device serves more (the same part on each
    // print): its lines keep their shaped glyphs once drawn, rather than being
    // shaped again on every page.
    if (m_keepsShapes) {
        return;
    }
    for (QTextBlock b = m_layout->begin(); b.isValid(); b = b.next()) {
        b.layout()->setCacheEnabled(true);
    }
    m_keepsShapes = true;
}

void RegionRenderer::collectBands()
{
    m_bands.clear();
    QAbstractTextDocumentLayout *layout = m_layout->documentLayout();
    double previous = 0;
    const auto addBand = [&](double bottom, int start, int block = -1, int line = -1) {
        bottom = std::max(bottom, previous);
        m_bands.push_back(Band{previous, bottom, start, block, line});
        previous = bottom;
    };
    const auto addBlock = [&](const QTextBlock &b) {
        const QRectF rect = layout->blockBoundingRect(b);
        const QTextLayout *tl = b.layout();
        if (tl == nullptr || tl->lineCount() == 0) {
            addBand(rect.bottom(), b.position());
            return;
        }
        // The rectangle starts at the layout's position; line positions count from there.
        const double origin = rect.top();
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine line = tl->lineAt(i);
            addBand(origin + line.y() + line.height(),
                    b.position() + line.textStart(),
                    b.blockNumber(),
                    i);
        }
    };
    const double scale = m_dpiY / 96.0;
    QTextFrame *root = m_layout->rootFrame();
    for (auto it = root->begin(); !it.atEnd(); ++it) {
        QTextFrame *frame = it.currentFrame();
        if (frame == nullptr) {
            addBlock(it.currentBlock());
            continue;
        }
        auto *table = qobject_cast<QTextTable *>(frame);
        if (table == nullptr) {
            for (QTextBlock b = m_layout->findBlock(frame->firstPosition());
                 b.isValid() && b.position() <= frame->lastPosition();
                 b = b.next()) {
                addBlock(b);
            }
            continue;
        }
        const QRectF tableRect = layout->frameBoundingRect(table);
        const QTextTableFormat tf = table->format();
        const double below = (tf.cellPadding() + tf.border()) * scale;
        for (int r = 0; r < table->rows(); ++r) {
            double bottom = previous;
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                if (cell.row() != r || cell.column() != c) {
                    continue;
                }
                for (QTextBlock b = m_layout->findBlock(cell.firstPosition());
                     b.isValid() && b.position() <= cell.lastPosition();
                     b = b.next()) {
                    bottom = std::max(bottom, layout->blockBoundingRect(b).bottom() + below);
                }
            }
            if (r == table->rows() - 1) {
                bottom = std::max(bottom, tableRect.bottom());
            }
            const int start
                = r == 0 ? table->firstPosition() - 1 : table->cellAt(r, 0).firstPosition() - 1;
            addBand(bottom, start);
        }
    }
}

int RegionRenderer::format(QPaintDevice &device, QPainter *painter, const QRect &twips, int start)
{
    const int length = textLength(m_doc);
    start = std::max(0, start);
    if (start >= length || twips.width() <= 0 || twips.height() <= 0) {
        return length;
    }
    const double pxX = device.logicalDpiX() / 1440.0;
    const double pxY = device.logicalDpiY() / 1440.0;
    const int widthPx = std::max(1, static_cast<int>(twips.width() * pxX));
    const double heightPx = twips.height() * pxY;
    prepare(device, widthPx);
    if (m_bands.empty()) {
        return length;
    }
    // The band that holds the start; bands are in position order.
    auto it = std::upper_bound(m_bands.begin(), m_bands.end(), start, [](int pos, const Band &b) {
        return pos < b.start;
    });
    const size_t first = it == m_bands.begin() ? 0 : static_cast<size_t>(it - m_bands.begin()) - 1;
    const double top = m_bands[first].top;
    size_t end = first;
    while (end < m_bands.size() && m_bands[end].bottom - top <= heightPx + kFitSlack) {
        ++end;
    }
    double bottom = end > first ? m_bands[end - 1].bottom : top + heightPx;
    if (end == first) {
        end = first + 1; // taller than the region: drawn cut, so the loop moves on
    }
    const int next = end < m_bands.size() ? m_bands[end].start : length;
    if (painter != nullptr) {
        painter->save();
        painter->translate(twips.left() * pxX, twips.top() * pxY - top);
        const QRectF clip(0, top, widthPx, bottom - top);
        painter->setClipRect(clip, Qt::IntersectClip);
        // A paragraph that began in an earlier region: Qt would draw the line
        // above the region with it, so its lines here are drawn one by one.
        double qtTop = top;
        size_t i = first;
        if (m_bands[first].line > 0) {
            const QTextBlock b = m_layout->findBlockByNumber(m_bands[first].block);
            const QPointF origin = m_layout->documentLayout()->blockBoundingRect(b).topLeft();
            painter->setPen(Qt::black);
            for (; i < end && m_bands[i].block == m_bands[first].block; ++i) {
                b.layout()->lineAt(m_bands[i].line).draw(painter, origin);
            }
            qtTop = m_bands[i - 1].bottom;
        }
        if (i == end) {
            painter->restore();
            return std::max(next, start + 1);
        }
        QAbstractTextDocumentLayout::PaintContext context;
        // Qt culls by a line's ink box, which reaches a little past the band: the
        // clip it culls by is drawn in by part of a line, so that the lines of the
        // regions before and after are not drawn again (clipped, but still in a PDF's
        // text).
        // (An empty block before a table takes no height: it needs no share.)
        double smallest = bottom - top;
        for (size_t k = i; k < end && k < m_bands.size(); ++k) {
            const double height = m_bands[k].bottom - m_bands[k].top;
            if (height > 0) {
                smallest = std::min(smallest, height);
            }
        }
        const double inset = std::max(1.0, smallest * 0.3);
        context.clip = QRectF(0, qtTop + inset, widthPx, bottom - qtTop - 2 * inset);
        context.palette.setColor(QPalette::Text, Qt::black);
        m_layout->documentLayout()->draw(painter, context);
        painter->restore();
    }
    return std::max(next, start + 1);
}

} // namespace richtext
