/*
 * Holds the text, colours and fonts of a grid as a sparse Qt table model. Reads go through
 * findText and findStyle, which answer nullptr for anything not stored, so a short or empty row
 * simply reads as blank cells. Single-cell writes go through textAt or styleAt, which first grow
 * the row's storage, and then emit dataChanged so that views repaint. Changes to the number of
 * rows or columns are bracketed by Qt's begin and end calls, which keep views and persistent
 * indexes in step.
 */
#include "platform/forms/FlexGridModel.h"

#include <QBrush>

namespace forms {

FlexGridModel::FlexGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

FlexGridModel::~FlexGridModel() = default;

int FlexGridModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent gets a count of zero.
    return parent.isValid() ? 0 : int(m_lines.size());
}

int FlexGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant FlexGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const QString *text = findText(index.row(), index.column());
        // Growing a row fills the cells not yet written with null strings; these report no value,
        // as if nothing were stored.
        return text && !text->isNull() ? QVariant(*text) : QVariant();
    }
    case Qt::BackgroundRole: {
        const Style *style = findStyle(index.row(), index.column());
        // An invalid colour yields an empty QVariant, which leaves the view to paint with its own
        // default.
        return style && style->back.isValid() ? QVariant(QBrush(style->back)) : QVariant();
    }
    case Qt::ForegroundRole: {
        const Style *style = findStyle(index.row(), index.column());
        return style && style->fore.isValid() ? QVariant(QBrush(style->fore)) : QVariant();
    }
    case Qt::FontRole: {
        const Style *style = findStyle(index.row(), index.column());
        return style && style->font ? QVariant(*style->font) : QVariant();
    }
    default:
        return {};
    }
}

Qt::ItemFlags FlexGridModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// Shape

void FlexGridModel::setRowCount(int rows)
{
    const int before = int(m_lines.size());
    if (rows > before) {
        // Qt takes inclusive positions: going from 3 rows to 5 announces rows 3 to 4. The begin
        // call must come before the rows change.
        beginInsertRows({}, before, rows - 1);
        m_lines.resize(std::size_t(rows));
        endInsertRows();
    } else if (rows < before) {
        beginRemoveRows({}, rows, before - 1);
        m_lines.resize(std::size_t(rows));
        endRemoveRows();
    }
}

void FlexGridModel::setColumnCount(int cols)
{
    if (cols > m_cols) {
        beginInsertColumns({}, m_cols, cols - 1);
        // Growing touches no row, because a row with fewer entries than m_cols reads as empty
        // beyond its end.
        m_cols = cols;
        endInsertColumns();
    } else if (cols < m_cols) {
        beginRemoveColumns({}, cols, m_cols - 1);
        m_cols = cols;
        // Cut the stored cells too, or a later widening would bring the dropped texts and styles
        // back.
        for (Line &line : m_lines) {
            if (int(line.texts.size()) > cols) {
                line.texts.resize(cols);
            }
            if (int(line.styles.size()) > cols) {
                line.styles.resize(std::size_t(cols));
            }
        }
        endRemoveColumns();
    }
}

void FlexGridModel::insertLine(int row)
{
    beginInsertRows({}, row, row);
    // A row equal to the current count appends; anything outside 0 to that count is invalid here.
    m_lines.insert(m_lines.begin() + row, Line());
    endInsertRows();
}

void FlexGridModel::removeLine(int row)
{
    beginRemoveRows({}, row, row);
    m_lines.erase(m_lines.begin() + row);
    endRemoveRows();
}

// Cells

const QString *FlexGridModel::findText(int row, int col) const
{
    if (row < 0 || row >= int(m_lines.size())) {
        return nullptr;
    }
    const QStringList &texts = m_lines[std::size_t(row)].texts;
    return col >= 0 && col < int(texts.size()) ? &texts[col] : nullptr;
}

const FlexGridModel::Style *FlexGridModel::findStyle(int row, int col) const
{
    if (row < 0 || row >= int(m_lines.size())) {
        return nullptr;
    }
    const auto &styles = m_lines[std::size_t(row)].styles;
    return col >= 0 && col < int(styles.size()) ? styles[std::size_t(col)].get() : nullptr;
}

// Unlike findText, this does not check the position: row must exist and col must not be negative.
// The reference lasts until the row's list is resized or replaced.
QString &FlexGridModel::textAt(int row, int col)
{
    QStringList &texts = m_lines[std::size_t(row)].texts;
    if (int(texts.size()) <= col) {
        // The row's texts come whole on its first write: rows are filled left to right.
        texts.resize(std::max(m_cols, col + 1));
    }
    return texts[col];
}

std::vector<std::shared_ptr<FlexGridModel::Style>> &FlexGridModel::stylesOf(int row)
{
    auto &styles = m_lines[std::size_t(row)].styles;
    if (int(styles.size()) < m_cols) {
        styles.resize(std::size_t(m_cols));
    }
    return styles;
}

// The cell's own style, to change: made on first use, copied when other cells
// share it.
FlexGridModel::Style &FlexGridModel::styleAt(int row, int col)
{
    auto &styles = stylesOf(row);
    if (int(styles.size()) <= col) {
        styles.resize(std::size_t(col + 1));
    }
    std::shared_ptr<Style> &style = styles[std::size_t(col)];
    if (!style) {
        style = std::make_shared<Style>();
    } else if (style.use_count() > 1) {
        // Copying before the change keeps the other cells that point to this style as they were.
        style = std::make_shared<Style>(*style);
    }
    return *style;
}

