// The figures of a charge line the clerk types (price, quantity, amount, the
// reader's and professional fees) held to the one rule of typed figures, and
// the doctors its fees name held to the doctor look-up: at Enter in the cell,
// and again at Save, Send for Payment and Print over every coded line, so a
// window never charges what it did not show.
#pragma once

#include "platform/forms/Keys.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/chargeentry/PriceListData.h"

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
// field; none when it takes it (or the column holds no figure). An exam's
// maximum quantity is the save's check of its own (refuseQuantityAboveMaximum).
std::optional<QString> figureRefusal(const ChargeGrid &grid, int row, int column);

// Enter in a cell: when the rule refuses its figure, the message under the
// title, and true (the cursor stays).
bool refuseTypedFigure(const ChargeGrid &grid, int row, int column, const QString &title);

// At a save: the first figure of a coded line the rule refuses, shown under
// the title; moveTo(row, column) then takes the cursor there. True when refused.
bool refuseTypedFigures(const ChargeGrid &grid,
                        const QString &title,
                        const std::function<void(int row, int column)> &moveTo);

// At a save: the first fee of a coded line charged to a code the doctor master
// does not hold (a code that was typed and never confirmed), shown under the title;
// moveTo(row, column) takes the cursor to the doctor. True when refused.
bool refuseUnknownFeeDoctors(db::Connection &c,
                             const ChargeGrid &grid,
                             const QString &title,
                             const std::function<void(int row, int column)> &moveTo);

// Save, Send for Payment and Print settle what the clerk typed in the open
// entry box as Enter would: pressEnter runs the box's Enter. True when nothing
// typed awaited Enter or Enter took it (the cursor moved on or the box
// closed); false when Enter refused it (its message shown), the box still over
// the cell: the action then stops.
bool settleTypedEntry(forms::TextBox &box,
                      const forms::FlexGrid &grid,
                      const std::function<void()> &pressEnter);

// A charge window's open cell settled as Enter would (settleTypedEntry).
template <class Window> bool settleOpenCell(Window &w)
{
    return settleTypedEntry(*w.txtEntry, *w.grdTable, [&w] {
        int key = forms::vbKeyReturn;
        w.txtEntry_KeyPress(key);
    });
}

// Every coded line's figures and fee doctors held to the rule (the reason
// shown under the title, the cursor taken to the cell), then the window's
// total worked out from exactly those lines. False when a line was refused.
template <class Window>
bool linesChargeable(Window &w, db::Connection &c, const ChargeGrid &grid, const QString &title)
{
    const auto moveTo = [&w](int row, int column) { moveToCell(w, row, column); };
    if (refuseTypedFigures(grid, title, moveTo)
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
bool settleAndCheckLines(Window &w, db::Connection &c, const ChargeGrid &grid, const QString &title)
{
    return settleOpenCell(w) && linesChargeable(w, c, grid, title);
}

} // namespace chargeentry
