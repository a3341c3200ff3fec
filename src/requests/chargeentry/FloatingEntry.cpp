/*
 * Keeps one text box and one film button as children of the grid's viewport and lays them over
 * whichever cell is current when they are opened. The position is taken once, at opening, so after
 * the current cell moves the control has to be opened again to follow it.
 */
#include "requests/chargeentry/FloatingEntry.h"

#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/NamedWidgets.h"
#include "platform/forms/Units.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace chargeentry {

using forms::namedBox;
using forms::namedButton;

void placeOverCell(forms::FlexGrid &grid, QWidget *control, CellFit fit)
{
    const int left = forms::twipsToPixels(grid.CellLeft(), &grid);
    const int top = forms::twipsToPixels(grid.CellTop(), &grid);
    const int height = forms::twipsToPixels(grid.CellHeight(), &grid);
    // Square takes the height for both sides; for Width, a negative cell width is raised to 0.
    const int width = fit == CellFit::Square
                          ? height
                          : std::max(0, forms::twipsToPixels(grid.CellWidth(), &grid));
    control->setGeometry(left, top, width, height);
}

FloatingEntry::FloatingEntry(forms::FlexGrid &grid)
    : m_grid(grid)
    , m_box(namedBox(grid.viewport(), u"txtEntry"_s))
    , m_film(namedButton(grid.viewport(), u"cmdFilm"_s, QString()))
{
    m_box->setText(u"Entry"_s);
    m_box->hide();
    m_film->hide();
}

void FloatingEntry::open(bool focus)
{
    m_box->setText(m_grid.TextMatrix(m_grid.Row(), m_grid.Col()));
    m_box->selectAll(); // the clerk's typing replaces what the cell shows
    placeOverCell(m_grid, m_box, CellFit::Width);
    m_box->show();
    // Focus comes last, so a focus handler finds the box already filled, selected and in place.
    if (focus && m_box->isEnabled()) {
        m_box->setFocus();
    }
}

void FloatingEntry::openFilm()
{
    // The entry box is left as it is; only close hides both controls.
    placeOverCell(m_grid, m_film, CellFit::Square);
    m_film->show();
    m_film->setFocus();
}

void FloatingEntry::close()
{
    m_box->hide();
    m_film->hide();
}

} // namespace chargeentry
