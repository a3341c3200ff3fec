/*
 * Settles what is typed over the current cell of the charge grid and finds out whether the window
 * took it. Each attempt copies the lines, runs the window's own Enter and judges by the cursor and
 * the box: a move or a hidden box means taken, and otherwise the copy is put back. Enter, Tab, Up,
 * Down, a click on another cell and the settling before a save share this path. After a taken
 * entry, lines with a new department or code are told to the window. The event filter also holds
 * back queued button presses until the grid is painted again.
 */
#include "requests/chargeentry/CellEntry.h"

#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace chargeentry {

// The entry box is the QObject parent, so this object is deleted with it. The grid is held by
// reference and must stay alive as long as its cells are worked on.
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
    connect(&m_grid.grid(), &forms::FlexGrid::RowColChange, this, [this] {
        ++m_moves;
        hideNote();
    });
}

// The copy covers the fixed rows and columns too, so its indexes are the grid's own and putBack
// needs no offsets. The column locks go with it because the window's Enter may change them along
// with the text.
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

// Restores the row count first, so that every copied row has a line to go to. Only cells that
// differ are written, with drawing off and its former state restored afterwards. The totals are
// refigured last, from the restored text.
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

void CellEntry::followSettledLines()
{
    // The separator keeps the two parts distinct: department "A" with code "BC" must not compare
    // equal to department "AB" with code "C".
    const auto settledAs = [this](int row) -> QString {
        return m_grid.cell(row, col::Department).trimmed() + u'\x1f'
               + m_grid.cell(row, col::Code).trimmed();
    };
    const int rows = m_grid.grid().Rows();
    // The changed lines are gathered before the window hears of any, because its followers may
    // write to the grid while they run. A line not seen before is compared with a blank one, so a
    // new empty line is not reported.
    QList<int> changed;
    for (int row = 1; row < rows; ++row) {
        if (settledAs(row) != m_settled.value(row, QStringLiteral("\x1f"))) {
            changed << row;
        }
    }
    if (m_window.lineSettled) {
        for (const int row : changed) {
            m_window.lineSettled(row);
        }
    }
    // What the window's followers wrote is settled with them.
    m_settled = QStringList{QString()};
    for (int row = 1; row < m_grid.grid().Rows(); ++row) {
        m_settled << settledAs(row);
    }
}

bool CellEntry::boxUnsettled() const
{
    const forms::FlexGrid &g = m_grid.grid();
    return !m_box.isHidden() && m_box.text() != g.TextMatrix(g.Row(), g.Col());
}

// Compared with the text noted when the type box opened, not with the cell, so an untouched type
// box has nothing to settle.
bool CellEntry::typeUnsettled() const
{
    return m_typeBox && !m_typeBox->isHidden() && m_typeBox->Text() != m_typeShown;
}

bool CellEntry::unsettled() const
{
    return boxUnsettled() || typeUnsettled();
}

// Offers the typing to the window by writing it into the cell first, as the window's Enter reads
// it there. The copy of the lines must be taken before that write, or a refusal would put the
// refused text back as the old value.
bool CellEntry::enter()
{
    forms::FlexGrid &g = m_grid.grid();
    const int row = g.Row();
    const int column = g.Col();
    const QString typed = m_box.text();
    const Lines before = lines();
    const int moves = m_moves;
    hideNote();
    m_grid.setCell(row, column, typed);
    m_window.enter();
    // Taken when the cursor moved on (even back to this cell) or the box closed.
    if (m_box.isHidden() || m_moves != moves || g.Row() != row || g.Col() != column) {
        followSettledLines();
        return true;
    }
    putBack(before);
    // Set again after the lines are restored, since the window's Enter may have altered the box
    // while refusing.
    m_box.setText(typed);
    return false;
}

// Without a type box or a handler there is nothing that could refuse, so the answer is true.
// Unlike enter(), it does not write the choice into the cell; that is left to the window's
// handler.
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
        followSettledLines();
        return true;
    }
    putBack(before);
    return false;
}

