// When a doctor's fee line of a bill counts: the fee stands on the bill, and an
// exam charge of its slip and visit stands, for a request that was not
// cancelled. A fee reversed on the bill, or whose exam was cancelled or
// credited back, is no fee. Every fee list and fee report reads fees through
// these conditions.
#pragma once

#include <QString>

namespace database {

// The fee line `fee` (a table alias) stands on its bill.
QString standingFee(const QString &fee);

// The join of the exam line `exam` with the fee line `fee` of the same bill:
// a standing exam charge of the fee's slip and visit.
QString examOfFee(const QString &exam, const QString &fee);

// The request `request` (joined to the exam line) was not cancelled.
QString requestStands(const QString &request);
// The same test in C++, on the request's stored swfin.
bool requestCancelled(const QString &swfin);

// The fee line `fee` of `bill` goes with a standing exam charge of a request
// that was not cancelled.
QString feeIsTraced(const QString &bill, const QString &fee);

} // namespace database
