// frmDeletePassword, "Password Verification": somebody proves who they are
// before an action (the professional-fee menus). An employee code and a
// password are checked for the current section; the caller reads whether the
// check passed and who passed it. The signed-in session is never changed.
#pragma once

#include "platform/forms/Form.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace forms {
class TextBox;
}

class frmDeletePassword : public forms::Form
{
    Q_OBJECT
    Q_PROPERTY(bool OKProceed READ OKProceed)
    Q_PROPERTY(QString VerifyID READ VerifyID)
    Q_PROPERTY(QString VerifyName READ VerifyName)
public:
    explicit frmDeletePassword(QWidget *parent = nullptr);

    void Form_Load() override;
    void Form_Activate() override;

    void txtUserID_KeyPress(int &KeyAscii);
    void txtPassword_KeyPress(int &KeyAscii);
    void txtPassword_GotFocus();
    void cmdEnter_Click();

    // The check itself: the password (as typed) against the
    // employee's hash, then whether the employee may vouch in the current
    // section. Sets VerifyName when it passes.
    bool GetPassword(const QString &employeeCode, const QString &password);

    bool OKProceed() const { return m_okProceed; }
    QString VerifyID() const { return m_verifyId; }
    QString VerifyName() const { return m_verifyName; }

    QGroupBox *Frame1 = nullptr;
    QFrame *Shape1 = nullptr;
    QFrame *Shape2 = nullptr;
    QLabel *lblRemarks = nullptr;
    QLabel *Label2 = nullptr;
    forms::TextBox *txtUserID = nullptr;
    forms::TextBox *txtPassword = nullptr;
    QPushButton *cmdEnter = nullptr;

private:
    bool m_okProceed = false;
    QString m_verifyId;
    QString m_verifyName;
};
