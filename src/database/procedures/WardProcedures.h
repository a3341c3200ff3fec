// The procedures of the discharge notices and their clearance, the prepaid and
// package request forms, and the out-patient clinics' request-form queue.
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerWardProcedures(db::ProcedureRegistry &registry);

} // namespace database
