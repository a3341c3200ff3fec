/*
 * Reads and saves what each employee may do in the radiology program, along with the catalogues of
 * rights and sections those choices come from. An edit starts with LoadedRights or LoadedVerify,
 * whose record the window keeps and hands back to SaveUserRights or SaveVerify; the save is
 * refused if the row has changed in between. Each of these two saves writes the row, the name of
 * who changed it and an audit row in one transaction. Employee codes are trimmed and compared
 * without regard to case.
 */
#include "settings/UserRightsData.h"

#include "database/Schema.h"
#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace UserRightsData {

namespace {

// Calls the logging procedure with three values, so these audit rows carry a description but no
// values before and after. It must run inside the caller's transaction, so that the change and its
// audit row are kept or lost together.
void logUserUpdate(db::Connection &c,
                   const QString &acting,
                   const QString &module,
                   const QString &auditText)
{
    c.call(u"BUILD_FILE..spBuild_LogUserUpdate"_s, {acting, module, auditText});
}

} // namespace

db::Rows SearchProgramAccess(db::Connection &c, const QString &text)
{
    return c.call(u"RADIOLOGY..spRadio_SearchProgramAccess"_s, {text.trimmed()});
}

// Adding sends mode "A" with the code "0", whatever code was passed in; editing sends mode "B"
// with the real code. Returns the ItemID the procedure reports, or 0 when it returns no row. No
// audit row is written here.
int SaveProgramSetting(db::Connection &c,
                       bool adding,
                       const QString &code,
                       const QString &description,
                       bool active)
{
    // Refuses a description that is too long before the transaction is opened.
    database::refuseOverlongTexts(c,
                                  u"spRadio_SaveProgramSettings"_s,
                                  u"radiology"_s,
                                  u"tbRadioUserSettings"_s,
                                  {{u"Description"_s, description, u"Description"_s}});
    db::Transaction tx(c);
    const db::Rows rows = c.call(u"RADIOLOGY..spRadio_SaveProgramSettings"_s,
                                 {adding ? u"A"_s : u"B"_s,
                                  adding ? u"0"_s : code,
                                  description,
                                  active ? u"A"_s : u"I"_s});
    tx.commit();
    return rows.isEmpty() ? 0 : rows.first()[u"ItemID"_s].toInt();
}

// Inactive rights are included, with their Status, so the caller decides what to offer. ItemID
// settles the order of equal descriptions.
db::Rows RightsCatalogue(db::Connection &c)
{
    return c.select(u"SELECT ItemID, Description, Status FROM radiology.tbRadioUserSettings"
                    u" ORDER BY Description, ItemID"_s);
}

db::Rows SectionCatalogue(db::Connection &c)
{
    return c.select(u"SELECT RadioSectionID, RadioSection, departmentID, Status"
                    u" FROM radiology.tbRadioSection ORDER BY RadioSectionID"_s);
}

db::Rows SectionTypes(db::Connection &c)
{
    return c.select(u"SELECT GType, Description, RevenueID FROM radiology.tbRadiologyRevenues"
                    u" ORDER BY GType, RevenueID"_s);
}

// The department code is trimmed, but the typed text goes through exactly as entered, spaces
// included.
db::Rows SearchUsers(db::Connection &c, const QString &departmentCode, const QString &typed)
{
    return c.call(u"RADIOLOGY..spRadio_SearcRadioUsers"_s, {departmentCode.trimmed(), typed});
}

// The left join starts from the user rights, so an employee with rights but no verify row still
// gives a row, with a null Access. The empty text therefore covers both that case and an employee
// without user rights, even one who has a verify row.
QString LoadSavedAccess(db::Connection &c, const QString &employeeCode)
{
    const auto row = c.first(u"SELECT R.Access FROM radiology.tbRadioUserRights E"
                             u" LEFT JOIN radiology.tbVerifyRights R"
                             u" ON UPPER(E.EmployeeID) = UPPER(R.EmployeeId)"
                             u" WHERE UPPER(E.EmployeeID) = UPPER(?)"_s,
                             {employeeCode.trimmed()});
    return row ? (*row)[u"Access"_s].toText() : QString();
}

