// The main window driven end to end on the demo hospital: start-up with the
// sign-in and every loader, each loader failing in turn, a second instance, a
// log-off and the next employee's sign-in, exit and closing, and the keys.
#include "session/frmMain.h"

#include "MainWindowFixture.h"
#include "data/ActivityLog.h"
#include "database/demo/DemoHospital.h"
#include "database/demo/DemoUsers.h"
#include "platform/components/LoginDialog.h"
#include "platform/components/ServiceComponents.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/devices/Assistant.h"
#include "platform/devices/SingleInstance.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Views.h"
#include "platform/store/Settings.h"
#include "session/SelfUpdate.h"
#include "session/StartUp.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/HospitalInfo.h"
#include "state/RadioSetup.h"
#include "state/UserRights.h"
#include "support/SignInSupport.h"
#include "support/TestDatabase.h"
#include "support/TestProcedure.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"
#include "support/forms/TemporarySettings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

using namespace Qt::StringLiterals;
using components::LoginDialog;
using forms::test::ModalScript;
using forms::test::PromptScript;

using mainwindowtest::cancelling;
using mainwindowtest::kTitle;
using mainwindowtest::signingIn;

namespace {

// The patient-master search of a site whose database refuses it.
class RefusingPatientSearch : public components::clsPatientSearch
{
public:
    bool InitConnection(const QString &, components::ConnectionSource) override { return false; }
    QString AttendingDoctorCode() override { return {}; }
};

// The drug information of a site whose stock cards fail to open, with no error
// number of their own.
class FailingDrugInfo : public components::clsDrug
{
public:
    bool InitConnect(components::ConnectionSource) override
    {
        throw std::runtime_error("The stock cards cannot be opened.");
    }
    components::clsDrugRecord &Drug() override { throw std::logic_error("no drug loaded"); }
};

class frmMainTest : public mainwindowtest::MainWindowTest
{
public:
    using MainWindowTest::db;

protected:
    int loginRows(const QString &employee)
    {
        return int(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadiology_UserLogin"
                               u" WHERE EmployeeID = ?"_s,
                               {employee})
                       .toInt());
    }
};

} // namespace

TEST_P(frmMainTest, StartUpSignsInAndLoadsEverything)
{
    PromptScript prompts;
    startAs(u"1001"_s);
    ASSERT_EQ(m_ends, 0) << prompts.texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(prompts.shown().isEmpty());

    // Signed in, on the user's connection.
    ASSERT_TRUE(gCurrentUser && gCurrentUser->Connected());
    EXPECT_EQ(&appDb(), &gCurrentUser->SQLConnection());
    EXPECT_EQ(gCurrentUser->SQLConnection().commandTimeout(), 120);
    EXPECT_EQ(gEmployeeCode, u"1001"_s);
    EXPECT_EQ(gLoginEmployeeCode, u"1001"_s);
    // The hospital row and the features.
    EXPECT_EQ(gSiteCode, u"DEMO"_s);
    EXPECT_EQ(gCompanyName, u"Demo General Hospital"_s);
    EXPECT_TRUE(gUseFileNumbers);
    EXPECT_FALSE(gUseResultEntryLib);
    // The components in order, each reaching the current user's connection.
    EXPECT_TRUE(gListDrugs && gDrugInfo && gDirodovSearch && gICDSearch && gPatientMasterLib
                && gCodeSearch && gSharedClasses);
    EXPECT_FALSE(gResultEntryLib); // feature 36 off
    EXPECT_FALSE(gInventory);      // feature 42 off
    EXPECT_EQ(&gCodeSearch->Connection(), &gCurrentUser->SQLConnection());
    EXPECT_EQ(gDirodovSearch->Hospital, u"Demo General Hospital"_s);
    EXPECT_TRUE(main().Agent1->isLoaded(u"merlin"_s));
    ASSERT_NE(main().Bonzi, nullptr);
    EXPECT_EQ(main().Bonzi->Name(), u"Bonzi"_s);
    // The first section of the clerk, its set-up, the rights.
    EXPECT_EQ(gSectionForm, u"XRAY"_s);
    EXPECT_EQ(gDirodovSearch->RevenueID, gRevenueID);
    EXPECT_TRUE(gResultFormatted && gVerifyByPassword && gFilm); // the section's set-up row
    EXPECT_FALSE(gBonzi);
    EXPECT_EQ(main().cmdMain(1).text(), u"Request"_s);
    EXPECT_TRUE(main().cmdMain(1).isEnabled());
    EXPECT_FALSE(main().cmdMain(0).isEnabled()); // a clerk enters no results
    EXPECT_TRUE(main().cmdCharge->isEnabled());
    EXPECT_FALSE(main().btnFilms->isEnabled());
    // A disabled picture command looks it: its caption and its picture are greyed.
    EXPECT_FALSE(main().Label1(8).isEnabled());
    EXPECT_NE(main().btnFilms->icon().pixmap(QSize(32, 32), QIcon::Disabled).toImage(),
              main().btnFilms->icon().pixmap(QSize(32, 32), QIcon::Normal).toImage());
    EXPECT_TRUE(gWorkstationCharging); // no access row for this workstation
    // One login row, this session's; the labels; the timers.
    EXPECT_EQ(loginRows(u"1001"_s), 1);
    EXPECT_EQ(
        gLogSequence,
        db().scalar(u"SELECT MAX(LogSequence) FROM radiology.tbRadiology_UserLogin"_s).toInt());
    EXPECT_EQ(main().lblUser->text(), u"CD"_s);
    EXPECT_TRUE(main().lblDate->text().startsWith(u" Today is "_s));
    EXPECT_TRUE(timersOn());
    EXPECT_FALSE(main().tmrHolidayNotice->isActive());
    EXPECT_EQ(gFromPendingRequest, u"0"_s);
}

