// Procedures of the paid cash lines: the cash list and its walk-in search, the
// exam lines of a receipt, and the paid assessments a section has not processed.
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerCashListProcedures(db::ProcedureRegistry &registry);

} // namespace database
