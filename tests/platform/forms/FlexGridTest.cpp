// The grid: shape, cells, sizes in twips, rows added and removed, sorting,
// binding rows and the events windows handle.
#include "platform/forms/FlexGrid.h"

#include "platform/forms/Keys.h"
#include "platform/forms/Units.h"
#include "support/QtPrinters.h"

#include <QBrush>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>

#include <gtest/gtest.h>
#include <stdexcept>

using namespace forms;
using namespace Qt::StringLiterals;

namespace {

// The texts of one column's rows from the first non-fixed row down.
QStringList columnTexts(const FlexGrid &g, int col)
{
    QStringList out;
    // Starting at FixedRows leaves the heading out, so the lists in the tests hold data rows
    // alone, and a sort that moved the heading would show up in them.
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        out.append(g.TextMatrix(r, col));
    }
    return out;
}

// A grid with one fixed row and column, a heading and the given lines.
void fill(FlexGrid &g, const QStringList &lines)
{
    // The columns are set before any line is added, because AddItem drops the parts that lie
    // beyond the last column.
    g.setCols(3);
    // A new grid has two rows. Cutting it to one leaves just the heading, so the first added line
    // becomes row 1 and not row 2.
    g.setRows(1);
    g.setTextMatrix(0, 1, u"Code"_s);
    g.setTextMatrix(0, 2, u"Amount"_s);
    for (const auto &line : lines) {
        // Tabs separate the cells of a line. A line that starts with a tab leaves the fixed column
        // 0 blank, so "\tA" puts A in column 1.
        g.AddItem(line);
    }
}

// Out-of-range values are handled in two ways here: a shape that shrinks pulls the current cell
// and the fixed rows in with it, while a bad index given directly throws.
TEST(FlexGrid, StartsAsTheOriginalGridAndKeepsItsCurrentCellInside)
{
    FlexGrid g;
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), 2);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);

    g.setRows(10);
    g.setCols(5);
    g.setRow(9);
    g.setCol(4);
    // The current cell (9, 4) now lies outside a grid of 4 rows and 3 columns, so it moves to the
    // last cell left, (3, 2).
    g.setRows(4);
    g.setCols(3);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 2);
    // Five fixed rows do not fit into four rows. The setter refuses them and does not cut the
    // number down.
    EXPECT_THROW(g.setFixedRows(5), std::out_of_range);
    g.setRows(0);
    EXPECT_EQ(g.FixedRows(), 0) << "no fixed row beyond the rows";
    g.setRows(4);
    g.setFixedRows(1);
    // With 4 rows and 3 columns the valid indexes are 0 to 3 and 0 to 2, so row 4 here and column
    // 3 below are the first ones past the end.
    EXPECT_THROW(g.TextMatrix(4, 0), std::out_of_range);
    EXPECT_THROW(g.setTextMatrix(0, 3, u"x"_s), std::out_of_range);
    EXPECT_THROW(g.setRow(-1), std::out_of_range);
}