// Each loader failing in turn: its message, and whether the program goes on.
TEST_P(frmMainTest, EachLoaderFailingInTurn)
{
    struct Case
    {
        const char *name;
        std::function<void(frmMainTest &)> arrange;
        QStringList messages;
        bool ends;
    };
    const Case cases[] = {
        {"no hospital row: told, start-up goes on",
         [](frmMainTest &t) { t.db().execute(u"DELETE FROM patient_data.tbHospitalInfo"_s); },
         {u"Institution Information not set. (There is no hospital record. @hosp.info)"_s},
         false},
        {"an unreadable feature row ends the program",
         [](frmMainTest &t) {
             t.db().execute(u"UPDATE radiology.tbrissettings SET SettingValue = NULL"
                            u" WHERE SettingID = 7"_s);
         },
         {u"Invalid use of Null Program Settings. "_s},
         true},
        {"the first component missing",
         [](frmMainTest &) { components::unregisterFactory(u"prjPillrow.clsListDrugs"_s); },
         {u"prjPillrow.dll is not properly registered."_s},
         true},
        {"the code search missing",
         [](frmMainTest &) { components::unregisterFactory(u"ostrel.clscodesearch"_s); },
         {u"Problem in Createing Object Ostrel"_s},
         true},
        {"the shared classes missing",
         [](frmMainTest &) { components::unregisterFactory(u"TORVIKClasses.clsTORVIK"_s); },
         {u"Error 429"_s},
         true},
        {"a component step failing without an error number says what failed",
         [](frmMainTest &) {
             components::registerFactory(u"PrjPestleDll.clsDrug"_s,
                                         [] { return std::make_unique<FailingDrugInfo>(); });
         },
         {u"Error -1: The stock cards cannot be opened."_s},
         true},
        {"the patient-master search refusing the connection",
         [](frmMainTest &) {
             components::registerFactory(u"Caddow.clsPatientSearch"_s,
                                         [] { return std::make_unique<RefusingPatientSearch>(); });
         },
         {u"Cannot load patient master search."_s},
         true},
        {"no set-up row for the section, and no right to make one",
         [](frmMainTest &t) { t.db().execute(u"DELETE FROM radiology.tbRadioSetup"_s); },
         {u"Please contact IT department.\nSettings for Revenue Code {XR} has not yet been set."_s,
          u"System Settings Access Denied."_s},
         true},
        {"a per-user setting that is no switch",
         [](frmMainTest &) {
             store::SaveSetting(
                 u"TORVIKRADIOLOGY"_s, u"FRMSTATUSPATIENTLIST"_s, u"SEARCHALLDATE"_s, u"maybe"_s);
         },
         {u"Type mismatch Program Settings. "_s},
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.arrange(*this);
        PromptScript prompts;
        for (const QString &m : c.messages) {
            prompts.expect(m);
        }
        startAs(u"1001"_s);
        EXPECT_EQ(m_ends, c.ends ? 1 : 0);
        EXPECT_EQ(main().hasEnded(), c.ends);
        EXPECT_EQ(timersOn(), !c.ends);
        if (c.ends) {
            // The closing released the user and its connection.
            EXPECT_FALSE(gCurrentUser);
            EXPECT_FALSE(hasAppDb());
        }
    }
}

// A damaged page of the embedded database: start-up ends with one message naming
// the damaged file and the check to run, whichever step met it (the sign-in,
// or the hospital record, whose own failure is otherwise only told), and the
// main window never opens.
TEST_P(frmMainTest, ADamagedFileEndsStartUpNamingItAndTheCheck)
{
    if (GetParam() != db::Engine::Sqlite) {
        GTEST_SKIP() << "the files of the embedded database only";
    }
    struct Case
    {
        const char *name;
        QString database;
        QString table;
    };
    const Case cases[] = {
        {"the hospital record's page", u"patient_data"_s, u"tbHospitalInfo"_s},
        {"the employees' page, read by the sign-in", u"password"_s, u"tbPasswordMain"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // One page in the middle of the file, the one that holds the table.
        // The schema names come from the fixed list above.
        const qint64 page = db().scalar(u"SELECT rootpage FROM "_s + c.database
                                            + u".sqlite_master WHERE lower(name) = lower(?)"_s,
                                        {c.table})
                                .toInt();
        const qint64 pageSize = db().scalar(u"PRAGMA "_s + c.database + u".page_size"_s).toInt();
        const QString folder = db::Location::parse(database().location()).folder;
        const QString file = db::databaseFileName(c.database);
        ASSERT_GT(page, 1);
        ASSERT_LT(page * pageSize, QFileInfo(QDir(folder).filePath(file)).size());
        {
            QFile f(QDir(folder).filePath(file));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.seek((page - 1) * pageSize);
            f.write(QByteArray(int(pageSize), '\x55'));
        }
        PromptScript prompts;
        prompts.expect(u"The file "_s + file + u" of the database at sqlite:"_s + folder
                       + u" is damaged (database disk image is malformed). Check the database"
                         u" with: risdb check sqlite:"_s
                       + folder);
        startAs(u"1001"_s);
        EXPECT_EQ(m_ends, 1);
        EXPECT_TRUE(main().hasEnded());
        EXPECT_TRUE(main().startUpFailed()) << "the program exits with a failure";
        EXPECT_FALSE(main().isVisible());
        EXPECT_FALSE(timersOn());
        EXPECT_FALSE(gCurrentUser);
        EXPECT_FALSE(hasAppDb());
    }
}

TEST_P(frmMainTest, CancelledSignInEndsWithoutMessageOrLoginRow)
{
    PromptScript prompts;
    ModalScript modal;
    modal.on(u"LoginDialog"_s, cancelling());
    main().load();
    EXPECT_EQ(m_ends, 1);
    EXPECT_TRUE(prompts.shown().isEmpty());
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadiology_UserLogin"_s).toInt(), 0);
    EXPECT_FALSE(gListDrugs);
}

// A sign-in that fails part way after a log-off is undone: the error shows, the
// sign-in comes back with nothing of that employee loaded and no timer running,
// and once the employee signs in completely the timers run again.
TEST_P(frmMainTest, ASignInFailingAfterALogOffIsAskedAgain)
{
    std::optional<testsupport::TestProcedure> loginRow;
    struct Case
    {
        const char *name;
        std::function<void()> breakIt;
        std::function<void()> mendIt;
        QString message; // a fragment; empty: the engine's own words
    };
    const auto autoLoad = [](const QString &value) {
        store::SaveSetting(
            u"TORVIKRADIOLOGY"_s, u"PENDINGNURSEREQUEST"_s, u"AUTOLOADPENDINGREQUEST"_s, value);
    };
    const Case cases[] = {
        {"a per-user setting that is no switch",
         [&] { autoLoad(u"maybe"_s); },
         [&] { autoLoad(u"0"_s); },
         u"Type mismatch"_s},
        {"the login row cannot be written",
         [&loginRow] {
             loginRow.emplace(u"Radiology..SP_Radiology_UserLogin"_s,
                              std::vector<db::Param>{
                                  db::textParam(u"@EmployeeID"_s),
                                  db::textParam(u"@Remarks"_s),
                                  db::optionalParam(db::textParam(u"@RevenueID"_s), QString()),
                                  db::optionalParam(db::textParam(u"@Module"_s), QString())},
                              [](db::Connection &, const db::Args &) -> db::Rows {
                                  throw std::runtime_error("The login table is locked.");
                              });
         },
         [&loginRow] { loginRow.reset(); },
         u"The login table is locked."_s},
        {"the department list cannot be read",
         [this] {
             db().execute(u"ALTER TABLE radiology.tbRadiologyRevenues"
                          u" RENAME TO tbRadiologyRevenuesAway"_s);
         },
         [this] {
             db().execute(u"ALTER TABLE radiology.tbRadiologyRevenuesAway"
                          u" RENAME TO tbRadiologyRevenues"_s);
         },
         QString()},
    };
    startAs(u"9001"_s);
    ASSERT_EQ(m_ends, 0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.breakIt();
        int signIns = 0;
        QStringList leftOver;
        PromptScript prompts;
        prompts.expectContaining(c.message);
        const auto signIn = [&](forms::Form &f) {
            if (++signIns == 2) {
                c.mendIt();
                const std::pair<const char *, bool> loaded[] = {
                    {"timers", timersOn()},
                    {"employee code", !gEmployeeCode.isEmpty()},
                    {"right 6", gRightVerifyResult},
                    {"right 36", gRightPreviousResults},
                    {"Results button", main().cmdMain(0).isEnabled()},
                    {"user label", !main().lblUser->text().isEmpty()},
                    {"connection", gCurrentUser->Connected()},
                };
                for (const auto &[what, on] : loaded) {
                    if (on) {
                        leftOver << QString::fromLatin1(what);
                    }
                }
            }
            signingIn(u"2001"_s)(f);
        };
        ModalScript modals;
        modals.on(u"LoginDialog"_s, signIn).on(u"LoginDialog"_s, signIn);
        main().cmdLogOff->click();
        EXPECT_EQ(signIns, 2);
        EXPECT_EQ(leftOver, QStringList()) << "left of the failed sign-in";
        EXPECT_EQ(prompts.shown().size(), 1);
        EXPECT_EQ(m_ends, 0);
        EXPECT_EQ(gEmployeeCode, u"2001"_s);
        EXPECT_TRUE(gRightVerifyResult);
        EXPECT_TRUE(main().cmdMain(0).isEnabled());
        EXPECT_TRUE(timersOn());
    }
}

// Log-off and the next employee's sign-in: the new employee's rights, sections
// and labels; nothing of the first stays on; the components reach the new
// connection.
TEST_P(frmMainTest, LogOffThenAnotherEmployee)
{
    startAs(u"9001"_s);
    ASSERT_EQ(m_ends, 0);
    EXPECT_TRUE(main().btnFilms->isEnabled());
    EXPECT_TRUE(main().Label1(8).isEnabled());
    EXPECT_TRUE(main().mnuTat->Enabled());
    EXPECT_TRUE(gRightOne);
    db::Connection *first = &gCurrentUser->SQLConnection();
    // The administrator leaves with the maintenance panel open.
    main().cmdMain_Click(2);
    ASSERT_TRUE(main().pctMaintenance->isVisibleTo(&main()));

    {
        ModalScript modal;
        modal.on(u"LoginDialog"_s, [&](forms::Form &f) {
            // No poll runs while the next user signs in.
            EXPECT_FALSE(timersOn());
            EXPECT_FALSE(main().btnFilms->isEnabled());
            // Nothing of the leaving employee's panels is left open.
            EXPECT_FALSE(main().pctMaintenance->isVisibleTo(&main()));
            EXPECT_FALSE(main().pctRequest->isVisibleTo(&main()));
            signingIn(u"2001"_s)(f);
        });
        main().cmdLogOff->click();
    }
    ASSERT_EQ(m_ends, 0);
    EXPECT_EQ(gEmployeeCode, u"2001"_s);
    EXPECT_EQ(gLoginEmployeeCode, u"2001"_s);
    // The radiologist's department list: the seven sections of the demo's one
    // imaging department, the first of them current.
    EXPECT_EQ(gSectionForm, u"XRAY"_s);
    const QStringList sections{u"XR"_s, u"CT"_s, u"US"_s, u"MR"_s, u"MM"_s, u"OB"_s, u"NU"_s};
    for (int i = 0; i < sections.size(); ++i) {
        EXPECT_EQ(gDeptRevenueIDs[std::size_t(i + 1)], sections[i]);
    }
    EXPECT_EQ(gDeptRevenueIDs[8], QString());
    EXPECT_EQ(main().lblUser->text(), u"RD - DOCTOR"_s); // a doctor row names the radiologist
    EXPECT_EQ(loginRows(u"2001"_s), 1);
    EXPECT_EQ(loginRows(u"9001"_s), 1);
    // The radiologist's rights, and none of the administrator's.
    EXPECT_EQ(main().cmdMain(0).text(), u"Results"_s);
    EXPECT_TRUE(main().cmdMain(0).isEnabled());
    EXPECT_EQ(main().cmdMain(1).text(), u"Request"_s); // greyed, not blank
    EXPECT_FALSE(main().cmdMain(1).isEnabled());
    EXPECT_TRUE(gRightVerifyResult);
    EXPECT_FALSE(gRightOne);
    EXPECT_FALSE(gRightInventory);
    for (QPushButton *b : {main().btnFilms,
                           main().cmdCharge,
                           main().btnAssessment,
                           main().cmdUserlogs,
                           main().cmdPrepaid,
                           main().btnDischargePatient}) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_FALSE(b->isEnabled());
    }
    for (forms::Menu *m :
         {main().mnuTat, main().mnuCancelResult, main().DoctorPF, main().DoctorPFReport}) {
        SCOPED_TRACE(m->objectName().toStdString());
        EXPECT_FALSE(m->Enabled());
    }
    // The new connection, for the program and its components.
    ASSERT_TRUE(gCurrentUser && gCurrentUser->Connected());
    EXPECT_NE(&gCurrentUser->SQLConnection(), first);
    EXPECT_EQ(&appDb(), &gCurrentUser->SQLConnection());
    EXPECT_EQ(&gCodeSearch->Connection(), &gCurrentUser->SQLConnection());
    EXPECT_TRUE(timersOn());
}

TEST_P(frmMainTest, ExitAndClosing)
{
    startAs(u"1001"_s);
    QList<ModFunc::UpdateCommand> started;
    ModFunc::setCommandStarter([&](const ModFunc::UpdateCommand &c) {
        started << c;
        return true;
    });
    {
        PromptScript prompts;
        prompts.expect(u"Want to Exit Program?"_s, forms::vbNo);
        main().cmdExit_Click();
        EXPECT_EQ(prompts.shown().first().title, kTitle);
        EXPECT_EQ(prompts.shown().first().icon(), forms::vbQuestion);
    }
    EXPECT_EQ(m_ends, 0);
    EXPECT_TRUE(timersOn());

    // An update is waiting; the administrator's command runs, without a shell.
    db().execute(u"UPDATE patient_data.tbHospitalInfo SET isRISUpdateAvail = '1'"_s);
    store::SaveSetting(u"TORVIKRADIOLOGY"_s,
                       u"UPDATE"_s,
                       u"COMMAND"_s,
                       u"/opt/ris/update \"new version\" --quiet"_s);
    {
        PromptScript prompts;
        prompts.expect(u"Want to Exit Program?"_s, forms::vbYes);
        main().cmdExit_Click();
    }
    EXPECT_EQ(m_ends, 1);
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started.first().program, u"/opt/ris/update"_s);
    EXPECT_EQ(started.first().arguments, (QStringList{u"new version"_s, u"--quiet"_s}));
    // The exit button skips the window's closing steps.
    EXPECT_TRUE(gCurrentUser);
}

