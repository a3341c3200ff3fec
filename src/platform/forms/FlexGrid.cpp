// The grid of the windows over its own cell model.
#include "platform/forms/FlexGrid.h"

#include "platform/forms/FlexGridModel.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Units.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <numeric>
#include <optional>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace forms {

namespace {

// A cell's text as a number, when it reads as one ("1,250.50" included).
std::optional<double> flexNumber(const QString &text)
{
    // Commas go wherever they stand, so "1,250.50" is parsed as "1250.50" and "1,2" as "12".
    QString t = text.trimmed();
    t.remove(u',');
    // Text without a single digit is ruled out before the parser sees it, so "-" or "." stays
    // text. Sorting and general alignment both rely on this test.
    if (t.isEmpty() || std::none_of(t.cbegin(), t.cend(), [](QChar ch) { return ch.isDigit(); })) {
        return std::nullopt;
    }
    return db::parseNumber(t);
}

// Turns a flexAlign value into Qt's flags. Values outside the nine placed ones, flexAlignGeneral
// (9) among them, are decided by the text itself: right for a number, left otherwise, centred
// vertically.
Qt::Alignment flexAlignmentOf(int alignment, const QString &text)
{
    if (alignment < flexAlignLeftTop || alignment > flexAlignRightBottom) {
        const Qt::Alignment h = flexNumber(text) ? Qt::AlignRight : Qt::AlignLeft;
        return h | Qt::AlignVCenter;
    }
    static constexpr Qt::AlignmentFlag horizontal[]
        = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static constexpr Qt::AlignmentFlag vertical[]
        = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    // The nine values run left, centre, right in threes, each top, centre, bottom. For 7, 7 / 3 =
    // 2 gives right and 7 % 3 = 1 gives the vertical centre. The order of both tables depends on
    // this.
    return horizontal[alignment / 3] | vertical[alignment % 3];
}

int flexButtonOf(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton:
        return vbLeftButton;
    case Qt::RightButton:
        return vbRightButton;
    case Qt::MiddleButton:
        return vbMiddleButton;
    default:
        return 0;
    }
}

// One cell's sort key for an order.
struct FlexSortKey
{
    int group = 0; // generic: 0 empty, 1 number, 2 text
    double number = 0;
    QString text;
};

// Fills only the fields the order compares. The rest keep their defaults, so they tie in
// flexCompare and one comparison serves for every order.
FlexSortKey flexKeyOf(const QString &text, int order)
{
    FlexSortKey k;
    switch (order) {
    case flexSortGenericAscending:
    case flexSortGenericDescending:
        if (text.trimmed().isEmpty()) {
            k.group = 0;
        } else if (const auto n = flexNumber(text)) {
            k.group = 1;
            k.number = *n;
        } else {
            k.group = 2;
            k.text = text;
        }
        break;
    case flexSortNumericAscending:
    case flexSortNumericDescending:
        // Empty cells and text that is no number get the key 0 and so tie with real zeros; the
        // stable sort leaves such rows in their present order.
        k.number = flexNumber(text).value_or(0.0);
        break;
    default:
        k.text = text;
    }
    return k;
}

// Negative, zero or positive as a sorts before, with or after b in ascending order. The direction
// is left to setSort.
int flexCompare(const FlexSortKey &a, const FlexSortKey &b, int order)
{
    if (a.group != b.group) {
        return a.group < b.group ? -1 : 1;
    }
    if (a.number != b.number) {
        return a.number < b.number ? -1 : 1;
    }
    // The orders that ignore case still fall back to a case-sensitive comparison when the texts
    // differ in case alone, so "ABC" comes before "abc" in ascending order and only identical
    // texts tie.
    const bool noCase = order != flexSortStringAscending && order != flexSortStringDescending;
    if (noCase) {
        if (const int c = a.text.compare(b.text, Qt::CaseInsensitive); c != 0) {
            return c;
        }
    }
    return a.text.compare(b.text, Qt::CaseSensitive);
}

} // namespace

