#include "database/procedures/SectionProcedures.h"

#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

// Radiology..Radiology_GetRevenues: every section, one row each, with the column
// titles the modality list shows.
db::Rows getRevenues(db::Connection &c, const db::Args &)
{
    return c.select(u"SELECT Gtype AS \"Type ID\", Description AS \"Description\","
                    u" Form AS \"Form\", RevenueID AS \"RevenueID\", DeptNum AS \"Dept No\","
                    u" SectionName AS \"Section Name\", RequestTableName AS \"Request Table\","
                    u" RefNumSuffix AS \"Suffix\", Active AS \"Active\", Common AS \"Common\","
                    u" LocationID AS \"Location ID\""
                    u" FROM radiology.tbRadiologyRevenues ORDER BY Gtype"_s);
}

// Radiology..Radiology_SaveRevenues (type ID, description, revenue code, form code,
// department number, section name, suffix, active, common, location ID): stores
// the section of that type ID, adding it when the type ID is new. The table names
// and the slip counter of an existing section are kept.
db::Rows saveRevenues(db::Connection &c, const db::Args &a)
{
    // The type ID is the row's key: the declaration refuses anything but a whole
    // number, so a mistyped one can never land on another section's row.
    const QVariant gtype = a.raw(0);
    if (gtype.isNull()) {
        throw db::Error(ris::kErrInvalidUseOfNull,
                        u"Radiology_SaveRevenues"_s,
                        u"Radiology_SaveRevenues needs the section's type ID (@TypeID)."_s);
    }
    const QVariantList values = {
        a.raw(1), a.raw(2), a.raw(3), a.raw(4), a.raw(5), a.raw(6), a.raw(7), a.raw(8), a.raw(9)};
    const int changed = c.execute(u"UPDATE radiology.tbRadiologyRevenues SET Description = ?,"
                                  u" RevenueID = ?, Form = ?, DeptNum = ?, SectionName = ?,"
                                  u" RefNumSuffix = ?, Active = ?, Common = ?, LocationID = ?"
                                  u" WHERE Gtype = ?"_s,
                                  values + QVariantList{gtype});
    if (changed == 0) {
        c.execute(u"INSERT INTO radiology.tbRadiologyRevenues (Description, RevenueID, Form,"
                  u" DeptNum, SectionName, RefNumSuffix, Active, Common, LocationID, Gtype)"
                  u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                  values + QVariantList{gtype});
    }
    return {};
}

} // namespace

void registerSectionProcedures(db::ProcedureRegistry &registry)
{
    registry.add(u"Radiology..Radiology_GetRevenues"_s, {}, getRevenues);
    registry.add(u"Radiology..Radiology_SaveRevenues"_s,
                 {db::integerParam(u"@TypeID"_s),
                  db::textParam(u"@Description"_s),
                  db::textParam(u"@RevenueID"_s),
                  db::textParam(u"@Form"_s),
                  db::textParam(u"@DeptNum"_s),
                  db::textParam(u"@SectionName"_s),
                  db::textParam(u"@RefNumSuffix"_s),
                  db::textParam(u"@Active"_s),
                  db::textParam(u"@Common"_s),
                  db::textParam(u"@LocationID"_s)},
                 saveRevenues);
}

} // namespace database
