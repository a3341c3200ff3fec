// The department list, the current section and the section switch.
#include "data/CurrentSection.h"

#include "data/AppDb.h"
#include "data/RadioSetup.h"
#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"
#include "session/Globals.h"

#include <QAbstractButton>
#include <QRegularExpression>
#include <QVariant>

#include <exception>
#include <stdexcept>

using namespace Qt::StringLiterals;

// Nine parallel arrays: one section sits at the same index in each of them. Entries count from 1,
// as the positions of GetDepartmentIndex do. An empty gDeptRevenueIDs entry marks the end of the
// list for FillDepartmentButtons and an unusable entry for SetCurrentSection.
DepartmentField gDeptRevenueIDs;
DepartmentField gDeptSectionRevenueIDs;
DepartmentField gDeptForms;
DepartmentField gDeptGtypes;
DepartmentField gDeptSectionNames;
DepartmentField gDeptRefNumSuffixes;
DepartmentField gDeptRequestTables;
DepartmentField gDeptResultTables;
DepartmentField gDeptHistoryTables;

// The current section, copied by SetCurrentSection from one entry of the arrays above. The nine
// values describe one section, so they have to change together.
QString gRevenueID;
QString gSectionRevenueID;
QString gGtype;
QString gSectionForm;
QString gSectionName;
QString gRefNumSuffix;
QString gRequestTable;
QString gResultTable;
QString gHistoryTable;

// The position SetCurrentSection looked up last. It is set before the position is checked, so it
// can lie past the list or belong to a switch that was not made.
qint16 gLoopIndex = 0;
// The statement text run last by most look-ups here, with its ? still in place of the value.
// GetRevenuetype keeps its statement in a local and leaves this one alone.
QString gSQL;

namespace {

const QString kProgramCaption = u"Rudozudazo Vidozev Evizuv"_s;

void clearDepartmentList()
{
    // Emptying every field over the full length keeps a shorter new list from being followed by
    // entries of a longer old one.
    for (DepartmentField *field : {&gDeptRevenueIDs,
                                   &gDeptSectionRevenueIDs,
                                   &gDeptForms,
                                   &gDeptGtypes,
                                   &gDeptSectionNames,
                                   &gDeptRefNumSuffixes,
                                   &gDeptRequestTables,
                                   &gDeptResultTables,
                                   &gDeptHistoryTables}) {
        field->fill(QString());
    }
}

// The employee's sections. The list and the positions of GetDepartmentIndex come
// from this one statement, so both enumerate the same rows in the same order.
// Employee codes are compared without regard to case, as they are at sign-in.
QString departmentStatement(bool activeOnly)
{
    // The condition on EmployeeID drops the sections that the outer join kept without an employee.
    // Both forms take the employee code as their single parameter. Rows shift between the two
    // forms, so a position fits a list only when both used the same activeOnly.
    return u"SELECT DISTINCT a.* FROM radiology.tbRadiologyRevenues a"
           u" LEFT OUTER JOIN password.tbPasswordMain b ON a.DeptNum = b.OriginalDepartment"_s
           + (activeOnly ? u" WHERE a.Active = '1' AND UPPER(b.EmployeeID) = UPPER(?)"_s
                         : u" WHERE UPPER(b.EmployeeID) = UPPER(?)"_s)
           + u" ORDER BY a.Gtype, a.RevenueID"_s;
}

// A field of the section row as text; a column that cannot be read stays empty.
QString fieldText(const db::Row &row, const QString &name)
{
    try {
        return row[name].toText();
    } catch (const db::Error &) {
        return {};
    }
}

// Writes one row into all nine arrays. The entry is not checked here: the caller keeps it between
// 1 and kMaxDepartments. The suffix goes on the section name alone, so the ID and table names stay
// usable for look-ups.
void fillEntry(int entry, const db::Row &row, const QString &nameSuffix = {})
{
    const QString revenueId = fieldText(row, u"RevenueID"_s);
    gDeptRevenueIDs[entry] = revenueId;
    gDeptSectionRevenueIDs[entry] = revenueId;
    gDeptForms[entry] = fieldText(row, u"Form"_s);
    gDeptGtypes[entry] = fieldText(row, u"Gtype"_s);
    gDeptSectionNames[entry] = fieldText(row, u"SectionName"_s) + nameSuffix;
    gDeptRefNumSuffixes[entry] = fieldText(row, u"RefNumSuffix"_s);
    gDeptRequestTables[entry] = fieldText(row, u"RequestTableName"_s);
    gDeptResultTables[entry] = fieldText(row, u"resultTableName"_s);
    gDeptHistoryTables[entry] = fieldText(row, u"HistoryTableName"_s);
}

// A section number read from the database as the 16-bit value the callers hold.
// A section row without one is a fault of the data, reported like any other
// failed look-up rather than read as "no section".
qint16 toGtype(const db::Value &v)
{
    if (v.isNull()) {
        throw std::invalid_argument("Invalid use of Null");
    }
    const qint64 n = v.toInt();
    // Without this check the cast would wrap: 40000 would come out as -25536 and pass for a
    // section number.
    if (n < -32768 || n > 32767) {
        throw std::overflow_error("Overflow");
    }
    return static_cast<qint16>(n);
}

// Works only inside a catch block, since there is no current exception elsewhere.
QString currentErrorText()
{
    return forms::errorText(std::current_exception());
}

} // namespace

