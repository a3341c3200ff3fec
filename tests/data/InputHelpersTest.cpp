// Key filters, text tests, grid sorting, window placement and focus colours.
#include "data/InputHelpers.h"

#include "SetupTestSupport.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Units.h"
#include "platform/store/Settings.h"
#include "support/QtPrinters.h"
#include "support/forms/PromptScript.h"
#include "support/forms/TemporarySettings.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs the input helpers on plain values and on real widgets, without a database. Key filters
// return the accepted key or 0; the sorting tests watch the grid, its header marker and the
// globals gSortColumn and gSortOrder together. Window placement goes through the settings store
// and back. SetUp resets the globals before each test so that a sort in one test cannot turn the
// direction in the next.
class InputHelpersTest : public ::testing::Test
{
protected:
    void SetUp() override { setuptest::resetDataGlobals(); }
    forms::test::PromptScript prompts;
};

TEST_F(InputHelpersTest, FilterKey)
{
    // The key is passed by reference and may change even when it is refused, so keyAfter is
    // checked apart from the result.
    struct Case
    {
        const char *name;
        int key;
        int expected;
        int keyAfter;
    };
    // Backspace, tab, enter and escape pass although the list does not hold them. The small 'a'
    // (97) is raised to 'A' (65) before the comparison, so the caller's key has changed although
    // the result is 0.
    const Case cases[] = {
        {"digit", '7', '7', '7'},
        {"small letter becomes capital and is refused", 'a', 0, 'A'},
        {"backspace", 8, 8, 8},
        {"tab", 9, 9, 9},
        {"enter", 13, 13, 13},
        {"escape", 27, 27, 27},
        {"blank", ' ', 0, ' '},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int key = c.key;
        EXPECT_EQ(ModFunc::FilterKey(u"1234567890"_s, key), c.expected);
        EXPECT_EQ(key, c.keyAfter);
    }
    // The list decides the case: a typed letter is compared as a capital.
    int key = 'b';
    EXPECT_EQ(ModFunc::FilterKey(ModFunc::Letters(), key), 'B');
    // Set again because the call before turned the key into 'B'.
    key = 'b';
    // The typed 'b' is compared as 'B', so a list written in small letters never matches; lists
    // for this filter need capitals.
    EXPECT_EQ(ModFunc::FilterKey(u"b"_s, key), 0);
}

TEST_F(InputHelpersTest, FilterKeyInListAndNameKey)
{
    EXPECT_EQ(ModFunc::FilterKeyInList('5', u"1234567890."_s, true), '5');
    EXPECT_EQ(ModFunc::FilterKeyInList('.', u"1234567890."_s, true), '.');
    EXPECT_EQ(ModFunc::FilterKeyInList('x', u"1234567890."_s, true), 0);
    // The last argument decides about backspace: true lets 8 through, false refuses it unless it
    // is listed.
    EXPECT_EQ(ModFunc::FilterKeyInList(8, u"1234567890."_s, true), 8);
    EXPECT_EQ(ModFunc::FilterKeyInList(8, u"1234567890."_s, false), 0);
    EXPECT_EQ(ModFunc::FilterKeyInList('*', u"+-/*"_s, true), '*');
    EXPECT_EQ(ModFunc::FilterKeyInList('x', u"abc"_s, false), 0);
    // Unlike FilterKey, this filter compares the key as typed, so small letters in the list do
    // match.
    EXPECT_EQ(ModFunc::FilterKeyInList('b', u"abc"_s, false), 'b');

    // The first argument is the text typed so far. A blank or comma is refused while that holds
    // nothing but blanks, and a second comma is refused too; a blank after the comma is fine.
    EXPECT_EQ(ModFunc::FilterNameKey(u""_s, ' '), 0);
    EXPECT_EQ(ModFunc::FilterNameKey(u"  "_s, ','), 0);
    EXPECT_EQ(ModFunc::FilterNameKey(u""_s, 'D'), 'D');
    EXPECT_EQ(ModFunc::FilterNameKey(u"DELA CRUZ"_s, ','), ',');
    EXPECT_EQ(ModFunc::FilterNameKey(u"DELA CRUZ, JUAN"_s, ','), 0);
    EXPECT_EQ(ModFunc::FilterNameKey(u"DELA CRUZ, JUAN"_s, ' '), ' ');
}

