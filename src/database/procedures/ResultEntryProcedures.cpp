/*
 * Fills the caller's registry by handing it on to three narrower registration functions; no
 * procedure is defined here.
 */
#include "database/procedures/ResultEntryProcedures.h"

#include "database/procedures/ResultHistoryProcedures.h"
#include "database/procedures/ResultInquiryProcedures.h"
#include "database/procedures/ResultSaveProcedures.h"

namespace database {

void registerResultEntryProcedures(db::ProcedureRegistry &registry)
{
    registerResultInquiryProcedures(registry);
    registerResultSaveProcedures(registry);
    // Besides the version history, this adds the previous-results list and the
    // coded-interpretation search.
    registerResultHistoryProcedures(registry);
}

} // namespace database
