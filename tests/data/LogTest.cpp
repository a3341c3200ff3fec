// The activity trail, the request-activity entries and the audit log.
#include "SetupTestSupport.h"
#include "data/ActivityLog.h"
#include "state/AppDb.h"
#include "state/Globals.h"
#include "support/TestDatabase.h"
#include "support/db/WorkstationRace.h"
#include "support/forms/PromptScript.h"

using namespace Qt::StringLiterals;

namespace {

class LogTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setuptest::resetDataGlobals();
    }
    void TearDown() override
    {
        setAppDb(nullptr);
        DbTest::TearDown();
    }
    // A login row as the sign-in writes it; gives its sequence.
    static qint64
    signIn(db::Connection &c, const QString &employee, const QVariant &remarks = u"LogIn:"_s)
    {
        return c
            .select(u"INSERT INTO radiology.tbRadiology_UserLogin (EmployeeID, LogInDate, Remarks)"
                    u" VALUES (?, ?, ?) RETURNING LogSequence"_s,
                    {employee, testsupport::kPinnedNow, remarks})
            .first()[u"LogSequence"_s]
            .toInt();
    }
    static QString trail(db::Connection &c, qint64 sequence)
    {
        return c
            .scalar(u"SELECT Remarks FROM radiology.tbRadiology_UserLogin WHERE LogSequence = ?"_s,
                    {sequence})
            .toText();
    }
    forms::test::PromptScript prompts; // no box may show
};

TEST_P(LogTest, NotesAreAppendedToTheSessionsLoginRow)
{
    const qint64 earlier = signIn(db(), u"E100"_s);
    const qint64 session = signIn(db(), u"E100"_s, QVariant());
    setAppDb(&db());
    gEmployeeCode = u"E100"_s;
    gLogSequence = session;
    ActivityLog::Update_LogFile(u"E100"_s, u"Open User Logs;"_s);
    ActivityLog::Update_LogFile(u"E100"_s, u" Cancel;"_s);
    // A null trail becomes the notes alone, with nothing between them.
    EXPECT_EQ(trail(db(), session), u"Open User Logs; Cancel;"_s);
    EXPECT_EQ(trail(db(), earlier), u"LogIn:"_s);
    // Apostrophes are kept, not lost with the note.
    ActivityLog::Update_LogFile(u"e100"_s, u"Click Save discharge clearance of O'NEIL; "_s);
    EXPECT_EQ(trail(db(), session),
              u"Open User Logs; Cancel;Click Save discharge clearance of O'NEIL; "_s);
}

TEST_P(LogTest, NotesForAnotherEmployeeGoToTheirLatestOpenLogin)
{
    const qint64 mine = signIn(db(), u"E100"_s);
    const qint64 older = signIn(db(), u"ADM1"_s);
    const qint64 latest = signIn(db(), u"ADM1"_s);
    const qint64 closed = signIn(db(), u"ADM1"_s);
    db().execute(
        u"UPDATE radiology.tbRadiology_UserLogin SET LogOutDate = ? WHERE LogSequence = ?"_s,
        {testsupport::kPinnedNow, closed});
    setAppDb(&db());
    gEmployeeCode = u"E100"_s;
    gLogSequence = mine;
    ActivityLog::Update_LogFile(u"ADM1"_s, u"Tried opening cancel result.; "_s);
    EXPECT_EQ(trail(db(), latest), u"LogIn:Tried opening cancel result.; "_s);
    EXPECT_EQ(trail(db(), older), u"LogIn:"_s);
    EXPECT_EQ(trail(db(), closed), u"LogIn:"_s);
    EXPECT_EQ(trail(db(), mine), u"LogIn:"_s);
    // An employee without an open login: the note is lost, quietly.
    ActivityLog::Update_LogFile(u"NOBODY"_s, u"Open User Logs;"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadiology_UserLogin"
                          u" WHERE Remarks LIKE '%User Logs%'"_s)
                  .toInt(),
              0);
}

TEST_P(LogTest, TrailFailuresNeverReachTheCaller)
{
    auto bare = db::Connection::openInMemory(); // no tables
    EXPECT_NO_THROW(ActivityLog::Update_LogFile(*bare, u"E100"_s, u"Click Save; "_s, 1));
    EXPECT_NO_THROW(
        ActivityLog::NewLog_Update_LogFile(*bare, u"E100"_s, u"R1"_s, {}, {}, {}, {}, {}));
    // Without a connection (nobody signed in) there is nothing to write to.
    EXPECT_NO_THROW(ActivityLog::Update_LogFile(u"E100"_s, u"Click Save; "_s));
    EXPECT_TRUE(prompts.shown().isEmpty());
    // A failing note inside a caller's transaction leaves that transaction usable.
    db::Transaction tx(db());
    db().execute(u"INSERT INTO build_file.tbCoRevenueCode (RevenueID) VALUES ('K1')"_s);
    // The trail column is gone, so the note's statement fails.
    signIn(db(), u"E100"_s);
    db().execute(u"ALTER TABLE radiology.tbRadiology_UserLogin DROP COLUMN Remarks"_s);
    ActivityLog::Update_LogFile(db(), u"E100"_s, u"note; "_s, 0);
    tx.commit();
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM build_file.tbCoRevenueCode"_s).toInt(), 1);
}

