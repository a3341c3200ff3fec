// Result verification and the release flag.
#include "data/ReleaseFlag.h"

#include "SetupTestSupport.h"
#include "platform/db/Error.h"
#include "state/AppDb.h"
#include "state/Globals.h"
#include "support/TestDatabase.h"
#include "support/forms/PromptScript.h"

using namespace Qt::StringLiterals;

namespace {

// Checks when a result counts as verified, how its release is recorded, and what remains when the
// release fails. SetUp builds a result table for one test section; the tests add rows and call the
// functions either with a connection or through the application's connection. printResult takes
// the second way and plays the caller: it writes its audit entry only after MarkResultReleased
// answers true, so the number of audit rows tells how many releases were reported as done. Message
// boxes go to prompts, where a test announces what it expects.
class ReleaseFlagTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setuptest::resetDataGlobals();
        // The 1 is the type that the tests later pass as text to find this section's table; type 5
        // is not added here and serves as a section without results.
        setuptest::addSection(db(), {u"QA"_s, 1, u"XRAY"_s, u"IMG"_s});
        // The test section's result table, as result entry keeps it.
        db().execute(u"CREATE TABLE IF NOT EXISTS radiology.tbQAResult (requestnum VARCHAR(20),"
                     u" hospnum VARCHAR(20), VerifyByID VARCHAR(20), isReleased VARCHAR(1),"
                     u" ReleasedDate TIMESTAMP, ReleasedBy VARCHAR(20))"_s);
    }
    // The hospital number is fixed at H1, which lets a test ask for H2 and match no row. Without a
    // third argument the release flag is stored as null.
    void addResult(const QString &request, const QVariant &verifier, const QVariant &released = {})
    {
        db().execute(
            u"INSERT INTO radiology.tbQAResult (requestnum, hospnum, VerifyByID, isReleased)"
            u" VALUES (?, 'H1', ?, ?)"_s,
            {request, verifier, released});
    }
    // A null flag compares equal to an empty text, which is how a test sees that nothing was
    // released.
    QString released(const QString &request)
    {
        return db()
            .scalar(u"SELECT isReleased FROM radiology.tbQAResult WHERE requestnum = ?"_s,
                    {request})
            .toText();
    }
    // The report viewer's print: release, and log the release only when it happened.
    bool printResult(const QString &request, const QString &hospNum, const QString &table)
    {
        // The overload called next has no connection argument, so the application's connection
        // must be in place first.
        setAppDb(&db());
        if (!StoredProcs::MarkResultReleased(request, hospNum, table)) {
            return false;
        }
        db().call(u"BUILD_FILE..spBuild_LogUserUpdate"_s,
                  {u"E100"_s,
                   u"XRAY"_s,
                   QString(u"RELEASED VERIFIED RESULT{"_s + request + u"}; HOSPNUM:"_s + hospNum)});
        return true;
    }
    // Counts by the word that begins the action text in printResult; the two must be changed
    // together or the count stays at 0.
    int releasedAuditRows()
    {
        return int(
            db().scalar(
                    u"SELECT COUNT(*) FROM build_file.tbLogUserUpdate WHERE Action LIKE 'RELEASED%'"_s)
                .toInt());
    }
    forms::test::PromptScript prompts;
};

// The two functions differ on a draft: a saved row is enough for HasResultVerification, while
// IsResultVerified also needs a verifier that is neither null nor empty. So R2 and R3 give false
// and true, and R9, which has no row, gives false twice.
TEST_P(ReleaseFlagTest, VerifiedMeansAVerifierIsRecorded)
{
    addResult(u"R1"_s, u"DR7"_s);
    addResult(u"R2"_s, u""_s);
    addResult(u"R3"_s, QVariant());
    struct Case
    {
        const char *name;
        QString request;
        QString gtype;
        bool verified;
        bool hasResult;
    };
    const Case cases[] = {
        {"verified", u"R1"_s, u"1"_s, true, true},
        {"draft with an empty verifier", u"R2"_s, u"1"_s, false, true},
        {"draft with a null verifier", u"R3"_s, u"1"_s, false, true},
        {"no saved result", u"R9"_s, u"1"_s, false, false},
        {"a section without results", u"R1"_s, u"5"_s, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StoredProcs::IsResultVerified(db(), c.request, c.gtype), c.verified);
        EXPECT_EQ(StoredProcs::HasResultVerification(db(), c.request, c.gtype), c.hasResult);
    }
}

