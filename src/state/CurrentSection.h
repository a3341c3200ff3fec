// The current section (department) of the program and the signed-in employee's
// department list: the sections the employee belongs to, at most 20 entries,
// and the switch that makes another of them current.
#pragma once

#include "platform/base/ProgramValues.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

class QAbstractButton;

namespace db {
class Connection;
}

// The department list holds at most this many entries.
inline constexpr int kMaxDepartments = 20;

// Entries 1 to 20 of the department list (index 0 is unused). Filled entries are
// contiguous from entry 1; an entry with an empty revenue code is empty.
using DepartmentField = std::array<QString, kMaxDepartments + 1>;

// The list's entries (gDept...), the current section copied from one entry of it
// (gRevenueID may later be changed by site rules, gSectionRevenueID keeps the
// list's revenue code, gGtype is the section's number as text, gSectionForm is
// "XRAY", "CTSCAN", ...), and program-wide scratch: the position the last
// section switch found (gLoopIndex) and the text of the last department
// statement (gSQL).
#define RIS_CURRENT_SECTION_VALUES(X)                                                              \
    X(DepartmentField, gDeptRevenueIDs, )                                                          \
    X(DepartmentField, gDeptSectionRevenueIDs, )                                                   \
    X(DepartmentField, gDeptForms, )                                                               \
    X(DepartmentField, gDeptGtypes, )                                                              \
    X(DepartmentField, gDeptSectionNames, )                                                        \
    X(DepartmentField, gDeptRefNumSuffixes, )                                                      \
    X(DepartmentField, gDeptRequestTables, )                                                       \
    X(DepartmentField, gDeptResultTables, )                                                        \
    X(DepartmentField, gDeptHistoryTables, )                                                       \
    X(QString, gRevenueID, )                                                                       \
    X(QString, gSectionRevenueID, )                                                                \
    X(QString, gGtype, )                                                                           \
    X(QString, gSectionForm, )                                                                     \
    X(QString, gSectionName, )                                                                     \
    X(QString, gRefNumSuffix, )                                                                    \
    X(QString, gRequestTable, )                                                                    \
    X(QString, gResultTable, )                                                                     \
    X(QString, gHistoryTable, )                                                                    \
    X(qint16, gLoopIndex, 0)                                                                       \
    X(QString, gSQL, )
RIS_DECLARE_PROGRAM_VALUES(RIS_CURRENT_SECTION_VALUES)

namespace ModFunc {

// Rebuilds the department list for the employee (the signed-in one, gEmployeeCode,
// when none is given); with activeOnly only active sections. An employee without
// any section gets the first section of the hospital, marked
// " - [Default Department]". The list is emptied first. The member without a
// connection reports nothing: when the list cannot be read it stays empty, the
// cause goes to the log and false is returned; the one with a connection throws.
bool LoadUserDepartments(bool activeOnly);
void LoadUserDepartments(db::Connection &c, const QString &employeeCode, bool activeOnly);

// The 1-based position, among the employee's sections in list order, of the last
// one whose Gtype is gtype; 1 when there is none. The member without a connection
// shows a failure's text and gives 1; the one with a connection throws.
qint16 GetDepartmentIndex(const QString &gtype, bool activeOnly);
qint16 GetDepartmentIndex(db::Connection &c,
                          const QString &employeeCode,
                          const QString &gtype,
                          bool activeOnly);

// The Gtype of the section with that revenue code; 0 when there is none. The
// member without a connection shows a failure and gives 0; the other throws.
qint16 GetRevenuetype(const QString &revenueID, bool activeOnly);
qint16 GetRevenuetype(db::Connection &c, const QString &revenueID, bool activeOnly);

// For a hospital revenue code (supplies, medicines): the Gtype of the active
// section its DepartmentCode names; 0 when there is none. The member without a
// connection shows a message when the code has no revenue-code row, or on a
// failure, and gives 0; the one with a connection gives nullopt for the missing
// row and throws on a failure.
qint16 GetSupplyMedsRevType(const QString &revenueID);
std::optional<qint16> GetSupplyMedsRevType(db::Connection &c, const QString &revenueID);

// Department option buttons (shown when the section set-up unifies sections):
// reloads the list (active sections), gives each button up to the last filled
// entry the entry's revenue code as caption and as its "Tag" property and the
// section name as tool tip, shows it, and checks the button of the current
// section. Buttons past the last entry are left as they are. Gives the number of
// buttons filled.
int FillDepartmentButtons(const QList<QAbstractButton *> &buttons);

} // namespace ModFunc

namespace StoredProcs {

// Makes the section of that revenue code the current section: the department
// list is reloaded with all of the employee's sections, the code's Gtype is
// looked up (as a section, else as a supply or medicine code), and the entry of
// the employee's section with that Gtype becomes current (entry 1 when the
// employee lacks it). A Gtype of 0 leaves the current section as it was.
// Throws std::out_of_range when the entry lies beyond the 20 the list holds, or
// is empty (the list could not be read); the current section then stays. The
// member without a connection runs the look-ups that report their own failures
// (a failed one counts as "no section"); the one with a connection throws them.
void SetCurrentSection(const QString &revenueID);
void SetCurrentSection(db::Connection &c, const QString &employeeCode, const QString &revenueID);

// Copies entry `entry` of the department list into the current section. Throws
// std::out_of_range for an entry past the list's 20 or an empty one; the current
// section then stays.
void UseDepartmentEntry(int entry);

// A chosen department button: switches to its section and loads its set-up.
void ChooseDepartment(const QString &revenueID);

} // namespace StoredProcs
