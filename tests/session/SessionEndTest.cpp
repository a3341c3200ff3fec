// The end of a session as the program runs it, with real nested event loops:
// the idle lock firing from its own timer under each modal step of result
// entry, result printing, the charge slip and the report viewer; every road out
// of the program asking before a typed reading goes; the idle lock asking
// nothing and leaving nothing loaded.
#include "MainWindowFixture.h"
#include "PrintedReport.h"
#include "buildfiles/frmInterpretBuild.h"
#include "data/frmReport.h"
#include "data/frmSearch.h"
#include "platform/devices/IdleSource.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Views.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/store/Settings.h"
#include "requests/cash/frmAssess.h"
#include "requests/outpatient/frmOutPatient.h"
#include "requests/status/CancellationValues.h"
#include "requests/status/frmCancellation.h"
#include "results/entry/frmResultEntry.h"
#include "results/verification/frmFingerPrintScan.h"
#include "session/ProgramWindows.h"
#include "session/frmStandBy.h"
#include "state/Features.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Globals.h"
#include "support/forms/DialogScript.h"
#include "support/forms/PromptScript.h"
#include "support/forms/RealLoops.h"
#include "worklist/frmStatusPatientList.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;
using forms::test::RealLoops;

#include "SessionEndFixture.h"

namespace {

using sessionendtest::expectNothingWrittenSince;
using sessionendtest::kIdleNotice;
using sessionendtest::kReadingQuestion;
using sessionendtest::SessionEndWritten;

class SessionEndTest : public sessionendtest::SessionEndFixture
{
};

void sessionEndType(frmOutPatient &w, const QString &text)
{
    w.txtEntry->setText(text);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    QCoreApplication::sendEvent(w.txtEntry, &press);
}

} // namespace

