// frmReprint: "Charge and Request Slip Duplicate". Finds a patient, lists the
// patient's charges in the current section and prints a duplicate of the
// charge slip or of the request form of one charge. Shown modeless; it writes
// nothing but the activity trail.
#pragma once

#include "accounts/PatientAccountPanel.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace forms {
class FlexGrid;
class OptionButton;
class TextBox;
} // namespace forms

class frmReprint : public accounts::PatientAccountWindow
{
    Q_OBJECT
public:
    explicit frmReprint(QWidget *parent = nullptr);

    void Form_Load() override;
    void Form_Unload(int &Cancel) override;
    void optDepartment_Click(int Index);
    void cmdSearch_Click();
    void txtSearch_KeyPress(int &KeyAscii);
    void cmdViewCharges_Click();
    void grdTable_RowColChange();
    void grdTable_MouseUp(int Button, int Shift, int x, int y);
    void cmdPrint_Click();
    void cmdRequestForm_Click();

    // The account header of the patient in the boxes: name, company and room.
    void loadPatientDetails();

    // Columns of the charges list.
    static constexpr int kRefNum = 1;
    static constexpr int kDate = 2;
    static constexpr int kCode = 3;
    static constexpr int kDescription = 4;
    static constexpr int kQuantity = 5;
    static constexpr int kAmount = 6;
    static constexpr int kEncoder = 7;
    static constexpr int kColumns = 8;

    // What was printed last: the slip of the charge slip, the item of the
    // request form.
    QString LastSlip;
    QString LastItemID;

    QLabel *Label4 = nullptr;
    QPushButton *cmdViewCharges = nullptr;
    QGroupBox *Frame2 = nullptr;
    forms::FlexGrid *grdTable = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdRequestForm = nullptr;

private:
    void LoadCharges();
    void setHeadings();
};
