// Twips (the original's unit of sizes and positions) and its colour numbers
// (0x00BBGGRR, or 0x800000nn for a system colour), as windows and the settings
// store hold them.
#pragma once

#include <QColor>

class QWidget;

namespace forms {

inline constexpr int kTwipsPerInch = 1440;

// Converts with the logical DPI of the widget's screen (of the primary screen
// when widget is null): 15 twips a pixel at 96 DPI.
int twipsToPixels(int twips, const QWidget *widget = nullptr);
int pixelsToTwips(int pixels, const QWidget *widget = nullptr);

// A colour number as a colour; system colours come from the application's
// palette (button face, window, window text, highlight, ...).
QColor fromOleColor(qint64 value);
// A colour as its number (never a system colour).
qint64 toOleColor(const QColor &color);

} // namespace forms
