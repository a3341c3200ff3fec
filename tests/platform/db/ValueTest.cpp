// Null-aware conversions of field values, and rows' field look-up.
#include "platform/db/Value.h"

#include "platform/base/ErrorNumbers.h"
#include "platform/db/Error.h"
#include "platform/db/Row.h"
#include "support/LocalZone.h"
#include "support/QtPrinters.h"

#include <ctime>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One row of the table in the test below. An expected std::nullopt means the value cannot be read
// as a boolean at all, which is a different answer from false.
struct BoolCase
{
    const char *name;
    QVariant value;
    std::optional<bool> expected;
};

TEST(Value, BooleanFollowsThePlatformRule)
{
    // The text "0.5" must be true although its whole part is zero, so a reading that cut the
    // number down to an integer would fail here. Empty text and null both give no answer rather
    // than false.
    const BoolCase cases[] = {
        {"True in any case", u"tRUE"_s, true},
        {"False", u"False"_s, false},
        {"zero text", u"0"_s, false},
        {"other number", u"-2"_s, true},
        {"decimal", u"0.5"_s, true},
        {"padded number", u" 1 "_s, true},
        {"integer zero", 0, false},
        {"integer one", qlonglong(1), true},
        {"empty text cannot convert", u""_s, std::nullopt},
        {"Y cannot convert", u"Y"_s, std::nullopt},
        {"null cannot convert", QVariant(), std::nullopt},
    };
    for (const auto &c : cases) {
        // Every row fails on the same line of the loop, so the trace is what tells which row it
        // was.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(db::Value(c.value).toBoolean(), c.expected);
    }
    EXPECT_TRUE(db::Value(u"Y"_s).toBool(true)); // fallback for what cannot convert
}

TEST(Value, NullReadsAsEmptyOrZero)
{
    // A null that still carries a type, as opposed to the untyped QVariant() in the table above.
    const db::Value null{QVariant(QMetaType::fromType<QString>())};
    EXPECT_TRUE(null.isNull());
    // QString() compares equal to an empty string, so this accepts either of the two.
    EXPECT_EQ(null.toText(), QString());
    EXPECT_EQ(null.toDouble(), 0.0);
    EXPECT_EQ(null.toInt(), 0);
    EXPECT_FALSE(null.toDate().isValid());
    EXPECT_TRUE(null.toBytes().isEmpty());
}