// R1 starts with flag 2 and R2 with flag 1. Both calls succeed and both are logged, so printing a
// result that was already released adds an audit row as well, which makes two.
TEST_P(ReleaseFlagTest, ReleaseSetsTheFlagAndIsLoggedOnlyWhenItHappened)
{
    addResult(u"R1"_s, u"DR7"_s, u"2"_s);
    addResult(u"R2"_s, u"DR7"_s, u"1"_s);
    EXPECT_TRUE(printResult(u"R1"_s, u"H1"_s, u"tbQAResult"_s));
    EXPECT_EQ(released(u"R1"_s), u"1"_s);
    EXPECT_TRUE(printResult(u"R2"_s, u"H1"_s, u"tbQAResult"_s));
    EXPECT_EQ(released(u"R2"_s), u"1"_s);
    EXPECT_EQ(releasedAuditRows(), 2);
    // Another patient's number matches no row: nothing released, no box, no log.
    EXPECT_FALSE(printResult(u"R1"_s, u"H2"_s, u"tbQAResult"_s));
    EXPECT_EQ(releasedAuditRows(), 2);
    EXPECT_TRUE(prompts.shown().isEmpty());
}

// The first release records who released the result and when; a print again,
// by anyone, keeps that release. An e-mailed result is released at its print.
TEST_P(ReleaseFlagTest, FirstReleaseKeepsItsUserAndTime)
{
    addResult(u"R1"_s, u"DR7"_s, u"2"_s);
    // The employee is not an argument of MarkResultReleased; it is taken from gEmployeeCode, so
    // the global must be set before the call.
    const auto release = [this](const QString &employee) {
        gEmployeeCode = employee;
        return StoredProcs::MarkResultReleased(db(), u"R1"_s, u"H1"_s, u"tbQAResult"_s);
    };
    // Both limits come from the database server's clock, so a difference from this machine's clock
    // does not matter; the second of slack on either side allows for rounding of the stored time.
    const QDateTime before = db().serverDateTime();
    ASSERT_TRUE(release(u"E100"_s));
    const auto first = db().first(
        u"SELECT ReleasedBy, ReleasedDate FROM radiology.tbQAResult WHERE requestnum = 'R1'"_s);
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)[u"ReleasedBy"_s].toText(), u"E100"_s);
    const QDateTime when = (*first)[u"ReleasedDate"_s].toDateTime();
    EXPECT_GE(when, before.addSecs(-1));
    EXPECT_LE(when, db().serverDateTime().addSecs(1));
    ASSERT_TRUE(release(u"E200"_s));
    const auto again = db().first(
        u"SELECT ReleasedBy, ReleasedDate FROM radiology.tbQAResult WHERE requestnum = 'R1'"_s);
    EXPECT_EQ((*again)[u"ReleasedBy"_s].toText(), u"E100"_s);
    EXPECT_EQ((*again)[u"ReleasedDate"_s].toDateTime(), when);
    EXPECT_EQ(released(u"R1"_s), u"1"_s);
    // The global outlives this test body.
    gEmployeeCode.clear();
}

// The tables fail for different reasons: one lacks the flag column, one does not exist, and one is
// not a plain table name. The outcome has to be the same for each: one box, false, no audit row,
// and the flag of R1 still null.
TEST_P(ReleaseFlagTest, FailedReleaseSaysSoOnceAndReturnsFalse)
{
    addResult(u"R1"_s, u"DR7"_s);
    // A result table without the release flag: the update itself fails.
    db().execute(
        u"CREATE TABLE radiology.tbOldResult (requestnum VARCHAR(20), hospnum VARCHAR(20))"_s);
    for (const QString &table :
         {u"tbOldResult"_s, u"tbNoSuchResult"_s, u"tbQAResult WHERE 1=1 --"_s}) {
        SCOPED_TRACE(table.toStdString());
        // Announced again on each pass. Nothing pending shows that the box came, and the total of
        // three after the loop shows that none came twice.
        prompts.expect(u"unable to update as isReleased."_s);
        EXPECT_FALSE(printResult(u"R1"_s, u"H1"_s, table));
        EXPECT_EQ(prompts.pending(), 0);
    }
    ASSERT_EQ(prompts.shown().size(), 3);
    EXPECT_EQ(prompts.shown().at(0).icon(), forms::vbInformation);
    EXPECT_EQ(prompts.shown().at(0).title, u"Rudozudazo Vidozev Evizuv"_s);
    EXPECT_EQ(releasedAuditRows(), 0);
    EXPECT_EQ(released(u"R1"_s), QString());

    // Inside a caller's transaction the failure leaves the transaction usable.
    db::Transaction tx(db());
    // The overload with a connection throws instead of showing a box, which leaves the decision to
    // the caller. On servers that give up a whole transaction after one failed statement, the
    // update below would fail unless the release undid its own failure first.
    EXPECT_THROW(StoredProcs::MarkResultReleased(db(), u"R1"_s, u"H1"_s, u"tbOldResult"_s),
                 db::Error);
    db().execute(u"UPDATE radiology.tbQAResult SET VerifyByID = 'DR8'"_s);
    tx.commit();
    EXPECT_TRUE(StoredProcs::IsResultVerified(db(), u"R1"_s, u"1"_s));
}

RIS_INSTANTIATE_DB_TEST(ReleaseFlagTest);

} // namespace
