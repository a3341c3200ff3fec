// frmMain: the main window. It starts the program (the sign-in and every
// start-up loader), keeps the signed-in user's session (captions, panels,
// launchers, menus, timers, the commands the rights switch), and ends it
// (log-off, exit, closing).
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Pictures.h"

#include <functional>
#include <memory>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace db {
class Error;
}

namespace devices {
class Agent;
class AssistantCharacter;
} // namespace devices

namespace forms {
class Menu;
}

class frmMain : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(int FilmAdjustOrWaste MEMBER FilmAdjustOrWaste)
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // The program's folder (the assistant characters, the shared classes, the
    // cached site picture).
    QString programFolder;
    // Ends the program with its exit status (1 after a failed start-up or
    // sign-in, else 0); the program's own quits the event loop with it. Tests set
    // one that records the call.
    std::function<void(int exitStatus)> endProgram;
    // True once the program has been ended through this window.
    bool hasEnded() const { return m_ended; }
    // True when start-up or a later sign-in failed and ended the program (a
    // damaged database, a sign-in that could not reach it): the program then
    // exits with a failure.
    bool startUpFailed() const { return m_startUpFailed; }
    // The film mode of the next film launch: 1 films used, else film inventory.
    int FilmAdjustOrWaste = 0;

    // Start-up, sign-in and the user's set-up.
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int &Cancel) override;
    void Login();
    void UserSetup();
    void SetTimers(bool &state);
    void CheckTimers();
    void Form_KeyDown(int KeyCode, int Shift);

    // The start-up loaders.
    void LoadHospitalInfo();
    void LoadRISSettings();
    void LoadWorkstationAccess();
    void InitHelperObjects();
    void LoadProgramOptions();

    // Captions, the holiday check, the start-up panels.
    void SetSectionCaption();
    void SetMainCaption();
    void CheckHoliday();
    void AnnouncePendingRequests();
    void ResetCommandPanels();
    void ApplySiteCaptions();
    void lblHoliday_DblClick();
    // The panel button the pointer last passed over; -1 none.
    int hoveredPanel() const { return m_hoveredPanel; }

    // Log-off and exit.
    void Logout(bool &exitModule);
    void cmdLogOff_Click();
    void cmdExit_Click();

    // The polls, the blinkers and the assistant characters.
    void tmrTimer_Timer();
    void tmrNotice_Timer();
    void tmrAppointment_Timer();
    void tmrLight_Timer();
    void tmrLightRequest_Timer();
    void TimerLightAppt_Timer();
    void tmrHolidayNotice_Timer();
    void AnnounceDischargeNotice();
    void OnAssistantClick(const QString &CharacterID);
    void OpenDischargeNotices();

    // The idle lock and the manual lock.
    void tmrIdle_Timer();
    // The colours of the user's scheme on the main window.
    void ApplyColorScheme();

    // Panel switching.
    void cmdMain_Click(int Index);
    void cmdMain_MouseMove(int Index);

    // The request panel.
    void cmdCharge_Click();
    void btnAssessment_Click();
    void btnInRequest_Click();
    void btnPHRequest_Click();
    void btnCSRequest_Click();
    void btnBorrow_Click();
    void btnBorrowedFilmsStatus_Click();
    // The maintenance panel.
    void btnFilms_Click();
    void btnExam_Click();
    void btnInterpretation_Click();
    void btnDefault_Click();
    void cmdVerifyRights_Click();
    void cmdDeleteResult_Click();
    void cmdUserlogs_Click();
    void cmdAppointment_Click();
    void cmdAppointmentList_Click();
    void cmdNewAppointment_Click();
    void cmdReceivableEntry_Click();
    void cmdUserRights_Click();
    void cmdCensus_Click();
    void cmdFileNumbers_Click();
    void cmdLedger_Click();
    void cmdSlip_Click();
    void cmdDuplicate_Click();
    void cmdWalkInUpdate_Click();
    void btnRequestEntry_Click();
    void btnDischargePatient_Click();
    void btnAdjust_Click();
    void btnWaste_Click();
    void btnAssessmentStatus_Click();
    void btnCancellation_Click();
    // The strip's request buttons.
    void cmdPackage_Click();
    void cmdPrepaid_Click();
    void cmdScheduledRequests_Click();
    void cmdAppoint_Click();
    void lblRequest_Click();
    void cmdPendingReq_Click();
    void btnRequestStat_Click();

    // Menu commands that are more than a button's launcher.
    void mnuDefault_Click();
    void mnuPendingRequest_Click();
    void mnuLock_Click();
    void mnuTat_Click();
    void mnuSetup_Click();
    void mnuUser_Click();
    void mnuColorScheme_Click();
    void mnuConsolidated_Click();
    void mnuCreditMemo_Click();
    void mnuPFStat_Click();
    void mnuBAXUReports_Click();
    void mnuDailyProfFees_Click();
    void DoctorPF_Click();
    void DoctorPFReport_Click();
    void cmbModifyRP_Click();
    void cmbCathAdd_Click();
    void cmdInventory_Click();
    void invConsign_Click();
    void cmbDp_Click();
    // A report entry: the code handed to the report's date dialog.
    void OpenDateRangeReport(const QString &reportCode);
    void OpenDailyReport(const QString &reportCode);

    // The film workflow, cancellation and the formatted-result inquiry.
    void AdjustFilms();
    void OpenFilmBorrowing();
    void OpenRequestCancellation();
    void OpenFormattedResultInquiry();
    // The site picture and the cancel-result gate.
    void GetPhoto();
    void PLogin();
    bool GetPRights(const QString &employeeCode);

    // The top strip.
    QFrame *Frame1 = nullptr;
    forms::ControlArray<QPushButton> cmdMain;
    QPushButton *cmdPackage = nullptr;
    QPushButton *cmdScheduledRequests = nullptr;
    QPushButton *cmdAppoint = nullptr;
    QPushButton *lblRequest = nullptr;
    QPushButton *cmdPendingReq = nullptr;
    QPushButton *cmdPrepaid = nullptr;
    QPushButton *btnRequestStat = nullptr;
    QPushButton *cmdLogOff = nullptr;
    QPushButton *cmdLock = nullptr;
    QPushButton *cmdExit = nullptr;

    // The request panel.
    QFrame *pctRequest = nullptr;
    QPushButton *cmdCharge = nullptr;
    QPushButton *btnAssessment = nullptr;
    QPushButton *btnInRequest = nullptr;
    QPushButton *btnPHRequest = nullptr;
    QPushButton *btnCSRequest = nullptr;
    QGroupBox *Frame3 = nullptr;
    QPushButton *btnBorrow = nullptr;
    QPushButton *btnBorrowedFilmsStatus = nullptr;

    // The maintenance panel and its three groups.
    QFrame *pctMaintenance = nullptr;
    QGroupBox *pctBuildFile = nullptr;
    QPushButton *btnFilms = nullptr;
    QPushButton *btnExam = nullptr;
    QPushButton *btnInterpretation = nullptr;
    QPushButton *btnDefault = nullptr;
    QPushButton *cmdVerifyRights = nullptr;
    QGroupBox *pctOtherOptions = nullptr;
    QPushButton *cmdDeleteResult = nullptr;
    QPushButton *cmdUserlogs = nullptr;
    QPushButton *cmdAppointment = nullptr;
    QPushButton *cmdAppointmentList = nullptr;
    QPushButton *cmdNewAppointment = nullptr;
    QPushButton *cmdReceivableEntry = nullptr;
    QPushButton *cmdUserRights = nullptr;
    QPushButton *cmdCensus = nullptr;
    QPushButton *cmdFileNumbers = nullptr;
    QPushButton *cmdLedger = nullptr;
    QPushButton *cmdSlip = nullptr;
    QPushButton *cmdDuplicate = nullptr;
    QPushButton *cmdWalkInUpdate = nullptr;
    QGroupBox *Frame2 = nullptr;
    QPushButton *btnRequestStatus = nullptr;
    QPushButton *btnRequestEntry = nullptr;
    QPushButton *btnDischargePatient = nullptr;
    QPushButton *btnAdjust = nullptr;
    QPushButton *btnWaste = nullptr;
    QPushButton *btnAssessmentStatus = nullptr;
    QPushButton *btnCancellation = nullptr;
    // The captions of the picture buttons.
    forms::ControlArray<QLabel> Label1;

    // The window, the pictures and the bottom bar.
    QLabel *lblHoliday = nullptr;
    QLabel *Picture2 = nullptr;
    QLabel *imgPhoto = nullptr;
    QFrame *fraBottom = nullptr;
    QLabel *lblUser = nullptr;
    QLabel *lblSection = nullptr;
    QLabel *lblCaption = nullptr;
    QLabel *lblOthers = nullptr;
    QLabel *lblServer = nullptr;
    QLabel *lblDate = nullptr;

    // Menus.
    forms::Menu *mnuFileMaintanance = nullptr;
    forms::Menu *mnuDefault = nullptr;
    forms::Menu *mnuPendingRequest = nullptr;
    forms::Menu *mnuRequestCancellation = nullptr;
    forms::Menu *mnuLock = nullptr;
    forms::Menu *mnuRequestForm = nullptr;
    forms::Menu *mnuPatientLedger = nullptr;
    forms::Menu *mnuTat = nullptr;
    forms::Menu *mnuCancelResult = nullptr;
    forms::Menu *mnuSetup = nullptr;
    forms::Menu *mnuChangeDefaultDept = nullptr;
    forms::Menu *mnuUser = nullptr;
    forms::Menu *mnuColorScheme = nullptr;
    forms::Menu *mnuConsolidated = nullptr;
    forms::Menu *mnuExit = nullptr;
    forms::Menu *mnuInquiry = nullptr;
    forms::Menu *mnuInquiryFree = nullptr;
    forms::Menu *mnuInquiryFormatted = nullptr;
    forms::Menu *mnuCharging = nullptr;
    forms::Menu *mnuAssessment = nullptr;
    forms::Menu *mnuOutPatient = nullptr;
    forms::Menu *mnuInPatient = nullptr;
    forms::Menu *mnuPharmacyRequest = nullptr;
    forms::Menu *mnuCSRRequest = nullptr;
    forms::Menu *mnuResultEntry = nullptr;
    forms::Menu *mnuCreditMemo = nullptr;
    forms::Menu *mnuOptions = nullptr;
    forms::Menu *mnuOldReports = nullptr;
    forms::Menu *mnuReportAudit = nullptr;
    forms::Menu *mnuReportIncome = nullptr;
    forms::Menu *mnuProfessional = nullptr;
    forms::Menu *mnuGrossIncome = nullptr;
    forms::Menu *mnuDailySummaryOPD = nullptr;
    forms::Menu *mnuReportStat = nullptr;
    forms::Menu *mnuReportStatDoctor = nullptr;
    forms::Menu *mnuDailyProfFees2 = nullptr;
    forms::Menu *mnuDailyProfFees = nullptr;
    forms::Menu *mnuUnPF = nullptr;
    forms::Menu *mnuReportDoctorContribution = nullptr;
    forms::Menu *mnuDischargePF = nullptr;
    forms::Menu *mnuDailyDischargeList = nullptr;
    forms::Menu *mnuDischargeNotice = nullptr;
    forms::Menu *mnuDiagnostic = nullptr;
    forms::Menu *mnuPFStat = nullptr;
    forms::Menu *mnuBAXUReports = nullptr;
    forms::Menu *cmdPF = nullptr;
    forms::Menu *DoctorPF = nullptr;
    forms::Menu *DoctorPFReport = nullptr;
    forms::Menu *cmbTools = nullptr;
    forms::Menu *cmbModifyRP = nullptr;
    forms::Menu *cmbCathAdd = nullptr;
    forms::Menu *inv = nullptr;
    forms::Menu *cmdInventory = nullptr;
    forms::Menu *invConsign = nullptr;
    forms::Menu *cmbDp = nullptr;

    // Timers, all off until start-up has signed someone in.
    QTimer *tmrTimer = nullptr;
    QTimer *tmrNotice = nullptr;
    QTimer *tmrAppointment = nullptr;
    QTimer *tmrIdle = nullptr;
    QTimer *tmrLight = nullptr;
    QTimer *tmrLightRequest = nullptr;
    QTimer *TimerLightAppt = nullptr;
    QTimer *tmrMerlin = nullptr;
    QTimer *tmrHolidayNotice = nullptr;
    QTimer *tmrOPDComm = nullptr;

    // The assistant characters; Bonzi is the one the announcements use.
    devices::Agent *Agent1 = nullptr;
    devices::AssistantCharacter *Bonzi = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void buildStrip(QVBoxLayout *layout);
    QFrame *buildRequestPanel();
    QFrame *buildMaintenancePanel();
    QFrame *buildBottomBar();
    void buildMenus();
    void buildFileMenu();
    void buildRequestMenus();
    void buildReportMenus();
    void buildToolMenus();
    void buildTimers();
    void connectLaunchers();
    void connectMenus();
    QPushButton *command(const QString &name, const QString &caption);
    QPushButton *
    pictureCommand(const QString &name, int label, const QString &caption, forms::Picture picture);
    forms::Menu *menu(forms::Menu *parent,
                      const QString &name,
                      const QString &caption,
                      const QKeySequence &shortcut = {});
    // Closes the window, which ends the program (Form_Unload).
    void closeMainWindow();
    // Ends the program at once, without the closing steps.
    void endNow();
    void runStartUp();
    const db::Error *startUpDamage() const;
    void stopIfDamaged() const;
    // The steps of the minute's poll, each recording its failure.
    void pollPendingRequests();
    void pollPrepaidRequests();
    void pollScheduledRequests();
    void pollPackageRequests();
    void pollOPDRequests();
    void pollNoonHoliday();
    // True when the user's notice setting lets the characters announce.
    bool noticesEnabled() const;
    // The "merlin" character, when it was loaded.
    devices::AssistantCharacter *merlin() const;
    // How a session ends: the idle lock (nobody is at the workstation), or a
    // log-off or any road out of the program that the user took.
    enum class Leaving { Idle, ByUser };
    // The idle log-off: the previous employee's windows close, then the
    // connection goes and the sign-in is shown.
    void idleLogOff();
    // Closes the windows the leaving employee left open, while that employee's
    // connection is still open, so their closing steps (the ongoing marker, the
    // trail) run under that employee. A log-off or exit the user asked for
    // closes them as the session's end (a window with unsaved work asks) and
    // stops at a window its user keeps (false); the idle lock closes every one
    // of them without a question.
    bool closeWindowsLeftOpen(Leaving how);
    // The leaving employee's rights, connection and name go; then the sign-in
    // is shown until someone signs in completely or cancels.
    void signInAgain();
    void signOut();
    void readUserSettings();
    void showStandBy();
    // Shows the named window modally, or modeless owned by the main window.
    void openModal(const QString &window);
    void openModeless(const QString &window);
    // The hourglass on the main window while the named window is open.
    void openModalWaiting(const QString &window);
    // The rights editing and the user logs: only for a user who may change
    // the settings.
    void openForSettingsUser(const QString &window);
    // The out-patient request opener's steps.
    void fillOutPatientWindow(forms::Form &window);
    // The professional-fee login gate: true when the report may open.
    bool professionalFeeLogin();

    bool m_ended = false;
    bool m_startUpFailed = false;
    // Set when the last log-off stopped at a window its user kept.
    bool m_logOffKept = false;
    bool m_setupDone = false;
    bool m_userObjectStep = false;
    bool m_loginRowWritten = false;
    int m_hoveredPanel = -1;
    // The print-request blink step (0 to 3) and the holiday fade step (0 to 11).
    int m_printBlinkStep = 0;
    int m_holidayFadeStep = 0;
};