// Fixed cells drawn as headings, never as selected; column alignment of the rest.
class FlexDelegate : public QStyledItemDelegate
{
public:
    explicit FlexDelegate(FlexGrid *grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {}

protected:
    // Runs for the grid and for the strip of fixed rows alike, as both views share this delegate.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (m_grid->isFixed(index.row(), index.column())) {
            option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
            // A colour set on the cell wins. The heading colours only fill in where the model
            // gives none, here and for the text below.
            if (!index.data(Qt::BackgroundRole).isValid()) {
                option->backgroundBrush = m_grid->palette().button();
            }
            if (!index.data(Qt::ForegroundRole).isValid()) {
                option->palette.setColor(QPalette::Text,
                                         m_grid->palette().color(QPalette::ButtonText));
            }
        }
        if (!index.data(Qt::TextAlignmentRole).isValid()) {
            option->displayAlignment = m_grid->cellAlignment(index.row(), index.column());
        }
    }

private:
    FlexGrid *m_grid;
};

FlexGrid::FlexGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new FlexGridModel(this))
{
    setModel(m_model);
    setItemDelegate(new FlexDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Without a minimum of 0 the style's own minimum section size would widen narrow columns.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(flexSelectionFree);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);

    // The fixed rows, kept in view over the top of the grid's own cells.
    m_frozen = new QTableView(this);
    // The strip is a second view of the same cells, so a change to a heading shows without any
    // copying. Only sizes, hidden columns and the horizontal scroll position have to be passed on
    // to it.
    m_frozen->setModel(model());
    // Must follow setModel, which gives the view a new selection model of its own.
    m_frozen->setSelectionModel(selectionModel());
    m_frozen->setItemDelegate(itemDelegate());
    m_frozen->horizontalHeader()->hide();
    m_frozen->verticalHeader()->hide();
    m_frozen->horizontalHeader()->setMinimumSectionSize(0);
    m_frozen->verticalHeader()->setMinimumSectionSize(0);
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->setFrameShape(QFrame::NoFrame);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_frozen->setWordWrap(false);
    // It shares the grid's current cell but must never scroll to it: it shows the
    // fixed rows only.
    m_frozen->setAutoScroll(false);
    // The strip's model holds all the rows, so its scroll bar could move away from the fixed ones.
    // Setting it back to 0 raises the signal once more with 0, which is ignored, so this does not
    // loop.
    connect(m_frozen->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value != 0) {
            m_frozen->verticalScrollBar()->setValue(0);
        }
    });
    // Keeps the strip above the grid's own cells, which scroll beneath it.
    viewport()->stackUnder(m_frozen);
    // The filter installed last runs first, so eventFilter sees the mouse buttons before either
    // view acts on them.
    viewport()->installEventFilter(this);
    m_frozen->viewport()->installEventFilter(this);

    connect(horizontalScrollBar(),
            &QScrollBar::valueChanged,
            m_frozen->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        m_frozen->setColumnWidth(col, size);
    });
    // A new height of a fixed row also changes the height of the strip, unlike a new column width.
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int size) {
        m_frozen->setRowHeight(row, size);
        updateFrozenGeometry();
    });

    setCols(2);
    setRows(2);
    moveCurrent(1, 1);
}

FlexGrid::~FlexGrid() = default;

int FlexGrid::rowCount() const
{
    return m_model->rowCount();
}

int FlexGrid::columnCount() const
{
    return m_model->columnCount();
}

int FlexGrid::Rows() const
{
    return rowCount();
}

int FlexGrid::Cols() const
{
    return columnCount();
}

// Shape

void FlexGrid::setRows(int rows)
{
    // Negative counts become 0, and the fixed rows shrink with the grid so that m_fixedRows never
    // exceeds the row count: with 2 fixed rows, setRows(1) leaves 1.
    rows = std::max(rows, 0);
    m_fixedRows = std::min(m_fixedRows, rows);
    const int before = rowCount();
    m_model->setRowCount(rows);
    for (int r = before; r < rows; ++r) {
        // In pixels, as m_frozen is a plain QTableView. New rows get their height copied here
        // because sectionResized reports only later changes.
        m_frozen->setRowHeight(r, rowHeight(r));
    }
    clampCurrent();
    updateFrozenGeometry();
}

