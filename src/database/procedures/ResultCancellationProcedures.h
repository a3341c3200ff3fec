// The procedures that take a saved result back so the request can take a new
// one, the request details the cancellation windows show, and the recording of
// a charge-slip number typed by a clerk.
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerResultCancellationProcedures(db::ProcedureRegistry &registry);

} // namespace database
