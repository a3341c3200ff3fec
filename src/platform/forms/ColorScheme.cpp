/*
 * Moves colours between the settings store and the palettes of widgets. Reading runs from
 * storedColor() through storedNumber() and numberFromText() to fromOleColor(), with the fallback
 * used before any parsing when the stored text is empty. The marks of bands and band texts are
 * bits in a dynamic property of each widget, so they have to be set before apply() walks the
 * window. The switch is one function shared by the whole program.
 */
#include "platform/forms/ColorScheme.h"

#include "platform/forms/Units.h"
#include "platform/store/Settings.h"

#include <QVariant>
#include <QWidget>

#include <cmath>

using namespace Qt::StringLiterals;

namespace forms::colorscheme {

namespace {

const char *const kRoleProperty = "risColorRole";
// The roles are bits, so a widget that is both band and text holds 3.
constexpr int kRoleBand = 1;
constexpr int kRoleBandText = 2;

std::function<bool()> &switchFunction()
{
    // Made at first use, so it exists even if setSwitch() is called during static initialisation.
    static std::function<bool()> isOn;
    return isOn;
}

int roleOf(const QWidget *widget)
{
    // An unmarked widget has no such property and reads 0.
    return widget->property(kRoleProperty).toInt();
}

} // namespace

qint64 defaultNumber(const QString &key)
{
    if (key == kBackColor) {
        return kButtonFace;
    }
    if (key == kBandColor) {
        return kDefaultBand;
    }
    return kDefaultOther;
}

// Finds the longest start made of a sign, digits, a point and more digits, and ignores the rest:
// "1 28x" reads 128, "2.5" gives 2 and "3.5" gives 4.
qint64 numberFromText(const QString &text)
{
    // Blanks anywhere are skipped, as the original's conversion skipped them.
    QString compact;
    for (const QChar ch : text) {
        if (ch != u' ' && ch != u'\t') {
            compact += ch;
        }
    }
    int end = 0;
    if (end < compact.size() && (compact[end] == u'-' || compact[end] == u'+')) {
        ++end;
    }
    const int digitsFrom = end;
    while (end < compact.size() && compact[end].isDigit() && compact[end].unicode() < 128) {
        ++end;
    }
    if (end < compact.size() && compact[end] == u'.') {
        ++end;
        while (end < compact.size() && compact[end].isDigit() && compact[end].unicode() < 128) {
            ++end;
        }
    }
    // No digit was found: the text is empty, a bare sign, or a point with or without a sign.
    if (end == digitsFrom || (end == digitsFrom + 1 && compact[digitsFrom] == u'.')) {
        return 0;
    }
    bool ok = false;
    const double value = compact.left(end).toDouble(&ok);
    // The limit lies just below the largest qint64, about 9.22e18, so the cast below cannot
    // overflow.
    if (!ok || !std::isfinite(value) || std::fabs(value) > 9.2e18) {
        return 0;
    }
    return static_cast<qint64>(std::nearbyint(value));
}

qint64 storedNumber(const QString &key, qint64 fallback)
{
    const QString text = store::GetSetting(kApp, kSection, key, QString());
    // An absent key and an empty one are alike to the store; both give the default.
    if (text.isEmpty()) {
        return fallback;
    }
    return numberFromText(text);
}

qint64 storedNumber(const QString &key)
{
    return storedNumber(key, defaultNumber(key));
}

QColor storedColor(const QString &key, qint64 fallback)
{
    return fromOleColor(storedNumber(key, fallback));
}

QColor storedColor(const QString &key)
{
    return storedColor(key, defaultNumber(key));
}

void saveNumber(const QString &key, qint64 number)
{
    store::SaveSetting(kApp, kSection, key, QString::number(number));
}

void setSwitch(std::function<bool()> isOn)
{
    switchFunction() = std::move(isOn);
}

bool isOn()
{
    const auto &f = switchFunction();
    // Tested before the call, because calling an empty std::function throws.
    return f && f();
}

// A widget may be both: a title label that is its own band.
void markBand(QWidget *band)
{
    // The new bit is added to those already set, so the two marks can be made in either order.
    band->setProperty(kRoleProperty, roleOf(band) | kRoleBand);
}

void markBandText(QWidget *text)
{
    text->setProperty(kRoleProperty, roleOf(text) | kRoleBandText);
}

void paintBackground(QWidget *widget, const QColor &color)
{
    QPalette p = widget->palette();
    // Both roles are set because buttons draw their face with Button and plain widgets use Window.
    p.setColor(QPalette::Window, color);
    p.setColor(QPalette::Button, color);
    widget->setPalette(p);
    // Without this a plain child widget would not fill itself and its parent's colour would show
    // through.
    widget->setAutoFillBackground(true);
}

void paintText(QWidget *widget, const QColor &color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::ButtonText, color);
    widget->setPalette(p);
}

void apply(QWidget &window)
{
    const QColor back = storedColor(kBackColor);
    const QColor band = storedColor(kBandColor);
    const QColor other = storedColor(kOtherColor);
    paintBackground(&window, back);
    // The search goes down through all levels. The two tests are separate so that a widget with
    // both marks gets both colours.
    for (QWidget *w : window.findChildren<QWidget *>()) {
        const int role = roleOf(w);
        if ((role & kRoleBand) != 0) {
            paintBackground(w, band);
        }
        if ((role & kRoleBandText) != 0) {
            paintText(w, other);
        }
    }
}

void paintBackgroundOf(QWidget &window,
                       std::initializer_list<const char16_t *> names,
                       const QColor &color)
{
    for (const char16_t *name : names) {
        // Where several descendants share a name, only the one findChild() returns is painted.
        if (auto *w = window.findChild<QWidget *>(QString::fromUtf16(name))) {
            paintBackground(w, color);
        }
    }
}

void paintTextOf(QWidget &window,
                 std::initializer_list<const char16_t *> names,
                 const QColor &color)
{
    for (const char16_t *name : names) {
        if (auto *w = window.findChild<QWidget *>(QString::fromUtf16(name))) {
            paintText(w, color);
        }
    }
}

} // namespace forms::colorscheme
