/*
 * Lists the supplies and films that go with a charged exam and issues the supplies to the stock
 * card. BuildSupplies keeps supply lines in a grid of its own, each marked with the exam's charge
 * row, so that they can be cleared, reloaded or posted for that row alone; init or initEditing has
 * to lay out its columns before load. A default film goes into the charge grid itself, on the line
 * below the exam, and DefaultFilmLines remembers it so that a changed exam can replace it.
 * ExamSuppliesGrid shows one exam's list for editing and returns it as checked lines.
 */
#include "requests/chargeentry/BuildSupplies.h"

#include "data/StockCard.h"
#include "platform/base/Currency.h"
#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "pricing/MarkUps.h"
#include "pricing/TypedFigures.h"
#include "requests/chargeentry/ChargeGrid.h"

#include <QSignalBlocker>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace chargeentry {

db::Rows buildSupplies(db::Connection &c, const QString &revenueID, const QString &examCode)
{
    return c.call(u"Radiology..Radio_SaveBuildSupplies"_s, {u"0"_s, revenueID, examCode});
}

// The film is looked up by the exam's code and the exam's department; the RevenueID that comes
// back is the department written on the film's own line, which can be another one.
std::optional<DefaultFilm>
defaultFilm(db::Connection &c, const QString &examCode, const QString &revenueID)
{
    const auto row = c.first(u"SELECT RevenueID, FilmCode FROM radiology.tbInvDefaultFilm"
                             u" WHERE ItemID = ? AND DepartmentID = ?"_s,
                             {examCode, revenueID});
    if (!row) {
        return std::nullopt;
    }
    return DefaultFilm{(*row)[u"RevenueID"_s].toText(), (*row)[u"FilmCode"_s].toText()};
}

namespace {

// The exam's default film written into the current line (department, code,
// quantity 1 and the amount of its price); false when the exam has none.
bool writeDefaultFilm(db::Connection &c,
                      ChargeGrid &grid,
                      const QString &revenueID,
                      int examRow,
                      const DefaultFilmSteps &steps)
{
    // The film goes into the line the grid's cursor is on, so the caller places the cursor first;
    // examRow only tells which exam's code to look up.
    const int row = grid.grid().Row();
    const auto film = defaultFilm(c, grid.cell(examRow, col::Code), revenueID);
    if (!film) {
        return false;
    }
    grid.setCell(row, col::Department, film->revenueID);
    steps.validateDepartment(grid.cell(row, col::Department));
    grid.setCell(row, col::Code, film->filmCode);
    QString code = film->filmCode;
    QString location = grid.cell(row, steps.locationColumn);
    steps.validateSupply(code, location);
    grid.setCell(row, col::Quantity, u"1"_s);
    // The price is read after validateSupply has run on the line. With a quantity of 1 the amount
    // is the price; an empty price leaves the amount empty instead of turning it into a zero.
    const QString price = grid.cell(row, col::Price);
    grid.setCell(row,
                 col::Amount,
                 price.isEmpty() ? QString() : pricing::amountText(grid.number(row, col::Price)));
    return true;
}

} // namespace

void addDefaultFilm(db::Connection &c,
                    ChargeGrid &grid,
                    const QString &revenueID,
                    const DefaultFilmSteps &steps)
{
    const int row = grid.grid().Row();
    // Row 0 holds the headings, so a film line needs at least row 2 to have an exam line above it.
    if (row < 2 || !writeDefaultFilm(c, grid, revenueID, row - 1, steps)) {
        return;
    }
    grid.grid().setCol(col::Department);
    steps.moveToNextCell();
}