void FlexGridModel::changed(int row, int col)
{
    const QModelIndex i = index(row, col);
    // No roles are named, so views treat text, colours and font alike as changed.
    emit dataChanged(i, i);
}

QString FlexGridModel::text(int row, int col) const
{
    const QString *text = findText(row, col);
    return text ? *text : QString();
}

void FlexGridModel::setText(int row, int col, const QString &text)
{
    if (text.isEmpty() && !findText(row, col) && !findStyle(row, col)) {
        return; // an empty cell stays without storage
    }
    textAt(row, col) = text;
    changed(row, col);
}

void FlexGridModel::setLineTexts(int row, QStringList &&texts)
{
    // With 4 columns and 6 texts given, n is 4 and the last two are dropped.
    const int n = std::min(int(texts.size()), m_cols);
    if (n == 0) {
        return;
    }
    QStringList &line = m_lines[std::size_t(row)].texts;
    if (line.size() <= n) {
        // Nothing of the row's earlier texts stays: the list becomes the row's.
        texts.resize(n);
        line = std::move(texts);
    } else {
        // The row holds more texts than were given, so the rest stay: 3 texts into a row of 5
        // leave cells 3 and 4 alone.
        for (int c = 0; c < n; ++c) {
            line[c] = std::move(texts[c]);
        }
    }
    emit dataChanged(index(row, 0), index(row, n - 1));
}

QColor FlexGridModel::backColor(int row, int col) const
{
    const Style *style = findStyle(row, col);
    return style ? style->back : QColor();
}

void FlexGridModel::setBackColor(int row, int col, const QColor &color)
{
    styleAt(row, col).back = color;
    changed(row, col);
}

void FlexGridModel::setLineForeColor(int row, int firstCol, const QColor &color)
{
    if (firstCol >= m_cols) {
        return;
    }
    auto &styles = stylesOf(row);
    // Cells without a style share one new style; cells that shared a style
    // share its copy with the new colour.
    std::shared_ptr<Style> plain;
    std::shared_ptr<Style> before;
    std::shared_ptr<Style> after;
    for (int c = firstCol; c < m_cols; ++c) {
        std::shared_ptr<Style> &style = styles[std::size_t(c)];
        if (!style) {
            if (!plain) {
                plain = std::make_shared<Style>();
                plain->fore = color;
            }
            // Later writes through styleAt see the shared count and give the changed cell its own
            // copy.
            style = plain;
        } else if (style == before) {
            style = after;
        } else if (style.use_count() == 1) {
            style->fore = color;
        } else {
            // Holding the old style in before lets the next cells of the same run be recognised.
            // For three cells sharing A, the first makes the copy and the other two match before
            // and take after. That test has to precede the use_count test, since the last cell's
            // style is still held by before.
            before = style;
            after = std::make_shared<Style>(*style);
            after->fore = color;
            style = after;
        }
    }
    emit dataChanged(index(row, firstCol), index(row, m_cols - 1));
}

QColor FlexGridModel::foreColor(int row, int col) const
{
    const Style *style = findStyle(row, col);
    return style ? style->fore : QColor();
}

void FlexGridModel::setForeColor(int row, int col, const QColor &color)
{
    styleAt(row, col).fore = color;
    changed(row, col);
}

bool FlexGridModel::bold(int row, int col) const
{
    const Style *style = findStyle(row, col);
    return style && style->font && style->font->bold();
}

void FlexGridModel::setBold(int row, int col, bool bold)
{
    Style &style = styleAt(row, col);
    if (!style.font) {
        // The bold flag needs a font to sit in, so a cell without one starts from the
        // application's default font, even when bold is false.
        style.font = QFont();
    }
    style.font->setBold(bold);
    changed(row, col);
}

void FlexGridModel::clearCells()
{
    for (Line &line : m_lines) {
        line = Line();
    }
    // The grid keeps its shape, so a data change is enough; with no rows or no columns there is no
    // valid index to report.
    if (!m_lines.empty() && m_cols > 0) {
        emit dataChanged(index(0, 0), index(int(m_lines.size()) - 1, m_cols - 1));
    }
}

void FlexGridModel::reorderRows(int first, const std::vector<int> &order)
{
    if (order.empty()) {
        return;
    }
    // Rows are moved out to a side list first, so that no row is overwritten before it has been
    // read. With first 1 and order {2, 0, 1}, row 1 receives old row 3, row 2 old row 1 and row 3
    // old row 2. Each offset must appear once, as a row moved out twice would arrive without its
    // contents the second time.
    std::vector<Line> moved;
    moved.reserve(order.size());
    for (const int from : order) {
        moved.push_back(std::move(m_lines[std::size_t(first + from)]));
    }
    for (std::size_t i = 0; i < moved.size(); ++i) {
        m_lines[std::size_t(first) + i] = std::move(moved[i]);
    }
    if (m_cols > 0) {
        // This is reported as changed contents, not as moved rows, so selections and persistent
        // indexes stay at their row numbers.
        emit dataChanged(index(first, 0), index(first + int(order.size()) - 1, m_cols - 1));
    }
}

} // namespace forms
