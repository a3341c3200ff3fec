// Statements, values, dates and procedures through the connection, on every engine.
#include "platform/db/Connection.h"

#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "support/LocalZone.h"
#include "support/TestProcedure.h"
#include "support/db/EngineDatabase.h"

#include <QThread>

#include <gtest/gtest.h>

#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// Sends real SQL through a db::Connection and compares what comes back with what was sent: bound
// values, dates, procedures, errors and the statements an observer sees. The fixture's tests are
// parameterized by engine and share the layout of radiology.tbProbe, which SetUp creates empty, so
// they tell their rows apart by the ids they insert. Stand-alone PostgresBinding tests follow;
// they build their own database because they look into the server's catalog and log, and they skip
// themselves when RIS_TEST_PG is empty.
class ConnectionTest : public testsupport::EngineDbTest
{
protected:
    void SetUp() override
    {
        // Must come first, since the lines below already use db().
        EngineDbTest::SetUp();
        // The engines name their binary column type differently; the rest of the table's
        // declaration is shared.
        const QString blob = db().engine() == db::Engine::Sqlite ? u"BLOB"_s : u"BYTEA"_s;
        db().execute(u"CREATE TABLE radiology.tbProbe (id INTEGER, txt VARCHAR(20000),"
                     u" num NUMERIC(19,4), d DATE, ts TIMESTAMP, bin "_s
                     + blob + u")"_s);
    }
    int probeCount()
    {
        return int(db().scalar(u"SELECT count(*) FROM radiology.tbProbe"_s).toInt());
    }
};

// Texts that would change or break a statement if they were pasted into it instead of bound:
// quotes, comment signs, question marks that look like places for values, and backslashes. The
// long text stays within the 20000 characters of the txt column. The last entry is a null QString,
// which the tests send as SQL NULL.
const QString kHostile[] = {
    u"O'Brien"_s,
    u"'; DROP TABLE radiology.tbProbe; --"_s,
    u"back`tick ``"_s,
    u"Ñoño µg 25° 放射線 Привет"_s,
    u"?, ?, ? ; -- /* */"_s,
    u"\\'\\\"%_"_s,
    QString(10000, u'x'),
    QString(),
};

TEST_P(ConnectionTest, HostileTextRoundTripsThroughEveryKindOfStatement)
{
    int id = 0;
    for (const QString &text : kHostile) {
        SCOPED_TRACE(text.left(40).toStdString());
        ++id;
        // A null text is sent as an empty QVariant, so the column holds NULL and not an empty
        // text.
        const QVariant value = text.isNull() ? QVariant() : QVariant(text);
        EXPECT_EQ(
            db().execute(u"INSERT INTO radiology.tbProbe (id, txt) VALUES (?, ?)"_s, {id, value}),
            1);
        const auto row = db().first(u"SELECT txt FROM radiology.tbProbe WHERE id = ?"_s, {id});
        ASSERT_TRUE(row);
        EXPECT_EQ((*row)[u"txt"_s].isNull(), text.isNull());
        // Reads under a name in another case than the one selected. QString compares null and
        // empty as equal, which is why nullness has its own check above.
        EXPECT_EQ((*row)[u"TXT"_s].toText(), text);
        // The value as a search key finds exactly its own row.
        if (!text.isNull()) {
            EXPECT_EQ(
                db().scalar(u"SELECT id FROM radiology.tbProbe WHERE txt = ?"_s, {text}).toInt(),
                id);
            EXPECT_EQ(db().scalar(u"SELECT ? AS echo"_s, {text}).toText(), text);
        }
        EXPECT_EQ(db().execute(u"UPDATE radiology.tbProbe SET txt = ? WHERE id = ?"_s, {value, id}),
                  1);
    }
    // One row for each text also shows that the DROP TABLE entry was stored as data and not run.
    EXPECT_EQ(probeCount(), id);
}

TEST_P(ConnectionTest, HostileTextRoundTripsThroughProcedures)
{
    const testsupport::TestProcedure echo(
        u"RADIOLOGY..spTest_Echo"_s,
        {db::integerParam(u"@Id"_s), db::textParam(u"@Text"_s)},
        [](db::Connection &c, const db::Args &a) {
            // The text passes through two hand-overs here: first as the procedure's argument, then
            // as a bound value of the statement inside it.
            c.execute(u"INSERT INTO radiology.tbProbe (id, txt) VALUES (?, ?)"_s,
                      {a.raw(0), a.raw(1)});
            return c.select(u"SELECT txt AS Echo FROM radiology.tbProbe WHERE id = ?"_s,
                            {a.raw(0)});
        });
    int id = 0;
    for (const QString &text : kHostile) {
        ++id;
        // Called in other letter case and with dbo written out, while the procedure was registered
        // with two dots; both forms must lead to the same procedure.
        const auto rows = db().call(u"radiology.dbo.SPTEST_ECHO"_s,
                                    {id, text.isNull() ? QVariant() : QVariant(text)});
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.first()[u"echo"_s].toText(), text);
    }
    EXPECT_EQ(probeCount(), id);
}

