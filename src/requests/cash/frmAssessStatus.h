// frmAssessStatus: the cash-assessment lines of the current section for a
// patient, each with its status (awaiting payment, paid, revoked, cancelled or
// expired); reprints an assessment's charge slip, revokes an unpaid
// assessment, and prints the section's list of the day.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

class QFrame;
class QLabel;
class QPushButton;

namespace forms {
class CheckBox;
class FlexGrid;
class Menu;
class OptionButton;
class TextBox;
} // namespace forms

class frmAssessStatus : public forms::Form
{
    Q_OBJECT
public:
    explicit frmAssessStatus(QWidget *parent = nullptr);

    static inline const QString kTitle = forms::systemTitle();
    static inline const QString kHeading = QStringLiteral("Patient`s Assessment Status ");

    void Form_Load() override;
    void optDepartment_Click(int Index);
    void txtLastname_KeyPress(int &KeyAscii);
    void chkShowPrevious_Click();
    void grdTable_MouseUp(int Button, int Shift, int x, int y);
    void cmdReprint_Click();
    void cmdRevoke_Click();
    void cmdClose_Click();
    void MnuPrintList_Click();

    void LoadList();
    void ColorRows();
    bool CanRevokeAssessment(const QString &assessmentNum);
    // The assessment slip of an assessment, shown in the viewer, never printed
    // directly; whose it is comes from the assessment's own lines.
    void PrintAssessmentSlip(const QString &assessmentNum);

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    forms::ControlArray<forms::OptionButton> optDepartment;
    forms::TextBox *txtLastname = nullptr;
    forms::OptionButton *optLastName = nullptr;
    forms::OptionButton *optHospNum = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    forms::CheckBox *chkShowPrevious = nullptr;
    forms::FlexGrid *grdTable = nullptr;
    forms::ControlArray<QLabel> lblLabel;
    QPushButton *cmdReprint = nullptr;
    QPushButton *cmdRevoke = nullptr;
    QPushButton *cmdClose = nullptr;
    forms::Menu *mnuReport = nullptr;
    forms::Menu *MnuPrintList = nullptr;

private:
    void buildLayout();
    void initialGrid();
    void setColumnWidths();
};
