// The mark-up engine: the worked examples of the charge windows on all four
// variants, the conditions, and the texts of the grid cells.
#include "pricing/MarkUps.h"

#include "support/QtPrinters.h"

#include <QLocale>

#include <array>
#include <cmath>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace pricing;

namespace {

// Runs the pricing functions on tables of cases and compares the amounts, work columns, priority
// texts and conditions they give. Settings come from small builders, are joined with conditions
// and a line into a case, and go through priceLine, mostly once for each window listed here. The
// condition tests call their rules directly, without pricing a line. The cases share no state
// except the default locale, which one test changes and puts back.
constexpr std::array<Variant, 4> kVariants
    = {Variant::OutPatient, Variant::Receivables, Variant::InPatient, Variant::Assessment};

// Names the window in failure messages. The switch has no default, so a compiler that checks
// switches can point out a variant added later.
const char *nameOf(Variant v)
{
    switch (v) {
    case Variant::OutPatient:
        return "out-patient";
    case Variant::Receivables:
        return "receivables";
    case Variant::InPatient:
        return "in-patient";
    case Variant::Assessment:
        break;
    }
    return "assessment";
}

// A flat mark-up: plus(500) on a price of 1000 adds 500.
MarkUp plus(double v)
{
    return {v, u"+"_s};
}
// A mark-up in proportion to the price, added to it and not put in its place: times(0.25) on 1000
// adds 250 and gives 1250, and a portable times(1.5) adds 1500 and gives 2500.
MarkUp times(double v)
{
    return {v, u"*"_s};
}

// The three sets of example values.
// STAT 0.3 "*", ER 500 "+", holiday 200 "+", limit 600 "+".
MarkUpSettings firstSet()
{
    MarkUpSettings s;
    s.stat = times(0.3);
    s.er = plus(500);
    s.holiday = plus(200);
    // The limit replaces the mark-ups once two of them count. Here STAT gives 300 and ER 500, but
    // the line is raised by 600 and not by 800.
    s.limit = plus(600);
    return s;
}
// STAT 0.25 "*", ER 500 "+", holiday 200 "+", limit 600 "+", portable 150 "+".
MarkUpSettings secondSet()
{
    // Built on the first set, so a change to ER, holiday or limit there also moves the expected
    // amounts of the rows that use this one.
    MarkUpSettings s = firstSet();
    s.stat = times(0.25);
    s.portable = plus(150);
    return s;
}
// STAT 0.25 "*", ER 500 "+", beyond hours 100 "+", portable 150 "+", limit 600 "+".
MarkUpSettings thirdSet()
{
    // Starts from blank settings and not from the first set, so the holiday mark-up keeps its
    // default here.
    MarkUpSettings s;
    s.stat = times(0.25);
    s.er = plus(500);
    s.beyond = plus(100);
    s.portable = plus(150);
    s.limit = plus(600);
    return s;
}
// Takes the settings by value and changes the copy, so a row can alter one field without touching
// the set it came from. The change must take its argument by reference, or its edit is lost.
template <class F> MarkUpSettings with(MarkUpSettings s, F change)
{
    change(s);
    return s;
}

// A line with a fixed code and a price of 1000.00, so that expected amounts are easy to work out
// by hand. The location matters to the result: without one the mark-ups are folded into the
// amount, and with one only the receivables window still folds them.
LineInput line(const char *quantity, const char *location = "")
{
    // The fields are filled by position: code, price, quantity, location and the line's own STAT
    // choice.
    return {u"XR01"_s,
            u"1000.00"_s,
            QString::fromLatin1(quantity),
            QString::fromLatin1(location),
            false};
}
// A line charged as STAT by itself, whatever the box says. With quantity 2 and a STAT of 0.25 the
// in-patient window gives 2250 and the out-patient and receivables windows 2500, while the
// assessment window ignores the line's choice and stays at 2000.
LineInput statLine(const char *quantity)
{
    LineInput l = line(quantity);
    l.lineStat = true;
    return l;
}

// The expected amount on each window, filled by position in the order of kVariants. With quantity
// 2 and STAT 0.25 on 1000 the row reads 2500, 2500, 2250, 2500: the in-patient window adds 250
// once, the others for each unit.
struct Expected
{
    double outPatient, receivables, inPatient, assessment;
    double of(Variant v) const
    {
        switch (v) {
        case Variant::OutPatient:
            return outPatient;
        case Variant::Receivables:
            return receivables;
        case Variant::InPatient:
            return inPatient;
        case Variant::Assessment:
            break;
        }
        return assessment;
    }
};

// One row of the table below, filled by position, so the order of the fields must not change
// without changing the rows.
struct WorkedExample
{
    const char *name;
    MarkUpSettings settings;
    // An exception is charged beside the limit and does not count towards bringing it in. With the
    // first set, STAT and ER with ER an exception leave one counted mark-up, so the line is 1000 +
    // 300 + 500 = 1800. Adding holiday makes two, so it is 1000 + 600 + 500 = 2100. The in-patient
    // window ignores the flags and gives 1600 both times.
    ExceptionFlags exceptions;
    Conditions conditions;
    LineInput line;
    // The assessment figure can differ through Portable. For quantity 1 with STAT an exception
    // beside ER and portable, STAT is 0.25 x (1000 + 150) = 287.50, so the line is 1000 + 600 +
    // 287.50 = 1887.50, against 1850 on the out-patient window.
    Expected amount;
};

// Every worked example of the three sets, priced on every window. Amounts by
// hand: the in-patient window works each mark-up out once per line and has no
// exceptions; the others multiply by the quantity; the assessment window works
// a "*" mark-up out on the price raised by the portable value when Portable is
// ticked. "(mended)" marks a row where the sound rule changes the original's
// figure: the portable add-on comes on top of price x quantity, and the
// assessment window's raised price takes the quantity and the portable value
// once.
const WorkedExample kWorkedExamples[] = {
    // P 1000, Q 1 with the first set.
    {"STAT alone", firstSet(), {}, {.stat = true}, line("1"), {1300, 1300, 1300, 1300}},
    {"STAT and ER: the limit replaces both",
     firstSet(),
     {},
     {.stat = true, .er = true},
     line("1"),
     {1600, 1600, 1600, 1600}},
    {"STAT and ER, ER an exception",
     firstSet(),
     {.er = true},
     {.stat = true, .er = true},
     line("1"),
     {1800, 1800, 1600, 1800}},
    {"STAT, ER and holiday, ER an exception: limit plus ER",
     firstSet(),
     {.er = true},
     {.stat = true, .er = true, .holiday = true},
     line("1"),
     {2100, 2100, 1600, 2100}},
    {"the line's own STAT, an exception, on top of the limit of ER and holiday",
     firstSet(),
     {.stat = true},
     {.er = true, .holiday = true},
     statLine("1"),
     {1900, 1900, 1600, 1600}},
    {"STAT and ER without a limit",
     with(firstSet(), [](auto &s) { s.limit = {}; }),
     {},
     {.stat = true, .er = true},
     line("1"),
     {1800, 1800, 1800, 1800}},
    {"STAT and a greyed holiday of value 0 still bring in the limit",
     with(firstSet(), [](auto &s) { s.holiday = {}; }),
     {},
     {.stat = true, .holiday = true},
     line("1"),
     {1600, 1600, 1600, 1600}},
    {"Q 2, portable 150 + alone (mended)",
     with(firstSet(), [](auto &s) { s.portable = plus(150); }),
     {},
     {.portable = true},
     line("2"),
     {2300, 2300, 2150, 2300}},
    {"Q 2, portable 1.5 * alone (mended)",
     with(firstSet(), [](auto &s) { s.portable = times(1.5); }),
     {},
     {.portable = true},
     line("2"),
     {5000, 5000, 3500, 5000}},
    {"supply line with a location, STAT",
     firstSet(),
     {},
     {.stat = true},
     line("1", "PHARM"),
     {1000, 1300, 1000, 1000}},
    {"STAT operator not recognised",
     with(firstSet(), [](auto &s) { s.stat.op = u"x"_s; }),
     {},
     {.stat = true},
     line("1"),
     {1000, 1000, 1000, 1000}},
    {"STAT operator not recognised, STAT and ER: the limit still replaces both",
     with(firstSet(), [](auto &s) { s.stat.op = u"x"_s; }),
     {},
     {.stat = true, .er = true},
     line("1"),
     {1600, 1600, 1600, 1600}},

    // P 1000, Q 2 with the second set.
    {"Q 2, STAT alone", secondSet(), {}, {.stat = true}, line("2"), {2500, 2500, 2250, 2500}},
    {"Q 2, STAT and ER",
     secondSet(),
     {},
     {.stat = true, .er = true},
     line("2"),
     {3200, 3200, 2600, 3200}},
    {"Q 2, STAT and ER without a limit",
     with(secondSet(), [](auto &s) { s.limit = {}; }),
     {},
     {.stat = true, .er = true},
     line("2"),
     {3500, 3500, 2750, 3500}},
    {"Q 2, STAT, ER and holiday with ER an exception",
     secondSet(),
     {.er = true},
     {.stat = true, .er = true, .holiday = true},
     line("2"),
     {4200, 4200, 2600, 4200}},
    {"Q 2, portable 150 + alone (mended)",
     secondSet(),
     {},
     {.portable = true},
     line("2"),
     {2300, 2300, 2150, 2300}},
    {"Q 2, portable 1.25 * alone (mended)",
     with(secondSet(), [](auto &s) { s.portable = times(1.25); }),
     {},
     {.portable = true},
     line("2"),
     {4500, 4500, 3250, 4500}},
    {"Q 2, portable and STAT: the limit wins",
     secondSet(),
     {},
     {.stat = true, .portable = true},
     line("2"),
     {3200, 3200, 2600, 3200}},
    {"Q 2, the line's own STAT with the box clear",
     secondSet(),
     {},
     {},
     statLine("2"),
     {2500, 2500, 2250, 2000}},
    {"Q 2, STAT of value 0 and ER still bring in the limit",
     with(secondSet(), [](auto &s) { s.stat.value = 0; }),
     {},
     {.stat = true, .er = true},
     line("2"),
     {3200, 3200, 2600, 3200}},
    {"Q 2, supply line with a location, STAT",
     secondSet(),
     {},
     {.stat = true},
     line("2", "PHARM"),
     {2000, 2500, 2000, 2000}},

    // P 1000 with the third set.
    {"Q 1, STAT alone", thirdSet(), {}, {.stat = true}, line("1"), {1250, 1250, 1250, 1250}},
    {"Q 2, STAT alone", thirdSet(), {}, {.stat = true}, line("2"), {2500, 2500, 2250, 2500}},
    {"Q 1, STAT and ER",
     thirdSet(),
     {},
     {.stat = true, .er = true},
     line("1"),
     {1600, 1600, 1600, 1600}},
    {"Q 1, STAT, ER and portable, STAT an exception",
     thirdSet(),
     {.stat = true},
     {.stat = true, .portable = true, .er = true},
     line("1"),
     {1850, 1850, 1600, 1887.50}},
    {"Q 2, STAT, ER and portable, STAT an exception (mended)",
     thirdSet(),
     {.stat = true},
     {.stat = true, .portable = true, .er = true},
     line("2"),
     {3700, 3700, 2600, 3775}},
    {"Q 1, STAT and portable without a limit (mended)",
     with(thirdSet(), [](auto &s) { s.limit = {}; }),
     {},
     {.stat = true, .portable = true},
     line("1"),
     {1400, 1400, 1400, 1437.50}},
    {"Q 1, beyond regular hours alone",
     thirdSet(),
     {},
     {.beyondHours = true},
     line("1"),
     {1100, 1100, 1100, 1100}},
    {"Q 2, portable alone (mended)",
     thirdSet(),
     {},
     {.portable = true},
     line("2"),
     {2300, 2300, 2150, 2300}},
    {"Q 1, portable 1.25 * alone (mended)",
     with(thirdSet(), [](auto &s) { s.portable = times(1.25); }),
     {},
     {.portable = true},
     line("1"),
     {2250, 2250, 2250, 2250}},
    {"Q 2, portable 1.25 * alone (mended)",
     with(thirdSet(), [](auto &s) { s.portable = times(1.25); }),
     {},
     {.portable = true},
     line("2"),
     {4500, 4500, 3250, 4500}},
    {"Q 1, line entered by revenue code (a location), STAT",
     thirdSet(),
     {},
     {.stat = true},
     line("1", "CSR"),
     {1000, 1250, 1000, 1000}},
};

// Adds nothing to the base; it gives the rows of the table a suite of their own to run under.
class WorkedExamples : public ::testing::TestWithParam<WorkedExample>
{
};

// Each row is a test of its own and is priced on all the windows in turn, so a failure carries the
// row in the test's name and the window in the trace.
TEST_P(WorkedExamples, OnEveryWindow)
{
    const WorkedExample &c = GetParam();
    for (const Variant v : kVariants) {
        SCOPED_TRACE(nameOf(v));
        const PricedLine priced = priceLine(v, c.settings, c.exceptions, c.conditions, c.line);
        // An assert and not an expect: the amount of a line that was not priced means nothing. It
        // ends this row's test, so the windows after it are not tried.
        ASSERT_EQ(priced.outcome, PricedLine::Outcome::Priced);
        // Both sides are compared as two-decimal texts, as a cell would show them, so a rounding
        // error in a product such as 0.3 x 1000 does not fail the row. The formatting itself is
        // checked in CellTexts.
        EXPECT_EQ(amountText(priced.amount), amountText(c.amount.of(v)));
    }
}

// GoogleTest wants test names that are unique and made of letters, digits and underscores. The
// first row, "STAT alone", becomes "0_STAT_alone". A row put in the middle renumbers those after
// it, which matters to anyone filtering by full name.
std::string exampleName(const ::testing::TestParamInfo<WorkedExample> &info)
{
    // Numbered: the three sets of example values repeat some situations.
    std::string name = std::to_string(info.index) + '_';
    for (const char ch : std::string(info.param.name)) {
        // The cast is needed because isalnum is undefined for a negative value, which a plain char
        // may hold.
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(MarkUps,
                         WorkedExamples,
                         ::testing::ValuesIn(kWorkedExamples),
                         exampleName);

// What stays in the work columns and how often an unknown operator is told.
TEST(MarkUpEngine, WorkColumnsAndUnknownOperators)
{
    // A line with a location keeps its work amounts; a folded one clears them.
    const auto kept
        = priceLine(Variant::InPatient, secondSet(), {}, {.stat = true}, line("2", "PHARM"));
    // The text below would hide an empty value behind "0.00", so its presence is checked first.
    ASSERT_TRUE(kept.work.stat);
    // 0.25 x 1000 once: the quantity of 2 does not enter the in-patient work amount.
    EXPECT_EQ(workText(kept.work.stat), u"250"_s);
    // STAT is the only mark-up that applies, so the limit never came in.
    EXPECT_FALSE(kept.work.limit);
    const auto folded = priceLine(Variant::InPatient, secondSet(), {}, {.stat = true}, line("2"));
    // The 250 has moved into the amount. Left in the column as well, it would stand in two places.
    EXPECT_FALSE(folded.work.stat);
    EXPECT_EQ(workText(folded.work.stat), u"0.00"_s);

    // The out-patient window works STAT out in the step that brings in the limit
    // and again as a counted mark-up: an unknown operator is told twice then, once
    // alone; the in-patient window works each mark-up out once.
    const auto badStat = with(firstSet(), [](auto &s) { s.stat.op = u"x"_s; });
    // The number of times the operator message is due for one pricing of a line under these
    // conditions.
    struct Count
    {
        Variant variant;
        Conditions conditions;
        int told;
    };
    const Count counts[] = {
        {Variant::OutPatient, {.stat = true}, 1},
        {Variant::OutPatient, {.stat = true, .er = true}, 2},
        {Variant::Receivables, {.stat = true, .er = true}, 2},
        {Variant::Assessment, {.stat = true, .er = true}, 2},
        {Variant::InPatient, {.stat = true, .er = true}, 1},
    };
    for (const auto &c : counts) {
        SCOPED_TRACE(nameOf(c.variant));
        // The bad STAT operator adds nothing, yet STAT still counts as a condition, so together
        // with ER it brings in the limit and the step that works STAT out a second time.
        EXPECT_EQ(priceLine(c.variant, badStat, {}, c.conditions, line("1")).unrecognisedOperators,
                  c.told);
    }
}

// A line with a code but an empty price or quantity is left unpriced, but on
// the late-charge window, which reads an empty cell as 0; the windows that read
// numbers by their leading digits price "2 pcs" as 2; the others leave a line
// whose quantity is not a number unpriced.
TEST(MarkUpEngine, LinesThatCannotBePriced)
{
    for (const Variant v : kVariants) {
        SCOPED_TRACE(nameOf(v));
        const auto emptyCell = v == Variant::Receivables ? PricedLine::Outcome::Priced
                                                         : PricedLine::Outcome::Unpriced;
        // An empty quantity, with code and price in order, so the quantity alone decides the
        // outcome.
        LineInput l = line("");
        EXPECT_EQ(priceLine(v, firstSet(), {}, {}, l).outcome, emptyCell);
        l = line("1");
        // A cell holding just a blank must be treated like an empty one.
        l.price = u" "_s;
        EXPECT_EQ(priceLine(v, firstSet(), {}, {}, l).outcome, emptyCell);
        l = line("1");
        // A line without a code is Skipped on all four windows, even the one that reads empty
        // cells as 0. This differs from Unpriced, which is for a line that has a code but lacks a
        // usable number.
        l.code = u"  "_s;
        EXPECT_EQ(priceLine(v, firstSet(), {}, {}, l).outcome, PricedLine::Outcome::Skipped);
        const auto pieces = priceLine(v, firstSet(), {}, {}, line("2 pcs"));
        const bool leadingDigits
            = v == Variant::OutPatient || v == Variant::InPatient || v == Variant::Receivables;
        EXPECT_EQ(pieces.outcome,
                  leadingDigits ? PricedLine::Outcome::Priced : PricedLine::Outcome::Unpriced);
        if (leadingDigits) {
            // No condition applies, so the amount is the plain 2 x 1000.
            EXPECT_EQ(amountText(pieces.amount), u"2000.00"_s);
        }
    }
}

// The in-patient priority column: the STAT operator and value while STAT
// applies to the line (the box, or the line's own STAT choice, which a later
// pass keeps), "Routine" otherwise and for a STAT box of value 0.
TEST(MarkUpEngine, InPatientPriority)
{
    // An empty priority means that pricing has no text to give for the cell, which is not the same
    // as "Routine".
    struct Case
    {
        const char *name;
        MarkUpSettings settings;
        Conditions conditions;
        LineInput line;
        std::optional<QString> priority;
    };
    // Only the value is 0; the operator stays "*", so it is the value that turns the box's text
    // into "Routine".
    const auto zeroStat = with(secondSet(), [](auto &s) { s.stat.value = 0; });
    const Case cases[] = {
        {"STAT box", secondSet(), {.stat = true}, line("2"), u"* .25"_s},
        {"the line's own STAT, box clear", secondSet(), {.er = true}, statLine("2"), u"* .25"_s},
        {"no STAT", secondSet(), {.er = true}, line("2"), u"Routine"_s},
        {"STAT box with value 0", zeroStat, {.stat = true}, line("2"), u"Routine"_s},
        {"the line's own STAT with value 0 keeps its text",
         zeroStat,
         {},
         statLine("2"),
         std::nullopt},
        {"plus 150",
         with(secondSet(), [](auto &s) { s.stat = plus(150); }),
         {.stat = true},
         line("2"),
         u"+ 150"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing the optionals whole keeps "no text" apart from an empty text.
        EXPECT_EQ(priceLine(Variant::InPatient, c.settings, {}, c.conditions, c.line).priority,
                  c.priority);
    }
    // STAT applies here too, but the out-patient window gives no priority text.
    EXPECT_FALSE(
        priceLine(Variant::OutPatient, secondSet(), {}, {.stat = true}, line("2")).priority);
}

TEST(MarkUpEngine, CellTexts)
{
    // Amounts always show two decimals, while work texts further down drop trailing zeros, so 37.5
    // stays "37.5" and 1000 has no point.
    EXPECT_EQ(amountText(1887.5), u"1887.50"_s);
    EXPECT_EQ(amountText(0), u"0.00"_s);
    EXPECT_EQ(workText(37.5), u"37.5"_s);
    EXPECT_EQ(workText(1000), u"1000"_s);
    // The text is the operator, a place for the sign and the number without a zero before its
    // point.
    EXPECT_EQ(priorityText(times(0.25)), u"* .25"_s);
    // A negative number puts its minus where the blank would be, so operator and sign stand
    // together.
    EXPECT_EQ(priorityText({-0.5, u"-"_s}), u"--.5"_s);
    EXPECT_EQ(priorityText(plus(1.5)), u"+ 1.5"_s);
    // The longest start of the text that reads as a number counts, after any leading blanks. A
    // comma ends it, so "1,000" is 1. An exponent without digits is dropped, so "2e" is 2. Text
    // with no number gives 0, and so does "1e999", which is too large for a double.
    struct Leading
    {
        const char *text;
        double value;
    };
    const Leading leading[] = {{"12abc", 12},
                               {"abc", 0},
                               {" -3.5x", -3.5},
                               {"", 0},
                               {"1e3", 1000},
                               {"2e", 2},
                               {".5", 0.5},
                               {"1,000", 1},
                               {"+7", 7},
                               {"1e999", 0}};
    for (const auto &l : leading) {
        SCOPED_TRACE(l.text);
        // Exact comparison is fine here, since values such as -3.5 and 0.5 have an exact binary
        // form.
        EXPECT_EQ(leadingNumber(QString::fromLatin1(l.text)), l.value);
    }
}

TEST(MarkUpEngine, PortableAddOn)
{
    // With "+" the add-on is the value itself and the price of 400 plays no part; with "*" it is
    // the value times the price, 0.25 x 400 = 100.
    EXPECT_EQ(portableAddOn({150, u"+"_s}, 400), 150);
    EXPECT_EQ(portableAddOn({0.25, u"*"_s}, 400), 100);
    // An empty operator and "/" both give half the price, 200 of 400, although the values are 0.25
    // and 3.
    EXPECT_EQ(portableAddOn({0.25, u""_s}, 400), 200);
    EXPECT_EQ(portableAddOn({3, u"/"_s}, 400), 200);
}

// Conditions.

MarkUpSettings hours(const char *from, const char *to)
{
    MarkUpSettings s;
    // An empty text gives an invalid QTime, which is how the cases with a missing bound are made.
    s.regularFrom = QTime::fromString(QString::fromLatin1(from), Qt::ISODate);
    s.regularTo = QTime::fromString(QString::fromLatin1(to), Qt::ISODate);
    return s;
}

TEST(MarkUpConditions, BeyondRegularHours)
{
    struct Case
    {
        const char *from, *to, *now;
        // Empty when either bound cannot be read: the function then gives no answer, which a
        // caller must not take for "within hours".
        std::optional<bool> beyond;
    };
    // From and To bound the regular hours: at or before From, or at or after
    // To, is beyond them, on every window.
    const Case cases[] = {
        {"08:00:00", "17:00:00", "07:00:00", true},
        {"08:00:00", "17:00:00", "07:59:59", true},
        {"08:00:00", "17:00:00", "08:00:00", true},
        {"08:00:00", "17:00:00", "08:00:01", false},
        {"08:00:00", "17:00:00", "12:00:00", false},
        {"08:00:00", "17:00:00", "16:59:59", false},
        {"08:00:00", "17:00:00", "17:00:00", true},
        {"08:00:00", "17:00:00", "20:00:00", true},
        {"08:00:00", "17:00:00", "00:00:00", true},
        {"18:00:00", "06:00:00", "12:00:00", true},
        {"18:00:00", "06:00:00", "05:00:00", true},
        {"08:00:00", "", "12:00:00", std::nullopt},
        {"", "17:00:00", "12:00:00", std::nullopt},
    };
    // Hours do not wrap past midnight. With From 18:00 and To 06:00, both 12:00 and 05:00 are
    // before From and so beyond hours, and no time of day falls between the bounds.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.from) + "-" + c.to + " at " + c.now);
        EXPECT_EQ(isBeyondRegularHours(QTime::fromString(QString::fromLatin1(c.now), Qt::ISODate),
                                       hours(c.from, c.to)),
                  c.beyond);
    }
}

TEST(MarkUpConditions, HolidaysAndSundays)
{
    const QDate monday(2026, 12, 14);
    const QDate christmas(2026, 12, 25);
    const QDate sunday(2026, 12, 13);
    // The years differ from 2026 because a fixed holiday matches by month and day. Christmas
    // stands second, so a search that stops at the first entry fails.
    const QList<QDate> fixed = {QDate(2019, 1, 1), QDate(2015, 12, 25)};
    // The two last fields are the answers of two separate rules, one for Sundays and one for
    // holidays; a day may satisfy either, both or neither.
    struct Case
    {
        const char *name;
        Variant variant;
        QDate today;
        QList<QDate> activeFixed;
        bool holidayMarkUp;
        bool bySunday, byHoliday;
    };
    // The start-up flag acts differently in each rule. On a Monday it makes the Sunday rule say
    // yes on the out-patient window but not on the assessment or in-patient ones. The holiday rule
    // heeds it only when the list of fixed holidays is not empty. In the last row 1 March 2026 is
    // itself a Sunday, hence the yes there, while the holiday of 29 February does not move to that
    // day.
    const Case cases[] = {
        {"a fixed holiday entered years ago, second in the list",
         Variant::OutPatient,
         christmas,
         fixed,
         false,
         false,
         true},
        {"a working day", Variant::OutPatient, monday, fixed, false, false, false},
        {"Sunday", Variant::InPatient, sunday, fixed, false, true, false},
        {"Sunday on the receivables window", Variant::Receivables, sunday, {}, false, true, false},
        // A moving holiday is not a fixed one: only the main window's holiday
        // check (the start-up flag) brings it in.
        {"moving holiday, start-up flag on, out-patient",
         Variant::OutPatient,
         monday,
         fixed,
         true,
         true,
         true},
        {"moving holiday, start-up flag on, assessment",
         Variant::Assessment,
         monday,
         fixed,
         true,
         false,
         true},
        {"start-up flag on and no fixed holiday in the table",
         Variant::InPatient,
         monday,
         {},
         true,
         false,
         false},
        {"29 February holiday in a year without one",
         Variant::OutPatient,
         QDate(2026, 3, 1),
         {QDate(2024, 2, 29)},
         false,
         true,
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sundayTicksHoliday(c.variant, c.today, c.holidayMarkUp), c.bySunday);
        EXPECT_EQ(holidayTicksHoliday(c.today, c.activeFixed, c.holidayMarkUp), c.byHoliday);
    }
    // The weekday, not its name: a workstation in another language finds Sunday too.
    const QLocale before;
    // The default locale belongs to the whole process, so it must be put back below. The checks in
    // between are expects, which let the test run on to that line even when one fails.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_TRUE(isSunday(sunday));
    EXPECT_TRUE(sundayTicksHoliday(Variant::InPatient, sunday, false));
    QLocale::setDefault(before);
    // An invalid date has weekday 0 in Qt, so it is not a Sunday.
    EXPECT_FALSE(isSunday(QDate()));
}

TEST(MarkUpConditions, WardRequestStat)
{
    // An empty stat means the rule has no say, while false is an answer of its own. In these cases
    // clickStat comes only with a stat of true, and not on the in-patient window.
    struct Case
    {
        const char *name;
        Variant variant;
        const char *site;
        WardRequest request;
        std::optional<bool> stat;
        bool clickStat;
        bool tickHoliday;
    };
    // At "QEL" a STAT request from ICU or NUR is answered with false, while one from OPD still
    // gives true; at "MAIN" the station makes no difference to STAT. The receivables window gives
    // true at "QEL" even for ER. The Holiday tick needs three things at once: the in-patient
    // window, that site and a routine request from ER.
    const Case cases[] = {
        {"STAT from ICU at the rule's site",
         Variant::OutPatient,
         "QEL",
         {u"Y"_s, u"ICU"_s},
         false,
         false,
         false},
        {"STAT from a clinic at the rule's site",
         Variant::OutPatient,
         "QEL",
         {u"Y"_s, u"OPD"_s},
         true,
         false,
         false},
        {"STAT from ICU elsewhere",
         Variant::OutPatient,
         "MAIN",
         {u"Y"_s, u"ICU"_s},
         true,
         true,
         false},
        {"routine from ICU",
         Variant::OutPatient,
         "QEL",
         {u"N"_s, u"ICU"_s},
         std::nullopt,
         false,
         false},
        {"receivables: no site rule",
         Variant::Receivables,
         "QEL",
         {u"Y"_s, u"ER"_s},
         true,
         true,
         false},
        {"in-patient, STAT from NUR at the rule's site",
         Variant::InPatient,
         "QEL",
         {u"Y"_s, u"NUR"_s},
         false,
         false,
         false},
        {"in-patient, STAT from PICU elsewhere",
         Variant::InPatient,
         "MAIN",
         {u"Y"_s, u"PICU"_s},
         true,
         false,
         false},
        {"in-patient, routine from ER at the rule's site",
         Variant::InPatient,
         "QEL",
         {u""_s, u"ER"_s},
         std::nullopt,
         false,
         true},
        {"in-patient, routine from ER elsewhere",
         Variant::InPatient,
         "MAIN",
         {u""_s, u"ER"_s},
         std::nullopt,
         false,
         false},
        {"assessment has no ward requests",
         Variant::Assessment,
         "MAIN",
         {u"Y"_s, u"ER"_s},
         std::nullopt,
         false,
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = wardStatRule(c.variant, c.request, QString::fromLatin1(c.site));
        EXPECT_EQ(out.stat, c.stat);
        EXPECT_EQ(out.clickStat, c.clickStat);
        EXPECT_EQ(out.tickHoliday, c.tickHoliday);
    }
    // The ER box follows the station of the request, here with an empty stat. On the out-patient
    // window the rule's site holds the tick back, on the in-patient window it does not, and a
    // request from ICU leaves the box alone.
    EXPECT_FALSE(wardTicksER(Variant::OutPatient, {u""_s, u"ER"_s}, u"QEL"_s));
    EXPECT_TRUE(wardTicksER(Variant::OutPatient, {u""_s, u"ER"_s}, u"MAIN"_s));
    EXPECT_TRUE(wardTicksER(Variant::InPatient, {u""_s, u"ER"_s}, u"QEL"_s));
    EXPECT_FALSE(wardTicksER(Variant::Receivables, {u""_s, u"ICU"_s}, u"MAIN"_s));
}

} // namespace
