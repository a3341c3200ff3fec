#include "lookups/PickerData.h"

#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace lookups {

std::optional<db::Row> loggedInRadiologist(db::Connection &c, const QString &employeeCode)
{
    return c.first(u"SELECT b.DoctorID, b.LastName, b.FirstName FROM build_file.tbCoDoctor b"
                   u" JOIN password.tbPasswordMain p ON b.UserID = p.EmployeeID"
                   u" WHERE b.Radiologist = 'Y' AND p.EmployeeID = ? ORDER BY b.DoctorID"_s,
                   {employeeCode});
}

} // namespace lookups
