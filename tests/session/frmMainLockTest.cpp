// The idle lock with an injected idle source at the hospital's minutes, the
// windows of the employee who left, and the manual lock's stand-by window.
#include "MainWindowFixture.h"
#include "platform/devices/IdleSource.h"
#include "platform/forms/Views.h"
#include "platform/forms/WindowLauncher.h"
#include "results/entry/ResultEntryWindows.h"
#include "session/frmStandBy.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "support/forms/PromptScript.h"
#include "support/forms/ScopedWindows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QThread>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;
using mainwindowtest::signingIn;

namespace {

class FakeIdle : public devices::IdleSource
{
public:
    quint32 now = 0;
    quint32 last = 0;
    quint32 TickCount() override { return now; }
    quint32 LastInputTick() override { return last; }
    void idleFor(quint32 ms) { now = last + ms; }
};

// A window the employee who left kept open; it may refuse to close. It records
// whose connection was still open when its closing steps ran.
class LeftOpen : public forms::Form
{
public:
    explicit LeftOpen(bool refuses)
        : m_refuses(refuses)
    {
        setObjectName(u"LeftOpen"_s);
    }
    void Form_QueryUnload(int &Cancel, int) override { Cancel = m_refuses ? 1 : 0; }
    void Form_Unload(int &) override
    {
        if (gCurrentUser && gCurrentUser->hasSQLConnection()
            && gCurrentUser->SQLConnection().isOpen()) {
            closedUnder = gCurrentUser->employeecode();
        }
    }
    QString closedUnder;

private:
    bool m_refuses;
};

class frmMainLockTest : public mainwindowtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_previous = devices::setIdleSource(&m_idle);
    }
    void TearDown() override
    {
        devices::setIdleSource(m_previous);
        MainWindowTest::TearDown();
    }
    QString employee() const { return gCurrentUser ? gCurrentUser->employeecode() : QString(); }

    FakeIdle m_idle;
    devices::IdleSource *m_previous = nullptr;
};

} // namespace

TEST_P(frmMainLockTest, IdleLockLogsOffAtTheHospitalsMinutes)
{
    startAs(u"1001"_s);
    gIdleLockMinutes = u"1"_s;
    m_idle.last = 5000;
    m_idle.idleFor(59400); // 59.4 s: shown as 59, no lock
    main().tmrIdle_Timer();
    EXPECT_EQ(main().lblCaption->text(), u"59"_s);
    EXPECT_EQ(employee(), u"1001"_s);

    // Delayed ticks: the count jumps from 59 to 61 and still locks.
    m_idle.idleFor(61000);
    {
        ModalScript modals;
        modals.on(u"LoginDialog"_s, signingIn(u"2001"_s));
        main().tmrIdle_Timer();
    }
    EXPECT_EQ(employee(), u"2001"_s);
    EXPECT_TRUE(timersOn());
}

TEST_P(frmMainLockTest, IdleTimeIsTrueAcrossTheTickCountWrapping)
{
    startAs(u"1001"_s);
    gIdleLockMinutes = u"2"_s;
    m_idle.last = 0xFFFFF000u;
    m_idle.now = m_idle.last + 90000u; // wraps past zero
    main().tmrIdle_Timer();
    EXPECT_EQ(main().lblCaption->text(), u"90"_s);
}

// "0" switches the lock off, and so does a text that is no number of minutes.
TEST_P(frmMainLockTest, IdleLockOffLeavesTheCaptionAlone)
{
    startAs(u"1001"_s);
    main().lblCaption->setText(u"before"_s);
    m_idle.idleFor(86400000);
    for (const QString &minutes : {u"0"_s, u"abc"_s, u"-5"_s}) {
        SCOPED_TRACE(minutes.toStdString());
        gIdleLockMinutes = minutes;
        main().tmrIdle_Timer();
        EXPECT_EQ(main().lblCaption->text(), u"before"_s);
        EXPECT_EQ(employee(), u"1001"_s);
    }
}

// The next employee is warned, the windows left open close (one that refuses
// is hidden), and only then does the sign-in show.
TEST_P(frmMainLockTest, IdleLogOffClosesTheWindowsLeftOpenBeforeTheNextSignIn)
{
    startAs(u"1001"_s);
    LeftOpen closes(false);
    LeftOpen refuses(true);
    closes.showModeless();
    refuses.showModeless();
    gIdleLockMinutes = u"15"_s;
    m_idle.idleFor(900000);
    bool closedBeforeSignIn = false;
    bool oldConnectionClosed = false;
    PromptScript prompts;
    prompts.expectContaining(u"The windows left open will now be closed"_s);
    ModalScript modals;
    modals.on(u"LoginDialog"_s, [&](forms::Form &f) {
        closedBeforeSignIn = !closes.isLoaded() && !refuses.isVisible();
        oldConnectionClosed
            = !gCurrentUser->hasSQLConnection() || !gCurrentUser->SQLConnection().isOpen();
        signingIn(u"2001"_s)(f);
    });
    main().tmrIdle_Timer();
    EXPECT_TRUE(closedBeforeSignIn);
    EXPECT_TRUE(oldConnectionClosed);
    EXPECT_EQ(closes.closedUnder, u"1001"_s)
        << "closed while the leaving employee's connection was open";
    EXPECT_EQ(employee(), u"2001"_s);
}

