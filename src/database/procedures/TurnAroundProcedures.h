// The procedure of the turn-around-time build: the targets of one exam.
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerTurnAroundProcedures(db::ProcedureRegistry &registry);

} // namespace database
