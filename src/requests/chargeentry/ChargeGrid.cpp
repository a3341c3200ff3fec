/*
 * Lays out the line grid of the charge windows from a per-window column map, and keeps the lock,
 * look-up and key-filter tables that steer the entry box. init() must come first: it sizes the
 * grid, resets the tables and stores the options that chargedFee() tests later. Loaded lines go
 * through bindLoadedRows() and then prepareLoadedRows(), which overwrites some of the bound cells.
 * As the cursor leaves a line, moveToNextCell() adjusts the shared locks from that line's
 * department and flags. A line has no state but its cell texts, so fees and totals parse them
 * afresh each time and add them as whole currency units.
 */
#include "requests/chargeentry/ChargeGrid.h"

#include "lookups/clsRadiologist.h"
#include "platform/base/Currency.h"
#include "platform/forms/FlexGrid.h"
#include "pricing/MarkUps.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace chargeentry {

// The match is exact, with no trimming or case folding: "RD" counts, "rd" and "RD " do not. The
// layouts' upper-case filter on the Department column gives typed text the right case; text
// written in by code must already have it.
bool isDoctorFeeDepartment(const QString &department)
{
    return department == u"RD" || department == u"MD" || department == u"SN" || department == u"RS";
}

// The header comes by value, so the caller's copy stays unchanged and can serve for the next line.
// Only the amount is parsed to a number here; code, quantity and department go over as the cell's
// text.
ChargeStatements::RequestLong ChargeGrid::lineRequest(int row,
                                                      ChargeStatements::RequestLong header) const
{
    header.code = m_grid.TextMatrix(row, col::Code);
    header.quantity = m_grid.TextMatrix(row, col::Quantity);
    header.amount = pricing::leadingNumber(m_grid.TextMatrix(row, col::Amount));
    header.kind = m_grid.TextMatrix(row, col::Department);
    // A value already in the header wins for every line; the line's own Routine cell is read only
    // when the header leaves it empty.
    if (header.column40.isEmpty()) {
        header.column40 = m_grid.TextMatrix(row, col::Routine);
    }
    return header;
}

// Compares text, not a number: " 0 " and blanks name nobody, while "00" would count as a code.
bool namesDoctor(const QString &code)
{
    const QString trimmed = code.trimmed();
    return !trimmed.isEmpty() && trimmed != u"0";
}

// Both the grid and the column map are held by reference and must outlive this object; the four
// maps below are function statics for that reason. No columns are laid out until init() runs.
ChargeGrid::ChargeGrid(forms::FlexGrid &grid, const ColumnMap &columns)
    : m_grid(grid)
    , m_columns(columns)
{
    // The entry box lies in the grid: when it hides with the focus, the focus
    // must not step the grid's current cell on.
    m_grid.setTabKeyNavigation(false);
    m_grid.setFocusPolicy(Qt::NoFocus);
}

