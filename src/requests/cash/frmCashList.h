// frmCashList: the paid cash lines of the current section type; a picked line
// opens the cash patient listing for its patient and receipt.
#pragma once

#include "platform/forms/Form.h"

class QLabel;
class QPushButton;

namespace forms {
class FlexGrid;
class TextBox;
} // namespace forms

class frmCashList : public forms::Form
{
    Q_OBJECT
public:
    explicit frmCashList(QWidget *parent = nullptr);

    void Form_Load() override;
    void Form_Unload(int &Cancel) override;

    void cmdSearch_Click();
    void txtSearch_KeyPress(int &KeyAscii);
    void txtSearch_KeyDown(int &KeyCode, int Shift);
    void grdResult_DblClick();
    void grdResult_KeyPress(int &KeyAscii);
    void cmdClose_Click();

    forms::TextBox *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    forms::FlexGrid *grdResult = nullptr;
    QPushButton *cmdClose = nullptr;
    QLabel *Label3 = nullptr;

private:
    void pick();
    QString cell(int col) const;
};
