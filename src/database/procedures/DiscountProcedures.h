// Procedures of out-patient discounts: a patient's discount type, a line's
// price, discount and net amount for a type and MSS classification, and the
// discount saved with a charge slip.
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerDiscountProcedures(db::ProcedureRegistry &registry);

} // namespace database