void DefaultFilmLines::add(db::Connection &c,
                           ChargeGrid &grid,
                           const QString &revenueID,
                           const DefaultFilmSteps &steps)
{
    const int row = grid.grid().Row();
    if (row < 2) {
        return;
    }
    const int examRow = row - 1;
    const QString code = grid.cell(row, col::Code).trimmed();
    const auto own = m_lines.constFind(examRow);
    // The line counts as the film's only while row and code match what was remembered. With an
    // exam on row 3 and its film on row 4, another code typed on row 4 no longer matches, and the
    // film is not written over it.
    const bool ownFilm = own != m_lines.cend() && own->row == row && own->code == code;
    if (!code.isEmpty() && !ownFilm) {
        return; // a line of the clerk's
    }
    if (!writeDefaultFilm(c, grid, revenueID, examRow, steps)) {
        return;
    }
    m_lines.insert(examRow,
                   {row, grid.cell(row, col::Code).trimmed(), grid.cell(examRow, col::Code).trimmed()});
    grid.grid().setCol(col::Department);
    steps.moveToNextCell();
}

// Brings the film line into step with a changed exam. True means the line was rewritten or
// emptied; false means that no film is remembered, that the line is no longer the film's, or that
// the exam is the same.
bool DefaultFilmLines::follow(db::Connection &c,
                              ChargeGrid &grid,
                              const QString &revenueID,
                              int examRow,
                              const DefaultFilmSteps &steps)
{
    const auto line = m_lines.find(examRow);
    if (line == m_lines.end()) {
        return false;
    }
    forms::FlexGrid &g = grid.grid();
    // The row is tested first, so no cell is read below the last line. A film line that was
    // removed or retyped is forgotten, and later changes of the exam leave it alone.
    if (line->row >= g.Rows() || grid.cell(line->row, col::Code).trimmed() != line->code) {
        m_lines.erase(line);
        return false;
    }
    const QString exam = grid.cell(examRow, col::Code).trimmed();
    if (exam == line->exam) {
        return false; // the film is this exam's already
    }
    // The film line is written where it stands; the cursor, the locks and the
    // open cell stay where the clerk left them.
    const int row = g.Row();
    const int cursorColumn = g.Col();
    const auto locks = grid.ColLocked;
    bool written = false;
    {
        // writeDefaultFilm works on the current row, so the cursor has to move; with the signals
        // blocked the grid's handlers do not take that for a move by the clerk.
        const QSignalBlocker still(&g);
        g.setRow(line->row);
        for (int column = 1; column < grid.columns().count; ++column) {
            grid.setCell(line->row, column, QString());
        }
        // The line is empty by now, so an exam of another department, or one without a film,
        // leaves nothing of the old film behind.
        if (grid.cell(examRow, col::Department).trimmed() == revenueID) {
            written = writeDefaultFilm(c, grid, revenueID, examRow, steps);
        }
        g.setRow(row);
        g.setCol(cursorColumn);
    }
    grid.ColLocked = locks;
    // An emptied line stays remembered with an empty code: if the exam changes again while the
    // line is still empty, the next film is written into the same place.
    line->code = written ? grid.cell(line->row, col::Code).trimmed() : QString();
    line->exam = exam;
    return true;
}

BuildSupplies::BuildSupplies(forms::FlexGrid &grid)
    : m_grid(grid)
{}

void BuildSupplies::init()
{
    static const Column columns[supplycol::Count] = {
        {u"", 200},
        {u"Revenue ID", 1000},
        {u"Code", 1000},
        {u"Description", 3000},
        {u"Quantity", 1000},
        {u"Location", 0},
        {u"Inventory Code", 0},
        {u"Exam Code", 0},
        {u"Exam Row", -1},
    };
    layOut(columns);
}

