// frmFileNumbers: the file numbers the current section has issued, read only:
// the last number used and the list by one of four display types.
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

class frmFileNumbers : public forms::Form
{
    Q_OBJECT
public:
    explicit frmFileNumbers(QWidget *parent = nullptr);

    void Form_Load() override;
    void LoadFileNumbers();
    void cmbDisplay_Click();
    void txtSearch_KeyPress(int &KeyAscii);
    void cmdClose_Click();

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *lblLastNumber = nullptr;
    forms::ComboBox *cmbDisplay = nullptr;
    forms::TextBox *txtSearch = nullptr;
    forms::FlexGrid *grdTable = nullptr;
    QPushButton *cmdClose = nullptr;
};
