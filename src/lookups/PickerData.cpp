/*
 * Answers two questions from the database: which radiologist an employee code belongs to, and
 * whether a number exists among admissions or outpatient registrations.
 */
#include "lookups/PickerData.h"

#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace lookups {

std::optional<db::Row> loggedInRadiologist(db::Connection &c, const QString &employeeCode)
{
    // The order makes the choice repeatable when several doctor records share one user.
    return c.first(u"SELECT b.DoctorID, b.LastName, b.FirstName FROM build_file.tbCoDoctor b"
                   u" JOIN password.tbPasswordMain p ON b.UserID = p.EmployeeID"
                   u" WHERE b.Radiologist = 'Y' AND p.EmployeeID = ? ORDER BY b.DoctorID"_s,
                   {employeeCode});
}

bool admissionOrRegistrationExists(db::Connection &c, const QString &idNum)
{
    // The number is bound twice, once for each half of the union.
    return c
        .first(u"SELECT IDNum FROM patient_data.tbPatient2 WHERE IDNum = ?"
               u" UNION ALL SELECT IDNum FROM patient_data.tbOutPatient WHERE IDNum = ?"_s,
               {idNum, idNum})
        .has_value();
}

} // namespace lookups
