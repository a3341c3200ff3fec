/*
 * Subtracts a signed quantity from one item's stock at one location with a single UPDATE, whose
 * row count gives the answer.
 */
#include "platform/components/StockOnHand.h"

#include "platform/db/Connection.h"

#include <QVariant>

using namespace Qt::StringLiterals;

namespace components {

bool moveStockOnHand(db::Connection &c,
                     const QVariant &itemID,
                     const QVariant &locationID,
                     const QVariant &quantity)
{
    const QVariant moved = quantity.isNull() || !quantity.isValid() ? QVariant(0.0) : quantity;
    // A NULL OnHand counts as 0, so an issue of 3 leaves -3.
    return c.execute(u"UPDATE inventory.tbinvent SET OnHand = COALESCE(OnHand, 0) - ?"
                     u" WHERE ItemID = ? AND LocationID = ?"_s,
                     {moved, itemID.toString().trimmed(), locationID.toString().trimmed()})
           > 0;
}

} // namespace components