namespace {

// The out-patient window's columns that are shown or open whatever the set-up says.
const ColumnSpec kOutPatientLayout[] = {
    {col::Department, u"Department", -1, true, true, UpperCase},
    {col::Code, u"Code", 1000, true, true, UpperCase},
    {col::Exam, u"Exam", 3000, false, false, NoFilter},
    {col::Price, u"Price", 1000, false, false, Number},
    {col::Quantity, u"Quantity", 1000, true, false, Number},
    {col::Amount, u"Amount", 1000, false, false, NoFilter},
    {col::Classification, u"Classifiction", 0, false, false, NoFilter},
    {col::Film, u"Film?", 0, false, false, NoFilter},
    {col::CanEdit, u"Can Edit?", 0, false, false, NoFilter},
    {col::Regular, u"Regular", 0, false, false, NoFilter},
    {col::Portable, u"Portable", 0, false, false, NoFilter},
    {col::FixedRate, u"FixedRate", 0, false, false, NoFilter},
    {col::LocationID, u"LocationID", 0, false, false, NoFilter},
    {col::InventoryCode, u"InventoryCode", 0, false, false, NoFilter},
    {23, u"Highest Mark-up Limit", 0, false, false, NoFilter},
    {24, u"Beyond Regular Hrs Mark-up", 0, false, false, NoFilter},
    {25, u"Company Mark-up", 0, false, false, NoFilter},
    {26, u"Stat Mark-up", 0, false, false, NoFilter},
    {27, u"ER Patient", 0, false, false, NoFilter},
    {28, u"Holiday", 0, false, false, NoFilter},
    {col::Routine, u"Routine", 750, false, false, NoFilter},
};

// The in-patient window's: the mark-ups one column to the left, the routine/STAT
// column hidden (the type box serves it).
const ColumnSpec kInPatientLayout[] = {
    {col::Department, u"Department", 1000, true, true, UpperCase},
    {col::Code, u"Code", 900, true, true, UpperCase},
    {col::Exam, u"Exam", 3000, false, false, NoFilter},
    {col::Price, u"Price", 1000, false, false, Number},
    {col::Quantity, u"Quantity", 1000, true, false, Number},
    {col::Amount, u"Amount", 1000, false, false, NoFilter},
    {col::Film, u"Enter Film", 0, false, false, NoFilter},
    {col::CanEdit, u"Can Edit?", 0, false, false, NoFilter},
    {col::Regular, u"Regular Price", 0, false, false, NoFilter},
    {col::Portable, u"Portable Price", 0, false, false, NoFilter},
    {col::FixedRate, u"FixRate", 0, false, false, NoFilter},
    {col::LocationID, u"Location", 0, false, false, NoFilter},
    {col::InventoryCode, u"InventoryCode", 0, false, false, NoFilter},
    {22, u"Highest Mark-up Limit", 0, false, false, NoFilter},
    {23, u"Beyond Regular Hrs Mark-up", 0, false, false, NoFilter},
    {24, u"Company Mark-up", 0, false, false, NoFilter},
    {25, u"Stat Mark-up", 0, false, false, NoFilter},
    {26, u"ER Patient", 0, false, false, NoFilter},
    {27, u"Holiday", 0, false, false, NoFilter},
    {col::Routine, u"Routine", 0, false, false, NoFilter},
};

// The assessment window's; the quantity takes no minus sign, like the other
// charge windows', so no negative line reaches the cashier.
const ColumnSpec kAssessmentLayout[] = {
    {col::Department, u"Department", 1000, true, true, UpperCase},
    {col::Code, u"Code", 1000, true, true, UpperCase},
    {col::Exam, u"Particular", 4000, false, false, NoFilter},
    {col::Price, u"Price", 1000, false, false, NoFilter},
    {col::Quantity, u"Quantity", 1000, true, false, Number},
    {col::Amount, u"Amount", 1000, false, false, NoFilter},
    {assesscol::Regular, u"Regular Price", 0, false, false, NoFilter},
    {assesscol::Portable, u"Portable Price", 0, false, false, NoFilter},
    {assesscol::Classification, u"Classification", 0, false, false, NoFilter},
    {assesscol::FixedPrice, u"FixedPrice", 0, false, false, NoFilter},
    {assesscol::Location, u"FixedPrice", 0, false, false, NoFilter},
    {20, u"Highest Mark-up Limit", 0, false, false, NoFilter},
    {21, u"Beyond Regular Hrs Mark-up", 0, false, false, NoFilter},
    {22, u"Company Mark-up", 0, false, false, NoFilter},
    {23, u"Stat Mark-up", 0, false, false, NoFilter},
    {24, u"ER Patient", 0, false, false, NoFilter},
    {25, u"Holiday", 0, false, false, NoFilter},
};

// The late-charge window's: its mark-up columns keep their headings; the film
// columns, the ward-request key, the STAT mark and the spare columns have none.
const ColumnSpec kReceivableLayout[] = {
    {col::Department, u"Department", -1, true, true, UpperCase},
    {col::Code, u"Code", 1000, true, true, UpperCase},
    {col::Exam, u"Exam", 3000, false, false, NoFilter},
    {col::Price, u"Price", 1000, false, false, Number},
    {col::Quantity, u"Quantity", 1000, true, false, Number},
    {col::Amount, u"Amount", 1000, false, false, NoFilter},
    {col::Classification, u"Classifiction", 0, false, false, NoFilter},
    {col::Film, u"Film?", 0, false, false, NoFilter},
    {col::CanEdit, u"Can Edit?", 0, false, false, NoFilter},
    {col::Regular, u"Regular", 0, false, false, NoFilter},
    {col::Portable, u"Portable", 0, false, false, NoFilter},
    {col::FixedRate, u"FixedRate", 0, false, false, NoFilter},
    {col::LocationID, u"LocationID", 0, false, false, NoFilter},
    {col::InventoryCode, u"InventoryCode", 0, false, false, NoFilter},
    {23, u"Highest Mark-up Limit", 0, false, false, NoFilter},
    {24, u"Beyond Regular Hrs Mark-up", 0, false, false, NoFilter},
    {25, u"Company Mark-up", 0, false, false, NoFilter},
    {26, u"Stat Mark-up", 0, false, false, NoFilter},
    {27, u"ER Patient", 0, false, false, NoFilter},
    {28, u"Holiday", 0, false, false, NoFilter},
};

// The reader's and professional-fee columns, shown and open with their flag.
struct FeeColumns
{
    // In the same order as the headings: init() pairs them by index and gives the middle one the
    // doctor-name width.
    int doctor, name, fee;
    const char16_t *headings[3];
};
// These numbers (37 to 39) come from col and not from the window's map, so itemPF may be on only
// for a map with at least 40 columns.
const FeeColumns kPFColumns{col::PF, col::PFName, col::PFFee, {u"PF", u"PFName", u"PFFee"}};

} // namespace