TEST_P(ConnectionTest, NumbersBinaryAndAffectedRows)
{
    QByteArray bytes;
    // Covers all 256 byte values, zero included, so a binary value cut at a zero byte or
    // re-encoded as text would not compare equal.
    for (int i = 0; i < 256; ++i) {
        bytes.append(char(i));
    }
    // The number goes in as text here and as a double in the next statement; both must arrive as
    // numbers in the NUMERIC column.
    db().execute(u"INSERT INTO radiology.tbProbe (id, num, bin) VALUES (?, ?, ?)"_s,
                 {1, u"1234.5678"_s, bytes});
    db().execute(u"INSERT INTO radiology.tbProbe (id, num) VALUES (?, ?)"_s, {2, 0.25});
    const auto rows = db().select(u"SELECT id, num, bin FROM radiology.tbProbe ORDER BY id"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_DOUBLE_EQ(rows[0][u"num"_s].toDouble(), 1234.5678);
    EXPECT_EQ(rows[0][u"bin"_s].toBytes(), bytes);
    EXPECT_TRUE(rows[1][u"bin"_s].isNull());
    EXPECT_DOUBLE_EQ(rows[1][1].toDouble(), 0.25);
    // The result is the number of rows changed: ids 1 and 2 both match. The delete below matches
    // nothing and gives 0 rather than an error.
    EXPECT_EQ(db().execute(u"UPDATE radiology.tbProbe SET num = num + 1 WHERE id > ?"_s, {0}), 2);
    EXPECT_EQ(db().execute(u"DELETE FROM radiology.tbProbe WHERE id = ?"_s, {99}), 0);
    // With no row found, scalar gives a null value and does not throw.
    EXPECT_TRUE(db().scalar(u"SELECT txt FROM radiology.tbProbe WHERE id = ?"_s, {99}).isNull());
}

// A field read as text straight from a cursor or a row is the field's Value
// read as text, whatever its type, null and empty included.
TEST_P(ConnectionTest, TextOfAFieldIsItsValueAsText)
{
    db().execute(u"INSERT INTO radiology.tbProbe (id, txt, num, d, ts, bin) VALUES"
                 u" (1, 'Dela Cruz, Niño', 12.5, ?, ?, ?), (2, '', 0, NULL, NULL, NULL),"
                 u" (3, NULL, NULL, NULL, NULL, NULL)"_s,
                 {QDate(2026, 3, 9), QDateTime(QDate(2026, 3, 9), QTime(14, 5, 7)),
                  QByteArray("ab")});
    // The last three columns are computed: a literal, a typed NULL and a COALESCE. They make sure
    // that reading as text does not depend on a field being a plain table column.
    const QString sql = u"SELECT id, txt, num, d, ts, bin, 'x' AS lit, CAST(NULL AS VARCHAR(5))"
                        u" AS no_text, COALESCE(txt, '?') AS joined FROM radiology.tbProbe"
                        u" ORDER BY id"_s;
    const auto rows = db().select(sql);
    ASSERT_EQ(rows.size(), 3);
    db::Cursor cursor = db().query(sql);
    for (int r = 0; r < 3; ++r) {
        ASSERT_TRUE(cursor.next());
        for (int i = 0; i < cursor.columns().count(); ++i) {
            SCOPED_TRACE("row " + std::to_string(r) + ", field " + std::to_string(i));
            const QString expected = cursor[i].toText();
            EXPECT_EQ(cursor.text(i), expected);
            // Equality alone would let a null pass for an empty text, so nullness is compared
            // apart. Row 2 stores an empty txt and row 3 a NULL one.
            EXPECT_EQ(cursor.text(i).isNull(), expected.isNull());
            EXPECT_EQ(rows[r].text(i), rows[r][i].toText());
            EXPECT_EQ(rows[r].text(i).isNull(), rows[r][i].toText().isNull());
        }
    }
    EXPECT_EQ(rows[0].text(1), u"Dela Cruz, Niño"_s);
    EXPECT_TRUE(rows[2].text(1).isNull());
    // The result has nine columns, so indexes 99 and -1 lie outside on either side and must raise
    // an error.
    EXPECT_THROW(rows[0].text(99), db::Error);
    EXPECT_THROW(cursor.text(-1), db::Error);
}

// The cursor reads dates from the engine's own form of a field (SQLite's text,
// PostgreSQL's text of a date or timestamp); each must be what the field's value
// gives, on days the clocks change too, and for fields that hold no date.
TEST_P(ConnectionTest, DateOfAFieldReadByTheCursorIsItsValuesDate)
{
    // One row's field texts. A null pointer becomes NULL through the bound lambda, while an empty
    // string stays an empty text.
    struct Stored
    {
        const char *ts;
        const char *d;
        const char *txt;
    };
    // The txt column may hold what the typed columns could not, such as blanks around a date, a T
    // between date and time, a name, or 30 February. For these too the cursor must agree with the
    // field's value, valid or not.
    const Stored stored[] = {
        {"2026-03-09 10:30:15.250", "2026-03-09", "2026-03-09 10:30:15.250"},
        {"2026-03-09 10:30:15", "2026-03-09", "  2026-03-09T10:30:15  "},
        {"2026-03-09 10:30:15.123456", "0999-12-31", "2026-03-09 10:30:15.5"},
        {"2026-03-09 00:00:00", "2024-02-29", "2026-03-09"},
        // Around the clocks' changes of the zones below: a skipped hour, a
        // skipped midnight, a repeated hour.
        {"2026-03-08 02:30:00", "2026-03-08", "2026-03-08 02:30:00.000"},
        {"2026-03-08 00:30:00", "2026-03-08", "2026-03-08 00:30:00"},
        {"2026-03-08 03:00:00", "2026-11-01", "2026-03-08"},
        {"2026-11-01 01:30:00", "2026-11-01", "2026-11-01 01:30:00"},
        {"2026-11-01 00:00:00", "2026-11-02", "2026-11-01"},
        {nullptr, nullptr, ""},
        {nullptr, nullptr, nullptr},
        {"2026-12-31 23:59:59.999", "2026-12-31", "Dela Cruz, Niño"},
        {"2026-12-31 23:59:59.999", "2026-12-31", "2026-02-30 10:00:00"},
    };
    const auto bound
        = [](const char *text) { return text ? QVariant(QString::fromUtf8(text)) : QVariant(); };
    int id = 0;
    for (const Stored &s : stored) {
        db().execute(
            u"INSERT INTO radiology.tbProbe (id, ts, d, txt, num) VALUES (?, ?, ?, ?, 1.5)"_s,
            {++id, bound(s.ts), bound(s.d), bound(s.txt)});
    }
    const QString sql = u"SELECT id, ts, d, txt, num, bin FROM radiology.tbProbe ORDER BY id"_s;
    // The rows are stored once and only the reading is repeated in each zone. A time such as 02:30
    // on 8 March 2026 does not exist where the clocks skip that hour, so a reading that went
    // through a zone's local time could shift it.
    for (const char *zone : testsupport::kZonesAroundClockChanges) {
        testsupport::inZone(zone, [&] {
            db::Cursor cursor = db().query(sql);
            int r = 0;
            while (cursor.next()) {
                for (int i = 0; i < cursor.columns().count(); ++i) {
                    SCOPED_TRACE(std::string(zone) + ", row " + std::to_string(r) + ", field "
                                 + std::to_string(i));
                    const db::LocalDateTime expected = cursor[i].toLocalDateTime();
                    const db::LocalDateTime read = cursor.localDateTime(i);
                    // Date and time are compared as separate parts, and validity too, so a field
                    // without a date must be reported as such by both ways of reading.
                    EXPECT_EQ(read.isValid(), expected.isValid());
                    EXPECT_EQ(read.date, expected.date);
                    EXPECT_EQ(read.time, expected.time);
                }
                ++r;
            }
            // Without this count, a cursor that ended early would leave rows uncompared and the
            // test would still pass.
            EXPECT_EQ(r, id);
        });
    }
    // The fields a date is read from here are read as such on every engine.
    db::Cursor cursor = db().query(sql);
    ASSERT_TRUE(cursor.next());
    // The loop above only shows that two readings agree, which they would also do if both failed.
    // These fixed values show that the first row is really read: its .250 becomes 250
    // milliseconds.
    EXPECT_EQ(cursor.localDateTime(1).time, QTime(10, 30, 15, 250));
    EXPECT_EQ(cursor.localDateTime(2).date, QDate(2026, 3, 9));
    EXPECT_EQ(cursor.localDateTime(3).date, QDate(2026, 3, 9));
    // The columns run from 0 to 5, so 6 is the first index past the end.
    EXPECT_THROW(cursor.localDateTime(6), db::Error);
}

// A long result's texts that repeat down a column are made once and shared; each
// row must still read its own text, whatever mix of repeated, unique, empty and
// null values a column holds, through the cursor and through read rows alike.
TEST_P(ConnectionTest, TextsOfALongResultAreEachRowsOwn)
{
    // Bound as the recursion's limit: a row is added while i is below 700, so the result holds
    // rows 1 to 700.
    const int n = 700;
    // Each text column repeats in its own way: few cycles through three texts, unique_text never
    // repeats, mixed adds nulls and empty texts to a small set of codes, and later is unique up to
    // row 399 and constant from row 400 on.
    const QString sql
        = u"WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < ?)"
          u" SELECT i,"
          u" CASE WHEN i % 3 = 0 THEN 'Verified' WHEN i % 3 = 1 THEN 'Ñoño' ELSE 'R' END AS few,"
          u" 'Dela Cruz ' || CAST(i AS VARCHAR(10)) AS unique_text,"
          u" CASE i % 5 WHEN 0 THEN NULL WHEN 1 THEN '' ELSE 'code ' || CAST(i % 41 AS VARCHAR(10))"
          u" END AS mixed,"
          u" CASE WHEN i < 400 THEN 'doctor ' || CAST(i AS VARCHAR(10)) ELSE 'XR' END AS later"
          u" FROM k ORDER BY i"_s;
    // Works out the same texts as the SQL, apart from the database, and must change along with it.
    // For row 42, 42 % 3 is 0 and gives "Verified", 42 % 5 is 2 and 42 % 41 is 1, which give "code
    // 1", and later is "doctor 42".
    const auto expected = [](int i, int field) -> QString {
        switch (field) {
        case 1:
            return i % 3 == 0 ? u"Verified"_s : i % 3 == 1 ? u"Ñoño"_s : u"R"_s;
        case 2:
            return u"Dela Cruz "_s + QString::number(i);
        case 3:
            return i % 5 == 0   ? QString()
                   : i % 5 == 1 ? u""_s
                                : u"code "_s + QString::number(i % 41);
        default:
            return i < 400 ? u"doctor "_s + QString::number(i) : u"XR"_s;
        }
    };
    const auto rows = db().select(sql, {n});
    ASSERT_EQ(rows.size(), n);
    db::Cursor cursor = db().query(sql, {n});
    // The cursor moves along while the rows have all been read already, so both are compared at
    // the same row. Row i of the query is rows[i - 1], since i counts from 1.
    for (int i = 1; i <= n; ++i) {
        ASSERT_TRUE(cursor.next());
        for (int field = 1; field <= 4; ++field) {
            SCOPED_TRACE("row " + std::to_string(i) + ", field " + std::to_string(field));
            const QString want = expected(i, field);
            EXPECT_EQ(cursor.text(field), want);
            EXPECT_EQ(cursor[field].toText(), want);
            EXPECT_EQ(rows[i - 1].text(field), want);
            // Only the mixed column may be null, and only in every fifth row; its empty texts,
            // where i % 5 is 1, must stay empty and not turn into null.
            EXPECT_EQ(rows[i - 1][field].isNull(), i % 5 == 0 && field == 3);
        }
    }
    EXPECT_FALSE(cursor.next());
}

TEST_P(ConnectionTest, DatesRoundTripAndADayRangeFindsOnlyThatDay)
{
    const QDateTime now = db().serverDateTime();
    // The rest of the test relies on the pinned clock; a moving one could pass midnight between
    // two statements.
    ASSERT_EQ(now, testsupport::kPinnedNow);
    const QDate today = now.date();
    EXPECT_EQ(today, QDate(2026, 3, 9));
    // Moments on both sides of the day's edges, in rising order. They get ids 1 to 5, of which 2
    // to 4 belong to the pinned day.
    const QDateTime moments[] = {
        QDateTime(today.addDays(-1), QTime(23, 59, 59, 999)),
        QDateTime(today, QTime(0, 0)),
        now,
        QDateTime(today, QTime(23, 59, 59, 990)),
        QDateTime(today.addDays(1), QTime(0, 0)),
    };
    int id = 0;
    for (const auto &m : moments) {
        db().execute(u"INSERT INTO radiology.tbProbe (id, d, ts) VALUES (?, ?, ?)"_s,
                     {++id, m.date(), m});
    }
    const auto back = db().select(u"SELECT d, ts FROM radiology.tbProbe ORDER BY id"_s);
    ASSERT_EQ(back.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(back[i][u"ts"_s].toDateTime(), moments[i]);
        EXPECT_EQ(back[i][u"d"_s].toDate(), moments[i].date());
    }
    // The upper bound is the next day's midnight and is left out. That keeps 23:59:59.990 (id 4)
    // in and the next midnight (id 5) out, with no need for a last moment of the day. Id 1, a
    // millisecond before the day begins, falls below the lower bound.
    const auto day
        = db().select(u"SELECT id FROM radiology.tbProbe WHERE ts >= ? AND ts < ? ORDER BY id"_s,
                      {today, today.addDays(1)});
    ASSERT_EQ(day.size(), 3);
    EXPECT_EQ(day[0][0].toInt(), 2);
    EXPECT_EQ(day[2][0].toInt(), 4);
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM radiology.tbProbe WHERE d = ?"_s, {today}).toInt(),
              3);
}

