// Procedures of the user-rights windows: the access-settings catalogue, an
// employee's rights and sections, and the sections an employee may verify.
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerUserRightsProcedures(db::ProcedureRegistry &registry);

} // namespace database