const ColumnMap &outPatientColumns()
{
    // The values are positional and must follow the field order of ColumnMap. Film, reader, reader
    // headings and location are left out here and keep their defaults.
    static const ColumnMap map{col::Count,
                               kOutPatientLayout,
                               int(std::size(kOutPatientLayout)),
                               3000,
                               col::LineStat,
                               col::Discount,
                               col::NetAmount,
                               LineLocks::OutPatient};
    return map;
}

const ColumnMap &inPatientColumns()
{
    // This grid ends at column 40, so the default discount and net columns (41 and 42) would lie
    // outside it. The two -1 values make totals() skip both.
    static const ColumnMap map{inpatientcol::Count,
                               kInPatientLayout,
                               int(std::size(kInPatientLayout)),
                               2500,
                               inpatientcol::LineStat,
                               -1,
                               -1,
                               LineLocks::InPatient};
    return map;
}

const ColumnMap &assessmentColumns()
{
    // Here the reader starts at column 26, so init() finds the name in 27 and the fee in 28. The
    // last five values replace defaults that would point at other columns of this shorter grid.
    static const ColumnMap map{assesscol::Count,
                               kAssessmentLayout,
                               int(std::size(kAssessmentLayout)),
                               3500,
                               -1,
                               -1,
                               -1,
                               LineLocks::Assessment,
                               assesscol::Film,
                               assesscol::Reader,
                               {u"ReaderID", u"Reader", u"Reader's Fee"},
                               assesscol::Location};
    return map;
}

const ColumnMap &receivableColumns()
{
    // The reader keeps its default column 34, which is just past this grid's last column, 33.
    // chargedFee() sees that the fee column is not below the count and returns 0.
    static const ColumnMap map{receivablecol::Count,
                               kReceivableLayout,
                               int(std::size(kReceivableLayout)),
                               3000,
                               col::LineStat,
                               -1,
                               -1,
                               LineLocks::Receivables};
    return map;
}