TEST_P(ConnectionTest, UnpinnedClockComesFromTheServer)
{
    db().unpinClock();
    const QDateTime server = db().serverDateTime();
    ASSERT_TRUE(server.isValid());
    // The server's clock may differ a little from this machine's, so up to five minutes either way
    // is accepted.
    EXPECT_LT(std::abs(server.secsTo(QDateTime::currentDateTime())), 300);
}

TEST_P(ConnectionTest, ProcedureNamesInEveryFormAndUnknownNames)
{
    // Gives its two arguments back as a row. The second is optional, so the calls below with a
    // single argument must find it null.
    const testsupport::TestProcedure two(
        u"RADIOLOGY..spTest_Two"_s,
        {db::textParam(u"@Value"_s), db::optionalParam(db::textParam(u"@Missing"_s))},
        [](db::Connection &, const db::Args &a) {
            db::RowsBuilder b({u"Value"_s, u"Missing"_s});
            b.add({a.raw(0), a.raw(1)});
            return b.rows();
        });
    // The forms differ in letter case, in the dbo part, in brackets and in having no database name
    // at all.
    for (const QString &name : {u"RADIOLOGY..spTest_Two"_s,
                                u"radiology.dbo.sptest_two"_s,
                                u"spTest_Two"_s,
                                u"Radiology..[spTest_Two]"_s}) {
        SCOPED_TRACE(name.toStdString());
        const auto rows = db().call(name, {u"a"_s});
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.first()[u"value"_s].toText(), u"a"_s);
        EXPECT_TRUE(rows.first()[u"missing"_s].isNull());
    }
    try {
        db().call(u"RADIOLOGY..spRadio_NoSuchThing"_s, {});
        FAIL() << "an unknown procedure must raise an error";
    } catch (const db::Error &e) {
        // The error must repeat the name as the caller wrote it, so that a wrong call can be
        // found.
        EXPECT_TRUE(e.description().contains(u"RADIOLOGY..spRadio_NoSuchThing"_s));
    }
}

