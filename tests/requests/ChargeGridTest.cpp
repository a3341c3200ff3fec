// The charge grid's rules without a window: the first layout and its tables,
// the cursor's move to the next open cell with the locks a line leaves, the
// key filters, ward lines bound by field name whatever their order, the
// duplicate tests and the totals.
#include "requests/chargeentry/ChargeGrid.h"

#include "platform/forms/FlexGrid.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace chargeentry;

namespace {

class ChargeGridTest : public ::testing::Test
{
protected:
    forms::FlexGrid grid;
    ChargeGrid g{grid};

    void line(int row, const QString &department, const QString &code, const QString &amount)
    {
        if (grid.Rows() <= row) {
            grid.setRows(row + 1);
        }
        g.setCell(row, col::Department, department);
        g.setCell(row, col::Code, code);
        g.setCell(row, col::Amount, amount);
    }
};

TEST_F(ChargeGridTest, LayoutByTheSetUpFlags)
{
    g.init({});
    EXPECT_EQ(grid.Cols(), 43);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(0, col::Classification), u"Classifiction"_s);
    EXPECT_EQ(grid.TextMatrix(0, col::Reader), QString());
    EXPECT_EQ(grid.ColWidth(col::Reader), 0);
    EXPECT_EQ(grid.ColWidth(col::Film), 0);
    QList<int> open;
    for (int c = 1; c < col::Count; ++c) {
        if (!g.ColLocked[c]) {
            open << c;
        }
    }
    EXPECT_EQ(open, (QList<int>{col::Department, col::Code, col::Quantity}));

    g.init({true, false, true, true});
    open.clear();
    for (int c = 1; c < col::Count; ++c) {
        if (!g.ColLocked[c]) {
            open << c;
        }
    }
    EXPECT_EQ(open,
              (QList<int>{col::Department,
                          col::Code,
                          col::Quantity,
                          col::Film,
                          col::Reader,
                          col::ReaderFee,
                          col::PF,
                          col::PFFee}));
    EXPECT_GT(grid.ColWidth(col::Film), 0);
    EXPECT_EQ(grid.TextMatrix(0, col::PFName), u"PFName"_s);
    EXPECT_TRUE(g.ColLookup[col::Reader] && g.ColLookup[col::PF]);
    EXPECT_FALSE(g.ColLookup[col::ReaderFee]);
    EXPECT_TRUE(g.ColLocked[col::Routine]); // the type box serves it

    g.init({true, true, false, false}); // films through the stock card: no films button
    EXPECT_TRUE(g.ColLocked[col::Film]);
    EXPECT_EQ(grid.ColWidth(col::Film), 0);
}

// The locks a line leaves carry over to the next line.
TEST_F(ChargeGridTest, LocksCarryOverFromLineToLine)
{
    g.init({});
    const auto moveFrom = [this](int row, int column) {
        grid.setRow(row);
        grid.setCol(column);
        g.moveToNextCell();
        return std::make_pair(grid.Row(), grid.Col());
    };
    line(1, u"RD"_s, u"D2001"_s, QString());
    EXPECT_EQ(moveFrom(1, col::Code), std::make_pair(1, col::Price)); // a fee opens Price
    EXPECT_EQ(moveFrom(1, col::Quantity), std::make_pair(2, col::Department));
    EXPECT_EQ(grid.Rows(), 3); // one line added after the last
    line(2, u"XS"_s, u"FLM1417"_s, QString());
    EXPECT_EQ(moveFrom(2, col::Code), std::make_pair(2, col::Price)); // still open
    g.setCell(2, col::CanEdit, u"Y"_s);
    EXPECT_EQ(moveFrom(2, col::Code), std::make_pair(2, col::Quantity)); // locked again
    line(3, u"C2"_s, u"X"_s, QString());
    EXPECT_EQ(moveFrom(3, col::Code), std::make_pair(3, col::Price));
    EXPECT_EQ(grid.Rows(), 4);
}

