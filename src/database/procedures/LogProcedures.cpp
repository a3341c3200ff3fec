#include "database/procedures/LogProcedures.h"

#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

// Radiology..sp_Radio_UpdateLogRemarks (employee code, note[, login sequence]):
// appends the note to the trail (Remarks) of the employee's open login row: the
// row of the given login sequence when it is the employee's and still open,
// otherwise the employee's latest open row. The append is one statement on the
// server, so notes written at once by two workstations are all kept.
db::Rows updateLogRemarks(db::Connection &c, const db::Args &a)
{
    const QString employee = a[0].toText();
    const QString note = a[1].toText();
    const qint64 sequence = a[2].toInt();
    if (sequence > 0) {
        const int changed = c.execute(u"UPDATE radiology.tbRadiology_UserLogin"
                                      u" SET Remarks = COALESCE(Remarks, '') || CAST(? AS TEXT)"
                                      u" WHERE LogSequence = ? AND UPPER(EmployeeID) = UPPER(?)"
                                      u" AND LogOutDate IS NULL"_s,
                                      {note, sequence, employee});
        if (changed > 0) {
            return {};
        }
    }
    c.execute(u"UPDATE radiology.tbRadiology_UserLogin"
              u" SET Remarks = COALESCE(Remarks, '') || CAST(? AS TEXT)"
              u" WHERE LogSequence = (SELECT MAX(LogSequence) FROM radiology.tbRadiology_UserLogin"
              u" WHERE UPPER(EmployeeID) = UPPER(?) AND LogOutDate IS NULL)"_s,
              {note, employee});
    return {};
}

// Radiology..sp_Radio_InsertLogRemarks (employee code, request number, visit
// number, hospital number, revenue code, item code, remarks): stores one
// request-activity row, dated by the server clock.
db::Rows insertLogRemarks(db::Connection &c, const db::Args &a)
{
    c.execute(u"INSERT INTO radiology.tbRadiology_LogRemarks (EmployeeCode, RequestNum, IdNum,"
              u" HospNum, RevenueID, ItemID, Remarks, LogDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
              {a[0].toText(),
               a[1].toText(),
               a[2].toText(),
               a[3].toText(),
               a[4].toText(),
               a[5].toText(),
               a[6].toText(),
               c.serverDateTime()});
    return {};
}

// BUILD_FILE..spBuild_LogUserUpdate (acting employee, module, action text): stores
// one audit-log row, dated by the server clock.
db::Rows logUserUpdate(db::Connection &c, const db::Args &a)
{
    c.execute(u"INSERT INTO build_file.tbLogUserUpdate (EmployeeID, Module, Action, LogDate)"
              u" VALUES (?, ?, ?, ?)"_s,
              {a[0].toText(), a[1].toText(), a[2].toText(), c.serverDateTime()});
    return {};
}

} // namespace

void registerLogProcedures(db::ProcedureRegistry &registry)
{
    registry.add(u"Radiology..sp_Radio_UpdateLogRemarks"_s, updateLogRemarks);
    registry.add(u"Radiology..sp_Radio_InsertLogRemarks"_s, insertLogRemarks);
    registry.add(u"BUILD_FILE..spBuild_LogUserUpdate"_s, logUserUpdate);
}

} // namespace database
