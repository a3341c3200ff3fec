// The procedures of the result form formats: a section's formats, a new
// format, and the format an exam of a section carries.
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerFormFormatProcedures(db::ProcedureRegistry &registry);

} // namespace database
