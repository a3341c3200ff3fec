// The main window's launchers played on the demo hospital: which window each
// button and menu entry opens, with which inputs, modal or not; the refusals;
// the password and login gates; the panels; the out-patient opener.
#include "MainWindowFixture.h"
#include "platform/components/ServiceComponents.h"
#include "platform/forms/Views.h"
#include "platform/forms/WindowLauncher.h"
#include "session/LauncherServices.h"
#include "session/MainWindowValues.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "support/forms/PromptScript.h"

#include <QAction>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;
using mainwindowtest::kTitle;

namespace {

using Inputs = QList<std::pair<QString, QVariant>>;

// A step that reads what the window was handed and closes it.
ModalScript::Step recording(QList<Inputs> &seen, const QStringList &names)
{
    // The step runs later, when the window opens, so it keeps its own copy of the names but only a
    // reference to the result list. That list must live as long as the script that holds the step.
    // One entry is added per opened window, so the size of the list also counts the openings.
    return [&seen, names](forms::Form &f) {
        Inputs got;
        for (const QString &name : names) {
            got.append({name, forms::input(f, name)});
        }
        seen.append(got);
        // The inputs are read before the unload, while the window still holds them; the unload
        // then gives control back to the launcher.
        f.unload();
    };
}

// A step that confirms the window with these result properties.
ModalScript::Step confirming(const Inputs &results)
{
    // The results are captured by copy because callers pass temporary lists, which are gone by the
    // time the window opens.
    return [results](forms::Form &f) {
        for (const auto &[name, value] : results) {
            // Results go onto the window as properties under their own names. They have to be set
            // before the unload, since the launcher carries on once the window has closed.
            f.setProperty(name.toUtf8().constData(), value);
        }
        f.unload();
    };
}

// Plays the user who dismisses a window: no result property is set. At a password dialog this
// counts as no access, at an ordinary window it merely lets the launcher return.
void closing(forms::Form &f)
{
    f.unload();
}

// Adds nothing to the shared fixture but a suite name of its own, under which the tests below are
// registered and instantiated.
class frmMainLaunchersTest : public mainwindowtest::MainWindowTest
{
};

// Launcher -> window -> inputs. Buttons are clicked and menu entries chosen as
// the user does; a window that no area registered yet opens as the launcher's
// placeholder.
struct LaunchCase
{
    const char *name;
    // Takes the main window as an argument, so a case can be written down without being bound to
    // one window object.
    std::function<void(frmMain &)> launch;
    QString window;
    // Serves twice: the names say which inputs to read from the opened window, the values what
    // they must be. An empty list means that no input is looked at, not that the window receives
    // none.
    Inputs inputs;
};

// Runs one table of launchers through the same steps: script the expected window, launch, then
// compare what the window was handed and which windows were shown. A new launcher needs only a new
// row.
TEST_P(frmMainLaunchersTest, EachLauncherOpensItsWindowWithItsInputs)
{
    startAs(u"9001"_s);
    ASSERT_EQ(m_ends, 0);
    // Takes a pointer to a member of the main window, so the button is looked up only when the
    // case runs. QPushButton::click() does nothing on a disabled button, so a launcher that is
    // disabled for this employee fails the case instead of slipping through.
    const auto click = [](QPushButton *frmMain::*button) {
        return [button](frmMain &m) { (m.*button)->click(); };
    };
    // Menu entries are started through their QAction, the same path as a choice by the user;
    // triggering a disabled action does nothing and so fails the case too.
    const auto choose = [](forms::Menu *frmMain::*entry) {
        return [entry](frmMain &m) { (m.*entry)->action()->trigger(); };
    };
    // Builds the row for a report that asks for a date range first. For example, mnuReportAudit
    // with "auditbaxu" expects frmDateRange with ReportCode "auditbaxu". These rows share one
    // trace name, so the code is what tells them apart in a failed comparison.
    const auto report = [&](forms::Menu *frmMain::*entry, const QString &code) {
        return LaunchCase{
            "report entry", choose(entry), u"frmDateRange"_s, {{u"ReportCode"_s, code}}};
    };
    // Several launchers may lead to the same window: the assessment button and its menu entry both
    // expect frmAssess. Each still has its own row, because each is wired separately.
    const LaunchCase cases[] = {
        {"assessment", click(&frmMain::btnAssessment), u"frmAssess"_s, {}},
        {"in-patient", click(&frmMain::btnInRequest), u"frmInPatient"_s, {}},
        {"pharmacy", click(&frmMain::btnPHRequest), u"frmPHEntry"_s, {}},
        {"central supply", click(&frmMain::btnCSRequest), u"frmCSEntry"_s, {}},
        {"borrowed films", click(&frmMain::btnBorrowedFilmsStatus), u"frmBorrowedFilmStatus"_s, {}},
        {"film master", click(&frmMain::btnFilms), u"frmBuildFilms"_s, {}},
        {"exams", click(&frmMain::btnExam), u"frmExamBuild"_s, {}},
        {"interpretations", click(&frmMain::btnInterpretation), u"frmInterpretBuild"_s, {}},
        {"doctor tagging", click(&frmMain::btnDefault), u"frmRadiologist"_s, {}},
        {"verify rights", click(&frmMain::cmdVerifyRights), u"frmVerifyRights"_s, {}},
        {"user logs", click(&frmMain::cmdUserlogs), u"frmUserLogs"_s, {}},
        {"scheduling", click(&frmMain::cmdAppointment), u"frmScheduling"_s, {}},
        {"scheduled exams", click(&frmMain::cmdScheduledRequests), u"frmScheduling"_s, {}},
        {"appointment list", click(&frmMain::cmdAppointmentList), u"frmEditAppointment"_s, {}},
        {"new appointment", click(&frmMain::cmdNewAppointment), u"frmAppointment"_s, {}},
        {"receivables", click(&frmMain::cmdReceivableEntry), u"frmReceivableSearch"_s, {}},
        {"user rights", click(&frmMain::cmdUserRights), u"frmUserRights"_s, {}},
        {"census", click(&frmMain::cmdCensus), u"frmCensus"_s, {}},
        {"file numbers", click(&frmMain::cmdFileNumbers), u"frmFileNumbers"_s, {}},
        {"ledger", click(&frmMain::cmdLedger), u"frmLedger"_s, {}},
        {"slip verification", click(&frmMain::cmdSlip), u"frmVerifySlip"_s, {}},
        {"walk-ins", click(&frmMain::cmdWalkInUpdate), u"frmWalkInUpdate"_s, {}},
        {"manual posting", click(&frmMain::btnRequestEntry), u"frmBackLog"_s, {}},
        {"assessment status", click(&frmMain::btnAssessmentStatus), u"frmAssessStatus"_s, {}},
        {"package",
         click(&frmMain::cmdPackage),
         u"frmRequestFormPackage"_s,
         {{u"Mode"_s, u"CLINICAL_MODULE"_s}}},
        {"prepaid",
         click(&frmMain::cmdPrepaid),
         u"frmRequestFormPackage"_s,
         {{u"Mode"_s, u"PREPAID_MODULE"_s}}},
        {"print requests", click(&frmMain::lblRequest), u"frmRequestPrinting"_s, {}},
        {"request status", click(&frmMain::btnRequestStat), u"frmRequestStatus"_s, {}},
        {"pending requests", click(&frmMain::cmdPendingReq), u"frmNursingRequest"_s, {}},
        {"appointments", click(&frmMain::cmdAppoint), u"frmEditAppointment"_s, {}},
        {"menu default radiologist", choose(&frmMain::mnuDefault), u"frmDefaultRadio"_s, {}},
        {"menu pending", choose(&frmMain::mnuPendingRequest), u"frmNursingRequest"_s, {}},
        {"menu request form", choose(&frmMain::mnuPatientLedger), u"frmLedger"_s, {}},
        {"menu set-up", choose(&frmMain::mnuSetup), u"frmSetup"_s, {}},
        {"menu user settings", choose(&frmMain::mnuUser), u"frmUserRights"_s, {}},
        {"menu colour scheme", choose(&frmMain::mnuColorScheme), u"frmColorScheme"_s, {}},
        {"menu consolidated", choose(&frmMain::mnuConsolidated), u"frmAdmittedER"_s, {}},
        {"menu assessment", choose(&frmMain::mnuAssessment), u"frmAssess"_s, {}},
        {"menu in-patient", choose(&frmMain::mnuInPatient), u"frmInPatient"_s, {}},
        {"menu pharmacy", choose(&frmMain::mnuPharmacyRequest), u"frmPHEntry"_s, {}},
        {"menu central supply", choose(&frmMain::mnuCSRRequest), u"frmCSEntry"_s, {}},
        {"menu doctor PF", choose(&frmMain::DoctorPF), u"frmDoctorPF"_s, {}},
        {"menu doctor PF report",
         choose(&frmMain::DoctorPFReport),
         u"frmDateRangeWithID"_s,
         {{u"ReportCode"_s, u"DOCTORPF"_s}}},
        {"menu referring doctor", choose(&frmMain::cmbModifyRP), u"frmChangeRequestDoc"_s, {}},
        {"menu cath-lab consignment", choose(&frmMain::cmbCathAdd), u"frmCathLabCon"_s, {}},
        {"menu inventory consignment", choose(&frmMain::invConsign), u"frmInvConsign"_s, {}},
        {"menu doctor title", choose(&frmMain::cmbDp), u"frmChangeTitle"_s, {}},
        report(&frmMain::mnuReportAudit, u"auditbaxu"_s),
        report(&frmMain::mnuReportIncome, u"incomebaxu"_s),
        report(&frmMain::mnuProfessional, u"professional"_s),
        report(&frmMain::mnuGrossIncome, u"GROSSINCOME"_s),
        report(&frmMain::mnuDailySummaryOPD, u"DAILYSUMMARY_OPD"_s),
        report(&frmMain::mnuReportStat, u"statbaxu"_s),
        report(&frmMain::mnuReportStatDoctor, u"statdocbaxu"_s),
        report(&frmMain::mnuUnPF, u"UNPROFFEES"_s),
        report(&frmMain::mnuReportDoctorContribution, u"doctorcontribution"_s),
        report(&frmMain::mnuDiagnostic, u"DIAGNOSTICLOG"_s),
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QList<Inputs> seen;
        // The names to read come from the expected inputs: the package row gives just "Mode", a
        // row without inputs gives an empty list and so an empty record.
        QStringList names;
        for (const auto &[input, value] : c.inputs) {
            names << input;
        }
        // A new script for each case, so that the windows shown by an earlier launcher do not
        // count towards this one.
        ModalScript modals;
        modals.on(c.window, recording(seen, names));
        c.launch(main());
        // Exactly one opening: zero means that the launcher did nothing or opened another window,
        // two that it fired twice. It has to be an ASSERT, because first() below may not be called
        // on an empty list.
        ASSERT_EQ(seen.size(), 1);
        EXPECT_EQ(seen.first(), c.inputs);
        // A window without a registration shows up under the placeholder's class name. The
        // expectation follows the registration, so the table stays as it is when an area registers
        // its window later.
        const QString shown
            = forms::isWindowRegistered(c.window) ? c.window : u"forms::PlaceholderWindow"_s;
        EXPECT_EQ(modals.shown(), QStringList{shown});
    }
}

// These four entries share the window frmDaily and pass no input; the program-wide
// gDailyReportCode tells the window which report is meant.
TEST_P(frmMainLaunchersTest, DailyReportsHandTheirCodeThroughTheProgramValue)
{
    startAs(u"9001"_s);
    const std::pair<forms::Menu *, QString> cases[] = {
        {main().mnuDailyProfFees2, u"DAILYPROFFEES"_s},
        {main().mnuDischargePF, u"DAILYDISCHARGEPF"_s},
        {main().mnuDailyDischargeList, u"DAILYDISCHARGE"_s},
        {main().mnuDischargeNotice, u"DISCHARGENOTICE"_s},
    };
    for (const auto &[entry, code] : cases) {
        SCOPED_TRACE(code.toStdString());
        // Starts empty for each entry, so a window that never opens fails the comparison and
        // cannot pass on the code of the entry before.
        QString read;
        ModalScript modals;
        modals.on(u"frmDaily"_s, [&read](forms::Form &f) {
            // The value is read inside the step, at the moment when the opened window would use
            // it, not after the launcher has returned.
            read = gDailyReportCode;
            f.unload();
        });
        entry->action()->trigger();
        EXPECT_EQ(read, code);
    }
}

TEST_P(frmMainLaunchersTest, WaitingPointerAndAppointmentMode)
{
    startAs(u"9001"_s);
    ModalScript modals;
    // Starts false, so the check below also fails if the window never opened and the step did not
    // run.
    bool waiting = false;
    modals.on(u"frmRequestStatus"_s, [&](forms::Form &f) {
        // The pointer can be seen waiting only while the launcher is still busy with the open
        // window, hence the look from within the step. The check after the call shows that the
        // launcher put it back.
        waiting = main().cursor().shape() == Qt::WaitCursor;
        f.unload();
    });
    main().btnRequestStat_Click();
    EXPECT_TRUE(waiting);
    EXPECT_NE(main().cursor().shape(), Qt::WaitCursor);

    // The appointment list shows the section's appointments, without search or edit.
    class Appointments : public forms::Form
    {
    public:
        // A small window with just the three buttons that the launcher adjusts. They carry the
        // object names by which they are found, and the window owns them as their parent.
        Appointments()
        {
            for (const char16_t *name : {u"Command1", u"cmdEdit", u"cmdPresent"}) {
                auto *b = new QPushButton(this);
                b->setObjectName(QString::fromUtf16(name));
            }
            // Hidden explicitly, so that it does not appear along with its parent. If the step
            // finds it shown, the launcher must have done it.
            findChild<QPushButton *>(u"cmdPresent"_s)->hide();
        }
    };
    // The class is local to this test, and so must its registration be: it is taken back at the
    // end, because other tests ask whether a window is registered to decide what they expect.
    forms::registerWindow(u"frmEditAppointment"_s, [] { return std::make_unique<Appointments>(); });
    modals.on(u"frmEditAppointment"_s, [](forms::Form &f) {
        EXPECT_EQ(gAppointmentMode, u"SHOW"_s);
        EXPECT_FALSE(f.findChild<QPushButton *>(u"Command1"_s)->isEnabled());
        // isHidden() asks for the button's own state, independent of whether the window around it
        // is on screen.
        EXPECT_TRUE(f.findChild<QPushButton *>(u"cmdEdit"_s)->isHidden());
        EXPECT_FALSE(f.findChild<QPushButton *>(u"cmdPresent"_s)->isHidden());
        f.unload();
    });
    main().cmdAppoint->click();
    forms::unregisterWindow(u"frmEditAppointment"_s);
}

// The worklist, the report browser and the duplicate slips open modeless, one
// window each for the run.
TEST_P(frmMainLaunchersTest, ModelessWindowsAreOneInstanceEach)
{
    startAs(u"9001"_s);
    // The worklist and the duplicate slips each appear twice, once by button and once by menu, so
    // that both routes can be compared. The report browser has a single route here, so its
    // instance is not compared with a second one.
    const std::pair<std::function<void()>, QString> cases[] = {
        {[this] { main().cmdMain(0).click(); }, u"frmStatusPatientList"_s},
        {[this] { main().mnuResultEntry->action()->trigger(); }, u"frmStatusPatientList"_s},
        {[this] { main().cmdMain(3).click(); }, u"frmReportBrowser"_s},
        {[this] { main().cmdDuplicate->click(); }, u"frmReprint"_s},
        {[this] { main().mnuRequestForm->action()->trigger(); }, u"frmReprint"_s},
    };
    QHash<QString, forms::Form *> first;
    for (const auto &[launch, window] : cases) {
        SCOPED_TRACE(window.toStdString());
        // The request panel is unfolded before each launch; otherwise it would already be hidden
        // and its closing could not be seen.
        main().pctRequest->show();
        launch();
        // A modeless launch returns at once with the window still open, so the window is looked up
        // by name afterwards instead of being scripted.
        forms::Form *shown = forms::findDefaultInstance(window);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->parentWidget(), &main());
        // The worklist and the report browser must fold the request panel away. For frmReprint the
        // check passes whether the panel stays or not.
        EXPECT_TRUE(main().pctRequest->isHidden() || window == u"frmReprint"_s);
        // On the first launch of a window there is nothing to compare with and its pointer is only
        // stored; the second route must then come up with the same object.
        if (first.contains(window)) {
            EXPECT_EQ(first.value(window), shown);
        }
        first.insert(window, shown);
        // Closed between launches, so the second route has to bring the window up again and cannot
        // pass just because it was still visible.
        shown->unload();
    }
}