TEST(Value, NumbersFromEveryEngineType)
{
    EXPECT_DOUBLE_EQ(db::Value(u"12.3400"_s).toDouble(), 12.34); // PostgreSQL numeric
    EXPECT_DOUBLE_EQ(db::Value(qlonglong(7)).toDouble(), 7.0);   // SQLite integer
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. Rounding to even would give 2
    // and -2, and adding 0.5 before taking the floor would give -2 for the second.
    EXPECT_EQ(db::Value(u"2.5"_s).toInt(), 3);
    EXPECT_EQ(db::Value(u"-2.5"_s).toInt(), -3);
    EXPECT_EQ(db::Value(u" "_s).toInt(), 0); // blank reads as 0, as null does
    // The two ends of qint64 must come through exactly. A double cannot hold 9223372036854775807
    // and rounds it up to 2^63, so a detour through double would lose this value.
    EXPECT_EQ(db::Value(u"9223372036854775807"_s).toInt(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(db::Value(u"-9223372036854775808"_s).toInt(), std::numeric_limits<qint64>::min());
}

struct BadNumber
{
    const char *name;
    QVariant value;
    int number; // of the error toInt() gives
    bool doubleRefuses;
};

TEST(Value, ANumberThatDoesNotConvertIsAnErrorNeverZero)
{
    // The overflow rows sit on or beyond the limit: 9223372036854775808, and the same number as 1
    // << 63 unsigned, are one more than the largest qint64.
    const BadNumber cases[] = {
        {"letters", u"abc"_s, ris::kErrTypeMismatch, true},
        {"an injection", u"' OR 1=1 --"_s, ris::kErrTypeMismatch, true},
        {"text infinity", u"inf"_s, ris::kErrTypeMismatch, true},
        {"an exponent beyond 64 bits", u"1e300"_s, ris::kErrOverflow, false},
        {"digits beyond 64 bits", u"9223372036854775808"_s, ris::kErrOverflow, false},
        {"a double beyond 64 bits", 1e300, ris::kErrOverflow, false},
        {"an unsigned beyond 64 bits", qulonglong(1) << 63, ris::kErrOverflow, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)db::Value(c.value).toInt();
            // FAIL() returns from the test, so the rows after one that is wrongly accepted are not
            // tried.
            FAIL() << "toInt must refuse it";
        } catch (const db::Error &e) {
            EXPECT_EQ(e.number(), c.number);
        }
        if (c.doubleRefuses) {
            EXPECT_THROW((void)db::Value(c.value).toDouble(), db::Error);
        } else {
            EXPECT_NO_THROW((void)db::Value(c.value).toDouble());
        }
    }
}

TEST(Value, DatesFromTextAndFromTypedValues)
{
    // Built without a zone, so it is local time; the texts below name no zone either and must be
    // read the same way.
    const QDateTime expected(QDate(2026, 3, 9), QTime(10, 30, 15, 250));
    EXPECT_EQ(db::Value(u"2026-03-09 10:30:15.250"_s).toDateTime(), expected);
    EXPECT_EQ(db::Value(u"2026-03-09T10:30:15.250"_s).toDateTime(), expected);
    EXPECT_EQ(db::Value(expected).toDateTime(), expected);
    EXPECT_EQ(db::Value(u"2026-03-09"_s).toDate(), QDate(2026, 3, 9));
    EXPECT_EQ(db::Value(QDate(2026, 3, 9)).toDateTime(), QDateTime(QDate(2026, 3, 9), QTime(0, 0)));
    // A date that cannot be read comes back invalid, while a number that cannot be read throws.
    EXPECT_FALSE(db::Value(u"03/09/2026x"_s).toDate().isValid());
}

// Qt's general ISO reading, which the quick reading of the stored forms must
// agree with on every text, in any zone.
QDateTime readByQt(const QString &text)
{
    // Trimming comes first because the length check and the replacement of spaces below both
    // depend on it: a leading space would otherwise turn into a T.
    QString t = text.trimmed();
    // Ten characters is the length of a date alone, which stands for its midnight. The shorter
    // "2026-3-9" goes on to the date-and-time reading instead.
    if (t.size() == 10) {
        const QDate d = QDate::fromString(t, Qt::ISODate);
        return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
    }
    t.replace(u' ', u'T');
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    return dt.isValid() ? dt : QDateTime::fromString(t, Qt::ISODate);
}

using testsupport::inZone;

TEST(Value, LocalDateTimeIsWhatTheQDateTimeShows)
{
    const QList<QVariant> values = {
        u"2026-03-09 10:30:15.250"_s,
        u"2026-03-09T10:30:15.250"_s,
        u"  2026-03-09 00:00:00  "_s,
        u"2026-03-09 23:59:59"_s,
        u"2026-03-09"_s,
        u"0999-12-31 12:00:00.000"_s,
        u"2024-02-29 08:00:00"_s,
        // Forms and values the quick reading leaves to Qt.
        u"2026-03-09T24:00:00"_s,
        u"2026-02-30 10:00:00"_s,
        u"2026-3-9"_s,
        u"2026-03-09 10:30"_s,
        u"2026-03-09 10:30:15.5"_s,
        u"2026-03-09 10:30:15,250"_s,
        u"2026-03-09 10:30:15Z"_s,
        u"0000-01-01"_s,
        u"x026-03-09"_s,
        u""_s,
        QVariant(),
        QDate(2026, 3, 9),
        QDateTime(QDate(2026, 3, 9), QTime(10, 30)),
        // Around the clocks' changes of the zone below: a skipped hour, a
        // repeated hour and their days.
        u"2026-03-08 02:30:00"_s,
        u"2026-03-08 01:59:59.999"_s,
        u"2026-03-08 03:00:00"_s,
        u"2026-03-08"_s,
        u"2026-11-01 01:30:00"_s,
        u"2026-11-01"_s,
        QDate(2026, 3, 8),
    };
    for (const char *zone : testsupport::kZonesAroundClockChanges) {
        inZone(zone, [&] {
            for (const QVariant &v : values) {
                SCOPED_TRACE(std::string(zone) + " " + v.toString().toStdString());
                const db::Value value(v);
                // Text is checked against Qt's separate reading. Values of other types have no
                // text form to read, so the expected value is their own toDateTime(), and the
                // checks of the local parts and of toDate() carry the test.
                const QDateTime expected = v.typeId() == QMetaType::QString ? readByQt(v.toString())
                                                                            : value.toDateTime();
                EXPECT_EQ(value.toDateTime(), expected);
                const db::LocalDateTime local = value.toLocalDateTime();
                EXPECT_EQ(local.isValid(), expected.isValid());
                // Date and time are compared for invalid results as well, so these too must show
                // what the QDateTime shows.
                EXPECT_EQ(local.date, expected.date());
                EXPECT_EQ(local.time, expected.time());
                EXPECT_EQ(value.toDate(), expected.date());
            }
        });
    }
}

// The answer remembered for the last day read belongs to the zone it was read
// in: the half hour after a skipped midnight, read as typed in one zone, is read
// again as Qt shows it once the zone skips that midnight.
TEST(Value, LocalDateTimeOfTheSameDayFollowsAChangeOfZone)
{
    // One value is read in all three zones, so only the zone differs between the readings.
    const db::Value skipped(u"2026-03-08 00:30:00"_s);
    // Checks that both readings agree in the current zone, then tells whether the time still shows
    // as the 00:30 that was typed.
    const auto same = [&] {
        const QDateTime qt = skipped.toDateTime();
        const db::LocalDateTime local = skipped.toLocalDateTime();
        EXPECT_EQ(local.isValid(), qt.isValid());
        EXPECT_EQ(local.date, qt.date());
        EXPECT_EQ(local.time, qt.time());
        return local.isValid() && local.time == QTime(0, 30);
    };
    // A POSIX zone rule: three hours behind UTC, with summer time from the second Sunday of March
    // at 00:00. In 2026 that is 8 March, when the clock goes from 00:00 straight to 01:00 and
    // 00:30 does not exist.
    const char *midnightSkipped = "<-03>3<-02>,M3.2.0/0,M11.1.0/0";
    inZone("UTC0", [&] {
        // Another day first, so the day below is not the last one read before.
        EXPECT_TRUE(db::Value(u"2026-03-07 00:30:00"_s).toLocalDateTime().isValid());
        EXPECT_TRUE(same());
    });
    // No other day is read in between, so an answer remembered by date alone would still be found
    // here and wrongly show 00:30.
    inZone(midnightSkipped, [&] { EXPECT_FALSE(same()) << "the zone skips 00:30 that day"; });
    // The other direction: the answer from the zone that skips midnight must not outlast it.
    inZone("UTC0", [&] { EXPECT_TRUE(same()); });
}

TEST(Row, FieldsByNameInAnyCaseAndByPosition)
{
    db::RowsBuilder b({u"RevenueID"_s, u"SectionName"_s});
    b.add({u"XR"_s, u"X-RAY"_s});
    const db::Row row = b.rows().first();
    EXPECT_EQ(row[u"revenueid"_s].toText(), u"XR"_s);
    EXPECT_EQ(row[u"SECTIONNAME"_s].toText(), u"X-RAY"_s);
    // Positions count from zero, so 1 is the second column and 2, tried at the end, is already
    // past the last.
    EXPECT_EQ(row[1].toText(), u"X-RAY"_s);
    EXPECT_TRUE(row.has(u"sectionName"_s));
    EXPECT_FALSE(row.has(u"Form"_s));
    try {
        (void)row[u"Form"_s];
        FAIL() << "a missing field must throw";
    } catch (const db::Error &e) {
        // The error must name the field that was asked for, hence the catch in place of a plain
        // EXPECT_THROW.
        EXPECT_TRUE(e.description().contains(u"Form"_s));
    }
    EXPECT_THROW((void)row[2], db::Error);
}

} // namespace
