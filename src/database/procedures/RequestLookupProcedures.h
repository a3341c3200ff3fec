// Procedures over the wards' requests to the department: the nurse station's
// duplicate checks (the pending request of an item, the one processed today),
// the pending requests of a section or of all, and a patient's pending work in
// a section, a patient's film file number, and whether a department has
// cleared an admission for discharge.
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerRequestLookupProcedures(db::ProcedureRegistry &registry);

} // namespace database
