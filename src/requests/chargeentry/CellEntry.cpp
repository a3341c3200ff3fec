#include "requests/chargeentry/CellEntry.h"

#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace chargeentry {

CellEntry::CellEntry(ChargeGrid &grid, forms::TextBox &box, forms::ComboBox *typeBox, Window window)
    : QObject(&box)
    , m_grid(grid)
    , m_box(box)
    , m_typeBox(typeBox)
    , m_window(std::move(window))
    , m_viewport(grid.grid().viewport())
{
    // Installed after the boxes' own key routing, so these filters see a key first.
    m_box.installEventFilter(this);
    if (m_typeBox) {
        m_typeBox->installEventFilter(this);
    }
    m_viewport->installEventFilter(this);
    connect(&m_grid.grid(), &forms::FlexGrid::RowColChange, this, [this] { ++m_moves; });
}

CellEntry::Lines CellEntry::lines() const
{
    const forms::FlexGrid &g = m_grid.grid();
    Lines l;
    l.rows = g.Rows();
    for (int r = 0; r < l.rows; ++r) {
        QStringList row;
        for (int c = 0; c < g.Cols(); ++c) {
            row << g.TextMatrix(r, c);
        }
        l.cells << row;
    }
    l.locks = m_grid.ColLocked;
    return l;
}

void CellEntry::putBack(const Lines &before)
{
    forms::FlexGrid &g = m_grid.grid();
    const bool redraw = g.Redraw();
    g.setRedraw(false);
    if (g.Rows() != before.rows) {
        g.setRows(before.rows);
    }
    for (int r = 0; r < before.rows; ++r) {
        const QStringList &row = before.cells.at(r);
        for (int c = 0; c < row.size() && c < g.Cols(); ++c) {
            if (g.TextMatrix(r, c) != row.at(c)) {
                g.setTextMatrix(r, c, row.at(c));
            }
        }
    }
    m_grid.ColLocked = before.locks;
    g.setRedraw(redraw);
    if (m_window.refigure) {
        m_window.refigure();
    }
}

bool CellEntry::boxUnsettled() const
{
    const forms::FlexGrid &g = m_grid.grid();
    return !m_box.isHidden() && m_box.text() != g.TextMatrix(g.Row(), g.Col());
}

bool CellEntry::typeUnsettled() const
{
    return m_typeBox && !m_typeBox->isHidden() && m_typeBox->Text() != m_typeShown;
}

bool CellEntry::unsettled() const
{
    return boxUnsettled() || typeUnsettled();
}

bool CellEntry::enter()
{
    forms::FlexGrid &g = m_grid.grid();
    const int row = g.Row();
    const int column = g.Col();
    const QString typed = m_box.text();
    const Lines before = lines();
    const int moves = m_moves;
    m_grid.setCell(row, column, typed);
    m_window.enter();
    // Taken when the cursor moved on (even back to this cell) or the box closed.
    if (m_box.isHidden() || m_moves != moves || g.Row() != row || g.Col() != column) {
        return true;
    }
    putBack(before);
    m_box.setText(typed);
    return false;
}

bool CellEntry::typeEnter()
{
    if (!m_typeBox || !m_window.typeEnter) {
        return true;
    }
    forms::FlexGrid &g = m_grid.grid();
    const int row = g.Row();
    const int column = g.Col();
    const Lines before = lines();
    const int moves = m_moves;
    m_window.typeEnter();
    if (m_typeBox->isHidden() || m_moves != moves || g.Row() != row || g.Col() != column) {
        return true;
    }
    putBack(before);
    return false;
}

void CellEntry::escape()
{
    const forms::FlexGrid &g = m_grid.grid();
    m_box.setText(g.TextMatrix(g.Row(), g.Col()));
    if (m_typeBox && !m_typeShown.isEmpty()) {
        m_typeBox->setText(m_typeShown);
    }
}

void CellEntry::typeOpened()
{
    m_typeShown = m_typeBox ? m_typeBox->Text() : QString();
}

CellEntry::Settled CellEntry::settle()
{
    if (!unsettled()) {
        return Settled::AsShown;
    }
    const forms::FlexGrid &g = m_grid.grid();
    const int row = g.Row();
    const int column = g.Col();
    const bool type = typeUnsettled();
    const QString typed = type ? m_typeBox->Text() : m_box.text();
    const Lines before = lines();
    const QStringList figures = m_window.figures ? m_window.figures() : QStringList();
    if (!(type ? typeEnter() : enter())) {
        return Settled::Refused;
    }
    if (m_window.figures && m_window.figures() != figures) {
        return Settled::Changed;
    }
    const Lines after = lines();
    for (int r = 1; r < after.rows; ++r) {
        for (int c = 1; c < after.cells.at(r).size(); ++c) {
            const QString now = after.cells.at(r).at(c);
            if (r == row && c == column) {
                if (!sameEntry(typed, now)) {
                    return Settled::Changed;
                }
            } else if (r < before.rows && c < before.cells.at(r).size()
                           ? before.cells.at(r).at(c) != now
                           : !now.isEmpty()) {
                return Settled::Changed;
            }
        }
    }
    return Settled::AsShown;
}

bool CellEntry::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    if (type == QEvent::KeyPress && (watched == &m_box || watched == m_typeBox)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool tab = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                         && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (!tab) {
            return false;
        }
        // Tab is Enter: the typing is settled and the cursor moves on.
        if (watched == &m_box) {
            enter();
        } else {
            typeEnter();
        }
        return true;
    }
    // The window's own members may be gone while its widgets are deleted:
    // nothing of the grid is read until the event is known to be the viewport's.
    if (watched != m_viewport) {
        return false;
    }
    if (type == QEvent::MouseButtonRelease && m_eatRelease) {
        m_eatRelease = false;
        return true;
    }
    if (type != QEvent::MouseButtonPress
        || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton || !unsettled()) {
        return false;
    }
    const forms::FlexGrid &g = m_grid.grid();
    const QModelIndex at = g.indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
    if (!at.isValid() || at.row() < g.FixedRows() || at.column() < g.FixedCols()
        || (at.row() == g.Row() && at.column() == g.Col())) {
        return false;
    }
    // A click on another cell settles the open one as Enter does; when Enter
    // refuses it, the click goes nowhere and the box keeps the typing.
    if (typeUnsettled() ? typeEnter() : enter()) {
        return false;
    }
    m_eatRelease = true;
    return true;
}

bool sameEntry(const QString &typed, const QString &shown)
{
    if (typed.trimmed() == shown.trimmed()) {
        return true;
    }
    bool typedNumber = false;
    bool shownNumber = false;
    const double a = QString(typed).remove(u',').trimmed().toDouble(&typedNumber);
    const double b = QString(shown).remove(u',').trimmed().toDouble(&shownNumber);
    return typedNumber && shownNumber && a == b;
}

} // namespace chargeentry
