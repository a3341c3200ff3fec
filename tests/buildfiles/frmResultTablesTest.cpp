// The quantitative result table: the stored rows under their headings, the
// yellow entry box laid over the cell entered, typing that changes the screen
// only, and a reopening that shows the table as stored.
#include "buildfiles/frmResultTables.h"

#include "BuildListsFixture.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace {

// Drives the quantitative result window against a test database and checks that its entry box
// changes the grid on screen while the stored rows stay as they were. The fixture seeds two
// records, reads a grid line back as a list, and works out where a cell lies in the window so the
// box can be compared with it. Each window must be loaded before its grid is read. The position
// test also shows the window first.
class frmResultTablesTest : public buildliststest::BuildListsTest
{
protected:
    void addRows()
    {
        // The second record stores empty text in Val and Values2, so the entry box can be tested
        // on a blank cell: Values2 of that record is grid row 2, column 4.
        db().execute(u"INSERT INTO radiology.tbResultQuantitativeMeasurements (ResultCaption,"
                     u" Val, Normal, RESULtCAPTION2, Values2, Normal2) VALUES"
                     u" ('Aortic root', '3.1', '2.0 - 3.7 cm', 'Left atrium', '3.5', '1.9 - 4.0 cm'),"
                     u" ('Ejection fraction', '', '55 - 75 %', 'E/A ratio', '', '0.8 - 2.0')"_s);
    }
    static QStringList row(const forms::FlexGrid &grid, int r)
    {
        QStringList out;
        for (int c = 0; c < grid.Cols(); ++c) {
            out << grid.TextMatrix(r, c);
        }
        return out;
    }
    // The cell's place in the window, as the grid draws it.
    static QRect cellInWindow(const frmResultTables &w, int r, int c)
    {
        // visualRect answers in viewport coordinates, so the corner is mapped to the window before
        // it can be compared with the box's geometry. The size needs no mapping.
        const QRect cell = w.grdTable->visualRect(w.grdTable->model()->index(r, c));
        return {w.grdTable->viewport()->mapTo(&w, cell.topLeft()), cell.size()};
    }
    static bool near(const QRect &a, const QRect &b)
    {
        // Position and size may each differ by one pixel: a left edge of 101 against 100 passes,
        // 102 does not.
        return std::abs(a.left() - b.left()) <= 1 && std::abs(a.top() - b.top()) <= 1
               && std::abs(a.width() - b.width()) <= 1 && std::abs(a.height() - b.height()) <= 1;
    }
};

} // namespace

TEST_P(frmResultTablesTest, EmptyTableShowsTheHeadingsAlone)
{
    frmResultTables w;
    w.load();
    EXPECT_EQ(w.grdTable->Rows(), 1);
    EXPECT_EQ(row(*w.grdTable, 0),
              (QStringList{u" "_s, u"Value"_s, u"Normal Values"_s, u" "_s, u"Value"_s,
                           u"Normal Values"_s}));
    EXPECT_TRUE(w.txtEntry->isHidden());
}

// The box follows the cell entered, holds its text, and writes each change
// into it; nothing reaches the table, so a new opening shows it as stored.
TEST_P(frmResultTablesTest, EntryBoxLiesOverTheCellAndTypingStaysOnScreen)
{
    addRows();
    frmResultTables w;
    w.load();
    w.show();
    // Lets the pending show and layout events run, because the cell rectangles are compared below.
    QApplication::processEvents();
    EXPECT_EQ(w.caption(), QString());
    ASSERT_EQ(w.grdTable->Rows(), 3);
    EXPECT_EQ(row(*w.grdTable, 1),
              (QStringList{u"Aortic root"_s, u"3.1"_s, u"2.0 - 3.7 cm"_s, u"Left atrium"_s,
                           u"3.5"_s, u"1.9 - 4.0 cm"_s}));

    struct Cell
    {
        int row, col;
        QString before, typed;
    };
    const Cell cells[] = {
        {1, 1, u"3.1"_s, u"3.3"_s},
        {2, 4, QString(), u"1.2"_s},
        {2, 0, u"Ejection fraction"_s, u"EF"_s},
    };
    for (const auto &c : cells) {
        // The trace number packs the cell into two digits: row 2, column 4 prints as 24.
        SCOPED_TRACE(c.row * 10 + c.col);
        w.grdTable->setRow(c.row);
        w.grdTable->setCol(c.col);
        ASSERT_FALSE(w.txtEntry->isHidden());
        EXPECT_EQ(w.txtEntry->text(), c.before);
        EXPECT_TRUE(near(w.txtEntry->geometry(), cellInWindow(w, c.row, c.col)))
            << "box at " << w.txtEntry->geometry().x() << "," << w.txtEntry->geometry().y();
        EXPECT_EQ(w.txtEntry->palette().color(QPalette::Base), QColor(255, 255, 192));
        // The text is set in two steps, 3 and then 3.3 for the first cell, to show that each
        // change reaches the grid at once and not only when the cell is left.
        w.txtEntry->setText(c.typed.left(1));
        EXPECT_EQ(w.grdTable->TextMatrix(c.row, c.col), c.typed.left(1));
        w.txtEntry->setText(c.typed);
        EXPECT_EQ(w.grdTable->TextMatrix(c.row, c.col), c.typed);
    }
    EXPECT_EQ(w.grdTable->TextMatrix(1, 1), u"3.3"_s) << "moving on keeps what was typed";
    w.grdTable_LeaveCell();
    EXPECT_TRUE(w.txtEntry->isHidden());
    w.unload();

    // A second window loads from the database again, so the 3.3 and 1.2 typed above must give way
    // to the stored 3.1 and the empty value.
    frmResultTables again;
    again.load();
    EXPECT_EQ(again.grdTable->TextMatrix(1, 1), u"3.1"_s);
    EXPECT_EQ(again.grdTable->TextMatrix(2, 4), QString());
    EXPECT_EQ(db().scalar(u"SELECT Val FROM radiology.tbResultQuantitativeMeasurements"
                          u" WHERE ResultCaption = 'Aortic root'"_s)
                  .toText(),
              u"3.1"_s);
}

RIS_INSTANTIATE_DB_TEST(frmResultTablesTest);
