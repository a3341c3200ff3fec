// The elapsed-time text: the seconds since a start shown in each display mode,
// on a pinned clock, with a start ahead of the clock counting below zero.
#include "scheduling/ElapseTimer.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QDateTime kNow(QDate(2026, 3, 9), QTime(10, 30, 15, 250));

struct ElapsedCase
{
    const char *name;
    qint32 seconds; // from the start to the clock
    QString mode1, mode2, mode3, mode4;
};

// Worked out by hand from the rules of each mode.
const ElapsedCase kCases[] = {
    {"under a minute", 45, u"45"_s, u"0"_s, u"0"_s, u"45"_s},
    {"two minutes and five seconds", 125, u"05"_s, u"2"_s, u"0"_s, u"2 min 05"_s},
    {"exactly an hour", 3600, u"00"_s, u"00"_s, u"1"_s, u"1 hr 0 min 00"_s},
    {"an hour, two minutes, five seconds", 3725, u"05"_s, u"62"_s, u"1"_s, u"1 hr 2 min 05"_s},
    {"59 minutes", 59 * 60, u"00"_s, u"59"_s, u"0"_s, u"59 min 00"_s},
    {"61 minutes", 61 * 60, u"00"_s, u"61"_s, u"1"_s, u"1 hr 1 min 00"_s},
    {"a start five seconds ahead", -5, u"-05"_s, u"-1"_s, u"-1"_s, u"-05"_s},
};

TEST(ElapseTimerTest, EachModeOfTheSecondsSinceTheStart)
{
    const ElapseTimer timer([] { return kNow; });
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.name);
        const QDateTime start = kNow.addSecs(-c.seconds);
        EXPECT_EQ(timer.Elapsed(start, 1), c.mode1);
        EXPECT_EQ(timer.Elapsed(start, 2), c.mode2);
        EXPECT_EQ(timer.Elapsed(start, 3), c.mode3);
        EXPECT_EQ(timer.Elapsed(start, 4), c.mode4);
        EXPECT_EQ(timer.Elapsed(start, 0), QString());
        EXPECT_EQ(timer.Elapsed(start, 5), QString());
    }
}

// Seconds are counted as second boundaries crossed: a start just before a
// boundary and a clock just after it are one second apart.
TEST(ElapseTimerTest, CountsSecondBoundaries)
{
    const ElapseTimer timer([] { return QDateTime(QDate(2026, 3, 9), QTime(10, 0, 1, 10)); });
    EXPECT_EQ(timer.Elapsed(QDateTime(QDate(2026, 3, 9), QTime(10, 0, 0, 990)), 1), u"01"_s);
    EXPECT_EQ(timer.Elapsed(QDateTime(QDate(2026, 3, 9), QTime(10, 0, 1, 0)), 1), u"00"_s);
}

} // namespace
