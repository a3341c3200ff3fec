// Procedures of the sign-in: the login row, the workstation's access flags and
// the employee's numbered rights.
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerSessionProcedures(db::ProcedureRegistry &registry);

} // namespace database
