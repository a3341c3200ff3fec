// frmSOPDetails: one standard operating procedure, with Back to the list,
// Close, and Print & Close.
#pragma once

#include "platform/base/ProgramValues.h"
#include "platform/forms/Form.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace forms {
class TextBox;
}

// True when the details window was left by Close or Print & Close, so that the
// search window closes too.
#define RIS_SOP_VALUES(X) X(bool, gCloseSOPList, false)
RIS_DECLARE_PROGRAM_VALUES(RIS_SOP_VALUES)

class frmSOPDetails : public forms::Form
{
    Q_OBJECT
public:
    explicit frmSOPDetails(QWidget *parent = nullptr);

    void cmdBack_Click();
    void cmdClose_Click();
    void cmdPrint_Click();

    QFrame *Shape2 = nullptr;
    QLabel *lblHeading = nullptr;
    forms::TextBox *txtSOPCode = nullptr;
    forms::TextBox *txtSOPNo = nullptr;
    forms::TextBox *txtTitle = nullptr;
    QGroupBox *fraDescription = nullptr;
    QPlainTextEdit *txtDescription = nullptr;
    QPushButton *cmdBack = nullptr;
    QPushButton *cmdClose = nullptr;
    QPushButton *cmdPrint = nullptr;
};