// Panels unfold as the pointer passes over the panel buttons and on a click.
TEST_P(frmMainLaunchersTest, PanelSwitching)
{
    startAs(u"9001"_s);
    frmMain &m = main();
    // -1 stands for no panel button passed over yet; after that the value is the index of the last
    // one.
    EXPECT_EQ(m.hoveredPanel(), -1);
    EXPECT_TRUE(m.pctRequest->isHidden() && m.pctMaintenance->isHidden());
    // One action and the state of both panels after it. The steps run in order on the same window,
    // so each starts from what the one before left behind.
    struct Step
    {
        const char *what;
        std::function<void()> act;
        bool request;
        bool maintenance;
    };
    // The late step over Reports is the subtle one. The pointer was last over button 3, then a
    // click on button 1 unfolded Request without moving the pointer. Another move over 3 is no
    // change of button, so Request stays open.
    const Step steps[] = {
        {"over Request", [&] { m.cmdMain_MouseMove(1); }, true, false},
        {"over Maintenance", [&] { m.cmdMain_MouseMove(2); }, false, true},
        {"back over Request", [&] { m.cmdMain_MouseMove(1); }, true, false},
        {"over Results closes both", [&] { m.cmdMain_MouseMove(0); }, false, false},
        {"over Maintenance", [&] { m.cmdMain_MouseMove(2); }, false, true},
        {"over Reports closes both", [&] { m.cmdMain_MouseMove(3); }, false, false},
        {"click Request", [&] { m.cmdMain(1).click(); }, true, false},
        {"pointer again over Reports changes nothing",
         [&] { m.cmdMain_MouseMove(3); },
         true,
         false},
        {"click Maintenance", [&] { m.cmdMain(2).click(); }, false, true},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(!m.pctRequest->isHidden(), s.request);
        EXPECT_EQ(!m.pctMaintenance->isHidden(), s.maintenance);
    }
    // Still 3 although Maintenance was clicked last: clicks switch the panels but leave the
    // remembered pointer position alone.
    EXPECT_EQ(m.hoveredPanel(), 3);
}