void CellEntry::escape()
{
    const forms::FlexGrid &g = m_grid.grid();
    m_box.setText(g.TextMatrix(g.Row(), g.Col()));
    // An empty noted type means there is no earlier choice to return to, and the type box is left
    // as it is.
    if (m_typeBox && !m_typeShown.isEmpty()) {
        m_typeBox->setText(m_typeShown);
    }
}

void CellEntry::keyPress(int &KeyAscii)
{
    if (KeyAscii == forms::vbKeyReturn) {
        // Zeroing the key consumes it, so the box does not handle Enter as a character as well.
        KeyAscii = 0;
        enter();
        return;
    }
    if (KeyAscii == forms::vbKeyEscape) {
        KeyAscii = 0;
        escape();
        if (m_window.leave) {
            m_window.leave();
        }
        return;
    }
    KeyAscii = m_grid.filterKey(m_grid.grid().Col(), KeyAscii);
}

void CellEntry::typeKeyPress(int KeyAscii)
{
    if (KeyAscii == forms::vbKeyEscape) {
        escape();
        if (m_window.leave) {
            m_window.leave();
        }
    } else if (KeyAscii == forms::vbKeyReturn) {
        typeEnter();
    }
}

void CellEntry::typeOpened()
{
    m_typeShown = m_typeBox ? m_typeBox->Text() : QString();
}

bool CellEntry::lineKey(int &KeyCode, const std::function<void(int row)> &moveTo)
{
    if (KeyCode != forms::vbKeyUp && KeyCode != forms::vbKeyDown) {
        return false;
    }
    const forms::FlexGrid &g = m_grid.grid();
    const int target = g.Row() + (KeyCode == forms::vbKeyUp ? -1 : 1);
    KeyCode = 0;
    // The range is tested before enter(), so an arrow with no line to go to leaves the typing
    // unsettled instead of settling it without a move.
    if (target >= g.FixedRows() && target < g.Rows() && enter()) {
        moveTo(target);
    }
    return true;
}

void CellEntry::holdPressesOf(const QList<QAbstractButton *> &buttons)
{
    for (QAbstractButton *button : buttons) {
        // The list check keeps a button given twice from being registered twice; null entries are
        // skipped.
        if (button && !m_presses.contains(button)) {
            m_presses << button;
            button->installEventFilter(this);
        }
    }
}

void CellEntry::showNote(const QString &press)
{
    // Built on first use and then reused; as a child of the viewport it is deleted with it.
    if (!m_note) {
        m_note = new QLabel(m_viewport);
        m_note->setObjectName(QStringLiteral("lblSettled"));
        m_note->setWordWrap(true);
        m_note->setAutoFillBackground(true);
        m_note->setFrameShape(QFrame::Box);
        QPalette palette = m_note->palette();
        palette.setColor(QPalette::Window, QColor(255, 255, 204));
        palette.setColor(QPalette::WindowText, Qt::black);
        m_note->setPalette(palette);
        m_note->setMargin(4);
    }
    m_note->setText(QStringLiteral("The figures changed when your typing was settled, and nothing "
                                   "was saved. Check the new figures, then press %1 again.")
                        .arg(press));
    // The note lies along the bottom edge. With a viewport 300 high and text needing 40, it is 42
    // high and starts at 258; a viewport lower than the note puts it at 0.
    const int height = m_note->heightForWidth(m_viewport->width()) + 2;
    m_note->setGeometry(0, std::max(0, m_viewport->height() - height), m_viewport->width(), height);
    m_note->show();
    m_note->raise();
}

void CellEntry::hideNote()
{
    if (m_note) {
        m_note->hide();
    }
}