TEST_F(ChargeGridTest, KeyFilters)
{
    g.init({});
    struct Case
    {
        int column;
        char16_t typed;
        int expected;
    };
    const Case cases[] = {
        {col::Department, u'x', 'X'},
        {col::Code, u'r', 'R'},
        {col::Code, u'7', '7'},
        {col::Quantity, u'a', 0},
        {col::Quantity, u'.', '.'},
        {col::Quantity, u'+', '+'},
        {col::Quantity, u'-', 0},
        {col::Price, u'-', 0},
        {col::Price, u'5', '5'},
        {col::Reader, u'd', 'd'},
        {col::Quantity, u'\r', '\r'},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(g.filterKey(c.column, c.typed), c.expected);
    }
    g.ColKeyFilter[col::Amount] = SignedNumber;
    EXPECT_EQ(g.filterKey(col::Amount, '-'), '-');
    EXPECT_EQ(g.filterKey(col::Amount, 'x'), 0);
}

TEST_F(ChargeGridTest, WardLinesBoundByFieldName)
{
    g.init({});
    // The fields in an order of their own, and one more than the grid reads.
    const db::Rows rows
        = db::RowsBuilder({u"RequestNum"_s,
                           u"Quantity"_s,
                           u"Code"_s,
                           u"Classification"_s,
                           u"Department"_s,
                           u"Price"_s,
                           u"Exam"_s,
                           u"Col22"_s,
                           u"Amount"_s})
              .add({u"NR-1"_s, 2, u"XR003"_s, u"A"_s, u"XR"_s, 500, u"PLAIN"_s, u"NR-1"_s, 1000})
              .add({u"NR-1"_s, 1, u"XR002"_s, u"B"_s, u"XR"_s, 600.5, u"SKULL"_s, u"NR-1"_s, 600.5})
              .rows();
    g.bindLoadedRows(rows);
    g.prepareLoadedRows();
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Cols(), 43);
    const auto lineOf = [this](int row) {
        QStringList out;
        for (const int c : {col::Department,
                            col::Code,
                            col::Exam,
                            col::Price,
                            col::Quantity,
                            col::Amount,
                            col::Classification,
                            col::Regular,
                            col::Portable,
                            col::FixedRate,
                            col::Reference}) {
            out << g.cell(row, c);
        }
        return out;
    };
    EXPECT_EQ(lineOf(1),
              (QStringList{u"XR"_s,
                           u"XR003"_s,
                           u"PLAIN"_s,
                           u"500"_s,
                           u"2"_s,
                           u"1000"_s,
                           u"A"_s,
                           u"500.00"_s,
                           u"Portable"_s,
                           u"Y"_s,
                           u"NR-1"_s}));
    EXPECT_EQ(
        lineOf(2).mid(0, 8),
        (QStringList{
            u"XR"_s, u"XR002"_s, u"SKULL"_s, u"600.5"_s, u"1"_s, u"600.5"_s, u"B"_s, u"600.50"_s}));
    EXPECT_EQ(g.cell(1, col::Film), QString());
    EXPECT_EQ(g.cell(1, col::CanEdit), QString());
}

TEST_F(ChargeGridTest, DuplicateTests)
{
    g.init({});
    line(1, u"XR"_s, u"XR001"_s, u"450.00"_s);
    line(2, u"XR"_s, u"XR002 "_s, u"600.00"_s);
    line(3, u"XR"_s, u"XR003"_s, QString()); // the open entry line
    grid.setRow(2);
    EXPECT_TRUE(g.checkCode(u" XR001"_s));
    EXPECT_FALSE(g.checkCode(u"XR002"_s)); // the current line's own
    EXPECT_FALSE(g.checkCode(u"XR003"_s)); // only on the last line
    grid.setRow(1);
    EXPECT_TRUE(g.checkCode(u"XR002"_s));
    // Exam pricing sees every line but its own, the last one too.
    EXPECT_TRUE(g.isExamSelected(1, u"XR003"_s, u"XR"_s));
    EXPECT_FALSE(g.isExamSelected(1, u"XR001"_s, u"XR"_s));
    // A current line of another department is never a duplicate.
    g.setCell(1, col::Department, u"XS"_s);
    EXPECT_FALSE(g.isExamSelected(1, u"XR003"_s, u"XR"_s));
}

