/*
 * Finds which doctors' fees stopped standing when an exam was reversed, and reverses them too, by
 * comparing two readings of the same slip. The caller takes the first reading with
 * standingFeesOfSlip() before it reverses the exam and hands it to reverseFallenFees() afterwards,
 * which reads the slip again and treats a fee missing from the second reading as fallen. The first
 * reading also has to carry discount, payment and receipt number, because the reversal works from
 * those saved figures. The state shared between the two steps is that list and the database.
 */
#include "database/procedures/FallingFees.h"

#include "database/MoneyJournal.h"
#include "database/procedures/CancellationProcedures.h"
#include "database/procedures/FundProcedures.h"
#include "database/procedures/SectionAccount.h"
#include "database/procedures/StandingFees.h"
#include "platform/base/Currency.h"
#include "platform/db/Connection.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace database {

namespace {

// The fee's own request: the open request of its doctor on its slip and visit
// under a doctor's-fee department, one of its amount first. Two fees of one
// doctor and amount on one slip have requests alike in every figure, so
// either serves.
std::pair<QString, QString> feeRequest(db::Connection &c,
                                       const QString &slip,
                                       const QString &idNum,
                                       const StandingFee &fee)
{
    std::pair<QString, QString> found;
    for (const db::Row &r : c.select(
             u"SELECT RequestNum, RevenueID, Amount FROM radiology.tbRadiologyRequests"
             u" WHERE TRIM(RefNum) = ? AND TRIM(IdNum) = ? AND ItemID = ?"
             u" AND LineDepartment IN ('MD', 'RD', 'SN', 'RS') AND COALESCE(swfin, '') <> 'C'"
             u" ORDER BY RequestNum"_s,
             {slip, idNum, fee.doctor})) {
        const std::pair<QString, QString> request{r[u"RequestNum"_s].toText().trimmed(),
                                                  r[u"RevenueID"_s].toText().trimmed()};
        // Both sides are in ten-thousandths, so the equality is exact: 500.00 is 5000000 on each.
        if (moneyUnits(r[u"Amount"_s].variant()) == fee.amount) {
            return request;
        }
        // Keeps the lowest request number as a fallback. For a fee of 500.00 with requests of
        // 300.00 and 500.00, the first is held here and the second returned above; for a fee of
        // 400.00 the 300.00 request is the answer.
        if (found.first.isEmpty()) {
            found = request;
        }
    }
    // Both strings are empty when the doctor has no open request here, which the caller tests
    // through the request number.
    return found;
}

} // namespace

// The table name in bill becomes part of the SQL text, as a name cannot be bound like a value. A
// slip without standing fees gives an empty list and loads no account.
QList<StandingFee>
standingFeesOfSlip(db::Connection &c, const QString &bill, const QString &slip, const QString &idNum)
{
    QList<StandingFee> fees;
    QString storedId;
    QSet<QString> departments;
    for (const db::Row &r :
         c.select(u"SELECT L.BillID, L.IDNum, L.RevenueID, "_s + keyOfFee(u"L"_s).doctor
                      + u" AS Doctor, L.Amount, L.ORNumber FROM "_s + bill
                      + u" L WHERE TRIM(L.RefNum) = ? AND TRIM(L.IDNum) = ? AND "_s
                      + feeStands(bill, u"L"_s) + u" ORDER BY L.BillID"_s,
                  {slip.trimmed(), idNum.trimmed()})) {
        StandingFee fee;
        fee.billId = r[u"BillID"_s].toInt();
        fee.revenueID = r[u"RevenueID"_s].toText().trimmed();
        fee.doctor = r[u"Doctor"_s].toText().trimmed();
        fee.amount = moneyUnits(r[u"Amount"_s].variant());
        fee.orNumber = r[u"ORNumber"_s].toText().trimmed();
        // The query matches on the trimmed number, but the account is asked for with the number
        // exactly as the bill stores it.
        storedId = r[u"IDNum"_s].toText();
        departments.insert(fee.revenueID);
        fees << fee;
    }
    // What the money rule gives each fee before it falls: its discount and
    // the receipt it was paid with, the fee lines of a department in the order
    // charged.
    for (const QString &department : std::as_const(departments)) {
        const SectionAccount account
            = sectionAccount(c, storedId, department, bill == u"billing.tbBillDailyBill"_s);
        // These pointers refer into account.charges, so they must not outlive this pass of the
        // loop.
        QList<const AccountCharge *> charges;
        for (const AccountCharge &charge : account.charges) {
            if (charge.kind == u"D"_s && !charge.reversed && charge.refNum.trimmed() == slip.trimmed()) {
                charges << &charge;
            }
        }
        for (StandingFee &fee : fees) {
            if (fee.revenueID != department) {
                continue;
            }
            // Each charge is used once. If a doctor has two fees of 500.00 and just the first
            // charge has a receipt, the first fee takes that charge and its payment, and the
            // second gets the unpaid one. Without the removal both would count as paid. A fee with
            // no match keeps zero discount and payment.
            for (qsizetype i = 0; i < charges.size(); ++i) {
                if (charges[i]->itemId.trimmed() == fee.doctor && charges[i]->charged == fee.amount) {
                    fee.discount = charges[i]->discount;
                    fee.paid = charges[i]->receipt;
                    // A receipt number on the bill line itself takes precedence over the
                    // account's.
                    if (fee.orNumber.isEmpty()) {
                        fee.orNumber = charges[i]->orNumber;
                    }
                    charges.removeAt(i);
                    break;
                }
            }
        }
    }
    return fees;
}