// Refusals: the settings, the receivables and the turn-around-time password.
TEST_P(frmMainLaunchersTest, RefusalsOpenNothing)
{
    startAs(u"2001"_s); // may change no settings and holds neither "S" nor "A"
    struct Refusal
    {
        const char *name;
        std::function<void(frmMain &)> launch;
        QString text;
        // The icon is part of the expectation because it differs: exclamation for the rights and
        // the logs, critical for the set-up and the receivables.
        int icon;
        QString title;
    };
    const Refusal cases[] = {
        {"verify rights",
         [](frmMain &m) { m.cmdVerifyRights_Click(); },
         u"Access Denied!"_s,
         forms::vbExclamation,
         kTitle},
        {"user rights",
         [](frmMain &m) { m.cmdUserRights_Click(); },
         u"Access Denied!"_s,
         forms::vbExclamation,
         kTitle},
        {"user rights from the menu",
         [](frmMain &m) { m.mnuUser->action()->trigger(); },
         u"Access Denied!"_s,
         forms::vbExclamation,
         kTitle},
        {"user logs",
         [](frmMain &m) { m.cmdUserlogs_Click(); },
         u"Access Denied!"_s,
         forms::vbExclamation,
         kTitle},
        {"set-up",
         [](frmMain &m) { m.mnuSetup->action()->trigger(); },
         u"System Settings Access Denied!"_s,
         forms::vbCritical,
         kTitle},
        {"receivables",
         [](frmMain &m) { m.cmdReceivableEntry_Click(); },
         u"Unauthorized Access."_s,
         forms::vbCritical,
         kTitle},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PromptScript prompts;
        // Has no steps on purpose: a refused launcher must stop at its message, and the list of
        // shown windows must stay empty.
        ModalScript modals;
        prompts.expect(c.text);
        c.launch(main());
        EXPECT_EQ(prompts.shown().first().title, c.title);
        EXPECT_EQ(prompts.shown().first().icon(), c.icon);
        EXPECT_TRUE(modals.shown().isEmpty());
    }
}

