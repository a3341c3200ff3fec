// Procedures of the doctors' professional fees: the section's census of exams
// that carry a fee, an account's fee charges and manual bills, the manual bill's
// save, the back-log posting of a paid cash assessment and the fees of a slip.
#pragma once

#include <QDateTime>
#include <QString>

namespace db {
class Connection;
class ProcedureRegistry;
} // namespace db

namespace database {

void registerProfessionalFeeProcedures(db::ProcedureRegistry &registry);

// Where a receipt number is found for one fee (the account, the doctor and the
// time the fee was charged), looked for in this order and no further: a manual
// bill of the fee under the number, then the fee's line on the in-patient bill,
// then on the out-patient bill, bearing the receipt or charged under it.
// Another fee's receipt, a receipt of another account and a manual bill of
// 0.00 are not the fee's.
enum class FeeReceipt { None, ManualBill, InPatientBill, OutPatientBill };
FeeReceipt findFeeReceipt(db::Connection &c,
                          const QString &idNum,
                          const QString &doctorID,
                          const QDateTime &chargedAt,
                          const QString &orNum);

} // namespace database
