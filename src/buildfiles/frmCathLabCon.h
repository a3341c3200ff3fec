// frmCathLabCon: the cardiac-catheterization laboratory's consignment item list
// (item code, supplier, and the item's name from the inventory master).
#pragma once

#include "buildfiles/ConsignListForm.h"

class frmCathLabCon : public ConsignListForm
{
    Q_OBJECT
public:
    explicit frmCathLabCon(QWidget *parent = nullptr);

protected:
    db::Rows listRows() override;
    bool listed(const QString &itemCode) override;
    bool addItem(const QString &itemCode, const QString &second) override;
};
