// Procedures over the sections' standard operating procedures (RADIOLOGY..tbRadSOP).
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerSopProcedures(db::ProcedureRegistry &registry);

} // namespace database
