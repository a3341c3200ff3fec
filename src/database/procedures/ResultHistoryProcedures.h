// The procedures the result window's history views read: the section's coded
// interpretations for its templates, the patient's previous results, and the
// stored history of a request's reading.
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerResultHistoryProcedures(db::ProcedureRegistry &registry);

} // namespace database
