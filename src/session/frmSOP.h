// frmSOP: "Search Standard Operating Procedure". The current section's SOPs,
// narrowed while the user types; the chosen one opens in frmSOPDetails.
#pragma once

#include "platform/forms/Form.h"

class QPushButton;

namespace forms {
class FlexGrid;
class TextBox;
} // namespace forms

class frmSOP : public forms::Form
{
    Q_OBJECT
public:
    explicit frmSOP(QWidget *parent = nullptr);

    void Form_Load() override;
    // Reloads the list from the search text.
    void Load_SOP();
    void txtSearch_Change();
    void txtSearch_KeyDown(int &KeyCode, int Shift);
    void grid1_DblClick();
    void grid1_KeyDown(int &KeyCode, int Shift);
    void cmdSelect_Click();
    void cmdClose_Click();

    forms::TextBox *txtSearch = nullptr;
    forms::FlexGrid *grid1 = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void prepareList();
};
