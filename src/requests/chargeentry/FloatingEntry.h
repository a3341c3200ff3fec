// The floating entry box of the charge windows: the clerk never types into the
// charge grid itself; one text box is laid over the current cell and takes the
// typing (CellEntry settles it into the cell), and a film button is laid over the
// "Film?" cell of an exam that takes film counts.
#pragma once

class QPushButton;
class QWidget;

namespace forms {
class FlexGrid;
class TextBox;
} // namespace forms

namespace chargeentry {

// How a control lies over the current cell: as wide as the cell, or a square
// of the cell's height (the film button).
enum class CellFit { Width, Square };
void placeOverCell(forms::FlexGrid &grid, QWidget *control, CellFit fit);

class FloatingEntry
{
public:
    // Makes the entry box "txtEntry" (its design text "Entry") and the film
    // button "cmdFilm" on the grid, both hidden. They belong to the grid.
    explicit FloatingEntry(forms::FlexGrid &grid);

    forms::TextBox *box() const { return m_box; }
    QPushButton *filmButton() const { return m_film; }

    // Loads the box with the current cell's text, lays it over the cell and
    // shows it; with focus, the box takes the focus (its GotFocus runs).
    void open(bool focus = true);
    // Lays the film button over the current cell, shows it with the focus.
    void openFilm();
    // Hides the box and the film button.
    void close();

private:
    forms::FlexGrid &m_grid;
    forms::TextBox *m_box = nullptr;
    QPushButton *m_film = nullptr;
};

} // namespace chargeentry
