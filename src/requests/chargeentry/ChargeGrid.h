// The charge grid of the charge-entry windows: its columns (one map per
// window: the out-patient window's 43, the in-patient window's 41), the three
// per-column tables that steer the floating entry box (lock, look-up, key
// filter), the lines loaded from a ward request or a schedule, the cursor's
// move to the next open cell, the duplicate tests and the totals. The window
// keeps the events; this class keeps the rules, so every charge window shares
// them.
#pragma once

#include "platform/db/Row.h"
#include "requests/chargeentry/ChargeStatements.h"

#include <QString>

#include <array>
#include <optional>

namespace forms {
class FlexGrid;
}

namespace chargeentry {

// The columns, by what each holds (the late-charge grid ends at 33).
namespace col {
inline constexpr int Department = 1;
inline constexpr int Code = 2;
inline constexpr int Exam = 3;
inline constexpr int Price = 4;
inline constexpr int Quantity = 5;
inline constexpr int Amount = 6;
inline constexpr int Classification = 7;
inline constexpr int Film = 8;
inline constexpr int CanEdit = 9;
inline constexpr int Regular = 10;
inline constexpr int Portable = 11;
inline constexpr int FirstFilm = 12; // film sizes 1 to 7 in 12 to 18
inline constexpr int FixedRate = 19;
inline constexpr int LocationID = 20;
inline constexpr int InventoryCode = 21;
inline constexpr int Reference = 22;
inline constexpr int LineStat = 29;
inline constexpr int Reader = 34;
inline constexpr int ReaderName = 35;
inline constexpr int ReaderFee = 36;
inline constexpr int PF = 37;
inline constexpr int PFName = 38;
inline constexpr int PFFee = 39;
inline constexpr int Routine = 40;
inline constexpr int Discount = 41;
inline constexpr int NetAmount = 42;
inline constexpr int Count = 43; // also the size of the per-column tables
} // namespace col

// Where the in-patient grid differs: its mark-ups sit one column to the left,
// its STAT mark is column 28, and it ends at the routine/STAT column 40.
namespace inpatientcol {
inline constexpr int FirstMarkUp = 22; // 22 to 27
inline constexpr int LineStat = 28;
inline constexpr int Count = 41;
} // namespace inpatientcol

// The cash assessment grid: 29 columns with its own order after Amount, the
// film button in 12 and the reader in 26 to 28; no charge-type column.
namespace assesscol {
inline constexpr int Regular = 7;
inline constexpr int Portable = 8;
inline constexpr int Classification = 9;
inline constexpr int FixedPrice = 10; // "Y": the amount may be typed
inline constexpr int Location = 11;
inline constexpr int Film = 12;
inline constexpr int FirstFilm = 13;   // film counts 1 to 7 in 13 to 19
inline constexpr int FirstMarkUp = 20; // 20 to 25
inline constexpr int Reader = 26;
inline constexpr int ReaderName = 27;
inline constexpr int ReaderFee = 28;
inline constexpr int Count = 29;
} // namespace assesscol

// The late-charge grid: the out-patient window's first 34 columns, without
// readers, professional fees, discounts or a charge-type column.
namespace receivablecol {
inline constexpr int FirstMarkUp = 23; // 23 to 28
inline constexpr int Count = 34;
} // namespace receivablecol

// Key filters of the entry box.
enum KeyFilter { NoFilter = 0, UpperCase = 1, SignedNumber = 2, Number = 3 };
// A typed key after a KeyFilter: upper-cased, or dropped (0) when not one of
// the number's characters; keys up to the blank pass unfiltered.
int applyKeyFilter(int filter, int keyAscii);

// The set-up flags the layout depends on.
struct GridOptions
{
    bool film = false;          // gFilm
    bool filmStockCard = false; // gFilmStockCard
    bool itemReader = false;    // gItemReader
    bool itemPF = false;        // gItemPF
};

// How the cursor's move sets the locks from the line it leaves.
enum class LineLocks {
    // A fixed-price line locks price and amount; the quantity always opens; a
    // doctor's fee or a "C2" line opens the price.
    OutPatient,
    // A fixed-price line locks price and amount; a doctor's fee or a "C2" line
    // opens the price; a line of the current section opens quantity and amount.
    InPatient,
    // A "C2" line opens the price; a doctor's fee opens price and quantity and
    // locks the amount; nothing else is touched.
    Assessment,
    // A line whose price may be changed ("Can Edit?" "Y") opens price, quantity
    // and amount, any other locks price and quantity; a doctor's fee or a
    // supply (a department other than the current section) opens price and
    // quantity.
    Receivables,
};

// One column as a window's layout gives it.
struct ColumnSpec
{
    int column;
    const char16_t *heading;
    int width; // twips; -1 the grid's default
    bool open;
    bool lookup;
    int keyFilter;
};

// A window's columns: what the layout puts into the grid and its tables, and
// the few columns whose place differs between windows (-1 where the window has
// none).
struct ColumnMap
{
    int count = col::Count;
    const ColumnSpec *specs = nullptr; // the columns laid out whatever the set-up says
    int specCount = 0;
    int doctorNameWidth = 3000; // the reader's and professional-fee doctor's name
    int lineStat = col::LineStat;
    int discount = col::Discount;
    int netAmount = col::NetAmount;
    LineLocks lineLocks = LineLocks::OutPatient;
    int film = col::Film;     // the film button's column
    int reader = col::Reader; // the reader's code; name and fee follow it
    const char16_t *readerHeadings[3] = {u"Reader", u"Reader Name", u"ReaderFee"};
    int location = col::LocationID; // the stock location of a supply's department
};
const ColumnMap &outPatientColumns();
const ColumnMap &inPatientColumns();
const ColumnMap &assessmentColumns();
const ColumnMap &receivableColumns();

// The doctor-fee departments: a line of one of them is a doctor's fee.
bool isDoctorFeeDepartment(const QString &department);

// Whether a reader's or professional-fee doctor's cell names a doctor: "0",
// which the cell shows as the cursor reaches it, and an empty cell name none.
bool namesDoctor(const QString &code);

// An exam line's own doctors' fees.
enum class LineFee { Reader, Professional };

struct Totals
{
    double total = 0; // amounts, and the readers' and professional fees charged
    double discount = 0;
    double net = 0; // what the save charges less the discounts
};

class ChargeGrid
{
public:
    explicit ChargeGrid(forms::FlexGrid &grid, const ColumnMap &columns = outPatientColumns());

