// The per-user colours of the colour scheme as the look-up windows paint
// themselves with them: the window's back colour, the band's fill and border,
// the heading's text. A colour the user has not set leaves the control as it is.
#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QFrame;
class QLabel;
class QWidget;

namespace lookups {

// "BackColor", "BandColor" or "OtherColor" of application TorvikColor, section
// FormColor, read as a colour number; none when not set or not a number.
std::optional<QColor> schemeColor(const QString &key);

// Gives the widget the colour as its background.
void paintBackground(QWidget *widget, const QString &key);
// Gives the widget (a band, a label) the colour as its text and border colour.
void paintForeground(QWidget *widget, const QString &key);

// The coloured band across the top of a window, with its heading label (bold,
// larger), named Shape2 and Label6 as the windows name them.
QFrame *addBand(QWidget *window, QLabel *&heading, const QString &text);
// Paints the band's fill and border with "BandColor" and the heading's text
// with "OtherColor".
void paintBand(QFrame *band, QLabel *heading);

} // namespace lookups
