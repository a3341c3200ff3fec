// The account check's rule R9, one thing served once: each ward request row,
// booking and paid receipt line is served by at most one standing line, and a
// served one by one.
//
// - A ward request's item (visit or admission, item, ward request number) is
//   named by at most one standing request (by its ward request number) or
//   assessment line not revoked (by the ward request it was sent from); a
//   standing request that names a ward request finds the ward's row of its
//   item taken, not pending on the board.
// - A booking (by its sequence number) is named by at most one standing
//   request of its exam, and a standing request that names it finds it done,
//   not booked.
// - The paid lines of a receipt's item in a section serve at most as many
//   standing exam lines charged under the receipt (or supplies issued from
//   stock under it) as there are paid lines, and no more of them are marked
//   served than the receipt's standing and credited lines.
#pragma once

#include "support/AccountCheck.h"

#include <QList>

namespace db {
class Connection;
}

namespace accountcheck {

QList<Finding> servedOnce(db::Connection &c);

} // namespace accountcheck
