// The table builder of a result text.
#include "results/aids/clsRTFtable.h"

#include "platform/richtext/RichTextBox.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Cell text as rich text: the three characters that rich text reserves escaped,
// anything beyond ASCII as its Unicode number.
QString rtfEscapedTableText(const QString &text)
{
    QString out;
    for (const QChar ch : text) {
        if (ch == u'\\' || ch == u'{' || ch == u'}') {
            out += u'\\';
            out += ch;
        } else if (ch.unicode() > 0x7f) {
            out += u"\\u"_s + QString::number(static_cast<qint16>(ch.unicode())) + u'?';
        } else {
            out += ch;
        }
    }
    return out;
}

} // namespace

clsRTFtable::~clsRTFtable()
{
    // Cells go first because ClearCells does nothing once either count is 0.
    ClearCells();
    ClearColumns();
    ClearRows();
}

void clsRTFtable::setColumns(qint16 count)
{
    // Checked before anything is cleared, so a refused count leaves the table as it was.
    if (count < 0) {
        throw std::out_of_range("A table cannot have fewer than no columns.");
    }
    ClearColumns();
    m_columnCount = count;
    // Widths return to their default here, so a caller sets the count first and the widths
    // afterwards.
    m_columns.assign(static_cast<size_t>(count), clsColumn{});
    BuildCells();
}

void clsRTFtable::setRows(qint16 count)
{
    if (count < 0) {
        throw std::out_of_range("A table cannot have fewer than no rows.");
    }
    ClearRows();
    m_rowCount = count;
    m_rows.assign(static_cast<size_t>(count), clsRow{});
    BuildCells();
}

clsRow &clsRTFtable::Row(int row)
{
    if (row < 1 || row > m_rowCount) {
        throw std::out_of_range("The table has no such row.");
    }
    return m_rows[static_cast<size_t>(row - 1)];
}

clsColumn &clsRTFtable::Column(int column)
{
    if (column < 1 || column > m_columnCount) {
        throw std::out_of_range("The table has no such column.");
    }
    return m_columns[static_cast<size_t>(column - 1)];
}

clsCell &clsRTFtable::Cell(int row, int column)
{
    if (row < 1 || row > m_rowCount || column < 1 || column > m_columnCount
        || m_cells.size() != static_cast<size_t>(m_rowCount) * static_cast<size_t>(m_columnCount)) {
        throw std::out_of_range("The table has no such cell.");
    }
    // Cells lie row by row: with 3 columns, row 2, column 1 is entry (2 - 1) * 3 + 1 - 1 = 3.
    return m_cells[static_cast<size_t>((row - 1) * m_columnCount + column - 1)];
}

void clsRTFtable::ClearColumns()
{
    m_columns.clear();
    m_columnCount = 0;
}

void clsRTFtable::ClearRows()
{
    m_rows.clear();
    m_rowCount = 0;
}

void clsRTFtable::ClearCells()
{
    if (m_rowCount != 0 && m_columnCount != 0) {
        m_cells.clear();
    }
}

void clsRTFtable::BuildCells()
{
    // Cells need both counts, so whichever of setRows and setColumns comes second builds them.
    // While a count is 0, Cell refuses every index.
    if (m_rowCount != 0 && m_columnCount != 0) {
        ClearCells();
        m_cells.assign(static_cast<size_t>(m_rowCount) * static_cast<size_t>(m_columnCount),
                       clsCell{});
    }
}

QString clsRTFtable::TableText() const
{
    QString t = u"\\par \\trowd"_s;
    if (m_centered) {
        t += u"\\trqc"_s;
    }
    t += u"\\trgaph108\\trleft"_s + QString::number(m_xLeft);
    // Each \cellx names the right edge of a cell, not its width, so the widths add up: from a left
    // of 36, two columns of 1600 give 1636 and 3236. The sum is 64-bit so that large widths do not
    // overflow it.
    qint64 edge = m_xLeft;
    for (const clsColumn &column : m_columns) {
        edge += column.xWidth;
        t += u"\\cellx"_s + QString::number(edge);
    }
    t += u"\\pard"_s;
    // The row definition above is written once and stays in force for all the rows.
    for (int r = 0; r < m_rowCount; ++r) {
        t += u"\\intbl"_s;
        for (int c = 0; c < m_columnCount; ++c) {
            const clsCell &cell = m_cells[static_cast<size_t>(r * m_columnCount + c)];
            // The space ends the control word before it and does not become part of the cell's
            // text.
            t += u' ' + rtfEscapedTableText(cell.Contents.toString()) + u"\\cell"_s;
        }
        t += u"\\row\r\n"_s;
    }
    t += u"\\pard\r\n\\par\r\n"_s;
    return t;
}

void clsRTFtable::InsertTable(richtext::RichTextBox &box) const
{
    if (m_rowCount == 0 || m_columnCount == 0) {
        return;
    }
    // The table goes in through the box's caret only: the rest of the text, a
    // euro sign included, stays as it was.
    box.setSelRTF(u"{\\rtf1\\ansi\\ansicpg1252\\deff0 "_s + TableText() + u'}');
}