// The turn-around-time master needs the hospital's password and the right "A".
TEST_P(frmMainLaunchersTest, TurnAroundTimeGate)
{
    struct Case
    {
        const char *name;
        QString user;
        // True lets the password window report CanAccess, false closes it without a result.
        // Together with the employee this decides whether the master opens: only the first case
        // has both the password and the right.
        bool passwordRight;
        bool opens;
    };
    const Case cases[] = {
        {"right password and right A", u"9001"_s, true, true},
        {"right password without right A", u"1001"_s, true, false},
        {"password dialog closed", u"9001"_s, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts the program anew for its own employee, so the fixture is taken down and
        // set up by hand inside the loop. The scripts are created after that and belong to the new
        // run.
        TearDown();
        SetUp();
        startAs(c.user);
        ModalScript modals;
        PromptScript prompts;
        modals.on(u"frmAccess"_s,
                  c.passwordRight ? confirming({{u"CanAccess"_s, true}})
                                  : ModalScript::Step(closing));
        if (c.opens) {
            modals.on(u"frmBuildTAT"_s, closing);
        } else {
            // A missing right and a closed password window end in the same words, so the two cases
            // differ only in how they get there.
            prompts.expect(u"Access Denied!"_s);
        }
        main().mnuTat_Click();
        if (!c.opens) {
            // This refusal carries the title "Message", not the kTitle that the refusals in the
            // test above expect.
            EXPECT_EQ(prompts.shown().first().title, u"Message"_s);
        }
    }
}

// Each shortcut of a rights-gated command does nothing for an employee without
// the right: no window, no message; Radiology Setup (F12) refuses in words. The
// radiologist holds none of these rights but 4; the clerk lacks 4 (F11).
TEST_P(frmMainLaunchersTest, RightsGatedShortcutsDoNothingWithoutTheRight)
{
    struct Case
    {
        const char *key;
        QString employee;
        // Left out where the shortcut must stay silent; only F12 has a text.
        QString refusal;
    };
    const Case cases[] = {
        {"F2", u"2001"_s, {}},
        {"F3", u"2001"_s, {}},
        {"F4", u"2001"_s, {}},
        {"F5", u"2001"_s, {}},
        {"F6", u"2001"_s, {}},
        {"F7", u"2001"_s, {}},
        {"F8", u"2001"_s, {}},
        {"Ctrl+R", u"2001"_s, {}},
        {"F12", u"2001"_s, u"System Settings Access Denied!"_s},
        {"F11", u"1001"_s, {}},
    };
    QString signedIn;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        // Signs in only when the employee changes. The rows are grouped by employee, so the nine
        // rows of 2001 share one session and F11 alone needs a switch to 1001.
        if (c.employee != signedIn) {
            if (signedIn.isEmpty()) {
                startAs(c.employee);
            } else {
                ModalScript signIn;
                // The answer to the login dialog has to be scripted before the log-off is clicked,
                // because the dialog opens within that very call.
                signIn.on(u"LoginDialog"_s, mainwindowtest::signingIn(c.employee));
                main().cmdLogOff_Click();
            }
            signedIn = c.employee;
        }
        QAction *shortcut = nullptr;
        // The action is found by its key and not by its member name, so the test also covers the
        // key binding itself.
        for (QAction *a : main().findChildren<QAction *>()) {
            if (a->shortcut() == QKeySequence(QString::fromLatin1(c.key))) {
                shortcut = a;
            }
        }
        // Without this, a shortcut that had lost its key would look like one that properly does
        // nothing.
        ASSERT_NE(shortcut, nullptr);
        ModalScript modals; // any window opened modally fails the test
        PromptScript prompts;
        if (!c.refusal.isEmpty()) {
            prompts.expect(c.refusal);
        }
        shortcut->trigger();
        EXPECT_TRUE(modals.shown().isEmpty());
        // The modal script does not notice modeless windows, so these two are checked separately.
        // An instance may exist from before; it only must not be visible.
        for (const QString &modeless : {u"frmStatusPatientList"_s, u"frmReprint"_s}) {
            const forms::Form *shown = forms::findDefaultInstance(modeless);
            EXPECT_TRUE(!shown || !shown->isVisible()) << modeless.toStdString();
        }
    }
}

