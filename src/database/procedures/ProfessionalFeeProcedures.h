// Procedures of the doctors' professional fees: the section's census of exams
// that carry a fee, an account's fee charges and manual bills, the manual bill's
// save, the back-log posting of a paid cash assessment and the fees of a slip.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Connection;
class ProcedureRegistry;
} // namespace db

namespace database {

void registerProfessionalFeeProcedures(db::ProcedureRegistry &registry);

// Where a receipt number is found for one fee (the fee line feeToSettle()
// finds), looked for in this order and no further: a manual bill of the fee
// under the number, then the fee's line, on the in-patient or the out-patient
// bill, bearing the receipt or charged under it. Another fee's receipt, a
// receipt of another account and a manual bill of 0.00 are not the fee's.
enum class FeeReceipt { None, ManualBill, InPatientBill, OutPatientBill };
FeeReceipt findFeeReceipt(db::Connection &c,
                          const QString &idNum,
                          const QString &doctorID,
                          const QDateTime &chargedAt,
                          const QString &orNum,
                          const QString &feeLine = {});

// The standing doctor's fee line (it counts: feeStands()) a manual bill of the
// account and the doctor pays: the line named (`feeLine`, its BillID on the
// account's bill), else the doctor's first fee charged at that time that what
// was paid on it does not cover yet (else the first). With the receipts it was
// paid under so far: the receipt on its line (the cashier's, or one posted by
// the back-log entry), then the O.R. numbers of its manual bills that paid
// something, in the order written. None when the doctor has no such standing
// fee on the account. With `lock` the fee's line stays locked until the
// transaction ends, so that two desks paying one fee take turns.
struct FeeToSettle
{
    QString slip;
    QString amount;     // as the lists show it: "300.00"
    QString doctorName; // "Last, First M."; the doctor's code when the master lacks it
    QStringList receipts;
    QString feeLine;     // the line's BillID
    QDateTime chargedAt; // when the line was charged
    QString bill;        // the line's bill
    qint64 charged = 0;  // what the line charges, in ten-thousandths
    qint64 paid = 0;     // what its manual bills paid on it
    bool receipted = false; // the line bears its receipt
    // Paid whole: its receipt, or manual bills that cover it.
    bool covered() const { return receipted || paid >= charged; }
};
std::optional<FeeToSettle> feeToSettle(db::Connection &c,
                                       const QString &idNum,
                                       const QString &doctorID,
                                       const QDateTime &chargedAt,
                                       bool lock = false,
                                       const QString &feeLine = {});

// The refusal of a manual bill whose doctor has no standing fee on the account
// charged at that time: "Nothing was saved: <doctor> (<code>) has no
// professional fee on account <account> charged at <time> that a manual bill
// could settle."
QString noFeeToSettle(db::Connection &c,
                      const QString &idNum,
                      const QString &doctorID,
                      const QDateTime &chargedAt);

} // namespace database
