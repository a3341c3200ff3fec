// The procedures of request entry: the requests and charges a save writes, the
// ward requests and schedules it takes over, cash assessments, e-mail addresses,
// file numbers, build supplies and the look-ups the request windows make.
#pragma once

namespace db {
class ProcedureRegistry;
}

namespace database {

void registerRequestProcedures(db::ProcedureRegistry &registry);

} // namespace database
