// Fixed-point money: exact parsing, rounding to four decimals and the shortest text.
#include "platform/base/Currency.h"

#include <gtest/gtest.h>
#include <limits>

using namespace Qt::StringLiterals;
using ris::Currency;

namespace {

// Pins down money held as whole units of 0.0001, so 450 is 4500000 units. FromText walks a table
// of texts with the units each must give, while the second test covers the way back to text,
// conversion from double, and order.
struct TextCase
{
    const char *name;
    QString text;
    // Holds nullopt where the text must be refused rather than read as zero.
    std::optional<qint64> units;
};

const TextCase kTextCases[] = {
    {"whole", u"450"_s, 4500000},
    {"stored form", u"1250.0000"_s, 12500000},
    {"negative with one decimal", u"-12.5"_s, -125000},
    {"blanks around", u"  7.25 "_s, 72500},
    {"fifth decimal rounds up", u"0.00005"_s, 1},
    {"fifth decimal rounds down", u"0.00004"_s, 0},
    {"leading point", u".5"_s, 5000},
    {"empty", u""_s, std::nullopt},
    {"letters", u"12a"_s, std::nullopt},
    {"two points", u"1.2.3"_s, std::nullopt},
    {"sign only", u"-"_s, std::nullopt},
    {"beyond the range", u"99999999999999999999"_s, std::nullopt},
};

TEST(CurrencyTest, FromText)
{
    for (const auto &c : kTextCases) {
        SCOPED_TRACE(c.name);
        const auto parsed = Currency::fromText(c.text);
        // Stops at a mismatch, so neither optional is read below unless both hold a value.
        ASSERT_EQ(parsed.has_value(), c.units.has_value());
        if (parsed) {
            EXPECT_EQ(parsed->units(), *c.units);
        }
    }
}

TEST(CurrencyTest, TextDoubleAndOrder)
{
    EXPECT_EQ(Currency::fromUnits(4500000).toText(), u"450"_s);
    EXPECT_EQ(Currency::fromUnits(-125000).toText(), u"-12.5"_s);
    EXPECT_EQ(Currency::fromUnits(1).toText(), u"0.0001"_s);
    EXPECT_EQ(Currency::fromUnits(-1).toText(), u"-0.0001"_s);
    // The sum is slightly above 0.3 in binary; rounding to four decimals gives exactly 3000 units.
    EXPECT_EQ(Currency::fromDouble(0.1 + 0.2)->units(), 3000);
    EXPECT_EQ(Currency::fromDouble(-2.5)->units(), -25000);
    EXPECT_FALSE(Currency::fromDouble(std::numeric_limits<double>::infinity()));
    EXPECT_LT(Currency::fromUnits(1), Currency::fromUnits(2));
    EXPECT_EQ(*Currency::fromText(u"1.5"_s), *Currency::fromDouble(1.5));
}

} // namespace
