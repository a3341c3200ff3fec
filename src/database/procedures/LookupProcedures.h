// Procedures of the look-ups: doctors by group, revenue codes of the current
// section or of all of an employee's sections, exams and patient details.
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerLookupProcedures(db::ProcedureRegistry &registry);

} // namespace database
