// The physical count of a stock item at a location: the stock on hand as the
// windows show it (inventory.tbinvent.OnHand), and the adjustment that brings
// it to what was counted, posted as one stock-card line.
#pragma once

#include "platform/db/Row.h"

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace PhysicalCount {

// Every item a location stocks: LocationID, ItemID, ItemName and OnHand (0 when
// empty), by location and item name.
db::Rows stockItems(db::Connection &c);

// The item's stock on hand at the location; none when the location keeps no
// stock row for it.
std::optional<double> onHand(db::Connection &c, const QString &itemID, const QString &locationID);

// The counted quantity typed: a number of digits with at most four decimals,
// blanks around it allowed; none for anything else (a sign, letters, empty).
std::optional<double> countedQuantity(const QString &typed);

// True when the two quantities are equal to the four decimals stock is kept to.
bool sameQuantity(double a, double b);

// The audit row's text of an adjustment.
QString
auditText(const QString &itemID, const QString &locationID, double shownOnHand, double counted);

enum class Outcome {
    Posted,
    Changed, // the stock on hand is no longer what was shown: nothing written
};

// Posts, on the program's connection (the one the stock-card component posts
// on), the difference between the stock on hand shown and the count as one
// adjustment line through the drug-information component's stock card, which
// moves the stock on hand, with its audit row naming the acting employee and
// the module, in one transaction. When the stock on hand moved since it was
// shown (another workstation posted meanwhile) the line would not bring it to
// the count: everything is rolled back and Changed returned.
Outcome postAdjustment(db::Connection &c,
                       const QString &itemID,
                       const QString &locationID,
                       double shownOnHand,
                       double counted,
                       const QString &module);

} // namespace PhysicalCount
