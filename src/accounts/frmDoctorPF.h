// frmDoctorPF: "Doctor Professional Fee". Lists the doctors' fees of one charge
// slip; it writes nothing.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

class QLabel;
class QPushButton;

namespace forms {
class FlexGrid;
class TextBox;
} // namespace forms

class frmDoctorPF : public forms::Form
{
    Q_OBJECT
public:
    explicit frmDoctorPF(QWidget *parent = nullptr);

    void cmdFind_Click();

    forms::ControlArray<QLabel> lblLabel;
    forms::TextBox *txtChargeSlip = nullptr;
    QPushButton *cmdFind = nullptr;
    forms::FlexGrid *grdDetails = nullptr;

private:
    void buildLayout();
};
