// The stock on hand of each item at each location (inventory.tbinvent), which
// every stock warning compares against. It moves with every line written to
// the stock card, in the writer's transaction, so the two never disagree: each
// writer of a stock-card line calls moveStockOnHand right after its insert.
#pragma once

#include <QList>

class QVariant;

namespace db {
class Connection;
}

namespace components {

// Takes a stock-card line's quantity off the stock on hand of its item at its
// location: an issue lowers it, a return (its quantity negated) raises it, an
// adjustment (what the count found missing) brings it to the count. Returns
// whether the location keeps stock of the item; one that keeps none is left
// without a stock row and nothing moves.
bool moveStockOnHand(db::Connection &c,
                     const QVariant &itemID,
                     const QVariant &locationID,
                     const QVariant &quantity);

// Writes one stock-card line from the values a posting hands the drug
// component (the 22, a supply issue's 21, a return's 31) on the
// connection, in its transaction, and moves the stock on hand with it.
void writeStockCardLine(db::Connection &c, const QList<QVariant> &values);

} // namespace components
