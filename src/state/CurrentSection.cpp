// The department list, the current section and the section switch.
#include "state/CurrentSection.h"

#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"
#include "state/AppDb.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"

#include <QAbstractButton>
#include <QVariant>

#include <exception>
#include <stdexcept>

using namespace Qt::StringLiterals;

RIS_DEFINE_PROGRAM_VALUES(currentSection, RIS_CURRENT_SECTION_VALUES)

namespace {

const QString kProgramCaption = forms::systemTitle();

void clearDepartmentList()
{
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
    return u"SELECT DISTINCT a.* FROM radiology.tbRadiologyRevenues a"
           u" LEFT OUTER JOIN password.tbPasswordMain b ON a.DeptNum = b.OriginalDepartment"_s
           + (activeOnly ? u" WHERE a.Active = '1' AND UPPER(b.EmployeeID) = UPPER(?)"_s
                         : u" WHERE UPPER(b.EmployeeID) = UPPER(?)"_s)
           + u" ORDER BY a.Gtype, a.RevenueID"_s;
}

// A field of the section row as text; a column the row lacks stays empty.
QString fieldText(const db::Row &row, const QString &name)
{
    return row.has(name) ? row[name].toText() : QString();
}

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
        throw db::Error(ris::kErrInvalidUseOfNull, u"Gtype"_s, u"Invalid use of Null"_s);
    }
    const qint64 n = v.toInt();
    if (n < -32768 || n > 32767) {
        throw db::Error(ris::kErrOverflow, u"Gtype"_s, u"Overflow"_s);
    }
    return static_cast<qint16>(n);
}

QString currentErrorText()
{
    return forms::errorText(std::current_exception());
}

db::Rows readDepartments(db::Connection &c, const QString &employeeCode, bool activeOnly)
{
    gSQL = departmentStatement(activeOnly);
    return c.select(gSQL, {employeeCode});
}

// The list from the employee's sections (rows past the twentieth are read but
// not kept). Without any, the hospital's first section, active or not, so the
// program still has a current section.
void fillDepartmentList(db::Connection &c, const db::Rows &rows)
{
    clearDepartmentList();
    if (!rows.isEmpty()) {
        for (int i = 0; i < rows.size() && i < kMaxDepartments; ++i) {
            fillEntry(i + 1, rows.at(i));
        }
        return;
    }
    gSQL = u"SELECT DISTINCT * FROM radiology.tbRadiologyRevenues ORDER BY Gtype, RevenueID"_s;
    const auto first = c.first(gSQL);
    if (first) {
        fillEntry(1, *first, u" - [Default Department]"_s);
    }
}

// The position of the section in the employee's sections (departmentStatement's
// rows, whose statement gSQL holds). Every row counts, not only the first 20: a
// position past 20 tells the caller that the list cannot hold the section.
qint16 departmentIndexIn(const db::Rows &rows, const QString &gtype)
{
    qint16 result = 1;
    qint64 position = 0;
    for (const db::Row &row : rows) {
        ++position;
        if (row[u"Gtype"_s].toText() == gtype) {
            if (position > 32767) {
                throw db::Error(ris::kErrOverflow, gSQL, u"Overflow"_s);
            }
            result = static_cast<qint16>(position);
        }
    }
    return result;
}

} // namespace

