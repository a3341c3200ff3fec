#include "database/procedures/RegisterProcedures.h"

#include "database/procedures/SectionProcedures.h"
#include "platform/db/Procedures.h"

namespace database {

void registerProcedures()
{
    auto &registry = db::ProcedureRegistry::instance();
    registerSectionProcedures(registry);
}

} // namespace database
