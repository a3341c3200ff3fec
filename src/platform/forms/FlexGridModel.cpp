#include "platform/forms/FlexGridModel.h"

#include <QBrush>

namespace forms {

FlexGridModel::FlexGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

FlexGridModel::~FlexGridModel() = default;

int FlexGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

int FlexGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant FlexGridModel::data(const QModelIndex &index, int role) const
{
    const Cell *cell = index.isValid() ? find(index.row(), index.column()) : nullptr;
    if (!cell) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cell->text.isNull() ? QVariant() : QVariant(cell->text);
    case Qt::BackgroundRole:
        return cell->style && cell->style->back.isValid() ? QVariant(QBrush(cell->style->back))
                                                          : QVariant();
    case Qt::ForegroundRole:
        return cell->style && cell->style->fore.isValid() ? QVariant(QBrush(cell->style->fore))
                                                          : QVariant();
    case Qt::FontRole:
        return cell->style && cell->style->font ? QVariant(*cell->style->font) : QVariant();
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
        m_cols = cols;
        endInsertColumns();
    } else if (cols < m_cols) {
        beginRemoveColumns({}, cols, m_cols - 1);
        m_cols = cols;
        for (Line &line : m_lines) {
            if (int(line.size()) > cols) {
                line.resize(std::size_t(cols));
            }
        }
        endRemoveColumns();
    }
}

void FlexGridModel::insertLine(int row)
{
    beginInsertRows({}, row, row);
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

const FlexGridModel::Cell *FlexGridModel::find(int row, int col) const
{
    if (row < 0 || row >= int(m_lines.size())) {
        return nullptr;
    }
    const Line &line = m_lines[std::size_t(row)];
    return col >= 0 && col < int(line.size()) ? &line[std::size_t(col)] : nullptr;
}

FlexGridModel::Cell &FlexGridModel::at(int row, int col)
{
    Line &line = m_lines[std::size_t(row)];
    if (int(line.size()) <= col) {
        // The row's cells come whole on its first write: rows are filled left to right.
        line.resize(std::size_t(std::max(m_cols, col + 1)));
    }
    return line[std::size_t(col)];
}

// The cell's own style, to change: made on first use, copied when other cells
// share it.
FlexGridModel::Style &FlexGridModel::styleAt(int row, int col)
{
    Cell &cell = at(row, col);
    if (!cell.style) {
        cell.style = std::make_shared<Style>();
    } else if (cell.style.use_count() > 1) {
        cell.style = std::make_shared<Style>(*cell.style);
    }
    return *cell.style;
}

void FlexGridModel::changed(int row, int col)
{
    const QModelIndex i = index(row, col);
    emit dataChanged(i, i);
}

QString FlexGridModel::text(int row, int col) const
{
    const Cell *cell = find(row, col);
    return cell ? cell->text : QString();
}

void FlexGridModel::setText(int row, int col, const QString &text)
{
    const Cell *cell = find(row, col);
    if (!cell && text.isEmpty()) {
        return; // an empty cell stays without storage
    }
    at(row, col).text = text;
    changed(row, col);
}

void FlexGridModel::setLineTexts(int row, QStringList &&texts)
{
    const int n = std::min(int(texts.size()), m_cols);
    if (n == 0) {
        return;
    }
    Line &line = m_lines[std::size_t(row)];
    if (int(line.size()) < m_cols) {
        line.resize(std::size_t(m_cols));
    }
    for (int c = 0; c < n; ++c) {
        line[std::size_t(c)].text = std::move(texts[c]);
    }
    emit dataChanged(index(row, 0), index(row, n - 1));
}

QColor FlexGridModel::backColor(int row, int col) const
{
    const Cell *cell = find(row, col);
    return cell && cell->style ? cell->style->back : QColor();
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
    at(row, m_cols - 1);
    Line &line = m_lines[std::size_t(row)];
    // Cells without a style share one new style; cells that shared a style
    // share its copy with the new colour.
    std::shared_ptr<Style> plain;
    std::shared_ptr<Style> before;
    std::shared_ptr<Style> after;
    for (int c = firstCol; c < m_cols; ++c) {
        std::shared_ptr<Style> &style = line[std::size_t(c)].style;
        if (!style) {
            if (!plain) {
                plain = std::make_shared<Style>();
                plain->fore = color;
            }
            style = plain;
        } else if (style == before) {
            style = after;
        } else if (style.use_count() == 1) {
            style->fore = color;
        } else {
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
    const Cell *cell = find(row, col);
    return cell && cell->style ? cell->style->fore : QColor();
}

void FlexGridModel::setForeColor(int row, int col, const QColor &color)
{
    styleAt(row, col).fore = color;
    changed(row, col);
}

bool FlexGridModel::bold(int row, int col) const
{
    const Cell *cell = find(row, col);
    return cell && cell->style && cell->style->font && cell->style->font->bold();
}

void FlexGridModel::setBold(int row, int col, bool bold)
{
    Style &style = styleAt(row, col);
    if (!style.font) {
        style.font = QFont();
    }
    style.font->setBold(bold);
    changed(row, col);
}

void FlexGridModel::clearCells()
{
    for (Line &line : m_lines) {
        line.clear();
    }
    if (!m_lines.empty() && m_cols > 0) {
        emit dataChanged(index(0, 0), index(int(m_lines.size()) - 1, m_cols - 1));
    }
}

void FlexGridModel::reorderRows(int first, const std::vector<int> &order)
{
    if (order.empty()) {
        return;
    }
    std::vector<Line> moved;
    moved.reserve(order.size());
    for (const int from : order) {
        moved.push_back(std::move(m_lines[std::size_t(first + from)]));
    }
    for (std::size_t i = 0; i < moved.size(); ++i) {
        m_lines[std::size_t(first) + i] = std::move(moved[i]);
    }
    if (m_cols > 0) {
        emit dataChanged(index(first, 0), index(first + int(order.size()) - 1, m_cols - 1));
    }
}

} // namespace forms