// Starts from everything hidden and locked, then opens what the layout lists, then what the
// options add. Calling it again drops the lines and any locks moveToNextCell() had changed.
void ChargeGrid::init(const GridOptions &options)
{
    const int count = m_columns.count;
    m_options = options;
    m_grid.setRows(2);
    m_grid.setCols(count);
    m_grid.setFixedRows(1);
    m_grid.setFixedCols(1);
    // The tables are sized for the widest window, so entries past a narrower window's last column
    // simply stay locked and unfiltered.
    ColLocked.fill(true);
    ColLookup.fill(false);
    ColKeyFilter.fill(NoFilter);
    for (int c = 0; c < count; ++c) {
        m_grid.setTextMatrix(0, c, QString());
        m_grid.setTextMatrix(1, c, QString());
        // Width 0 hides a column; one that no layout entry or option mentions stays that way, yet
        // its cells can still hold working values. Column 0 is the narrow row margin.
        m_grid.setColWidth(c, c == 0 ? 200 : 0);
    }
    ColLocked[0] = false;
    for (int i = 0; i < m_columns.specCount; ++i) {
        const ColumnSpec &l = m_columns.specs[i];
        m_grid.setTextMatrix(0, l.column, QString::fromUtf16(l.heading));
        m_grid.setColWidth(l.column, l.width);
        // The layout says "open" and the table says "locked", hence the negation.
        ColLocked[l.column] = !l.open;
        ColLookup[l.column] = l.lookup;
        ColKeyFilter[l.column] = l.keyFilter;
    }
    // With the film stock card on, the film column stays hidden and locked even though films are
    // in use.
    if (options.film && !options.filmStockCard) {
        m_grid.setColWidth(m_columns.film, 500);
        ColLocked[m_columns.film] = false;
    }
    // With its flag off, a fee group keeps the hidden, locked state set above. The name column
    // stays locked even when shown, because setFeeDoctor() fills it from the look-up.
    const auto feeColumns = [this](const FeeColumns &f, bool on) {
        if (!on) {
            return;
        }
        const int cols[3] = {f.doctor, f.name, f.fee};
        for (int i = 0; i < 3; ++i) {
            m_grid.setTextMatrix(0, cols[i], QString::fromUtf16(f.headings[i]));
            m_grid.setColWidth(cols[i], i == 1 ? m_columns.doctorNameWidth : 1000);
        }
        ColLocked[f.doctor] = false;
        ColLocked[f.fee] = false;
        ColLookup[f.doctor] = true;
    };
    // Only the first reader column is in the map; name and fee must be the next two.
    const FeeColumns reader{
        m_columns.reader,
        m_columns.reader + 1,
        m_columns.reader + 2,
        {m_columns.readerHeadings[0], m_columns.readerHeadings[1], m_columns.readerHeadings[2]}};
    feeColumns(reader, options.itemReader);
    feeColumns(kPFColumns, options.itemPF);
    m_grid.setRow(1);
    m_grid.setCol(1);
}

// Replaces all lines of the grid. Field names missing from a row leave their cells empty, so
// different queries can be bound by the same code.
void ChargeGrid::bindLoadedRows(const db::Rows &rows)
{
    static const QList<std::pair<QString, int>> named{
        {u"Department"_s, col::Department},
        {u"Code"_s, col::Code},
        {u"Exam"_s, col::Exam},
        {u"Price"_s, col::Price},
        {u"Quantity"_s, col::Quantity},
        {u"Amount"_s, col::Amount},
        {u"Classification"_s, col::Classification},
    };
    m_grid.setRows(1);
    // At least one line remains for entry: no loaded rows give 2 grid rows (heading and one empty
    // line), three loaded rows give 4.
    m_grid.setRows(1 + std::max<int>(1, int(rows.size())));
    for (int r = 1; r < m_grid.Rows(); ++r) {
        for (int c = 1; c < m_grid.Cols(); ++c) {
            m_grid.setTextMatrix(r, c, QString());
        }
    }
    int line = 1;
    for (const db::Row &row : rows) {
        for (const auto &[name, column] : named) {
            if (row.has(name)) {
                m_grid.setTextMatrix(line, column, row[name].toText());
            }
        }
        // The number in the field name is the grid column itself: "Col12" goes to column 12. The
        // range starts after the seven columns filled by name, so neither loop overwrites the
        // other.
        for (int c = col::Film; c <= col::LineStat; ++c) {
            const QString name = u"Col"_s + QString::number(c);
            if (row.has(name)) {
                m_grid.setTextMatrix(line, c, row[name].toText());
            }
        }
        ++line;
    }
    m_grid.setRow(1);
    m_grid.setCol(1);
}