void FlexGrid::setCols(int cols)
{
    cols = std::max(cols, 0);
    m_fixedCols = std::min(m_fixedCols, cols);
    const int before = columnCount();
    m_model->setColumnCount(cols);
    // Keeps one alignment per column; cellAlignment reads this list for each non-fixed cell.
    // Columns dropped lose theirs, and new ones start as general.
    m_alignments.resize(cols, flexAlignGeneral);
    for (int c = before; c < cols; ++c) {
        setColumnWidth(c, defaultColumnPixels());
    }
    syncFrozenColumns();
    clampCurrent();
}

void FlexGrid::setFixedRows(int rows)
{
    // Throws where setRows would clamp. A count equal to the number of rows is allowed and makes
    // every row fixed.
    if (rows < 0 || rows > rowCount()) {
        throw std::out_of_range("FlexGrid: FixedRows beyond the rows of the grid");
    }
    m_fixedRows = rows;
    // Keeps the current cell inside the grid only; it may now lie in a fixed row.
    clampCurrent();
    updateFrozenGeometry();
    viewport()->update();
}

void FlexGrid::setFixedCols(int cols)
{
    if (cols < 0 || cols > columnCount()) {
        throw std::out_of_range("FlexGrid: FixedCols beyond the columns of the grid");
    }
    m_fixedCols = cols;
    clampCurrent();
    // Fixed columns have no strip of their own, so a repaint is enough.
    viewport()->update();
}

// Cells

void FlexGrid::checkCell(int row, int col) const
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount()) {
        throw std::out_of_range("FlexGrid: subscript out of range");
    }
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    checkCell(row, col);
    return m_model->text(row, col);
}

void FlexGrid::setTextMatrix(int row, int col, const QString &text)
{
    checkCell(row, col);
    m_model->setText(row, col, text);
}

void FlexGrid::setRowTexts(int row, QStringList texts)
{
    if (texts.isEmpty()) {
        return;
    }
    // Checking the last text's column covers the ones before it: three texts need column 2 to
    // exist. An empty list has returned already, whatever the row.
    checkCell(row, int(texts.size()) - 1);
    m_model->setLineTexts(row, std::move(texts));
}

QString FlexGrid::Text() const
{
    return TextMatrix(m_row, m_col);
}

void FlexGrid::setText(const QString &text)
{
    setTextMatrix(m_row, m_col, text);
}

QColor FlexGrid::CellBackColor() const
{
    return CellBackColor(m_row, m_col);
}

void FlexGrid::setCellBackColor(const QColor &color)
{
    setCellBackColor(m_row, m_col, color);
}

QColor FlexGrid::CellForeColor() const
{
    return CellForeColor(m_row, m_col);
}

void FlexGrid::setCellForeColor(const QColor &color)
{
    setCellForeColor(m_row, m_col, color);
}

QColor FlexGrid::CellBackColor(int row, int col) const
{
    checkCell(row, col);
    return m_model->backColor(row, col);
}

void FlexGrid::setCellBackColor(int row, int col, const QColor &color)
{
    checkCell(row, col);
    m_model->setBackColor(row, col, color);
}

QColor FlexGrid::CellForeColor(int row, int col) const
{
    checkCell(row, col);
    return m_model->foreColor(row, col);
}

void FlexGrid::setCellForeColor(int row, int col, const QColor &color)
{
    checkCell(row, col);
    m_model->setForeColor(row, col, color);
}

void FlexGrid::setRowForeColor(int row, int firstCol, const QColor &color)
{
    checkCell(row, firstCol);
    m_model->setLineForeColor(row, firstCol, color);
}

bool FlexGrid::CellFontBold() const
{
    checkCell(m_row, m_col);
    return m_model->bold(m_row, m_col);
}

void FlexGrid::setCellFontBold(bool bold)
{
    checkCell(m_row, m_col);
    m_model->setBold(m_row, m_col, bold);
}

