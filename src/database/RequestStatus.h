// A request's status as the department reads it, worked out in a statement over
// the requests (alias A): one rule for the worklist, its legend and the census.
#pragma once

#include <QString>

namespace database {

// The status code of a request: 'R' cancelled, 'X' pending, 'Ex' ongoing exam
// (only when procedure timing is on), 'Y' draft, 'V' verified and not yet
// released, 'Re' released (printed, or e-mailed). A cancelled request is
// cancelled whatever its result status says, and a result e-mailed without
// being printed counts as released, so neither falls back to pending.
QString requestStatusCode(bool procedureTiming);

// The words the department uses for a status code, as the worklist's legend
// shows them: "Cancelled", "Pending", "Ongoing Exam", "Draft", "Verified",
// "Released".
QString requestStatusWords(bool procedureTiming);

} // namespace database
