// A laid-out report: pages of positioned lines in points (1/72 inch) from the
// paper's top-left corner, painted the same way on the preview, a printer and a
// PDF file.
#pragma once

#include "platform/reporting/Template.h"

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QString>

class QPainter;
class QPagedPaintDevice;

namespace reporting {

// The font of report text at a size in points (painted in point units).
// Ligatures stay off, so a PDF's text reads back letter for letter.
QFont reportFont(double size, bool bold);

struct Cell
{
    double x = 0;
    double width = 0;
    QString text;
    Align align = Align::Left;
    QImage image;
    bool wrap = false;
};

struct Line
{
    double height = 0;
    double fontSize = 9;
    bool bold = false;
    bool ruleAbove = false;
    bool ruleBelow = false;
    bool pageBreakBefore = false; // a group that starts on a new page
    bool keepWithNext = false;    // a group heading never ends a page
    QList<Cell> cells;
};

struct PlacedLine
{
    double y = 0;
    Line line;
};

class Document
{
public:
    QPageLayout pageLayout; // paper, orientation and the report's margins
    QList<Line> pageHeader; // texts may hold {page} and {pages}
    QList<Line> pageFooter;
    std::optional<Line> columnHeader; // repeated under the page header
    QList<QList<PlacedLine>> pages;
    QString title;

    int pageCount() const { return int(pages.size()); }
    double pageWidth() const;  // points
    double pageHeight() const; // points
    // Paints one page (0-based), scaled to the painter's device size.
    void paintPage(QPainter &painter, int index, double deviceWidth, double deviceHeight) const;
    // Paints every page on a paged device (a printer or a PDF writer), copies times.
    void paintAll(QPagedPaintDevice &device, int copies) const;
    // A page as an image of the given width in pixels (the preview).
    QImage pageImage(int index, int widthPx) const;
};

} // namespace reporting
