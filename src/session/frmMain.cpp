// The main window: start-up, sign-in, the user's set-up, log-off and exit.
#include "session/frmMain.h"

#include "data/ActivityLog.h"
#include "data/PatientLookups.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/devices/Assistant.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Views.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/store/Settings.h"
#include "session/HelperObjects.h"
#include "session/SelfUpdate.h"
#include "state/CommandStates.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/DischargeNoticePoll.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/HospitalInfo.h"
#include "state/RadioSetup.h"
#include "state/UserRights.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

const QString kTitle = forms::systemTitle();
const QString kSettingsApp = u"TORVIKRADIOLOGY"_s;

// A per-user switch: "True"/"False" or a number; anything else stops the caller.
bool userSwitch(const QString &section, const QString &key, const QString &fallback)
{
    const QString text = store::GetSetting(kSettingsApp, section, key, fallback);
    const auto value = db::Value(text).toBoolean();
    if (!value) {
        throw db::Error(ris::kErrTypeMismatch, key, u"Type mismatch"_s);
    }
    return *value;
}

// The operating-system user of the workstation, the key of its access flags.
QString operatingSystemUser()
{
    for (const char *name : {"USER", "LOGNAME", "USERNAME"}) {
        const QString user = qEnvironmentVariable(name);
        if (!user.isEmpty()) {
            return user;
        }
    }
    return {};
}

} // namespace

frmMain::frmMain(QWidget *parent)
    : Form(parent)
    , programFolder(QCoreApplication::applicationDirPath())
    , endProgram([](int exitStatus) { QCoreApplication::exit(exitStatus); })
{
    setObjectName(u"frmMain"_s);
    setCaption(u"Radiology"_s);
    buildLayout();
    buildTimers();
    connectLaunchers();
    connectMenus();
    Agent1 = new devices::Agent(this);
    connect(Agent1, &devices::Agent::Click, this, [this](const QString &name) {
        runHandler([&] { OnAssistantClick(name); });
    });
    CommandStates::attach(u"frmMain"_s, this);
    // The discharge windows rest the notice poll and hide its character while
    // they are open, and start the poll's minute again when they close.
    DischargeNoticePoll::install(
        [window = QPointer<frmMain>(this)] {
            if (!window) {
                return;
            }
            if (devices::AssistantCharacter *character = window->merlin()) {
                character->Stop();
                character->Hide();
            }
            window->tmrNotice->stop();
        },
        [window = QPointer<frmMain>(this)] {
            if (window) {
                window->tmrNotice->start();
            }
        });
    // Every set-up load (sign-in, a section switch in any window) starts the
    // appointment poll's minute again.
    RadioSetup::setAppointmentTimerHook([window = QPointer<frmMain>(this)] {
        if (window) {
            window->tmrAppointment->start();
        }
    });
}

frmMain::~frmMain()
{
    RadioSetup::setAppointmentTimerHook({});
    DischargeNoticePoll::install({}, {});
}

// Start-up

void frmMain::Form_Load()
{
    try {
        runStartUp();
    } catch (...) {
        const QString description = forms::errorText(std::current_exception());
        QString text = gPollErrorText;
        if (const db::Error *damage = startUpDamage()) {
            text = damage->description();
        } else {
            if (text.isEmpty()) {
                text = (m_userObjectStep ? u"(CurrentUser)"_s : QString()) + description;
            }
            if (!m_setupDone) {
                text += u" Program Settings. "_s;
            }
        }
        unsetCursor();
        forms::MsgBox(text, forms::vbOKOnly | forms::vbCritical, kTitle);
        m_startUpFailed = true;
        closeMainWindow();
    }
}

