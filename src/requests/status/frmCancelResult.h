// frmCancelResult: the result cancellation by request number. F12 shows the
// request's details; Delete takes its result back with an audit row.
#pragma once

#include "platform/forms/Form.h"

class QLabel;
class QPushButton;

namespace forms {
class TextBox;
}

class frmCancelResult : public forms::Form
{
    Q_OBJECT
public:
    explicit frmCancelResult(QWidget *parent = nullptr);

    void txtRequestNum_KeyDown(int &KeyCode, int Shift);
    void cmdDelete_Click();
    void cmdCancel_Click();

    void LoadRequestDetails();

    forms::TextBox *txtRequestNum = nullptr;
    forms::TextBox *txtTransdate = nullptr;
    forms::TextBox *txtExam = nullptr;
    forms::TextBox *txtPatientname = nullptr;
    forms::TextBox *txtRefnum = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void buildLayout();
};