// Must follow bindLoadedRows(), since it reads the bound price and replaces whatever Col8 to Col11
// and Col19 to Col21 brought in. The film sizes in 12 to 18 are left as loaded.
void ChargeGrid::prepareLoadedRows()
{
    m_grid.setCols(m_columns.count);
    for (int r = 1; r < m_grid.Rows(); ++r) {
        setCell(r, col::Film, QString());
        // Empty is not "Y", so moveToNextCell() will not treat a loaded line as marked until
        // something writes this cell again.
        setCell(r, col::CanEdit, QString());
        // The loaded price becomes the line's regular price, rewritten in the form amountText()
        // gives.
        setCell(r, col::Regular, pricing::amountText(number(r, col::Price)));
        setCell(r, col::Portable, u"Portable"_s);
        setCell(r, col::LocationID, QString());
        setCell(r, col::InventoryCode, QString());
        setCell(r, col::FixedRate, u"Y"_s);
    }
}

// Locks belong to columns, not to lines: whatever one line sets here holds for the next until a
// later call sets it again. The order of the blocks matters, as later ones override earlier ones.
// Only then does the cursor look for an open cell, so it already follows the new locks.
void ChargeGrid::moveToNextCell(const QString &revenueID)
{
    const int row = m_grid.Row();
    const int count = m_columns.count;
    const QString department = cell(row, col::Department);
    if (m_columns.lineLocks == LineLocks::Receivables) {
        const bool canEdit = cell(row, col::CanEdit) == u"Y";
        ColLocked[col::Price] = !canEdit;
        ColLocked[col::Quantity] = !canEdit;
        // The amount is opened here but not locked again in this branch, unlike price and
        // quantity, which are set both ways.
        if (canEdit) {
            ColLocked[col::Amount] = false;
        }
        // Runs after the "Can Edit?" rule and overrides it: a line without "Y" from another
        // department than the current section still gets its price and quantity open.
        if (department != revenueID) {
            ColLocked[col::Price] = false;
            ColLocked[col::Quantity] = false;
        }
    } else if (m_columns.lineLocks == LineLocks::Assessment) {
        // Set both ways, so moving from a "C2" line to one of another department locks the price
        // again; the doctor's fee test below then makes its exception.
        ColLocked[col::Price] = department != u"C2";
        if (isDoctorFeeDepartment(department)) {
            ColLocked[col::Price] = false;
            ColLocked[col::Quantity] = false;
            ColLocked[col::Amount] = true;
        }
    } else if (cell(row, col::CanEdit) == u"Y") {
        ColLocked[col::Price] = true;
        ColLocked[col::Amount] = true;
    }
    if (m_columns.lineLocks == LineLocks::OutPatient) {
        ColLocked[col::Quantity] = false;
    }
    // Comes after the "Y" lock above on purpose of effect: a "C2" or doctor's fee line marked "Y"
    // ends with its price open and, in the out-patient window, its amount locked.
    if (m_columns.lineLocks != LineLocks::Receivables
        && (department == u"C2" || isDoctorFeeDepartment(department))) {
        ColLocked[col::Price] = false;
    }
    // Also overrides the "Y" lock: for a line of the current section the amount is opened again,
    // while the price stays as the steps above left it.
    if (m_columns.lineLocks == LineLocks::InPatient && department == revenueID) {
        ColLocked[col::Quantity] = false;
        ColLocked[col::Amount] = false;
    }
    // Searches to the right of the cursor only. From Code (2), with Exam and Price locked and
    // Quantity open, it stops at column 5 and the line does not change.
    for (int c = m_grid.Col() + 1; c < count; ++c) {
        if (!ColLocked[c]) {
            m_grid.setCol(c);
            return;
        }
    }
    // Stays 0 only if every column is locked; the layouts all open Department, so it is normally
    // 1.
    int first = 0;
    for (int c = 1; c < count; ++c) {
        if (!ColLocked[c]) {
            first = c;
            break;
        }
    }
    // The next line must exist before the cursor moves there. With 2 rows and the cursor on row 1,
    // the grid grows to 3 rows and the cursor goes to row 2.
    if (row == m_grid.Rows() - 1) {
        m_grid.setRows(m_grid.Rows() + 1);
    }
    m_grid.setCol(first);
    m_grid.setRow(row + 1);
}

