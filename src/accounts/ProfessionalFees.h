// The statements of the professional-fee windows: the census of exams that
// carry a doctor's fee, an account's fee charges and manual bills, the manual
// bill's duplicate tests and save, the back-log posting of a paid cash
// assessment and the fees of a charge slip.
#pragma once

#include "database/procedures/ProfessionalFeeProcedures.h"
#include "platform/db/Row.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace ProfessionalFees {

// The section's census of fee-carrying exams for the days and name criterion.
db::Rows SearchDailyCensus(db::Connection &c,
                           const QDate &start,
                           const QDate &end,
                           const QString &revenueID,
                           const QString &criteria);
// The doctors' fees charged to the admission or visit.
db::Rows SearchCharges(db::Connection &c, const QString &idNum);
// The manual bills of the admission or visit.
db::Rows SearchPayments(db::Connection &c, const QString &idNum);

// True when the receipt number is already the fee's: a manual bill of the fee
// (the account, the doctor, the time the fee was charged) under the number, or
// the fee's line on the in-patient or out-patient bill bearing it or charged
// under it; looked for in that order, stopping at the first found.
bool FeeReceiptExists(db::Connection &c,
                      const QString &idNum,
                      const QString &doctorID,
                      const QDateTime &chargedAt,
                      const QString &orNum,
                      const QString &feeLine = {});

// The standing fee a manual bill of the account, doctor and time charged
// settles, with the receipts it was already paid under; none when the doctor
// has no standing fee on the account charged then.
using FeeToSettle = database::FeeToSettle;
std::optional<FeeToSettle> FindFeeToSettle(db::Connection &c,
                                           const QString &idNum,
                                           const QString &doctorID,
                                           const QDateTime &chargedAt,
                                           const QString &feeLine = {});
// The refusal of a bill that settles no fee, naming the doctor, the account
// and the time.
QString NoFeeToSettle(db::Connection &c,
                      const QString &idNum,
                      const QString &doctorID,
                      const QDateTime &chargedAt);

// A manual bill as the save procedure takes it.
struct ManualBill
{
    QString idNum;
    QString doctorID;
    QString orNum;
    QString amount; // a checked number, bound as a decimal
    QDateTime transDate;
    QDateTime dateSettled;
    QString employee;
    QString sequenceNum; // empty for a new payment
    QString insertNew;   // "1": beside an existing payment of the receipt
    QString deleteFlag;  // "1": remove the payment of sequenceNum
    QString feeLine;     // the fee line it pays (the census row's); empty: by the time charged
};
// Runs the save in one transaction; the payments written or removed.
qint64 SaveManualBill(db::Connection &c, const ManualBill &bill);

// True for an amount the clerk may type: a number with at most two decimals.
bool IsAmount(const QString &text);

// The cash assessment of a radiology section under the charge slip (the first
// line): AssessID, HospNum, "Patient Name", TransDate, DepartmentID.
std::optional<db::Row> FindAssessment(db::Connection &c, const QString &slip);

// Posts the receipt to the assessment and writes the audit row naming the
// employee, in one transaction.
void PostBackEntry(db::Connection &c,
                   const QString &slip,
                   const QString &orNum,
                   const QString &employee,
                   const QString &module);

// The doctors' fees of a charge slip, twelve columns.
db::Rows DoctorFees(db::Connection &c, const QString &slip);

} // namespace ProfessionalFees