void frmMain::runStartUp()
{
    m_setupDone = false;
    m_userObjectStep = true;
    Session::setCurrentUser(Session::newCurrentUser());
    m_userObjectStep = false;
    Login();
    if (m_ended) {
        return;
    }
    Session::currentConnection().setCommandTimeout(clsCurrentUser::kCommandTimeout);
    LoadHospitalInfo();
    setCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
    gWindowsUserName = operatingSystemUser();
    ResetCommandPanels();
    LoadRISSettings();
    InitHelperObjects();
    if (m_ended) {
        return;
    }
    LoadProgramOptions();
    if (m_ended) {
        return;
    }
    m_setupDone = true;
    SetSectionCaption();
    CheckHoliday();
    lblSection->setText(gSectionName);
    if (gCurrentUser->Connected()) {
        UserSetup();
    }
    gFromPendingRequest = u"0"_s;
    gAppointmentsOn = true;
    if (gBGImage) {
        GetPhoto();
    } else {
        Picture2->setVisible(true);
    }
    CheckTimers();
    stopIfDamaged();
    bool on = true;
    SetTimers(on);
    ApplyColorScheme();
    ApplySiteCaptions();
}

// A damaged file of the database ends start-up, whichever step met it and
// whether or not that step went on without what it could not read: the main
// window never opens over a damaged database.
const db::Error *frmMain::startUpDamage() const
{
    if (!gCurrentUser || !gCurrentUser->hasSQLConnection()) {
        return nullptr;
    }
    const auto &damage = gCurrentUser->SQLConnection().damage();
    return damage ? &*damage : nullptr;
}

void frmMain::stopIfDamaged() const
{
    if (const db::Error *damage = startUpDamage()) {
        throw *damage;
    }
}

void frmMain::Form_Activate()
{
    ApplyColorScheme();
}

void frmMain::Login()
{
    clsCurrentUser &user = Session::currentUser();
    user.PasswordDeptCode = u"IMG"_s;
    user.ParentForm = this;
    user.ShowMain();
    if (!user.Connected()) {
        // Cancelled, the program ends as asked; on a damaged file, with a failure.
        m_startUpFailed = user.SignInMetDamage();
        closeMainWindow();
        return;
    }
    Session::connectProgramToCurrentUser();
    ModFunc::LoadUserDepartments(user.SQLConnection(), user.employeecode(), true);
    StoredProcs::UseDepartmentEntry(1);
    if (gSectionName.right(20) == u"[Default Department]") {
        forms::MsgBox(u"There is no department added to your account.\n"
                      u"Please Contact IT Department to add department.[UserManager]\n\n"
                      u"Default department activated."_s,
                      forms::vbOKOnly | forms::vbInformation,
                      kTitle);
    }
    m_loginRowWritten = false;
    UserSetup();
    gLoginEmployeeCode = user.employeecode();
}

void frmMain::UserSetup()
{
    clsCurrentUser &user = Session::currentUser();
    db::Connection &c = user.SQLConnection();
    gEmployeeCode = user.employeecode();
    lblDate->setText(
        u" Today is "_s
        + QLocale(QLocale::English).toString(QDate::currentDate(), u"dddd, dd MMMM yyyy"_s));
    if (store::GetSetting(kSettingsApp, u"MAINFORM"_s, u"SHOWSERVERNAME"_s, u"0"_s) == u"1") {
        lblServer->setText(gSiteCode + u'-' + user.ServerName());
    }
    // One login row per sign-in, numbered by the database, dated by its clock.
    if (!m_loginRowWritten) {
        const db::Rows rows = c.call(u"Radiology..SP_Radiology_UserLogin"_s,
                                     {gEmployeeCode, u"LogIn:"_s, gRevenueID, QString()});
        gLogSequence = rows.isEmpty() ? 0 : rows.first()[u"LogSequence"_s].toInt();
        m_loginRowWritten = true;
    }
    LoadWorkstationAccess();
    ModFunc::LoadUserRights();
    StoredProcs::LoadDefaultRadiologist(c);
    QString signedIn; // empty: the signed-in employee's doctor row
    StoredProcs::LoadCurrentDoctor(c, signedIn);
    lblUser->setText(gCurrentDoctorID.isEmpty() ? user.Initial()
                                                : user.Initial() + u" - "_s + u"DOCTOR"_s);
    readUserSettings();
}

