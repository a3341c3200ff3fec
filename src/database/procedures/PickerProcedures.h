// Procedures of the result pickers and the patient lists that open only from
// the radiology search: one patient's results in a section, the result master
// list, and the lists of admitted patients and film file numbers.
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerPickerProcedures(db::ProcedureRegistry &registry);

} // namespace database
