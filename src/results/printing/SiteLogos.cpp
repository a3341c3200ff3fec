/*
 * Draws small site emblems in code and wraps each one as an RTF document. A site code picks a
 * design of size, colour, letters and shape; logoDocument asks logoPng for the picture and writes
 * its bytes as hex digits into an RTF picture group. Nothing is cached: each call for a known site
 * draws and encodes the picture afresh, and a code without a design gives an empty text.
 */
#include "results/printing/SiteLogos.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace ResultPrinting {

namespace {

// A logo's picture: a ring in the site's colour with its emblem and letters.
// Drawn at 300 pixels to the inch of its display size, so it prints sharply.
struct LogoDesign
{
    int widthTwips;
    int heightTwips;
    QColor colour;
    QString letters;
    bool cross; // a cross (a hospital's emblem) rather than a star
};

QByteArray logoPng(const LogoDesign &d)
{
    // Integer division rounds down: 1065 by 1230 twips becomes 221 by 256 pixels, and the ring's
    // side is then 221 - 8 = 213.
    const int w = d.widthTwips * 300 / 1440;
    const int h = d.heightTwips * 300 / 1440;
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The painter lives only in this block, so painting has ended before the image is saved
        // below.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const int side = std::min(w, h) - 8;
        const QRectF ring((w - side) / 2.0, (h - side) / 2.0, side, side);
        p.setPen(QPen(d.colour, side / 14.0));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(ring);
        const QPointF c = ring.center();
        // The emblem scales with arm. The cross reaches 0.8 arm below the ring's centre and the
        // star about 0.81, so the letters, which start at 0.9, stay clear of both.
        const double arm = side / 7.0;
        p.setPen(Qt::NoPen);
        p.setBrush(d.colour);
        if (d.cross) {
            p.drawRect(QRectF(c.x() - arm / 2, c.y() - arm * 1.6, arm, arm * 2.4));
            p.drawRect(QRectF(c.x() - arm * 1.2, c.y() - arm * 0.9, arm * 2.4, arm));
        } else {
            QPainterPath star;
            // Ten corners, 36 degrees apart from straight up, alternate between the outer and
            // inner radius and so make a five-pointed star.
            for (int i = 0; i < 10; ++i) {
                const double r = (i % 2 == 0) ? arm * 1.5 : arm * 0.6;
                const double a = M_PI / 5 * i - M_PI / 2;
                const QPointF pt(c.x() + r * std::cos(a), c.y() - arm * 0.4 + r * std::sin(a));
                i == 0 ? star.moveTo(pt) : star.lineTo(pt);
            }
            star.closeSubpath();
            p.drawPath(star);
        }
        QFont font(u"Liberation Sans"_s);
        font.setBold(true);
        font.setPixelSize(std::max(8, side / 7));
        p.setFont(font);
        p.setPen(d.colour);
        p.drawText(QRectF(ring.left(), c.y() + arm * 0.9, ring.width(), side / 4.0), Qt::AlignHCenter | Qt::AlignTop,
                   d.letters);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// The document: one centred paragraph with the picture at its display size
// (\picw/\pich in hundredths of a millimetre, the goals in twips).
QString logoDocument(const LogoDesign &d)
{
    const QByteArray hex = logoPng(d).toHex();
    // For 1065 by 1230 twips this gives 1879 by 2170.
    const int picw = qRound(d.widthTwips * 2540.0 / 1440.0);
    const int pich = qRound(d.heightTwips * 2540.0 / 1440.0);
    QString s = u"{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}"
                u"\\viewkind4\\uc1\\pard\\f0\\fs17{\\pict\\pngblip"_s;
    // The closing space ends the last control word; without it the first hex digits could be read
    // as part of its number.
    s += u"\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4 "_s.arg(picw).arg(pich).arg(d.widthTwips).arg(d.heightTwips);
    for (qsizetype i = 0; i < hex.size(); i += 128) {
        s += QString::fromLatin1(hex.mid(i, 128)) + u'\n';
    }
    s += u"}\\par }"_s;
    return s;
}

} // namespace

QString Header_Logo(const QString &siteCode)
{
    if (siteCode == u"BAXU"_s) {
        return logoDocument({1065, 1230, QColor(0, 70, 140), u"BAXU"_s, true});
    }
    if (siteCode == u"ZENTO"_s) {
        return logoDocument({1215, 1200, QColor(0, 120, 60), u"ZENTO"_s, true});
    }
    if (siteCode == u"LUVA"_s) {
        return logoDocument({1140, 1109, QColor(150, 20, 30), u"LUVA"_s, false});
    }
    if (siteCode == u"ROLK"_s) {
        return logoDocument({915, 1365, QColor(90, 40, 120), u"ROLK"_s, true});
    }
    if (siteCode == u"DEMO"_s) {
        return logoDocument({1150, 1150, QColor(0, 105, 120), u"DGH"_s, true});
    }
    return {};
}

QString Header_Logo2(const QString &siteCode)
{
    if (siteCode == u"BAXU"_s) {
        return logoDocument({1440, 1140, QColor(200, 120, 0), u"RAD"_s, false});
    }
    return {};
}

} // namespace ResultPrinting
