// The names of the per-section tables: a section's request, result and history
// tables are named by data (tbRadiologyRevenues), so each name is checked
// against the radiology database's tables before it reaches a statement; the
// coded-interpretation tables are chosen by the section's kind from a fixed list.
#pragma once

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace database {

// The requests of every section in one list, and the sections' request
// tables it is made of (the view's migration unions the same tables).
inline constexpr QStringView kAllRequests = u"radiology.tbRadiologyRequests";
inline constexpr QStringView kSectionRequestTables[] = {
    u"radiology.tbXRRequest",
    u"radiology.tbCTRequest",
    u"radiology.tbULRequest",
    u"radiology.tbMRIRequest",
    u"radiology.tbMammoRequest",
    u"radiology.tbOBULRequest",
    u"radiology.tbNUCRequest",
    u"radiology.tbrequestmaster",
};

} // namespace database

namespace StoredProcs {

// A section's request, result or history table, checked against the tables of
// the radiology database and qualified ("radiology.tbXRResult"). Throws db::Error
// when the name is not a plain name or no such table exists, so a name from data
// never reaches a statement unchecked.
QString CheckedSectionTable(db::Connection &c, const QString &tableName);

// The section's request table, checked and qualified as above; nullopt when
// the section has no row. Throws db::Error when its name is not a request table.
std::optional<QString> SectionRequestTable(db::Connection &c, const QString &revenueID);

} // namespace StoredProcs

namespace ModFunc {

// The coded interpretations' table of the section's kind, qualified; one of the
// known names, never text from the caller.
QString InterpretationTable(const QString &SectionCode);

} // namespace ModFunc
