// frmChangeTitle: a radiologist's title (Position) and extension name (Title).
#pragma once

#include "platform/forms/Form.h"

class QPushButton;

namespace forms {
class TextBox;
}

class frmChangeTitle : public forms::Form
{
    Q_OBJECT
public:
    explicit frmChangeTitle(QWidget *parent = nullptr);

    void Form_Load() override;
    void txtDoctorID_KeyPress(int &KeyAscii);
    void cmdDoctor_Click();
    void cmbSave_Click();

    forms::TextBox *txtDoctorID = nullptr;
    QPushButton *cmdDoctor = nullptr;
    forms::TextBox *txtDoctor = nullptr;
    forms::TextBox *txtTitle = nullptr;
    forms::TextBox *Text1 = nullptr;
    QPushButton *cmbSave = nullptr;

private:
    void buildLayout();

    // The doctor the last look-up found, and his texts as it showed them: Save
    // writes to this doctor, whatever code has been typed since.
    QString m_doctorID;
    QString m_previousTitle;
    QString m_previousExtension;
};
