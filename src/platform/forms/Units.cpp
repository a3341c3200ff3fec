// Twips and colour numbers.
#include "platform/forms/Units.h"

#include <QApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace forms {

namespace {

// The callers multiply or divide by this value, so it falls back to 96 when there is neither a
// widget nor a screen.
double dpiOf(const QWidget *widget)
{
    if (widget) {
        return widget->logicalDpiX();
    }
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        return screen->logicalDotsPerInchX();
    }
    return 96.0;
}

// Indexes without a case of their own get the button face colour.
QColor systemColour(int index)
{
    const QPalette palette = QApplication::palette();
    switch (index) {
    case 0x05: // window background
        return palette.color(QPalette::Base);
    case 0x08: // window text
        return palette.color(QPalette::Text);
    case 0x0D: // highlight
        return palette.color(QPalette::Highlight);
    case 0x0E: // highlighted text
        return palette.color(QPalette::HighlightedText);
    case 0x10: // button shadow
        return palette.color(QPalette::Dark);
    case 0x11: // grey text
        return palette.color(QPalette::Disabled, QPalette::Text);
    case 0x12: // button text
        return palette.color(QPalette::ButtonText);
    case 0x14: // button highlight
        return palette.color(QPalette::Light);
    case 0x17: // tooltip text
        return palette.color(QPalette::ToolTipText);
    case 0x18: // tooltip background
        return palette.color(QPalette::ToolTipBase);
    case 0x0F: // button face
    default:
        return palette.color(QPalette::Button);
    }
}

} // namespace

int twipsToPixels(int twips, const QWidget *widget)
{
    return qRound(twips * dpiOf(widget) / kTwipsPerInch);
}

// Rounding makes a round trip inexact: at 96 DPI, 100 twips become 7 pixels, which come back as
// 105 twips.
int pixelsToTwips(int pixels, const QWidget *widget)
{
    return qRound(pixels * kTwipsPerInch / dpiOf(widget));
}

QColor fromOleColor(qint64 value)
{
    // Bit 31 marks a system colour and the low byte is its index. A number held as a negative
    // 32-bit value still has that bit after widening, so it is recognised too.
    if ((value & 0x80000000LL) != 0) {
        return systemColour(int(value & 0xFF));
    }
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

qint64 toOleColor(const QColor &color)
{
    // The alpha is dropped. Red goes into the lowest byte, so pure red is 0x0000FF.
    const QColor rgb = color.toRgb();
    return qint64(rgb.red()) | (qint64(rgb.green()) << 8) | (qint64(rgb.blue()) << 16);
}

} // namespace forms