int ChargeGrid::filterKey(int column, int keyAscii) const
{
    // Guards the table's bounds, using its full size and not the window's column count; a key for
    // a column outside it passes unchanged.
    if (column < 0 || column >= col::Count) {
        return keyAscii;
    }
    return applyKeyFilter(ColKeyFilter[column], keyAscii);
}

int applyKeyFilter(int filter, int keyAscii)
{
    // Control keys such as Backspace (8) and Enter (13) must pass, or the number filters would
    // swallow them.
    if (keyAscii <= 32) {
        return keyAscii;
    }
    const QChar ch(keyAscii);
    switch (filter) {
    case UpperCase:
        return ch.toUpper().unicode();
    case SignedNumber:
        // The two number filters differ only in the minus sign: "-" passes here and gives 0 under
        // Number.
        return u"1234567890.+-"_s.contains(ch) ? keyAscii : 0;
    case Number:
        return u"1234567890.+"_s.contains(ch) ? keyAscii : 0;
    default:
        return keyAscii;
    }
}

bool ChargeGrid::checkCode(const QString &code, const std::optional<QString> &department) const
{
    const QString wanted = code.trimmed();
    for (int r = 1; r < m_grid.Rows() - 1; ++r) {
        if (r == m_grid.Row() || cell(r, col::Code).trimmed() != wanted) {
            continue;
        }
        if (!department || cell(r, col::Department).trimmed() == department->trimmed()) {
            return true;
        }
    }
    return false;
}

// The department test looks at the cursor's line, while the line left out of the search is the row
// passed in, so the two should be the same line. Unlike checkCode(), it compares codes untrimmed,
// includes the last line and accepts a match from any department.
bool ChargeGrid::isExamSelected(int row, const QString &code, const QString &revenueID) const
{
    if (current(col::Department) != revenueID) {
        return false;
    }
    for (int r = 1; r < m_grid.Rows(); ++r) {
        if (r != row && cell(r, col::Code) == code) {
            return true;
        }
    }
    return false;
}

// Department, code and the doctors' codes and names stay in the line; only what pricing produced
// is emptied.
void ChargeGrid::clearPricing(int row)
{
    static const int priced[] = {col::Exam,
                                 col::Price,
                                 col::Quantity,
                                 col::Amount,
                                 col::Classification,
                                 col::CanEdit,
                                 col::Regular,
                                 col::Portable,
                                 col::FixedRate,
                                 col::ReaderFee,
                                 col::PFFee};
    for (const int c : priced) {
        setCell(row, c, QString());
    }
}

// The column and row bounds are tested before the cell is read, so any row number may be passed;
// row 0, the heading, has no fee. The option test keeps a fee left in a hidden column from
// counting.
double ChargeGrid::chargedFee(int row, LineFee fee) const
{
    const bool reader = fee == LineFee::Reader;
    const int doctor = reader ? col::Reader : col::PF;
    const int amount = reader ? col::ReaderFee : col::PFFee;
    // A grid without these columns (the assessment's and late-charge grids)
    // has no such fee.
    if (amount >= m_columns.count || amount >= m_grid.Cols() || doctor >= m_grid.Cols()
        || row < 1 || row >= m_grid.Rows() || !(reader ? m_options.itemReader : m_options.itemPF)
        || !namesDoctor(cell(row, doctor))) {
        return 0;
    }
    // A negative fee counts as none: -50 gives 0, so it cannot reduce the line's total.
    return std::max(0.0, number(row, amount));
}

namespace {

// Money summed exactly: each figure in ten-thousandths.
qint64 chargeGridUnits(double amount)
{
    // 12.5 becomes 125000 units. Sums such as 0.1 + 0.2 are then 1000 + 2000 = 3000 exactly,
    // without binary rounding. A figure that Currency cannot take counts as 0.
    const auto c = ris::Currency::fromDouble(amount);
    return c ? c->units() : 0;
}

double chargeGridAmount(qint64 units)
{
    return ris::Currency::fromUnits(units).toDouble();
}

} // namespace

