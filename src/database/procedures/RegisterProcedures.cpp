#include "database/procedures/RegisterProcedures.h"

#include "database/procedures/LogProcedures.h"
#include "database/procedures/SectionProcedures.h"
#include "database/procedures/SetupProcedures.h"
#include "platform/db/Procedures.h"

namespace database {

void registerProcedures()
{
    auto &registry = db::ProcedureRegistry::instance();
    registerSectionProcedures(registry);
    registerSetupProcedures(registry);
    registerLogProcedures(registry);
}

} // namespace database
