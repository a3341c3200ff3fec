// The main window's polls on fixture rows, driven tick by tick with the server
// clock pinned: each notice appears, blinks and hides; the pending-request
// notice follows the user's right; a failing step is recorded and ends the
// tick; the characters announce only with the user's notice setting.
#include "MainWindowFixture.h"
#include "platform/devices/Assistant.h"
#include "platform/forms/Views.h"
#include "platform/store/Settings.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "support/TestProcedure.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// What the pending-request count and the holiday check give: -1 no row, else
// one row with the count.
struct PollFixture
{
    int pending = -1;
    // Counts the calls of the holiday procedure. Nothing but the test resets it, so a test that
    // wants the calls of one tick sets it to 0 just before that tick.
    int holidayChecks = 0;
};

// Makes the result of a replaced procedure by running a real SELECT on the caller's connection, so
// the poll reads ordinary rows. The column name is joined into the statement, because a name can't
// be bound, and so must be a fixed identifier; the count is bound. For example, "TotalPending"
// with 3 gives one row holding 3, with 0 one row holding 0, and with -1 no row.
db::Rows countRow(db::Connection &c, const QString &column, int count)
{
    if (count < 0) {
        // The condition is never true, so this is a valid result with zero rows, which the poll
        // must tell apart from a row that holds 0.
        return c.select(u"SELECT 1 AS NoRow FROM radiology.tbRadiologyRevenues WHERE 1 = 0"_s);
    }
    // The cast gives the column an integer type, which a bare bound parameter need not have.
    return c.select(u"SELECT CAST(? AS INTEGER) AS "_s + column, {count});
}

// Replaces the stored procedures behind the pending-request and holiday polls with bodies that
// read m_rows when they are called. A test can therefore change m_rows between two ticks and the
// next poll sees the new value, without registering anything again.
class frmMainPollsTest : public mainwindowtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // A skip raised in the base set-up returns only from that function, so it has to be asked
        // for here before anything is registered.
        if (IsSkipped()) {
            return;
        }
        const auto pending = [this](db::Connection &c, const db::Args &) {
            return countRow(c, u"TotalPending"_s, m_rows.pending);
        };
        // The same body serves both the one-section and the all-sections procedure, so the count
        // is the same whichever of them the window calls.
        add(u"RADIOLOGY..spRadio_CheckPending"_s, {db::textParam(u"@RevenueID"_s)}, pending);
        add(u"RADIOLOGY..spRadio_CheckPending_AllSecs"_s, {}, pending);
        add(u"Radiology..CheckIfHoliday"_s, {}, [this](db::Connection &c, const db::Args &) {
            ++m_rows.holidayChecks;
            return countRow(c, u"HolidayName"_s, -1);
        });
    }
    void TearDown() override
    {
        // The registered bodies capture this fixture, so they go first, while the fixture that the
        // base class tears down is still whole.
        m_procedures.clear();
        MainWindowTest::TearDown();
    }
    // Keeps the replacement alive in m_procedures until TearDown; a TestProcedure acts only as
    // long as its object lives.
    void add(const QString &name, std::vector<db::Param> params, const db::Procedure &body)
    {
        m_procedures.push_back(
            std::make_unique<testsupport::TestProcedure>(name, std::move(params), body));
    }
    void pinServerClock(const QDateTime &moment) { Session::currentConnection().pinClock(moment); }
    // Calls the timer's handler directly, so a test runs one whole poll at once and waits for no
    // real minute.
    void tick() { main().tmrTimer_Timer(); }

    PollFixture m_rows;
    std::vector<std::unique_ptr<testsupport::TestProcedure>> m_procedures;
};

} // namespace