TEST(FlexGrid, CellsByPositionAndTheCurrentCell)
{
    FlexGrid g;
    g.setRows(3);
    g.setCols(3);
    g.setTextMatrix(0, 1, u"Heading"_s);
    EXPECT_EQ(g.TextMatrix(0, 1), u"Heading"_s);
    EXPECT_EQ(g.TextMatrix(2, 2), QString());

    g.setRow(2);
    g.setCol(1);
    g.setText(u"current"_s);
    EXPECT_EQ(g.TextMatrix(2, 1), u"current"_s);
    // An OLE colour holds red in its lowest byte, so 0xC0FFFF is red 255, green 255 and blue 192.
    // The value has to come back unchanged after the trip through QColor.
    g.setCellBackColor(fromOleColor(0xC0FFFF));
    g.setCellForeColor(Qt::red);
    g.setCellFontBold(true);
    EXPECT_EQ(toOleColor(g.CellBackColor()), 0xC0FFFF);
    EXPECT_EQ(g.CellForeColor(), QColor(Qt::red));
    EXPECT_TRUE(g.CellFontBold());

    g.setCol(2); // another cell keeps the grid's own colours
    // An invalid colour means that the cell has none of its own, which differs from a cell painted
    // in the grid's default colour.
    EXPECT_FALSE(g.CellBackColor().isValid());
    EXPECT_FALSE(g.CellFontBold());

    // A heading cell can be made current by code to format it.
    g.setRow(0);
    g.setCellFontBold(true);
    EXPECT_TRUE(g.CellFontBold());

    // Clear empties the heading texts as well as the data, so a window that clears its grid has to
    // write its headings again.
    g.Clear();
    EXPECT_EQ(g.TextMatrix(0, 1), QString());
    EXPECT_EQ(g.TextMatrix(2, 1), QString());
    g.setRow(2);
    g.setCol(1);
    EXPECT_FALSE(g.CellBackColor().isValid()) << "Clear drops the cells' colours";
    EXPECT_EQ(g.Rows(), 3) << "Clear keeps the shape";
    EXPECT_EQ(g.Cols(), 3);
}

// A whole row written at once reads back as cell-by-cell writes do; it keeps
// the colours of its cells and the texts of the cells it does not reach.
TEST(FlexGrid, RowTextsAtOnce)
{
    FlexGrid g;
    g.setRows(3);
    g.setCols(4);
    g.setTextMatrix(1, 3, u"kept"_s);
    // This overload names its cell, so it paints without moving the current cell or raising cell
    // events.
    g.setCellBackColor(1, 1, Qt::yellow);
    // Three texts for four columns: columns 0 to 2 are written, and column 3 lies past the end of
    // the list and keeps "kept".
    g.setRowTexts(1, {u"a"_s, u""_s, u"c"_s});
    EXPECT_EQ(g.TextMatrix(1, 0), u"a"_s);
    EXPECT_EQ(g.TextMatrix(1, 1), QString());
    EXPECT_EQ(g.TextMatrix(1, 2), u"c"_s);
    EXPECT_EQ(g.TextMatrix(1, 3), u"kept"_s);
    EXPECT_EQ(g.CellBackColor(1, 1), QColor(Qt::yellow));
    // The view draws from the model, so the text is read there too and not just through the grid's
    // own accessor.
    EXPECT_EQ(g.model()->data(g.model()->index(1, 2)).toString(), u"c"_s);
    EXPECT_EQ(g.TextMatrix(2, 0), QString()) << "other rows are untouched";

    // An empty list is allowed and changes nothing, even though the row index is still given.
    g.setRowTexts(2, {});
    EXPECT_EQ(g.TextMatrix(2, 0), QString());
    EXPECT_THROW(g.setRowTexts(3, {u"x"_s}), std::out_of_range);
    // Five texts for four columns are refused as a whole, whereas AddItem quietly drops the
    // surplus. The length has to be checked before the first cell is written, or "1" would be left
    // in cell (0, 0).
    EXPECT_THROW(g.setRowTexts(0, {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}), std::out_of_range);
    EXPECT_EQ(g.TextMatrix(0, 0), QString()) << "a refused row writes nothing";
}

