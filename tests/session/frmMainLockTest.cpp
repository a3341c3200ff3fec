// The idle lock with an injected idle source at the hospital's minutes, the
// windows of the employee who left, and the manual lock's stand-by window.
#include "MainWindowFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/Location.h"
#include "platform/devices/IdleSource.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Views.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/richtext/RichTextBox.h"
#include "results/entry/ResultEntryWindows.h"
#include "results/entry/frmResultEntry.h"
#include "session/frmStandBy.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "support/forms/PromptScript.h"
#include "support/forms/ScopedWindows.h"
#include "worklist/WorklistWindows.h"
#include "worklist/frmStatusPatientList.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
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

using mainwindowtest::FakeIdle;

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

    // The CT request "CT77" of patient H77, waiting for its result (its ongoing
    // marker 2001's), open in a real result window as the worklist opens it.
    QPointer<frmResultEntry> openCtResult()
    {
        const QDateTime when(testsupport::kPinnedNow.date(), QTime(8, 0));
        db().execute(u"INSERT INTO patient_data.tbMaster (HospNum, LastName, FirstName, Sex,"
                     u" BirthDate) VALUES ('H77', 'Lopez', 'Ana', 'F', ?)"_s,
                     {QDateTime(QDate(1980, 1, 2), QTime(0, 0))});
        db().execute(
            u"INSERT INTO radiology.tbCTRequest (RequestNum, RevenueID, HospNum, IdNum,"
            u" LastName, FirstName, ItemID, Description, RefNum, TransDate, Status,"
            u" isResultOngoing) VALUES ('CT77', 'CT', 'H77', 'V77B', 'Lopez', 'Ana', 'CT01',"
            u" 'CT HEAD', 'S77', ?, 'X', '2001')"_s,
            {when});
        const forms::test::ScopedWindows windows(results::registerWindows);
        return mainwindowtest::openResultWindow(db(), u"CT77"_s, u"CT"_s, u"H77"_s, u"X"_s);
    }
    // A reading typed into the window, with its radiologist and technologist.
    static void typeReading(frmResultEntry &w, const QString &text)
    {
        w.txtRadioID->setText(u"D001"_s);
        w.txtRadiologist->setText(u"Dr. Reader"_s);
        w.txtRadio->setText(u"Dr. Reader"_s);
        w.txtRadTechID->setText(u"T001"_s);
        w.txtRadTech->setText(u"Tech, One"_s);
        w.txtInterpretation->setText(text);
    }
    QString storedReading()
    {
        return db()
            .scalar(u"SELECT COALESCE(MAX(InterpretationText), '') FROM radiology.tbCTResult"
                    u" WHERE RequestNum = 'CT77'"_s)
            .toText();
    }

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
    QPointer<frmResultEntry> entry = openCtResult();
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

