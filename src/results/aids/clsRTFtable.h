// The table builder of a result text: rows, columns of set widths and empty
// cells, written as rich text at the caret of a rich-text box. The result
// window and the interpretation build window each keep one for their life.
#pragma once

#include <QString>
#include <QVariant>

#include <vector>

namespace richtext {
class RichTextBox;
}

class clsColumn
{
public:
    qint32 xWidth = 1600; // twips
};

class clsRow
{
};

class clsCell
{
public:
    QVariant Contents;
};

class clsRTFtable
{
public:
    clsRTFtable() = default;
    ~clsRTFtable();
    clsRTFtable(const clsRTFtable &) = delete;
    clsRTFtable &operator=(const clsRTFtable &) = delete;

    qint32 xLeft() const { return m_xLeft; }
    void setXLeft(qint32 twips) { m_xLeft = twips; }
    bool isCentered() const { return m_centered; }
    void setIsCentered(bool on) { m_centered = on; }

    // Writing a count drops every column (row) and its cells and makes the new
    // ones: columns 1600 twips wide, cells empty. Throws std::out_of_range for a
    // negative count.
    qint16 Rows() const { return m_rowCount; }
    void setRows(qint16 count);
    qint16 Columns() const { return m_columnCount; }
    void setColumns(qint16 count);

    // From 1; std::out_of_range outside the table.
    clsRow &Row(int row);
    clsColumn &Column(int column);
    clsCell &Cell(int row, int column);

    // The table as rich-text words: row definition, cell edges and the rows of
    // cells, between two paragraph marks.
    QString TableText() const;

    // Puts the table at the caret of box, in place of its selection; the rest of
    // the text is not touched. Nothing without rows or columns.
    void InsertTable(richtext::RichTextBox &box) const;

private:
    void ClearColumns();
    void ClearRows();
    void ClearCells();
    void BuildCells();

    qint32 m_xLeft = 36;
    bool m_centered = false;
    qint16 m_rowCount = 0;
    qint16 m_columnCount = 0;
    std::vector<clsRow> m_rows;
    std::vector<clsColumn> m_columns;
    std::vector<clsCell> m_cells; // row by row
};