TEST_F(ChargeGridTest, TotalsAndGrossTotal)
{
    g.init({false, false, true, true}); // reader and professional-fee columns laid out
    line(1, u"XR"_s, u"XR001"_s, u"450.00"_s);
    g.setCell(1, col::Reader, u"D1001"_s);
    g.setCell(1, col::ReaderFee, u"90.00"_s);
    g.setCell(1, col::PF, u"0"_s); // passed over: no doctor, so no fee
    g.setCell(1, col::PFFee, u"112.00"_s);
    line(2, u"XR"_s, QString(), u"5.00"_s);
    line(3, u"RD"_s, u"D2001"_s, u"500.00"_s);
    g.setCell(3, col::Discount, u"10"_s);
    g.setCell(3, col::NetAmount, u"490"_s);
    const Totals t = g.totals();
    EXPECT_DOUBLE_EQ(t.total, 1045);
    EXPECT_DOUBLE_EQ(t.discount, 10);
    EXPECT_DOUBLE_EQ(t.net, 1035);         // what the lines charge, less the discount
    EXPECT_DOUBLE_EQ(g.grossTotal(), 540); // stops at the line without a code
    g.clearPricing(1);
    EXPECT_DOUBLE_EQ(g.totals().total, 505);
    EXPECT_EQ(g.cell(1, col::Code), u"XR001"_s);
}

// A reader's or professional fee counts (and is charged) only under a doctor,
// above 0, in a layout that has its columns.
TEST_F(ChargeGridTest, ChargedFeeNeedsADoctor)
{
    struct Case
    {
        const char *name;
        bool laidOut;
        QString doctor;
        QString fee;
        double charged;
    };
    const Case cases[] = {
        {"a doctor named", true, u"D1001"_s, u"90.00"_s, 90},
        {"the fee read to its leading number", true, u"D1001"_s, u"12.5x"_s, 12.5},
        {"doctor 0", true, u"0"_s, u"90.00"_s, 0},
        {"doctor 0 among blanks", true, u" 0 "_s, u"90.00"_s, 0},
        {"no doctor", true, QString(), u"90.00"_s, 0},
        {"a fee of 0", true, u"D1001"_s, u"0"_s, 0},
        {"a negative fee", true, u"D1001"_s, u"-90"_s, 0},
        {"columns not laid out", false, u"D1001"_s, u"90.00"_s, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        g.init({false, false, c.laidOut, c.laidOut});
        line(1, u"XR"_s, u"XR001"_s, u"450.00"_s);
        if (c.laidOut) { // a grid without the fee columns has no cells for them
            g.setCell(1, col::Reader, c.doctor);
            g.setCell(1, col::ReaderFee, c.fee);
            g.setCell(1, col::PF, c.doctor);
            g.setCell(1, col::PFFee, c.fee);
        }
        EXPECT_DOUBLE_EQ(g.chargedFee(1, LineFee::Reader), c.charged);
        EXPECT_DOUBLE_EQ(g.chargedFee(1, LineFee::Professional), c.charged);
        EXPECT_DOUBLE_EQ(g.totals().total, 450 + 2 * c.charged);
    }
}

// The in-patient window's map of the same grid: 41 columns, its own headings
// and widths, the mark-ups one column to the left, no discount columns.
class InPatientGridTest : public ::testing::Test
{
protected:
    forms::FlexGrid grid;
    ChargeGrid g{grid, inPatientColumns()};

    QList<int> openColumns() const
    {
        QList<int> open;
        for (int c = 1; c < inpatientcol::Count; ++c) {
            if (!g.ColLocked[c]) {
                open << c;
            }
        }
        return open;
    }
};

TEST_F(InPatientGridTest, LayoutOfFortyOneColumns)
{
    g.init({});
    EXPECT_EQ(grid.Cols(), 41);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(0, col::Film), u"Enter Film"_s);
    EXPECT_EQ(grid.TextMatrix(0, 22), u"Highest Mark-up Limit"_s);
    EXPECT_EQ(grid.TextMatrix(0, 27), u"Holiday"_s);
    EXPECT_EQ(grid.TextMatrix(0, inpatientcol::LineStat), QString());
    EXPECT_EQ(grid.TextMatrix(0, col::Reader), QString()); // only with the reader columns
    EXPECT_EQ(grid.ColWidth(col::Code), 900);
    EXPECT_EQ(grid.ColWidth(col::Routine), 0);
    EXPECT_EQ(openColumns(), (QList<int>{col::Department, col::Code, col::Quantity}));
    QList<int> codeEntry;
    for (int c = 1; c < inpatientcol::Count; ++c) {
        if (g.ColLookup[c]) {
            codeEntry << c;
        }
    }
    EXPECT_EQ(codeEntry, (QList<int>{col::Department, col::Code}));
    EXPECT_EQ(g.ColKeyFilter[col::Price], Number);
    EXPECT_EQ(g.ColKeyFilter[col::Quantity], Number);
    EXPECT_EQ(g.ColKeyFilter[col::Code], UpperCase);
    EXPECT_EQ(g.ColKeyFilter[col::Routine], NoFilter);

    g.init({true, false, true, true});
    EXPECT_EQ(openColumns(),
              (QList<int>{col::Department,
                          col::Code,
                          col::Quantity,
                          col::Film,
                          col::Reader,
                          col::ReaderFee,
                          col::PF,
                          col::PFFee}));
    EXPECT_NEAR(grid.ColWidth(col::ReaderName), 2500, 15); // twips through whole pixels
    EXPECT_EQ(grid.TextMatrix(0, col::PFFee), u"PFFee"_s);
    EXPECT_TRUE(g.ColLookup[col::Reader] && g.ColLookup[col::PF]);
    EXPECT_TRUE(g.ColLocked[col::Routine]);

    // The totals read no discount columns the grid lacks.
    g.setCell(1, col::Amount, u"450.00"_s);
    EXPECT_DOUBLE_EQ(g.totals().total, 450);
    EXPECT_DOUBLE_EQ(g.totals().net, 0);
}

