// Procedures over the sections' set-up rows (RADIOLOGY..tbRadioSetup) and the
// release state of results.
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerSetupProcedures(db::ProcedureRegistry &registry);

} // namespace database