// A row painted at once reads back as cell-by-cell painting does, and its cells
// stay apart: a cell given another colour or font later changes alone.
TEST(FlexGrid, RowForeColorAtOnce)
{
    FlexGrid g;
    g.setRows(3);
    g.setCols(5);
    g.setCellBackColor(1, 3, Qt::yellow);
    // The arguments are the row, the first column and the colour. Painting runs from that column
    // to the last one, here columns 1 to 4.
    g.setRowForeColor(1, 1, Qt::red);
    EXPECT_FALSE(g.CellForeColor(1, 0).isValid()) << "cells before the first one keep theirs";
    for (int c = 1; c < 5; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(g.CellForeColor(1, c), QColor(Qt::red));
        // The model hands the colour to the view as a brush, so the value that is drawn is checked
        // as well.
        EXPECT_EQ(g.model()->data(g.model()->index(1, c), Qt::ForegroundRole).value<QBrush>(),
                  QBrush(Qt::red));
    }
    EXPECT_EQ(g.CellBackColor(1, 3), QColor(Qt::yellow)) << "a cell's other colour stays";
    EXPECT_FALSE(g.CellForeColor(2, 1).isValid()) << "other rows are untouched";

    // From here single cells of the painted row are changed, one attribute at a time. The checks
    // that follow look at their neighbours, which must not pick up the change.
    g.setCellForeColor(1, 2, Qt::blue);
    g.setCellBackColor(1, 4, Qt::green);
    g.setRow(1);
    g.setCol(1);
    // Bold has no row and column here: it goes to the current cell, which the two lines above set
    // to (1, 1).
    g.setCellFontBold(true);
    EXPECT_EQ(g.CellForeColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(g.CellForeColor(1, 2), QColor(Qt::blue));
    EXPECT_EQ(g.CellForeColor(1, 4), QColor(Qt::red));
    EXPECT_FALSE(g.CellBackColor(1, 2).isValid()) << "the green went to its own cell only";
    EXPECT_EQ(g.CellBackColor(1, 4), QColor(Qt::green));
    // Column 2 answers with no font at all, so the bold given to column 1 has not spread along the
    // row.
    EXPECT_FALSE(g.model()->data(g.model()->index(1, 2), Qt::FontRole).isValid());

    // Painted again: every cell takes the new colour and keeps the rest.
    g.setRowForeColor(1, 1, Qt::darkGreen);
    for (int c = 1; c < 5; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(g.CellForeColor(1, c), QColor(Qt::darkGreen));
    }
    EXPECT_EQ(g.CellBackColor(1, 3), QColor(Qt::yellow));
    EXPECT_EQ(g.CellBackColor(1, 4), QColor(Qt::green));
    // The current cell is still (1, 1), so this reads the bold set before the second painting.
    EXPECT_TRUE(g.CellFontBold());
    // An invalid colour takes the text colour away again and touches nothing else; the yellow
    // background stays.
    g.setRowForeColor(1, 1, QColor());
    EXPECT_FALSE(g.CellForeColor(1, 3).isValid()) << "an invalid colour resets the row";
    EXPECT_EQ(g.CellBackColor(1, 3), QColor(Qt::yellow));

    // Column 4 is the last one, so this paints a single cell.
    g.setRowForeColor(2, 4, Qt::red);
    EXPECT_EQ(g.CellForeColor(2, 4), QColor(Qt::red));
    EXPECT_FALSE(g.CellForeColor(2, 3).isValid());
    EXPECT_THROW(g.setRowForeColor(3, 1, Qt::red), std::out_of_range);
    // Five columns end at index 4, so a first column of 5 is refused and not taken as an empty
    // range.
    EXPECT_THROW(g.setRowForeColor(1, 5, Qt::red), std::out_of_range);
}

TEST(FlexGrid, WidthsAreInTwips)
{
    FlexGrid g;
    // A twip is 1/1440 inch, so at 96 DPI one pixel is 15 twips. At another resolution the pixel
    // counts below would not hold, hence the assertion.
    ASSERT_EQ(g.logicalDpiX(), 96) << "the cases below are worked out at 96 DPI";
    g.setCols(6);
    struct Case
    {
        const char *name = nullptr;
        int twips = 0;
        int pixels = 0;
        int readBack = 0;
    };
    // Widths are kept in whole pixels, so a value may read back changed: 4000 / 15 is 266.67,
    // which rounds to 267 pixels and reads back as 4005, and 200 / 15 is 13.33, giving 13 pixels
    // and 195. A pixel count of -1 in this table marks a hidden column.
    const Case cases[] = {
        {"1500 twips, 100 pixels", 1500, 100, 1500},
        {"4000 twips round to 267 pixels", 4000, 267, 4005},
        {"200 twips (a marker column)", 200, 13, 195},
        {"0 hides the column", 0, -1, 0},
        {"-1 restores the default 960", -1, 64, 960},
    };
    // The cases share one grid and run in order. The last one follows the hidden column, so it
    // also shows that restoring the default brings the column back into view.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        g.setColWidth(1, c.twips);
        EXPECT_EQ(g.ColWidth(1), c.readBack);
        if (c.pixels < 0) {
            EXPECT_TRUE(g.isColumnHidden(1));
        } else {
            EXPECT_FALSE(g.isColumnHidden(1));
            EXPECT_EQ(g.columnWidth(1), c.pixels);
        }
    }
    EXPECT_EQ(twipsToPixels(1440, &g), 96);
    // The opposite direction: 1440 / 96 gives 15 twips for one pixel.
    EXPECT_EQ(pixelsToTwips(1, &g), 15);
}