TEST_P(ConnectionTest, ErrorsCarrySourceAndDescriptionButNoValues)
{
    // SQLite wants the database's name before the index, PostgreSQL the schema's name before the
    // table.
    db().execute(db().engine() == db::Engine::Sqlite
                     ? u"CREATE UNIQUE INDEX radiology.ixProbe ON tbProbe (id)"_s
                     : u"CREATE UNIQUE INDEX ixProbe ON radiology.tbProbe (id)"_s);
    // Takes id 7, so that the next insert breaks the unique index.
    db().execute(u"INSERT INTO radiology.tbProbe (id, txt) VALUES (?, ?)"_s, {7, u"x"_s});
    try {
        db().execute(u"INSERT INTO radiology.tbProbe (id, txt) VALUES (?, ?)"_s,
                     {7, u"SecretPatientName"_s});
        FAIL() << "a duplicate key must fail";
    } catch (const db::Error &e) {
        // The source shows the statement with its question marks. The value must appear neither in
        // the description nor in what(), although a database's own message on a duplicate may
        // quote data.
        EXPECT_TRUE(e.source().contains(u"INSERT INTO radiology.tbProbe"_s));
        EXPECT_FALSE(e.description().isEmpty());
        EXPECT_FALSE(e.description().contains(u"SecretPatientName"_s));
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(u"SecretPatientName"_s));
    }
    EXPECT_THROW(db().select(u"SELECT nothing FROM radiology.tbNoSuchTable"_s), db::Error);
}

