// frmNursingRequest: the department's board of pending ward requests. It lists
// what the wards and the out-patient desk sent to a section, shows the selected
// request's details, hands it to in-patient or out-patient request entry,
// revokes it, takes a credit memo over, and prints the request form and the
// pending list. The layout is in frmNursingRequest_layout.cpp.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

#include <QStringList>

#include <optional>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace forms {
class FlexGrid;
class OptionButton;
class TextBox;
} // namespace forms

class frmNursingRequest : public forms::Form
{
    Q_OBJECT
public:
    explicit frmNursingRequest(QWidget *parent = nullptr);

    // The list's columns, by the position the board reads them at.
    enum Column {
        colHospNum = 1,
        colIdNum = 2,
        colLastName = 3,
        colFirstName = 4,
        colMiddleName = 5,
        colItemID = 6,
        colProcedure = 7,
        colRequestDate = 9,
        colHouse = 10,
        colBarangay = 11,
        colTown = 12,
        colSex = 13,
        colCivil = 14,
        colBirthDate = 15,
        colAge = 16,
        colAdmDate = 17,
        colRoom = 18,
        colDoctorID = 19,
        colDoctorName = 20,
        colRemarks = 22,
        colRequestNum = 24,
        colNurse = 25,
        colShown = 26,
        colStation = 28,
        colStat = 30,
        colFileNum = 32,
        colERNum = 33,
        colPrinted = 34,
    };

    // Frame.
    void Form_Load() override;
    void Form_Unload(int &Cancel) override;
    void optDepartment_Click(int Index);
    void cmdClose_Click();

    // The list (Part of the board's window): loading, colours, search, sort.
    void LoadPendingRequests();
    void ChangeColorPrintedStatus();
    void SortByColumn(int col);
    void cmdFind_Click();
    void txtName_KeyPress(int &KeyAscii);
    void txtName_GotFocus();
    void txtName_LostFocus();
    void grdRequest_MouseUp(int Button, int Shift, int x, int y);
    void cmdPrintPending_Click();

    // The selected request and its details panel.
    void grdRequest_Click();
    void grdRequest_KeyDown(int &KeyCode, int Shift);
    // The selected request's row as the list showed it when it was selected;
    // none until a data row is selected, and after a reload that no longer
    // lists it.
    const std::optional<QStringList> &selectedRequest() const { return m_selected; }

    // The hand-off to request entry.
    void cmdProcess_Click();
    void grdRequest_DblClick();
    void cmdOK_Click();
    void lblUpdateWoResult_Click();

    // The request actions.
    void cmdCancelRequest_Click();
    void CmdAccept_Click();
    void cmdPrint_Click();

    // Band, search and options.
    QWidget *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QGroupBox *fraOptions = nullptr;
    forms::ControlArray<forms::OptionButton> optDepartment;
    QGroupBox *Frame2 = nullptr;
    QLabel *Label13 = nullptr;
    QFrame *Shape1 = nullptr;
    forms::TextBox *txtName = nullptr;
    QPushButton *cmdFind = nullptr;
    QPushButton *cmdStop = nullptr;
    QLabel *Label3 = nullptr;
    // The list.
    forms::FlexGrid *grdRequest = nullptr;
    // Commands and legend.
    QGroupBox *fraCommands = nullptr;
    QPushButton *cmdCancelRequest = nullptr;
    QPushButton *cmdPrintPending = nullptr;
    QPushButton *CmdAccept = nullptr;
    QPushButton *cmdProcess = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;
    QLabel *lblConfined = nullptr;
    QLabel *lblStat = nullptr;
    QLabel *lblPrinted = nullptr;
    // The details panel "PATIENT INFORMATION".
    QGroupBox *frmICD = nullptr;
    QLabel *lblPatientName = nullptr;
    QLabel *lblAdmNo = nullptr;
    QLabel *lblERNum = nullptr;
    QLabel *lblHospnum = nullptr;
    QLabel *lblRequestNum = nullptr;
    QLabel *lblFileNum = nullptr;
    QLabel *lblRoom = nullptr;
    QLabel *txtBdate = nullptr;
    QLabel *lblAge = nullptr;
    QLabel *lblGender = nullptr;
    QLabel *lblProcedure = nullptr;
    QLabel *txtRequestDate = nullptr;
    QLabel *lblRemarks = nullptr;
    QLabel *txtPxClassification = nullptr;
    QLabel *lblReasonRequest = nullptr;
    QLabel *lblChiefComplaint = nullptr;
    QLabel *lblBriefHistory = nullptr;
    QLabel *lblItemID = nullptr;
    // The missing-reason message.
    QGroupBox *fraMsg = nullptr;
    QLabel *lblMsg = nullptr;
    QPushButton *cmdOK = nullptr;
    // The chief-complaint panel no command shows.
    QGroupBox *fraBriefHistory = nullptr;
    forms::TextBox *txtDiagnosis = nullptr;
    forms::TextBox *txtComplaint = nullptr;
    QPushButton *lblUpdateWoResult = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void setListWidths();
    void showEmptyList();
    void buildLayout();
    QWidget *buildBand();
    QWidget *buildCommands();
    QGroupBox *buildDetails();
    void buildHiddenPanels();
    void connectEvents();
    void openBoard(bool chooseSection);
    void selectRow(int row);
    void fillDetails();
    void clearDetails();
    void handOff();
    void handToEntry(bool inPatient);
    QString selected(int col) const;
    void PrintConsultationRequestForm(const QString &requestNum);

    std::optional<QStringList> m_selected;
};
