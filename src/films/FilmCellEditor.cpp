/*
 * Lets the user edit grid cells by floating one text box over the current cell. Entering a cell
 * copies its text into the box and places it there, each change is written straight back, and
 * leaving the cell hides the box. Up, Down and Return move between rows, subject to an optional
 * check.
 */
#include "films/FilmCellEditor.h"

#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Units.h"

namespace films {

// The window becomes the QObject parent and deletes this editor. The grid and text box are held
// only by reference, so they must live as long as their events can arrive here.
FilmCellEditor::FilmCellEditor(forms::Form &window, forms::FlexGrid &grid, forms::TextBox &entry)
    : QObject(&window)
    , m_grid(grid)
    , m_entry(entry)
{
    window.on(&grid, &forms::FlexGrid::Click, [this] { grdTable_Click(); });
    window.on(&grid, &forms::FlexGrid::EnterCell, [this] { grdTable_EnterCell(); });
    window.on(&grid, &forms::FlexGrid::LeaveCell, [this] { grdTable_LeaveCell(); });
    window.on(&entry, &forms::TextBox::Change, [this] { txtEntry_Change(); });
    window.on(&entry, &forms::TextBox::GotFocus, [this] { txtEntry_GotFocus(); });
    window.on(&entry, &forms::TextBox::KeyDown, [this](int &KeyCode, int Shift) {
        txtEntry_KeyDown(KeyCode, Shift);
    });
    window.on(
        &entry, &forms::TextBox::KeyPress, [this](int &KeyAscii) { txtEntry_KeyPress(KeyAscii); });
    entry.hide();
}

void FilmCellEditor::grdTable_Click()
{
    grdTable_EnterCell();
}

void FilmCellEditor::grdTable_EnterCell()
{
    m_entry.setText(m_grid.Text());
    const int left = forms::twipsToPixels(m_grid.CellLeft(), &m_grid);
    const int top = forms::twipsToPixels(m_grid.CellTop(), &m_grid);
    // The cell position is relative to the grid and the grid's own position is added, so the
    // result fits only if box and grid share a parent.
    m_entry.setGeometry(m_grid.x() + left,
                        m_grid.y() + top,
                        forms::twipsToPixels(m_grid.CellWidth(), &m_grid),
                        forms::twipsToPixels(m_grid.CellHeight(), &m_grid));
    m_entry.show();
    m_entry.raise();
    m_entry.setFocus();
}

void FilmCellEditor::grdTable_LeaveCell()
{
    m_entry.hide();
}

// Every keystroke lands in the cell, so what the dialog reads on closing is
// what the user sees.
void FilmCellEditor::txtEntry_Change()
{
    m_grid.setText(m_entry.text());
}

void FilmCellEditor::txtEntry_GotFocus()
{
    m_entry.selectAll();
}

// A new check replaces the previous one, and an empty function turns checking off.
void FilmCellEditor::setLeaveCheck(std::function<bool(int, const QString &)> check)
{
    m_leaveCheck = std::move(check);
}

void FilmCellEditor::txtEntry_KeyDown(int &KeyCode, int /*Shift*/)
{
    const bool leaves = KeyCode == forms::vbKeyUp || KeyCode == forms::vbKeyDown;
    // The check gets the row being left and its text, and false keeps the user there. It runs
    // before the limits below, so also on a first or last row with nowhere to go.
    if (leaves && m_leaveCheck && !m_leaveCheck(m_grid.Row(), m_entry.text())) {
        return;
    }
    // Movement stays within row 1 and Rows() - 1: with five rows, Up stops at 1 and Down at 4.
    if (KeyCode == forms::vbKeyUp && m_grid.Row() != 1) {
        moveRow(-1);
    } else if (KeyCode == forms::vbKeyDown && m_grid.Row() != m_grid.Rows() - 1) {
        moveRow(1);
    }
}

void FilmCellEditor::txtEntry_KeyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        // Return acts as Down, check included. The handler takes its key by reference, hence the
        // local variable.
        int down = forms::vbKeyDown;
        txtEntry_KeyDown(down, 0);
    }
}

void FilmCellEditor::moveRow(int step)
{
    m_entry.hide();
    m_grid.setRow(m_grid.Row() + step);
    grdTable_EnterCell();
}

} // namespace films
