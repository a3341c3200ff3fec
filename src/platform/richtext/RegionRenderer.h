// Drawing a document into a rectangle of a page, a whole line at a time.
#pragma once

#include <QRect>

#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;
class QTextDocument;

namespace richtext {

// Draws a document from a character position into a rectangle given in twips
// (1440 to the inch, from the device's origin), as many whole lines as fit, and
// tells where the next rectangle should go on. A table row counts as one line, so
// no row is split between pages unless it alone is taller than the rectangle.
//
// Positions are those of the document (one per character, block separator, table
// boundary and picture); the text length is characterCount() - 1.
//
// The renderer lays the document out again for each device resolution and region
// width and keeps that layout until release(), a change of the document or of
// either: another device of the same resolution draws from the same layout. The
// document must outlive the renderer, and a device it measured on must outlive it
// or be followed by detach() or release().
class RegionRenderer
{
public:
    explicit RegionRenderer(const QTextDocument &doc);
    ~RegionRenderer();
    RegionRenderer(const RegionRenderer &) = delete;
    RegionRenderer &operator=(const RegionRenderer &) = delete;

    // Draws on the painter's device, with a transparent background, and returns the
    // position of the first character that did not fit; the text length when all
    // of it fitted. A start at or beyond the end, or a rectangle without height or
    // width, draws nothing and returns the text length, so a page loop always ends.
    // A line taller than the whole rectangle is drawn cut, so every call that draws
    // makes progress.
    int draw(QPainter &painter, const QRect &twips, int start);

    // The same answer as draw() on this device, without drawing.
    int measure(QPaintDevice &device, const QRect &twips, int start);

    // Frees the layout kept for the last device.
    void release();

    // Forgets the last device but keeps its layout, for the next device of the
    // same resolution (each print of a result goes to a printer of its own).
    void detach();

    static int textLength(const QTextDocument &doc);

private:
    struct Band
    {
        double top = 0;
        double bottom = 0;
        int start = 0;
        int block = -1; // for a line of a paragraph outside tables: its block
        int line = -1;  // and line number
    };

    int format(QPaintDevice &device, QPainter *painter, const QRect &twips, int start);
    void prepare(QPaintDevice &device, int widthPx);
    void keepShapes();
    void collectBands();

    const QTextDocument &m_doc;
    std::unique_ptr<QTextDocument> m_layout;
    QPaintDevice *m_device = nullptr;
    int m_dpiX = 0;
    int m_dpiY = 0;
    int m_width = -1;
    int m_revision = -1;
    bool m_keepsShapes = false;
    std::vector<Band> m_bands;
};

} // namespace richtext