TEST_P(frmMainPollsTest, EachNoticeAppearsOnItsRowsAndHidesWhenTheyGo)
{
    // Set before startAs, because the button is expected as soon as the sign-in is done, before
    // the first tick().
    m_rows.pending = 3;
    // The demo books the clerk's section a film for today and queues prepaid
    // charges and clinic requests for its request forms: start with none.
    db().execute(u"DELETE FROM radiology.tbRadioSchedule"_s);
    db().execute(u"DELETE FROM prepaid.tbPrepaidCharges"_s);
    db().execute(u"DELETE FROM patient_data.tbOPDCommunicationFile"_s);
    startAs(u"1001"_s); // holds the pending-requests and prepaid rights
    frmMain &w = main();
    EXPECT_TRUE(w.cmdPendingReq->isVisibleTo(&w));
    EXPECT_TRUE(w.mnuPendingRequest->Enabled());
    EXPECT_TRUE(w.tmrLight->isActive());
    // isVisibleTo asks whether the widget would show if the main window did, so the answer doesn't
    // depend on the window being on screen.
    for (QWidget *b : {static_cast<QWidget *>(w.cmdPrepaid),
                       static_cast<QWidget *>(w.cmdScheduledRequests),
                       static_cast<QWidget *>(w.lblRequest)}) {
        EXPECT_FALSE(b->isVisibleTo(&w)) << b->objectName().toStdString();
    }

    const QDate today = testsupport::kPinnedNow.date();
    const QString section = gRevenueID;
    db().execute(u"INSERT INTO prepaid.tbPrepaidCharges (RevenueID, IdNum, PrintStatus, TransDate)"
                 u" VALUES (?, 'P1', NULL, ?)"_s,
                 {section, testsupport::kPinnedNow});
    db().execute(u"INSERT INTO radiology.tbRadioSchedule (RevenueID, IDNum, SchedDate, Status)"
                 u" VALUES (?, 'S1', ?, 'S')"_s,
                 {section, QDateTime(today, QTime(15, 30))});
    db().execute(u"INSERT INTO patient_data.tbOPDCommunicationFile (IdNum, RequestNum, RevenueID)"
                 u" VALUES ('O1', 'R1', ?)"_s,
                 {section});
    tick();
    // Checked first: a failing step ends the tick, so an error here would explain any notice
    // missing below.
    EXPECT_EQ(gPollErrorText, QString());
    EXPECT_TRUE(w.cmdPrepaid->isVisibleTo(&w));
    EXPECT_TRUE(w.cmdScheduledRequests->isVisibleTo(&w));
    EXPECT_TRUE(w.lblRequest->isVisibleTo(&w));
    EXPECT_TRUE(w.tmrLightRequest->isActive());

    // The work is taken up: the next minute hides each notice.
    db().execute(u"UPDATE prepaid.tbPrepaidCharges SET PrintStatus = '1'"_s);
    db().execute(u"UPDATE radiology.tbRadioSchedule SET Status = 'X'"_s);
    db().execute(u"UPDATE patient_data.tbOPDCommunicationFile SET Printed = 'Y'"_s);
    m_rows.pending = 0;
    tick();
    EXPECT_FALSE(w.cmdPrepaid->isVisibleTo(&w));
    EXPECT_FALSE(w.cmdScheduledRequests->isVisibleTo(&w));
    EXPECT_FALSE(w.lblRequest->isVisibleTo(&w));
    EXPECT_FALSE(w.tmrLightRequest->isActive());
    // A count of 0 hides the button; the blinker and the menu command stay.
    EXPECT_FALSE(w.cmdPendingReq->isVisibleTo(&w));
    EXPECT_TRUE(w.tmrLight->isActive());
    EXPECT_TRUE(w.mnuPendingRequest->Enabled());
}

// One poll without a row rests the menu command; the user's right brings the
// notice back with the next requests, in the same login.
TEST_P(frmMainPollsTest, PendingRequestNoticeFollowsTheRightAfterAnEmptyPoll)
{
    // Starts with the notice on, so that the empty poll has something to take away. Unlike a count
    // of 0, which hides only the button, no row also disables the menu command and stops the
    // blinker.
    m_rows.pending = 2;
    startAs(u"1001"_s);
    frmMain &w = main();
    m_rows.pending = -1;
    tick();
    EXPECT_FALSE(w.cmdPendingReq->isVisibleTo(&w));
    EXPECT_FALSE(w.mnuPendingRequest->Enabled());
    EXPECT_FALSE(w.tmrLight->isActive());
    m_rows.pending = 4;
    tick();
    EXPECT_TRUE(w.cmdPendingReq->isVisibleTo(&w));
    EXPECT_TRUE(w.mnuPendingRequest->Enabled());
    EXPECT_TRUE(w.tmrLight->isActive());
}