TEST_P(ConnectionTest, StatementTimeoutIsSetWhereTheEngineHasOne)
{
    EXPECT_EQ(db().commandTimeout(), 120);
    if (db().engine() == db::Engine::Postgres) {
        // PostgreSQL shows the 120 seconds of the command timeout in its own unit, as 2min.
        EXPECT_EQ(db().scalar(u"SHOW statement_timeout"_s).toText(), u"2min"_s);
    }
}

// Text with no faithful stored form is refused whole, with a message that says
// which value, rather than stored as something else; a proper pair is kept.
TEST_P(ConnectionTest, RefusesTextTheDatabaseCannotHoldAsItIs)
{
    struct BadText
    {
        const char *name;
        QString text;
    };
    // A surrogate stands for a character only as a high one followed directly by a low one. The
    // first three texts break that rule in different ways; the last holds a zero character, which
    // PostgreSQL text cannot store.
    const BadText cases[] = {
        {"lone high surrogate", u"ab"_s + QChar(0xD83D) + u"cd"_s},
        {"lone low surrogate at the end", u"ab"_s + QChar(0xDE00)},
        {"pair in the wrong order", QString(QChar(0xDE00)) + QChar(0xD83D)},
        {"NUL character", u"before"_s + QChar(0) + u"after"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            db().execute(u"INSERT INTO radiology.tbProbe (id, txt) VALUES (?, ?)"_s, {1, c.text});
            FAIL() << "the text must be refused";
        } catch (const db::Error &e) {
            // Values are counted from 1: the id is value 1 and the text is value 2.
            EXPECT_TRUE(e.description().startsWith(u"Value 2 of the statement holds"_s))
                << e.description().toStdString();
        }
    }
    EXPECT_EQ(probeCount(), 0);
    // The same two surrogates in the right order form one character, which must come back
    // unchanged.
    const QString pair = u"smile "_s + QChar(0xD83D) + QChar(0xDE00);
    db().execute(u"INSERT INTO radiology.tbProbe (id, txt) VALUES (?, ?)"_s, {2, pair});
    EXPECT_EQ(db().scalar(u"SELECT txt FROM radiology.tbProbe WHERE id = ?"_s, {2}).toText(), pair);
}