void BuildSupplies::initEditing()
{
    // The columns stand in the same places as in init, so load, clear and the posting work with
    // either layout; headings, widths and editing rules are what differs.
    static const Column columns[supplycol::Count] = {
        {u"", 200},
        {u"Department", 1000},
        {u"Code", 1000},
        {u"Exam", 3000},
        {u"Quantity", 1000},
        {u"Location", 0},
        {u"InventoryCode", 0},
        {u"", 0},
        {u"", 1211},
    };
    layOut(columns);
    LockedColumns = {};
    LookupColumns = {};
    KeyFilterColumns = {};
    for (const int c : {supplycol::Description,
                        supplycol::Location,
                        supplycol::InventoryCode,
                        supplycol::ExamCode,
                        supplycol::ExamRow}) {
        LockedColumns[c] = true;
    }
    LookupColumns[supplycol::Code] = true;
    LookupColumns[supplycol::RevenueID] = true;
    KeyFilterColumns[supplycol::RevenueID] = UpperCase;
    KeyFilterColumns[supplycol::Code] = UpperCase;
    KeyFilterColumns[supplycol::Quantity] = Number;
}

void BuildSupplies::layOut(const Column (&columns)[supplycol::Count])
{
    m_count = 0;
    if (m_grid.Rows() < 2) {
        m_grid.setRows(2);
    }
    m_grid.setCols(supplycol::Count);
    m_grid.setFixedCols(1);
    m_grid.setFixedRows(1);
    for (int c = 0; c < supplycol::Count; ++c) {
        m_grid.setTextMatrix(0, c, QString::fromUtf16(columns[c].heading));
        m_grid.setColWidth(c, columns[c].width);
    }
}

// A supply is a duplicate only when code and department both match; the line under test is passed
// over, since it would match itself.
bool BuildSupplies::isDuplicate(int row, const QString &code, const QString &department) const
{
    // The walk repaints nothing.
    const bool redraw = m_grid.Redraw();
    m_grid.setRedraw(false);
    bool found = false;
    for (int r = 1; r < m_grid.Rows() && !found; ++r) {
        found = r != row && m_grid.TextMatrix(r, supplycol::Code) == code
                && m_grid.TextMatrix(r, supplycol::RevenueID) == department;
    }
    // Put back to what it was and not simply to true, as a caller may have switched it off.
    m_grid.setRedraw(redraw);
    return found;
}

void BuildSupplies::load(const db::Rows &rows, const QString &examRow)
{
    if (rows.empty()) {
        return;
    }
    static const char16_t *const fields[] = {
        u"RevenueID", u"ItemID", u"ItemDesc", u"Quantity", u"Location", u"InventoryCode", u"ExamCode"};
    // New lines go after those listed already: with 3 listed and 2 new rows the grid gets 6 rows,
    // heading included, and the new lines take rows 4 and 5.
    m_grid.setRows(int(rows.size()) + m_count + 1);
    for (const db::Row &row : rows) {
        const int line = m_count + 1;
        for (int i = 0; i < 7; ++i) {
            // A field left empty (null) in the build reads as empty text, so a
            // supply without an inventory code still lists (and posts as "CS").
            m_grid.setTextMatrix(line, i + 1, row[QString::fromUtf16(fields[i])].toText());
        }
        m_grid.setTextMatrix(line, supplycol::ExamRow, examRow);
        m_count = line;
    }
}

void BuildSupplies::follow(db::Connection &c,
                           const ChargeGrid &charges,
                           int row,
                           const QString &revenueID)
{
    // The old lines go first, so an exam whose code or department no longer qualifies is left with
    // none. clear does not lower m_count: if the only lines, 1 to 3, are emptied, the new ones
    // start at 4.
    const QString examRow = QString::number(row);
    clear(examRow);
    const QString code = charges.cell(row, col::Code).trimmed();
    if (!code.isEmpty() && charges.cell(row, col::Department).trimmed() == revenueID) {
        load(buildSupplies(c, revenueID, charges.cell(row, col::Code)), examRow);
    }
}

void BuildSupplies::clear(const QString &examRow)
{
    for (int r = 1; r < m_grid.Rows(); ++r) {
        if (m_grid.TextMatrix(r, supplycol::ExamRow) == examRow) {
            // The mark of the exam row is wiped too, so an emptied line is not found under it
            // again; its empty code makes postLines pass it over.
            for (int c = 1; c < supplycol::Count; ++c) {
                m_grid.setTextMatrix(r, c, QString());
            }
        }
    }
}

