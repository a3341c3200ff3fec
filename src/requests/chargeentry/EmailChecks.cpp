#include "requests/chargeentry/EmailChecks.h"

#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace chargeentry {

// Sections may share a suffix: the line's own section is tested, so the
// statement holds however many have it.
db::Rows chargeSlipLines(db::Connection &c, const QString &slip)
{
    return c.select(
        u"SELECT A.RequestNum, A.TransDate, A.HospNum, A.RefNum, A.ItemID, B.isEmailCharge"
        u" FROM radiology.tbRadiologyRequests A"
        u" LEFT OUTER JOIN radiology.tbBillExamListing B"
        u" ON A.RevenueID = B.RevenueID AND A.ItemID = B.ItemID"
        u" WHERE A.RefNum = ? AND EXISTS (SELECT 1 FROM radiology.tbRadiologyRevenues R"
        u" WHERE R.RevenueID = A.RevenueID AND R.RefNumSuffix = ?)"_s,
        {slip, slip.right(1)});
}

} // namespace chargeentry