namespace ModFunc {

bool LoadUserDepartments(bool activeOnly)
{
    clearDepartmentList();
    if (!hasAppDb()) {
        return false;
    }
    try {
        LoadUserDepartments(appDb(), gEmployeeCode, activeOnly);
        return true;
    } catch (const std::exception &e) {
        // Callers see the empty list; the cause goes to the log.
        qWarning("The department list could not be read: %s", e.what());
        return false;
    }
}

void LoadUserDepartments(db::Connection &c, const QString &employeeCode, bool activeOnly)
{
    clearDepartmentList();
    fillDepartmentList(c, readDepartments(c, employeeCode, activeOnly));
}

qint16 GetDepartmentIndex(const QString &gtype, bool activeOnly)
{
    try {
        return GetDepartmentIndex(appDb(), gEmployeeCode, gtype, activeOnly);
    } catch (...) {
        forms::MsgBox(currentErrorText(), forms::vbOKOnly);
        return 1;
    }
}

qint16 GetDepartmentIndex(db::Connection &c,
                          const QString &employeeCode,
                          const QString &gtype,
                          bool activeOnly)
{
    return departmentIndexIn(readDepartments(c, employeeCode, activeOnly), gtype);
}

qint16 GetRevenuetype(const QString &revenueID, bool activeOnly)
{
    try {
        return GetRevenuetype(appDb(), revenueID, activeOnly);
    } catch (...) {
        qWarning("The section's revenue type could not be read: %s",
                 qUtf8Printable(forms::errorText(std::current_exception())));
        forms::MsgBox(u"There was a problem loading sub. (ModFunc.GetRevenuetype)"_s,
                      forms::vbOKOnly);
        return 0;
    }
}

qint16 GetRevenuetype(db::Connection &c, const QString &revenueID, bool activeOnly)
{
    const QString sql = activeOnly ? u"SELECT DISTINCT * FROM radiology.tbRadiologyRevenues"
                                     u" WHERE Active = '1' AND RevenueID = ?"_s
                                   : u"SELECT DISTINCT * FROM radiology.tbRadiologyRevenues"
                                     u" WHERE RevenueID = ?"_s;
    const auto row = c.first(sql, {revenueID});
    return row ? toGtype((*row)[u"Gtype"_s]) : qint16(0);
}

qint16 GetSupplyMedsRevType(const QString &revenueID)
{
    try {
        const auto gtype = GetSupplyMedsRevType(appDb(), revenueID);
        if (!gtype) {
            forms::MsgBox(u"There is no assigned DepartmentCode for revenue '"_s + revenueID
                              + u"' at build."_s,
                          forms::vbOKOnly);
            return 0;
        }
        return *gtype;
    } catch (...) {
        forms::MsgBox(u"There was a problem loading sub. (ModFunc.GetSupplyMedsRevType) "_s
                          + currentErrorText(),
                      forms::vbCritical,
                      kProgramCaption);
        return 0;
    }
}

std::optional<qint16> GetSupplyMedsRevType(db::Connection &c, const QString &revenueID)
{
    gSQL = u"SELECT DISTINCT DepartmentCode FROM build_file.tbCoRevenueCode r"
           u" WHERE r.risactive = '1' AND r.RecordStatus = 'A' AND r.RevenueID = ?"_s;
    const auto code = c.first(gSQL, {revenueID});
    if (!code) {
        return std::nullopt;
    }
    const QString departmentCode = (*code)[u"DepartmentCode"_s].toText();
    if (departmentCode.isEmpty()) {
        return qint16(0);
    }
    gSQL = u"SELECT DISTINCT * FROM radiology.tbRadiologyRevenues"
           u" WHERE Active = '1' AND RevenueID = ?"_s;
    const auto section = c.first(gSQL, {departmentCode});
    return section ? toGtype((*section)[u"Gtype"_s]) : qint16(0);
}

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
    const int current = GetDepartmentIndex(gGtype, true);
    if (current >= 1 && current <= filled) {
        buttons.at(current - 1)->setChecked(true);
    }
    return filled;
}

} // namespace ModFunc

namespace StoredProcs {

namespace {

// Copies the list entry found for the section into the current section; a Gtype
// of 0 leaves it as it was.
void makeEntryCurrent(qint16 gtype)
{
    if (gtype == 0) {
        return;
    }
    UseDepartmentEntry(gLoopIndex);
}

} // namespace

// The look-ups here are the members that report their own failures, as the
// switch has always run them: a failed look-up shows its message and counts as
// "no section".
void UseDepartmentEntry(int entry)
{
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

// The list and the section's position in it come from one reading of the
// employee's sections; when that reading failed (the list is then empty), the
// position is asked for on its own, with its own message.
void SetCurrentSection(const QString &revenueID)
{
    std::optional<db::Rows> departments;
    clearDepartmentList();
    if (hasAppDb()) {
        try {
            departments = readDepartments(appDb(), gEmployeeCode, false);
            fillDepartmentList(appDb(), *departments);
        } catch (const std::exception &e) {
            clearDepartmentList();
            departments.reset();
            qWarning("The department list could not be read: %s", e.what());
        }
    }
    qint16 gtype = ModFunc::GetRevenuetype(revenueID, true);
    if (gtype == 0) {
        gtype = ModFunc::GetSupplyMedsRevType(revenueID);
    }
    if (departments) {
        try {
            gSQL = departmentStatement(false);
            gLoopIndex = departmentIndexIn(*departments, QString::number(gtype));
        } catch (...) {
            forms::MsgBox(currentErrorText(), forms::vbOKOnly);
            gLoopIndex = 1;
        }
    } else {
        gLoopIndex = ModFunc::GetDepartmentIndex(QString::number(gtype), false);
    }
    makeEntryCurrent(gtype);
}

void SetCurrentSection(db::Connection &c, const QString &employeeCode, const QString &revenueID)
{
    clearDepartmentList();
    const db::Rows departments = readDepartments(c, employeeCode, false);
    fillDepartmentList(c, departments);
    qint16 gtype = ModFunc::GetRevenuetype(c, revenueID, true);
    if (gtype == 0) {
        gtype = ModFunc::GetSupplyMedsRevType(c, revenueID).value_or(0);
    }
    gSQL = departmentStatement(false);
    gLoopIndex = departmentIndexIn(departments, QString::number(gtype));
    makeEntryCurrent(gtype);
}

void ChooseDepartment(const QString &revenueID)
{
    SetCurrentSection(revenueID);
    LoadRadioSetup(gRevenueID);
}

} // namespace StoredProcs