// The professional-fee gate: the right 1 of whoever signed in to the login,
// here at the desk of a radiologist who holds no right 1.
TEST_P(frmMainLaunchersTest, ProfessionalFeeGate)
{
    struct Case
    {
        const char *name;
        // The result properties that the login window leaves behind. An empty list is a login that
        // was closed, so not even OKProceed is set.
        Inputs login;
        bool opens;
    };
    const Case cases[] = {
        {"a login holding right 1", {{u"OKProceed"_s, true}, {u"VerifyID"_s, u"9001"_s}}, true},
        {"a valid login without right 1",
         {{u"OKProceed"_s, true}, {u"VerifyID"_s, u"2001"_s}},
         false},
        {"the login closed without signing in", {}, false},
        {"a login reporting success without an employee",
         {{u"OKProceed"_s, true}, {u"VerifyID"_s, u" "_s}},
         false},
    };
    startAs(u"2001"_s);
    // A rights row left without its employee code must not lend its right 1 to
    // a login that names nobody.
    db().execute(u"INSERT INTO radiology.tbRadioUserRights (EmployeeID, EmployeeRights)"
                 u" VALUES (' ', '|1|')"_s);
    for (const auto &c : cases) {
        // Both gated entries go through each of the four logins, eight runs in all, so neither
        // entry can lose its gate unnoticed.
        for (const bool feesReport : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (feesReport ? ", fees report" : ", fee status"));
            ModalScript modals;
            PromptScript prompts;
            QString remarks;
            modals.on(u"frmDeletePassword"_s, [&](forms::Form &f) {
                // The remark is fetched first, since the confirming step on the next line unloads
                // the window.
                remarks = forms::input(f, u"lblRemarks"_s).toString();
                confirming(c.login)(f);
            });
            QList<Inputs> seen;
            if (c.opens) {
                // The same recording step serves both windows, but only the fees report has its
                // ReportCode compared below; for the fee status it is enough that the window
                // opens.
                modals.on(feesReport ? u"frmDateRange"_s : u"frmPFStat"_s,
                          recording(seen, {u"ReportCode"_s}));
            } else {
                prompts.expect(u"Insufficient User Rights."_s);
            }
            if (feesReport) {
                main().mnuDailyProfFees->action()->trigger();
            } else {
                main().mnuPFStat->action()->trigger();
            }
            // Shows that the login was really asked for in this run: the text starts empty and is
            // filled only by the scripted login window.
            EXPECT_EQ(remarks, u"User Login Information needed."_s);
            if (c.opens && feesReport) {
                EXPECT_EQ(seen.first().first().second, u"PROFFEES"_s);
            }
        }
    }
}

