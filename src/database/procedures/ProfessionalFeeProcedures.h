// Procedures of the doctors' professional fees: the section's census of exams
// that carry a fee, an account's fee charges and manual bills, the manual bill's
// save, the back-log posting of a paid cash assessment and the fees of a slip.
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerProfessionalFeeProcedures(db::ProcedureRegistry &registry);

} // namespace database