// A ? inside a literal, a quoted name or a comment is text, not a value's place.
TEST_P(ConnectionTest, QuestionMarksInQuotesAndCommentsAreNotPlaceholders)
{
    // Only the question mark before AS c takes a value, so one argument is enough. The line break
    // ends the comment begun with two dashes; without it the rest of the statement would be
    // swallowed.
    const auto row = db().first(u"SELECT '?' AS a, 'it''s ?' AS b, ? AS c /* ? */ -- ?\n"
                                u", \"?\" FROM (SELECT 1 AS \"?\") AS t"_s,
                                {u"value"_s});
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[u"a"_s].toText(), u"?"_s);
    EXPECT_EQ((*row)[u"b"_s].toText(), u"it's ?"_s);
    EXPECT_EQ((*row)[u"c"_s].toText(), u"value"_s);
    // Read by position: this is the column whose quoted name is a question mark, and it holds the
    // 1 from the inner SELECT.
    EXPECT_EQ((*row)[3].toInt(), 1);
    // Two places with one value must raise an error, not run with the second left null.
    EXPECT_THROW(db().scalar(u"SELECT ? AS a, ? AS b"_s, {1}), db::Error);
}

// The observer sees what the caller sent, in order, with the values and the
// depth of procedure calls; not the transaction statements; nothing once removed.
TEST_P(ConnectionTest, StatementObserverSeesEachStatementAndCallInOrder)
{
    const testsupport::TestProcedure insert(
        u"RADIOLOGY..spTest_Insert"_s,
        {db::integerParam(u"@Id"_s)},
        [](db::Connection &c, const db::Args &a) {
            c.execute(u"INSERT INTO radiology.tbProbe (id) VALUES (?)"_s, {a.raw(0)});
            return db::Rows();
        });
    QStringList seen;
    // The observer writes to a local list, so it has to be removed before the test ends.
    db().setStatementObserver([&](const db::SentStatement &s) {
        QStringList args;
        for (const QVariant &v : s.args) {
            args << v.toString();
        }
        seen << (s.kind == db::SentStatement::Kind::Call ? u"call "_s : u"sql "_s) + s.text
                    + u" ("_s + args.join(u',') + u") depth "_s + QString::number(s.procedureDepth);
    });
    {
        // Opening and committing the transaction adds no entry to the expected list below.
        db::Transaction tx(db());
        db().execute(u"INSERT INTO radiology.tbProbe (id, txt) VALUES (?, ?)"_s, {1, u"a"_s});
        db().call(u"radiology..sptest_insert"_s, {2});
        // Two argument lists give two entries, as if the statement had been sent twice.
        db().executeEach(u"INSERT INTO radiology.tbProbe (id) VALUES (?)"_s, {{3}, {4}});
        tx.commit();
    }
    db().scalar(u"SELECT COUNT(*) FROM radiology.tbProbe WHERE id > ?"_s, {0});
    // A statement that fails is still seen by the observer, since it was sent.
    EXPECT_THROW(db().execute(u"INSERT INTO radiology.tbNoSuchTable (id) VALUES (?)"_s, {5}),
                 db::Error);
    db().setStatementObserver({});
    db().execute(u"DELETE FROM radiology.tbProbe"_s);
    // The call appears under the name as the caller spelled it and ahead of the insert it makes,
    // which has depth 1. The DELETE is absent because the observer was gone by then.
    const QStringList expected = {
        u"sql INSERT INTO radiology.tbProbe (id, txt) VALUES (?, ?) (1,a) depth 0"_s,
        u"call radiology..sptest_insert (2) depth 0"_s,
        u"sql INSERT INTO radiology.tbProbe (id) VALUES (?) (2) depth 1"_s,
        u"sql INSERT INTO radiology.tbProbe (id) VALUES (?) (3) depth 0"_s,
        u"sql INSERT INTO radiology.tbProbe (id) VALUES (?) (4) depth 0"_s,
        u"sql SELECT COUNT(*) FROM radiology.tbProbe WHERE id > ? (0) depth 0"_s,
        u"sql INSERT INTO radiology.tbNoSuchTable (id) VALUES (?) (5) depth 0"_s,
    };
    EXPECT_EQ(seen, expected);
}

