// The data of the modality settings window: the section list, the next type ID,
// the revenue search and the save of one section row (with the optional
// department-code update of its revenue code), each on the given connection.
#pragma once

#include "platform/db/Row.h"

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace RevenueSettings {

// One section row as the window's entry fields hold it; every value as text,
// as it stands in its box.
struct SectionEntry
{
    QString typeId;
    QString description;
    QString revenueId;
    QString form;
    QString deptNum;
    QString sectionName;
    QString suffix;
    QString active; // "1" or "0"
    QString common; // "1" or "0"
    QString locationId;
};

// Every section, one row each, with the list's column titles (type ID,
// description, form, revenue code, department number, section name, request
// table, suffix, active, common, location ID).
db::Rows LoadSections(db::Connection &c);

// The type ID a new section gets: the highest one plus 1 (1 for an empty table).
std::optional<db::Row> NextTypeId(db::Connection &c);

// Active revenues (RevenueID, ItemName, LocationID) whose name contains the text
// or whose code begins with it, ignoring case. An apostrophe in the text is
// searched as the back-tick the stored names hold in its place.
db::Rows SearchRevenues(db::Connection &c, const QString &text);

// Saves the section in one transaction: the row through
// Radiology..Radiology_SaveRevenues (revenue code, form and suffix upper-cased,
// the rest as typed) and, when updateDepartmentCode, the revenue master's
// department code of that revenue set to the code itself.
// adding: a new section. When another workstation has taken its type ID since
// New, the section gets the next free one instead of overwriting theirs.
// loaded: for an edit, the row as the list showed it; when the stored row has
// changed since, the save is refused (db::Error) and nothing is written.
// Returns the type ID saved under. Throws db::Error; nothing is written then.
QString SaveSection(db::Connection &c,
                    const SectionEntry &entry,
                    bool adding,
                    bool updateDepartmentCode,
                    const std::optional<SectionEntry> &loaded = std::nullopt);

// The stored section of a type ID, as the list shows it; none when there is no
// such row.
std::optional<SectionEntry> StoredSection(db::Connection &c, const QString &typeId);

} // namespace RevenueSettings
