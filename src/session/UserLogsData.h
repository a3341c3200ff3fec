// The user-log viewer's data: the logins of a user within days, and one
// login's detail check, through Radiology..sp_Radiology_Search_User.
#pragma once

#include "platform/db/Row.h"

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace UserLogsData {

// The scope value for the communication module's logins and for every section's.
inline const QString kCommunicationScope = QStringLiteral("COMMU_MOD");
inline const QString kAllSectionsScope = QString();

// Mode 1: the logins of the employees whose code begins with user (all when
// empty) from start to end (whole days) in the scope.
db::Rows SearchLogins(db::Connection &c,
                      const QString &user,
                      const QDate &start,
                      const QDate &end,
                      const QString &scope);
// Mode 2: true when the listed login's employee has logins in those days.
bool LoginDetailExists(db::Connection &c,
                       const QString &userId,
                       const QDate &start,
                       const QDate &end,
                       const QString &employeeId,
                       const QString &scope);

// A date box's text ("mm/dd/yyyy") as a date; throws std::runtime_error with a
// message for the user when the text is no complete date.
QDate DateFromBox(const QString &text);

} // namespace UserLogsData