TEST_F(InputHelpersTest, TextHelpers)
{
    QString text = u"x1"_s;
    // IsAlpha cuts its argument down to the first character and tests that one: "x1" becomes "x".
    // Pass a copy if the full text is still needed.
    EXPECT_TRUE(ModFunc::IsAlpha(text));
    EXPECT_EQ(text, u"x"_s);
    text = u"1x"_s;
    EXPECT_FALSE(ModFunc::IsAlpha(text));
    EXPECT_EQ(text, u"1"_s);
    text.clear();
    // With an empty text there is no first character to test, and the answer is false.
    EXPECT_FALSE(ModFunc::IsAlpha(text));
    EXPECT_EQ(ModFunc::UpperTrim(u"  dela cruz "_s), u"DELA CRUZ"_s);
    EXPECT_EQ(ModFunc::UpperKeyAscii('q'), 'Q');
    EXPECT_EQ(ModFunc::UpperKeyAscii('7'), '7');
    EXPECT_EQ(ModFunc::Digits(), u"1234567890"_s);
}

// Builds a grid of seven columns with headers H0 to H6 in row 0. Tabs separate the cells of a row,
// so "\t2" leaves column 0 empty and puts 2 into column 1. The parent owns the grid; references to
// it are valid while the host widget lives.
forms::FlexGrid *makeGrid(QWidget *parent, const QStringList &rows)
{
    auto *grid = new forms::FlexGrid(parent);
    grid->setCols(7);
    grid->setRows(1);
    for (int c = 0; c < 7; ++c) {
        grid->setTextMatrix(0, c, u"H"_s + QString::number(c));
    }
    for (const QString &row : rows) {
        grid->AddItem(row);
    }
    return grid;
}

// Joins the cells below the header from top to bottom, so a sort order can be compared as one
// text.
QString column(const forms::FlexGrid &grid, int col)
{
    QStringList values;
    for (int r = 1; r < grid.Rows(); ++r) {
        values.append(grid.TextMatrix(r, col));
    }
    return values.join(u',');
}

TEST_F(InputHelpersTest, SortingMarksTheHeader)
{
    QWidget host;
    // Column 3 holds 10, 9 and 100, which tells the two ways of sorting apart: by number they run
    // 9, 10, 100, by text 10, 100, 9.
    forms::FlexGrid &grid
        = *makeGrid(&host, {u"\ta\tx\t10\t\tb"_s, u"\tc\ty\t9\t\ta"_s, u"\tb\tz\t100\t\tc"_s});
    ModFunc::SortGridByColumn(3, grid);
    EXPECT_EQ(grid.TextMatrix(0, 3), u"> H3"_s);
    EXPECT_EQ(column(grid, 3), u"9,10,100"_s);
    EXPECT_EQ(gSortColumn, 3);
    EXPECT_EQ(gSortOrder, 1);
    // The same column again turns the direction: the order goes from 1 to 2 and the marker from
    // ">" to "<".
    ModFunc::SortGridByColumn(3, grid);
    EXPECT_EQ(grid.TextMatrix(0, 3), u"< H3"_s);
    EXPECT_EQ(column(grid, 3), u"100,10,9"_s);
    EXPECT_EQ(gSortOrder, 2);
    // Another column starts ascending, and the old header must lose its marker.
    ModFunc::SortGridByColumn(5, grid);
    EXPECT_EQ(grid.TextMatrix(0, 3), u"H3"_s);
    EXPECT_EQ(grid.TextMatrix(0, 5), u"> H5"_s);
    EXPECT_EQ(column(grid, 5), u"a,b,c"_s);
    EXPECT_TRUE(grid.Redraw());
}

