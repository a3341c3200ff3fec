// frmMain: the main window. It starts the program (the sign-in and every
// start-up loader), keeps the signed-in user's session (labels, timers, the
// commands the rights switch), and ends it (log-off, exit, closing).
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTimer;
class QVBoxLayout;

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
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // The program's folder (the assistant characters, the shared classes).
    QString programFolder;
    // Ends the program; the program's own quits the event loop. Tests set one
    // that records the call.
    std::function<void()> endProgram;
    // True once the program has been ended through this window.
    bool hasEnded() const { return m_ended; }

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

    // Log-off and exit.
    void Logout(bool &exitModule);
    void cmdLogOff_Click();
    void cmdExit_Click();

    // The polls and the assistant characters.
    void tmrTimer_Timer();
    void tmrNotice_Timer();
    void OnAssistantClick(const QString &CharacterID);
    void cmdPendingReq_Click();
    void OpenDischargeNotices();

    // The modality settings (until the maintenance panel opens them).
    void cmdRevenues_Click();

    // Labels.
    QLabel *lblDate = nullptr;
    QLabel *lblServer = nullptr;
    QLabel *lblUser = nullptr;
    QLabel *lblSection = nullptr;
    QLabel *Picture2 = nullptr;

    // The panel strip.
    forms::ControlArray<QPushButton> cmdMain;
    QPushButton *cmdLogOff = nullptr;
    QPushButton *cmdExit = nullptr;
    QPushButton *cmdRevenues = nullptr;

    // The commands the rights switch (their captions as the window shows them).
    QPushButton *btnAssessment = nullptr;
    QPushButton *cmdCharge = nullptr;
    QPushButton *btnInRequest = nullptr;
    QPushButton *btnPHRequest = nullptr;
    QPushButton *btnCSRequest = nullptr;
    QPushButton *btnRequestEntry = nullptr;
    QPushButton *cmdReceivableEntry = nullptr;
    QPushButton *btnBorrow = nullptr;
    QPushButton *btnBorrowedFilmsStatus = nullptr;
    QPushButton *btnFilms = nullptr;
    QPushButton *btnExam = nullptr;
    QPushButton *btnInterpretation = nullptr;
    QPushButton *btnDefault = nullptr;
    QPushButton *btnCancellation = nullptr;
    QPushButton *btnAdjust = nullptr;
    QPushButton *btnWaste = nullptr;
    QPushButton *cmdWalkInUpdate = nullptr;
    QPushButton *cmdDuplicate = nullptr;
    QPushButton *cmdSlip = nullptr;
    QPushButton *cmdLedger = nullptr;
    QPushButton *cmdFileNumbers = nullptr;
    QPushButton *cmdCensus = nullptr;
    QPushButton *cmdUserlogs = nullptr;
    QPushButton *cmdPendingReq = nullptr;
    QPushButton *btnAssessmentStatus = nullptr;
    QPushButton *btnRequestStatus = nullptr;
    QPushButton *btnRequestStat = nullptr;
    QPushButton *cmdAppointment = nullptr;
    QPushButton *lblRequest = nullptr;
    QPushButton *cmdPrepaid = nullptr;
    QPushButton *btnDischargePatient = nullptr;
    forms::ControlArray<QLabel> Label1;

    // Menus.
    forms::Menu *mnuFile = nullptr;
    forms::Menu *mnuExit = nullptr;
    forms::Menu *mnuEntry = nullptr;
    forms::Menu *mnuAssessment = nullptr;
    forms::Menu *mnuOutPatient = nullptr;
    forms::Menu *mnuInPatient = nullptr;
    forms::Menu *mnuPharmacyRequest = nullptr;
    forms::Menu *mnuCSRRequest = nullptr;
    forms::Menu *mnuPendingRequest = nullptr;
    forms::Menu *mnuResultEntry = nullptr;
    forms::Menu *mnuRequestCancellation = nullptr;
    forms::Menu *mnuRequestForm = nullptr;
    forms::Menu *mnuPatientLedger = nullptr;
    forms::Menu *mnuCancelResult = nullptr;
    forms::Menu *mnuTat = nullptr;
    forms::Menu *cmdPF = nullptr;
    forms::Menu *DoctorPF = nullptr;
    forms::Menu *DoctorPFReport = nullptr;
    forms::Menu *cmbTools = nullptr;
    forms::Menu *cmbModifyRP = nullptr;
    forms::Menu *cmbCathAdd = nullptr;
    forms::Menu *inv = nullptr;
    forms::Menu *cmdInventory = nullptr;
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

private:
    void buildLayout();
    QVBoxLayout *buildMenus();
    void buildTimers();
    QPushButton *command(const QString &name, const QString &caption);
    forms::Menu *menu(forms::Menu *parent, const QString &name, const QString &caption);
    // Closes the window, which ends the program (Form_Unload).
    void closeMainWindow();
    // Ends the program at once, without the closing steps.
    void endNow();
    void runStartUp();
    void readUserSettings();
    void notYetAvailable(const QString &what);

    bool m_ended = false;
    bool m_setupDone = false;
    bool m_userObjectStep = false;
    bool m_loginRowWritten = false;
};
