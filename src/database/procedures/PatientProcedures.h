// Procedures over the other modules' patient, account, doctor and price-list
// tables: the admission's guarantor and class, accounts, old balances, the
// out-patient rate classification, special HMO rates, doctors' specializations,
// executive packages and exams' sub-sections.
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerPatientProcedures(db::ProcedureRegistry &registry);

} // namespace database
