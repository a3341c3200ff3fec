// frmChargeSlip: the entry of a charge-slip number from the clerk's printed
// slip. It insists on a number: only a save or the image button closes it. The
// caller reads the recorded number from gLastSlipNumber afterwards.
#pragma once

#include "platform/forms/Form.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace forms {
class TextBox;
}

class frmChargeSlip : public forms::Form
{
    Q_OBJECT
public:
    explicit frmChargeSlip(QWidget *parent = nullptr);

    void Form_Load() override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;
    void txtNewCSlip_KeyPress(int &KeyAscii);
    void cmdSave_Click();
    void cmdClose_Click();
    void imgControl_MouseDown();
    void imgControl_MouseUp();
    void imgControl_Click();

    // The picture the image button shows: 1, or 2 while it is held down.
    int imgControlPicture() const { return m_picture; }

    forms::TextBox *txtNewCSlip = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;
    QToolButton *imgControl = nullptr;

private:
    void buildLayout();
    void showPicture(int picture);
    bool IsChargeSlipFree(const QString &number);

    int m_picture = 1;
};
