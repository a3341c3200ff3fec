// frmLedger: "Patient's Ledger". The user picks a patient and produces the
// section ledger of the admission (the ledger procedure prepares its rows, the
// department-ledger report shows them in a modeless viewer and the window
// closes) or, with "Include &Payment", the statement of account by department
// in a modal viewer over the window.
#pragma once

#include "accounts/PatientAccountPanel.h"

class QLabel;
class QPushButton;

namespace forms {
class CheckBox;
class OptionButton;
class TextBox;
} // namespace forms

class frmLedger : public accounts::PatientAccountWindow
{
    Q_OBJECT
public:
    explicit frmLedger(QWidget *parent = nullptr);

    void Form_Load() override;
    void optDepartment_Click(int Index);
    void cmdSearch_Click();
    void txtSearch_KeyPress(int &KeyAscii);
    void cmdView_Click();
    void cmdClose_Click();

    // The account header of the patient in the boxes: name, company, room and
    // its rate.
    void loadPatientDetails();

    forms::CheckBox *chkPayment = nullptr;
    QPushButton *cmdView = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void PrintStatementOfAccount();
    void PrintLedger();
};