int FlexGrid::CellLeft() const
{
    checkCell(m_row, m_col);
    // visualRect counts from the viewport and follows the scrolling. mapTo adds the viewport's
    // offset, so the result counts from the grid's own corner, as the mouse signals do.
    const QRect r = visualRect(model()->index(m_row, m_col));
    return pixelsToTwips(viewport()->mapTo(this, r.topLeft()).x(), this);
}

int FlexGrid::CellTop() const
{
    checkCell(m_row, m_col);
    const QRect r = visualRect(model()->index(m_row, m_col));
    return pixelsToTwips(viewport()->mapTo(this, r.topLeft()).y(), this);
}

int FlexGrid::CellWidth() const
{
    checkCell(m_row, m_col);
    return pixelsToTwips(columnWidth(m_col), this);
}

int FlexGrid::CellHeight() const
{
    checkCell(m_row, m_col);
    return pixelsToTwips(rowHeight(m_row), this);
}

// Sizes and alignment

int FlexGrid::defaultColumnPixels() const
{
    // Two thirds of an inch, at 1440 twips to the inch.
    return twipsToPixels(960, this); // the original grid's default column width
}

int FlexGrid::ColWidth(int col) const
{
    // Row 0 stands for the whole column here, so in a grid without rows this throws for any
    // column.
    checkCell(0, col);
    return isColumnHidden(col) ? 0 : pixelsToTwips(columnWidth(col), this);
}

void FlexGrid::setColWidth(int col, int twips)
{
    checkCell(0, col);
    // Hiding has to be told to both views, while a width is set on the grid alone: sectionResized
    // carries it to the strip. Any negative value gives the default width, not just -1.
    if (twips == 0) {
        setColumnHidden(col, true);
        m_frozen->setColumnHidden(col, true);
        return;
    }
    setColumnHidden(col, false);
    m_frozen->setColumnHidden(col, false);
    setColumnWidth(col, twips < 0 ? defaultColumnPixels() : twipsToPixels(twips, this));
}

int FlexGrid::RowHeight(int row) const
{
    checkCell(row, 0);
    return isRowHidden(row) ? 0 : pixelsToTwips(rowHeight(row), this);
}

void FlexGrid::setRowHeight(int row, int twips)
{
    checkCell(row, 0);
    // Any value but 0 shows the row again, so a hidden row comes back with the height set below.
    setRowHidden(row, twips == 0);
    if (twips > 0) {
        // Qualified because the plain name is this method, which takes twips and would call
        // itself.
        QTableView::setRowHeight(row, twipsToPixels(twips, this));
    } else if (twips < 0) {
        QTableView::setRowHeight(row, verticalHeader()->defaultSectionSize());
    }
    updateFrozenGeometry();
}

int FlexGrid::ColAlignment(int col) const
{
    // Checked against the list, not with checkCell, so alignments can be read and set while the
    // grid has no rows.
    if (col < 0 || col >= m_alignments.size()) {
        throw std::out_of_range("FlexGrid: subscript out of range");
    }
    return m_alignments.at(col);
}

void FlexGrid::setColAlignment(int col, int alignment)
{
    if (col < 0 || col >= m_alignments.size()) {
        throw std::out_of_range("FlexGrid: subscript out of range");
    }
    m_alignments[col] = alignment;
    viewport()->update();
}

