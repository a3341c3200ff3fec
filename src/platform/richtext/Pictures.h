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

// A light frame shown where a picture cannot be drawn; at most 256 pixels a side,
// since the document shows it stretched to the picture's size.
QImage placeholderPicture(QSize pixels);

} // namespace richtext
