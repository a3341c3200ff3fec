// Procedures of the patient accounts: the lines of a charge slip for a credit
// memo and their reversal, a patient's charges in a section, and the section
// ledger of an admission prepared for its report.
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerAccountProcedures(db::ProcedureRegistry &registry);

} // namespace database