RIS_INSTANTIATE_DB_TEST(ConnectionTest);

// The server's own view of a session after many failing calls, and its log of
// the failed statements.
TEST(PostgresBinding, FailingCallsLeaveNoPreparedStatementAndNoValueInTheServerLog)
{
    if (qEnvironmentVariableIsEmpty("RIS_TEST_PG")) {
        GTEST_SKIP() << "RIS_TEST_PG names no server";
    }
    testsupport::EngineDatabase t(db::Engine::Postgres, nullptr);
    db::Connection &c = t.connection();
    c.execute(u"CREATE TABLE radiology.tbShort (code VARCHAR(10))"_s);
    // The column takes 10 characters and the marker alone has 15, so each call fails on the server
    // itself, after the value has been sent.
    const testsupport::TestProcedure saveShort(
        u"RADIOLOGY..spTest_SaveShort"_s,
        {db::textParam(u"@Code"_s)},
        [](db::Connection &cn, const db::Args &a) {
            cn.execute(u"INSERT INTO radiology.tbShort (code) VALUES (?)"_s, {a.raw(0)});
            return db::Rows();
        });
    const QString marker = u"HostileMarker7Q"_s;
    const QString hostile = marker + u"'); DELETE FROM radiology.tbShort; --"_s;
    constexpr int kCalls = 1000;
    int failed = 0;
    for (int i = 0; i < kCalls; ++i) {
        try {
            c.call(u"RADIOLOGY..spTest_SaveShort"_s, {hostile});
        } catch (const db::Error &e) {
            ++failed;
            EXPECT_FALSE(e.description().contains(marker));
        }
    }
    EXPECT_EQ(failed, kCalls);
    // A thousand failed calls must not pile up prepared statements in the session.
    EXPECT_EQ(c.scalar(u"SELECT COUNT(*) FROM pg_prepared_statements"_s).toInt(), 0);
    EXPECT_EQ(c.scalar(u"SELECT COUNT(*) FROM radiology.tbShort"_s).toInt(), 0);

    const QString logFile = c.scalar(u"SELECT pg_current_logfile()"_s).toText();
    if (logFile.isEmpty()) {
        GTEST_SKIP() << "the server keeps no log file of its own";
    }
    // The logger writes a moment later; the failed statement itself must be there
    // before its absence of values means anything.
    QString log;
    // Waits for the log for at most 200 rounds of 25 ms, about five seconds, and stops as soon as
    // the statement shows up.
    for (int i = 0; i < 200 && !log.contains(u"INSERT INTO radiology.tbShort"_s); ++i) {
        QThread::msleep(25);
        log = c.scalar(u"SELECT pg_read_file(?)"_s, {logFile}).toText();
    }
    // The log shows the place as $1, the form in which the statement reaches PostgreSQL, and not
    // as the question mark the caller wrote.
    ASSERT_TRUE(log.contains(u"INSERT INTO radiology.tbShort (code) VALUES ($1)"_s));
    EXPECT_FALSE(log.contains(marker));
}

