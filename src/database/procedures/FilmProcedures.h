// The procedures of the film dialogs: the film stock line and the request a
// films-wasted entry is made for.
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerFilmProcedures(db::ProcedureRegistry &registry);

} // namespace database