// A reading typed but not saved in a result window when its radiologist logs
// off, exits or, from the lock, changes the user: the window asks first. Yes
// keeps the reading as a draft and the session ends; No discards it and the
// session ends; Cancel keeps the window and its reading, and the session goes
// on (from the lock: locked, under the same employee).
TEST_P(frmMainLockTest, LogOffAsksBeforeTheReadingGoes)
{
    enum class Leave { LogOff, Exit, ChangeUser };
    struct Case
    {
        const char *name;
        Leave how;
        int answer;
    };
    const Case cases[] = {
        {"log-off, kept", Leave::LogOff, forms::vbCancel},
        {"log-off, discarded", Leave::LogOff, forms::vbNo},
        {"log-off, drafted", Leave::LogOff, forms::vbYes},
        {"change user from the lock, kept", Leave::ChangeUser, forms::vbCancel},
        {"change user from the lock, discarded", Leave::ChangeUser, forms::vbNo},
        {"exit, kept", Leave::Exit, forms::vbCancel},
        {"exit, drafted", Leave::Exit, forms::vbYes}, // the program ends: the last case
    };
    const QString reading = u"Typed reading, not saved."_s;
    startAs(u"2001"_s);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_ends = 0;
        db().execute(u"DELETE FROM radiology.tbCTResult"_s);
        db().execute(u"DELETE FROM radiology.tbCTRequest"_s);
        db().execute(u"DELETE FROM patient_data.tbMaster WHERE HospNum = 'H77'"_s);
        if (employee() != u"2001"_s) {
            ModalScript signIn;
            signIn.on(u"LoginDialog"_s, signingIn(u"2001"_s));
            main().cmdLogOff->click();
            ASSERT_EQ(employee(), u"2001"_s);
        }
        QPointer<frmResultEntry> entry = openCtResult();
        ASSERT_TRUE(entry && entry->isLoaded());
        typeReading(*entry, reading);
        const bool kept = c.answer == forms::vbCancel;
        PromptScript prompts;
        ModalScript modals;
        int standBys = 0;
        if (c.how == Leave::Exit) {
            prompts.expect(u"Want to Exit Program?"_s, forms::vbYes);
        }
        prompts.expect(
            u"The reading of request CT77 has changes that are not saved.\r\n\r\n"
            u"Yes saves them as a draft, No discards them, Cancel keeps the window open."_s,
            c.answer);
        if (!kept && c.how != Leave::Exit) {
            modals.on(u"LoginDialog"_s, signingIn(u"1001"_s));
        }
        switch (c.how) {
        case Leave::LogOff:
            main().cmdLogOff->click();
            break;
        case Leave::Exit:
            main().cmdExit_Click();
            break;
        case Leave::ChangeUser:
            modals.on(u"frmStandBy"_s, [&](forms::Form &f) {
                ++standBys;
                static_cast<frmStandBy &>(f).cmdChangeUser->click();
            });
            if (kept) {
                modals.on(u"frmStandBy"_s, [&](forms::Form &f) {
                    ++standBys;
                    f.unload(); // locked again: the employee comes back later
                });
            }
            main().mnuLock_Click();
            EXPECT_EQ(standBys, kept ? 2 : 1) << "the lock stays while the reading is kept";
            break;
        }
        EXPECT_EQ(prompts.pending(), 0);
        if (kept) {
            ASSERT_TRUE(entry && entry->isLoaded());
            EXPECT_EQ(entry->txtInterpretation->Text(), reading);
            EXPECT_EQ(employee(), u"2001"_s);
            EXPECT_EQ(m_ends, 0);
            EXPECT_EQ(storedReading(), QString());
            entry->unload();
            continue;
        }
        EXPECT_TRUE(!entry || !entry->isLoaded());
        EXPECT_EQ(storedReading(), c.answer == forms::vbYes ? reading : QString());
        if (c.how == Leave::Exit) {
            EXPECT_EQ(m_ends, 1);
        } else {
            EXPECT_EQ(employee(), u"1001"_s);
        }
    }
}

// The idle lock comes while the radiologist's Verify waits on its "Login"
// dialog (verification by password). The lock closes the window and the next
// employee signs in; the waiting verification then stops: nothing is
// verified, no question of the leaving employee's is put to the next one, and
// nothing runs on the leaving employee's connection.
TEST_P(frmMainLockTest, IdleLockDuringAModalQuestionStopsTheCommand)
{
    startAs(u"2001"_s);
    QPointer<frmResultEntry> entry = openCtResult();
    ASSERT_TRUE(entry && entry->isLoaded());
    typeReading(*entry, u"Reading waiting for its verifier."_s);
    gVerifyByPassword = true;
    // The window takes the section's verification set-up when it loads.
    entry->Setup.verifyByPassword = true;
    entry->Setup.verifyByFingerPrint = false;
    gIdleLockMinutes = u"1"_s;
    m_idle.idleFor(60000);
    PromptScript prompts;
    prompts.expectContaining(u"The windows left open will now be closed"_s);
    ModalScript modals;
    int logins = 0;
    // The verification's "Login", left open when the idle lock comes.
    modals.on<components::LoginDialog>([&](components::LoginDialog &) {
        ++logins;
        main().tmrIdle_Timer();
    });
    // The next employee's sign-in.
    modals.on<components::LoginDialog>([&](components::LoginDialog &f) {
        ++logins;
        signingIn(u"1001"_s)(f);
    });
    entry->cmdSaveVerify_Click();
    EXPECT_EQ(logins, 2);
    EXPECT_EQ(employee(), u"1001"_s);
    EXPECT_TRUE(!entry || !entry->isLoaded());
    EXPECT_EQ(storedReading(), QString()) << "nothing verified";
    EXPECT_TRUE(prompts.texts().filter(u"Try Again"_s).isEmpty())
        << prompts.texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(timersOn());
}

