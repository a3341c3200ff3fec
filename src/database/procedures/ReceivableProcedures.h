// Procedures of late charges: the billed patients a late charge may be posted
// to, a patient's age from the birth date, and the mark on an account that
// took late charges.
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerReceivableProcedures(db::ProcedureRegistry &registry);

} // namespace database
