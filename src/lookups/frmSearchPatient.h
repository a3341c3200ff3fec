// frmSearchPatient: finds one in-patient or out-patient by admission number and
// shows the name and numbers; a number that gives no single patient opens the
// in-patient list.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace forms {
class ComboBox;
class TextBox;
} // namespace forms

class frmSearchPatient : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(bool SearchNow READ SearchNow WRITE setSearchNow)
public:
    explicit frmSearchPatient(QWidget *parent = nullptr);

    bool SearchNow() const { return m_searchNow; }
    void setSearchNow(bool on) { m_searchNow = on; }

    void Form_Load() override;
    void cmbPatientCode_KeyPress(int &KeyAscii);
    void txtIDNum_KeyPress(int &KeyAscii);
    void cmdFind_Click();
    void cmdClose_Click();

    QGroupBox *fraSearch = nullptr;
    forms::ControlArray<QLabel> lblLabel;
    forms::ComboBox *cmbPatientCode = nullptr;
    forms::TextBox *txtIDNum = nullptr;
    QPushButton *cmdFind = nullptr;
    forms::TextBox *txtHospNum = nullptr;
    forms::TextBox *txtPatientName = nullptr;
    QPushButton *cmdView = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void buildLayout();
    void focusNumber();
    void findAfterEnter();

    bool m_searchNow = false;
};
