#include "database/procedures/UserRightsProcedures.h"

#include "database/procedures/ProcedureHelpers.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Like.h"
#include "platform/db/Procedures.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

const QString kSaveProgramSettings = u"RADIOLOGY..spRadio_SaveProgramSettings"_s;
const QString kSaveUserRights = u"RADIOLOGY..spRadio_SaveUserRights"_s;
const QString kSaveVerify = u"RADIOLOGY..spRadio_SaveVerify"_s;

// A stored code list is empty or starts with its separator: a list without the
// leading "|" would lose its first code when read back.
void requireCodeList(const QString &procedure, const QString &list)
{
    if (!list.isEmpty() && !list.startsWith(u'|')) {
        refuse(procedure, u"A code list must be empty or start with \"|\"."_s);
    }
}

QString requireEmployee(const QString &procedure, const db::Value &value)
{
    const QString employee = value.toText().trimmed();
    if (employee.isEmpty()) {
        refuse(procedure, u"The employee code is empty."_s);
    }
    return employee;
}

// RADIOLOGY..spRadio_SearchProgramAccess (search text): the catalogue entries
// whose number starts with the trimmed text or whose description holds it, any
// case; every entry for an empty text. Fields Code, Description, Status, by
// number.
db::Rows searchProgramAccess(db::Connection &c, const db::Args &a)
{
    const QString text = a[0].toText().trimmed();
    return c.select(u"SELECT ItemID AS Code, Description, Status"
                    u" FROM radiology.tbRadioUserSettings"
                    u" WHERE CAST(ItemID AS VARCHAR(12)) LIKE ? ESCAPE '!'"
                    u" OR UPPER(Description) LIKE ? ESCAPE '!'"
                    u" ORDER BY ItemID"_s,
                    {db::likeStartsWith(text), db::likeContains(text)});
}

// The next free catalogue number, from the counter: one atomic update, so two
// workstations adding entries at once get different numbers; a number already
// in the catalogue (an entry written by hand) is passed over.
int takeItemId(db::Connection &c)
{
    for (;;) {
        const auto taken = c.first(u"UPDATE radiology.tbRadioUserSettingsCounter"
                                   u" SET NextItemID = NextItemID + 1 WHERE CounterID = 1"
                                   u" RETURNING NextItemID - 1 AS taken"_s);
        if (!taken) {
            refuse(kSaveProgramSettings, u"The catalogue's number counter is missing."_s);
        }
        const int id = (*taken)[u"taken"_s].toInt();
        if (!c.first(u"SELECT ItemID FROM radiology.tbRadioUserSettings WHERE ItemID = ?"_s,
                     {id})) {
            return id;
        }
    }
}

// RADIOLOGY..spRadio_SaveProgramSettings (mode, code, description, status):
// mode 'A' adds an entry under the next number of the counter (the code given
// is not used); mode 'B' changes the description and status of the entry whose
// number the code gives (blanks around it allowed). Status is 'A' or 'I'.
// Returns the entry's number (ItemID). A change of an entry that does not
// exist, an unknown mode or status are refused; nothing is written then.
db::Rows saveProgramSettings(db::Connection &c, const db::Args &a)
{
    const QString mode = a[0].toText().trimmed().toUpper();
    const QString description = a[2].toText();
    const QString status = a[3].toText().trimmed().toUpper();
    if (status != u"A" && status != u"I") {
        refuse(kSaveProgramSettings, u"The status must be 'A' or 'I'."_s);
    }
    int id = 0;
    if (mode == u"A") {
        id = takeItemId(c);
        c.execute(u"INSERT INTO radiology.tbRadioUserSettings (ItemID, Description, Status)"
                  u" VALUES (?, ?, ?)"_s,
                  {id, description, status});
    } else if (mode == u"B") {
        bool number = false;
        id = a[1].toText().trimmed().toInt(&number);
        if (!number
            || c.execute(u"UPDATE radiology.tbRadioUserSettings SET Description = ?, Status = ?"
                         u" WHERE ItemID = ?"_s,
                         {description, status, id})
                   == 0) {
            refuse(kSaveProgramSettings, u"No catalogue entry has that code."_s);
        }
    } else {
        refuse(kSaveProgramSettings, u"The mode must be 'A' (add) or 'B' (change)."_s);
    }
    db::RowsBuilder result({u"ItemID"_s});
    result.add({id});
    return result.rows();
}

