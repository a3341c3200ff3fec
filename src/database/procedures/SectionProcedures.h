// Procedures over the department's sections (RADIOLOGY..tbRadiologyRevenues).
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerSectionProcedures(db::ProcedureRegistry &registry);

} // namespace database
