// Procedures of fingerprint enrolment: the radiology users search.
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerFingerprintProcedures(db::ProcedureRegistry &registry);

} // namespace database