TEST_P(LogTest, RequestActivityAndAuditRows)
{
    setAppDb(&db());
    ActivityLog::NewLog_Update_LogFile(
        u"E100"_s, u"WR-77"_s, {}, {}, {}, {}, u"Print request form"_s);
    const auto activity = db().first(u"SELECT * FROM radiology.tbRadiology_LogRemarks"_s);
    ASSERT_TRUE(activity);
    EXPECT_EQ((*activity)[u"RequestNum"_s].toText(), u"WR-77"_s);
    EXPECT_EQ((*activity)[u"HospNum"_s].toText(), QString());
    EXPECT_EQ((*activity)[u"LogDate"_s].toDateTime(), testsupport::kPinnedNow);

    db().call(u"BUILD_FILE..spBuild_LogUserUpdate"_s,
              {u"ADM1"_s, u"CTSCAN"_s, u"SAVE OPD REQUEST; HOSPNUM:H1; IDNUM:V'2"_s});
    const auto audit = db().first(u"SELECT * FROM build_file.tbLogUserUpdate"_s);
    ASSERT_TRUE(audit);
    EXPECT_EQ((*audit)[u"EmployeeID"_s].toText(), u"ADM1"_s);
    EXPECT_EQ((*audit)[u"Module"_s].toText(), u"CTSCAN"_s);
    EXPECT_EQ((*audit)[u"Action"_s].toText(), u"SAVE OPD REQUEST; HOSPNUM:H1; IDNUM:V'2"_s);
    EXPECT_EQ((*audit)[u"LogDate"_s].toDateTime(), testsupport::kPinnedNow);
}

// A hostile field never costs the row: text longer than its column is cut to it,
// and what has no stored form (a NUL, half a surrogate pair) is kept as the
// replacement character.
TEST_P(LogTest, OverLongAndUnstorableFieldsKeepTheRow)
{
    const QString longText = QString(500, u'x');
    const QString lone = u"a"_s + QChar(0xD800) + u"b"_s + QChar(0) + u"c"_s;
    // A surrogate pair that would straddle the cut is left out whole.
    const QString straddling = QString(19, u'r') + QChar(0xD83D) + QChar(0xDE00);
    ActivityLog::NewLog_Update_LogFile(
        db(), longText, straddling, longText, longText, longText, longText, longText + lone);
    const auto activity = db().first(u"SELECT * FROM radiology.tbRadiology_LogRemarks"_s);
    ASSERT_TRUE(activity);
    EXPECT_EQ((*activity)[u"EmployeeCode"_s].toText(), QString(20, u'x'));
    EXPECT_EQ((*activity)[u"RequestNum"_s].toText(), QString(19, u'r'));
    EXPECT_EQ((*activity)[u"RevenueID"_s].toText(), QString(10, u'x'));
    EXPECT_EQ((*activity)[u"Remarks"_s].toText(), longText + u"a\uFFFDb\uFFFDc"_s);

    db().call(u"BUILD_FILE..spBuild_LogUserUpdate"_s, {longText, longText, lone});
    const auto audit = db().first(u"SELECT * FROM build_file.tbLogUserUpdate"_s);
    ASSERT_TRUE(audit);
    EXPECT_EQ((*audit)[u"EmployeeID"_s].toText(), QString(20, u'x'));
    EXPECT_EQ((*audit)[u"Module"_s].toText(), QString(30, u'x'));
    EXPECT_EQ((*audit)[u"Action"_s].toText(), u"a\uFFFDb\uFFFDc"_s);

    const qint64 login = signIn(db(), u"E100"_s);
    ActivityLog::Update_LogFile(db(), u"E100"_s, lone, login);
    EXPECT_EQ(trail(db(), login), u"LogIn:a\uFFFDb\uFFFDc"_s);
}

// Two sessions of one employee write their trails at the same time, each on its
// own login row; a third stream of notes goes to one shared row from both.
TEST_P(LogTest, ConcurrentSessionsKeepEveryNoteInOrder)
{
    const QString location = sharedLocation();
    qint64 rows[2] = {0, 0};
    qint64 gate = 0;
    {
        auto c = db::Connection::open(location);
        rows[0] = signIn(*c, u"E100"_s, QVariant());
        rows[1] = signIn(*c, u"E100"_s, QVariant());
        gate = signIn(*c, u"ADM1"_s, QVariant());
    }
    constexpr int kNotes = 60;
    ASSERT_TRUE(testsupport::raceTwoWorkstations(
        location, kNotes, [&](db::Connection &c, int which, int i) {
            const QString note = (which == 0 ? u"A"_s : u"B"_s) + QString::number(i) + u"; "_s;
            ActivityLog::Update_LogFile(c, u"E100"_s, note, rows[which]);
            ActivityLog::Update_LogFile(c, u"ADM1"_s, note, 0);
        }));

    auto c = db::Connection::open(location);
    QString expected[2];
    for (int i = 0; i < kNotes; ++i) {
        expected[0] += u"A"_s + QString::number(i) + u"; "_s;
        expected[1] += u"B"_s + QString::number(i) + u"; "_s;
    }
    EXPECT_EQ(trail(*c, rows[0]), expected[0]);
    EXPECT_EQ(trail(*c, rows[1]), expected[1]);
    // The shared row holds all notes of both, each session's in its own order.
    const QString shared = trail(*c, gate);
    EXPECT_EQ(shared.size(), expected[0].size() + expected[1].size());
    for (const QString &tag : {u"A"_s, u"B"_s}) {
        qsizetype at = -1;
        for (int i = 0; i < kNotes; ++i) {
            const qsizetype next = shared.indexOf(tag + QString::number(i) + u"; "_s, at + 1);
            ASSERT_GT(next, at) << tag.toStdString() << i;
            at = next;
        }
    }
}

RIS_INSTANTIATE_DB_TEST(LogTest);

} // namespace
