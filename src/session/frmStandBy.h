// frmStandBy: the stand-by window of the manual lock. The user unlocks by
// signing in again, signs in as someone else, or ends the program.
#pragma once

#include "platform/forms/Form.h"

#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;

class frmStandBy : public forms::Form
{
    Q_OBJECT
public:
    explicit frmStandBy(QWidget *parent = nullptr);

    // What the buttons do on the main window: its log-off and sign-in, and its
    // immediate end of the program.
    std::function<void()> logout;
    std::function<void()> exitProgram;

    void Form_Load() override;
    void cmdOK_Click();
    void cmdChangeUser_Click();
    void cmdExit_Click();

    QGroupBox *Frame1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblUser = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdChangeUser = nullptr;
    QPushButton *cmdExit = nullptr;
};
