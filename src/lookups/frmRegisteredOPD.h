// frmRegisteredOPD: the list of registered out-patients of the out-patient
// look-up, searched by last name or admission number, current registrations
// or all; picking tells the user of the patient's unpaid old accounts.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace forms {
class CheckBox;
class ComboBox;
class FlexGrid;
class TextBox;
} // namespace forms

class frmRegisteredOPD : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(QString PatientRecord READ PatientRecord WRITE setPatientRecord)
    Q_PROPERTY(bool Valid READ Valid)
    Q_PROPERTY(QString ResultCode READ ResultCode)
public:
    explicit frmRegisteredOPD(QWidget *parent = nullptr);

    // Input: the text searched first.
    QString PatientRecord() const { return m_patientRecord; }
    void setPatientRecord(const QString &text) { m_patientRecord = text; }
    // Output: Valid after Select; ResultCode the picked admission number.
    bool Valid() const { return m_valid; }
    QString ResultCode() const { return m_resultCode; }

    void Form_Load() override;
    void Form_Activate() override;

    void LoadPatientList();
    void FormatGrid();
    void cmdSelect_Click();
    void cmdClose_Click();
    void chkCurrent_Click();
    void txtSearch_KeyPress(int &KeyAscii);
    void txtSearch_KeyDown(int &KeyCode, int Shift);
    void grdTable_DblClick();
    void grdTable_KeyPress(int &KeyAscii);

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    forms::ControlArray<QLabel> lblLabel;
    forms::ComboBox *cmbSearch = nullptr;
    forms::TextBox *txtSearch = nullptr;
    QGroupBox *Frame1 = nullptr;
    forms::CheckBox *chkCurrent = nullptr;
    forms::FlexGrid *grdTable = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    QString m_patientRecord;
    bool m_valid = false;
    QString m_resultCode;
};