// Call this after the exam's own reversal is written, with the list read before it; called
// earlier, both readings agree and nothing is reversed.
QList<FallenFee> reverseFallenFees(db::Connection &c,
                                   const QString &bill,
                                   const QString &slip,
                                   const QString &idNum,
                                   const QList<StandingFee> &before,
                                   const QString &examItem,
                                   const QString &employee,
                                   const QString &procedure)
{
    // Fees are compared by bill line number, since doctor and amount may repeat on a slip.
    QSet<qint64> standing;
    for (const StandingFee &fee : standingFeesOfSlip(c, bill, slip, idNum)) {
        standing.insert(fee.billId);
    }
    QList<FallenFee> fallen;
    for (const StandingFee &fee : before) {
        if (standing.contains(fee.billId)) {
            continue;
        }
        // The status condition leaves an already cancelled line untouched, so the journal entry is
        // written just when this call changes the line. The steps after it run either way.
        if (c.execute(u"UPDATE "_s + bill
                          + u" SET RecordStatus = 'C' WHERE BillID = ?"
                            u" AND COALESCE(RecordStatus, '') <> 'C'"_s,
                      {fee.billId})
            > 0) {
            journal::fallBillLine(c,
                                  fee.billId,
                                  procedure.contains(u"credit"_s, Qt::CaseInsensitive)
                                      ? journal::Document::Memo
                                      : journal::Document::Cancellation,
                                  slip.trimmed(),
                                  employee);
        }
        const auto [requestNum, section] = feeRequest(c, slip.trimmed(), idNum.trimmed(), fee);
        if (!requestNum.isEmpty()) {
            cancelOpenRequest(c, section, requestNum, procedure);
        }
        reverseLinePostings(c,
                            {idNum.trimmed(),
                             slip,
                             fee.revenueID,
                             fee.doctor,
                             requestNum.isEmpty() ? QVariant() : QVariant(requestNum),
                             employee});
        // A fee with nothing paid leaves no credit row.
        if (fee.paid > 0) {
            c.execute(u"INSERT INTO billing.tbBillPayment (IDNum, RevenueID, ORNumber, Amount,"
                      u" PaymentDate, Remarks) VALUES (?, ?, ?, ?, ?, ?)"_s,
                      {idNum.trimmed(),
                       fee.revenueID,
                       fee.orNumber,
                       ris::Currency::fromUnits(fee.paid).toText(),
                       c.serverDateTime(),
                       QString(u"Paid on the fee of "_s + fee.doctor + u", reversed with "_s
                               + examItem)});
        }
        fallen << FallenFee{fee, requestNum};
    }
    return fallen;
}

} // namespace database