// A request search that answers as its user would.
class FakeRequestSearch
{
public:
    // Puts itself in place of the request search for as long as it lives. Having no value as the
    // answer means that the user left the search without choosing a request.
    explicit FakeRequestSearch(std::optional<Launchers::FoundRequest> answer)
    {
        // The installed function keeps a pointer to this object, so the object must stay where it
        // is and must be taken out of the program before it dies.
        Launchers::setRequestSearch(
            [this, answer](const QString &revenueID, bool cancelMode, const QString &criteria) {
                // The mode is noted as a word so that a whole call fits into one string list, for
                // example the revenue code, "cancel" and the criteria.
                calls << QStringList{revenueID, cancelMode ? u"cancel"_s : u"normal"_s, criteria};
                return answer;
            });
    }
    // An empty function removes the fake, so no later search can reach an object that no longer
    // exists.
    ~FakeRequestSearch() { Launchers::setRequestSearch({}); }
    // A copy would leave the installed function pointing at the first object, and the end of
    // either one would remove the search for both.
    FakeRequestSearch(const FakeRequestSearch &) = delete;
    FakeRequestSearch &operator=(const FakeRequestSearch &) = delete;
    QList<QStringList> calls;
};

// The admission number has spaces around it on purpose. The credit memo must hand over " A0001 "
// unchanged, while the cancellation must check "A0001". The last value lists the requests of one
// slip, joined by "|".
const Launchers::FoundRequest kFound{
    u"XR-0007"_s, u"CS-100"_s, u"H0001"_s, u" A0001 "_s, u"03/14/2024"_s, u"XR-0007|XR-0008"_s};

