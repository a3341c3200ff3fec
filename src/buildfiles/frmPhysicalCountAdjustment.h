// frmPhysicalCountAdjustment: the inventory's physical count. The clerk picks
// an item at a location from the stock list, sees its stock on hand, types what
// was counted, and posts the difference as one adjustment line of the stock
// card, which brings the stock on hand to the count.
#pragma once

#include "platform/forms/Form.h"

class QPushButton;

namespace forms {
class FlexGrid;
class TextBox;
} // namespace forms

class frmPhysicalCountAdjustment : public forms::Form
{
    Q_OBJECT
public:
    explicit frmPhysicalCountAdjustment(QWidget *parent = nullptr);

    void Form_Load() override;
    void grdItems_Click();
    void cmdPost_Click();
    void cmdClose_Click();

    forms::FlexGrid *grdItems = nullptr; // location, item code, item name, on hand
    forms::TextBox *txtLocationID = nullptr;
    forms::TextBox *txtItemID = nullptr;
    forms::TextBox *txtItemName = nullptr;
    forms::TextBox *txtOnHand = nullptr;
    forms::TextBox *txtCounted = nullptr;
    QPushButton *cmdPost = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void loadItems();
    void showOnHand();

    double m_shownOnHand = 0;
};
