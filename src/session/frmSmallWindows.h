// Three small windows that nothing in the program opens: the splash window, the
// window that closes itself after a second, and the e-mail address window.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;
class QTreeWidget;

namespace forms {
class TextBox;
}

class frmSplash : public forms::Form
{
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);
    void Form_Load() override;

    QTreeWidget *MSHFlexGrid1 = nullptr;
    QLabel *Picture1 = nullptr;
    QLabel *lblHospName = nullptr;
    QLabel *lblSystem = nullptr;
    QFrame *Shape1 = nullptr;
};

class frmShow : public forms::Form
{
    Q_OBJECT
public:
    explicit frmShow(QWidget *parent = nullptr);
    void Form_Load() override;
    void Timer1_Timer();

    QTimer *Timer1 = nullptr;
};

class frmEMAIL : public forms::Form
{
    Q_OBJECT
public:
    explicit frmEMAIL(QWidget *parent = nullptr);
    void txtEmailAdd_KeyPress(int Index, int &KeyAscii);

    forms::ControlArray<forms::TextBox> txtEmailAdd;
    QGroupBox *Frame1 = nullptr;
    forms::TextBox *txtEmailChargeSlip = nullptr;
    QPushButton *cmdOkEmailAdds = nullptr;
    QPushButton *cmdCancelOK = nullptr;
};
