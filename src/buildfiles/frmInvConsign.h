// frmInvConsign: the inventory consignment item list (item code and
// description).
#pragma once

#include "buildfiles/ConsignListForm.h"

class frmInvConsign : public ConsignListForm
{
    Q_OBJECT
public:
    explicit frmInvConsign(QWidget *parent = nullptr);

protected:
    db::Rows listRows() override;
    bool listed(const QString &itemCode) override;
    bool addItem(const QString &itemCode, const QString &second) override;
};