// Where the cursor goes from a column of a line of each kind, with the locks
// the in-patient rule leaves (the section is "XR"; reader columns shown).
TEST_F(InPatientGridTest, MoveOnByLineKind)
{
    struct Case
    {
        const char *name;
        QString department;
        QString canEdit;
        int from;
        std::pair<int, int> to;
    };
    const Case cases[] = {
        {"exam of the section: quantity", u"XR"_s, u"N"_s, col::Code, {1, col::Quantity}},
        {"exam of the section: amount opens", u"XR"_s, u"N"_s, col::Quantity, {1, col::Amount}},
        {"fixed-rate exam: amount stays open for the section",
         u"XR"_s,
         u"Y"_s,
         col::Quantity,
         {1, col::Amount}},
        {"exam: on to the reader", u"XR"_s, u"N"_s, col::Amount, {1, col::Reader}},
        {"doctor's fee: price opens", u"RD"_s, u"Y"_s, col::Code, {1, col::Price}},
        {"C2 line: price opens", u"C2"_s, QString(), col::Code, {1, col::Price}},
        {"supply of another department: quantity",
         u"PH"_s,
         QString(),
         col::Code,
         {1, col::Quantity}},
        {"last open column: the next line's first",
         u"PH"_s,
         QString(),
         col::PFFee,
         {2, col::Department}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        g.init({false, false, true, true});
        g.setCell(1, col::Department, c.department);
        g.setCell(1, col::CanEdit, c.canEdit);
        grid.setRow(1);
        grid.setCol(c.from);
        g.moveToNextCell(u"XR"_s);
        EXPECT_EQ(std::make_pair(grid.Row(), grid.Col()), c.to);
    }
    EXPECT_EQ(grid.Rows(), 3); // a line added after the last
}

// Check_Code of the in-patient window: the code on another line of the same
// department.
TEST_F(InPatientGridTest, CheckCodeComparesCodeAndDepartment)
{
    g.init({});
    grid.setRows(5);
    const QStringList lines[]
        = {{u"XR"_s, u"XR001"_s}, {u"CT"_s, u"XR002"_s}, {u"XR"_s, u"XR003"_s}};
    for (int i = 0; i < 3; ++i) {
        g.setCell(i + 1, col::Department, lines[i][0]);
        g.setCell(i + 1, col::Code, lines[i][1]);
    }
    grid.setRow(3);
    EXPECT_TRUE(g.checkCode(u"XR001 "_s, u"XR"_s));
    EXPECT_FALSE(g.checkCode(u"XR002"_s, u"XR"_s)); // same code, another department
    EXPECT_TRUE(g.checkCode(u"XR002"_s, u"CT"_s));
    EXPECT_FALSE(g.checkCode(u"XR003"_s, u"XR"_s)); // the current line's own
    EXPECT_TRUE(g.checkCode(u"XR002"_s)); // the code alone, as the out-patient window asks
}

// The assessment grid: 29 columns, the film cell in 12, the reader in 26 to 28
// under their own headings, and a quantity that takes no minus sign.
class AssessmentGridTest : public ::testing::Test
{
protected:
    forms::FlexGrid grid;
    ChargeGrid g{grid, assessmentColumns()};

    QList<int> openColumns() const
    {
        QList<int> open;
        for (int c = 1; c < assesscol::Count; ++c) {
            open << c;
        }
        open.removeIf([this](int c) { return g.ColLocked[c]; });
        return open;
    }
};

TEST_F(AssessmentGridTest, LayoutAndTablesBySetUp)
{
    g.init({});
    EXPECT_EQ(grid.Cols(), 29);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(0, col::Exam), u"Particular"_s);
    EXPECT_EQ(grid.TextMatrix(0, assesscol::Location), u"FixedPrice"_s);
    EXPECT_EQ(grid.ColWidth(assesscol::Film), 0);
    EXPECT_EQ(grid.ColWidth(assesscol::Reader), 0);
    EXPECT_EQ(openColumns(), (QList<int>{col::Department, col::Code, col::Quantity}));
    EXPECT_TRUE(g.ColLookup[col::Department] && g.ColLookup[col::Code]);
    EXPECT_FALSE(g.ColLookup[assesscol::Reader]);

    g.init({true, false, true, false});
    EXPECT_NEAR(grid.ColWidth(assesscol::Film), 500, 15); // through whole pixels
    EXPECT_EQ(grid.TextMatrix(0, assesscol::Reader), u"ReaderID"_s);
    EXPECT_EQ(grid.TextMatrix(0, assesscol::ReaderName), u"Reader"_s);
    EXPECT_EQ(grid.TextMatrix(0, assesscol::ReaderFee), u"Reader's Fee"_s);
    EXPECT_NEAR(grid.ColWidth(assesscol::ReaderName), 3500, 15);
    EXPECT_EQ(openColumns(),
              (QList<int>{col::Department,
                          col::Code,
                          col::Quantity,
                          assesscol::Film,
                          assesscol::Reader,
                          assesscol::ReaderFee}));
    EXPECT_TRUE(g.ColLookup[assesscol::Reader]);
}