    forms::FlexGrid &grid() { return m_grid; }
    const forms::FlexGrid &grid() const { return m_grid; }
    const ColumnMap &columns() const { return m_columns; }
    const GridOptions &options() const { return m_options; }

    // InitChargeGrid, LayoutRequestGrid: the window's columns with their
    // headings and widths, one empty line, and the three tables at their
    // first values.
    void init(const GridOptions &options);

    // Indexes 1 to the window's last column; column 0 has none.
    std::array<bool, col::Count> ColLocked{};
    std::array<bool, col::Count> ColLookup{};
    std::array<int, col::Count> ColKeyFilter{};

    // Puts the lines of a ward request or schedule into the grid, each field
    // into its column by the field's name (Department, Code, Exam, Price,
    // Quantity, Amount, Classification, and Col8 .. Col29 by number); the
    // fields read by name elsewhere (RequestNum, DoctorID, ...) are left out.
    void bindLoadedRows(const db::Rows &rows);
    // PrepareLoadedRows: the working columns of loaded lines.
    void prepareLoadedRows();

    // MoveToNextCell without the window's supplies hook: adjusts the locks from
    // the current line (by the window's rule; revenueID is the current
    // section), then moves to the next open column of the line, or to the
    // first open column of the next line (adding one after the last).
    void moveToNextCell(const QString &revenueID = {});

    // The key after the column's filter; 0 drops it.
    int filterKey(int column, int keyAscii) const;

    // Check_Code: the code on a line other than the current one, among the
    // lines before the last (the open entry line); with a department, only a
    // line of that department counts.
    bool checkCode(const QString &code, const std::optional<QString> &department = {}) const;
    // IsExamSelected: the code on another line, when the current line is of the
    // current section (revenueID).
    bool isExamSelected(int row, const QString &code, const QString &revenueID) const;

    // The request row of a line, as every charge window writes it: the
    // line's code, quantity, amount and department under the save's header
    // (patient, doctor, room, slip, diagnosis, reason); the Routine cell gives
    // the STAT column unless the header names one.
    ChargeStatements::RequestLong lineRequest(int row, ChargeStatements::RequestLong header) const;

    // Empties what pricing wrote into a refused line (description, price,
    // quantity, amount, the exam's flags and fees), so nothing of it counts.
    void clearPricing(int row);

    // The reader's or professional fee of a line as the save charges it and the
    // totals count it: the fee when the layout has its columns (the set-up
    // charges such fees), the line names a doctor and the fee is above 0;
    // otherwise none. So a fee whose doctor was left at "0" is neither charged
    // to anyone nor shown in the total.
    double chargedFee(int row, LineFee fee) const;

    // ComputeTotal's sums over every line, and ComputeGrossTotal's up to the
    // first line without a code; each line counts its amount and the fees
    // chargedFee() gives, exactly as the save charges them.
    Totals totals() const;
    double grossTotal() const;

    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    QString current(int column) const;
    void setCurrent(int column, const QString &text);
    double number(int row, int column) const;

private:
    // The line's amount with the fees charged on it, in ten-thousandths.
    qint64 lineChargeUnits(int row) const;

    forms::FlexGrid &m_grid;
    const ColumnMap &m_columns;
    GridOptions m_options; // as init() laid the columns out
};

} // namespace chargeentry

namespace chargeentry {

// The text with the first letter of every word in upper case, the rest lower
// (a pick list's title from a department's name).
QString properCase(const QString &text);
// Whether the trimmed text reads as a number (an item code typed as such).
bool readsAsNumber(const QString &text);

// The reader's or professional-fee doctor of the current line, by its three
// columns: "0" is no doctor (name emptied, fee "0"); any other code is looked
// up among the radiologists and, when found, gives the doctor's code and
// "DR. " name, the fee as it was. False when no radiologist was chosen: the
// line is then left with no doctor ("0") and no fee.
bool setFeeDoctor(ChargeGrid &grid, const QString &code, int doctor, int name, int fee);

} // namespace chargeentry
