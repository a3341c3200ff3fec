// The open cell of a charge grid. The entry box (and, over the charge-type
// cell, the type box) laid over the cell holds what the clerk types; the cell
// keeps what was settled until the typing is settled as Enter settles it. Tab
// and a click on another cell settle as Enter does; Esc puts back what the
// cell shows. When the window's Enter refuses the typing, the lines go back to
// what they were and the box keeps the typing, so a refused figure or code is
// never charged nor counted. Save, Send for Payment and Print settle the open
// cell first and go on only when that changed nothing the window shows.
#pragma once

#include "requests/chargeentry/ChargeGrid.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QAbstractButton;
class QLabel;
class QWidget;

namespace forms {
class ComboBox;
class TextBox;
} // namespace forms

namespace chargeentry {

class CellEntry : public QObject
{
public:
    // The window's side of the open cell.
    struct Window
    {
        // The window's Enter over the current cell, which holds the typing.
        std::function<void()> enter;
        // The type box's Enter (none for a grid without a charge-type cell).
        std::function<void()> typeEnter;
        // The window's total boxes, worked out again after lines were put back.
        std::function<void()> refigure;
        // What the window's total boxes show.
        std::function<QStringList()> figures;
        // The window's LeaveCell, run after Esc.
        std::function<void()> leave = {};
        // A line settled holding another department or code than it last
        // did: what hangs on its exam (build supplies, the default film)
        // follows it. Run after the cell was taken, however it was left.
        std::function<void(int row)> lineSettled = {};
    };

    CellEntry(ChargeGrid &grid, forms::TextBox &box, forms::ComboBox *typeBox, Window window);

    // Enter in the entry box: the cell takes the typing and the window works
    // it out. True when it was taken (the cursor moved on or the box closed);
    // false when refused: the lines are as before, the box keeps the typing.
    bool enter();
    // Enter in the type box, the same way.
    bool typeEnter();
    // Esc: the box is hidden showing what the cell holds.
    void escape();

    // The entry box's KeyPress: Enter settles the typing, Esc puts back what
    // the cell shows and leaves it; any other key passes the column's filter
    // (0 drops it).
    void keyPress(int &KeyAscii);
    // Up and Down in the entry box: a move to the line above or below settles
    // the open cell as Enter does first, then moveTo (the window's leave, row
    // change and enter) takes the cursor there; refused, the cursor stays and
    // the box keeps the typing. True, and the key consumed, for Up and Down.
    bool lineKey(int &KeyCode, const std::function<void(int row)> &moveTo);
    // The type box's KeyPress: Enter settles the choice, Esc puts it back.
    void typeKeyPress(int KeyAscii);
    // The window showed the type box over the cell with the line's type.
    void typeOpened();

    // Whether the entry box or the type box holds a choice its cell does not show.
    bool unsettled() const;

    enum class Settled {
        AsShown, // nothing awaited Enter, or settling it changed nothing shown
        Changed, // settled, and the window now shows other figures or lines
        Refused, // Enter refused it (its message shown); the box keeps it
    };
    // Save, Send for Payment and Print begin so: they go on only AsShown.
    // When settling changed what the window shows, a note over the grid says
    // so and that the button (press, as its caption reads) must be pressed
    // again; the note goes when the clerk goes on. Whenever it did not go on,
    // the presses of the buttons queued behind this one are ignored until
    // the window has shown its new figures.
    Settled settle(const QString &press = QStringLiteral("Save"));
    // The buttons whose queued presses a settling press holds back.
    void holdPressesOf(const QList<QAbstractButton *> &buttons);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Lines
    {
        int rows = 0;
        QList<QStringList> cells;
        std::array<bool, col::Count> locks{};
    };
    Lines lines() const;
    void putBack(const Lines &before);
    // After a taken Enter: each line whose department or code changed since
    // the last is told to the window.
    void followSettledLines();
    bool boxUnsettled() const;
    bool typeUnsettled() const;
    void showNote(const QString &press);
    void hideNote();

    ChargeGrid &m_grid;
    forms::TextBox &m_box;
    forms::ComboBox *m_typeBox;
    Window m_window;
    QWidget *m_viewport; // the grid's, where a click on another cell lands
    QString m_typeShown;
    bool m_eatRelease = false;
    int m_moves = 0; // the cursor's moves, so an Enter that moved on and came back is taken
    QStringList m_settled; // each line's department and code as last settled
    QLabel *m_note = nullptr; // "the figures changed", over the grid
    QList<QObject *> m_presses;
    bool m_holding = false; // presses held until the grid is painted again
};

// Whether the typing and what the cell shows after Enter are one value: the
// same text, or the same number ("2000" and "2,000.00").
bool sameEntry(const QString &typed, const QString &shown);

} // namespace chargeentry
