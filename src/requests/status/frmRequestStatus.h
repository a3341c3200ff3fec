// frmRequestStatus: the request status monitor ("Request Status"). The current
// section's requests of a date range with their derived status as row colours;
// the patient header of the selected request; panels for procedure times, case
// numbers, the imaging reason and the request-form diagnosis; reprints of the
// request form and the charge slip.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

// Declares a window driven by one list. A search fills the grid, and the selected row then
// supplies the patient header, the kept request values and the commands, which either print or
// open a panel over the list. Each panel that writes for a request keeps a copy of the identifiers
// it was opened with, so its save does not depend on the grid's present row. The control pointers
// are null until the private builders have run, so code that touches a control has to come after
// them.
class QColor;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace forms {
class CheckBox;
class DatePicker;
class FlexGrid;
class Menu;
class OptionButton;
class TextBox;
} // namespace forms

// The controls are plain pointers to widgets created with a Qt parent inside this window. Qt
// deletes them together with that parent, so the class must not delete them itself, and a pointer
// must not be kept beyond the life of the form.
class frmRequestStatus : public forms::Form
{
    Q_OBJECT
public:
    explicit frmRequestStatus(QWidget *parent = nullptr);
    ~frmRequestStatus() override;

    void Form_Load() override;
    // Cancel comes in by reference, so the override can write an answer back to its caller.
    void Form_Unload(int &Cancel) override;

    // The search.
    void SearchRequests();
    void Command1_Click();
    void CmdToday_Click();
    void cmdYesterday_Click();
    void chkAllDates_Click();
    // KeyAscii is a reference: a value assigned here reaches the caller. The Shift argument of the
    // KeyDown handler is a plain copy, so changing it has no effect outside.
    void txtSearch_KeyPress(int &KeyAscii);
    void txtSearch_KeyDown(int &KeyCode, int Shift);
    void optDepartment_Click(int Index);
    void cmdClose_Click();

    // The selected row: header, kept values, command states, popup menu, sort.
    void grdRequest_Click();
    void grdRequest_RowColChange();
    void grdRequest_MouseDown(int Button, int Shift, int x, int y);
    void grdRequest_MouseUp(int Button, int Shift, int x, int y);
    void grdRequest_DblClick();

    // Procedure times.
    void CmdTime_Click();
    void mnuDateandTime_Click();
    void cmdStart_Click();
    void cmdEnd_Click();
    void cmdOk_Click();
    void cmdCancel_Click();
    void SaveProcedureExam(qint16 flag);

    // Case numbers.
    void cmdSave_Click();
    void cmdExit_Click();

    // The imaging reason and the additional diagnosis.
    void cmdEditWOResult_Click();
    void LoadRequestReason();
    void lblUpdateWoResult_Click();
    void lblCancelNoResult_Click();
    void lblOpenAddInfo_Click();
    void LoadAdditionalInfo();
    void lblCloseAddInfo_Click();
    void Label12_Click();

    // Printing.
    void cmdPrint_Click();
    void mnuRequestFormPrinting_Click();
    void mnuChargeslipPrinting_Click();
    void PrintChargeSlip();
    void PrintRequestFormBAXU(const QString &refNum, const QString &itemID);

    // Kept values of the selected request (clicks and arrow keys alike).
    QString SelectedRefNum;
    QString SelectedItemID;
    QString PrintRefNum;
    QString TimeEntryRequestNum;

    // Search band.
    QFrame *fraBGSearchFields = nullptr;
    QFrame *fraSearchFields = nullptr;
    QLabel *lblTitle = nullptr;
    // An array and not single members: one click handler serves the whole group and learns from
    // its Index argument which button was used.
    forms::ControlArray<forms::OptionButton> optDepartment;
    QGroupBox *Frame2 = nullptr;
    QPushButton *Command1 = nullptr;
    QGroupBox *Frame3 = nullptr;
    forms::DatePicker *dtStartDate = nullptr;
    forms::DatePicker *DTEndDate = nullptr;
    forms::TextBox *txtSearch = nullptr;
    QPushButton *cmdYesterday = nullptr;
    QPushButton *CmdToday = nullptr;
    forms::CheckBox *chkAllDates = nullptr;

    // The list and its popup menu.
    forms::FlexGrid *grdRequest = nullptr;
    forms::Menu *mnuFile = nullptr;
    forms::Menu *mnuRequestFormPrinting = nullptr;
    forms::Menu *mnuChargeslipPrinting = nullptr;
    forms::Menu *mnuDateandTime = nullptr;
    forms::Menu *MnuEditWOResult = nullptr;

    // Patient header.
    QFrame *frmICD = nullptr;
    QLabel *lblPatientName = nullptr;
    QLabel *lblAdmNo = nullptr;
    QLabel *lblHospnum = nullptr;
    QLabel *lblRoom = nullptr;
    QLabel *lblProcedure = nullptr;
    forms::TextBox *txtBdate = nullptr;
    QLabel *lblAge = nullptr;
    QLabel *lblGender = nullptr;
    QLabel *lblRequestNum = nullptr;
    QLabel *lblDoctor = nullptr;
    // A push button in spite of its prefix, so it has a clicked signal and can be disabled like
    // the other commands. The same holds for lblUpdateWoResult, lblCancelNoResult, lblCloseAddInfo
    // and Label12.
    QPushButton *lblOpenAddInfo = nullptr;