Qt::Alignment FlexGrid::cellAlignment(int row, int col) const
{
    // Fixed cells return before the column's alignment is looked at, so a numeric heading stays
    // left.
    if (isFixed(row, col)) {
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
    return flexAlignmentOf(ColAlignment(col), TextMatrix(row, col));
}

// Rows

void FlexGrid::AddItem(const QString &text, int index)
{
    // A negative index appends. An index equal to the row count does the same, and only a larger
    // one throws.
    const int row = index < 0 ? rowCount() : index;
    if (row > rowCount()) {
        throw std::out_of_range("FlexGrid: AddItem beyond the last row");
    }
    m_model->insertLine(row);
    m_frozen->setRowHeight(row, rowHeight(row));
    const auto parts = text.split(u'\t');
    // Parts beyond the last column are dropped, where setRowTexts would throw: "a\tb\tc" in a grid
    // of two columns keeps a and b. Missing parts leave their cells empty.
    for (int c = 0; c < parts.size() && c < columnCount(); ++c) {
        setTextMatrix(row, c, parts.at(c));
    }
    // Inserting at row 3 while row 3 is current makes row 4 current. The test of index matters for
    // an empty grid, where an appended row and m_row are both 0. A current cell in the fixed rows
    // stays put.
    if (row <= m_row && index >= 0 && m_row >= m_fixedRows) {
        m_row = std::min(m_row + 1, rowCount() - 1); // the current row keeps its data
        // A selection over several rows shrinks to the current row.
        m_rowSel = m_row;
        syncView();
    }
    updateFrozenGeometry();
}

void FlexGrid::RemoveItem(int index)
{
    checkCell(index, 0);
    // The current row keeps its data when a row above it goes; when the current
    // row itself goes, the row below takes its place (the last row when it was
    // the last). The view's own choice, the row above, is not the user's move.
    const int row = index < m_row ? m_row - 1 : m_row;
    // While this is set, currentChanged and selectionChanged ignore what the view does by itself,
    // so a removal raises no LeaveCell or EnterCell.
    m_syncing = true;
    m_model->removeLine(index);
    m_syncing = false;
    m_row = row;
    m_rowSel = row;
    // Handles removal of the last row: with 10 rows and row 9 current, removing row 9 leaves m_row
    // at 9, and this brings it to 8.
    clampCurrent();
    updateFrozenGeometry();
}

void FlexGrid::Clear()
{
    // Holds back the grid's own signals only. The model's still reach the views.
    const QSignalBlocker block(this);
    m_model->clearCells();
    viewport()->update();
}

int FlexGrid::TopRow() const
{
    // The scroll bar counts whole rows, and the strip covers the first m_fixedRows rows of the
    // viewport. With one fixed row and a value of 4, row 4 lies under the strip and row 5 is the
    // first in view.
    const int first = verticalScrollBar()->value() + m_fixedRows;
    return std::min(first, std::max(rowCount() - 1, 0));
}

void FlexGrid::setTopRow(int row)
{
    checkCell(row, 0);
    // The reverse of TopRow: row 5 with one fixed row gives 4, and a fixed row gives 0. The scroll
    // bar limits the value, so a row near the end may not reach the top.
    verticalScrollBar()->setValue(std::max(row - m_fixedRows, 0));
}

// Sorting

void FlexGrid::setSort(int order)
{
    if (order <= flexSortNone || order > flexSortStringDescending) {
        return;
    }
    int first = std::min(m_row, m_rowSel);
    int last = std::max(m_row, m_rowSel);
    // With one fixed row, ten rows and only row 3 selected, the range becomes rows 1 to 9. A
    // selection that reaches into the fixed rows is widened in the same way, so headings are never
    // sorted.
    if (first < m_fixedRows || last - first < 1) {
        first = m_fixedRows;
        last = rowCount() - 1;
    }
    if (last - first < 1) {
        return;
    }
    const int c1 = std::min(m_col, m_colSel);
    const int c2 = std::max(m_col, m_colSel);
    // Relies on the numbering of the sort orders: the descending ones are the even values.
    const bool descending = order % 2 == 0;

    // The keys are built once per row, so the texts are not parsed again at each comparison.
    std::vector<QList<FlexSortKey>> keys;
    keys.reserve(static_cast<size_t>(last - first) + 1);
    for (int r = first; r <= last; ++r) {
        QList<FlexSortKey> line;
        for (int c = c1; c <= c2; ++c) {
            line.append(flexKeyOf(TextMatrix(r, c), order));
        }
        keys.push_back(std::move(line));
    }
    std::vector<int> rows(keys.size());
    // Row offsets from first are sorted, not the rows themselves: the keys 3, 1, 2 in ascending
    // order give 1, 2, 0. The model then moves the rows in one step.
    std::iota(rows.begin(), rows.end(), 0);
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        const auto &ka = keys[size_t(a)];
        const auto &kb = keys[size_t(b)];
        for (int k = 0; k < ka.size(); ++k) {
            const int c = flexCompare(ka.at(k), kb.at(k), order);
            if (c != 0) {
                // Descending turns the test round and does not reverse the sorted list, so rows
                // with equal keys keep their order in both directions.
                return descending ? c > 0 : c < 0;
            }
        }
        return false;
    });
    m_model->reorderRows(first, rows);
}

