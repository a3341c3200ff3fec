// Data functions of the modality settings window.
#include "buildfiles/RevenueSettings.h"

#include "database/Schema.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Like.h"

#include <QStringBuilder>

using namespace Qt::StringLiterals;

namespace RevenueSettings {

namespace {

// The list shows the form (2) before the revenue code (3), while SectionEntry holds them the other
// way round. Position 6, the request table, has no field and is skipped. A change in the
// procedure's column order must be followed here.
SectionEntry entryOfListRow(const db::Row &row)
{
    // The list's columns by position: the procedure names them for the user.
    return SectionEntry{row[0].toText(),
                        row[1].toText(),
                        row[3].toText(),
                        row[2].toText(),
                        row[4].toText(),
                        row[5].toText(),
                        row[7].toText(),
                        row[8].toText(),
                        row[9].toText(),
                        row[10].toText()};
}

// The type ID is left out because the stored row was looked up by it.
bool sameSection(const SectionEntry &a, const SectionEntry &b)
{
    return a.description == b.description && a.revenueId == b.revenueId && a.form == b.form
           && a.deptNum == b.deptNum && a.sectionName == b.sectionName && a.suffix == b.suffix
           && a.active == b.active && a.common == b.common && a.locationId == b.locationId;
}

bool typeIdTaken(db::Connection &c, const QString &typeId)
{
    return c.scalar(u"SELECT COUNT(*) FROM radiology.tbRadiologyRevenues WHERE Gtype = ?"_s,
                    {typeId.trimmed().toInt()})
               .toInt()
           > 0;
}

} // namespace

db::Rows LoadSections(db::Connection &c)
{
    return c.call(u"Radiology..Radiology_GetRevenues"_s);
}

// Numbers freed below the highest are not reused: with 1, 2 and 14 stored the next is 15. An empty
// table gives 0 + 1.
std::optional<db::Row> NextTypeId(db::Connection &c)
{
    const auto rows = c.select(
        u"SELECT COALESCE(MAX(Gtype), 0) + 1 AS CountMax FROM radiology.tbRadiologyRevenues"_s);
    if (rows.size() != 1) {
        return std::nullopt;
    }
    return rows.first();
}

// The two patterns are bound in the order of the placeholders, name first and then code. The %
// signs join strings through QStringBuilder; they are not LIKE wildcards.
db::Rows SearchRevenues(db::Connection &c, const QString &text)
{
    QString typed = text;
    typed.replace(u'\'', u'`');
    // Quoted names: the pick list shows them as its headings on either engine.
    return c.select(u"SELECT RevenueID AS \"RevenueID\", ItemName AS \"ItemName\","
                    u" LocationID AS \"LocationID\" FROM build_file.tbCoRevenueCode"
                    u" WHERE RecordStatus = 'A'"
                    u" AND (UPPER(ItemName) LIKE ?"_s
                        % db::kLikeEscape % u" OR UPPER(RevenueID) LIKE ?"_s % db::kLikeEscape
                        % u") ORDER BY RevenueID"_s,
                    {db::likeContains(typed), db::likeStartsWith(typed)});
}

// Reads through the same procedure as the list, so the values have the same text form as the
// loaded row and sameSection() can compare them directly.
std::optional<SectionEntry> StoredSection(db::Connection &c, const QString &typeId)
{
    const auto rows = LoadSections(c);
    for (const auto &row : rows) {
        if (row[0].toText() == typeId.trimmed()) {
            return entryOfListRow(row);
        }
    }
    return std::nullopt;
}

// Takes the lock first, then settles the type ID or checks for a change, and only then writes. An
// edit passed without a loaded row skips the change check.
QString SaveSection(db::Connection &c,
                    const SectionEntry &entry,
                    bool adding,
                    bool updateDepartmentCode,
                    const std::optional<SectionEntry> &loaded)
{
    database::columnSizes(c, u"radiology"_s, u"tbRadiologyRevenues"_s); // before the transaction
    db::Transaction tx(c);
    // The check and the write are one step. A new section locks the table
    // against other additions, so two workstations never take one type ID; an
    // edit locks its row, so another workstation's edit of it waits until this
    // one has committed and then finds the row changed. (SQLite: the
    // transaction holds the writers' lock from its start.)
    if (c.engine() == db::Engine::Postgres) {
        // This lock mode conflicts with itself and with row writes, but plain reads go on.
        if (adding) {
            c.execute(
                u"LOCK TABLE radiology.tbRadiologyRevenues IN SHARE ROW EXCLUSIVE MODE"_s);
        } else {
            // The result is not needed; the select is there to lock the row.
            c.select(u"SELECT Gtype FROM radiology.tbRadiologyRevenues WHERE Gtype = ?"
                     u" FOR UPDATE"_s,
                     {entry.typeId.trimmed().toInt()});
        }
    }
    QString typeId = entry.typeId;
    // Two workstations may both have been offered 15. The second to save finds it taken and gets
    // 16, which is why the caller must use the returned ID and not the one it passed.
    if (adding && typeIdTaken(c, typeId)) {
        const auto next = NextTypeId(c);
        typeId = next ? (*next)[u"CountMax"_s].toText() : u"1"_s;
    }
    // A row deleted meanwhile counts as changed too. The loaded entry must be the row as listed,
    // without the user's edits, or every edit would look like a conflict.
    if (!adding && loaded) {
        const auto stored = StoredSection(c, typeId);
        if (!stored || !sameSection(*stored, *loaded)) {
            throw db::Error(ris::kErrRaised,
                            u"Radiology..Radiology_SaveRevenues"_s,
                            u"This section was changed on another workstation after the list"
                            u" was loaded. Your entries are kept; cancel and open the section"
                            u" again to see the change."_s);
        }
    }
    // One upper-cased copy serves the length check, the section row and the department update, so
    // all three work with the same code.
    const QString revenueId = entry.revenueId.toUpper();
    database::refuseOverlongTexts(c,
                                  u"Radiology_SaveRevenues"_s,
                                  u"radiology"_s,
                                  u"tbRadiologyRevenues"_s,
                                  {{u"Description"_s, entry.description, u"Description"_s},
                                   {u"RevenueID"_s, revenueId, u"RevenueID"_s},
                                   {u"Form"_s, entry.form, u"Form"_s},
                                   {u"DeptNum"_s, entry.deptNum, u"U.M.DeptID"_s},
                                   {u"SectionName"_s, entry.sectionName, u"Section Name"_s},
                                   {u"RefNumSuffix"_s, entry.suffix, u"Suffix"_s},
                                   {u"LocationID"_s, entry.locationId, u"Loc. ID"_s}});
    // Arguments go by position, with the revenue code before the form, unlike the list's columns.
    // The type ID is the local one, which may have been replaced above.
    c.call(u"Radiology..Radiology_SaveRevenues"_s,
           {typeId,
            entry.description,
            revenueId,
            entry.form.toUpper(),
            entry.deptNum,
            entry.sectionName,
            entry.suffix.toUpper(),
            entry.active,
            entry.common,
            entry.locationId});
    // Runs before the commit, so the section and its revenue's department code are saved together
    // or not at all. The code is bound twice, as the new value and as the key.
    if (updateDepartmentCode) {
        c.execute(u"UPDATE build_file.tbCoRevenueCode SET DepartmentCode = ? WHERE RevenueID = ?"_s,
                  {revenueId, revenueId});
    }
    tx.commit();
    return typeId;
}

} // namespace RevenueSettings