TEST_P(frmMainPollsTest, PendingRequestNoticeNeverShowsWithoutTheRight)
{
    // The count alone would show the notice to a user with the right, so only the missing right
    // can keep it hidden here.
    m_rows.pending = 5;
    startAs(u"2001"_s); // no numbered rights
    tick();
    EXPECT_FALSE(main().cmdPendingReq->isVisibleTo(&main()));
    EXPECT_FALSE(main().mnuPendingRequest->Enabled());
}

// The schedule step fails: its text is recorded, the package and out-patient
// steps wait; the next minute runs from the first step again.
TEST_P(frmMainPollsTest, AFailingStepIsRecordedAndEndsTheTick)
{
    // Only the clinic request of this test is queued.
    db().execute(u"DELETE FROM patient_data.tbOPDCommunicationFile"_s);
    startAs(u"1001"_s);
    frmMain &w = main();
    db().execute(u"INSERT INTO patient_data.tbOPDCommunicationFile (IdNum, RequestNum, RevenueID)"
                 u" VALUES ('O1', 'R1', ?)"_s,
                 {gRevenueID});
    {
        // Stands in for the schedule procedure until the end of this block; the tick after the
        // block runs without it.
        const testsupport::TestProcedure failing(
            u"RADIOLOGY..spRadio_GetTodaySchedule"_s,
            {db::textParam(u"@RevenueID"_s), db::dateTimeParam(u"@Date"_s)},
            [](db::Connection &, const db::Args &) -> db::Rows {
                throw std::runtime_error("Schedule table locked");
            });
        tick();
        // The exception's text comes first and the step's own text follows with no separator; the
        // two spaces belong to the expected text.
        EXPECT_EQ(gPollErrorText, u"Schedule table lockederror loading  scheduled requests. "_s);
        // The clinic request is queued, so its hidden label shows that the tick never got as far
        // as the out-patient step.
        EXPECT_FALSE(w.lblRequest->isVisibleTo(&w));
    }
    tick();
    EXPECT_EQ(gPollErrorText, QString());
    EXPECT_TRUE(w.lblRequest->isVisibleTo(&w));
}

TEST_P(frmMainPollsTest, HolidayIsCheckedAgainOnlyInTheServersNoonMinute)
{
    startAs(u"1001"_s);
    const QDate day = testsupport::kPinnedNow.date();
    struct Case
    {
        QTime time;
        int checks;
    };
    // The hour and minute decide, not the seconds: 12:00:45 still checks once, while 11:59:30 and
    // 12:01:10 don't check.
    const Case cases[] = {{QTime(11, 59, 30), 0}, {QTime(12, 0, 45), 1}, {QTime(12, 1, 10), 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.time.toString().toStdString());
        // Drops the calls counted in earlier cases and any made during the sign-in.
        m_rows.holidayChecks = 0;
        pinServerClock(QDateTime(day, c.time));
        tick();
        EXPECT_EQ(m_rows.holidayChecks, c.checks);
    }
}

TEST_P(frmMainPollsTest, DischargeNoticeIsAnnouncedOnlyWithTheUsersNoticeSetting)
{
    startAs(u"1001"_s);
    frmMain &w = main();
    gMerlin = true;
    devices::AssistantCharacter &merlin = w.Agent1->Characters(u"merlin"_s);

    for (const QString &admission : {u"A1"_s, u"A2"_s}) {
        db().execute(u"INSERT INTO station.tbDischargeNotice (IdNum, RevenueID, NoticeDate)"
                     u" VALUES (?, ?, ?)"_s,
                     {admission, gRevenueID, testsupport::kPinnedNow});
    }
    w.tmrNotice_Timer(); // setting absent: no announcement
    EXPECT_FALSE(merlin.Visible());
    // The notices are found even without the setting, so this timer runs; the setting governs only
    // the character.
    EXPECT_TRUE(w.tmrMerlin->isActive());
    EXPECT_TRUE(w.tmrNotice->isActive());

    store::SaveSetting(u"TORVIKRADIOLOGY"_s, u"DISABLENOTICEMERLINBONZI"_s, u"ISENABLED"_s, u"1"_s);
    w.tmrNotice_Timer();
    EXPECT_TRUE(merlin.Visible());
    EXPECT_EQ(merlin.LastSpoken(), u"Double Click on the wizard."_s);

    db().execute(u"UPDATE station.tbDischargeNotice SET ClearDate = ?"_s,
                 {testsupport::kPinnedNow});
    w.tmrNotice_Timer();
    EXPECT_FALSE(merlin.Visible());
    EXPECT_FALSE(w.tmrMerlin->isActive());
    // The poll itself goes on after the notices are cleared, so that later ones can still be
    // found.
    EXPECT_TRUE(w.tmrNotice->isActive());
}

