// frmTables: the "Create Table" dialog. It asks for the rows, the columns, one
// width for every column and the centring, and leaves them in the table
// dialog's program-wide values (TableCommands.h); it remembers nothing between
// showings.
#pragma once

#include "platform/forms/Form.h"

class QGroupBox;
class QPushButton;

namespace forms {
class CheckBox;
class TextBox;
} // namespace forms

class frmTables : public forms::Form
{
    Q_OBJECT
public:
    explicit frmTables(QWidget *parent = nullptr);

    void Form_Load() override;
    void txtRows_KeyPress(int &KeyAscii);
    void txtCol_KeyPress(int &KeyAscii);
    void txtWidth_KeyPress(int &KeyAscii);
    void txtRows_LostFocus();
    void txtCol_LostFocus();
    void txtWidth_LostFocus();
    void cmdSetWidth_Click();
    void cmdOkay_Click();
    void cmdCancel_Click();

    QGroupBox *Frame1 = nullptr;
    forms::TextBox *txtRows = nullptr;
    forms::TextBox *txtCol = nullptr;
    forms::TextBox *txtWidth = nullptr;
    QPushButton *cmdSetWidth = nullptr;
    forms::CheckBox *chkCenter = nullptr;
    QPushButton *cmdOkay = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void numberKey(int &KeyAscii, QWidget *next);
    bool countInRange(forms::TextBox *box);
    void storeWidths();
};
