// Procedures of late charges: the billed patients a late charge may be posted
// to, and a patient's age from the birth date.
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerReceivableProcedures(db::ProcedureRegistry &registry);

} // namespace database
