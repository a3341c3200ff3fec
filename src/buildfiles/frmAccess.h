// frmAccess, "ENTER PASSWORD :": the hospital's build password in front of the
// turn-around-time build. One try per showing: Enter closes the gate whether
// the password was right or not, and the caller reads CanAccess.
#pragma once

#include "platform/forms/Form.h"

class QGroupBox;

namespace forms {
class TextBox;
}

class frmAccess : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(bool CanAccess READ CanAccess)
public:
    explicit frmAccess(QWidget *parent = nullptr);

    void Form_Load() override;
    void txtPassword_KeyPress(int &KeyAscii);

    bool CanAccess() const { return m_canAccess; }

    QGroupBox *Frame1 = nullptr;
    forms::TextBox *txtPassword = nullptr;

private:
    bool m_canAccess = false;
};
