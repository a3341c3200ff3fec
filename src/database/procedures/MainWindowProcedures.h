// The procedures of the main window's polls and of the user-log viewer.
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerMainWindowProcedures(db::ProcedureRegistry &registry);

} // namespace database
