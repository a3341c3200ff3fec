// frmDefaultRadio: the default radiologist of the current section.
#pragma once

#include "buildfiles/DoctorMaster.h"
#include "platform/forms/Form.h"

#include <optional>

class QFrame;
class QLabel;
class QPushButton;

namespace forms {
class TextBox;
}

class frmDefaultRadio : public forms::Form
{
    Q_OBJECT
public:
    explicit frmDefaultRadio(QWidget *parent = nullptr);

    void Form_Load() override;
    void txtSname_KeyPress(int &KeyAscii);
    void txtSname_Validate(bool &Cancel);
    void cmdOk_Click();
    void cmdClose_Click();
    void Form_Unload(int &Cancel) override;

    QFrame *Shape2 = nullptr;
    QFrame *Shape1 = nullptr;
    QLabel *Label6 = nullptr;
    forms::TextBox *txtSname = nullptr;
    forms::TextBox *txtFname = nullptr;
    forms::TextBox *txtMname = nullptr;
    forms::TextBox *txtCode = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void buildLayout();
    void showDoctor(const DoctorMaster::DoctorNames &doctor);
    static void note(const QString &text);

    // The doctor the four boxes show: the section's row or the last doctor the
    // look-up chose. Save writes this doctor, never a typed last name.
    std::optional<DoctorMaster::DoctorNames> m_doctor;
};
