/*
 * Edits a supplies grid through one text box floated over the current cell, and finds the
 * departments and items its rows need. enterCell places the box, change copies what is typed into
 * the cell, and Enter in keyPress either runs a look-up or moves on. moveOn steps to the next
 * unlocked cell and enters it, which closes the circle. The grid's current row and column are the
 * state all these steps share, so a step that moves them changes where the next one writes.
 */
#include "requests/chargeentry/SupplyEditor.h"

#include "lookups/clsRadioRevenueCode.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Units.h"
#include "requests/chargeentry/BuildSupplies.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "state/HelperObjects.h"

#include <QStringBuilder>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace chargeentry {

namespace se = supplyedit;

namespace {

// The seven imaging sections' form codes and their flag columns.
const std::pair<const char16_t *, const char16_t *> kSupplyFlags[] = {
    {u"XRAY", u"XRActive"},
    {u"CTSCAN", u"CTActive"},
    {u"ULTRA", u"USActive"},
    {u"MRI", u"MRIActive"},
    {u"MAMMO", u"MAMMOActive"},
    {u"OBULTRA", u"OBActive"},
    {u"NUCLEAR", u"NUCActive"},
};

} // namespace

// The match is exact: "CTSCAN" gives "CTActive", while "ctscan" gives an empty text, for which
// defaultSupplyDepartment returns none without a query.
QString sectionSupplyFlag(const QString &form)
{
    for (const auto &[f, column] : kSupplyFlags) {
        if (form == QStringView(f)) {
            return QString::fromUtf16(column);
        }
    }
    return {};
}

std::optional<std::pair<QString, QString>>
defaultSupplyDepartment(db::Connection &c, const QString &flagColumn, bool stockCardOnly)
{
    // The column name goes into the statement only when it is one of the
    // fixed list's.
    const bool known
        = std::any_of(std::begin(kSupplyFlags), std::end(kSupplyFlags), [&](const auto &f) {
              return flagColumn == QStringView(f.second);
          });
    if (!known) {
        return std::nullopt;
    }
    const auto rows
        = c.select(u"SELECT COALESCE(RevenueID, '') AS RevenueID,"
                   u" COALESCE(ItemName, '') AS Revenue"
                   u" FROM build_file.tbCoRevenueCode WHERE "_s
                   % flagColumn % u" = 'Y'"_s
                   % (stockCardOnly ? u" AND StockCardRevenueID IN ('CS')"_s : QString()));
    // The statement sets no order, so with two flagged departments the first would be arbitrary;
    // no default is given instead.
    if (rows.size() != 1) {
        return std::nullopt;
    }
    return std::pair{rows.first()[u"RevenueID"_s].toText(), rows.first()[u"Revenue"_s].toText()};
}

void writeSupplyDepartment(forms::FlexGrid &grid, const clsRadioRevenueCode &revenue)
{
    const int row = grid.Row();
    // Columns count from 0, so the grid needs at least seven to hold the inventory code. A
    // narrower one is left untouched rather than half filled.
    if (row < 1 || grid.Cols() <= se::InventoryCode) {
        return;
    }
    grid.setTextMatrix(row, se::Department, revenue.RevenueID());
    grid.setTextMatrix(row, se::Description, revenue.Revenue());
    grid.setTextMatrix(row, se::Location, revenue.LocationID());
    grid.setTextMatrix(row, se::InventoryCode, revenue.InventoryCode());
}

std::optional<StockItem>
findStockItem(const QString &text, const QString &location, const QString &title)
{
    if (!gListDrugs || !gDrugInfo) {
        throw db::Error(-1,
                        u"prjPillrow.clsListDrugs"_s,
                        u"The supplies information component is not loaded."_s);
    }
    // The list object is global and may still carry another caller's settings, so both are set
    // before it is shown.
    gListDrugs->ListTitle = properCase(title);
    gListDrugs->DrugsORCSR = false;
    // "1205" is searched as it stands, while "gauze" opens the pick list. Whatever the list
    // returns still has to pass the search below.
    const QString code = readsAsNumber(text) ? text : gListDrugs->ShowList(text, true, location);
    auto &drug = gDrugInfo->Drug();
    if (!drug.SearchDrug(code, location)) {
        forms::MsgBox(u"Supply not found on file."_s, forms::vbInformation);
        return std::nullopt;
    }
    return StockItem{code, drug.DrugName()};
}

// ---- the column tables

int SupplyColumnRules::filterKey(int column, int keyAscii) const
{
    // The tables hold columns 0 to 8; a key in any other column, or in the fixed one, passes
    // unchanged instead of reading outside them.
    if (column < 1 || column >= se::MaxColumns) {
        return keyAscii;
    }
    return applyKeyFilter(KeyFilterColumns[column], keyAscii);
}

// With department, code and quantity unlocked, leaving code (2) skips description (3) for quantity
// (4), and leaving quantity goes to department in the next row. If every column is locked, the row
// still advances and the column stays.
void SupplyColumnRules::moveToNextCell(forms::FlexGrid &grid) const
{
    const int columns = std::min(grid.Cols(), se::MaxColumns);
    for (int c = grid.Col() + 1; c < columns; ++c) {
        if (!LockedColumns[c]) {
            grid.setCol(c);
            return;
        }
    }
    // The new row must exist before it can be made current.
    if (grid.Row() == grid.Rows() - 1) {
        grid.setRows(grid.Rows() + 1);
    }
    grid.setRow(grid.Row() + 1);
    for (int c = 1; c < columns; ++c) {
        if (!LockedColumns[c]) {
            grid.setCol(c);
            return;
        }
    }
}

