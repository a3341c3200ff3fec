// Procedures of result printing: the users' print rows, the page alignment rows
// and the section page templates.
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerResultPrintProcedures(db::ProcedureRegistry &registry);

} // namespace database