TEST(FlexGrid, ColumnAlignment)
{
    FlexGrid g;
    g.setCols(3);
    g.setRows(3);
    // The thousands comma must not stop the text from counting as a number. The heading "12"
    // written below is a number too, yet it has to stay left.
    g.setTextMatrix(1, 1, u"1,250.50"_s);
    g.setTextMatrix(2, 1, u"CT SCAN"_s);
    g.setTextMatrix(0, 1, u"12"_s);
    struct Case
    {
        const char *name = nullptr;
        int alignment = 0;
        int row = 0;
        Qt::Alignment expected;
    };
    const Case cases[] = {
        {"general: a number right", flexAlignGeneral, 1, Qt::AlignRight | Qt::AlignVCenter},
        {"general: text left", flexAlignGeneral, 2, Qt::AlignLeft | Qt::AlignVCenter},
        {"heading cells stay left", flexAlignRightCenter, 0, Qt::AlignLeft | Qt::AlignVCenter},
        {"centre centre", flexAlignCenterCenter, 2, Qt::AlignHCenter | Qt::AlignVCenter},
        {"right bottom", flexAlignRightBottom, 2, Qt::AlignRight | Qt::AlignBottom},
        {"left top", flexAlignLeftTop, 1, Qt::AlignLeft | Qt::AlignTop},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        g.setColAlignment(1, c.alignment);
        EXPECT_EQ(g.ColAlignment(1), c.alignment);
        // Asked for one cell and not for the column, because general alignment depends on the text
        // and heading rows do not follow the column's setting.
        EXPECT_EQ(g.cellAlignment(c.row, 1), c.expected);
    }
    // The added columns must not take over the alignment that the last case left on column 1.
    g.setCols(5);
    EXPECT_EQ(g.ColAlignment(4), flexAlignGeneral) << "a new column starts general";
}

TEST(FlexGrid, AddItemAndRemoveItem)
{
    FlexGrid g;
    fill(g, {u"\tXR01\t100"_s, u"\tCT02\t200"_s});
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(columnTexts(g, 1), (QStringList{u"XR01"_s, u"CT02"_s}));

    // The index is the row the new line will have, so US03 becomes row 1 and the others move down.
    // Its fourth part has no column and is dropped.
    g.AddItem(u"\tUS03\t300\tbeyond the last column"_s, 1); // before row 1
    EXPECT_EQ(columnTexts(g, 1), (QStringList{u"US03"_s, u"XR01"_s, u"CT02"_s}));
    EXPECT_EQ(g.TextMatrix(1, 2), u"300"_s);

    g.AddItem(u"marker only"_s); // fewer parts than columns
    EXPECT_EQ(g.TextMatrix(4, 0), u"marker only"_s);
    EXPECT_EQ(g.TextMatrix(4, 1), QString());

    // Row 2 is XR01 by now. The last row left is the one holding just a marker, so its Code cell
    // reads as empty.
    g.RemoveItem(2);
    EXPECT_EQ(columnTexts(g, 1), (QStringList{u"US03"_s, u"CT02"_s, QString()}));
    // Four rows are left, so 9 is out of range both for removing and for inserting.
    EXPECT_THROW(g.RemoveItem(9), std::out_of_range);
    EXPECT_THROW(g.AddItem(u"x"_s, 9), std::out_of_range);
    EXPECT_EQ(g.TextMatrix(0, 1), u"Code"_s) << "the heading row is untouched";
}