namespace {

// An employee's row of a rights table as a window loads it to edit.
database::LoadedRecord loadedEmployeeRow(db::Connection &c,
                                         const QString &table,
                                         const QString &keyColumn,
                                         const QString &employeeCode,
                                         QList<database::EditedField> fields)
{
    // The table and key column become part of the SQL text, so they must be fixed names from this
    // code and never user input; the employee code is bound as a parameter.
    return database::LoadedRecord::read(c,
                                        {table,
                                         u"UPPER("_s + keyColumn + u") = UPPER(?)"_s,
                                         {employeeCode.trimmed()},
                                         u"ChangedBy"_s},
                                        std::move(fields));
}

} // namespace

// Load this together with the values shown for editing, since SaveUserRights compares against it.
// Only the two listed fields are named as edited.
database::LoadedRecord LoadedRights(db::Connection &c, const QString &employeeCode)
{
    return loadedEmployeeRow(c,
                             u"radiology.tbRadioUserRights"_s,
                             u"EmployeeID"_s,
                             employeeCode,
                             {{u"EmployeeRights"_s, u"the rights"_s},
                              {u"RadioSectionID"_s, u"the sections"_s}});
}

database::LoadedRecord LoadedVerify(db::Connection &c, const QString &employeeCode)
{
    return loadedEmployeeRow(c,
                             u"radiology.tbVerifyRights"_s,
                             u"EmployeeId"_s,
                             employeeCode,
                             {{u"Access"_s, u"the sections to verify"_s}});
}

// Keeps the code as typed, untrimmed and in its own case, so the audit can differ from the trimmed
// code the save uses.
QString AuditText(const QString &typedEmployeeCode)
{
    return u"SAVE/EDIT USER RIGHTS; EMPLOYEEID:"_s + typedEmployeeCode;
}

void SaveUserRights(db::Connection &c,
                    const database::LoadedRecord &loaded,
                    const QString &employeeCode,
                    const QString &rights,
                    const QString &sections,
                    const QString &acting,
                    const QString &module,
                    const QString &auditText)
{
    db::Transaction tx(c);
    // Checked inside the transaction and before the first write, so a refusal leaves the row as
    // the other user saved it.
    loaded.refuseIfChanged(c, u"the user rights of employee "_s + employeeCode.trimmed());
    c.call(u"RADIOLOGY..spRadio_SaveUserRights"_s,
           {employeeCode.trimmed(), rights, sections, acting});
    // An UPDATE reaches only rows that exist, so it follows the procedure call. It fills the
    // ChangedBy column that loadedEmployeeRow names.
    c.execute(u"UPDATE radiology.tbRadioUserRights SET ChangedBy = ?"
              u" WHERE UPPER(EmployeeID) = UPPER(?)"_s,
              {acting, employeeCode.trimmed()});
    logUserUpdate(c, acting, module, auditText);
    tx.commit();
}

// Follows the same steps as SaveUserRights on the verify table, but in its own transaction: when
// both are saved, one can succeed while the other is refused.
void SaveVerify(db::Connection &c,
                const database::LoadedRecord &loaded,
                const QString &employeeCode,
                const QString &access,
                const QString &acting,
                const QString &module,
                const QString &auditText)
{
    db::Transaction tx(c);
    loaded.refuseIfChanged(c, u"the verify rights of employee "_s + employeeCode.trimmed());
    c.call(u"RADIOLOGY..spRadio_SaveVerify"_s, {employeeCode.trimmed(), access, acting});
    c.execute(u"UPDATE radiology.tbVerifyRights SET ChangedBy = ?"
              u" WHERE UPPER(EmployeeId) = UPPER(?)"_s,
              {acting, employeeCode.trimmed()});
    logUserUpdate(c, acting, module, auditText);
    tx.commit();
}

} // namespace UserRightsData
