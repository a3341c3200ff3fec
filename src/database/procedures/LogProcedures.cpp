#include "database/procedures/LogProcedures.h"

#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

// A trail row is never lost to a field longer than its column or to text that
// is not valid Unicode: the text is cut to the column (never inside a surrogate
// pair) and a lone half of a pair is kept as the replacement character. The
// column sizes are the log tables' own.
QString fit(const QString &text, qsizetype columnSize = -1)
{
    QString t = text;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c.isHighSurrogate() && i + 1 < t.size() && t.at(i + 1).isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate() || c.isNull()) {
            t[i] = QChar::ReplacementCharacter;
        }
    }
    if (columnSize >= 0 && t.size() > columnSize) {
        qsizetype cut = columnSize;
        if (t.at(cut - 1).isHighSurrogate()) {
            --cut;
        }
        t.truncate(cut);
    }
    return t;
}

// Radiology..sp_Radio_UpdateLogRemarks (employee code, note[, login sequence]):
// appends the note to the trail (Remarks) of the employee's open login row: the
// row of the given login sequence when it is the employee's and still open,
// otherwise the employee's latest open row. The append is one statement on the
// server, so notes written at once by two workstations are all kept.
db::Rows updateLogRemarks(db::Connection &c, const db::Args &a)
{
    const QString employee = a[0].toText();
    const QString note = fit(a[1].toText());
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
              {fit(a[0].toText(), 20),
               fit(a[1].toText(), 20),
               fit(a[2].toText(), 20),
               fit(a[3].toText(), 20),
               fit(a[4].toText(), 10),
               fit(a[5].toText(), 20),
               fit(a[6].toText()),
               c.serverDateTime()});
    return {};
}

// BUILD_FILE..spBuild_LogUserUpdate (acting employee, module, action text[, old
// value, new value]): stores one audit-log row, dated by the server clock; a
// changed value's before and after are kept as given (null when not given).
db::Rows logUserUpdate(db::Connection &c, const db::Args &a)
{
    const auto optionalText = [&a](int i) {
        return a.raw(i).isNull() ? QVariant() : QVariant(fit(a[i].toText()));
    };
    c.execute(u"INSERT INTO build_file.tbLogUserUpdate (EmployeeID, Module, Action, LogDate,"
              u" OldValue, NewValue) VALUES (?, ?, ?, ?, ?, ?)"_s,
              {fit(a[0].toText(), 20),
               fit(a[1].toText(), 30),
               fit(a[2].toText()),
               c.serverDateTime(),
               optionalText(3),
               optionalText(4)});
    return {};
}

} // namespace

// Each trail procedure writes with one statement that stands alone, so a call
// outside a transaction locks only the file it writes (CallScope::Statements).
void registerLogProcedures(db::ProcedureRegistry &registry)
{
    registry.add(u"Radiology..sp_Radio_UpdateLogRemarks"_s,
                 {db::textParam(u"@EmployeeID"_s),
                  db::textParam(u"@Remarks"_s),
                  db::optionalParam(db::integerParam(u"@LogSequence"_s), qint64(0))},
                 updateLogRemarks,
                 db::CallScope::Statements);
    registry.add(u"Radiology..sp_Radio_InsertLogRemarks"_s,
                 {db::textParam(u"@EmployeeCode"_s),
                  db::textParam(u"@RequestNum"_s),
                  db::textParam(u"@IdNum"_s),
                  db::textParam(u"@HospNum"_s),
                  db::textParam(u"@RevenueID"_s),
                  db::textParam(u"@ItemID"_s),
                  db::textParam(u"@Remarks"_s)},
                 insertLogRemarks,
                 db::CallScope::Statements);
    registry.add(
        u"BUILD_FILE..spBuild_LogUserUpdate"_s,
        {db::textParam(u"@EmployeeID"_s),
         db::textParam(u"@Module"_s),
         db::textParam(u"@Action"_s),
         db::optionalParam(db::textParam(u"@OldValue"_s)),
         db::optionalParam(db::textParam(u"@NewValue"_s))},
        logUserUpdate,
        db::CallScope::Statements);
}

} // namespace database
