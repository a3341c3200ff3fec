// Procedures of request cancellation: the request and its open lines as the
// cancellation window loads them, and the reversal of each kind of line (the
// charge, the request, the revoke record).
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerCancellationProcedures(db::ProcedureRegistry &registry);

} // namespace database
