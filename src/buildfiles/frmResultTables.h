// frmResultTables: the quantitative result table, with an entry box laid over
// the current cell; what is typed changes the screen only.
#pragma once

#include "platform/forms/Form.h"

namespace forms {
class FlexGrid;
class TextBox;
} // namespace forms

class frmResultTables : public forms::Form
{
    Q_OBJECT
public:
    explicit frmResultTables(QWidget *parent = nullptr);

    void Form_Load() override;
    void grdTable_EnterCell();
    void grdTable_LeaveCell();
    void txtEntry_Change();

    forms::FlexGrid *grdTable = nullptr;
    forms::TextBox *txtEntry = nullptr;
};
