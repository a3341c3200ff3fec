// What the mark-ups of the charge-entry windows read from the database and the
// session: the section's portable add-on, the active fixed holidays, the ward
// request behind a window and the server's clock.
#pragma once

#include "pricing/MarkUpController.h"

#include <optional>

namespace db {
class Connection;
}

namespace pricing {

// The section's first option row; none when it has none (the caller then keeps
// the values it held).
std::optional<PortableOption> GetMarkUpOptions(db::Connection &c, const QString &revenueID);

// The dates of the holidays that are fixed and in use.
QList<QDate> activeFixedHolidays(db::Connection &c);

// The first row of the ward request; none for an empty request number (a
// request entered by hand) or a request without rows.
std::optional<WardRequest> wardRequest(db::Connection &c, const QString &requestNum);

// Everything a pass over the conditions reads: the server's clock, the
// holidays, the ward request, the site and the start-up holiday flag.
MarkUpEnvironment markUpEnvironment(db::Connection &c, const QString &wardRequestNum);

// The program-wide exception flags as they stand.
ExceptionFlags programExceptionFlags();

} // namespace pricing