TEST_F(InputHelpersTest, EachGridKeepsItsOwnSortState)
{
    QWidget host;
    forms::FlexGrid &first = *makeGrid(&host, {u"\t2"_s, u"\t1"_s});
    forms::FlexGrid &second = *makeGrid(&host, {u"\t5\tq"_s, u"\t6\tp"_s});
    ModFunc::SortGridByColumn(1, first);
    ModFunc::SortGridByColumn(2, second);
    // The other grid's sort neither took this grid's marker nor its order.
    EXPECT_EQ(first.TextMatrix(0, 1), u"> H1"_s);
    EXPECT_EQ(second.TextMatrix(0, 2), u"> H2"_s);
    EXPECT_EQ(second.TextMatrix(0, 1), u"H1"_s);
    // The last sort before this was on the other grid. With only the shared globals to go by, this
    // one would start ascending again; its own state makes it descending.
    ModFunc::SortGridByColumn(1, first);
    EXPECT_EQ(first.TextMatrix(0, 1), u"< H1"_s);
    EXPECT_EQ(column(first, 1), u"2,1"_s);
    // A header rewritten since its sort keeps its text whole.
    second.setTextMatrix(0, 2, u"Name"_s);
    // This header no longer has a marker. Cutting two characters without looking would leave "me"
    // of "Name".
    ModFunc::SortGridByColumn(1, second);
    EXPECT_EQ(second.TextMatrix(0, 2), u"Name"_s);
    // The worklist's reset makes the next sort ascending.
    gSortColumn = -1;
    // This grid was just sorted ascending by column 1, so without the reset the same column would
    // now turn to descending.
    ModFunc::SortMonitoringListByColumn(1, second);
    EXPECT_EQ(second.TextMatrix(0, 1), u"> H1"_s);
}

TEST_F(InputHelpersTest, SortFailureIsShownAndTheGridRepaints)
{
    QWidget host;
    // The grid has columns 0 to 6, so sorting by column 9 is bound to fail.
    forms::FlexGrid &grid = *makeGrid(&host, {});
    prompts.expectContaining(u"There was a problem sorting the list. "_s);
    ModFunc::SortGridByColumn(9, grid);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown().at(0).icon(), forms::vbCritical);
    EXPECT_EQ(prompts.shown().at(0).title, u"Rudozudazo Vidozev Evizuv"_s);
    // Painting must be on again after a failure as well, or the list would stay frozen on screen.
    EXPECT_TRUE(grid.Redraw());
}

