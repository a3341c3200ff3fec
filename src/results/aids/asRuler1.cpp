// asRuler1: the ruler over the result text.
#include "results/aids/asRuler1.h"

#include "platform/forms/Units.h"
#include "platform/forms/Views.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

using namespace Qt::StringLiterals;

asRuler1::asRuler1(QWidget *parent)
    : QWidget(parent)
{
    setMinimumHeight(forms::twipsToPixels(255, this));
    mnuMenu = new forms::Menu(u"Kontext"_s, this);
    // The position of a caption is its mode number: it passes through mnuMode_Click to
    // setRulerMode, so this order and the cases there must agree.
    const QString captions[] = {u"Centimeter"_s, u"Inch"_s, u"Pixel * 100"_s, u"Twip * 1000"_s};
    for (int i = 0; i < 4; ++i) {
        auto *entry = mnuMenu->add(captions[i]);
        connect(entry, &forms::Menu::Click, this, [this, i] { mnuMode_Click(i); });
        mnuMode.append(entry);
    }
    setRulerMode(0);
}

// ---- unit and orientation

void asRuler1::setRulerMode(int mode)
{
    // The mode is kept even outside 0 to 3; the menu then shows no entry ticked.
    m_mode = mode;
    switch (mode) {
    case 0:
        // An inch is 1440 twips, so a centimetre is about 567; 570 gives ticks 57 twips apart.
        m_unit = 570;
        break;
    case 1:
        m_unit = 1440;
        break;
    case 2:
        // Depends on the widget's resolution when the mode is set: at 96 dots per inch, 100 pixels
        // are 1500 twips.
        m_unit = forms::pixelsToTwips(100, this);
        break;
    case 3:
        m_unit = 1000;
        break;
    default:
        break; // the unit stays as it was
    }
    clearSurface();
}

void asRuler1::setOrientation(int orientation)
{
    m_orientation = orientation;
    clearSurface();
}

void asRuler1::clearSurface()
{
    // Both marker fields are reset together, since MouseMoved uses m_marker to find the line to
    // remove from m_markers.
    m_marker = 0;
    m_markers.clear();
    update();
}

// ---- the scale

QList<asRuler1::Tick> asRuler1::scaleFor(int unit, float extent)
{
    QList<Tick> ticks;
    const float step = static_cast<float>(unit) / 10.0F;
    // Without a positive step, p would never reach extent and the loop below would not end.
    if (step <= 0) {
        return ticks;
    }
    float p = step;
    while (p < extent) {
        // Groups are always completed: unit 1000 and extent 1500 give ticks from 100 to 1000,
        // then, as 1100 is still inside, from 1100 to 2000, with the numbers 1 and 2.
        for (int i = 1; i <= 10; ++i) {
            Tick t;
            t.at = p;
            if (i == 10) {
                t.share = 1.0F;
                t.number = static_cast<int>(p / static_cast<float>(unit));
            } else {
                t.share = i == 5 ? 0.5F : 0.125F;
            }
            ticks.append(t);
            p += step;
        }
    }
    return ticks;
}

float asRuler1::lengthInTwips() const
{
    return static_cast<float>(forms::pixelsToTwips(m_orientation == 0 ? width() : height(), this));
}

float asRuler1::breadthInTwips() const
{
    return static_cast<float>(forms::pixelsToTwips(m_orientation == 0 ? height() : width(), this));
}

QList<asRuler1::Tick> asRuler1::scale() const
{
    return scaleFor(m_unit, lengthInTwips());
}

// ---- the marker

void asRuler1::MouseMoved(float x)
{
    // The line is drawn at x; the one drawn last goes, unless it stood at 0.
    // Drawing the line that is there already takes it away.
    if (m_marker > 0) {
        // Going from 300 to 450 leaves just 450; 450 again empties the list, and it stays empty
        // until x changes. A line at 0 stays until clearSurface.
        m_markers.removeOne(m_marker);
    }
    if (!(m_marker > 0 && m_marker == x)) {
        m_markers.append(x);
    }
    m_marker = x;
    update();
}

// ---- the context menu

void asRuler1::mnuMenu_Popup()
{
    for (int i = 0; i < mnuMode.size(); ++i) {
        mnuMode.at(i)->setChecked(i == m_mode);
    }
}

void asRuler1::mnuMode_Click(int Index)
{
    setRulerMode(Index);
}

void asRuler1::showContextMenu()
{
    // The ticks are set just before showing, so they follow a mode written from code as well.
    mnuMenu_Popup();
    forms::PopupMenu(*mnuMenu);
}

void asRuler1::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        showContextMenu();
    }
    QWidget::mouseReleaseEvent(event);
}

void asRuler1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    clearSurface();
}

// ---- drawing, in twips from the top left

void asRuler1::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_back);
    painter.setPen(m_fore);
    // Scales by the pixels of a whole inch and rounds once at the end: at 96 pixels per inch, 570
    // twips fall on pixel 38.
    const auto px = [this](float twips) {
        return static_cast<int>(
            std::lround(twips * static_cast<float>(forms::twipsToPixels(1440, this)) / 1440.0F));
    };
    const int breadth = m_orientation == 0 ? height() : width();
    // Lines grow inward from the bottom edge, or from the right edge when vertical: with a breadth
    // of 17 pixels, a share of 0.125 starts at 15.
    const auto line = [&](float along, float share) {
        const int at = px(along);
        const int from
            = breadth - static_cast<int>(std::lround(static_cast<float>(breadth) * share));
        if (m_orientation == 0) {
            painter.drawLine(at, from, at, breadth);
        } else {
            painter.drawLine(from, at, breadth, at);
        }
    };
    const QFontMetrics metrics(font());
    for (const Tick &t : scale()) {
        line(t.at, t.share);
        if (t.number > 0) {
            const QPoint text = m_orientation == 0 ? QPoint(px(t.at) + 1, metrics.ascent())
                                                   : QPoint(1, px(t.at) + metrics.ascent());
            painter.drawText(text, QString::number(t.number));
        }
    }
    // Markers come last so that they lie over the scale, across the full breadth.
    for (const float x : std::as_const(m_markers)) {
        line(x, 1.0F);
    }
}