TEST_P(frmMainLaunchersTest, CreditMemoOfTheFoundRequest)
{
    startAs(u"9001"_s);
    {
        // First the search left without a choice: no window may follow. The block ends this fake
        // and its script before the second round installs its own.
        FakeRequestSearch search(std::nullopt);
        ModalScript modals;
        main().mnuCreditMemo->action()->trigger();
        EXPECT_TRUE(modals.shown().isEmpty());
        // The credit memo searches in normal mode with a single space as criteria; the
        // cancellation further down uses cancel mode and an empty text.
        EXPECT_EQ(search.calls, (QList<QStringList>{{gRevenueID, u"normal"_s, u" "_s}}));
    }
    FakeRequestSearch search(kFound);
    ModalScript modals;
    QList<Inputs> seen;
    // The order matters: the record is compared as a list, so these names must follow the order of
    // the expected pairs.
    const QStringList names{u"HospNum"_s, u"IdNum"_s, u"RefNum"_s, u"TransDate"_s, u"RoomID"_s};
    modals.on(u"frmCreditMemo"_s, recording(seen, names));
    main().mnuCreditMemo->action()->trigger();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen.first(),
              (Inputs{{u"HospNum"_s, u"H0001"_s},
                      {u"IdNum"_s, u" A0001 "_s},
                      {u"RefNum"_s, u"CS-100"_s},
                      {u"TransDate"_s, u"03/14/2024"_s},
                      {u"RoomID"_s, QString()}}));
}

// The cancellation window's own checks, as the main window calls them.
class CancellationWindow : public forms::Form
{
    Q_OBJECT
public:
    // Q_INVOKABLE makes the check callable by name through Qt's meta-object, without the caller
    // knowing this class. It always agrees, so the cancellation goes on to the billing check, and
    // it notes the revenue code it was asked about.
    Q_INVOKABLE bool CheckDeptCodeisSet(const QString &revenueID)
    {
        checkedRevenue = revenueID;
        return true;
    }
    // Answers from the switch that the test sets beforehand: billed gives false and must lead to
    // the refusal.
    Q_INVOKABLE bool CanCancelBilled(const QString &idNum)
    {
        checkedAdmission = idNum;
        return !billed;
    }
    // Static, because the window is created by the registered factory and the test never holds the
    // object. The noted values can thus be read after the window is gone.
    static inline bool billed = false;
    static inline QString checkedRevenue;
    static inline QString checkedAdmission;
};

