// The procedure that writes a pharmacy or central-supply request line into the
// wards' log book.
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerSupplyRequestProcedures(db::ProcedureRegistry &registry);

} // namespace database
