// What a typed film count is worth, and the film rows of the correction
// dialogs by site and section.
#include "films/FilmCounts.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The count and the entered flag are checked separately because they can disagree: "0.4" rounds to
// a count of 0 but still counts as an entry.
struct CellCase
{
    const char *name;
    QString text;
    std::optional<qint16> count; // none: refused as out of range
    bool entered;                // makes OK of the entry dialog accept
};
// Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. A count must fit in 16 bits,
// from -32768 to 32767; beyond that there is no count at all, yet "40000" is still an entry
// because it is above zero.
const CellCase kCells[] = {
    {"half goes down to even", u"2.5"_s, 2, true},
    {"half goes up to even", u"3.5"_s, 4, true},
    {"letters after the number", u"12abc"_s, 12, true},
    {"no number", u"abc"_s, 0, false},
    {"negative", u"-1"_s, -1, false},
    {"below one half, still above zero", u"0.4"_s, 0, true},
    {"blank inside the digits", u"1 2"_s, 12, true},
    {"empty", QString(), 0, false},
    {"largest count", u"32767"_s, 32767, true},
    {"smallest count", u"-32768"_s, -32768, false},
    {"too large", u"40000"_s, std::nullopt, true},
    {"too small", u"-40000"_s, std::nullopt, false},
};

TEST(FilmCountsTest, CountOfACell)
{
    for (const auto &c : kCells) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(films::cellCount(c.text), c.count);
        EXPECT_EQ(films::countsAsFilm(c.text), c.entered);
    }
    EXPECT_DOUBLE_EQ(films::leadingNumber(u"2.5"_s), 2.5);
    // Blanks are skipped even between digits and reading stops at the first letter, so " 1 2.5x"
    // gives 12.5. The fraction is kept here; rounding belongs to cellCount.
    EXPECT_DOUBLE_EQ(films::leadingNumber(u" 1 2.5x"_s), 12.5);
}

TEST(FilmCountsTest, StrictCountReadsOnlyWholeNumbers)
{
    // Stricter than cellCount about what follows the number: "12a" gives 0 here but 12 there. A
    // fraction is still accepted and rounded, so "2.5" gives 2.
    const std::pair<QString, std::optional<qint16>> cases[] = {
        {u"12"_s, 12},
        {u"12a"_s, 0},
        {QString(), 0},
        {u"2.5"_s, 2},
        {u"3 "_s, 0}, // does not end in a digit
        {u"40000"_s, std::nullopt},
    };
    for (const auto &[text, count] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(films::strictCellCount(text), count);
    }
}

TEST(FilmCountsTest, CountTexts)
{
    EXPECT_EQ(films::countText(0), u"0"_s);
    EXPECT_EQ(films::countText(-1), u"-1"_s);
    // FilmCountText keeps a place for the sign, so 2 becomes " 2" and -1 stays "-1", while
    // countText adds no blank.
    EXPECT_EQ(films::FilmCountText(2), u" 2"_s);
    EXPECT_EQ(films::FilmCountText(0), u" 0"_s);
    EXPECT_EQ(films::FilmCountText(-1), u"-1"_s);
}

// The dialog, site and section go in; the headings and rows are what filmLayout must return for
// them.
struct LayoutCase
{
    const char *name;
    films::FilmDialog dialog;
    QString site, section;
    QStringList headings;
    QStringList rows; // "code size"
};

const QStringList kGeneral = {u"1 8x10"_s,
                              u"2 10x12"_s,
                              u"3 11x14"_s,
                              u"4 14x14"_s,
                              u"5 14x17"_s,
                              u"6 15x30"_s,
                              u"7 17x24"_s,
                              u"8 SCF"_s};
// Codes 6 and 7 are swapped against kGeneral, and 8 is 12x12 instead of SCF. A code therefore has
// a size only together with its site.
const QStringList kDovran = {u"1 8x10"_s,
                             u"2 10x12"_s,
                             u"3 11x14"_s,
                             u"4 14x14"_s,
                             u"5 14x17"_s,
                             u"6 17x24"_s,
                             u"7 15x30"_s,
                             u"8 12x12"_s};
// These rows carry item numbers in place of the codes 1 to 8, and the size stands in brackets.
const QStringList kItems = {
    u"1170 (8X10)"_s, u"1171 (10X12)"_s, u"1172 (11X14)"_s, u"1173 (14X14)"_s, u"1174 (14X17)"_s};
const QStringList kUsedHeadings = {u"Film Code"_s, u"Film Size"_s, u"Films Used"_s};
const QStringList kWasteHeadings = {u"Film Code"_s, u"Film Size"_s, u"Wasted"_s};
const QStringList kItemHeadings = {u"ItemID"_s, u"Film Sizes"_s, u"Film Used"_s};

TEST(FilmCountsTest, LayoutsBySiteAndSection)
{
    using films::FilmDialog;
    // At QEL the section decides the films used: X-ray, CT and the rest each get their own layout,
    // the last one empty. Films wasted there use the same item rows for CT and MRI.
    const LayoutCase cases[] = {
        {"used, any site", FilmDialog::Used, u"JUX"_s, u"CTSCAN"_s, kUsedHeadings, kGeneral},
        {"used, DOVRAN", FilmDialog::Used, u"DOVRAN"_s, u"XRAY"_s, kUsedHeadings, kDovran},
        {"used, QEL X-ray", FilmDialog::Used, u"QEL"_s, u"XRAY"_s, kItemHeadings, kItems},
        {"used, QEL CT",
         FilmDialog::Used,
         u"QEL"_s,
         u"CTSCAN"_s,
         {u"ItemID"_s, u"Film Used"_s, u"Quantity"_s},
         {u"1170 KODAK DRYFILM"_s}},
        {"used, QEL other section", FilmDialog::Used, u"QEL"_s, u"ULTRA"_s, {}, {}},
        {"wasted, any site", FilmDialog::Wasted, u"BAXU"_s, u"XRAY"_s, kWasteHeadings, kGeneral},
        {"wasted, DOVRAN", FilmDialog::Wasted, u"DOVRAN"_s, u"XRAY"_s, kWasteHeadings, kDovran},
        {"wasted, QEL CT", FilmDialog::Wasted, u"QEL"_s, u"CTSCAN"_s, kItemHeadings, kItems},
        {"wasted, QEL other", FilmDialog::Wasted, u"QEL"_s, u"MRI"_s, kItemHeadings, kItems},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto layout = films::filmLayout(c.dialog, c.site, c.section);
        EXPECT_EQ(layout.headings, c.headings);
        QStringList rows;
        for (const auto &row : layout.rows) {
            // Joins code and size with a blank, the form the expected rows are written in, so
            // order and number of rows are compared too.
            rows << row.code + u' ' + row.size;
        }
        EXPECT_EQ(rows, c.rows);
    }
}

} // namespace
