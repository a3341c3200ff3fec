// The idle lock with an injected idle source at the hospital's minutes, the
// windows of the employee who left, and the manual lock's stand-by window.
#include "MainWindowFixture.h"
#include "platform/devices/IdleSource.h"
#include "platform/forms/Views.h"
#include "session/frmStandBy.h"
#include "state/CurrentUser.h"
#include "state/Globals.h"
#include "support/forms/PromptScript.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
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

// A window the employee who left kept open; it may refuse to close.
class LeftOpen : public forms::Form
{
public:
    explicit LeftOpen(bool refuses)
        : m_refuses(refuses)
    {
        setObjectName(u"LeftOpen"_s);
    }
    void Form_QueryUnload(int &Cancel, int) override { Cancel = m_refuses ? 1 : 0; }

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
    EXPECT_EQ(employee(), u"2001"_s);
}

TEST_P(frmMainLockTest, LockStopsTheTimersAndUnlockSignsInOnTheStandBy)
{
    startAs(u"1001"_s);
    bool timersStopped = false;
    bool standByStayed = false;
    QString initials;
    ModalScript modals;
    modals.on(u"frmStandBy"_s, [&](forms::Form &f) {
        auto &standBy = static_cast<frmStandBy &>(f);
        timersStopped = !timersOn();
        initials = standBy.lblUser->text();
        standBy.cmdOK->click();
        standByStayed = standBy.isLoaded();
        standBy.unload();
    });
    modals.on(u"LoginDialog"_s, signingIn(u"1001"_s));
    main().mnuLock->action()->trigger();
    EXPECT_TRUE(timersStopped);
    EXPECT_EQ(initials, u"Current User Initials: CD"_s);
    EXPECT_TRUE(standByStayed);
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