TEST_P(frmMainPollsTest, AppointmentsShowTheBlinkingButtonWhileThereAreAny)
{
    startAs(u"1001"_s);
    frmMain &w = main();
    db().execute(u"INSERT INTO radiology.tbUltraAppointment (RevenueID, PatientName,"
                 u" AppointmentDate, AppTime) VALUES (?, 'DELA CRUZ, JUAN', ?, '09:30 AM')"_s,
                 {gRevenueID, testsupport::kPinnedNow});
    w.tmrAppointment_Timer();
    EXPECT_TRUE(w.cmdAppoint->isVisibleTo(&w));
    EXPECT_TRUE(w.TimerLightAppt->isActive());
    db().execute(u"UPDATE radiology.tbUltraAppointment SET Status = 'P'"_s);
    w.tmrAppointment_Timer();
    EXPECT_FALSE(w.cmdAppoint->isVisibleTo(&w));
    EXPECT_FALSE(w.TimerLightAppt->isActive());
    EXPECT_TRUE(w.tmrAppointment->isActive());
}

TEST_P(frmMainPollsTest, BlinkersStepThroughTheirColours)
{
    startAs(u"1001"_s);
    frmMain &w = main();
    const auto back = [](const QWidget *b) { return b->palette().color(QPalette::Button); };
    const QColor grey(224, 224, 224);
    const QColor white(255, 255, 255);

    w.tmrLight_Timer();
    const QColor first = back(w.cmdPendingReq);
    // Either colour may come first, so the test takes the one it finds and requires the other on
    // the next step.
    EXPECT_TRUE(first == grey || first == white);
    w.tmrLight_Timer();
    EXPECT_EQ(back(w.cmdPendingReq), first == grey ? white : grey);
    // One step of tmrLight paints both buttons, which keeps them in the same phase.
    EXPECT_EQ(back(w.cmdScheduledRequests), back(w.cmdPendingReq));

    QList<QColor> print;
    for (int i = 0; i < 4; ++i) {
        w.tmrLightRequest_Timer();
        print << back(w.lblRequest);
    }
    EXPECT_EQ(print, (QList<QColor>{white, grey, white, grey}));

    QList<QColor> appointment;
    for (int i = 0; i < 4; ++i) {
        w.TimerLightAppt_Timer();
        appointment << back(w.cmdAppoint);
    }
    EXPECT_EQ(appointment,
              (QList<QColor>{QColor(255, 192, 128),
                             QColor(255, 192, 192),
                             QColor(255, 128, 128),
                             QColor(255, 128, 0)}));

    QList<int> fade;
    for (int i = 0; i < 13; ++i) {
        w.tmrHolidayNotice_Timer();
        fade << w.lblHoliday->palette().color(QPalette::Window).red();
    }
    // Only the red part is read: it climbs from 64 to 255, holds for four steps and falls back to
    // 64. The thirteenth step reads 64 again, as the first did.
    EXPECT_EQ(fade, (QList<int>{64, 128, 192, 224, 255, 255, 255, 255, 224, 192, 128, 64, 64}));
}

// Without this instantiation the TEST_P bodies above would have no parameter to run with.
RIS_INSTANTIATE_DB_TEST(frmMainPollsTest);
