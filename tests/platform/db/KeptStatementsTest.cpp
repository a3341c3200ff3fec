// The embedded connection keeps its prepared statements for their next run: a
// statement run again reads the table as it is now and holds nothing between runs.
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/StatementCache.h"
#include "support/db/EngineDatabase.h"

#include <chrono>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class SqliteKeptStatements : public ::testing::Test
{
protected:
    void SetUp() override
    {
        a.execute(u"CREATE TABLE radiology.tbKept (a INTEGER)"_s);
        for (int i = 1; i <= 3; ++i) {
            a.execute(u"INSERT INTO radiology.tbKept (a) VALUES (?)"_s, {i});
        }
    }
    int columns()
    {
        const db::Rows rows = a.select(u"SELECT * FROM radiology.tbKept WHERE a = ?"_s, {1});
        return rows.size() == 1 ? int(rows.first().count()) : -1;
    }
    QString named()
    {
        const db::Rows rows = a.select(u"SELECT a, z FROM radiology.tbKept WHERE a = ?"_s, {1});
        return rows.size() == 1 ? rows.first()[0].toText() + u'/' + rows.first()[1].toText()
                                : u"no row"_s;
    }

    std::unique_ptr<testsupport::EngineDatabase> folder = testsupport::bareSqliteFolder();
    db::Connection &a = folder->connection();
};

// The table changed between two runs of a statement, by this connection or
// another: the statement run again reads the table as it is now. One with "*"
// answers with the columns of now after a change by this connection, inside a
// transaction too, and after another's change that this one has read since.
TEST_F(SqliteKeptStatements, AStatementRunAgainReadsTheTableAsItIsNow)
{
    EXPECT_EQ(columns(), 1);
    EXPECT_EQ(columns(), 1);
    a.execute(u"ALTER TABLE radiology.tbKept ADD COLUMN b INTEGER"_s);
    EXPECT_EQ(columns(), 2);
    EXPECT_EQ(columns(), 2);
    {
        db::Transaction tx(a);
        EXPECT_EQ(columns(), 2);
        a.execute(u"ALTER TABLE radiology.tbKept ADD COLUMN c INTEGER"_s);
        EXPECT_EQ(columns(), 3);
        tx.commit();
    }
    EXPECT_EQ(columns(), 3);
    folder->openAnother()->execute(u"ALTER TABLE radiology.tbKept ADD COLUMN d INTEGER"_s);
    EXPECT_EQ(a.scalar(u"SELECT COUNT(a) FROM radiology.tbKept"_s).toInt(), 3);
    EXPECT_EQ(columns(), 4);

    a.execute(u"ALTER TABLE radiology.tbKept ADD COLUMN z TEXT"_s);
    a.execute(u"UPDATE radiology.tbKept SET z = 'first' WHERE a = 1"_s);
    EXPECT_EQ(named(), u"1/first"_s);
    EXPECT_EQ(named(), u"1/first"_s);
    // Made again by another workstation with the columns the other way round.
    auto b = folder->openAnother();
    b->execute(u"DROP TABLE radiology.tbKept"_s);
    b->execute(u"CREATE TABLE radiology.tbKept (z TEXT, a INTEGER)"_s);
    b->execute(u"INSERT INTO radiology.tbKept (z, a) VALUES ('again', 1)"_s);
    EXPECT_EQ(named(), u"1/again"_s);
    {
        db::Transaction tx(a);
        EXPECT_EQ(named(), u"1/again"_s);
        tx.commit();
    }
    a.execute(u"ALTER TABLE radiology.tbKept RENAME COLUMN z TO y"_s);
    EXPECT_THROW(named(), db::Error);
    a.execute(u"ALTER TABLE radiology.tbKept RENAME COLUMN y TO z"_s);
    EXPECT_EQ(named(), u"1/again"_s);
}

// A statement left half-read goes back reset: another workstation's save
// commits without waiting for a read lock, and the same text opened twice at
// once walks two sets of rows.
TEST_F(SqliteKeptStatements, AStatementHoldsNoRowsNorLocksBetweenRuns)
{
    const QString all = u"SELECT a FROM radiology.tbKept ORDER BY a"_s;
    {
        db::Cursor half = a.query(all);
        ASSERT_TRUE(half.next());
    }
    auto b = folder->openAnother();
    b->execute(u"PRAGMA busy_timeout = 200"_s);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_NO_THROW(b->execute(u"INSERT INTO radiology.tbKept (a) VALUES (4)"_s));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));

    db::Cursor first = a.query(all);
    ASSERT_TRUE(first.next());
    db::Cursor second = a.query(all);
    QList<qint64> walked;
    while (second.next()) {
        walked.append(second[0].toInt());
    }
    EXPECT_EQ(walked, (QList<qint64>{1, 2, 3, 4}));
    EXPECT_EQ(first[0].toInt(), 1);
    ASSERT_TRUE(first.next());
    EXPECT_EQ(first[0].toInt(), 2);
}

// Only a statement that may read a table's columns as "*" waits for the files
// to stay unchanged before it runs again: a "*" in quoted text, a comment or
// COUNT(*) does not make one.
TEST(KeptStatementText, WhichStatementsMayReadEveryColumn)
{
    struct Case
    {
        const char *sql;
        bool every;
    };
    for (const Case &k : {
             Case{"SELECT * FROM radiology.tbKept", true},
             Case{"SELECT k.* , a FROM radiology.tbKept k", true},
             Case{"SELECT a * 2 FROM radiology.tbKept", true}, // a product counts too
             Case{"SELECT 'it''s *', * FROM radiology.tbKept", true},
             Case{"SELECT [a*], * FROM radiology.tbKept", true},
             Case{"SELECT COUNT(*) FROM radiology.tbKept", false},
             Case{"SELECT COUNT( * ) FROM radiology.tbKept", false},
             Case{"UPDATE radiology.tbCTOpd SET CSlip = '1' WHERE TRIM(CSlip) NOT GLOB"
                  " '*[^0-9]*' RETURNING CSlip",
                  false},
             Case{"SELECT \"a*\", `b*`, [c*] FROM radiology.tbKept", false},
             Case{"SELECT a /* every * column */ FROM radiology.tbKept -- not *\n", false},
             Case{"SELECT 'unclosed * text", false},
         }) {
        SCOPED_TRACE(k.sql);
        EXPECT_EQ(db::detail::StatementCache::mayReadEveryColumn(QString::fromUtf8(k.sql)),
                  k.every);
    }
}

} // namespace