// With an amount of 500 and a reader's fee of 150, the result is 6500000 units when a reader is
// named, and 5000000 when the reader's cell is "0".
qint64 ChargeGrid::lineChargeUnits(int row) const
{
    return chargeGridUnits(number(row, col::Amount))
           + chargeGridUnits(chargedFee(row, LineFee::Reader))
           + chargeGridUnits(chargedFee(row, LineFee::Professional));
}

Totals ChargeGrid::totals() const
{
    qint64 total = 0;
    qint64 discount = 0;
    for (int r = 1; r < m_grid.Rows(); ++r) {
        total += lineChargeUnits(r);
        // Column 0 can never hold a discount, so "above 0" also filters out the -1 of windows
        // without one.
        if (m_columns.discount > 0) {
            discount += chargeGridUnits(number(r, m_columns.discount));
        }
    }
    Totals t;
    t.total = chargeGridAmount(total);
    if (m_columns.discount > 0) {
        t.discount = chargeGridAmount(discount);
    }
    // Subtracted in whole units before converting, so 1000 less 100 is exactly 900. In a window
    // without this column net stays 0, which means "not computed" and not "nothing due".
    if (m_columns.netAmount > 0) {
        t.net = chargeGridAmount(total - discount);
    }
    return t;
}

// Stops at the first empty code, so a line below a gap is left out here although totals() counts
// it. A code of blanks is not empty and does not stop the sum.
double ChargeGrid::grossTotal() const
{
    qint64 total = 0;
    for (int r = 1; r < m_grid.Rows() && !cell(r, col::Code).isEmpty(); ++r) {
        total += lineChargeUnits(r);
    }
    return chargeGridAmount(total);
}

QString ChargeGrid::cell(int row, int column) const
{
    return m_grid.TextMatrix(row, column);
}

void ChargeGrid::setCell(int row, int column, const QString &text)
{
    m_grid.setTextMatrix(row, column, text);
}

QString ChargeGrid::current(int column) const
{
    return cell(m_grid.Row(), column);
}

// Writes to the line the cursor is on, so callers such as setFeeDoctor() need the cursor on the
// intended line first.
void ChargeGrid::setCurrent(int column, const QString &text)
{
    setCell(m_grid.Row(), column, text);
}

double ChargeGrid::number(int row, int column) const
{
    return pricing::leadingNumber(cell(row, column));
}

// Only a space starts a new word: "X-RAY DEPT" becomes "X-ray Dept". A word that begins with a
// digit or bracket keeps its letters small, as in "2nd".
QString properCase(const QString &text)
{
    QString out = text.toLower();
    bool start = true;
    for (QChar &ch : out) {
        if (start && ch.isLetter()) {
            ch = ch.toUpper();
        }
        start = ch.isSpace();
    }
    return out;
}

bool readsAsNumber(const QString &text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

// Works on the grid's current line. The return value tells whether the code was accepted, not
// whether a doctor is set: "0" gives true with no doctor.
bool setFeeDoctor(ChargeGrid &grid, const QString &code, int doctor, int name, int fee)
{
    const auto noDoctor = [&] {
        grid.setCurrent(doctor, u"0"_s);
        grid.setCurrent(name, QString());
        grid.setCurrent(fee, u"0"_s);
    };
    if (code == u"0") {
        noDoctor();
        return true;
    }
    clsRadiologist radiologist;
    if (!radiologist.Validate(code)) {
        // A code the look-up refused is nobody's: the line keeps no doctor and
        // no fee, rather than charging a fee to the typed text.
        noDoctor();
        return false;
    }
    // Stores the code the look-up returns, not the typed text. The fee cell is left alone, so an
    // amount already there starts to count in chargedFee() once this cell names a doctor.
    grid.setCurrent(doctor, radiologist.DoctorID());
    grid.setCurrent(name, u"DR. "_s + radiologist.LastName() + u", "_s + radiologist.FirstName());
    return true;
}

} // namespace chargeentry
