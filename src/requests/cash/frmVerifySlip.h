// frmVerifySlip: looks a charge slip up by its number and lists what it holds,
// so a clerk can see whether the slip exists. Writes nothing; with the
// sections handled together its department buttons switch the current
// section of the whole program.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

class QFrame;
class QLabel;
class QPushButton;

namespace forms {
class FlexGrid;
class OptionButton;
class TextBox;
} // namespace forms

class frmVerifySlip : public forms::Form
{
    Q_OBJECT
public:
    explicit frmVerifySlip(QWidget *parent = nullptr);

    void Form_Load() override;
    void optDepartment_Click(int Index);
    void txtRefNum_KeyPress(int &KeyAscii);
    void cmdSearch_Click();
    void cmdReset_Click();
    void cmdClose_Click();

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    forms::ControlArray<forms::OptionButton> optDepartment;
    forms::TextBox *txtRefNum = nullptr;
    QPushButton *cmdSearch = nullptr;
    forms::FlexGrid *grdSlip = nullptr;
    QPushButton *cmdReset = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void buildLayout();
    void showEmptyList();
    void setColumnWidths();
};
