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

// Takes the discount that the standing bill line `billId` of `billTable`
// holds off its slip's discounts, before the line is reversed: rows of minus
// what it held are added in the employee's name, its own discount under its
// request and its share of the slip's discount under the slip. What it held
// is what the receivables rule gives it (LineDiscounts over the slip's
// standing lines in posting order), so every other line keeps its discount
// and the account drops by the line's net. Gives the discount in
// ten-thousandths (0 when the line had none).
qint64 reverseDiscountShare(db::Connection &c,
                            const QString &billTable,
                            qint64 billId,
                            const QString &employee);

} // namespace database
