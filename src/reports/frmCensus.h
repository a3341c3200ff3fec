// frmCensus: the hospital's census of admitted patients for the server's
// current date, grouped by station or in alphabetical order.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace forms {
class OptionButton;
}

class frmCensus : public forms::Form
{
    Q_OBJECT

public:
    explicit frmCensus(QWidget *parent = nullptr);

    void Form_Load() override;
    void cmdView_Click();
    void cmdClose_Click();

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QGroupBox *Frame1 = nullptr;
    forms::ControlArray<forms::OptionButton> optCensus;
    QPushButton *cmdView = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void ShowInpatientCensus();
};