TEST_F(AssessmentGridTest, QuantityTakesNoMinusSign)
{
    g.init({});
    EXPECT_EQ(g.filterKey(col::Quantity, '-'), 0);
    EXPECT_EQ(g.filterKey(col::Quantity, 'a'), 0);
    EXPECT_EQ(g.filterKey(col::Quantity, '5'), '5');
    EXPECT_EQ(g.filterKey(col::Code, 'x'), 'X');
}

TEST_F(AssessmentGridTest, NextCellLocksByTheLineLeft)
{
    struct Case
    {
        const char *name;
        const char16_t *department;
        QList<int> open; // after the move, on a fresh grid
    };
    const Case cases[] = {
        {"exam line: price locked", u"XR", {col::Department, col::Code, col::Quantity}},
        {"C2 line: price opens", u"C2", {col::Department, col::Code, col::Price, col::Quantity}},
        {"fee line: price and quantity open, amount locked",
         u"RD",
         {col::Department, col::Code, col::Price, col::Quantity}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        g.init({});
        g.ColLocked[col::Amount] = false;
        g.setCell(1, col::Department, QString::fromUtf16(c.department));
        // A "Y" in column 9 is the classification here, no lock.
        g.setCell(1, assesscol::Classification, u"Y"_s);
        grid.setCol(col::Code);
        g.moveToNextCell(u"XR"_s);
        QList<int> expected = c.open;
        if (QStringView(c.department) != u"RD") {
            expected.insert(expected.indexOf(col::Quantity) + 1, col::Amount);
        }
        EXPECT_EQ(openColumns(), expected);
    }
}

} // namespace
