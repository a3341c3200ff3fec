#include "database/procedures/FingerprintProcedures.h"

#include "platform/db/Connection.h"
#include "platform/db/Like.h"
#include "platform/db/Procedures.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

// RADIOLOGY..spRadio_SearcRadioUsers (section code, search text): the active
// employees who are radiology users (they have a rights row) whose code or
// "Last, First" name starts with the text, any case; an empty text lists them
// all. Fields: the employee code, the name and the position of the employee's
// doctor record (empty without one), by name. The section code does not narrow
// the list: enrolment is for every radiology user of the hospital.
db::Rows searchRadioUsers(db::Connection &c, const db::Args &a)
{
    const QString pattern = db::likeStartsWith(a[1].toText().trimmed());
    return c.select(
        u"SELECT p.EmployeeID AS EmployeeID,"
        u" p.LastName || ', ' || COALESCE(p.FirstName, '') || ' ' || COALESCE(p.MiddleName, '')"
        u" AS EmployeeName, COALESCE(d.Position, '') AS Position"
        u" FROM password.tbPasswordMain p"
        u" JOIN radiology.tbRadioUserRights r ON UPPER(r.EmployeeID) = UPPER(p.EmployeeID)"
        u" LEFT JOIN build_file.tbCoDoctor d ON UPPER(d.UserID) = UPPER(p.EmployeeID)"
        u" WHERE p.Active = '1' AND (UPPER(p.EmployeeID) LIKE ? ESCAPE '!'"
        u" OR UPPER(p.LastName || ', ' || COALESCE(p.FirstName, '')) LIKE ? ESCAPE '!')"
        u" ORDER BY p.LastName, p.FirstName, p.EmployeeID"_s,
        {pattern, pattern});
}

} // namespace

void registerFingerprintProcedures(db::ProcedureRegistry &registry)
{
    registry.add(u"RADIOLOGY..spRadio_SearcRadioUsers"_s,
                 {db::textParam(u"@RevenueID"_s), db::textParam(u"@Search"_s)},
                 searchRadioUsers);
}

} // namespace database