TEST(FlexGrid, RemovingRowsAboveTheCurrentOneKeepsItsData)
{
    FlexGrid g;
    fill(g, {u"\tA"_s, u"\tB"_s, u"\tC"_s});
    g.setRow(3);
    // C was in row 3 and moves up to row 2. The current row number follows it, so code that
    // removes rows goes on working on the same record.
    g.RemoveItem(1);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.TextMatrix(g.Row(), 1), u"C"_s);
    // The same holds for a line inserted above: C goes back to row 3 and the current row goes with
    // it.
    g.AddItem(u"\tZ"_s, 1);
    EXPECT_EQ(g.TextMatrix(g.Row(), 1), u"C"_s);
}

// Removing rows around the current one: which row is current afterwards, and
// no cell events, since the user moved nothing.
TEST(FlexGrid, RemovingRowsLeavesTheCurrentRowInTheData)
{
    struct Case
    {
        const char *name = nullptr;
        int current = 0;
        int removed = 0;
        int row = 0;
        QString text;
    };
    // Four data rows, A to D, stand in rows 1 to 4. Removing the current row 2 brings C up into
    // it; removing the current row 4 leaves row 3 as the last one, which is C.
    const Case cases[] = {
        {"the current row: the one below takes its place", 2, 2, 2, u"C"_s},
        {"the first data row, current: never the heading", 1, 1, 1, u"B"_s},
        {"the last row, current: the new last row", 4, 4, 3, u"C"_s},
        {"a row above: the current row keeps its data", 3, 1, 2, u"C"_s},
        {"a row below: nothing moves", 2, 4, 2, u"B"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FlexGrid g;
        fill(g, {u"\tA"_s, u"\tB"_s, u"\tC"_s, u"\tD"_s});
        g.setRow(c.current);
        g.setCol(1);
        int events = 0;
        // Connected after the current cell is set, so the moves made while preparing the case are
        // not counted.
        QObject::connect(&g, &FlexGrid::EnterCell, [&] { ++events; });
        QObject::connect(&g, &FlexGrid::LeaveCell, [&] { ++events; });
        g.RemoveItem(c.removed);
        EXPECT_EQ(g.Row(), c.row);
        EXPECT_EQ(g.RowSel(), c.row);
        EXPECT_EQ(g.Text(), c.text);
        // The grid's Row and the view's current index are asked separately, since a removal has to
        // leave the two in step.
        EXPECT_EQ(g.currentIndex().row(), c.row) << "the view shows the same current cell";
        EXPECT_EQ(events, 0);
    }
}

TEST(FlexGrid, SortOrders)
{
    // The lines mix numbers, words, a blank and a number with a comma, so that ordering by value,
    // by character code and without regard to case each gives a different result.
    const QStringList lines
        = {u"\t10"_s, u"\tabc"_s, u"\t9"_s, u"\t"_s, u"\t100"_s, u"\tAbd"_s, u"\t1,000"_s};
    struct Case
    {
        const char *name = nullptr;
        int order = 0;
        QStringList expected;
    };
    // By value "1,000" is the largest number; as a string it comes before "10", because the comma
    // has a lower code than 0. "Abd" precedes "abc" by code, as A is below a, but follows it when
    // case is ignored. In the numeric orders abc, the blank and Abd all count as 0 and keep their
    // added order, descending too.
    const Case cases[] = {
        {"generic ascending: blanks, numbers by value, then text",
         flexSortGenericAscending,
         {u""_s, u"9"_s, u"10"_s, u"100"_s, u"1,000"_s, u"abc"_s, u"Abd"_s}},
        {"generic descending",
         flexSortGenericDescending,
         {u"Abd"_s, u"abc"_s, u"1,000"_s, u"100"_s, u"10"_s, u"9"_s, u""_s}},
        {"numeric ascending: text counts as 0, ties keep their order",
         flexSortNumericAscending,
         {u"abc"_s, u""_s, u"Abd"_s, u"9"_s, u"10"_s, u"100"_s, u"1,000"_s}},
        {"numeric descending",
         flexSortNumericDescending,
         {u"1,000"_s, u"100"_s, u"10"_s, u"9"_s, u"abc"_s, u""_s, u"Abd"_s}},
        {"string ascending: by character codes",
         flexSortStringAscending,
         {u""_s, u"1,000"_s, u"10"_s, u"100"_s, u"9"_s, u"Abd"_s, u"abc"_s}},
        {"string, any case, ascending",
         flexSortStringNoCaseAscending,
         {u""_s, u"1,000"_s, u"10"_s, u"100"_s, u"9"_s, u"abc"_s, u"Abd"_s}},
        {"string, any case, descending",
         flexSortStringNoCaseDescending,
         {u"Abd"_s, u"abc"_s, u"9"_s, u"100"_s, u"10"_s, u"1,000"_s, u""_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FlexGrid g;
        fill(g, lines);
        // As the list windows sort: the column selected, current row the heading.
        g.setCol(1);
        g.setColSel(1);
        // With the current row in the heading the sort covers all data rows. A range of data rows
        // would limit it, as the next test shows.
        g.setRow(0);
        g.setRowSel(0);
        // Assigning the order sorts the rows there and then; no further call is needed.
        g.setSort(c.order);
        EXPECT_EQ(columnTexts(g, 1), c.expected);
        EXPECT_EQ(g.TextMatrix(0, 1), u"Code"_s);
    }
}

TEST(FlexGrid, SortMovesWholeRowsAndHonoursASelectedRange)
{
    FlexGrid g;
    fill(g, {u"m1\tC\t3"_s, u"m2\tA\t1"_s, u"m3\tB\t2"_s, u"m4\tA\t0"_s});
    g.setRow(2);
    g.setCol(1);
    g.setCellBackColor(Qt::yellow); // row "A 1"

    g.setCol(1);
    // Col to ColSel are the sort keys from left to right. Both A rows tie on Code, so Amount
    // decides: m4 with 0 goes before m2 with 1, although m2 was added first.
    g.setColSel(2); // by Code, then Amount
    g.setRow(0);
    g.setSort(flexSortGenericAscending);
    EXPECT_EQ(columnTexts(g, 0), (QStringList{u"m4"_s, u"m2"_s, u"m3"_s, u"m1"_s}));
    EXPECT_EQ(columnTexts(g, 2), (QStringList{u"0"_s, u"1"_s, u"2"_s, u"3"_s}));
    g.setRow(2);
    g.setCol(1);
    EXPECT_EQ(g.CellBackColor(), QColor(Qt::yellow)) << "the colour went with its row";

    // Rows 2 to 3 only.
    g.setCol(2);
    g.setRow(2);
    // Rows 2 and 3 now hold m2 with 1 and m3 with 2. Sorting them by Amount, descending, swaps the
    // two, while m4 above and m1 below stay where they are.
    g.setRowSel(3);
    g.setSort(flexSortNumericDescending);
    EXPECT_EQ(columnTexts(g, 0), (QStringList{u"m4"_s, u"m3"_s, u"m2"_s, u"m1"_s}));
}

TEST(FlexGrid, BindShowsRowsUnderTheirFieldNames)
{
    db::RowsBuilder b({u"RequestNum"_s, u"PatientName"_s, u"Amount"_s});
    b.add({u"R-1"_s, u"DELA CRUZ, JUAN"_s, 250.5});
    // A null name, to be shown as an empty cell and not as some word for null.
    b.add({u"R-2"_s, QVariant(), 0});
    FlexGrid g;
    // The width and the current cell are set before binding to show what bind keeps and what it
    // resets: the width stays, and the current cell goes from column 0 to the first cell that is
    // not fixed.
    g.setColWidth(1, 1500);
    g.setRow(1);
    g.setCol(0);
    g.bind(b.rows());
    // Three fields and the fixed column make 4 columns, and two records and the heading make 3
    // rows. Field n is therefore found in column n, counted from 1.
    EXPECT_EQ(g.Cols(), 4);
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(0, 0), QString());
    EXPECT_EQ(g.TextMatrix(0, 1), u"RequestNum"_s);
    EXPECT_EQ(g.TextMatrix(0, 3), u"Amount"_s);
    EXPECT_EQ(g.TextMatrix(1, 2), u"DELA CRUZ, JUAN"_s);
    EXPECT_EQ(g.TextMatrix(1, 3), u"250.5"_s);
    EXPECT_EQ(g.TextMatrix(2, 2), QString()) << "null shows empty";
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.ColWidth(1), 1500) << "widths stay";

    // Binding no rows leaves the heading and one blank data row. The columns stay, so the grid
    // keeps its shape while a list is empty.
    g.bind({});
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), 4);
    EXPECT_EQ(g.TextMatrix(1, 1), QString());
}

