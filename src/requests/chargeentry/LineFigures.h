// The figures of a charge line the clerk types (price, quantity, amount, the
// reader's and professional fees) held to the one rule of typed figures, the
// doctors its fees name held to the doctor look-up, and an exam line's code
// held to the exam priced on it: at Enter in the cell, and again at Save, Send
// for Payment and Print over every coded line, so a window never charges what
// it did not show.
#pragma once

#include "platform/forms/Keys.h"
#include "requests/chargeentry/CellEntry.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/chargeentry/HeaderLengths.h"
#include "requests/chargeentry/PriceListData.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace db {
class Connection;
}
namespace forms {
class TextBox;
}

namespace chargeentry {

// The grid's figure columns: price, quantity and amount, and the reader's and
// professional fee where the layout has them.
QList<int> figureColumns(const ChargeGrid &grid);

// Why the rule refuses the figure in a line's cell, naming the line and the
// field; none when it takes it (or the column holds no figure). A blank
// quantity is refused too. An exam's maximum quantity is a check of its own
// (refuseEnteredFigure, refuseQuantityAboveMaximum).
std::optional<QString> figureRefusal(const ChargeGrid &grid, int row, int column);

// Enter in a cell: when the rule refuses its figure, the message under the
// title, and true (the cursor stays).
bool refuseTypedFigure(const ChargeGrid &grid, int row, int column, const QString &title);

// Enter in a cell: refuseTypedFigure, and for a quantity the exam's maximum,
// refused as the save refuses it. True when refused (the cursor stays).
bool refuseEnteredFigure(
    db::Connection &c, const ChargeGrid &grid, int row, int column, const QString &title);

// At a save: the first figure of a coded line the rule refuses, shown under
// the title; moveTo(row, column) then takes the cursor there. True when refused.
bool refuseTypedFigures(const ChargeGrid &grid,
                        const QString &title,
                        const std::function<void(int row, int column)> &moveTo);

// At a save: the first fee of a coded line charged to a code the look-ups
// refuse (a doctor's fee line's own code the doctor master does not hold; an
// exam line's reader or professional fee to a code that is no radiologist's,
// the look-up of the Reader and PF cells), shown under the title;
// moveTo(row, column) takes the cursor to the doctor. True when refused.
bool refuseUnknownFeeDoctors(db::Connection &c,
                             const ChargeGrid &grid,
                             const QString &title,
                             const std::function<void(int row, int column)> &moveTo);

// At a save: the first exam line whose code is not the exam priced on it, as
// the code's look-up at Enter would have left it: a code the department prices
// no item under, or the code of another item than the one whose name the line
// shows (a stale or damaged line). Shown under the title; moveTo(row, column)
// takes the cursor to the code. A doctor's fee line and a supply (a line with
// a stock location) are not exam lines, nor is a line of a department that
// prices no exams. True when refused.
bool refuseCodesNotPriced(db::Connection &c,
                          const ChargeGrid &grid,
                          const QString &title,
                          const std::function<void(int row, int column)> &moveTo);

// A charge window's Save, Send for Payment and Print settle the open cell as
// Enter would (CellEntry::settle); true when they may go on: nothing awaited
// Enter, or settling it changed nothing the window shows. When Enter refused
// it (its message shown) or the window now shows other figures, they write
// nothing and wait for the next press.
// press: the button's caption, as the note that asks for it again names it.
template <class Window>
bool settleOpenCell(Window &w, const QString &press = QStringLiteral("Save"))
{
    QList<QAbstractButton *> buttons{w.cmdSave, w.cmdPrint};
    if constexpr (requires { w.cmdSendPayment; }) {
        buttons << w.cmdSendPayment;
    }
    w.cells().holdPressesOf(buttons);
    return w.cells().settle(press) == CellEntry::Settled::AsShown;
}

// Up and Down in a charge window's entry box (CellEntry::lineKey): the open
// cell is settled as Enter settles it, then the cursor goes to the line above
// or below through the window's own leave and enter. True for Up and Down.
template <class Window>
bool lineKey(Window &w, int &KeyCode)
{
    return w.cells().lineKey(KeyCode, [&w](int row) {
        w.grdTable_LeaveCell();
        w.grdTable->setRow(row);
        w.grdTable_EnterCell();
    });
}

// Every coded line's code, figures and fee doctors held to the rule (the reason
// shown under the title, the cursor taken to the cell), then the window's
// total worked out from exactly those lines. False when a line was refused.
template <class Window>
bool linesChargeable(Window &w, db::Connection &c, const ChargeGrid &grid, const QString &title)
{
    const auto moveTo = [&w](int row, int column) { moveToCell(w, row, column); };
    if (refuseCodesNotPriced(c, grid, title, moveTo) || refuseTypedFigures(grid, title, moveTo)
        || refuseUnknownFeeDoctors(c, grid, title, moveTo)) {
        return false;
    }
    w.ComputeTotal();
    return true;
}

// A charge window's Save, Send for Payment and Print begin so: the open cell
// settled, then the lines held to the rule; false when anything was refused,
// and nothing is written then.
template <class Window>
bool settleAndCheckLines(Window &w,
                         db::Connection &c,
                         const ChargeGrid &grid,
                         const QString &title,
                         const QString &press = QStringLiteral("Save"))
{
    return settleOpenCell(w, press) && linesChargeable(w, c, grid, title);
}

// Whether the grid holds a line to save: a line with a description (and, when
// codeToo, a code as well). When it holds none, "There are no entries to be
// saved." is said and false given.
bool entriesToSave(const ChargeGrid &grid, bool codeToo);

// What a charge window's save checks before anything else, and what differs
// between the windows.
struct SaveOpening
{
    // The header boxes saved into sized columns.
    QList<HeaderBox> header;
    // The window's own header checks after the sizes; true when refused.
    std::function<bool()> headerRefused = {};
    // A line to save needs its code as well as its description.
    bool entryNeedsCode = false;
    // The window's check of the lines' quantities (or amounts); true when refused.
    std::function<bool()> quantitiesRefused = {};
    // The title of the box that refuses a quantity above the exam's maximum.
    QString maximumTitle;
    // The window's own line checks before the rule's; true when refused.
    std::function<bool()> linesRefused = {};
    // The title of the rule's refusals.
    QString title;
};

// The save's opening checks, in one order: the header's sizes (db::Error when
// a box is too long), the window's header checks, a line to save, the
// quantities, each exam's maximum (the cursor taken to the quantity), the
// window's line checks, then every line held to the rule and the total worked
// out from those lines. False when anything was refused; nothing is written.
template <class Window>
bool saveOpens(Window &w, db::Connection &c, ChargeGrid &grid, const SaveOpening &o)
{
    refuseOverlongHeader(c, o.header);
    const auto toQuantity = [&w](int row) { moveToQuantity(w, row); };
    if ((o.headerRefused && o.headerRefused()) || !entriesToSave(grid, o.entryNeedsCode)
        || (o.quantitiesRefused && o.quantitiesRefused())
        || refuseQuantityAboveMaximum(c, grid, o.maximumTitle, toQuantity)
        || (o.linesRefused && o.linesRefused())) {
        return false;
    }
    return linesChargeable(w, c, grid, o.title);
}

} // namespace chargeentry
