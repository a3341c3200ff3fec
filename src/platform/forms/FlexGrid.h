// forms::FlexGrid: the list and entry grid of the windows, a QTableView over a
// model of its own (FlexGridModel), with the members the windows use under their
// original names. Fixed rows and
// columns are real cells of the grid (TextMatrix(0, c) is a heading), drawn
// grey like headings; fixed rows stay in view while the rows below scroll.
// Sizes are in twips. Cells are text only and not editable in place.
#pragma once

#include "platform/db/Row.h"

#include <QColor>
#include <QTableView>

namespace forms {

class FlexGridModel;

// Sort orders for setSort.
inline constexpr int flexSortNone = 0;
inline constexpr int flexSortGenericAscending = 1; // numbers as numbers, else text (any case)
inline constexpr int flexSortGenericDescending = 2;
inline constexpr int flexSortNumericAscending = 3; // text that is no number counts as 0
inline constexpr int flexSortNumericDescending = 4;
inline constexpr int flexSortStringNoCaseAscending = 5;
inline constexpr int flexSortStringNoCaseDescending = 6;
inline constexpr int flexSortStringAscending = 7;
inline constexpr int flexSortStringDescending = 8;

// Column alignments for setColAlignment.
inline constexpr int flexAlignLeftTop = 0;
inline constexpr int flexAlignLeftCenter = 1;
inline constexpr int flexAlignLeftBottom = 2;
inline constexpr int flexAlignCenterTop = 3;
inline constexpr int flexAlignCenterCenter = 4;
inline constexpr int flexAlignCenterBottom = 5;
inline constexpr int flexAlignRightTop = 6;
inline constexpr int flexAlignRightCenter = 7;
inline constexpr int flexAlignRightBottom = 8;
inline constexpr int flexAlignGeneral = 9; // numbers right, text left (the default)

// Selection modes for setSelectionMode.
inline constexpr int flexSelectionFree = 0;
inline constexpr int flexSelectionByRow = 1;
inline constexpr int flexSelectionByColumn = 2;

// Mouse buttons of MouseDown and MouseUp.
inline constexpr int vbLeftButton = 1;
inline constexpr int vbRightButton = 2;
inline constexpr int vbMiddleButton = 4;

class FlexGrid : public QTableView
{
    Q_OBJECT
public:
    explicit FlexGrid(QWidget *parent = nullptr);
    ~FlexGrid() override;

    // Shape. New rows and columns are empty; fewer drops the last ones (and the
    // fixed ones beyond the new count). The current cell moves into the grid when
    // it falls outside.
    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int rows);
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int cols);

    // Cell text by position. Throws std::out_of_range for a cell outside the grid
    // (the original raised "Subscript out of range").
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    // A whole row's texts at once, from column 0 on: setTextMatrix for each, for
    // lists filled in bulk. Texts beyond the last column are an error as there.
    void setRowTexts(int row, QStringList texts);

    // The current cell and the other corner of the selection. Setting Row or Col
    // also sets RowSel or ColSel to it, and moving the current cell raises
    // LeaveCell, EnterCell and RowColChange. Out-of-range values throw
    // std::out_of_range.
    int Row() const { return m_row; }
    void setRow(int row);
    int Col() const { return m_col; }
    void setCol(int col);
    int RowSel() const { return m_rowSel; }
    void setRowSel(int row);
    int ColSel() const { return m_colSel; }
    void setColSel(int col);

    // Of the current cell.
    QString Text() const;
    void setText(const QString &text);
    // Invalid when the cell has the grid's own colour; an invalid colour resets it.
    QColor CellBackColor() const;
    void setCellBackColor(const QColor &color);
    QColor CellForeColor() const;
    void setCellForeColor(const QColor &color);
    bool CellFontBold() const;
    void setCellFontBold(bool bold);
    // The same of any cell, leaving the current cell where it is (for painting
    // many rows). Out-of-range cells throw std::out_of_range.
    QColor CellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor &color);
    QColor CellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor &color);
    // setCellForeColor of each cell of the row from firstCol to the last column,
    // at the cost of one cell (for painting whole rows of long lists).
    void setRowForeColor(int row, int firstCol, const QColor &color);
    // The current cell's place in twips, from the grid's top-left corner (for a
    // control laid over the cell).
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;

    // Column width in twips; 0 hides the column, -1 restores the default width.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);
    // flexAlign* of the column's non-fixed cells.
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    // How the cell's text is drawn: fixed cells left, others by their column's
    // alignment (flexAlignGeneral: numbers right, text left).
    Qt::Alignment cellAlignment(int row, int col) const;

    // Adds a row whose cells, from column 0, are the tab-separated parts of item;
    // at the end, or before row index. Throws std::out_of_range for an index
    // beyond the end.
    void AddItem(const QString &item, int index = -1);
    // Removes the row. The current row number stays, so the row that followed
    // becomes current when the current one is removed (the new last row when it
    // was the last). Throws std::out_of_range for a row outside the grid.
    void RemoveItem(int index);
    // Empties every cell (fixed ones too) and drops the cells' colours and fonts;
    // rows, columns and widths stay.
    void Clear();

    // The first non-fixed row in view.
    int TopRow() const;
    void setTopRow(int row);

    // Sorts by the columns from Col to ColSel (left one first), the rows from Row
    // to RowSel when they are two or more non-fixed rows, else every non-fixed
    // row. Rows move whole, with their colours. The sort is stable.
    void setSort(int order);

    int SelectionMode() const { return m_selectionMode; }
    void setSelectionMode(int mode);
    // Off: the grid does not repaint (while many cells change).
    bool Redraw() const { return updatesEnabled(); }
    void setRedraw(bool on) { setUpdatesEnabled(on); }

    // The cell under the mouse at the last mouse event (-1 outside the cells).
    int MouseRow() const { return m_mouseRow; }
    int MouseCol() const { return m_mouseCol; }

    // Shows a result: one column per field after the fixed columns, the field
    // names in row 0, one row per result row after the fixed rows, values as
    // text (null empty). No rows leaves the columns as they are and one empty
    // row. The current cell goes to the first non-fixed cell. Widths stay.
    void bind(const db::Rows &rows);

signals:
    void Click();
    void DblClick();
    void EnterCell();
    void LeaveCell();
    void RowColChange();
    void SelChange();
    // Set KeyCode or KeyAscii to 0 to drop the key.
    void KeyDown(int &KeyCode, int Shift);
    void KeyPress(int &KeyAscii);
    // x and y in twips from the grid's top-left corner.
    void MouseDown(int Button, int Shift, int x, int y);
    void MouseUp(int Button, int Shift, int x, int y);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void updateGeometries() override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected,
                          const QItemSelection &deselected) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

private:
    friend class FlexDelegate;
    bool isFixed(int row, int col) const { return row < m_fixedRows || col < m_fixedCols; }
    int rowCount() const;
    int columnCount() const;
    void checkCell(int row, int col) const;
    void moveCurrent(int row, int col);
    void syncView();
    void clampCurrent();
    void syncFrozenColumns();
    void updateFrozenGeometry();
    int defaultColumnPixels() const;

    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_row = 0;
    int m_col = 0;
    int m_rowSel = 0;
    int m_colSel = 0;
    int m_selectionMode = flexSelectionFree;
    int m_mouseRow = -1;
    int m_mouseCol = -1;
    bool m_syncing = false;
    bool m_afterDoubleClick = false;
    QList<int> m_alignments; // per column
    FlexGridModel *m_model = nullptr;
    QTableView *m_frozen = nullptr;
};

} // namespace forms
