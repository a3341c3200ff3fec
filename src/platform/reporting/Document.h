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
#include <QStringList>

#include <memory>

class QTextBlock;
class QTextDocument;
class QTextLine;

class QPainter;
class QPagedPaintDevice;

namespace reporting {

// The font of report text at a size in points (painted in point units).
// Ligatures stay off, so a PDF's text reads back letter for letter.
QFont reportFont(double size, bool bold);

// The program named as the creator of a PDF or a print job.
QString programName();

// The room a cell leaves on each side of its text, so that neighbouring
// columns never touch whatever their alignment.
inline constexpr double kCellPadding = 3.0;

// The lines a text takes at a width in a font: its own line breaks first, then
// breaks between words (inside a word only when the word alone is too wide).
// Trailing blanks of a broken line are dropped; no character is lost.
QStringList wrapText(const QString &text, const QFont &font, double width);

// How many of a text document's length units (for a fixed line height) make
// a point.
double documentUnitsPerPoint();

// The room a line of a rich text laid out in points takes, to the top of the
// next: a fixed line height where its paragraph has one, else the line's own.
double richLineHeight(const QTextBlock &block, const QTextLine &line);

struct Cell
{
    double x = 0;
    double width = 0;
    QStringList lines; // the text, one entry per printed line
    Align align = Align::Left;
    QImage image;
    double imageHeight = 0; // the box the image is fitted into, under the row's top
    bool cut = false;       // one line cut with "…" to the width
    // Rich text: the document laid out at the cell's width in points, and for
    // each entry of lines (its line's plain text) where that line stands in it.
    // The lines keep the document's own spacing on the page.
    std::shared_ptr<const QTextDocument> rich;
    QList<double> richTops;
    QList<double> richHeights;
};

// A row of cells. Every cell starts at the row's top; a text that wraps takes
// one more `spacing` for each line after its first, a rich text's lines stand
// as its document places them.
struct Line
{
    double height = 0;
    double fontSize = 9;
    bool bold = false;
    double slot = 0;    // the height of the row with one line of text
    double textTop = 0; // from the row's top to the top of its first line of text
    double spacing = 0; // from one line of text to the next
    double after = 0;   // space under the row, part of its height
    bool ruleAbove = false;
    bool ruleBelow = false;
    bool rowRule = false;         // a thin rule in the space under the row
    bool pageBreakBefore = false; // a group that starts on a new page
    bool keepWithNext = false;    // a group heading never ends a page
    QList<Cell> cells;

    // The number of text lines of the cell with the most.
    int textLineCount() const;
    // From the row's top to the top of a cell's text line.
    double lineTop(const Cell &cell, int index) const;
    // From the row's top to the bottom of a cell's first `count` text lines,
    // with the row's room under them; 0 for none.
    double extent(const Cell &cell, int count) const;
    // The height the cells need, pictures included, without `after`.
    double contentHeight() const;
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
    QString title; // the report's title, given to a PDF and a print job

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
