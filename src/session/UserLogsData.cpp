/*
 * Both login look-ups run the same stored procedure, whose first argument chooses between listing
 * logins ("1") and checking one login's detail ("2"). DateFromBox turns typed text into the kind
 * of date they take.
 */
#include "session/UserLogsData.h"

#include "platform/db/Connection.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace UserLogsData {

namespace {

const QString kProcedure = u"Radiology..sp_Radiology_Search_User"_s;

} // namespace

db::Rows SearchLogins(db::Connection &c,
                      const QString &user,
                      const QDate &start,
                      const QDate &end,
                      const QString &scope)
{
    // The empty fifth argument holds the place where mode 2 passes the employee, so that the scope
    // stays sixth.
    return c.call(kProcedure, {u"1"_s, user.trimmed(), start, end, QString(), scope});
}

bool LoginDetailExists(db::Connection &c,
                       const QString &userId,
                       const QDate &start,
                       const QDate &end,
                       const QString &employeeId,
                       const QString &scope)
{
    return !c.call(kProcedure, {u"2"_s, userId.trimmed(), start, end, employeeId.trimmed(), scope})
                .isEmpty();
}

QDate DateFromBox(const QString &text)
{
    const QDate date = QDate::fromString(text.trimmed(), u"MM/dd/yyyy"_s);
    // Text that fits the pattern can still fail: "02/30/2024" names no real day and ends in the
    // exception, which the caller has to catch.
    if (!date.isValid()) {
        const QString message
            = u"The date \""_s + text.trimmed() + u"\" is not a complete date (mm/dd/yyyy)."_s;
        throw std::runtime_error(message.toStdString());
    }
    return date;
}

} // namespace UserLogsData
