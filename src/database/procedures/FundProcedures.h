// Procedures of the billing module's sponsor funds (PDAF/CDF): a patient's fund
// allocations and balances, the company payments posted against them and their
// reversal, and the check whether a registration has a fund company.
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerFundProcedures(db::ProcedureRegistry &registry);

} // namespace database
