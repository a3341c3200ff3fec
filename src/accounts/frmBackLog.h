// frmBackLog: "Cash Assessment Back Log Entry". Posts a manual O.R. number to
// the charge slip of a radiology cash assessment the cashier did not receipt.
#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

class QLabel;
class QPushButton;

namespace forms {
class FlexGrid;
class TextBox;
} // namespace forms

class frmBackLog : public forms::Form
{
    Q_OBJECT
public:
    explicit frmBackLog(QWidget *parent = nullptr);

    void Form_Load() override;
    void txtChargeSlip_Change();
    void txtChargeSlip_Validate(bool &Cancel);
    void cmdFind_Click();
    void cmdSave_Click();
    void cmdClose_Click();

    forms::ControlArray<QLabel> lblLabel;
    forms::TextBox *txtChargeSlip = nullptr;
    QPushButton *cmdFind = nullptr;
    forms::FlexGrid *grdDetails = nullptr;
    forms::TextBox *txtORNum = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void buildLayout();
    void findSlip();

    // The slip the shown assessment was found under; Save posts this slip only,
    // and a changed slip number forgets it until the next look-up.
    QString m_foundSlip;
};