// A statement the session sends again is prepared on the server once and reused;
// after a change of the table's columns, by this session or by another one, it
// returns the new columns.
TEST(PostgresBinding, AStatementSentAgainIsPreparedOnceAndFollowsTheTablesColumns)
{
    if (qEnvironmentVariableIsEmpty("RIS_TEST_PG")) {
        GTEST_SKIP() << "RIS_TEST_PG names no server";
    }
    testsupport::EngineDatabase t(db::Engine::Postgres, nullptr);
    db::Connection &c = t.connection();
    c.execute(u"CREATE TABLE radiology.tbReuse (a INTEGER)"_s);
    c.execute(u"INSERT INTO radiology.tbReuse (a) VALUES (?)"_s, {1});
    const QString all = u"SELECT * FROM radiology.tbReuse WHERE a = ?"_s;
    // Gives the number of columns the statement returns now, or -1 unless exactly one row is
    // found, so a lost row is not mistaken for a column count.
    const auto columns = [&] {
        const db::Rows rows = c.select(all, {1});
        return rows.size() == 1 ? rows.first().count() : -1;
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(columns(), 1);
    }
    // The catalog keeps the text as the server received it, hence the $1 in the search. Three runs
    // must have left exactly one entry.
    EXPECT_EQ(c.scalar(u"SELECT COUNT(*) FROM pg_prepared_statements WHERE statement = ?"_s,
                       {u"SELECT * FROM radiology.tbReuse WHERE a = $1"_s})
                  .toInt(),
              1);

    c.execute(u"ALTER TABLE radiology.tbReuse ADD COLUMN b INTEGER"_s);
    // The first run meets a statement prepared for the old columns, which PostgreSQL refuses to
    // run with a changed result. The second shows that reuse still works after that.
    EXPECT_EQ(columns(), 2);
    EXPECT_EQ(columns(), 2);
    // This change comes from another session, so nothing sent through this connection could have
    // announced it.
    t.openAnother()->execute(u"ALTER TABLE radiology.tbReuse ADD COLUMN c INTEGER"_s);
    EXPECT_EQ(columns(), 3);
    {
        // Inside a transaction as well, once the other's change is committed.
        db::Transaction tx(c);
        EXPECT_EQ(columns(), 3);
        tx.commit();
    }
}

// A statement sent again and again is planned once, not at every run, and a
// temporary table the session makes for itself (as the reports' connection key
// does before each report) leaves the session's prepared statements alone.
TEST(PostgresBinding, AStatementSentAgainKeepsItsPlanThroughTheSessionsTemporaryTables)
{
    if (qEnvironmentVariableIsEmpty("RIS_TEST_PG")) {
        GTEST_SKIP() << "RIS_TEST_PG names no server";
    }
    testsupport::EngineDatabase t(db::Engine::Postgres, nullptr);
    db::Connection &c = t.connection();
    c.execute(u"CREATE TABLE radiology.tbPlanned (a INTEGER, b VARCHAR(10))"_s);
    c.execute(u"INSERT INTO radiology.tbPlanned (a, b) VALUES (?, ?)"_s, {1, u"one"_s});
    const QString read = u"SELECT b FROM radiology.tbPlanned WHERE a = ?"_s;
    // Gives the time the statement was prepared and how often it ran with a generic and with a
    // custom plan. An empty time and -1 mean that the session holds no such statement.
    const auto plans = [&]() -> std::tuple<QString, qint64, qint64> {
        const auto row = c.first(u"SELECT prepare_time, generic_plans, custom_plans"
                                 u" FROM pg_prepared_statements WHERE statement = ?"_s,
                                 {u"SELECT b FROM radiology.tbPlanned WHERE a = $1"_s});
        if (!row) {
            return {QString(), -1, -1};
        }
        return {(*row)[0].toText(), (*row)[1].toInt(), (*row)[2].toInt()};
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c.scalar(read, {1}).toText(), u"one"_s);
        for (int k = 0; k < 2; ++k) {
            // Runs twice a round, so it is a repeated statement itself; IF NOT EXISTS lets the
            // later runs pass without an error.
            c.execute(u"CREATE TEMPORARY TABLE IF NOT EXISTS ris_planned_key (k VARCHAR(40))"_s);
        }
    }
    const auto [prepared, genericBefore, customBefore] = plans();
    ASSERT_FALSE(prepared.isEmpty()) << "the statement was not kept prepared";
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(c.scalar(read, {1}).toText(), u"one"_s);
    }
    const auto [preparedAfter, generic, custom] = plans();
    // An unchanged preparation time shows that it is still the same prepared statement, not a new
    // one with the same text.
    EXPECT_EQ(preparedAfter, prepared) << "prepared again";
    EXPECT_GT(generic, genericBefore) << "planned again at every run";
    // PostgreSQL makes a custom plan for the first five runs of a prepared statement before it
    // considers a generic one, so 20 runs may add five at most.
    EXPECT_LE(custom - customBefore, 5);
}

} // namespace
