// The charge-slip look-up both slip windows of the professional fees open
// with: the "Chargslip Number:" label, the slip box, the find button, and the
// grid of what was found below them.
#pragma once

#include "platform/forms/ControlArray.h"

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace forms {
class FlexGrid;
class TextBox;
} // namespace forms

namespace accounts {

struct SlipLookupPanel
{
    forms::TextBox *txtChargeSlip = nullptr;
    QPushButton *cmdFind = nullptr;
    forms::FlexGrid *grdDetails = nullptr;
};

// Adds the row and the grid to the window's layout; the label is element 0 of
// the window's label array.
SlipLookupPanel
addSlipLookup(QWidget *window, QVBoxLayout *layout, forms::ControlArray<QLabel> &lblLabel);

} // namespace accounts
