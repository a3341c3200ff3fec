// The price-list and patient questions of exam pricing that the shared
// look-ups do not answer: the HMO rate of the line's department, whether the
// quantity may be typed and how many may be charged on a line, and the
// patient's business class.
#pragma once

#include "requests/chargeentry/ChargeGrid.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace chargeentry {

// HMORateI (an ER patient) or HMORateA of the item in the department's price
// list; none without a row or for a null rate.
std::optional<double>
listingHMORate(db::Connection &c, const QString &department, const QString &itemID, bool er);

// Whether the item's quantity may be typed; none when the section's price list
// has no row for it (the lock then stays as it was).
std::optional<bool>
openQuantity(db::Connection &c, const QString &revenueID, const QString &itemID);

// The most of the item one line may charge: the maximum quantity of its
// exam master, for an exam whose quantity may be typed; none for no limit (a
// quantity that is not open, a maximum of 0, empty or no number, an item
// without a master row: a supply or a doctor's fee).
std::optional<double>
maximumQuantity(db::Connection &c, const QString &department, const QString &itemID);

// A line whose quantity is above the maximum of its exam.
struct QuantityAboveMaximum
{
    int row = 0;
    QString exam;    // the line's exam name
    QString maximum; // as the exam master gives it
};
// The first coded line of a charge grid (department, code, exam and quantity in
// the columns every charge window shares) whose quantity is above its
// maximum; none when every line keeps to it.
std::optional<QuantityAboveMaximum> quantityAboveMaximum(db::Connection &c, ChargeGrid &grid);
// The same for one line.
std::optional<QuantityAboveMaximum>
lineAboveMaximum(db::Connection &c, const ChargeGrid &grid, int row);
// The box that refuses it, naming the exam and its maximum, under the title.
void sayQuantityAboveMaximum(const QuantityAboveMaximum &line, const QString &title);
// A charge window's save refuses a line above its maximum: the box names the
// exam and its maximum (under the window's title), then toQuantity(row) takes
// the cursor to the line's quantity. True when a line was refused.
bool refuseQuantityAboveMaximum(db::Connection &c,
                                ChargeGrid &grid,
                                const QString &title,
                                const std::function<void(int row)> &toQuantity);

// Takes a charge window's cursor from its current cell to a cell (the quantity)
// of the line, as the clerk's click there would.
template <class Window> void moveToCell(Window &w, int row, int column)
{
    w.grdTable_LeaveCell();
    w.grdTable->setRow(row);
    w.grdTable->setCol(column);
    w.grdTable_EnterCell();
}
template <class Window> void moveToQuantity(Window &w, int row)
{
    moveToCell(w, row, col::Quantity);
}

// An item a department prices: an exam of its own exam master, one of its
// other revenues, or a row of its price list.
struct ExamItem
{
    QString code;
    QString name;
};
// The department's items under the code (trimmed); each source gives its row.
QList<ExamItem> examItemsWithCode(db::Connection &c, const QString &department, const QString &code);
// The department's items of that name (trimmed, in any letter case).
QList<ExamItem> examItemsNamed(db::Connection &c, const QString &department, const QString &name);
// Whether the department prices exams at all: an exam master of its own, or
// other revenues or price-list rows under its code.
bool departmentPricesExams(db::Connection &c, const QString &department);

// The business class of the registration; empty when none is known.
QString businessClass(db::Connection &c, const QString &idNum);

} // namespace chargeentry
