// The procedures of request entry: the requests and charges a save writes, the
// ward requests and schedules it takes over, cash assessments, e-mail addresses,
// file numbers, build supplies and the look-ups the request windows make.
#pragma once

class QVariant;

namespace db {
class Connection;
class ProcedureRegistry;
} // namespace db

namespace database {

void registerRequestProcedures(db::ProcedureRegistry &registry);

// Gives the ward its item back: the visit's rows of the item closed ('R')
// under closedUnder (the ward request's own number, or the number a send for
// payment gave them) are pending again under the ward request's number, in the
// ward-request list and the log book.
void reopenWardItem(db::Connection &c,
                    const QVariant &wardRequestNum,
                    const QVariant &closedUnder,
                    const QVariant &itemID,
                    const QVariant &idNum);

} // namespace database
