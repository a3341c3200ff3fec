// The procedures that write a result: the first save, the re-save, the version
// of a replaced text and the file number of a saved result.
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerResultSaveProcedures(db::ProcedureRegistry &registry);

} // namespace database
