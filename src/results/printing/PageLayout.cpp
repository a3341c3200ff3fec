/*
 * Turns a composed result page into drawn sheets, as preview images or on a printer. An alignment
 * and the page margins become one set of rectangles in twips, used for all pages of a run. The
 * page's texts become documents with renderers, and those other than the body are kept between
 * results in a cache. The body runs through its rectangle from one start position to the next: a
 * measuring pass finds the page breaks or the page count, then drawing places the other parts
 * around it. Both passes need the same device and rectangles to agree.
 */
#include "results/printing/PageLayout.h"

#include "platform/db/Connection.h"
#include "platform/richtext/Document.h"
#include "platform/richtext/RegionRenderer.h"
#include "platform/richtext/RtfReader.h"

#include <QCoreApplication>
#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <memory>
#include <stdexcept>
#include <utility>

using namespace Qt::StringLiterals;

namespace ResultPrinting {

namespace {

// Takes edges, while QRect takes a size: ltrb(100, 200, 500, 900) is 400 wide and 700 high.
// QRect's own right() then gives 499, not 500.
QRect ltrb(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

std::shared_ptr<const richtext::Document> partDocument(const QString &text)
{
    auto doc = std::make_shared<richtext::Document>();
    // The defaults go in before the text is read, so they also hold for plain and empty texts.
    richtext::applyDocumentDefaults(*doc);
    if (richtext::looksLikeRtf(text)) {
        richtext::readRtf(text, *doc);
    } else if (!text.isEmpty()) {
        doc->setPlainText(text);
    }
    return doc;
}

// A part's document with its renderer, which keeps the document's layout for
// the next page of the same resolution.
struct PartDocument
{
    // Declared before the renderer that is built from it, so within one pair the renderer's
    // reference is released first. Copies of the pair share both objects.
    std::shared_ptr<const richtext::Document> doc;
    std::shared_ptr<richtext::RegionRenderer> renderer;
};

PartDocument partDocumentWithRenderer(const QString &text)
{
    PartDocument part{partDocument(text), nullptr};
    part.renderer = std::make_shared<richtext::RegionRenderer>(*part.doc);
    return part;
}

// The documents of the last page's parts but the body, by their texts: one
// result after another repeats the logos (pictures, slow to read), the header,
// the disclaimer, and often more, and lays them out the same way on each page.
// A document is only read once it is made, and it is found by its whole text,
// so it is always the one that text makes.
struct PartCache
{
    struct Entry
    {
        QString text;
        PartDocument part;
    };
    // Indexed by the part's number. The body's slot stays unused, since PageDocuments makes the
    // body's document itself.
    std::array<Entry, kPartCount> entries;
};

// The cache lives until the application ends (its documents must not outlast it).
PartCache *&partCache()
{
    static PartCache *cache = nullptr;
    return cache;
}

PartDocument cachedPart(int part, const QString &text)
{
    // Stays true once the cache has been made, so a call after the cache was deleted gets an
    // uncached document and doesn't build a second cache that nothing would delete.
    static bool started = false;
    if (partCache() == nullptr) {
        if (started || QCoreApplication::instance() == nullptr) {
            return partDocumentWithRenderer(text);
        }
        started = true;
        partCache() = new PartCache;
        // Runs when the application object is destroyed. The exchange sets the pointer to null
        // before the delete, so a later call finds no cache instead of a dangling one.
        qAddPostRoutine([] { delete std::exchange(partCache(), nullptr); });
    }
    PartCache::Entry &e = partCache()->entries[std::size_t(part)];
    // The null check matters for an unused entry: its text is empty and would match an empty part
    // text, giving back a pair without document or renderer.
    if (!e.part.doc || e.text != text) {
        // Replacing an entry doesn't disturb a PageDocuments that still holds the old pair,
        // because its shared pointers keep that alive.
        e = {text, partDocumentWithRenderer(text)};
    }
    return e.part;
}

} // namespace

// The parts as documents with their renderers. The devices they drew on are
// forgotten when they go (a cached part's layout stays for the next page).
class PageDocuments
{
public:
    explicit PageDocuments(const ResultPage &page)
    {
        for (int i = 0; i < kPartCount; ++i) {
            const QString &text = page.parts[i];
            m_parts[i] = i == static_cast<int>(Part::Body) ? partDocumentWithRenderer(text)
                                                           : cachedPart(i, text);
        }
    }
    ~PageDocuments()
    {
        for (auto &p : m_parts) {
            // A cached renderer outlives this object, and the printer or image it last drew on may
            // be gone before its next use.
            p.renderer->detach();
        }
    }
    PageDocuments(const PageDocuments &) = delete;
    PageDocuments &operator=(const PageDocuments &) = delete;

