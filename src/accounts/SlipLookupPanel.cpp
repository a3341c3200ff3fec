/*
 * Builds the slip box, find button and result grid in a window's layout and hands back their
 * pointers, leaving the window to connect the events and fill the grid.
 */
#include "accounts/SlipLookupPanel.h"

#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace accounts {

SlipLookupPanel
addSlipLookup(QWidget *window, QVBoxLayout *layout, forms::ControlArray<QLabel> &lblLabel)
{
    SlipLookupPanel p;
    auto *row = new QHBoxLayout;
    // Index 0 of the window's array is taken here, so the window must give its own labels other
    // numbers, as frmBackLog does with 2.
    auto *label = lblLabel.add(new QLabel(u"Chargslip Number:"_s, window), 0);
    label->setObjectName(u"lblLabel"_s);
    p.txtChargeSlip = new forms::TextBox(window);
    p.txtChargeSlip->setObjectName(u"txtChargeSlip"_s);
    p.cmdFind = new QPushButton(u"Find"_s, window);
    p.cmdFind->setObjectName(u"cmdFind"_s);
    p.cmdFind->setToolTip(u"Search Assessment Requests"_s);
    row->addWidget(label);
    row->addWidget(p.txtChargeSlip);
    row->addWidget(p.cmdFind);
    row->addStretch(1);
    layout->addLayout(row);
    p.grdDetails = new forms::FlexGrid(window);
    p.grdDetails->setObjectName(u"grdDetails"_s);
    // One fixed row serves as the heading and no column is fixed.
    p.grdDetails->setFixedRows(1);
    p.grdDetails->setFixedCols(0);
    layout->addWidget(p.grdDetails, 1);
    return p;
}

} // namespace accounts
