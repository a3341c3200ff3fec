// The income of a range summed per referring doctor (the requesting doctor of
// the request each charge line was made for), read by the money rule of
// MoneyLines.h: the same figures as incomeLines()'s lines added up doctor by
// doctor, without handing the range's lines over one by one.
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

// incomeLines()'s lines of the range summed by the trimmed code of their
// request's requesting doctor; a line whose request names no doctor, or that
// has no request (a paid cash-assessment line), is left out. The count and
// gross are summed by the engine, which finds each line's doctor through its
// request (one join, or one probe of the request's key a line); only the lines
// of discounted slips are walked, for their shares of the discounts
// (range.withNames is not used).
QMap<QString, ReferrerIncome> referrerIncome(db::Connection &c, const MoneyRange &range);

} // namespace reportdata
