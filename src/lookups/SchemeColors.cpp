/*
 * Reads the user's colour settings and puts them on widgets through their palettes. schemeColor
 * turns a stored setting into a colour, and the paint functions change a widget only when it
 * yields one. addBand builds the heading band without colours; paintBand adds them later.
 */
#include "lookups/SchemeColors.h"

#include "platform/forms/Units.h"
#include "platform/store/Settings.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace lookups {

std::optional<QColor> schemeColor(const QString &key)
{
    const QString stored = store::GetSetting(u"TorvikColor"_s, u"FormColor"_s, key);
    bool ok = false;
    // Empty text, or text that is no whole number, leaves ok false and counts as no colour.
    const qint64 number = stored.trimmed().toLongLong(&ok);
    if (!ok) {
        return std::nullopt;
    }
    // An OLE colour keeps red in its lowest byte, so a stored 255 is pure red.
    return forms::fromOleColor(number);
}

void paintBackground(QWidget *widget, const QString &key)
{
    if (const auto color = schemeColor(key)) {
        QPalette p = widget->palette();
        p.setColor(QPalette::Window, *color);
        p.setColor(QPalette::Base, *color);
        widget->setPalette(p);
        // A child widget does not fill its own background by default; without this the new Window
        // colour would not show on it.
        widget->setAutoFillBackground(true);
    }
}

void paintForeground(QWidget *widget, const QString &key)
{
    if (const auto color = schemeColor(key)) {
        QPalette p = widget->palette();
        p.setColor(QPalette::WindowText, *color);
        widget->setPalette(p);
    }
}

QFrame *addBand(QWidget *window, QLabel *&heading, const QString &text)
{
    auto *band = new QFrame(window);
    band->setObjectName(u"Shape2"_s);
    band->setFrameShape(QFrame::Box);
    heading = new QLabel(text, band);
    heading->setObjectName(u"Label6"_s);
    QFont font = heading->font();
    font.setBold(true);
    // A 10 point font becomes 14 points.
    font.setPointSizeF(font.pointSizeF() * 1.4);
    heading->setFont(font);
    auto *layout = new QHBoxLayout(band);
    layout->addWidget(heading, 1);
    return band;
}

void paintBand(QFrame *band, QLabel *heading)
{
    paintBackground(band, u"BandColor"_s);
    paintForeground(band, u"BandColor"_s);
    // Without a text colour of its own the label would inherit the band's, which equals the fill.
    paintForeground(heading, u"OtherColor"_s);
}

} // namespace lookups
