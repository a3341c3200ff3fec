// The income of a range summed per referring doctor (the requesting doctor of
// the request each charge line was made for, or that a paid cash-assessment
// line served), read by the money rule of MoneyLines.h: the same figures as
// incomeLines()'s lines added up doctor by doctor, without handing the range's
// lines over one by one.
#pragma once

#include "data/MoneyLines.h"

#include <QMap>
#include <QString>

namespace reportdata {

struct ReferrerIncome
{
    int lines = 0; // exam lines
    ris::Currency gross;
    ris::Currency discount;
    ris::Currency net() const { return ris::Currency::fromUnits(gross.units() - discount.units()); }
};

// incomeLines()'s lines of the range summed by the trimmed code of the
// referring doctor each is credited to; the lines credited to none (a request
// naming no doctor, a line without a request) under the empty code, so the
// sums add up to the range's income. A bill line goes to its request's
// requesting doctor. A paid cash-assessment line goes to the requesting doctor
// of the request that served it (the standing out-patient exam line charged
// under its receipt or assessment number, the same item and section, the
// first posted), or, while none has, to the assessment's own doctor. The
// count and gross are summed by the engine, which finds each line's doctor
// through its request (one join, or one probe of the request's key a line);
// only the lines of discounted slips are walked, for their shares of the
// discounts (range.withNames is not used).
QMap<QString, ReferrerIncome> referrerIncome(db::Connection &c, const MoneyRange &range);

} // namespace reportdata
