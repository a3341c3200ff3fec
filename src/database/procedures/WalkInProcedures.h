// Procedures of the walk-in master: registering a walk-in patient, and the
// search, load and update of the master file window.
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerWalkInProcedures(db::ProcedureRegistry &registry);

} // namespace database
