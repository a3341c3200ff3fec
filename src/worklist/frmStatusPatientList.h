// frmStatusPatientList: the result worklist ("Patients Requests Monitoring "),
// the requests of the user's sections with their result status under the
// user's filters and preferences; from it the staff open result entry, print
// the list and e-mail verified results.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "worklist/WorklistQuery.h"

#include <QColor>
#include <QList>
#include <QPointer>

#include <array>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace db {
class Connection;
}

namespace forms {
class CheckBox;
class CommonDialog;
class DatePicker;
class FlexGrid;
class Menu;
class OptionButton;
class TextBox;
} // namespace forms

class frmStatusPatientList : public forms::Form
{
    Q_OBJECT
public:
    explicit frmStatusPatientList(QWidget *parent = nullptr);
    ~frmStatusPatientList() override;

    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int &Cancel) override;

    // The search and what it fills.
    // Invokable so result entry can refresh an open worklist by name.
    Q_INVOKABLE void Search();
    // A result window of the request has closed and its marker is gone: a row
    // of the request is searched again, so it shows the status the window
    // saved, verified or printed.
    void ResultWindowClosed(const QString &requestNum);
    // The list searched again when it shows a row of the request.
    void refreshRowOf(const QString &requestNum);
    // The open result windows in front of the list, the request's active.
    // A result window this list opened for the request is loaded.
    bool resultWindowOpen(const QString &requestNum, const QString &revenueID) const;
    void bringResultWindowsForward(const QString &requestNum);
    void CmdToday_Click();
    void cmdYesterday_Click();
    void UpdateStatusText();
    // The statement the current filters give (the search and the printed list).
    worklist::Filters currentFilters();
    worklist::Options currentOptions() const;

    // Filters.
    void chkAllDates_Click();
    void chkAllExams_Click();
    void chkExamCode_Click();
    void chkMyPatient_Click();
    void chkPatientListAutoSearch_Click();
    void chkRevenues_Click(int Index);
    void LookupRadiologist();
    void LookupCoRadiologist();
    void cmdSearchDoctor_Click();
    void cmdSearchDoctor2_Click();
    void cmdSearchDoctor3_Click();
    void txtSearchRadID_Change();
    void txtSearchRadID2_Change();
    void txtResidentID_Change();
    void txtSearchRadID_KeyDown(int &KeyCode, int Shift);
    void txtResidentID_LostFocus();
    void txtExams_KeyPress(int &KeyAscii);
    void dtSearchStartDate_Validate();
    void Label4_Click(int Index);
    void LoadSectionBoxes();

    // Hand-over to result entry, e-mail, print, closing.
    void cmdSelectPatient_Click();
    void grdRequest_DblClick();
    void grdRequest_MouseUp(int Button, int Shift, int x, int y);
    void cmdESend_Click();
    void mnuPrintGrid_Click();
    void cmdCancel_Click();
    void Form_KeyDown(int &KeyCode, int Shift);

    // Preferences and the settings panel.
    void regSettings();
    void LoadColumnFlags();
    void LoadColumnChecks();
    void SaveColumnSettings();
    void SetupGridColumns();
    void cmdSettings_Click();
    void cmdOKSettings_Click();
    void lblEmailColor_Click();
    void lblImageAvailColor_Click();
    void optOrderByFieldName_DblClick(int Index);

    // Window variables.
    QString strSelectAll = QStringLiteral("C");
    bool regEnableEmailColorCoding = false;
    bool regEnableWithImageColorCoding = false;
    QString strcolor;
    QString strImagecolor;
    bool blnQryOngoing = false;
    // The column flags, in the order of the column keys (kColumnKeys).
    std::array<bool, 15> columnFlags{};

    // Filters.
    QLabel *lblExams = nullptr;
    QLabel *lblResident = nullptr;
    QLabel *lblShowBy = nullptr;
    QLabel *lblReportBody = nullptr;
    QLabel *lblModality = nullptr;
    QLabel *lblDateRange = nullptr;
    forms::ControlArray<QLabel>
        Label4; // 0 patient, 1 co-radiologist, 2 radiologist, 3 hosp, 4 accession
    forms::TextBox *txtSearch = nullptr;
    forms::TextBox *txtHospNum = nullptr;
    forms::TextBox *txtAccession = nullptr;
    forms::TextBox *txtSearchRadID = nullptr;
    forms::TextBox *txtSearchRadiologistName = nullptr;
    QPushButton *cmdSearchDoctor = nullptr;
    forms::TextBox *txtSearchRadID2 = nullptr;
    forms::TextBox *txtSearchRadiologistName2 = nullptr;
    QPushButton *cmdSearchDoctor3 = nullptr;
    forms::TextBox *txtResidentID = nullptr;
    forms::TextBox *txtResident = nullptr;
    QPushButton *cmdSearchDoctor2 = nullptr;
    forms::TextBox *txtExams = nullptr;
    forms::CheckBox *chkExamCode = nullptr;
    forms::TextBox *txtReportBody = nullptr;
    QGroupBox *Frame4 = nullptr;
    forms::CheckBox *chkStatExams = nullptr;
    forms::CheckBox *chkRoutine = nullptr;
    QWidget *picDept = nullptr;
    forms::ControlArray<forms::CheckBox> chkRevenues;
    QGroupBox *Frame5 = nullptr;
    QGroupBox *fraDates = nullptr;
    QPushButton *CmdToday = nullptr;
    QPushButton *cmdYesterday = nullptr;
    forms::DatePicker *dtSearchStartDate = nullptr;
    forms::DatePicker *dtSearchEndDate = nullptr;
    forms::CheckBox *chkAllDates = nullptr;
    forms::TextBox *txtTransactionDate = nullptr;
    QGroupBox *Frame1 = nullptr;
    forms::CheckBox *chkAllExams = nullptr;
    forms::CheckBox *optPending = nullptr;
    QGroupBox *fraExams = nullptr;
    forms::CheckBox *optDrafts = nullptr;
    forms::CheckBox *optVerified = nullptr;
    forms::CheckBox *optReleased = nullptr;
    forms::CheckBox *optCancelled = nullptr;
    forms::CheckBox *optOngoingExam = nullptr;
    QLabel *Shape4 = nullptr;
    forms::TextBox *txtStatus = nullptr;
    forms::TextBox *txtReportTitle = nullptr;

    // Commands and list.
    QGroupBox *Frame2 = nullptr;
    forms::CheckBox *chkMyPatient = nullptr;
    QPushButton *cmdPrintGrid = nullptr;
    forms::CheckBox *chkForEmail = nullptr;
    QPushButton *cmdESend = nullptr;
    QPushButton *cmdSettings = nullptr;
    forms::CheckBox *chkPEME = nullptr;
    QPushButton *cmdSearchPatients = nullptr;
    QPushButton *cmdSelectPatient = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdStop = nullptr;
    forms::FlexGrid *grdRequest = nullptr;
    forms::Menu *mnuFile = nullptr;
    forms::Menu *mnuPrintGrid = nullptr;

    // Settings panel.
    QFrame *fraMonitoringSettings = nullptr;
    forms::CheckBox *chkPatientListAutoSearch = nullptr;
    forms::CheckBox *chkImageAvail = nullptr;
    QLabel *lblImageAvailColor = nullptr;
    forms::CheckBox *chkEmail = nullptr;
    QLabel *lblEmailColor = nullptr;
    QGroupBox *fraColumn = nullptr;
    // The column boxes in the order of the column keys, then CheckByInterpretation.
    std::array<forms::CheckBox *, 15> columnBoxes{};
    forms::OptionButton *mnuSelectAll = nullptr;
    forms::OptionButton *mnuTop100 = nullptr;
    forms::OptionButton *mnuTop200 = nullptr;
    forms::ControlArray<forms::OptionButton> optOrderByFieldName;
    forms::ControlArray<forms::OptionButton> optOrderBy;
    forms::CheckBox *CheckByInterpretation = nullptr;
    forms::CheckBox *CheckByExam = nullptr;
    forms::CheckBox *mnuGrouping = nullptr;
    forms::CheckBox *mnuHospNum = nullptr;
    forms::CheckBox *mnuResidentDoctor = nullptr;
    forms::CheckBox *mnuAccession = nullptr;
    QPushButton *cmdOKSettings = nullptr;
    forms::CommonDialog *CommonDialog1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    QWidget *buildFilterPanel();
    QWidget *buildDatePanel();
    QWidget *buildStatusPanel();
    QGroupBox *buildCommandPanel();
    QFrame *buildSettingsPanel();
    void connectHandlers();
    void setBusy(bool busy);
    void fillGrid(const worklist::Statement &st, const QDate &today);
    void setDay(int daysBack);
    void paintSample(QLabel *label, qint64 color);
    bool takeOverOngoing(db::Connection &c, const QString &requestNum, const QString &hospNum);
    bool m_statusCodeBoxes = false;
    // The result windows this list opened (gone ones are null).
    QList<QPointer<forms::Form>> m_resultWindows;
};

// The title of the worklist's messages.
QString worklistMessageTitle();