// The idle lock with a real result window open: it closes under the radiologist
// who walked away, so the request's ongoing marker is released for the next
// reader and the window's closing line reaches that radiologist's trail.
TEST_P(frmMainLockTest, IdleLockReleasesTheOngoingMarkerOfAnOpenResult)
{
    startAs(u"2001"_s);
    gResultOngoingStatus = true;
    const QDateTime when(testsupport::kPinnedNow.date(), QTime(8, 0));
    db().execute(u"INSERT INTO patient_data.tbMaster (HospNum, LastName, FirstName, Sex,"
                 u" BirthDate) VALUES ('H77', 'Lopez', 'Ana', 'F', ?)"_s,
                 {QDateTime(QDate(1980, 1, 2), QTime(0, 0))});
    db().execute(u"INSERT INTO radiology.tbCTRequest (RequestNum, RevenueID, HospNum, IdNum,"
                 u" LastName, FirstName, ItemID, Description, RefNum, TransDate, Status,"
                 u" isResultOngoing) VALUES ('CT77', 'CT', 'H77', 'V77B', 'Lopez', 'Ana', 'CT01',"
                 u" 'CT HEAD', 'S77', ?, 'X', '2001')"_s,
                 {when});
    std::unique_ptr<forms::Form> owned;
    {
        const forms::test::ScopedWindows windows(results::registerWindows);
        owned = forms::createWindow(u"frmResultEntry"_s);
    }
    QPointer<forms::Form> entry = owned.release();
    entry->setAttribute(Qt::WA_DeleteOnClose);
    entry->setProperty("propRequestnum", u"CT77"_s);
    entry->setProperty("propRevenueID", u"CT"_s);
    entry->setProperty("propGType", gGtype);
    entry->setProperty("PropHospNum", u"H77"_s);
    entry->setProperty("PropRequestStatus", u"X"_s);
    entry->setProperty("PropProcedureDate", QString());
    entry->showModeless();
    ASSERT_TRUE(entry && entry->isLoaded());

    gIdleLockMinutes = u"1"_s;
    m_idle.idleFor(60000);
    {
        PromptScript prompts;
        prompts.expectContaining(u"The windows left open will now be closed"_s);
        ModalScript modals;
        modals.on(u"LoginDialog"_s, signingIn(u"1001"_s));
        main().tmrIdle_Timer();
    }
    EXPECT_EQ(employee(), u"1001"_s);
    EXPECT_TRUE(!entry || !entry->isLoaded());
    EXPECT_EQ(db().scalar(u"SELECT COALESCE(isResultOngoing, '') FROM radiology.tbCTRequest"
                          u" WHERE RequestNum = 'CT77'"_s)
                  .toText(),
              QString());
    const QString trail = db().scalar(u"SELECT Remarks FROM radiology.tbRadiology_UserLogin"
                                      u" WHERE EmployeeID = '2001'"_s)
                              .toText();
    EXPECT_TRUE(trail.contains(u"Exit Retrieve and Inquiry Result: "_s)) << trail.toStdString();
}

// A log-off or an exit the user asks for closes the windows the employee left
// open first, under that employee, so the next employee finds none of them. A
// window its user keeps (it refuses to close) stops the log-off or the exit and
// the session goes on as it was.
TEST_P(frmMainLockTest, LogOffAndExitCloseTheWindowsLeftOpenFirst)
{
    struct Case
    {
        const char *name;
        bool exit;
        bool refuses;
    };
    const Case cases[] = {
        {"log-off stopped by a kept window", false, true},
        {"log-off", false, false},
        {"exit stopped by a kept window", true, true},
        {"exit", true, false},
    };
    startAs(u"2001"_s);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LeftOpen window(c.refuses);
        window.showModeless();
        PromptScript prompts;
        ModalScript modals;
        bool closedBeforeSignIn = false;
        if (!c.refuses && !c.exit) {
            modals.on(u"LoginDialog"_s, [&](forms::Form &f) {
                closedBeforeSignIn = !window.isLoaded();
                signingIn(u"2001"_s)(f);
            });
        }
        if (c.exit) {
            prompts.expect(u"Want to Exit Program?"_s, forms::vbYes);
            main().cmdExit_Click();
        } else {
            main().cmdLogOff->click();
        }
        EXPECT_EQ(window.isLoaded(), c.refuses);
        EXPECT_EQ(window.closedUnder, c.refuses ? QString() : u"2001"_s);
        EXPECT_EQ(m_ends, c.exit && !c.refuses ? 1 : 0);
        if (c.refuses) {
            EXPECT_TRUE(modals.shown().isEmpty()) << "no sign-in";
            EXPECT_EQ(employee(), u"2001"_s);
            EXPECT_TRUE(gCurrentUser->SQLConnection().isOpen());
            EXPECT_TRUE(timersOn());
            EXPECT_TRUE(main().cmdMain(0).isEnabled());
            window.hide();
        } else if (!c.exit) {
            EXPECT_TRUE(closedBeforeSignIn);
        }
    }
}

