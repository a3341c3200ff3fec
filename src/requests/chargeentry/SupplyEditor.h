// The in-place editing of a supplies grid (the exam build's supply list and the
// result window's supplies): the per-column tables, the key filters, the
// entry box floated over the current cell, the move to the next free cell and
// the look-ups that Enter runs in the department and code columns. Both grids
// keep department, code, description, quantity, location and inventory code
// in columns 1 to 6.
#pragma once

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <utility>

namespace db {
class Connection;
}
namespace forms {
class FlexGrid;
class TextBox;
} // namespace forms
class clsRadioRevenueCode;

namespace chargeentry {

namespace supplyedit {
inline constexpr int Department = 1;
inline constexpr int Code = 2;
inline constexpr int Description = 3;
inline constexpr int Quantity = 4;
inline constexpr int Location = 5;
inline constexpr int InventoryCode = 6;
inline constexpr int MaxColumns = 9;
} // namespace supplyedit

// The flag column of build_file.tbCoRevenueCode that marks a section's default
// supply department, by the section's form code; empty for a form outside the
// seven imaging sections.
QString sectionSupplyFlag(const QString &form);

// The default supply department (RevenueID, its name) of the revenue codes
// carrying "Y" in flagColumn (one of sectionSupplyFlag's columns), with
// stockCardOnly only those whose stock card is the central supply's ("CS");
// none unless exactly one code qualifies.
std::optional<std::pair<QString, QString>>
defaultSupplyDepartment(db::Connection &c, const QString &flagColumn, bool stockCardOnly);

// The department just found by a revenue-code look-up written into the
// current row: code, name (description column), location, inventory code.
void writeSupplyDepartment(forms::FlexGrid &grid, const clsRadioRevenueCode &revenue);

// An item of the drug and supply system: its code and name.
struct StockItem
{
    QString code;
    QString name;
};
// The item look-up of a supply cell: a numeric text is the item's code, other
// text goes to the drug and supply pick list (titled with title in proper
// case); the code is then searched at the stock location. None, after "Supply
// not found on file.", when the search finds nothing. Throws when the drug
// components are not loaded.
std::optional<StockItem>
findStockItem(const QString &text, const QString &location, const QString &title);

// Which cells may be edited, which run a look-up on Enter, and the key filter
// of each column (ChargeGrid's KeyFilter values); index 0 is the fixed column.
struct SupplyColumnRules
{
    std::array<bool, supplyedit::MaxColumns> LockedColumns{};
    std::array<bool, supplyedit::MaxColumns> LookupColumns{};
    std::array<int, supplyedit::MaxColumns> KeyFilterColumns{};

    // The key after the column's filter: 0 drops it. Keys up to the blank
    // pass unfiltered.
    int filterKey(int column, int keyAscii) const;
    // MoveToNextCell: the next unlocked column of the row, else the first
    // unlocked column of the next row, appending a row after the last.
    void moveToNextCell(forms::FlexGrid &grid) const;
};

// What the window that owns the grid does for the editor.
struct SupplyEditSteps
{
    // The department box (txtRevenueID) the default department leaves its
    // code in.
    forms::TextBox *departmentBox = nullptr;
    // Finds the row's default department into departmentBox
    // (txtRevenueID_GotFocus).
    std::function<void()> defaultDepartment;
    // The section's own revenue code, put into an empty department cell.
    std::function<QString()> sectionRevenue;
    // The department and item look-ups of the current row; false leaves the
    // box on the cell.
    std::function<bool(const QString &code)> validateDepartment;
    std::function<bool(const QString &text, const QString &location)> lookupItem;
    // Enter refuses a quantity that wholeQuantity does not take.
    bool wholeQuantities = false;
};

class SupplyEditor
{
public:
    // The grid, its entry box and the rules outlive the editor.
    SupplyEditor(forms::FlexGrid &grid,
                 forms::TextBox &entry,
                 const SupplyColumnRules &rules,
                 SupplyEditSteps steps);

    // EnterCell (and a click): an empty department cell gets the default
    // department; an unlocked cell gets the entry box laid over it, loaded
    // with its text and focused.
    void enterCell();
    // LeaveCell: the box hides; the cell keeps what was typed.
    void leaveCell();
    // The box's GotFocus: an empty department cell takes the section's code;
    // the quantity cell starts at "1".
    void gotFocus();
    // The box's Change: the cell shows what is typed.
    void change();
    // The box's KeyPress: Enter, Escape and the column's key filter.
    void keyPress(int &KeyAscii);
    // LookupSupplyCell: the department or item look-up of the current column;
    // on success the box moves on to the next free cell.
    bool lookupCell(const QString &text, const QString &department);
    // MoveToNextCell and enter it.
    void moveOn();

private:
    forms::FlexGrid &m_grid;
    forms::TextBox &m_entry;
    const SupplyColumnRules &m_rules;
    SupplyEditSteps m_steps;
    // Set while the editor itself moves the current cell, so that the cells
    // passed on the way are not entered.
    bool m_moving = false;
};

} // namespace chargeentry