void resetCurrentSectionGlobals()
{
    clearDepartmentList();
    for (QString *value : {&gRevenueID,
                           &gSectionRevenueID,
                           &gGtype,
                           &gSectionForm,
                           &gSectionName,
                           &gRefNumSuffix,
                           &gRequestTable,
                           &gResultTable,
                           &gHistoryTable,
                           &gSQL}) {
        value->clear();
    }
    gLoopIndex = 0;
}

namespace ModFunc {

// Clears before asking for the connection, so that without a database the caller finds an empty
// list and not that of an earlier load.
bool LoadUserDepartments(bool activeOnly)
{
    clearDepartmentList();
    if (!hasAppDb()) {
        return false;
    }
    return LoadUserDepartments(appDb(), gEmployeeCode, activeOnly);
}

// Loads the list in statement order. True means that the reads worked, not that there are entries:
// it is also returned when the fallback finds no section at all.
bool LoadUserDepartments(db::Connection &c, const QString &employeeCode, bool activeOnly)
{
    clearDepartmentList();
    gSQL = departmentStatement(activeOnly);
    try {
        const db::Rows rows = c.select(gSQL, {employeeCode});
        if (!rows.isEmpty()) {
            // Rows past the twentieth are read but not kept.
            for (int i = 0; i < rows.size() && i < kMaxDepartments; ++i) {
                // Row 0 goes to entry 1, which matches the count from 1 in GetDepartmentIndex.
                fillEntry(i + 1, rows.at(i));
            }
            return true;
        }
        // No section for the employee: fall back to the hospital's first section,
        // active or not, so the program still has a current section.
        gSQL = u"SELECT DISTINCT * FROM radiology.tbRadiologyRevenues ORDER BY Gtype, RevenueID"_s;
        const auto first = c.first(gSQL);
        if (first) {
            fillEntry(1, *first, u" - [Default Department]"_s);
        }
        return true;
    } catch (const std::exception &) {
        // The list stays as cleared; the caller sees an empty list.
        return false;
    }
}

qint16 GetDepartmentIndex(const QString &gtype, bool activeOnly)
{
    return GetDepartmentIndex(appDb(), gEmployeeCode, gtype, activeOnly);
}

// Runs the list's statement again instead of searching the arrays, so it can also find a section
// the list had no room for. Employee and activeOnly must be those of the load whose entries the
// position is used on. A failure is shown to the user and not passed on.
qint16 GetDepartmentIndex(db::Connection &c,
                          const QString &employeeCode,
                          const QString &gtype,
                          bool activeOnly)
{
    // Without a matching row the answer stays 1, the entry where LoadUserDepartments puts the
    // default department.
    qint16 result = 1;
    try {
        gSQL = departmentStatement(activeOnly);
        const db::Rows rows = c.select(gSQL, {employeeCode});
        // Every row counts, not only the first 20: a position past 20 tells the
        // caller that the list cannot hold the section.
        qint64 position = 0;
        for (const db::Row &row : rows) {
            ++position;
            // The loop does not stop at a match, so the last of several rows with the same Gtype
            // wins: for rows 1, 2, 2, 3 and a gtype of 2 the result is 3.
            if (row[u"Gtype"_s].toText() == gtype) {
                if (position > 32767) {
                    throw std::overflow_error("Overflow");
                }
                result = static_cast<qint16>(position);
            }
        }
    } catch (...) {
        forms::MsgBox(currentErrorText(), forms::vbOKOnly);
    }
    return result;
}

qint16 GetRevenuetype(const QString &revenueID, bool activeOnly)
{
    return GetRevenuetype(appDb(), revenueID, activeOnly);
}

// Returns 0 when no section has this revenue ID and also after a failure, which includes a null or
// out-of-range Gtype. SetCurrentSection takes 0 as the sign to try GetSupplyMedsRevType.
qint16 GetRevenuetype(db::Connection &c, const QString &revenueID, bool activeOnly)
{
    qint16 result = 0;
    try {
        const QString sql = activeOnly ? u"SELECT DISTINCT * FROM radiology.tbRadiologyRevenues"
                                         u" WHERE Active = '1' AND RevenueID = ?"_s
                                       : u"SELECT DISTINCT * FROM radiology.tbRadiologyRevenues"
                                         u" WHERE RevenueID = ?"_s;
        const auto row = c.first(sql, {revenueID});
        if (row) {
            result = toGtype((*row)[u"Gtype"_s]);
        }
    } catch (...) {
        forms::MsgBox(u"There was a problem loading sub. (ModFunc.GetRevenuetype)"_s,
                      forms::vbOKOnly);
    }
    return result;
}

qint16 GetSupplyMedsRevType(const QString &revenueID)
{
    return GetSupplyMedsRevType(appDb(), revenueID);
}

// Goes two steps: the revenue code gives a DepartmentCode, and that code is then looked up as the
// RevenueID of an active section, whose Gtype is the result. A revenue code without a row is
// reported to the user; an empty DepartmentCode or one without an active section gives 0 silently.
qint16 GetSupplyMedsRevType(db::Connection &c, const QString &revenueID)
{
    try {
        gSQL = u"SELECT DISTINCT DepartmentCode FROM build_file.tbCoRevenueCode r"
               u" WHERE r.risactive = '1' AND r.RecordStatus = 'A' AND r.RevenueID = ?"_s;
        const auto code = c.first(gSQL, {revenueID});
        if (!code) {
            forms::MsgBox(u"There is no assigned DepartmentCode for revenue '"_s + revenueID
                              + u"' at build."_s,
                          forms::vbOKOnly);
            return 0;
        }
        const QString departmentCode = (*code)[u"DepartmentCode"_s].toText();
        if (departmentCode.isEmpty()) {
            return 0;
        }
        gSQL = u"SELECT DISTINCT * FROM radiology.tbRadiologyRevenues"
               u" WHERE Active = '1' AND RevenueID = ?"_s;
        const auto section = c.first(gSQL, {departmentCode});
        return section ? toGtype((*section)[u"Gtype"_s]) : qint16(0);
    } catch (...) {
        forms::MsgBox(u"There was a problem loading sub. (ModFunc.GetSupplyMedsRevType) "_s
                          + currentErrorText(),
                      forms::vbCritical,
                      kProgramCaption);
        return 0;
    }
}

// Reloads the shared list with active sections only, then gives button i the entry i + 1. Buttons
// past the last entry are not touched, so they keep the text and visibility the caller gave them.
int FillDepartmentButtons(const QList<QAbstractButton *> &buttons)
{
    LoadUserDepartments(true);
    int filled = 0;
    for (int i = 0; i < buttons.size() && i < kMaxDepartments; ++i) {
        const int entry = i + 1;
        if (gDeptRevenueIDs[entry].isEmpty()) {
            break;
        }
        QAbstractButton *button = buttons.at(i);
        button->setText(gDeptRevenueIDs[entry]);
        button->setProperty("Tag", gDeptRevenueIDs[entry]);
        button->setToolTip(gDeptSectionNames[entry]);
        button->setVisible(true);
        ++filled;
    }
    // Uses activeOnly true like the load above, so that the position refers to the same rows as
    // the buttons.
    const int current = GetDepartmentIndex(gGtype, true);
    // The position may exceed the buttons: with 5 filled and position 7, none is checked. With
    // none filled, the default position 1 is stopped here too.
    if (current >= 1 && current <= filled) {
        buttons.at(current - 1)->setChecked(true);
    }
    return filled;
}

} // namespace ModFunc