TEST(FlexGrid, MovingTheCurrentCellRaisesItsEvents)
{
    FlexGrid g;
    fill(g, {u"\tA"_s, u"\tB"_s});
    g.setRow(1);
    QStringList events;
    // The handlers note the row as they run, which fixes the order: LeaveCell comes while Row is
    // still the old one, EnterCell after it has changed.
    QObject::connect(
        &g, &FlexGrid::LeaveCell, [&] { events << u"leave "_s + QString::number(g.Row()); });
    QObject::connect(
        &g, &FlexGrid::EnterCell, [&] { events << u"enter "_s + QString::number(g.Row()); });
    QObject::connect(&g, &FlexGrid::RowColChange, [&] { events << u"change"_s; });
    g.setRow(2);
    g.setRow(2); // no move, no events
    EXPECT_EQ(events, (QStringList{u"leave 1"_s, u"enter 2"_s, u"change"_s}));
    // Moving the current cell also draws the selection in to it; otherwise a later sort would work
    // on a range nobody chose.
    EXPECT_EQ(g.RowSel(), 2);
}

// Grid shown with a known size, for the mouse and scrolling cases.
class ShownGrid : public ::testing::Test
{
protected:
    ShownGrid()
    {
        // The fixed size together with the 50 rows below gives the scrolling cases rows that lie
        // out of view.
        g.resize(400, 200);
        g.setCols(3);
        g.setRows(1);
        g.setTextMatrix(0, 1, u"Code"_s);
        // The text in column 1 is the row's own number, so a cell tells where it belongs.
        for (int i = 1; i <= 50; ++i) {
            g.AddItem(u"\t"_s + QString::number(i));
        }
        g.show();
        // Handles the events that showing the grid has posted, so that its geometry is settled
        // before a test asks for cell positions.
        QCoreApplication::processEvents();
    }