void FlexGrid::setSelectionMode(int mode)
{
    m_selectionMode = mode;
    // Qt's own mode is a single block whatever the grid's mode; the modes differ in the behaviour
    // set below and in how syncView widens the selection. Qualified because this method hides the
    // base's.
    QAbstractItemView::setSelectionMode(QAbstractItemView::ContiguousSelection);
    switch (mode) {
    case flexSelectionByRow:
        setSelectionBehavior(QAbstractItemView::SelectRows);
        break;
    case flexSelectionByColumn:
        setSelectionBehavior(QAbstractItemView::SelectColumns);
        break;
    default:
        setSelectionBehavior(QAbstractItemView::SelectItems);
    }
    syncView();
}

// Binding

void FlexGrid::bind(const db::Rows &rows)
{
    // Put back at the end, so a caller that had turned redrawing off keeps it off.
    const bool redraw = Redraw();
    setRedraw(false);
    m_model->clearCells();
    if (!rows.isEmpty()) {
        const db::Columns *columns = rows.first().columns();
        // The first row decides the number of fields for the whole result. With one fixed column,
        // three fields give four columns.
        const int fields = columns ? columns->count() : rows.first().count();
        setCols(m_fixedCols + fields);
        setRows(m_fixedRows + int(rows.size()));
        // Without a fixed row there is no place for the names, and row 0 holds the first result
        // row.
        if (m_fixedRows > 0) {
            for (int f = 0; f < fields; ++f) {
                setTextMatrix(0, m_fixedCols + f, rows.first().name(f));
            }
        }
        for (int r = 0; r < int(rows.size()); ++r) {
            const db::Row &row = rows.at(r);
            // A row with fewer fields than the first leaves its remaining cells empty.
            for (int f = 0; f < fields && f < row.count(); ++f) {
                setTextMatrix(m_fixedRows + r, m_fixedCols + f, row[f].toText());
            }
        }
    } else {
        setRows(m_fixedRows + 1);
    }
    // The limits matter when all rows or columns are fixed; the last one is then taken.
    moveCurrent(std::min(m_fixedRows, rowCount() - 1), std::min(m_fixedCols, columnCount() - 1));
    setTopRow(std::min(m_fixedRows, rowCount() - 1));
    setRedraw(redraw);
}

// The current cell

void FlexGrid::setRow(int row)
{
    checkCell(row, 0);
    // Set before the call because moveCurrent leaves the corner alone and draws the selection from
    // it.
    m_rowSel = row;
    moveCurrent(row, m_col);
}

void FlexGrid::setCol(int col)
{
    checkCell(0, col);
    m_colSel = col;
    moveCurrent(m_row, col);
}

void FlexGrid::setRowSel(int row)
{
    checkCell(row, 0);
    // Moves the far corner only; Row and Col stay. Setting the value it already has raises no
    // signal.
    if (row != m_rowSel) {
        m_rowSel = row;
        syncView();
        emit SelChange();
    }
}

void FlexGrid::setColSel(int col)
{
    checkCell(0, col);
    if (col != m_colSel) {
        m_colSel = col;
        syncView();
        emit SelChange();
    }
}

void FlexGrid::moveCurrent(int row, int col)
{
    const bool moved = row != m_row || col != m_col;
    if (moved) {
        // Raised before the change, so a LeaveCell handler still reads the cell being left from
        // Row and Col. EnterCell and RowColChange come after syncView, when both the members and
        // the view are at the new cell.
        emit LeaveCell();
        m_row = row;
        m_col = col;
    }
    // Needed without a move too, as setRow or setCol may have changed the corner of the selection.
    syncView();
    if (moved) {
        emit EnterCell();
        emit RowColChange();
    }
}