// ---- the editor

SupplyEditor::SupplyEditor(forms::FlexGrid &grid,
                           forms::TextBox &entry,
                           const SupplyColumnRules &rules,
                           SupplyEditSteps steps)
    : m_grid(grid)
    , m_entry(entry)
    , m_rules(rules)
    , m_steps(std::move(steps))
{}

void SupplyEditor::enterCell()
{
    if (m_moving) {
        return;
    }
    const int row = m_grid.Row();
    const int col = m_grid.Col();
    if (row < 1 || col < 1 || col >= std::min(m_grid.Cols(), se::MaxColumns)) {
        return;
    }
    // Blanks count as empty here. The cell takes whatever the department box holds afterwards; if
    // that is empty too, gotFocus falls back to the section's own code.
    if (col == se::Department && m_grid.TextMatrix(row, col).trimmed().isEmpty()) {
        m_steps.defaultDepartment();
        m_grid.setTextMatrix(row, col, m_steps.departmentBox->Text());
        // The department look-up may have moved the current cell.
        if (m_grid.Col() != col) {
            m_grid.setCol(col);
        }
    }
    // Tested after the default is filled in, so a locked department cell still gets its
    // department, but no box.
    if (m_rules.LockedColumns[col]) {
        return;
    }
    m_entry.setText(m_grid.TextMatrix(row, col));
    // The box lies over the cell within the grid's parent; a cell of negative
    // width leaves the box its own width.
    const QPoint origin = m_grid.geometry().topLeft();
    // Cell measures are in twips, 1440 to the inch: at 96 dots per inch, 1500 twips are 100
    // pixels.
    const int width = m_grid.CellWidth() < 0 ? m_entry.width()
                                             : forms::twipsToPixels(m_grid.CellWidth(), &m_grid);
    m_entry.setGeometry(origin.x() + forms::twipsToPixels(m_grid.CellLeft(), &m_grid),
                        origin.y() + forms::twipsToPixels(m_grid.CellTop(), &m_grid),
                        width,
                        forms::twipsToPixels(m_grid.CellHeight(), &m_grid));
    m_entry.show();
    m_entry.raise();
    m_entry.setFocus();
    // Off screen (or in an inactive window) the box gets no focus event: its
    // GotFocus runs here instead, once.
    if (!m_entry.hasFocus()) {
        gotFocus();
    }
}

void SupplyEditor::leaveCell()
{
    m_entry.hide();
}

void SupplyEditor::gotFocus()
{
    const int row = m_grid.Row();
    const int col = m_grid.Col();
    if (row < 1) {
        return;
    }
    if (col == se::Department) {
        if (m_grid.TextMatrix(row, col).isEmpty()) {
            m_grid.setTextMatrix(row, col, m_steps.sectionRevenue());
        }
        m_entry.setText(m_grid.TextMatrix(row, col));
    } else if (col == se::Quantity) {
        // This replaces the text enterCell loaded, even where the cell already held a quantity.
        m_entry.setText(u"1"_s);
    }
}

void SupplyEditor::change()
{
    const int row = m_grid.Row();
    const int col = m_grid.Col();
    if (row >= 1 && col >= 1) {
        // Each change is stored at once, so hiding the box needs no separate commit.
        m_grid.setTextMatrix(row, col, m_entry.Text());
    }
}

void SupplyEditor::keyPress(int &KeyAscii)
{
    const int col = m_grid.Col();
    if (KeyAscii == forms::vbKeyReturn) {
        // Zero consumes the key, so the box does not handle it as well.
        KeyAscii = 0;
        if (col == se::Quantity) {
            const QString quantity = enteredQuantity(m_entry.Text());
            if (quantity != m_entry.Text()) {
                m_entry.setText(quantity);
                change();
            }
            // A quantity outside what the stock postings take is refused here,
            // never rounded or cut at the save.
            if (m_steps.wholeQuantities && !wholeQuantity(quantity)) {
                forms::MsgBox(quantityRefusal(), forms::vbExclamation);
                // The box stays on the cell with the refused quantity, ready to be corrected.
                return;
            }
        }
        if (m_rules.LookupColumns[col]) {
            const int row = m_grid.Row();
            lookupCell(m_grid.TextMatrix(row, col), m_grid.TextMatrix(row, se::Department));
        } else {
            moveOn();
        }
        return;
    }
    if (KeyAscii == forms::vbKeyEscape) {
        KeyAscii = 0;
        // Escape only closes the box; text already copied by change stays in the cell.
        m_entry.hide();
        return;
    }
    KeyAscii = m_rules.filterKey(col, KeyAscii);
}

bool SupplyEditor::lookupCell(const QString &text, const QString & /*department*/)
{
    bool found = false;
    if (m_grid.Col() == se::Department) {
        found = m_steps.validateDepartment(text);
    } else if (m_grid.Col() == se::Code) {
        // The location comes from the row's own cell, which writeSupplyDepartment fills, so a row
        // needs its department before its item. A look-up column other than these two finds
        // nothing, and the box stays.
        found = m_steps.lookupItem(text, m_grid.TextMatrix(m_grid.Row(), se::Location));
    }
    if (found) {
        moveOn();
    }
    return found;
}

void SupplyEditor::moveOn()
{
    m_entry.hide();
    m_moving = true;
    try {
        m_rules.moveToNextCell(m_grid);
    } catch (...) {
        // Left set after an exception, the flag would make every later enterCell return at once.
        m_moving = false;
        throw;
    }
    m_moving = false;
    // Entered by hand because cell events during the move were ignored; the flag must be cleared
    // first.
    enterCell();
}

} // namespace chargeentry
