// The cell editor of the film grids: a text box laid over the current count
// cell of a grid, writing every change into the cell and moving up and down the
// film rows with the arrow keys and Enter. Every film dialog uses this one
// editor over its grid grdTable and text box txtEntry.
#pragma once

#include <QObject>

#include <functional>

namespace forms {
class FlexGrid;
class Form;
class TextBox;
} // namespace forms

namespace films {

class FilmCellEditor : public QObject
{
    Q_OBJECT
public:
    // Joins the grid's and the box's events to the handlers below, through the
    // window's error guard. The box must lie in the grid's container; both must
    // outlive the editor (they are the window's children, as the editor is).
    FilmCellEditor(forms::Form &window, forms::FlexGrid &grid, forms::TextBox &entry);

    // The handlers, under the names the dialogs give them.
    void grdTable_Click();
    void grdTable_EnterCell();
    void grdTable_LeaveCell();
    void txtEntry_Change();
    void txtEntry_GotFocus();
    void txtEntry_KeyDown(int &KeyCode, int Shift);
    void txtEntry_KeyPress(int &KeyAscii);

    // A check of the cell's text before the arrow keys or Enter leave it: when
    // it answers false (having said why), the box stays on the cell.
    void setLeaveCheck(std::function<bool(int row, const QString &text)> check);

private:
    // Hides the box and moves the current row by step, then enters the cell.
    void moveRow(int step);

    forms::FlexGrid &m_grid;
    forms::TextBox &m_entry;
    std::function<bool(int, const QString &)> m_leaveCheck;
};

} // namespace films