// The worklist the radiologist left open is gone when the clerk, who may not
// enter results, signs in after the log-off.
TEST_P(frmMainLockTest, TheNextEmployeeFindsNoWorklistOfThePreviousOne)
{
    startAs(u"2001"_s);
    main().cmdMain(0).click();
    QPointer<forms::Form> worklist = forms::findDefaultInstance(u"frmStatusPatientList"_s);
    ASSERT_TRUE(worklist && worklist->isVisible());
    {
        ModalScript modals;
        modals.on(u"LoginDialog"_s, signingIn(u"1001"_s));
        main().cmdLogOff->click();
    }
    EXPECT_EQ(employee(), u"1001"_s);
    EXPECT_TRUE(!worklist || (!worklist->isLoaded() && !worklist->isVisible()));
    EXPECT_FALSE(main().cmdMain(0).isEnabled());
    EXPECT_FALSE(main().mnuResultEntry->Enabled());
}

// Unlock with the right password ends the lock: the stand-by window closes
// and the timers run again.
TEST_P(frmMainLockTest, LockStopsTheTimersAndUnlockSignsInAndClosesTheStandBy)
{
    startAs(u"1001"_s);
    bool timersStopped = false;
    bool standByClosed = false;
    QString initials;
    ModalScript modals;
    modals.on(u"frmStandBy"_s, [&](forms::Form &f) {
        auto &standBy = static_cast<frmStandBy &>(f);
        timersStopped = !timersOn();
        initials = standBy.lblUser->text();
        standBy.cmdOK->click();
        standByClosed = !standBy.isLoaded();
        if (!standByClosed) {
            standBy.unload();
        }
    });
    modals.on(u"LoginDialog"_s, signingIn(u"1001"_s));
    main().mnuLock->action()->trigger();
    EXPECT_TRUE(timersStopped);
    EXPECT_EQ(initials, u"Current User Initials: CD"_s);
    EXPECT_TRUE(standByClosed);
    EXPECT_TRUE(timersOn());
    EXPECT_FALSE(main().mnuLock->action()->isChecked());
}

TEST_P(frmMainLockTest, StandByChangesUserOrEndsTheProgramWithoutQuestions)
{
    startAs(u"1001"_s);
    {
        bool closedFirst = false;
        forms::Form *standBy = nullptr;
        ModalScript modals;
        modals.on(u"frmStandBy"_s, [&](forms::Form &f) {
            standBy = &f;
            static_cast<frmStandBy &>(f).cmdChangeUser->click();
        });
        modals.on(u"LoginDialog"_s, [&](forms::Form &f) {
            closedFirst = standBy && !standBy->isLoaded();
            signingIn(u"2001"_s)(f);
        });
        main().mnuLock_Click();
        EXPECT_TRUE(closedFirst);
        EXPECT_EQ(employee(), u"2001"_s);
    }
    ModalScript modals;
    modals.on(u"frmStandBy"_s, [](forms::Form &f) {
        static_cast<frmStandBy &>(f).cmdExit->click();
        f.unload();
    });
    main().mnuLock_Click();
    EXPECT_EQ(m_ends, 1); // no "Want to Exit Program?" (no prompt is scripted)
}

RIS_INSTANTIATE_DB_TEST(frmMainLockTest);

// Offscreen there is no X server to ask: the program counts its own input.
TEST(DesktopIdleSource, WithoutTheXServerTheProgramCountsItsOwnInput)
{
    const auto source = devices::makeDesktopIdleSource();
    QThread::msleep(30);
    EXPECT_GE(devices::IdleMilliseconds(*source), 30u);
    QWidget target;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, u"a"_s);
    QApplication::sendEvent(&target, &key);
    EXPECT_LT(devices::IdleMilliseconds(*source), 30u);
}