namespace StoredProcs {

void SetCurrentSection(const QString &revenueID)
{
    SetCurrentSection(appDb(), gEmployeeCode, revenueID);
}

// Loads the list, finds the section's number, turns it into a position and copies that entry. List
// and position both include inactive sections, while the number is sought among active ones only.
// Throws when the position has no usable entry, before any value of the current section has
// changed.
void SetCurrentSection(db::Connection &c, const QString &employeeCode, const QString &revenueID)
{
    ModFunc::LoadUserDepartments(c, employeeCode, false);
    qint16 gtype = ModFunc::GetRevenuetype(c, revenueID, true);
    if (gtype == 0) {
        gtype = ModFunc::GetSupplyMedsRevType(c, revenueID);
    }
    gLoopIndex = ModFunc::GetDepartmentIndex(c, employeeCode, QString::number(gtype), false);
    // Neither look-up knew the revenue ID: the current section stays and no error is raised,
    // although the list and gLoopIndex are already new.
    if (gtype == 0) {
        return;
    }
    const int entry = gLoopIndex;
    // The list holds 20 entries; a section further down cannot be made current.
    // An empty entry means the list could not be read: keep the current section
    // rather than clear it.
    if (entry < 1 || entry > kMaxDepartments || gDeptRevenueIDs[entry].isEmpty()) {
        throw std::out_of_range("Subscript out of range");
    }
    gRevenueID = gDeptRevenueIDs[entry];
    gSectionRevenueID = gDeptSectionRevenueIDs[entry];
    gSectionForm = gDeptForms[entry];
    gGtype = gDeptGtypes[entry];
    gSectionName = gDeptSectionNames[entry];
    gRefNumSuffix = gDeptRefNumSuffixes[entry];
    gRequestTable = gDeptRequestTables[entry];
    gResultTable = gDeptResultTables[entry];
    gHistoryTable = gDeptHistoryTables[entry];
}

void ChooseDepartment(const QString &revenueID)
{
    SetCurrentSection(revenueID);
    // Takes gRevenueID and not the parameter: for a supply code, the section's own revenue ID
    // differs from the one passed in. If the switch throws, the setup is not loaded.
    LoadRadioSetup(gRevenueID);
}

// A table name cannot be bound as a parameter, so it is checked before it becomes part of a
// statement. It needs a letter or underscore first and at most 60 characters, and must exist in
// radiology. "tbSample" comes back as "radiology.tbSample" if there is such a table; an empty name
// throws.
QString CheckedSectionTable(db::Connection &c, const QString &tableName)
{
    static const QRegularExpression plainName(u"^[A-Za-z_][A-Za-z0-9_]{0,59}$"_s);
    if (!plainName.match(tableName).hasMatch()
        || !database::tableExists(c, u"radiology"_s, tableName)) {
        throw db::Error(208, tableName, u"Invalid object name '"_s + tableName + u"'."_s);
    }
    return u"radiology."_s + tableName;
}

} // namespace StoredProcs