TEST_P(frmMainTest, ClosingRunsTheUpdateCheckWithoutAsking)
{
    startAs(u"1001"_s);
    db().execute(u"UPDATE patient_data.tbHospitalInfo SET isRISUpdateAvail = '1'"_s);
    PromptScript prompts;
    prompts.expect(u"An update of the program is waiting. Please ask your administrator to"
                   u" install it."_s);
    main().unload();
    EXPECT_EQ(m_ends, 1);
    EXPECT_FALSE(gCurrentUser);
    EXPECT_FALSE(hasAppDb());
}

TEST_P(frmMainTest, Keys)
{
    startAs(u"1001"_s);
    {
        PromptScript prompts;
        ModalScript modals;
        prompts.expect(u"Hello"_s);
        modals.on(u"frmStandBy"_s, [](forms::Form &f) { f.unload(); });
        main().Form_KeyDown(113, 0);
        main().Form_KeyDown(76, 3);
        main().Form_KeyDown(76, 2); // Ctrl alone: nothing
        main().Form_KeyDown(77, 3); // another key: nothing
        EXPECT_TRUE(timersOn());    // the stand-by of the keys leaves the polls on
    }
    EXPECT_EQ(m_ends, 0);
    main().Form_KeyDown(27, 0);
    EXPECT_EQ(m_ends, 1);
}

