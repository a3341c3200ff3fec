// frmReceivableSearch ("Search List"), the way into late charges: the billed
// patients whose number or name starts with a typed text; a patient whose
// account still takes late charges is handed to the late-charge window, which
// it fills and shows. The list stays for the next patient.
#pragma once

#include "platform/forms/Form.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace forms {
class CheckBox;
class ComboBox;
class FlexGrid;
class TextBox;
} // namespace forms

class frmReceivableSearch : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(QString ListCaption MEMBER ListCaption)
    Q_PROPERTY(QString PatientRecord MEMBER PatientRecord)

public:
    explicit frmReceivableSearch(QWidget *parent = nullptr);

    // Set before the window shows: its caption and the first search text.
    QString ListCaption;
    QString PatientRecord;

    void Form_Load() override;
    void Form_Activate() override;
    void txtSearch_KeyPress(int &KeyAscii);
    void txtSearch_KeyDown(int &KeyCode, int Shift);
    void cmdSelect_Click();
    void grdTable_DblClick();
    void cmdClose_Click();

    void InitGrid();
    void SearchPatients();
    void SelectPatient(int row);
    bool IsAccountClosed(const QString &idNum);

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    forms::ComboBox *cmbSearch = nullptr;
    forms::TextBox *txtSearch = nullptr;
    forms::CheckBox *chkCurrent = nullptr;
    forms::FlexGrid *grdTable = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdClose = nullptr;
};