void frmMain::readUserSettings()
{
    gAutoLoadPendingRequests
        = userSwitch(u"PENDINGNURSEREQUEST"_s, u"AUTOLOADPENDINGREQUEST"_s, u"0"_s);
    gAutoClosePACS
        = store::GetSetting(kSettingsApp, u"FRMRESULTENTRY"_s, u"AUTOCLOSEPACS"_s, u"0"_s);
    gSearchAllDates = userSwitch(u"FRMSTATUSPATIENTLIST"_s, u"SEARCHALLDATE"_s, u"1"_s);
}

void frmMain::SetTimers(bool &state)
{
    for (QTimer *timer : {tmrIdle,
                          tmrTimer,
                          tmrMerlin,
                          tmrNotice,
                          tmrAppointment,
                          tmrLight,
                          tmrLightRequest,
                          TimerLightAppt}) {
        if (state) {
            timer->start();
        } else {
            timer->stop();
        }
    }
}

void frmMain::CheckTimers()
{
    tmrTimer_Timer();
    tmrNotice_Timer();
}

// The start-up loaders

void frmMain::LoadHospitalInfo()
{
    try {
        HospitalInfo::LoadHospitalInfo(Session::currentConnection());
    } catch (...) {
        stopIfDamaged();
        forms::MsgBox(HospitalInfo::failureText(forms::errorText(std::current_exception())),
                      forms::vbOKOnly | forms::vbCritical);
    }
}

void frmMain::LoadRISSettings()
{
    Features::LoadRISSettings(Session::currentConnection());
}

void frmMain::LoadWorkstationAccess()
{
    HospitalInfo::LoadWorkstationAccess(Session::currentConnection(), gWindowsUserName);
}

void frmMain::InitHelperObjects()
{
    if (!HelperObjects::InitHelperObjects(*Agent1, programFolder, Bonzi)) {
        closeMainWindow();
    }
}

void frmMain::LoadProgramOptions()
{
    RadioSetup::ProgramOptionsHooks hooks;
    hooks.checkUserSettings = [] { return Session::currentUser().CheckUserSettings(); };
    hooks.showSetupWindow = [this] { openModal(u"frmSetup"_s); };
    // The loader goes on reading after it asks for the closing: the window
    // closes, and the connection goes, once it has returned.
    bool close = false;
    hooks.closeMainWindow = [&close] { close = true; };
    RadioSetup::LoadProgramOptions(Session::currentConnection(), hooks);
    if (close) {
        closeMainWindow();
    }
}

// Log-off, exit and closing

void frmMain::Logout(bool &exitModule)
{
    bool off = false;
    SetTimers(off);
    // The leaving employee's windows close first, under that employee. One that
    // its user keeps stops the log-off: the employee works on, and the idle lock
    // guards the workstation again.
    m_logOffKept = false;
    if (!closeWindowsLeftOpen(Leaving::ByUser)) {
        m_logOffKept = true;
        bool on = gCurrentUser && gCurrentUser->Connected();
        SetTimers(on);
        return;
    }
    if (exitModule) {
        ModFunc::RunUpdateOnExit();
        endNow();
        return;
    }
    signInAgain();
}

void frmMain::signInAgain()
{
    // A sign-in that fails part way (a per-user setting, the login row, the
    // department list) is undone and asked again: nobody works on with rights
    // half loaded and the idle lock off.
    for (;;) {
        signOut();
        Session::setCurrentUser(Session::newCurrentUser());
        try {
            Login();
            break;
        } catch (...) {
            // Another try cannot mend a damaged file: the program ends with it
            // named, and with a failure, as at start-up.
            const db::Error *damage = startUpDamage();
            const bool damaged = damage != nullptr;
            const QString text
                = damaged ? damage->description() : forms::errorText(std::current_exception());
            signOut();
            forms::MsgBox(text, forms::vbOKOnly | forms::vbCritical, kTitle);
            if (damaged) {
                m_startUpFailed = true;
                closeMainWindow();
                return;
            }
        }
    }
    if (!m_ended && gCurrentUser && gCurrentUser->Connected()) {
        // The next employee's section: its set-up, the caption and the status bar.
        LoadProgramOptions();
        if (m_ended) {
            return;
        }
        SetSectionCaption();
        lblSection->setText(gSectionName);
        bool on = true;
        SetTimers(on);
        CheckTimers();
    }
}

