// frmChangeRequestDoc: changes the requesting doctor of a saved request found
// by its charge slip or O.R. number in a section.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

class QPushButton;

namespace forms {
class OptionButton;
class TextBox;
} // namespace forms

class frmChangeRequestDoc : public forms::Form
{
    Q_OBJECT
public:
    explicit frmChangeRequestDoc(QWidget *parent = nullptr);

    void Form_Load() override;
    void optDepartment_Click(int Index);
    void Text1_Change();
    void cmdSearch_Click();
    void cmdDoctor_Click();
    void cmbSave_Click();

    forms::ControlArray<forms::OptionButton> optDepartment;
    forms::TextBox *Text1 = nullptr;
    QPushButton *cmdSearch = nullptr;
    forms::TextBox *Text2 = nullptr;
    forms::TextBox *Text3 = nullptr;
    forms::TextBox *Text4 = nullptr;
    forms::TextBox *txtDoctorID = nullptr;
    QPushButton *cmdDoctor = nullptr;
    forms::TextBox *txtDoctor = nullptr;
    QPushButton *cmbSave = nullptr;

private:
    void buildLayout();
    void forgetSearch();

    // The request the last search found: the slip as searched (trimmed) and
    // as typed, and its section. Save changes this request only; a new number
    // or section forgets it until the next search.
    QString m_slip;
    QString m_typedSlip;
    QString m_revenueID;
};
