// The activity trail (short notes appended to the signed-in employee's login row)
// and the request-activity entries. Both are fire-and-forget: they give no
// result, report no failure and never stop the action that writes them.
#pragma once

#include "platform/base/ProgramValues.h"

#include <QString>

namespace db {
class Connection;
}

// The login row (LogSequence of RADIOLOGY..tbRadiology_UserLogin) that the
// sign-in wrote for this session; 0 before a sign-in. The trail of the signed-in
// employee goes to this row.
#define RIS_ACTIVITY_LOG_VALUES(X) X(qint64, gLogSequence, 0)
RIS_DECLARE_PROGRAM_VALUES(RIS_ACTIVITY_LOG_VALUES)

namespace ActivityLog {

// clsFunction.Update_LogFile: appends the note, as given (it carries its own
// ending, "; " or ";"), to the employee's trail. For the signed-in employee it
// goes to this session's login row, otherwise to the employee's latest open one.
void Update_LogFile(const QString &EmployeeID, const QString &Remarks);
void Update_LogFile(db::Connection &c,
                    const QString &EmployeeID,
                    const QString &Remarks,
                    qint64 logSequence);

// clsFunction.NewLog_Update_LogFile: stores one request-activity row.
void NewLog_Update_LogFile(const QString &EmployeeCode,
                           const QString &RequestNum,
                           const QString &IdNum,
                           const QString &HospNum,
                           const QString &RevenueID,
                           const QString &ItemID,
                           const QString &Remarks);
void NewLog_Update_LogFile(db::Connection &c,
                           const QString &EmployeeCode,
                           const QString &RequestNum,
                           const QString &IdNum,
                           const QString &HospNum,
                           const QString &RevenueID,
                           const QString &ItemID,
                           const QString &Remarks);

} // namespace ActivityLog
