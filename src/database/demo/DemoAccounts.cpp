/*
 * Writes one payment for each IDNum found in two billing tables, taking the tables in turn.
 */
#include "database/demo/DemoAccounts.h"

#include "platform/db/Connection.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace database {

void fillDemoPayments(db::Connection &c)
{
    // Runs on across both tables: if the first has three accounts, OR90001 to OR90003, the second
    // starts at OR90004.
    int receipt = 90001;
    for (const QString &bill : {u"billing.tbBillDailyBill"_s, u"billing.tbBillOPDailyOut"_s}) {
        // COALESCE keeps charges with a null RecordStatus, which a bare <> 'C' would drop.
        for (const db::Row &r :
             c.select(u"SELECT IDNum, MIN(TransDate) AS FirstCharge FROM "_s + bill
                      + u" WHERE RevenueID = 'XR' AND COALESCE(RecordStatus, '') <> 'C'"
                        u" GROUP BY IDNum ORDER BY IDNum"_s)) {
            // MIN gives null when none of the account's charges has a date, and PaymentDate is
            // then null too.
            const QDateTime first = r[u"FirstCharge"_s].toDateTime();
            c.execute(u"INSERT INTO billing.tbBillPayment (IDNum, RevenueID, ORNumber, Amount,"
                      u" PaymentDate, Remarks) VALUES (?, 'XR', ?, '100', ?, 'PAYMENT')"_s,
                      {r[u"IDNum"_s].variant(),
                       QString(u"OR"_s + QString::number(receipt++)),
                       first.isValid() ? QVariant(first.addDays(1)) : QVariant()});
        }
    }
}

} // namespace database