// RADIOLOGY..spRadio_SaveUserRights (employee, rights list, sections list,
// acting employee): the employee's row (code trimmed, found in any case) takes
// both lists whole and is marked active (isActive '1', which result entry's
// verify-rights check reads); an employee without a row gets one. The row is
// made first when missing (a save racing to make it waits, then finds it) and
// then changed by one statement, so two saves at once leave one of them whole.
// The acting employee is named by the audit row the caller writes in the same
// transaction. An empty employee code or a list without its leading "|" is
// refused.
db::Rows saveUserRights(db::Connection &c, const db::Args &a)
{
    const QString employee = requireEmployee(kSaveUserRights, a[0]);
    const QString rights = a[1].toText();
    const QString sections = a[2].toText();
    requireCodeList(kSaveUserRights, rights);
    requireCodeList(kSaveUserRights, sections);
    if (!c.first(u"SELECT EmployeeID FROM radiology.tbRadioUserRights"
                 u" WHERE UPPER(EmployeeID) = UPPER(?)"_s,
                 {employee})) {
        c.execute(u"INSERT INTO radiology.tbRadioUserRights (EmployeeID, EmployeeRights,"
                  u" RadioSectionID, isActive) VALUES (?, '', '', '1') ON CONFLICT DO NOTHING"_s,
                  {employee});
    }
    c.execute(u"UPDATE radiology.tbRadioUserRights SET EmployeeRights = ?, RadioSectionID = ?,"
              u" isActive = '1' WHERE UPPER(EmployeeID) = UPPER(?)"_s,
              {rights, sections, employee});
    return {};
}

// RADIOLOGY..spRadio_SaveVerify (employee, section-type list, acting employee):
// the employee's verify-rights row (code trimmed, any case) takes the list
// whole; an employee without a row gets one. As for the rights, a missing row
// is made first and one statement then changes it, the acting employee is
// named by the caller's audit row, and an empty code or a list without its
// leading "|" is refused.
db::Rows saveVerify(db::Connection &c, const db::Args &a)
{
    const QString employee = requireEmployee(kSaveVerify, a[0]);
    const QString access = a[1].toText();
    requireCodeList(kSaveVerify, access);
    if (!c.first(u"SELECT EmployeeId FROM radiology.tbVerifyRights"
                 u" WHERE UPPER(EmployeeId) = UPPER(?)"_s,
                 {employee})) {
        c.execute(u"INSERT INTO radiology.tbVerifyRights (EmployeeId, Access) VALUES (?, '')"
                  u" ON CONFLICT DO NOTHING"_s,
                  {employee});
    }
    c.execute(u"UPDATE radiology.tbVerifyRights SET Access = ? WHERE UPPER(EmployeeId) = UPPER(?)"_s,
              {access, employee});
    return {};
}

} // namespace

void registerUserRightsProcedures(db::ProcedureRegistry &registry)
{
    registry.add(u"RADIOLOGY..spRadio_SearchProgramAccess"_s,
                 {db::textParam(u"@SearchText"_s)},
                 searchProgramAccess);
    registry.add(kSaveProgramSettings,
                 {db::textParam(u"@Mode"_s),
                  db::textParam(u"@ItemID"_s),
                  db::textParam(u"@Description"_s),
                  db::textParam(u"@Status"_s)},
                 saveProgramSettings);
    registry.add(kSaveUserRights,
                 {db::textParam(u"@EmployeeID"_s),
                  db::textParam(u"@EmployeeRights"_s),
                  db::textParam(u"@RadioSectionID"_s),
                  db::textParam(u"@UpdatedBy"_s)},
                 saveUserRights);
    registry.add(kSaveVerify,
                 {db::textParam(u"@EmployeeID"_s),
                  db::textParam(u"@Access"_s),
                  db::textParam(u"@UpdatedBy"_s)},
                 saveVerify);
}

} // namespace database