// Posts by exam code, so the lines of two charge rows with the same exam are both taken. skipMark
// leaves out the lines of one charge row, and an empty skipMark leaves out none; postExamRow posts
// a single charge row.
int BuildSupplies::post(const QString &examCode, const SupplyPosting &posting, const QString &skipMark)
{
    return postLines(posting, [&](int r) {
        return m_grid.TextMatrix(r, supplycol::ExamCode) == examCode
               && (skipMark.isEmpty() || m_grid.TextMatrix(r, supplycol::ExamRow) != skipMark);
    });
}

int BuildSupplies::postExamRow(const QString &examRow, const SupplyPosting &posting)
{
    return postLines(posting,
                     [&](int r) { return m_grid.TextMatrix(r, supplycol::ExamRow) == examRow; });
}

int BuildSupplies::postLines(const SupplyPosting &posting, const std::function<bool(int row)> &wanted)
{
    int posted = 0;
    for (int r = 1; r < m_grid.Rows(); ++r) {
        const QString code = m_grid.TextMatrix(r, supplycol::Code);
        if (code.isEmpty() || !wanted(r)) {
            continue;
        }
        ModFunc::StockCardLine line;
        line.InventoryCode = m_grid.TextMatrix(r, supplycol::InventoryCode);
        if (line.InventoryCode.isEmpty()) {
            line.InventoryCode = u"CS"_s;
        }
        line.HospNum = posting.hospNum;
        line.IdNum = posting.idNum;
        line.ItemID = code;
        line.RefNum = posting.reference;
        line.Quantity = pricing::leadingNumber(m_grid.TextMatrix(r, supplycol::Quantity));
        line.Price = 0;
        line.LocationID = m_grid.TextMatrix(r, supplycol::Location);
        line.RoomID = posting.room;
        line.RequestNum = posting.requestNum;
        ModFunc::PostDrugStockCardIssue(line);
        ++posted;
    }
    return posted;
}

// No value means the text is refused; ExamSuppliesGrid::lines answers that with the text of
// quantityRefusal.
std::optional<int> wholeQuantity(const QString &text)
{
    const auto n = pricing::typedQuantity(text);
    if (!n) {
        return std::nullopt;
    }
    return int(*n);
}

QString enteredQuantity(const QString &text)
{
    // A blank box or a zero becomes 1. Text that is not an amount comes back unchanged, so that a
    // check such as wholeQuantity still sees it instead of a 1 put in its place.
    const auto value = ris::Currency::fromText(text.trimmed());
    if (text.trimmed().isEmpty() || (value && value->isZero())) {
        return u"1"_s;
    }
    return text;
}

QString quantityRefusal()
{
    return u"The quantity must be a whole number from 1 to 32767."_s;
}

namespace {

struct ExamSupplyColumn
{
    const char16_t *caption;
    int width;
    bool locked;
    bool lookup;
    int keyFilter;
};

// Columns 1 to 6 of the exam's supply list.
const ExamSupplyColumn kExamSupplyColumns[examsupplycol::Count - 1] = {
    {u"Department", 1000, false, true, UpperCase},
    {u"Code", 1000, false, true, UpperCase},
    {u"Exam", 3000, true, false, NoFilter},
    {u"Quantity", 1000, false, false, Number},
    {u"Location", 0, true, false, NoFilter},
    {u"InventoryCode", 0, true, false, NoFilter},
};

// A stored quantity ("2", "2.0000", 2.0) as the clerk typed it.
QString quantityText(const db::Value &value)
{
    const QString text = value.toText();
    const auto amount = ris::Currency::fromText(text);
    // Whole amounts lose their decimals: "2.0000" becomes "2", while "2.5" leaves a remainder and
    // is shown as stored.
    if (amount && amount->units() % ris::Currency::kScale == 0) {
        return QString::number(amount->units() / ris::Currency::kScale);
    }
    return text;
}

} // namespace