void FlexGrid::clampCurrent()
{
    // An empty grid gives position 0, 0, which is no cell, so checkCell still throws for it. No
    // signals are raised by the clamping itself.
    const int maxRow = std::max(rowCount() - 1, 0);
    const int maxCol = std::max(columnCount() - 1, 0);
    m_row = std::clamp(m_row, 0, maxRow);
    m_col = std::clamp(m_col, 0, maxCol);
    m_rowSel = std::clamp(m_rowSel, 0, maxRow);
    m_colSel = std::clamp(m_colSel, 0, maxCol);
    syncView();
}

// Shows the current cell and the selection in the view.
void FlexGrid::syncView()
{
    if (rowCount() == 0 || columnCount() == 0) {
        return;
    }
    // The changes below come back through currentChanged and selectionChanged, which would take
    // them for the user's without this flag.
    m_syncing = true;
    auto *sm = selectionModel();
    const QModelIndex current = model()->index(m_row, m_col);
    // NoUpdate moves the current cell without touching the selection, which is set as a whole
    // below.
    sm->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    QItemSelection selection;
    // A lone current cell in a fixed row gets an empty selection, and ClearAndSelect then removes
    // the old one.
    const bool single = m_row == m_rowSel && m_col == m_colSel && m_row < m_fixedRows;
    if (!single) {
        int r1 = std::min(m_row, m_rowSel);
        int r2 = std::max(m_row, m_rowSel);
        int c1 = std::min(m_col, m_colSel);
        int c2 = std::max(m_col, m_colSel);
        if (m_selectionMode == flexSelectionByRow) {
            c1 = 0;
            c2 = columnCount() - 1;
        } else if (m_selectionMode == flexSelectionByColumn) {
            r1 = 0;
            r2 = rowCount() - 1;
        }
        selection.select(model()->index(r1, c1), model()->index(r2, c2));
    }
    sm->select(selection, QItemSelectionModel::ClearAndSelect);
    m_syncing = false;
}

void FlexGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (m_syncing || !current.isValid()) {
        return;
    }
    // The user moved the current cell (mouse or keys).
    m_rowSel = current.row();
    m_colSel = current.column();
    // The view has already moved, while m_row and m_col still hold the old cell, so the signals
    // can go out in the same order as in moveCurrent.
    if (current.row() != m_row || current.column() != m_col) {
        emit LeaveCell();
        m_row = current.row();
        m_col = current.column();
        emit EnterCell();
        emit RowColChange();
    }
}

void FlexGrid::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTableView::selectionChanged(selected, deselected);
    if (m_syncing) {
        return;
    }
    // The user stretched the selection: the far corner from the current cell.
    const auto ranges = selectionModel()->selection();
    // With the current cell in row 5, a range of rows 5 to 8 gives RowSel 8 and a range of 2 to 5
    // gives 2. Columns work the same way.
    for (const auto &range : ranges) {
        if (range.contains(model()->index(m_row, m_col))) {
            m_rowSel = range.top() == m_row ? range.bottom() : range.top();
            m_colSel = range.left() == m_col ? range.right() : range.left();
            break;
        }
    }
    emit SelChange();
}

QModelIndex FlexGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = QTableView::moveCursor(action, modifiers);
    if (!next.isValid()) {
        return next;
    }
    // The keys never take the current cell into the fixed rows or columns.
    const int row = std::max(next.row(), std::min(m_fixedRows, rowCount() - 1));
    // The inner limit keeps the target inside the grid when every row or column is fixed.
    const int col = std::max(next.column(), std::min(m_fixedCols, columnCount() - 1));
    return model()->index(row, col);
}

void FlexGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // A row under the fixed rows is brought into view below them.
    if (index.isValid() && index.row() >= m_fixedRows && index.row() < TopRow()) {
        // The base class knows nothing of the strip and would count a row beneath it as visible,
        // so it would not scroll.
        setTopRow(index.row());
        return;
    }
    QTableView::scrollTo(index, hint);
}

// Mouse and keys