// A window that asks before it closes, answered as its user chooses.
class AskingWindow : public forms::Form
{
public:
    bool keep = false;
    int asked = 0;
    void Form_QueryUnload(int &Cancel, int) override
    {
        ++asked;
        Cancel = keep ? 1 : 0;
    }
};

// Esc ends the program only after the other open windows closed by their own
// rules; one that refuses keeps the program running, with the main window.
TEST_P(frmMainTest, EscClosesTheOpenWindowsFirstAndAWindowThatRefusesKeepsTheProgram)
{
    startAs(u"1001"_s);
    AskingWindow open;
    open.showModeless();
    open.keep = true;
    main().Form_KeyDown(27, 0);
    EXPECT_EQ(open.asked, 1);
    EXPECT_TRUE(open.isLoaded());
    EXPECT_EQ(m_ends, 0);
    EXPECT_TRUE(main().isLoaded());

    open.keep = false;
    main().Form_KeyDown(27, 0);
    EXPECT_EQ(open.asked, 2);
    EXPECT_FALSE(open.isLoaded());
    EXPECT_EQ(m_ends, 1);
}

TEST_P(frmMainTest, AssistantClicks)
{
    startAs(u"1001"_s);
    ModalScript modals;
    modals.on(u"frmNursingRequest"_s, [](forms::Form &f) { f.unload(); })
        .on(u"frmDischargeNotice"_s, [](forms::Form &f) { f.unload(); });
    main().Bonzi->click();
    main().Agent1->Characters(u"merlin"_s).click();
    EXPECT_EQ(modals.shown().size(), 2);
}

RIS_INSTANTIATE_DB_TEST(frmMainTest);

// A second start in the same desktop session is refused with its message and
// creates no window; the first start's lock goes with it.
TEST(SingleInstanceTest, SecondInstanceIsRefused)
{
    QTemporaryDir folder;
    {
        devices::SingleInstance first(u"radiology"_s, folder.path());
        EXPECT_FALSE(first.PrevInstance());
        const devices::SingleInstance second(u"radiology"_s, folder.path());
        EXPECT_TRUE(second.PrevInstance());

        PromptScript prompts;
        prompts.expect(u"Another instance of an application is already running.\n"
                       u"Check on machine's application list."_s);
        const auto before = QApplication::topLevelWidgets().size();
        EXPECT_EQ(ModFunc::Main(second.PrevInstance(), false), 0);
        EXPECT_EQ(QApplication::topLevelWidgets().size(), before);
        EXPECT_EQ(prompts.shown().first().title, kTitle);
        EXPECT_EQ(prompts.shown().first().icon(), forms::vbInformation);
    }
    const devices::SingleInstance later(u"radiology"_s, folder.path());
    EXPECT_FALSE(later.PrevInstance());
}