ExamSuppliesGrid::ExamSuppliesGrid(forms::FlexGrid &grid)
    : m_grid(grid)
{}

void ExamSuppliesGrid::init()
{
    if (m_grid.Cols() != examsupplycol::Count) {
        m_grid.setCols(examsupplycol::Count);
    }
    if (m_grid.Rows() < 2) {
        m_grid.setRows(2);
    }
    m_grid.setFixedRows(1);
    m_grid.setFixedCols(1);
    m_grid.setColWidth(0, 200);
    for (int c = 1; c < examsupplycol::Count; ++c) {
        const auto &spec = kExamSupplyColumns[c - 1];
        m_grid.setTextMatrix(0, c, QString::fromUtf16(spec.caption));
        m_grid.setColWidth(c, spec.width);
        LockedColumns[c] = spec.locked;
        LookupColumns[c] = spec.lookup;
        KeyFilterColumns[c] = spec.keyFilter;
    }
}

// Leaves one blank line under an empty heading row; the headings are wiped as well, so init has to
// follow to bring them back, as it does in load.
void ExamSuppliesGrid::clear()
{
    m_grid.Clear();
    m_grid.setRows(2);
    m_grid.setCols(examsupplycol::Count);
    for (int c = 0; c < examsupplycol::Count; ++c) {
        m_grid.setTextMatrix(0, c, QString());
        m_grid.setTextMatrix(1, c, QString());
    }
}

void ExamSuppliesGrid::load(const db::Rows &rows)
{
    if (rows.isEmpty()) {
        clear();
        init();
        return;
    }
    m_grid.Clear();
    m_grid.setCols(examsupplycol::Count);
    m_grid.setRows(int(rows.size()) + 1);
    int r = 1;
    for (const auto &row : rows) {
        m_grid.setTextMatrix(r, examsupplycol::Department, row[u"RevenueID"_s].toText());
        m_grid.setTextMatrix(r, examsupplycol::Code, row[u"ItemID"_s].toText());
        m_grid.setTextMatrix(r, examsupplycol::Exam, row[u"ItemDesc"_s].toText());
        m_grid.setTextMatrix(r, examsupplycol::Quantity, quantityText(row[u"Quantity"_s]));
        m_grid.setTextMatrix(r, examsupplycol::Location, row[u"Location"_s].toText());
        m_grid.setTextMatrix(r, examsupplycol::InventoryCode, row[u"InventoryCode"_s].toText());
        ++r;
    }
    // Comes last because Clear wiped the headings; init leaves the lines just written alone.
    init();
}

QList<ExamSupplyLine> ExamSuppliesGrid::lines() const
{
    QList<ExamSupplyLine> out;
    if (m_grid.Cols() < examsupplycol::Count) {
        return out;
    }
    for (int r = 1; r < m_grid.Rows(); ++r) {
        const auto cell = [this, r](int c) { return m_grid.TextMatrix(r, c); };
        // Lines without a code or a location are passed over before the quantity is looked at, so
        // a blank line cannot cause a refusal.
        if (cell(examsupplycol::Code).isEmpty() || cell(examsupplycol::Location).isEmpty()) {
            continue;
        }
        const auto quantity = wholeQuantity(cell(examsupplycol::Quantity));
        if (!quantity) {
            // One bad quantity refuses the whole list: no line is returned, and the caller has to
            // catch the exception to show its text.
            throw std::invalid_argument(quantityRefusal().toStdString());
        }
        out.append({cell(examsupplycol::Department),
                    cell(examsupplycol::Code),
                    cell(examsupplycol::Exam),
                    *quantity,
                    cell(examsupplycol::Location),
                    cell(examsupplycol::InventoryCode)});
    }
    return out;
}

} // namespace chargeentry
