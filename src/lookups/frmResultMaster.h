// frmResultMaster: the patients with results in the current section, searched
// by admission number, last name, hospital number or file number; Select hands
// back the patient's hospital number and name.
#pragma once

#include "platform/forms/Form.h"

class QFrame;
class QLabel;
class QPushButton;

namespace forms {
class ComboBox;
class FlexGrid;
class TextBox;
} // namespace forms

class frmResultMaster : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(QString ResultCode READ ResultCode)
    Q_PROPERTY(QString RecordName READ RecordName)
    Q_PROPERTY(bool Valid READ Valid)
public:
    explicit frmResultMaster(QWidget *parent = nullptr);

    QString ResultCode() const { return m_resultCode; }
    // "Last, First Middle" of the last Select; kept from one opening to the next
    // until the next Select.
    QString RecordName() const;
    bool Valid() const { return m_valid; }

    void Form_Load() override;
    void Form_Activate() override;
    void LoadPatientList();
    void txtSearch_KeyPress(int &KeyAscii);
    void txtSearch_KeyDown(int &KeyCode, int Shift);
    void grdTable_DblClick();
    void grdTable_KeyPress(int &KeyAscii);
    void cmdSelect_Click();
    void cmdClose_Click();

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *lblSearch = nullptr;
    forms::ComboBox *cmbSearch = nullptr;
    forms::TextBox *txtSearch = nullptr;
    forms::FlexGrid *grdTable = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void setColumnWidths(std::initializer_list<int> widths);

    QString m_resultCode;
    bool m_valid = false;
};
