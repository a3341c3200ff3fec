// The procedures of result entry, registered together.
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerResultEntryProcedures(db::ProcedureRegistry &registry);

} // namespace database