TEST_P(frmMainLaunchersTest, RequestCancellation)
{
    startAs(u"9001"_s);
    forms::registerWindow(u"frmCancellation"_s,
                          [] { return std::make_unique<CancellationWindow>(); });
    // The department code is emptied first, so that finding it equal to the revenue code at the
    // end proves that the launcher wrote it.
    db().execute(
        u"UPDATE build_file.tbCoRevenueCode SET DepartmentCode = NULL WHERE RevenueID = ?"_s,
        {gRevenueID});
    FakeRequestSearch search(kFound);
    // The refused round has to come first: it expects gCancelRefNum to be empty, and the accepted
    // round sets it to "CS-100".
    for (const bool billed : {true, false}) {
        SCOPED_TRACE(billed ? "billed" : "not billed");
        CancellationWindow::billed = billed;
        ModalScript modals;
        PromptScript prompts;
        QList<Inputs> seen;
        if (billed) {
            prompts.expect(u"Cannot be canncelled patient is already billied/discharged"_s);
        } else {
            modals.on(u"frmCancellation"_s,
                      recording(seen, {u"RequestNum"_s, u"chargeslip"_s, u"RequestNums"_s}));
        }
        main().mnuRequestCancellation->action()->trigger();
        EXPECT_EQ(CancellationWindow::checkedRevenue, gRevenueID);
        EXPECT_EQ(CancellationWindow::checkedAdmission, u"A0001"_s);
        // One fake serves both rounds and keeps collecting, so the latest call is the one that
        // belongs to this round.
        EXPECT_EQ(search.calls.last(), (QStringList{gRevenueID, u"cancel"_s, QString()}));
        if (billed) {
            EXPECT_EQ(prompts.shown().first().icon(), forms::vbCritical);
            EXPECT_TRUE(gCancelRefNum.isEmpty());
        } else {
            EXPECT_EQ(seen.first(),
                      (Inputs{{u"RequestNum"_s, u"XR-0007"_s},
                              {u"chargeslip"_s, u"CS-100"_s},
                              {u"RequestNums"_s, u"XR-0007|XR-0008"_s}}));
            // The accepted cancellation also leaves the slip and its requests in program-wide
            // values, next to the inputs handed to the window.
            EXPECT_EQ(gCancelRefNum, u"CS-100"_s);
            EXPECT_EQ(gCancelRequestNums, u"XR-0007|XR-0008"_s);
        }
    }
    // The department code is tied to the revenue code, even for the refused one.
    EXPECT_EQ(db().scalar(u"SELECT DepartmentCode FROM build_file.tbCoRevenueCode"
                          u" WHERE RevenueID = ?"_s,
                          {gRevenueID})
                  .toText(),
              gRevenueID);
    forms::unregisterWindow(u"frmCancellation"_s);
}

RIS_INSTANTIATE_DB_TEST(frmMainLaunchersTest);

} // namespace

#include "frmMainLaunchersTest.moc"

// Every entry the menu bar shows and lets the administrator choose runs
// something: an entry the program keeps without a command is hidden or
// disabled, never shown as if it worked.
TEST_P(frmMainLaunchersTest, NoMenuEntryDoesNothingWhereTheMenuBarShowsIt)
{
    startAs(u"9001"_s);
    const QList<QAction *> bar = forms::menuBarOf(&main())->actions();
    QList<forms::Menu *> shown;
    for (forms::Menu *menu : main().findChildren<forms::Menu *>()) {
        // findChildren returns entries of every depth; only those whose action sits directly in
        // the menu bar start the walk.
        if (bar.contains(menu->action()) && menu->Visible()) {
            shown << menu;
        }
    }
    // With no starting entry the loop would not run and the test would pass without having looked
    // at anything.
    ASSERT_FALSE(shown.isEmpty());
    QStringList idle;
    int commands = 0;
    while (!shown.isEmpty()) {
        forms::Menu *menu = shown.takeFirst();
        // Skipping a hidden or disabled menu also drops everything below it, since its entries are
        // put on the list only further down.
        if (!menu->Visible() || !menu->Enabled()) {
            continue;
        }
        // An entry with entries of its own only unfolds them, so it is not counted as a command;
        // its entries join the end of the list and get their turn later.
        if (!menu->entries().isEmpty()) {
            shown << menu->entries();
            continue;
        }
        ++commands;
        // Taking its handlers off says whether there were any; the window is
        // not used after this.
        if (!QObject::disconnect(menu, &forms::Menu::Click, nullptr, nullptr)) {
            idle << menu->Caption().trimmed();
        }
    }
    // A lower bound, so that a walk which reaches only a few entries does not pass for a full
    // check.
    EXPECT_GT(commands, 20);
    EXPECT_EQ(idle, QStringList()) << "entries shown and enabled that run nothing";
}

// The same of the main window's buttons: each one shown and enabled, on every
// panel, runs something.
TEST_P(frmMainLaunchersTest, NoButtonDoesNothingWhereTheMainWindowShowsIt)
{
    startAs(u"9001"_s);
    QStringList idle;
    int buttons = 0;
    // The search goes through all nested widgets, so it reaches the folded panels too. Visibility
    // is not asked, because a button on a folded panel is hidden only until its panel unfolds.
    for (QPushButton *button : main().findChildren<QPushButton *>()) {
        if (!button->isEnabled()) {
            continue;
        }
        ++buttons;
        // Same probe as for the menu: only connections to clicked count, and they are gone
        // afterwards, so nothing may use these buttons later in the test.
        if (!QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr)) {
            idle << button->objectName();
        }
    }
    EXPECT_GT(buttons, 20);
    EXPECT_EQ(idle, QStringList()) << "buttons enabled that run nothing";
}
