// The out-patient clinics' queued exam requests of a section: the queue, the
// searches, the request's own charge slip and the printed mark.
#pragma once

#include "platform/db/Row.h"

#include <QString>

namespace db {
class Connection;
}

namespace opdqueue {

// The section's queue, printed requests included.
db::Rows queue(db::Connection &c, const QString &revenueID);
// A search by mode ("1" last name, "2" admission number, "3" hospital number;
// any other mode finds nothing) and the typed text.
db::Rows
search(db::Connection &c, const QString &mode, const QString &revenueID, const QString &text);

// The charge slip the request was charged under; empty when it has none.
QString requestSlip(db::Connection &c,
                    const QString &idNum,
                    const QString &requestNum,
                    const QString &revenueID);

// Marks the request of that admission in the section printed ('Y'); gives the
// number of rows marked.
int markPrinted(db::Connection &c,
                const QString &idNum,
                const QString &requestNum,
                const QString &revenueID);

} // namespace opdqueue
