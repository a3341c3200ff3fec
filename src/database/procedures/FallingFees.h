// The doctors' fees that fall with an exam, reversed with it. An exam credited
// or cancelled takes with it the fees that stood with it (feeStands()): its
// own fees, and a fee of its slip that names no exam once no exam of the slip
// stands. Each such fee is reversed as its own reversal would: its line on
// the bill, its request, and its sponsor-fund postings. What the cashier took
// on it (a receipt on the line, posted at the cashier or by the back-log
// entry) stays with the patient as a credit on the account: a payment of the
// fee's department under the receipt, which the statement and the ledgers
// show against the account's other charges. Both reversals of an exam (the
// credit memo and the request cancellation) go through here.
#pragma once

#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace database {

// A fee line of the slip that stands, as it was before the exam's reversal,
// with what the cashier took on it.
struct StandingFee
{
    qint64 billId = 0;
    QString revenueID; // the fee's department ("MD", "RD", ...)
    QString doctor;
    qint64 amount = 0;   // ten-thousandths
    qint64 discount = 0; // its share of a slip discount
    qint64 paid = 0;     // the receipt on the line
    QString orNumber;
};

// A fee that fell with the exam and was reversed.
struct FallenFee
{
    StandingFee fee;
    QString requestNum; // the fee's own request, now cancelled (empty when it had none)
};

// The fee lines of the slip and visit on `bill` that stand now.
QList<StandingFee>
standingFeesOfSlip(db::Connection &c, const QString &bill, const QString &slip, const QString &idNum);

// Reverses the fees of `before` that no longer stand: each line marked
// cancelled, its own request cancelled, its fund postings reversed, and what
// was paid on it kept as a credit on the account (remarked with the exam's
// item). Gives the fees reversed.
QList<FallenFee> reverseFallenFees(db::Connection &c,
                                   const QString &bill,
                                   const QString &slip,
                                   const QString &idNum,
                                   const QList<StandingFee> &before,
                                   const QString &examItem,
                                   const QString &employee,
                                   const QString &procedure);

} // namespace database
