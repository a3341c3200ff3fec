// The activity trail and the request-activity entries.
#include "data/ActivityLog.h"

#include "platform/db/Connection.h"
#include "state/AppDb.h"
#include "state/Globals.h"

#include <exception>

using namespace Qt::StringLiterals;

RIS_DEFINE_PROGRAM_VALUES(activityLog, RIS_ACTIVITY_LOG_VALUES)

namespace ActivityLog {

namespace {

// A trail entry must never stop the action that writes it, but a lost one is
// told to whoever reads the program's log. The description names the procedure
// and the failure, never the values written.
void warnTrailLost(const char *what, const std::exception &e)
{
    qWarning("An entry of the %s was not written: %s", what, e.what());
}

} // namespace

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
    } catch (const std::exception &e) {
        warnTrailLost("activity trail", e);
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
    } catch (const std::exception &e) {
        warnTrailLost("request-activity log", e);
    }
}

} // namespace ActivityLog
