// Picture names and the bitmap and metafile decoders.
#include "Pictures.h"

#include <QBuffer>
#include <QColor>
#include <QPainter>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace richtext {

namespace {

// Decodes stored bitmaps and metafiles, and names, shrinks and keeps the pictures of a document. A
// metafile is searched for bitmap records, and their bytes take the same path as a bare bitmap: a
// file header is put in front and Qt's BMP reader does the rest. The decoders answer bad input
// with a null image, so callers test isNull(). JPEG bytes travel inside the image's own text, from
// which jpegDataOf gets them back.
constexpr auto kPicturePrefix = "rtfimg:"_L1;
// Largest side, and area, of a bitmap we are willing to decode, in pixels.
constexpr qint64 kMaxPictureSide = 8000;
constexpr qint64 kMaxPicturePixels = qint64{4096} * 4096;
// Placeholders are drawn small and shown stretched to their size.
constexpr int kMaxPlaceholderSide = 256;
// Where a picture keeps its JPEG data (base64), so that it travels with the
// picture through copies and documents.
const QString kJpegDataKey = u"RtfJpegData"_s;
constexpr int kJpegQuality = 90;

quint32 readU32(const QByteArray &d, qsizetype at)
{
    // Reading past the end gives 0, so callers check the value and not the length: a cut-off
    // header size reads as 0 and fails the minimum of 12.
    if (at < 0 || at + 4 > d.size()) {
        return 0;
    }
    const auto *p = reinterpret_cast<const unsigned char *>(d.constData() + at);
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

quint16 readU16(const QByteArray &d, qsizetype at)
{
    if (at < 0 || at + 2 > d.size()) {
        return 0;
    }
    const auto *p = reinterpret_cast<const unsigned char *>(d.constData() + at);
    return quint16(p[0] | (p[1] << 8));
}

void appendU32(QByteArray &d, quint32 v)
{
    for (int i = 0; i < 4; ++i) {
        d.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

} // namespace

// The counter is shared by the whole process and atomic, so two threads never get the same name;
// the first is rtfimg:1.
QString newPictureName()
{
    static std::atomic<quint64> counter{0};
    return kPicturePrefix + QString::number(++counter);
}

bool isPictureName(const QString &name)
{
    return name.startsWith(kPicturePrefix);
}

QString addPicture(QTextDocument &doc, const QImage &image)
{
    const QString name = newPictureName();
    doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
    return name;
}

QImage pictureOf(const QTextDocument &doc, const QString &name)
{
    // Tested before the lookup, since a plain QTextDocument tries to load a name it does not hold.
    if (!isPictureName(name)) {
        return {};
    }
    const QVariant v = doc.resource(QTextDocument::ImageResource, QUrl(name));
    if (v.canConvert<QImage>()) {
        return v.value<QImage>();
    }
    return {};
}

QImage imageFromDib(const QByteArray &dib)
{
    const quint32 headerSize = readU32(dib, 0);
    if (headerSize < 12 || headerSize > 256 || dib.size() < qsizetype(headerSize)) {
        return {};
    }
    quint32 colours = 0;
    quint32 masks = 0;
    int bitCount = 0;
    if (headerSize == 12) {
        bitCount = readU16(dib, 10);
        colours = bitCount <= 8 ? (1u << bitCount) : 0;
        colours *= 3; // core headers use three-byte palette entries
    } else {
        const qint32 width = qint32(readU32(dib, 4));
        const qint32 height = qint32(readU32(dib, 8));
        // A negative height means rows stored from the top down; it is widened before the sign is
        // turned, as the lowest 32-bit value has no positive twin.
        const qint64 rows = height < 0 ? -qint64(height) : qint64(height);
        if (width <= 0 || width > kMaxPictureSide || rows == 0 || rows > kMaxPictureSide
            || qint64(width) * rows > kMaxPicturePixels) {
            return {};
        }
        bitCount = readU16(dib, 14);
        const quint32 compression = readU32(dib, 16);
        const quint32 used = readU32(dib, 32);
        if (used > 256) {
            return {};
        }
        // Palette bytes, four to an entry: 8 bits with no count given means 256 entries, or 1024
        // bytes, and 24 bits means none.
        colours = (used != 0 ? used : (bitCount <= 8 ? (1u << bitCount) : 0)) * 4;
        // A 40-byte header has its channel masks behind it, not inside, so they push the pixels
        // further back.
        if (headerSize == 40 && (compression == 3 || compression == 6)) {
            masks = compression == 3 ? 12 : 16;
        }
    }
    // A file header in front turns the DIB into a .bmp that Qt reads.
    QByteArray bmp("BM");
    appendU32(bmp, quint32(14 + dib.size()));
    appendU32(bmp, 0);
    // Where the pixels start: a 40-byte header with 256 colours and no masks gives 14 + 40 + 1024
    // = 1078.
    appendU32(bmp, 14 + headerSize + masks + colours);
    bmp.append(dib);
    QImage image;
    if (!image.loadFromData(bmp, "BMP")) {
        return {};
    }
    return image;
}

// Walks the records and returns the first bitmap that decodes; what other records draw is not
// looked at.
QImage imageFromWmf(const QByteArray &wmf)
{
    qsizetype at = 0;
    if (readU32(wmf, 0) == 0x9AC6CDD7u) {
        at = 22; // placeable header
    }
    const quint16 headerWords = readU16(wmf, at + 2);
    if (headerWords < 9) {
        return {};
    }
    at += qsizetype(headerWords) * 2;
    while (at + 6 <= wmf.size()) {
        const quint32 words = readU32(wmf, at);
        const quint16 function = readU16(wmf, at + 4);
        // Sizes count 16-bit words. Below three a record could not cover its own six-byte head,
        // and a size of zero would hold the loop in place.
        if (words < 3 || qsizetype(words) * 2 > wmf.size() - at) {
            return {};
        }
        // Bytes of parameters in front of the bitmap in each record that holds one.
        qsizetype before = -1;
        switch (function) {
        case 0x0F43:
            before = 22;
            break; // StretchDIBits
        case 0x0B41:
            before = 20;
            break; // DIBStretchBlt
        case 0x0940:
            before = 16;
            break; // DIBBitBlt
        case 0x0D33:
            before = 18;
            break; // SetDIBitsToDevice
        default:
            break;
        }
        if (before >= 0) {
            const qsizetype dibStart = at + 6 + before;
            const qsizetype dibSize = qsizetype(words) * 2 - 6 - before;
            if (dibSize > 0) {
                const QImage image = imageFromDib(wmf.mid(dibStart, dibSize));
                if (!image.isNull()) {
                    return image;
                }
            }
        }
        if (function == 0) { // end of file
            break;
        }
        at += qsizetype(words) * 2;
    }
    return {};
}

FittedPicture fitToPage(const QImage &image)
{
    const QSizeF natural(image.width(), image.height());
    if (image.isNull()
        || (natural.width() <= kPageTextWidth && natural.height() <= kPageTextHeight)) {
        return {image, natural};
    }
    const QSizeF shown
        = natural.scaled(QSizeF(kPageTextWidth, kPageTextHeight), Qt::KeepAspectRatio);
    const double perUnit = kPictureDpi / 96.0;
    // 4000 by 3000 pixels are shown at 624 by 468 units and kept at 1950 by 1463 pixels. The lower
    // bound of 1 saves a very thin strip from losing a side.
    const QSize pixels(std::min(image.width(), std::max(1, qRound(shown.width() * perUnit))),
                       std::min(image.height(), std::max(1, qRound(shown.height() * perUnit))));
    QImage scaled = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return {scaled, shown};
}

QImage withJpegData(const QImage &image, const QByteArray &jpeg)
{
    // setText detaches the copy, so the caller's image is unchanged. Base64 is needed because
    // image text holds a string, not bytes.
    QImage kept = image;
    kept.setText(kJpegDataKey, QString::fromLatin1(jpeg.toBase64()));
    return kept;
}

QByteArray jpegDataOf(const QImage &image)
{
    const QString data = image.text(kJpegDataKey);
    return data.isEmpty() ? QByteArray() : QByteArray::fromBase64(data.toLatin1());
}

QByteArray encodeJpeg(const QImage &image)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // JPEG has no transparency: what is transparent prints on white paper.
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, image);
    painter.end();
    opaque.save(&buffer, "JPEG", kJpegQuality);
    return jpeg;
}

QImage placeholderPicture(QSize pixels)
{
    const QSize size(qBound(1, pixels.width(), kMaxPlaceholderSide),
                     qBound(1, pixels.height(), kMaxPlaceholderSide));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(240, 240, 240));
    QPainter painter(&image);
    painter.setPen(QColor(160, 160, 160));
    // A one-pixel pen draws the right and bottom edges at x + width and y + height, so one less
    // keeps them inside.
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return image;
}

} // namespace richtext
