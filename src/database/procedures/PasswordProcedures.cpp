#include "database/procedures/PasswordProcedures.h"

#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

// RADIOLOGY..spRadio_CheckIfCanVerify (section code, employee code): one row
// when the employee (code compared without regard to case, outer spaces
// ignored) is active and may sign in to the section (the section's code among
// the employee's department codes, as a verifier signing in by password must
// hold it); no row otherwise. Fields: EmployeeID, and VerifyName, the
// employee's name "Last, First Middle". The password is not its concern: the
// caller has checked it against the employee's hash before.
db::Rows checkIfCanVerify(db::Connection &c, const db::Args &a)
{
    return c.select(
        u"SELECT p.EmployeeID AS EmployeeID,"
        u" TRIM(COALESCE(p.LastName, '') || ', ' || COALESCE(p.FirstName, '')"
        u" || CASE WHEN COALESCE(TRIM(p.MiddleName), '') = '' THEN ''"
        u" ELSE ' ' || TRIM(p.MiddleName) END) AS VerifyName"
        u" FROM password.tbPasswordMain p"
        u" WHERE UPPER(p.EmployeeID) = UPPER(?) AND p.Active = '1'"
        u" AND EXISTS (SELECT 1 FROM password.tbPasswordDeptAccess d"
        u" WHERE d.EmployeeID = p.EmployeeID AND UPPER(d.DeptCode) = UPPER(?))"_s,
        {a[1].toText().trimmed(), a[0].toText().trimmed()});
}

} // namespace

void registerPasswordProcedures(db::ProcedureRegistry &registry)
{
    registry.add(u"RADIOLOGY..spRadio_CheckIfCanVerify"_s,
                 {db::textParam(u"@RevenueID"_s), db::textParam(u"@EmployeeID"_s)},
                 checkIfCanVerify);
}

} // namespace database
