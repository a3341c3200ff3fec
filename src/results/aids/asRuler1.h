// asRuler1: the ruler over the result text. It draws a scale in one of four
// units, lets the user change the unit from its context menu, and shows a marker
// line where the mouse is over the text.
#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

namespace forms {
class Menu;
}

class asRuler1 : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int RulerMode READ RulerMode WRITE setRulerMode)
    Q_PROPERTY(int Orientation READ Orientation WRITE setOrientation)
public:
    // Created as saved: horizontal, in centimetres.
    explicit asRuler1(QWidget *parent = nullptr);

    // 0 centimetres (570 twips), 1 inches (1440), 2 hundred pixels, 3 thousand
    // twips. Writing another value keeps the unit length; any write clears the
    // surface and draws the scale again.
    int RulerMode() const { return m_mode; }
    void setRulerMode(int mode);
    // 0 horizontal, anything else vertical.
    int Orientation() const { return m_orientation; }
    void setOrientation(int orientation);
    // The length of one unit of the scale, in twips.
    int unitLength() const { return m_unit; }

    QColor BackColor() const { return m_back; }
    void setBackColor(const QColor &colour) { m_back = colour; }
    QColor ForeColor() const { return m_fore; }
    void setForeColor(const QColor &colour) { m_fore = colour; }

    // Moves the marker line to x (twips). The old line goes unless it stood at 0;
    // the same x twice running leaves no line.
    void MouseMoved(float x);
    // The marker lines shown, in twips, and where the last was drawn (0 none).
    const QList<float> &markers() const { return m_markers; }
    float markerPosition() const { return m_marker; }

    // A tick of the scale: where it lies along the ruler (twips), its length as
    // a share of the ruler's breadth, and the number printed at it (0: none).
    struct Tick
    {
        float at = 0;
        float share = 0;
        int number = 0;
        bool operator==(const Tick &) const = default;
    };
    // The scale over a ruler `extent` twips long in units of `unit` twips:
    // groups of ten ticks from one tenth of a unit on, while a group starts
    // inside the ruler (the last runs past its end).
    static QList<Tick> scaleFor(int unit, float extent);
    // The scale of this ruler at its present size.
    QList<Tick> scale() const;

    // The context menu: "Kontext" with the four units, the present one ticked.
    forms::Menu *mnuMenu = nullptr;
    QList<forms::Menu *> mnuMode;
    void mnuMenu_Popup();
    void mnuMode_Click(int Index);
    // Right button released over the ruler.
    void showContextMenu();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void clearSurface();
    float lengthInTwips() const;
    float breadthInTwips() const;

    int m_mode = 0;
    int m_orientation = 0;
    int m_unit = 570;
    float m_marker = 0;
    QList<float> m_markers;
    QColor m_back = Qt::white;
    QColor m_fore = Qt::black;
};