    // Sends a press and a release at the centre of a cell.
    void clickCell(int row, int col)
    {
        // The fixed rows are drawn by a table view that is a child of the grid. A heading click
        // has to go to that view, and the position has to come from the same view as the viewport
        // that gets the event.
        const bool fixedRow = row < g.FixedRows();
        QAbstractItemView *view = fixedRow ? g.findChild<QTableView *>() : &g;
        QWidget *vp = view->viewport();
        const QPoint at = view->visualRect(g.model()->index(row, col)).center();
        QMouseEvent press(QEvent::MouseButtonPress,
                          at,
                          vp->mapToGlobal(at),
                          Qt::LeftButton,
                          Qt::LeftButton,
                          Qt::NoModifier);
        // sendEvent delivers at once, so the grid's handlers have run by the time clickCell
        // returns.
        QCoreApplication::sendEvent(vp, &press);
        // On release the left button is the one that changed, but no button is held any more, so
        // the two button arguments differ here.
        QMouseEvent release(QEvent::MouseButtonRelease,
                            at,
                            vp->mapToGlobal(at),
                            Qt::LeftButton,
                            Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(vp, &release);
    }

    FlexGrid g;
};

TEST_F(ShownGrid, AHeadingClickReportsTheCellButKeepsTheCurrentOne)
{
    // The current cell is placed before the handlers are connected, so this move does not appear
    // in the list.
    g.setRow(5);
    g.setCol(1);
    QStringList events;
    QObject::connect(&g, &FlexGrid::MouseUp, [&](int button, int, int, int) {
        // MouseRow and MouseCol give the cell under the mouse, which for a heading is not the
        // current one. "up 1 0 2" means button 1, row 0, column 2.
        events << u"up "_s + QString::number(button) + u' ' + QString::number(g.MouseRow()) + u' '
                      + QString::number(g.MouseCol());
    });
    QObject::connect(&g, &FlexGrid::Click, [&] { events << u"click"_s; });
    QObject::connect(&g, &FlexGrid::EnterCell, [&] { events << u"enter"_s; });

    clickCell(0, 2);
    EXPECT_EQ(events, (QStringList{u"up 1 0 2"_s, u"click"_s}));
    EXPECT_EQ(g.Row(), 5);
    EXPECT_EQ(g.Col(), 1);

    events.clear();
    clickCell(3, 2);
    // On a data cell the current cell moves first, so a MouseUp or Click handler already finds the
    // clicked row in Row.
    EXPECT_EQ(events, (QStringList{u"enter"_s, u"up 1 3 2"_s, u"click"_s}));
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 2);
}

