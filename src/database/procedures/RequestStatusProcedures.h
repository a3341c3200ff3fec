// Procedures of the request status monitor: procedure times, case-number
// proposals and the request-form diagnosis of a patient.
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerRequestStatusProcedures(db::ProcedureRegistry &registry);

} // namespace database