// The radiologist walks away while a command of the result window waits on a
// box, a dialog or the report viewer; the idle lock's own timer comes inside
// that step's event loop, closes the windows and signs the clerk in. The
// command then stops: nothing crashes, nothing more is written under the
// radiologist, nothing is written or shown under the clerk, and no window is
// left loaded.
TEST_P(SessionEndTest, IdleLockUnderEveryModalStepWithRealLoopsOfResultEntryAndPrinting)
{
    struct Case
    {
        const char *name;
        bool drafted; // the result was drafted before the window opened
        // Scripts the step the lock comes under (whileOpen: walk away).
        std::function<void(ModalScript &, PromptScript &)> step;
        std::function<void(frmResultEntry &)> command;
    };
    const auto viewer = [this](ModalScript &modals, PromptScript &) {
        modals.on<frmReport>([](frmReport &r) { r.cmdClose_Click(); }).whileOpen([this] {
            walkAway();
        });
    };
    const Case cases[] = {
        {"Verify's password dialog",
         false,
         [this](ModalScript &modals, PromptScript &) {
             modals.on(u"LoginDialog"_s, [](forms::Form &f) { f.unload(); }).whileOpen([this] {
                 walkAway();
             });
         },
         [](frmResultEntry &w) {
             w.Setup.verifyByPassword = true;
             w.Setup.verifyByFingerPrint = false;
             w.cmdSaveVerify->click();
         }},
        {"Verify's fingerprint dialog",
         false,
         [this](ModalScript &modals, PromptScript &) {
             modals.on<frmFingerPrintScan>([](frmFingerPrintScan &f) { f.unload(); })
                 .whileOpen([this] { walkAway(); });
         },
         [](frmResultEntry &w) {
             w.Setup.verifyByPassword = false;
             w.Setup.verifyByFingerPrint = true;
             w.cmdSaveVerify->click();
         }},
        {"Verify & Print's report viewer",
         false,
         viewer,
         [](frmResultEntry &w) {
             w.Setup.verifyByPassword = false;
             w.Setup.verifyByFingerPrint = false;
             w.cmdPrintVerify->click();
         }},
        {"Draft & Print's report viewer",
         false,
         viewer,
         [](frmResultEntry &w) { w.cmdPrint->click(); }},
        {"Draft & Print's question on another radiologist",
         false,
         [this](ModalScript &, PromptScript &prompts) {
             prompts.expect(u"ID Mismatched. Try Again?"_s, forms::vbYes).whileOpen([this] {
                 walkAway();
             });
         },
         [](frmResultEntry &w) {
             w.txtRadioID->setText(u"D1002"_s);
             w.txtRadiologist->setText(u"Santos, Maria Lopez"_s);
             w.cmdPrint->click();
         }},
        {"Preview's report viewer", true, viewer, [](frmResultEntry &w) { w.cmdPrint1->click(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(u"DELETE FROM radiology.tbCTResult"_s);
        db().execute(u"DELETE FROM radiology.tbCTRequest"_s);
        db().execute(u"DELETE FROM patient_data.tbMaster WHERE HospNum = 'H78'"_s);
        db().execute(u"DELETE FROM build_file.tbLogUserUpdate"_s);
        db().execute(u"DELETE FROM radiology.tbRadiology_UserLogin"_s);
        m_main = std::make_unique<frmMain>();
        m_main->endProgram = [this](int) { ++m_ends; };
        startAs(u"2001"_s);
        addCtRequest();
        if (c.drafted) {
            draftReading(u"Reading drafted before."_s);
        }
        RealLoops loops;
        QPointer<frmResultEntry> entry = openCtResult(c.drafted ? u"Y"_s : u"X"_s);
        ASSERT_TRUE(entry && entry->isLoaded());
        if (!c.drafted) {
            typeReading(*entry, u"Reading typed before the lock."_s);
        }
        armIdleLock();
        {
            PromptScript prompts;
            ModalScript modals;
            c.step(modals, prompts);
            prompts.expectContaining(kIdleNotice);
            modals.on(u"LoginDialog"_s, nextSignsIn(u"1001"_s, u"2001"_s));
            c.command(*entry);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(prompts.pending(), 0);
        }
        EXPECT_EQ(employee(), u"1001"_s);
        EXPECT_EQ(loadedWindows(), QStringList());
        expectNothingWrittenSince(m_atTheLock, written(u"2001"_s));
        const SessionEndWritten next = written(u"1001"_s);
        EXPECT_EQ(next.audits, 0);
        EXPECT_FALSE(next.trail.contains(u"Click"_s)) << next.trail.toStdString();
    }
}

// The clerk's Save & Print of an out-patient charge: the slip's viewer is open
// when the clerk walks away. The charge stays saved; the slip's trail line is
// not written under the radiologist who signs in next, and nothing is shown to
// that radiologist.
TEST_P(SessionEndTest, IdleLockUnderEveryModalStepWithRealLoopsOfTheChargeSlip)
{
    startAs(u"1001"_s);
    RealLoops loops;
    armIdleLock();
    const QString visit = u"26030001B"_s;
    const QString requestsOfTheVisit
        = u"SELECT COUNT(*) FROM radiology.tbXRRequest WHERE IdNum = ?"_s;
    const int before = db().scalar(requestsOfTheVisit, {visit}).toInt();
    PromptScript prompts;
    forms::test::DialogScript dialogs;
    dialogs.answerEveryPrint([](QPrinter &) { return false; });
    ModalScript modals;
    mainwindowtest::pickVisit(modals, visit);
    modals.on<frmOutPatient>([&](frmOutPatient &w) {
        QApplication::setActiveWindow(&w);
        w.activate();
        sessionEndType(w, u"XR"_s);
        sessionEndType(w, u"XR003"_s);
        for (int i = 0; i < 3; ++i) {
            sessionEndType(w, w.txtEntry->text());
        }
        w.txtDoctorID->setText(u"D2001"_s);
        w.cmdPrint->click();
    });
    modals.on<frmReport>([](frmReport &r) { r.cmdClose_Click(); }).whileOpen([this] {
        walkAway();
    });
    prompts.expectContaining(kIdleNotice);
    modals.on(u"LoginDialog"_s, nextSignsIn(u"2001"_s, u"1001"_s));
    main().cmdCharge->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(employee(), u"2001"_s);
    EXPECT_EQ(prompts.pending(), 0);
    EXPECT_EQ(loadedWindows(), QStringList());
    EXPECT_EQ(db().scalar(requestsOfTheVisit, {visit}).toInt(), before + 1)
        << "the charge was saved before its slip was shown";
    expectNothingWrittenSince(m_atTheLock, written(u"1001"_s));
    const SessionEndWritten next = written(u"2001"_s);
    EXPECT_EQ(next.audits, 0);
    EXPECT_FALSE(next.trail.contains(u"Click"_s)) << next.trail.toStdString();
}

// Every road out of the program with a reading typed in a result window: the
// main window's close box, its Esc key, File > Exit and the stand-by's "Exit
// Program" ask first. Cancel keeps the window, its reading and the program;
// No discards the reading and the program ends; Yes keeps it as a draft.
TEST_P(SessionEndTest, EveryRoadOutAsksBeforeTheReadingGoes)
{
    struct Road
    {
        const char *name;
        std::function<void(ModalScript &)> leave;
    };
    const Road roads[] = {
        {"close box", [this](ModalScript &) { main().close(); }},
        {"Esc",
         [this](ModalScript &) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(&main(), &esc);
         }},
        {"File > Exit", [this](ModalScript &) { main().mnuExit->action()->trigger(); }},
        {"stand-by's Exit Program",
         [this](ModalScript &modals) {
             modals.on<frmStandBy>([](frmStandBy &f) {
                 f.cmdExit->click();
                 if (f.isLoaded()) {
                     f.unload(); // the employee unlocks the workstation again
                 }
             });
             main().mnuLock_Click();
         }},
    };
    const int answers[] = {forms::vbCancel, forms::vbNo, forms::vbYes};
    const QString reading = u"Typed reading, not saved."_s;
    for (const auto &road : roads) {
        for (const int answer : answers) {
            SCOPED_TRACE(std::string(road.name) + ", answered " + std::to_string(answer));
            db().execute(u"DELETE FROM radiology.tbCTResult"_s);
            db().execute(u"DELETE FROM radiology.tbCTRequest"_s);
            db().execute(u"DELETE FROM patient_data.tbMaster WHERE HospNum = 'H78'"_s);
            m_main = std::make_unique<frmMain>();
            m_ends = 0;
            m_main->endProgram = [this](int) { ++m_ends; };
            startAs(u"2001"_s);
            addCtRequest();
            RealLoops loops;
            QPointer<frmResultEntry> entry = openCtResult(u"X"_s);
            ASSERT_TRUE(entry && entry->isLoaded());
            typeReading(*entry, reading);
            {
                PromptScript prompts;
                ModalScript modals;
                prompts.expect(kReadingQuestion, answer);
                road.leave(modals);
                EXPECT_EQ(prompts.pending(), 0);
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (answer == forms::vbCancel) {
                ASSERT_TRUE(entry && entry->isLoaded());
                EXPECT_EQ(entry->txtInterpretation->Text(), reading);
                EXPECT_EQ(m_ends, 0);
                EXPECT_FALSE(main().hasEnded());
                EXPECT_EQ(employee(), u"2001"_s);
                EXPECT_EQ(storedReading(), QString());
                entry->unload(forms::vbAppTaskManager);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            } else {
                EXPECT_TRUE(!entry || !entry->isLoaded());
                EXPECT_EQ(m_ends, 1);
                EXPECT_EQ(storedReading(), answer == forms::vbYes ? reading : QString());
            }
        }
    }
}

// The idle lock finds an assessment, a cancellation, an interpretation and a
// reading typed but not saved. Its notice says they are lost; it asks nothing
// more, and every window is closed: none stays hidden for the next employee,
// whose own log-off then asks nothing.
TEST_P(SessionEndTest, TheIdleLockAsksNothingAndLeavesNothingLoaded)
{
    startAs(u"2001"_s);
    addCtRequest();
    RealLoops loops;
    QList<QPointer<forms::Form>> windows;
    // The cancellation of the CT request's slip, as the main window opens it
    // in the CT section.
    gCancelRefNum = u"S78"_s;
    gGtype = db().scalar(u"SELECT Gtype FROM radiology.tbRadiologyRevenues"
                         u" WHERE RevenueID = 'CT'"_s)
                 .toText();
    for (const QString &name : {u"frmAssess"_s, u"frmCancellation"_s, u"frmInterpretBuild"_s}) {
        std::unique_ptr<forms::Form> w = forms::createWindow(name);
        ASSERT_TRUE(w) << name.toStdString();
        if (name == u"frmCancellation"_s) {
            forms::setInput(*w, u"RequestNum"_s, u"CT78"_s);
            forms::setInput(*w, u"chargeslip"_s, u"S78"_s);
        }
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->showModeless();
        ASSERT_TRUE(w->isLoaded()) << name.toStdString();
        windows.append(w.release());
    }
    qobject_cast<frmAssess *>(windows[0].data())->txtSname->setText(u"Lopez"_s);
    qobject_cast<frmCancellation *>(windows[1].data())->txtSname->setText(u"Lopez"_s);
    qobject_cast<frmInterpretBuild *>(windows[2].data())
        ->txtInterpretation->setText(u"A coded interpretation, typed."_s);
    QPointer<frmResultEntry> entry = openCtResult(u"X"_s);
    ASSERT_TRUE(entry && entry->isLoaded());
    typeReading(*entry, u"A reading, typed."_s);
    windows.append(entry.data());
    armIdleLock();
    {
        PromptScript prompts;
        prompts.expectContaining(kIdleNotice);
        ModalScript modals;
        modals.on(u"LoginDialog"_s, nextSignsIn(u"1001"_s, u"2001"_s));
        walkAway();
        // The lock comes from its own timer while the program waits.
        QEventLoop wait;
        QTimer::singleShot(2000, &wait, &QEventLoop::quit);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &wait, [&] {
            if (employee() == u"1001"_s) {
                wait.quit();
            }
        });
        poll.start(5);
        wait.exec();
        EXPECT_EQ(prompts.pending(), 0);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(employee(), u"1001"_s);
    EXPECT_EQ(loadedWindows(), QStringList());
    for (const auto &w : windows) {
        EXPECT_TRUE(!w || (!w->isLoaded() && !w->isVisible()));
    }
    EXPECT_EQ(storedReading(), QString());
    // The clerk's own log-off meets no window of the radiologist's.
    PromptScript none;
    ModalScript modals;
    modals.on(u"LoginDialog"_s, mainwindowtest::signingIn(u"2001"_s));
    main().cmdLogOff->click();
    EXPECT_EQ(employee(), u"2001"_s);
}

// Log Off while an out-patient charge holds typed lines that were never saved
// asks, as the window's Close does: No keeps the window, its lines and the
// clerk; Yes logs off. A request chosen again in the worklist while its result
// window is open (Overwrite answered Yes) opens no second window: the open one
// comes to the front, and Log Off asks about its reading once.
TEST_P(SessionEndTest, LogOffAsksWithTypedLinesAndAResultOpensOnce)
{
    const QString abandon = u"Data is not saved. Abandon current entry?"_s;
    startAs(u"1001"_s);
    RealLoops loops;
    {
        SCOPED_TRACE("typed lines");
        PromptScript prompts;
        forms::test::DialogScript dialogs;
        ModalScript modals;
        mainwindowtest::pickVisit(modals, u"26030001B"_s);
        modals.on<frmOutPatient>([&](frmOutPatient &w) {
            QApplication::setActiveWindow(&w);
            w.activate();
            sessionEndType(w, u"XR"_s);
            sessionEndType(w, u"XR003"_s);
            prompts.expect(abandon, forms::vbNo);
            main().cmdLogOff->click();
            EXPECT_TRUE(w.isLoaded());
            EXPECT_EQ(employee(), u"1001"_s);
            EXPECT_EQ(w.grdTable->TextMatrix(1, 3), u"PLAIN ABDOMEN"_s);
            prompts.expect(abandon, forms::vbYes);
            modals.on(u"LoginDialog"_s, mainwindowtest::signingIn(u"2001"_s));
            main().cmdLogOff->click();
        });
        main().cmdCharge->click();
        EXPECT_EQ(employee(), u"2001"_s);
        EXPECT_EQ(prompts.pending(), 0);
        EXPECT_EQ(loadedWindows(), QStringList());
    }
    SCOPED_TRACE("a result chosen twice");
    gResultOngoingStatus = true;
    addCtRequest();
    main().cmdMain(0).click();
    QPointer<frmStatusPatientList> worklist = qobject_cast<frmStatusPatientList *>(
        forms::findDefaultInstance(u"frmStatusPatientList"_s));
    ASSERT_TRUE(worklist && worklist->isLoaded());
    const auto chooseCt78 = [&] {
        mainwindowtest::chooseWorklistRow(*worklist, u"H78"_s, u"CT01"_s, u"CT78"_s, u"CT"_s);
    };
    const auto openReadings = [] {
        QList<frmResultEntry *> out;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *entry = qobject_cast<frmResultEntry *>(w); entry && entry->isLoaded()) {
                out << entry;
            }
        }
        return out;
    };
    PromptScript prompts;
    chooseCt78();
    ASSERT_EQ(openReadings().size(), 1);
    typeReading(*openReadings().first(), u"Typed, not saved."_s);
    prompts.expect(u"Warning!\n\nYou have a current entry ongoing.\nOverwrite?"_s, forms::vbYes);
    chooseCt78();
    EXPECT_EQ(openReadings().size(), 1);
    prompts.expect(kReadingQuestion, forms::vbNo);
    ModalScript modals;
    modals.on(u"LoginDialog"_s, mainwindowtest::signingIn(u"2001"_s));
    main().cmdLogOff->click();
    EXPECT_EQ(prompts.pending(), 0);
    EXPECT_EQ(openReadings().size(), 0);
    EXPECT_EQ(storedReading(), QString());
}

RIS_INSTANTIATE_DB_TEST(SessionEndTest);