TEST_F(ShownGrid, TheHeadingStaysInViewWhileRowsScroll)
{
    // TopRow counts the fixed row as well, so an unscrolled grid answers 1 and not 0.
    EXPECT_EQ(g.TopRow(), 1);
    g.setTopRow(30);
    EXPECT_EQ(g.TopRow(), 30);
    auto *frozen = g.findChild<QTableView *>();
    ASSERT_NE(frozen, nullptr);
    EXPECT_TRUE(frozen->isVisible());
    EXPECT_EQ(frozen->rowAt(1), 0) << "the fixed row is drawn at the top";
    // The heading view covers the top of the grid, so the top row is the one seen below it and not
    // the one at position 0.
    EXPECT_EQ(g.rowAt(frozen->height() + 1), 30) << "row 30 just below it";

    // Moving up by keys into the rows under the heading scrolls them into view.
    g.setRow(30);
    // Row 30 is the top row, so Up leads to row 29, which lies behind the heading until the grid
    // scrolls.
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(&g, &up);
    EXPECT_EQ(g.Row(), 29);
    EXPECT_LE(g.TopRow(), 29);
    EXPECT_EQ(frozen->rowAt(1), 0) << "moving the current cell leaves the heading in place";
    // Selecting whole rows and jumping back to the first data row must not move the heading view
    // either.
    g.setSelectionMode(flexSelectionByRow);
    g.setRow(1);
    EXPECT_EQ(frozen->rowAt(1), 0);
}

TEST_F(ShownGrid, KeysReachTheWindowAndNeverEnterTheFixedCells)
{
    QList<int> seen;
    // KeyCode comes by reference. Setting it to 0 makes the grid ignore the key, which this
    // handler does for Down and for no other key.
    QObject::connect(&g, &FlexGrid::KeyDown, [&](int &KeyCode, int) {
        seen << KeyCode;
        if (KeyCode == vbKeyDown) {
            KeyCode = 0;
        }
    });
    g.setRow(1);
    g.setCol(1);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(&g, &down);
    EXPECT_EQ(g.Row(), 1) << "the handler dropped the key";
    // From cell (1, 1), Up would lead into the heading and Left into the fixed column. The handler
    // lets both through, so it is the grid itself that stops them.
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(&g, &up);
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QCoreApplication::sendEvent(&g, &left);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);
    // The dropped Down is in the list too: the handler hears of a key before the grid acts on it.
    EXPECT_EQ(seen, (QList<int>{vbKeyDown, vbKeyUp, vbKeyLeft}));
}

} // namespace