// Down arrow from a search box into its list, with and without moving to the
// first data row; other keys pass untouched.
TEST_F(InputHelpersTest, DownArrowIntoGrid)
{
    struct Case
    {
        const char *name;
        int key;
        QStringList rows;
        bool enabled, toFirstRow;
        bool handled, gridFocused;
        int row; // the grid's current row afterwards
    };
    // Down counts as handled even when the list is empty or disabled and the focus stays in the
    // box. Only the case that keeps the row lets an empty list take the focus.
    const Case cases[] = {
        {"down, to the first row",
         forms::vbKeyDown,
         {u"\ta"_s, u"\tb"_s},
         true,
         true,
         true,
         true,
         1},
        {"down, keeping the row",
         forms::vbKeyDown,
         {u"\ta"_s, u"\tb"_s},
         true,
         false,
         true,
         true,
         2},
        {"down into an empty list", forms::vbKeyDown, {}, true, true, true, false, 0},
        {"down, an empty list may take the focus",
         forms::vbKeyDown,
         {},
         true,
         false,
         true,
         true,
         0},
        {"down into a disabled list", forms::vbKeyDown, {u"\ta"_s}, false, true, true, false, 1},
        {"another key", forms::vbKeyReturn, {u"\ta"_s, u"\tb"_s}, true, true, false, false, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget host;
        auto *box = new QLineEdit(&host);
        forms::FlexGrid &grid = *makeGrid(&host, c.rows);
        // Starting on the last row makes a move visible: with two data rows the current row is 2,
        // and it either becomes 1 or stays.
        grid.setRow(grid.Rows() - 1);
        grid.setEnabled(c.enabled);
        host.show();
        // A widget has the focus only in the active window; without this hasFocus would be false
        // in every case.
        QApplication::setActiveWindow(&host);
        box->setFocus();
        int key = c.key;
        EXPECT_EQ(ModFunc::DownArrowIntoGrid(key, grid, c.toFirstRow), c.handled);
        // A handled key is set to 0 so that nothing after this acts on it again; any other key
        // keeps its value.
        EXPECT_EQ(key, c.handled ? 0 : c.key);
        EXPECT_EQ(grid.hasFocus(), c.gridFocused);
        EXPECT_EQ(grid.Row(), c.row);
    }
}

TEST_F(InputHelpersTest, WindowPlacementRoundTrip)
{
    forms::test::TemporarySettings settings;
    QWidget window;
    window.resize(400, 300);
    window.move(50, 60);
    ModFunc::SaveFormPlacement(window, u"frmRequestMaster"_s);
    // Sizes are stored in twips, not pixels. At 96 dots per inch a pixel is 15 twips, so 400
    // pixels are kept as 6000.
    EXPECT_EQ(store::GetSetting(u"RIS"_s, u"frmRequestMaster"_s, u"Width"_s),
              QString::number(forms::pixelsToTwips(400, &window)));
    EXPECT_EQ(store::GetSetting(u"RIS"_s, u"frmRequestMaster"_s, u"WinState"_s), u"0"_s);

    QWidget restored;
    // A size different from the saved one, so that a restore that does nothing would be noticed.
    restored.resize(100, 100);
    ModFunc::RestoreFormPlacement(restored, u"frmRequestMaster"_s);
    EXPECT_EQ(restored.size(), QSize(400, 300));
    EXPECT_EQ(restored.pos(), QPoint(50, 60));
    EXPECT_FALSE(restored.windowState() & Qt::WindowMaximized);

    // A fixed-size window keeps its size and takes the position; state 2 maximises.
    store::SaveSetting(u"RIS"_s, u"Result Entry"_s, u"Width"_s, u"9000"_s);
    store::SaveSetting(u"RIS"_s, u"Result Entry"_s, u"Left"_s, u"1500"_s);
    // Each value is judged by itself: "junk" leaves the top edge at 20, while the valid left edge
    // is still taken.
    store::SaveSetting(u"RIS"_s, u"Result Entry"_s, u"Top"_s, u"junk"_s);
    store::SaveSetting(u"RIS"_s, u"Result Entry"_s, u"WinState"_s, u"2"_s);
    QWidget fixed;
    fixed.setFixedSize(200, 150);
    fixed.move(10, 20);
    ModFunc::RestoreFormPlacement(fixed, u"Result Entry"_s);
    // The stored width of 9000 is ignored because the window's size is fixed.
    EXPECT_EQ(fixed.size(), QSize(200, 150));
    EXPECT_EQ(fixed.pos(), QPoint(forms::twipsToPixels(1500, &fixed), 20));
    EXPECT_TRUE(fixed.windowState() & Qt::WindowMaximized);

    // Nothing stored changes nothing.
    QWidget untouched;
    untouched.resize(120, 90);
    untouched.move(7, 8);
    ModFunc::RestoreFormPlacement(untouched, u"frmMonitoringSettings"_s);
    EXPECT_EQ(untouched.size(), QSize(120, 90));
    EXPECT_EQ(untouched.pos(), QPoint(7, 8));
}

TEST_F(InputHelpersTest, FocusHelpers)
{
    QLineEdit box;
    box.setText(u"DELA CRUZ"_s);
    ModFunc::SelectAllText(box);
    EXPECT_EQ(box.selectedText(), u"DELA CRUZ"_s);
    ModFunc::HighlightField(box);
    // The highlight is set through the palette's Base role, the background of a text field.
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0));
    ModFunc::UnhighlightField(box);
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(Qt::white));
}

} // namespace
