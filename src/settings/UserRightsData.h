// The data of the access-settings catalogue and the user-rights and
// verify-rights windows, each on the given connection with bound values.
#pragma once

#include "database/LoadedRecord.h"
#include "platform/db/Row.h"

#include <QString>

namespace db {
class Connection;
}

namespace UserRightsData {

// Catalogue entries (Code, Description, Status) matching the trimmed text.
db::Rows SearchProgramAccess(db::Connection &c, const QString &text);

// Adds (adding) or changes the catalogue entry in one transaction; returns its
// number. A change names the entry by code (blanks around it allowed).
int SaveProgramSetting(db::Connection &c,
                       bool adding,
                       const QString &code,
                       const QString &description,
                       bool active);

// Every right of the catalogue (ItemID, Description, Status), by description.
db::Rows RightsCatalogue(db::Connection &c);
// Every section (RadioSectionID, RadioSection, departmentID, Status), by code.
db::Rows SectionCatalogue(db::Connection &c);
// Every section (GType, Description, RevenueID), active or not, by type.
db::Rows SectionTypes(db::Connection &c);

// The radiology users matching the typed text, for the department: employee
// code, name, position.
db::Rows SearchUsers(db::Connection &c, const QString &departmentCode, const QString &typed);

// An employee's stored lists; both empty without a rights row.
struct SavedRights
{
    QString rights;
    QString sections;
};
// The employee's verify-rights list, read through the rights row: empty for
// an employee without a rights row or without a verify-rights row.
QString LoadSavedAccess(db::Connection &c, const QString &employeeCode);

// The employee's rights row as a window loads it to edit: the rights and the
// sections lists (missing without a row), checked by SaveUserRights.
database::LoadedRecord LoadedRights(db::Connection &c, const QString &employeeCode);
// The same of the employee's verify-rights row, checked by SaveVerify.
database::LoadedRecord LoadedVerify(db::Connection &c, const QString &employeeCode);

// The audit row's text of both windows' saves.
QString AuditText(const QString &typedEmployeeCode);

// Saves the employee's two lists and the audit row (acting employee, module,
// audit text) in one transaction: a failure writes neither. When another desk
// saved the employee's lists since the window loaded them (loaded), nothing
// is written and database::StaleRecord names who.
void SaveUserRights(db::Connection &c,
                    const database::LoadedRecord &loaded,
                    const QString &employeeCode,
                    const QString &rights,
                    const QString &sections,
                    const QString &acting,
                    const QString &module,
                    const QString &auditText);
// The same for the sections the employee may verify.
void SaveVerify(db::Connection &c,
                const database::LoadedRecord &loaded,
                const QString &employeeCode,
                const QString &access,
                const QString &acting,
                const QString &module,
                const QString &auditText);

} // namespace UserRightsData
