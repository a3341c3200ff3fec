// The cells of a FlexGrid: text per cell, and colours and font only for the cells
// that were given one. A row holds no cells until one of them is written, and a
// cell's style is made on its first colour or font, so a list of thousands of
// rows costs one string per non-empty cell. A row's texts given as a list are
// kept as that list. Cells painted together share one style until one of them
// is given another.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace forms {

class FlexGridModel : public QAbstractTableModel
{
public:
    explicit FlexGridModel(QObject *parent = nullptr);
    ~FlexGridModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Shape: new rows and columns are empty, fewer drops the last ones.
    void setRowCount(int rows);
    void setColumnCount(int cols);
    void insertLine(int row);
    void removeLine(int row);

    // Cells; the position is the caller's to check.
    QString text(int row, int col) const;
    void setText(int row, int col, const QString &text);
    // The texts of a row's first cells, left to right, taken over from the list;
    // texts beyond the last column are dropped.
    void setLineTexts(int row, QStringList &&texts);
    // Invalid when the cell has no colour of its own; an invalid colour drops it.
    QColor backColor(int row, int col) const;
    void setBackColor(int row, int col, const QColor &color);
    QColor foreColor(int row, int col) const;
    void setForeColor(int row, int col, const QColor &color);
    // setForeColor of each cell of the row from firstCol to the last column;
    // the cells that had no style of their own share one.
    void setLineForeColor(int row, int firstCol, const QColor &color);
    bool bold(int row, int col) const;
    void setBold(int row, int col, bool bold);

    // Empties every cell and drops every colour and font.
    void clearCells();
    // Puts the rows first..first+order.size()-1 in the order given: row first+i
    // becomes the row that was first+order[i], with its colours and fonts.
    void reorderRows(int first, const std::vector<int> &order);

private:
    struct Style
    {
        QColor back;
        QColor fore;
        std::optional<QFont> font;
    };
    // A row's cells: the texts of its first cells (fewer than the columns when
    // the last ones were never written), and the styles of its cells, none
    // until one of them is given a style. Styles are shared between cells and
    // copied before a change.
    struct Line
    {
        QStringList texts;
        std::vector<std::shared_ptr<Style>> styles;
    };

    const QString *findText(int row, int col) const;
    const Style *findStyle(int row, int col) const;
    QString &textAt(int row, int col);
    std::vector<std::shared_ptr<Style>> &stylesOf(int row);
    Style &styleAt(int row, int col);
    void changed(int row, int col);

    std::vector<Line> m_lines;
    int m_cols = 0;
};

} // namespace forms
