// Pictures inside rich text: their resource names, and the decoding of the bitmap
// and metafile forms that stored results carry.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class QTextDocument;

namespace richtext {

// Document lengths (margins, indents, picture sizes, column widths) are in units of
// 1/96 inch, the unit a QTextDocument lays out in on screen; RTF counts in twips.
inline constexpr double kTwipsPerUnit = 15.0;

inline double twipsToUnits(double twips)
{
    return twips / kTwipsPerUnit;
}

inline int unitsToTwips(double units)
{
    return static_cast<int>(units * kTwipsPerUnit + (units < 0 ? -0.5 : 0.5));
}

// A fresh resource name for a picture held by a document. Only pictures named so
// are written back out: other names could make a document read files.
QString newPictureName();
bool isPictureName(const QString &name);

// Adds image to doc under a fresh picture name and returns the name.
QString addPicture(QTextDocument &doc, const QImage &image);

// The picture stored in doc under name, or a null image.
QImage pictureOf(const QTextDocument &doc, const QString &name);

// A device-independent bitmap (BITMAPINFO followed by the bits) as an image; null
// when the data is not a bitmap Qt can read.
QImage imageFromDib(const QByteArray &dib);

// The bitmap that a Windows metafile draws, when its picture is one bitmap record;
// null for any other metafile.
QImage imageFromWmf(const QByteArray &wmf);

// The text area of a page that a picture put into a text is fitted to (a
// letter page less one-inch margins), in document units, and the resolution
// at which a picture fitted to it keeps its pixels: enough for print, without
// the camera's millions of pixels that would make a stored text too large.
inline constexpr double kPageTextWidth = 6.5 * 96;
inline constexpr double kPageTextHeight = 9.0 * 96;
inline constexpr int kPictureDpi = 300;

// A picture ready to be put into a text: the pixels kept and the size shown,
// in document units.
struct FittedPicture
{
    QImage image;
    QSizeF shown;
};
// A picture larger than the page's text area is shown scaled down to fit it,
// its aspect kept, with its pixels scaled to the print resolution (never up);
// a picture that fits is kept as it is, shown at its natural size.
FittedPicture fitToPage(const QImage &image);

// JPEG data kept with a picture: the writer stores such a picture as JPEG,
// not as a far larger lossless bitmap, and the reader keeps a stored JPEG's
// data so that a text saved again writes the same bytes.
QImage withJpegData(const QImage &image, const QByteArray &jpeg);
QByteArray jpegDataOf(const QImage &image);
// The picture encoded as JPEG at a quality that prints well.
QByteArray encodeJpeg(const QImage &image);

// A light frame shown where a picture cannot be drawn; at most 256 pixels a side,
// since the document shows it stretched to the picture's size.
QImage placeholderPicture(QSize pixels);

} // namespace richtext