// The same on the worklist: the radiologist selects a request marked as his
// own ongoing entry, and the idle lock comes while "Overwrite?" waits. The next
// employee's answer reaches nothing: no result window opens, and the request is
// not marked under the next employee.
TEST_P(frmMainLockTest, IdleLockDuringAModalQuestionOfTheWorklist)
{
    startAs(u"2001"_s);
    gResultOngoingStatus = true;
    openCtResult()->unload();
    // The worklist and the result window it opens, as the program registers them.
    const forms::test::ScopedWindows windows([] {
        worklist::registerWindows();
        results::registerWindows();
    });
    ASSERT_TRUE(main().cmdMain(0).isEnabled());
    main().cmdMain(0).click();
    forms::Form *shown = forms::findDefaultInstance(u"frmStatusPatientList"_s);
    ASSERT_TRUE(shown && shown->isLoaded());
    QPointer<frmStatusPatientList> worklist = qobject_cast<frmStatusPatientList *>(shown);
    ASSERT_TRUE(worklist) << shown->metaObject()->className();
    db().execute(u"UPDATE radiology.tbCTRequest SET isResultOngoing = '2001'"_s);
    gIdleLockMinutes = u"1"_s;
    m_idle.idleFor(60000);
    PromptScript prompts;
    prompts.expect(u"Warning!\n\nYou have a current entry ongoing.\nOverwrite?"_s, forms::vbYes)
        .whileOpen([this] { main().tmrIdle_Timer(); });
    prompts.expectContaining(u"The windows left open will now be closed"_s);
    ModalScript modals;
    modals.on(u"LoginDialog"_s, signingIn(u"1001"_s));
    mainwindowtest::chooseWorklistRow(*worklist, u"H77"_s, u"CT01"_s, u"CT77"_s, u"CT"_s);
    EXPECT_EQ(employee(), u"1001"_s);
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *entry = qobject_cast<frmResultEntry *>(w)) {
            EXPECT_FALSE(entry->isLoaded()) << "no result window opened";
        }
    }
    EXPECT_NE(db().scalar(u"SELECT COALESCE(isResultOngoing, '') FROM radiology.tbCTRequest"
                          u" WHERE RequestNum = 'CT77'"_s)
                  .toText(),
              u"1001"_s);
    EXPECT_TRUE(timersOn());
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
    QElapsedTimer sinceKey;
    sinceKey.start();
    QApplication::sendEvent(&target, &key);
    // Idle since the key, not since the source was made, however slow the machine.
    EXPECT_LE(devices::IdleMilliseconds(*source), quint64(sinceKey.elapsed()) + 1);
}

// A damaged file met when the next employee signs in, after a log-off or the
// idle lock, ends the program as at start-up: with the file named and a
// failure status, whether the sign-in itself or a later step of it read the
// damaged page.
TEST_P(frmMainLockTest, DamageAtALaterSignInExitsWithFailureAsAtStartUp)
{
    if (GetParam() != db::Engine::Sqlite) {
        GTEST_SKIP() << "the files of the embedded database only";
    }
    struct Case
    {
        const char *name;
        QString database;
        QString table;
        bool byIdleLock;
    };
    const Case cases[] = {
        {"the employees' page, after a log-off", u"password"_s, u"tbPasswordMain"_s, false},
        {"the employees' page, at the idle lock", u"password"_s, u"tbPasswordMain"_s, true},
        {"the departments' page, after a log-off", u"radiology"_s, u"tbRadiologyRevenues"_s, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        startAs(u"1001"_s);
        ASSERT_EQ(m_ends, 0);
        // The page that holds the table, overwritten; the schema names come
        // from the fixed list above.
        const qint64 page = db().scalar(u"SELECT rootpage FROM "_s + c.database
                                            + u".sqlite_master WHERE lower(name) = lower(?)"_s,
                                        {c.table})
                                .toInt();
        const qint64 pageSize = db().scalar(u"PRAGMA "_s + c.database + u".page_size"_s).toInt();
        const QString folder = db::Location::parse(database().location()).folder;
        const QString file = db::databaseFileName(c.database);
        ASSERT_GT(page, 1);
        {
            QFile f(QDir(folder).filePath(file));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.seek((page - 1) * pageSize);
            f.write(QByteArray(int(pageSize), '\x55'));
        }
        PromptScript prompts;
        prompts.expectContaining(u"The file "_s + file + u" of the database at sqlite:"_s + folder
                                 + u" is damaged"_s);
        ModalScript modals;
        modals.on(u"LoginDialog"_s, signingIn(u"2001"_s));
        if (c.byIdleLock) {
            gIdleLockMinutes = u"1"_s;
            m_idle.last = 5000;
            m_idle.idleFor(61000);
            main().tmrIdle_Timer();
        } else {
            main().cmdLogOff->click();
        }
        EXPECT_EQ(prompts.shown().size(), 1);
        EXPECT_EQ(m_ends, 1);
        EXPECT_EQ(m_exitStatus, 1) << "the program exits with a failure";
        EXPECT_TRUE(main().hasEnded());
        EXPECT_FALSE(main().isVisible());
    }
}
