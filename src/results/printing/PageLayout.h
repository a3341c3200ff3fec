// Where the parts of a composed result go on the page, and their drawing over
// pages: on the preview's page pictures and on a printer.
#pragma once

#include "results/printing/ResultPage.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QPrinter;

namespace db {
class Connection;
}

namespace ResultPrinting {

// One row of the alignment procedure: signed offsets in twips.
struct Alignment
{
    int DLeftMargin = 0, DTopMargin = 0, DRightMargin = 0, DBottomMargin = 0;
    int BodyLeftMargin = 0, BodyTopMargin = 0, BodyRightMargin = 0, BodyBottomMargin = 0;
    int HTop = 0;
    int HP1Top = 0, HP1Right = 0;
    int HP2Top = 0, HP2Left = 0, HP2Right = 0;
    int HPL1Top = 0, HPL1Bottom = 0, HPL1Left = 0, HPL1Right = 0;
    int HPL2Top = 0, HPL2Left = 0, HPL2Right = 0;
    int F1Top = 0, F1bottom = 0;
    int F2Top = 0, F2Right = 0;
    int F3Top = 0, F3Left = 0;
    int F4Top = 0, F4Bottom = 0;
    int F5Top = 0;
    int F6Top = 0;
};

enum class Target { Preview, Printer };

// The section's alignment row for the preview (mode '0') or the printer ('1');
// nullopt when the section has none. Database errors go to the caller.
std::optional<Alignment> loadAlignment(db::Connection &c,
                                       Target target,
                                       const QString &revenueId,
                                       const QString &requestNum);

// The caller's four margins in twips (every caller gives 1400).
struct Margins
{
    int left = 1400, top = 1400, right = 1400, bottom = 1400;
};

// The regions of the twelve parts and the lines they hang from, in twips from
// the origin of the device (the printable area on paper: offsets ox, oy).
struct PageGeometry
{
    int topLine = 0, bottomLine = 0;
    int docLeft = 0, docTop = 0, docRight = 0, docBottom = 0;
    std::array<QRect, kPartCount> regions;
    QRect &operator[](Part p) { return regions[static_cast<int>(p)]; }
    const QRect &operator[](Part p) const { return regions[static_cast<int>(p)]; }
};

// paperWidth/paperHeight: the paper in twips; ox/oy the printer's physical
// offsets (0 for the preview). The printer's body runs right of the document
// edge by BodyRightMargin (the preview's left of it), and at site ROLK the
// printer's document edge is DLeftMargin alone.
PageGeometry pageGeometry(const Alignment &a,
                          const Margins &m,
                          int paperWidth,
                          int paperHeight,
                          int ox,
                          int oy,
                          Target target,
                          const QString &siteCode);

// The text of "Page n of m".
QString pageNumberText(int page, int pages);

// The message of a section without an alignment row.
QString noAlignmentMessage(const QString &revenueId);

class PageDocuments;

// The preview's pages of a composed result on A4 at a resolution: where each
// page's slice of the body starts is found at once; a page is drawn when it is
// asked for (the header, the page's slice of the body, then the other parts;
// the end of report and the signatures on the last page only; no page number).
class PreviewPages
{
public:
    PreviewPages(const ResultPage &page, const Alignment &a, const Margins &m, int dpi);
    ~PreviewPages();
    PreviewPages(const PreviewPages &) = delete;
    PreviewPages &operator=(const PreviewPages &) = delete;

    int count() const { return static_cast<int>(m_starts.size()); }
    QSize pixelSize() const { return m_canvas.size(); }
    int dpi() const { return m_dpi; }
    // Page index (0-based) as a picture.
    QImage draw(int index);

private:
    std::unique_ptr<PageDocuments> m_docs;
    PageGeometry m_geometry;
    QImage m_canvas; // one device, so the documents are laid out once
    std::vector<int> m_starts;
    int m_dpi;
};

// Thrown when the printer cannot be painted on.
class PrinterUnavailable : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Prints the page on printer: paper A4 at site BAXU, else Letter; portrait; the
// page count taken first; "Page n of m" on every page. Throws on a printer that
// cannot be painted on (PrinterUnavailable; the caller shows the printer message).
// Returns the number of pages printed.
int printPages(const ResultPage &page,
               const Alignment &a,
               const Margins &m,
               QPrinter &printer,
               const QString &siteCode);

} // namespace ResultPrinting