bool FlexGrid::eventFilter(QObject *watched, QEvent *event)
{
    const bool onFrozen = watched == m_frozen->viewport();
    if (!onFrozen && watched != viewport()) {
        return QTableView::eventFilter(watched, event);
    }
    const auto type = event->type();
    // Moves, the wheel and all else go on to the view unchanged and do not touch MouseRow and
    // MouseCol.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseButtonDblClick) {
        return QTableView::eventFilter(watched, event);
    }
    const auto *me = static_cast<QMouseEvent *>(event);
    const QAbstractItemView *view = onFrozen ? static_cast<QAbstractItemView *>(m_frozen) : this;
    const QPoint pos = me->position().toPoint();
    const QModelIndex index = view->indexAt(pos);
    // Stored before any signal goes out, so handlers can ask MouseRow and MouseCol which cell was
    // hit.
    m_mouseRow = index.isValid() ? index.row() : -1;
    m_mouseCol = index.isValid() ? index.column() : -1;
    // Brings positions from either viewport to the grid's corner, so handlers need not know which
    // view was clicked.
    const QPoint at = view->viewport()->mapTo(this, pos);
    const int x = pixelsToTwips(at.x(), this);
    const int y = pixelsToTwips(at.y(), this);
    const int button = flexButtonOf(me->button());
    const int shift = shiftOf(me->modifiers());
    // A click on a fixed cell does not move the current cell.
    const bool eat = onFrozen || (index.isValid() && isFixed(index.row(), index.column()));
    if (type == QEvent::MouseButtonPress) {
        emit MouseDown(button, shift, x, y);
    } else if (type == QEvent::MouseButtonRelease) {
        emit MouseUp(button, shift, x, y);
        if (me->button() == Qt::LeftButton && !m_afterDoubleClick) {
            emit Click();
        }
        m_afterDoubleClick = false;
    } else {
        // A double click arrives as press, release, double click, release. The flag keeps that
        // second release from raising another Click, and the release clears it again.
        m_afterDoubleClick = true;
        emit DblClick();
    }
    return eat;
}

void FlexGrid::keyPressEvent(QKeyEvent *e)
{
    if (int code = keyCodeOf(*e); code != 0) {
        // The handler gets the variable itself and can set it to 0, which ends the key here,
        // before KeyPress. Another nonzero value changes nothing, as the view is given the
        // original event.
        emit KeyDown(code, shiftOf(e->modifiers()));
        if (code == 0) {
            return;
        }
    }
    if (int ascii = keyAsciiOf(*e); ascii != 0) {
        emit KeyPress(ascii);
        if (ascii == 0) {
            return;
        }
    }
    QTableView::keyPressEvent(e);
}

// The frozen fixed rows

void FlexGrid::syncFrozenColumns()
{
    // Copies all the columns, since new ones, or ones whose size did not change, may have raised
    // no sectionResized.
    for (int c = 0; c < columnCount(); ++c) {
        m_frozen->setColumnWidth(c, columnWidth(c));
        m_frozen->setColumnHidden(c, isColumnHidden(c));
    }
}

void FlexGrid::updateFrozenGeometry()
{
    // The base class can call updateGeometries while the constructor is still running, before the
    // strip exists.
    if (!m_frozen) {
        return;
    }
    int height = 0;
    for (int r = 0; r < m_fixedRows && r < rowCount(); ++r) {
        // Hidden fixed rows take no room. With none left to show, the strip is hidden altogether.
        height += isRowHidden(r) ? 0 : rowHeight(r);
    }
    if (height == 0) {
        m_frozen->hide();
        return;
    }
    // The strip is a child of the grid, not of the viewport, so it is placed by the viewport's
    // position in the grid. Its height stops at the viewport's when the fixed rows are taller.
    const QRect vp = viewport()->geometry();
    m_frozen->setGeometry(vp.x(), vp.y(), vp.width(), std::min(height, vp.height()));
    m_frozen->show();
}

void FlexGrid::resizeEvent(QResizeEvent *e)
{
    QTableView::resizeEvent(e);
    updateFrozenGeometry();
}

void FlexGrid::updateGeometries()
{
    // The base class settles the viewport first; the strip is then fitted to the result.
    QTableView::updateGeometries();
    updateFrozenGeometry();
}

} // namespace forms
