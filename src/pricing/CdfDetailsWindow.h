// The layout that the two sponsor-fund viewing windows share: a heading band
// "CDF Details", a frame of four labelled figures and a Close button.
#pragma once

#include "platform/forms/Form.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace forms {
class TextBox;
}

class CdfDetailsWindow : public forms::Form
{
    Q_OBJECT
public:
    // The heading of the first row differs between the windows.
    CdfDetailsWindow(const QString &firstRowLabel, QWidget *parent = nullptr);

    void cmdClose_Click();

    QFrame *shpBand = nullptr;
    QLabel *lblHeading = nullptr;
    QGroupBox *fraDetails = nullptr;
    forms::TextBox *txtHospBill = nullptr;
    forms::TextBox *txtTotalCDF = nullptr;
    forms::TextBox *txtCDFBalance = nullptr;
    forms::TextBox *txtNetHospBill = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    void clearFigures();
};