    richtext::RegionRenderer &renderer(Part p) { return *m_parts[static_cast<int>(p)].renderer; }
    // Reads index 0 directly, so Part::Body must stay the part with the value 0.
    int bodyLength() const { return richtext::RegionRenderer::textLength(*m_parts[0].doc); }
    bool isEmpty(Part p) const { return m_parts[static_cast<int>(p)].doc->isEmpty(); }

private:
    std::array<PartDocument, kPartCount> m_parts;
};

namespace {

// The parts of a page that goes on, and of the last page, after the header and
// the body, in drawing order.
constexpr Part kEveryPage[] = {Part::Disclaimer, Part::DraftNotice, Part::PrintDate, Part::Patient,
                               Part::Info,       Part::Logo1,       Part::Logo2};
// The same parts in the same order as above, with the end-of-report line and the signatures in
// front. A new part that belongs on all pages has to go into both lists.
constexpr Part kLastPage[] = {Part::EndOfReport, Part::Signature1, Part::Signature2, Part::Disclaimer,
                              Part::DraftNotice, Part::PrintDate,  Part::Patient,    Part::Info,
                              Part::Logo1,       Part::Logo2};

// Draws from position 0 on each page and ignores where the drawing stopped, so text that doesn't
// fit its rectangle isn't carried over to the next page.
void drawPart(PageDocuments &docs, QPainter &painter, const PageGeometry &g, Part p)
{
    if (!docs.isEmpty(p)) {
        docs.renderer(p).draw(painter, g[p], 0);
    }
}

// Draws one page: the header, the body from start, then the page's other parts.
// Returns where the body goes on; the body's length when this was its last page
// (also when a draw made no progress, so a page loop always ends). A page known
// to be the last takes the last page's parts.
int drawPage(PageDocuments &docs, QPainter &painter, const PageGeometry &g, int start, bool knownLast = false)
{
    drawPart(docs, painter, g, Part::Header);
    const int length = docs.bodyLength();
    int next = docs.renderer(Part::Body).draw(painter, g[Part::Body], start);
    // With a body of 5000, a draw from 0 that returns 3000 means another page follows. A second
    // draw that returns 3000 again has made no progress, so next becomes 5000 and the page counts
    // as the last. An empty body ends here too, after one page.
    if (next <= start || knownLast) {
        next = length;
    }
    if (next < length) {
        for (Part p : kEveryPage) {
            drawPart(docs, painter, g, p);
        }
    } else {
        for (Part p : kLastPage) {
            drawPart(docs, painter, g, p);
        }
    }
    return next;
}

// A twip is 1/1440 inch: 150 pixels at 600 dpi are 360 twips.
int toTwips(double pixels, int dpi)
{
    return qRound(pixels * 1440.0 / dpi);
}

} // namespace

std::optional<Alignment> loadAlignment(db::Connection &c,
                                       Target target,
                                       const QString &revenueId,
                                       const QString &requestNum)
{
    const auto rows = c.call(u"Radiology..spRadio_PrintResultAlignment"_s,
                             {target == Target::Preview ? u"0"_s : u"1"_s, revenueId, requestNum});
    // Only the first row is used. No row gives nullopt, so a caller can tell a section without a
    // setup from one whose distances are zero.
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    const db::Row &r = rows.first();
    auto v = [&](const char16_t *name) { return static_cast<int>(r[QString::fromUtf16(name)].toInt()); };
    Alignment a;
    a.DLeftMargin = v(u"DLeftMargin");
    a.DTopMargin = v(u"DTopMargin");
    a.DRightMargin = v(u"DRightMargin");
    a.DBottomMargin = v(u"DBottomMargin");
    a.BodyLeftMargin = v(u"BodyLeftMargin");
    a.BodyTopMargin = v(u"BodyTopMargin");
    a.BodyRightMargin = v(u"BodyRightMargin");
    a.BodyBottomMargin = v(u"BodyBottomMargin");
    a.HTop = v(u"HTop");
    a.HP1Top = v(u"HP1Top");
    a.HP1Right = v(u"HP1Right");
    a.HP2Top = v(u"HP2Top");
    a.HP2Left = v(u"HP2Left");
    a.HP2Right = v(u"HP2Right");
    a.HPL1Top = v(u"HPL1Top");
    a.HPL1Bottom = v(u"HPL1Bottom");
    a.HPL1Left = v(u"HPL1Left");
    a.HPL1Right = v(u"HPL1Right");
    a.HPL2Top = v(u"HPL2Top");
    a.HPL2Left = v(u"HPL2Left");
    a.HPL2Right = v(u"HPL2Right");
    a.F1Top = v(u"F1Top");
    a.F1bottom = v(u"F1bottom");
    a.F2Top = v(u"F2Top");
    a.F2Right = v(u"F2Right");
    a.F3Top = v(u"F3Top");
    a.F3Left = v(u"F3Left");
    a.F4Top = v(u"F4Top");
    a.F4Bottom = v(u"F4Bottom");
    a.F5Top = v(u"F5Top");
    a.F6Top = v(u"F6Top");
    return a;
}

// All lengths are in twips. ox and oy are the distance from the paper's corner to the painter's
// origin; subtracting them turns paper positions into painter positions.
PageGeometry pageGeometry(const Alignment &a,
                          const Margins &m,
                          int paperWidth,
                          int paperHeight,
                          int ox,
                          int oy,
                          Target target,
                          const QString &siteCode)
{
    PageGeometry g;
    const int TL = m.top - oy;
    const int BL = paperHeight - m.bottom - oy;
    g.topLine = TL;
    g.bottomLine = BL;
    // DLeftMargin normally moves the left edge outwards: a margin of 720, an offset of 360 and a
    // DLeftMargin of 100 give 260. When printing for ROLK it is the left edge itself, with neither
    // margin nor offset applied.
    g.docLeft = (target == Target::Printer && siteCode == u"ROLK"_s) ? a.DLeftMargin
                                                                     : m.left - ox - a.DLeftMargin;
    g.docTop = TL + a.DTopMargin;
    // A positive DRightMargin widens the frame, while positive DTopMargin and DBottomMargin make
    // it shorter.
    g.docRight = paperWidth - m.right - ox + a.DRightMargin;
    g.docBottom = BL - a.DBottomMargin;
    const int DL = g.docLeft, DT = g.docTop, DR = g.docRight, DB = g.docBottom;
    // The sign depends on the target: with DR at 11160 and a BodyRightMargin of 100, the body ends
    // at 11260 on the printer and at 11060 in the preview.
    const int bodyRight = target == Target::Printer ? DR + a.BodyRightMargin : DR - a.BodyRightMargin;
    g[Part::Body] = ltrb(DL - a.BodyLeftMargin, DT - a.BodyTopMargin, bodyRight, DB - a.BodyBottomMargin);
    // The tops count from the top line, but not all in one direction: the header and the logos
    // move up by their distance, the other parts below move down. Most rectangles reach to the
    // bottom line, so they overlap, and only their tops and sides keep the parts apart.
    g[Part::Header] = ltrb(DL, TL - a.HTop, DR, BL);
    g[Part::Patient] = ltrb(DL, TL + a.HP1Top, DR - a.HP1Right, BL);
    g[Part::Info] = ltrb(DL + a.HP2Left, TL + a.HP2Top, DR - a.HP2Right, BL);
    g[Part::Logo1] = ltrb(DL + a.HPL1Left, TL - a.HPL1Top, DR - a.HPL1Right, BL - a.HPL1Bottom);
    g[Part::Logo2] = ltrb(DL + a.HPL2Left, TL - a.HPL2Top, DR - a.HPL2Right, BL);
    g[Part::EndOfReport] = ltrb(DL, TL + a.F1Top, DR, BL - a.F1bottom);
    g[Part::Signature1] = ltrb(DL, TL + a.F2Top, DR - a.F2Right, BL);
    g[Part::Signature2] = ltrb(DL + a.F3Left, TL + a.F3Top, DR, BL);
    // F4Bottom lowers the bottom edge below the bottom line, whereas F1bottom and HPL1Bottom raise
    // theirs.
    g[Part::Disclaimer] = ltrb(DL, TL + a.F4Top, DR, BL + a.F4Bottom);
    g[Part::DraftNotice] = ltrb(DL, TL + a.F5Top, DR, BL);
    g[Part::PrintDate] = ltrb(DL, TL + a.F6Top, DR, BL);
    return g;
}

QString pageNumberText(int page, int pages)
{
    return u"Page %1 of %2"_s.arg(page).arg(pages);
}

QString noAlignmentMessage(const QString &revenueId)
{
    return u"No print alignment is set up for the section "_s + revenueId
           + u". Please ask your system administrator to set up its result page."_s;
}

PreviewPages::PreviewPages(const ResultPage &page, const Alignment &a, const Margins &m, int dpi)
    : m_docs(std::make_unique<PageDocuments>(page))
    , m_dpi(dpi)
{
    // A4 in twips, portrait.
    constexpr int kA4Width = 11906;
    constexpr int kA4Height = 16838;
    // The image begins at the paper's corner, so both offsets are zero. The site code only matters
    // for the printer and stays empty.
    m_geometry = pageGeometry(a, m, kA4Width, kA4Height, 0, 0, Target::Preview, {});
    // Integer division rounds down: at 96 dpi the canvas is 793 by 1122 pixels.
    m_canvas = QImage(QSize(kA4Width * dpi / 1440, kA4Height * dpi / 1440), QImage::Format_RGB32);
    // QImage derives its logical resolution from this value, so it has to be set before the body
    // is measured on the canvas. 96 dpi gives 3780.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    m_canvas.setDotsPerMeterX(dotsPerMeter);
    m_canvas.setDotsPerMeterY(dotsPerMeter);
    const int length = m_docs->bodyLength();
    int start = 0;
    // Runs at least once, so an empty body still has one page. A body of 5000 that breaks at 3000
    // gives the starts 0 and 3000; a measure without progress ends the list.
    do {
        m_starts.push_back(start);
        const int next = m_docs->renderer(Part::Body).measure(m_canvas, m_geometry[Part::Body], start);
        start = next <= start ? length : next;
    } while (start < length);
}

PreviewPages::~PreviewPages() = default;

QImage PreviewPages::draw(int index)
{
    if (index < 0 || index >= count()) {
        return {};
    }
    m_canvas.fill(Qt::white);
    QPainter painter(&m_canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The last page is named by its index, so it gets the signatures even if drawing were to stop
    // short of the body's end.
    drawPage(*m_docs, painter, m_geometry, m_starts[index], index == count() - 1);
    painter.end();
    // A deep copy, because the canvas is cleared and drawn on again for the next page.
    return m_canvas.copy();
}

int printPages(const ResultPage &page, const Alignment &a, const Margins &m, QPrinter &printer, const QString &siteCode)
{
    const bool baxu = siteCode == u"BAXU"_s;
    // Size, orientation and page mode are set before the layout is read below, since the
    // rectangles and offsets depend on them.
    printer.setPageSize(QPageSize(baxu ? QPageSize::A4 : QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Portrait);
    // Puts the painter's origin at the corner of the printable area, which is why ox and oy are
    // worked out below.
    printer.setFullPage(false);

    const int dpiX = printer.logicalDpiX();
    const int dpiY = printer.logicalDpiY();
    const QRect full = printer.pageLayout().fullRectPixels(printer.resolution());
    const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
    const int ox = toTwips(paint.left() - full.left(), dpiX);
    const int oy = toTwips(paint.top() - full.top(), dpiY);
    const QSizeF paperPt = printer.pageLayout().fullRectPoints().size();
    // A point is 20 twips, so Letter, 612 by 792 points, becomes 12240 by 15840.
    const int paperWidth = qRound(paperPt.width() * 20.0);
    const int paperHeight = qRound(paperPt.height() * 20.0);
    const PageGeometry g = pageGeometry(a, m, paperWidth, paperHeight, ox, oy, Target::Printer, siteCode);

    PageDocuments docs(page);
    const int length = docs.bodyLength();

    // The page count first, measured on the same device and rectangles.
    int pages = 1;
    for (int start = 0;;) {
        const int next = docs.renderer(Part::Body).measure(printer, g[Part::Body], start);
        // Stops on the same conditions as drawPage, so the total printed on the first page matches
        // the pages that follow.
        if (next >= length || next <= start) {
            break;
        }
        start = next;
        ++pages;
    }

    QPainter painter;
    // Fails before anything is drawn; the exception still runs the destructor of docs, which
    // detaches the renderers from the printer.
    if (!painter.begin(&printer)) {
        throw PrinterUnavailable("The printer could not be started.");
    }
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont numberFont(u"Arial"_s);
    numberFont.setPointSizeF(9);
    numberFont.setBold(true);
    int start = 0;
    for (int i = 1;; ++i) {
        start = drawPage(docs, painter, g, start);
        // drawPage returns the body's length for the last page, so an empty body also ends after
        // one page.
        const bool last = start >= length;
        // On pages that go on, the number sits 50 twips (2.5 points) higher, except for BAXU,
        // where it keeps one height.
        const int y = (last || baxu) ? g.docBottom + 2500 : g.docBottom + 2450;
        const int x = g.docRight - 1500;
        // Set again for each page, as the parts were drawn with the same painter.
        painter.setFont(numberFont);
        painter.setPen(Qt::black);
        // The text is placed in device pixels, so the twips are converted here: an x of 9660 at
        // 600 dpi is 4025. The box of three inches by one only has to be large enough for the
        // text.
        const QPointF at(x * dpiX / 1440.0, y * dpiY / 1440.0);
        painter.drawText(QRectF(at, QSizeF(dpiX * 3.0, dpiY)), Qt::AlignLeft | Qt::AlignTop,
                         pageNumberText(i, pages));
        if (last) {
            break;
        }
        // Reached only when another page follows, so no blank sheet comes out at the end.
        printer.newPage();
    }
    painter.end();
    return pages;
}

} // namespace ResultPrinting
