// Procedures of the activity trail, the request-activity entries and the audit log.
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerLogProcedures(db::ProcedureRegistry &registry);

} // namespace database
