// The procedures of the result form formats: a section's formats, a new
// format, and the format an exam of a section carries.
#pragma once

#include <QString>

#include <optional>

namespace db {
class Connection;
class ProcedureRegistry;
} // namespace db

namespace database {

// The stored code of the result form format that the typed code (blanks
// around it and case aside) names among those the section may use: its own,
// active or not, and those kept for every section, as its pick list lists
// them. None when no such format has the code: an exam is linked to nothing
// else.
std::optional<QString>
sectionFormatCode(db::Connection &c, const QString &revenueId, const QString &typed);

// The refusal of a link to a code that no format of the section has.
QString notASectionFormat(const QString &typed);

void registerFormFormatProcedures(db::ProcedureRegistry &registry);

} // namespace database
