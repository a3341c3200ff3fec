// The activity trail and the request-activity entries.
#include "data/ActivityLog.h"

#include "data/AppDb.h"
#include "platform/db/Connection.h"
#include "session/Globals.h"

using namespace Qt::StringLiterals;

qint64 gLogSequence = 0;

void resetActivityLogGlobals()
{
    gLogSequence = 0;
}

namespace ActivityLog {

void Update_LogFile(const QString &EmployeeID, const QString &Remarks)
{
    if (!hasAppDb()) {
        return;
    }
    // A note about another employee (one who signed in to a gate) goes to that
    // employee's own open login, not to this session's.
    const qint64 sequence
        = EmployeeID.compare(gEmployeeCode, Qt::CaseInsensitive) == 0 ? gLogSequence : 0;
    Update_LogFile(appDb(), EmployeeID, Remarks, sequence);
}

void Update_LogFile(db::Connection &c,
                    const QString &EmployeeID,
                    const QString &Remarks,
                    qint64 logSequence)
{
    // The trail must never stop the action that writes it: a lost note is the
    // accepted cost. The procedure runs in a savepoint, so a failure here leaves
    // the caller's own transaction usable.
    try {
        c.call(u"Radiology..sp_Radio_UpdateLogRemarks"_s, {EmployeeID, Remarks, logSequence});
    } catch (...) {
    }
}

void NewLog_Update_LogFile(const QString &EmployeeCode,
                           const QString &RequestNum,
                           const QString &IdNum,
                           const QString &HospNum,
                           const QString &RevenueID,
                           const QString &ItemID,
                           const QString &Remarks)
{
    if (!hasAppDb()) {
        return;
    }
    NewLog_Update_LogFile(
        appDb(), EmployeeCode, RequestNum, IdNum, HospNum, RevenueID, ItemID, Remarks);
}

void NewLog_Update_LogFile(db::Connection &c,
                           const QString &EmployeeCode,
                           const QString &RequestNum,
                           const QString &IdNum,
                           const QString &HospNum,
                           const QString &RevenueID,
                           const QString &ItemID,
                           const QString &Remarks)
{
    try {
        c.call(u"Radiology..sp_Radio_InsertLogRemarks"_s,
               {EmployeeCode, RequestNum, IdNum, HospNum, RevenueID, ItemID, Remarks});
    } catch (...) {
    }
}

} // namespace ActivityLog