    // Bottom band.
    QFrame *fraBottom = nullptr;
    QPushButton *cmdEditWOResult = nullptr;
    QPushButton *cmdClose = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *CmdTime = nullptr;

    // Procedure-time panel.
    QFrame *frmDatetime = nullptr;
    forms::TextBox *txtPname = nullptr;
    forms::TextBox *txtIdNum = nullptr;
    forms::TextBox *txtRef = nullptr;
    forms::TextBox *txtProc = nullptr;
    forms::DatePicker *dtBeginDate = nullptr;
    forms::DatePicker *dtBeginTime = nullptr;
    forms::DatePicker *dtReportDate = nullptr;
    forms::DatePicker *dtReportTime = nullptr;
    QLabel *Label30 = nullptr;
    forms::TextBox *txtStatus = nullptr;
    QPushButton *cmdStart = nullptr;
    QPushButton *cmdEnd = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;

    // Case-number panel.
    QFrame *frmPInfo = nullptr;
    forms::TextBox *txtPatName = nullptr;
    forms::TextBox *txtIdNumB = nullptr;
    forms::TextBox *txtRefNumB = nullptr;
    // The layout puts this box beside the caption "Procedure"; the box captioned "Refnum" is
    // txtRefNumB. Check the caption before filling either of them.
    forms::TextBox *txtRefNumberB = nullptr;
    forms::TextBox *txtCaseNum = nullptr;
    forms::TextBox *txtPeriod = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdExit = nullptr;

    // Imaging-reason panel.
    QFrame *fraNoResult = nullptr;
    forms::TextBox *txtPatientName = nullptr;
    forms::TextBox *txtAdmNum = nullptr;
    forms::TextBox *txtHospNum = nullptr;
    forms::TextBox *txtProcedure = nullptr;
    forms::TextBox *txtRoom = nullptr;
    forms::TextBox *txtRefNum = nullptr;
    forms::TextBox *txtImaginReason = nullptr;
    // The caption has a member of its own, unlike the captions of the panel's other boxes, so it
    // can be shown, hidden or changed together with txtCancelReason.
    QLabel *lblcancelreason = nullptr;
    forms::TextBox *txtCancelReason = nullptr;
    QPushButton *lblUpdateWoResult = nullptr;
    QPushButton *lblCancelNoResult = nullptr;

    // Additional-diagnosis panel.
    QFrame *frmAddInfo = nullptr;
    QLabel *Label10 = nullptr;
    forms::TextBox *txtParticular = nullptr;
    forms::TextBox *txtPrecaution = nullptr;
    forms::TextBox *txtRelevant = nullptr;
    forms::TextBox *txtMedia = nullptr;
    forms::TextBox *txtCreatinine = nullptr;
    forms::TextBox *txtEKG = nullptr;
    forms::TextBox *txtOximeter = nullptr;
    forms::TextBox *txtContactNum = nullptr;
    // Captioned "Update" on the panel, although the name speaks of closing.
    QPushButton *lblCloseAddInfo = nullptr;
    QPushButton *Label12 = nullptr;

private:
    // The request a panel was opened for: its updates go there, whatever row is
    // selected meanwhile.
    struct PanelTarget
    {
        // The members are strings held by value, so a target is a snapshot: later changes to the
        // grid do not reach it. A target that has not been filled yet holds null strings.
        QString requestNum;
        QString hospNum;
        QString idNum;
        QString refNum;
        QString itemCode;
        QString revenueID;
        QString sectionForm;
        QString gtype;
    };

    // Calls the band, panel and menu builders, which give the control pointers their values.
    // Connecting signals or filling controls before this has run would work on null pointers.
    void buildLayout();
    // The band builders set their own frame member and also return it for the main layout. The
    // panel builders return a frame that buildLayout stores in its member.
    QFrame *buildSearchBand();
    QFrame *buildHeader();
    QFrame *buildBottom();
    QFrame *buildTimePanel();
    QFrame *buildCasePanel();
    QFrame *buildReasonPanel();
    QFrame *buildAddInfoPanel();
    void buildMenu();
    void connectHandlers();

    QString cell(int col) const;
    QString cell(int row, int col) const;
    PanelTarget targetOfCurrentRow() const;
    void fillHeader(int row);
    void clearHeader();
    void applyRowRules(int row);
    // Takes the lines by value, so the method can sort or alter its list without changing the
    // caller's.
    void fillGrid(QList<QStringList> lines);
    void paintRow(int row, const QColor &color);
    void paintRows();
    void setColumnWidths();
    // The panels belong to no layout, so nothing sizes or moves them automatically; their geometry
    // has to be set in code.
    void placeOverGrid(QFrame *panel);
    void setDay(int daysBack);
    void loadProcedureTimes();
    void showRequestForm();

    bool m_caseNumbers = false;
    PanelTarget m_timeTarget;
    PanelTarget m_caseTarget;
    PanelTarget m_reasonTarget;
    // Where the other three panels keep a whole PanelTarget, this one keeps a single hospital
    // number, with no request number beside it.
    QString m_addInfoHospNum;
};