void frmMain::signOut()
{
    ModFunc::DisableRightsControls();
    if (gCurrentUser) {
        if (gCurrentUser->hasSQLConnection()) {
            gCurrentUser->SQLConnection().close();
        }
        gCurrentUser->setConnected(false);
    }
    gEmployeeCode.clear();
    gLoginEmployeeCode.clear();
    StoredProcs::ClearCurrentDoctor();
    lblUser->clear();
    // The leaving employee's open command panel closes: the next one starts
    // on the bare window.
    pctRequest->setVisible(false);
    pctMaintenance->setVisible(false);
    ResetCommandPanels();
}

void frmMain::cmdLogOff_Click()
{
    bool exitModule = false;
    Logout(exitModule);
}

void frmMain::cmdExit_Click()
{
    if (forms::MsgBox(u"Want to Exit Program?"_s, forms::vbYesNo | forms::vbQuestion, kTitle)
        == forms::vbYes) {
        bool exitModule = true;
        Logout(exitModule);
    }
}

void frmMain::Form_Unload(int &Cancel)
{
    bool off = false;
    SetTimers(off);
    if (gCurrentUser) {
        // The close box, Esc and File > Exit end the session as Exit does: a
        // window with unsaved work asks, and one its user keeps keeps the
        // program running.
        if (!closeWindowsLeftOpen(Leaving::ByUser)) {
            Cancel = 1;
            bool on = gCurrentUser->Connected();
            SetTimers(on);
            return;
        }
        if (gCurrentUser->Connected()) {
            ModFunc::RunUpdateOnExit();
        }
        if (gCurrentUser->hasSQLConnection() && gCurrentUser->SQLConnection().isOpen()) {
            gCurrentUser->SQLConnection().close();
        }
        Session::setCurrentUser(nullptr);
    }
    StoredProcs::ClearCurrentDoctor();
    endNow();
}

void frmMain::closeMainWindow()
{
    if (m_ended) {
        return;
    }
    if (isLoaded()) {
        unload();
    } else {
        int cancel = 0;
        Form_Unload(cancel);
    }
}

void frmMain::endNow()
{
    if (m_ended) {
        return;
    }
    m_ended = true;
    hide();
    if (endProgram) {
        endProgram(m_startUpFailed ? 1 : 0);
    }
}

// Keys

void frmMain::keyPressEvent(QKeyEvent *e)
{
    const int keyCode = forms::keyCodeOf(*e);
    runHandler([&] { Form_KeyDown(keyCode, forms::shiftOf(e->modifiers())); });
    if (!m_ended) {
        Form::keyPressEvent(e);
    }
}

void frmMain::Form_KeyDown(int KeyCode, int Shift)
{
    const bool shiftKey = (Shift & 1) != 0;
    const bool ctrlKey = (Shift & 2) != 0;
    if (KeyCode == 27) {
        // The program ends with the main window (its closing closes the other
        // windows first; one that refuses keeps the program running).
        closeMainWindow();
        return;
    }
    if (KeyCode == 113 || KeyCode == 114 || KeyCode == 116 || KeyCode == 123) {
        forms::MsgBox(u"Hello"_s, forms::vbOKOnly);
    }
    if (ctrlKey && shiftKey && KeyCode == 76) {
        showStandBy();
    }
}

// The assistant characters

void frmMain::OnAssistantClick(const QString &CharacterID)
{
    if (CharacterID == u"Bonzi") {
        cmdPendingReq_Click();
    } else {
        OpenDischargeNotices();
    }
}

// The discharge notices, then the clearing of the patient picked there; the
// notice poll rests while they are open.
void frmMain::OpenDischargeNotices()
{
    tmrNotice->stop();
    const auto notices = forms::showWindowModal(u"frmDischargeNotice"_s);
    if (forms::result(*notices, u"Valid"_s).toBool()) {
        forms::showWindowModal(u"frmClearPatient"_s,
                               {{u"IdNum"_s, forms::result(*notices, u"IdNum"_s).toString()}});
    }
    tmrNotice_Timer();
}
