// The price-list and patient questions of exam pricing that the shared
// look-ups do not answer: the HMO rate of the line's department, whether the
// quantity may be typed, and the patient's business class.
#pragma once

#include <QString>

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

// The business class of the registration; empty when none is known.
QString businessClass(db::Connection &c, const QString &idNum);

} // namespace chargeentry