// Compares the window before and after settling. The hold on button presses stays on for both
// Refused and Changed, and the viewport's next paint lifts it; only an unchanged result lifts it
// here.
CellEntry::Settled CellEntry::settle(const QString &press)
{
    hideNote();
    if (!unsettled()) {
        return Settled::AsShown;
    }
    // Until the new figures are on the screen, a press queued behind this
    // one would act on figures the clerk has not seen.
    m_holding = true;
    const forms::FlexGrid &g = m_grid.grid();
    const int row = g.Row();
    const int column = g.Col();
    // When both boxes hold something unsettled, the type box is the one settled.
    const bool type = typeUnsettled();
    const QString typed = type ? m_typeBox->Text() : m_box.text();
    const Lines before = lines();
    const QStringList figures = m_window.figures ? m_window.figures() : QStringList();
    if (!(type ? typeEnter() : enter())) {
        // The refused typing stays in its box, where the clerk mends it.
        QWidget *box = type ? static_cast<QWidget *>(m_typeBox) : &m_box;
        if (!box->isHidden()) {
            box->setFocus();
        }
        return Settled::Refused;
    }
    // The totals are compared first; equal totals can still hide a changed line, so the cells are
    // checked next.
    if (m_window.figures && m_window.figures() != figures) {
        showNote(press);
        return Settled::Changed;
    }
    const Lines after = lines();
    for (int r = 1; r < after.rows; ++r) {
        for (int c = 1; c < after.cells.at(r).size(); ++c) {
            const QString now = after.cells.at(r).at(c);
            // The settled cell is compared with the typing, since it was meant to change and may
            // only have been reformatted. Other cells are compared with their earlier text, and a
            // cell on a newly added line counts only when it is filled, so a blank new line does
            // not stop a save.
            const bool changed = r == row && c == column
                                     ? !sameEntry(typed, now)
                                     : (r < before.rows && c < before.cells.at(r).size()
                                            ? before.cells.at(r).at(c) != now
                                            : !now.isEmpty());
            if (changed) {
                showNote(press);
                return Settled::Changed;
            }
        }
    }
    m_holding = false; // nothing new to show: the press goes on
    return Settled::AsShown;
}

// Returning true stops the event from reaching its widget. The registered buttons come first, then
// the viewport's paint, the keys of the two boxes, and last the mouse on the grid.
bool CellEntry::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    if (m_presses.contains(watched)) {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // Queued behind a press that settled: not seen yet. Queued behind
            // a press that saved and closed the window: nothing left to press.
            return m_holding || !static_cast<QWidget *>(watched)->isVisible();
        default:
            return false;
        }
    }
    if (type == QEvent::Paint && watched == m_viewport) {
        m_holding = false; // the new figures are on the screen
    }
    if (type == QEvent::KeyPress && (watched == &m_box || watched == m_typeBox)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Shift+Tab arrives as Backtab and settles just as Tab does; with Ctrl or Alt held the key
        // is left alone.
        const bool tab = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                         && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        // The type box is a list: its Enter and Esc are the open cell's.
        if (watched == m_typeBox && !tab) {
            const int code = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
                                 ? forms::vbKeyReturn
                             : key->key() == Qt::Key_Escape ? forms::vbKeyEscape
                                                            : 0;
            if (code != 0) {
                typeKeyPress(code);
                return true;
            }
        }
        if (!tab) {
            return false;
        }
        // Tab is Enter: the typing is settled and the cursor moves on.
        if (watched == &m_box) {
            enter();
        } else {
            typeEnter();
        }
        // Consumed even after a refusal, so Tab does not carry the focus away from the box.
        return true;
    }
    // The window's own members may be gone while its widgets are deleted:
    // nothing of the grid is read until the event is known to be the viewport's.
    if (watched != m_viewport) {
        return false;
    }
    // The press before this release was swallowed, so the release must be too, or the grid would
    // see half a click.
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
    // Clicks on empty space, on headings or on the open cell itself settle nothing and go on to
    // the grid as usual.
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

// Text is tried first, then numbers with commas removed. An empty text is no number, so "" and
// "0.00" are different entries, while "1.5" and "1.50" are the same.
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
