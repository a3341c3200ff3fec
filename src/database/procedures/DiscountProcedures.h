// Procedures of out-patient discounts: a patient's discount type, a line's
// price, discount and net amount for a type and MSS classification, and the
// discount saved with a charge slip, and the share of it a reversed line gives
// back.
#pragma once

#include <QString>

namespace db {
class Connection;
class ProcedureRegistry;
} // namespace db

namespace database {

void registerDiscountProcedures(db::ProcedureRegistry &registry);

// Takes the share of its slip's discount that the standing bill line `billId`
// of `billTable` holds off the slip's discount, before the line is reversed:
// a row of minus that share is added under the slip's discount, in the
// employee's name. The share is what the receivables rule gives the line
// (takeDiscount() over the slip's standing lines in posting order), so every
// other line keeps its share and the account drops by the line's net. Gives
// the share in ten-thousandths (0 when the slip has no discount left for it).
qint64 reverseDiscountShare(db::Connection &c,
                            const QString &billTable,
                            qint64 billId,
                            const QString &employee);

} // namespace database
