// The user's colour scheme: three colours kept per user in the settings store
// (application "TorvikColor", section "FormColor"), and the rule by which a
// window paints itself with them when it loads: the window's background, its
// title bands and the text on them. Every forms::Form follows the rule while the
// program's switch is on; a window names its bands and band texts with
// markBand()/markBandText().
#pragma once

#include <QColor>
#include <QString>

#include <functional>
#include <initializer_list>

class QWidget;

namespace forms::colorscheme {

inline const QString kApp = QStringLiteral("TorvikColor");
inline const QString kSection = QStringLiteral("FormColor");
inline const QString kBackColor = QStringLiteral("BackColor");
inline const QString kBandColor = QStringLiteral("BandColor");
inline const QString kOtherColor = QStringLiteral("OtherColor");

// The colour numbers used when nothing is stored: the system's button face
// (a system colour, negative as a 32-bit number), grey, black.
inline constexpr qint64 kButtonFace = -2147483633; // 0x8000000F
inline constexpr qint64 kDefaultBand = 0x808080;
inline constexpr qint64 kDefaultOther = 0x000000;

// The default number of one of the three keys (0 for any other key).
qint64 defaultNumber(const QString &key);

// A stored value as the original read it: the leading number of the text (none
// reads 0), rounded to the nearest whole number (halves to even).
qint64 numberFromText(const QString &text);

// The stored number of the key, or fallback when the key is absent.
qint64 storedNumber(const QString &key, qint64 fallback);
qint64 storedNumber(const QString &key);
// The same as a colour.
QColor storedColor(const QString &key, qint64 fallback);
QColor storedColor(const QString &key);
// Keeps the colour number as decimal text (system colours negative).
void saveNumber(const QString &key, qint64 number);

// The program's switch (the section option): the rule paints only while it
// answers true. Without one installed the rule is off.
void setSwitch(std::function<bool()> isOn);
bool isOn();

// Marks a widget as a title band (its background takes the band colour), as
// text on a band (its text takes the other colour), or as both.
void markBand(QWidget *band);
void markBandText(QWidget *text);

// Painting of one widget; each works on the widget alone and its children that
// have no palette of their own inherit it.
void paintBackground(QWidget *widget, const QColor &color);
void paintText(QWidget *widget, const QColor &color);

// The rule: the window's background takes the back colour, its marked bands the
// band colour and its marked band texts the other colour. Reads the colours
// afresh; paints whether or not the switch is on (the caller decides).
void apply(QWidget &window);

// Paints the window's descendants that carry these object names (those that
// do not exist are skipped): for windows that list their painted controls.
void paintBackgroundOf(QWidget &window,
                       std::initializer_list<const char16_t *> names,
                       const QColor &color);
void paintTextOf(QWidget &window,
                 std::initializer_list<const char16_t *> names,
                 const QColor &color);

} // namespace forms::colorscheme
