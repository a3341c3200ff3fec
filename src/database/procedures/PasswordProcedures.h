// The procedure of the password verification dialog: who may vouch for an
// action in a section.
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerPasswordProcedures(db::ProcedureRegistry &registry);

} // namespace database
