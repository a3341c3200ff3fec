/*
 * Supplies ConsignListForm with what is particular to the inventory list: captions, column widths,
 * the table name and three overrides. These pass the base form's requests to list, look up and add
 * items on to ConsignmentLists over the appDb() connection, and no state is kept here.
 */
#include "buildfiles/frmInvConsign.h"

#include "buildfiles/ConsignmentLists.h"
#include "state/AppDb.h"

using namespace Qt::StringLiterals;

// The boxes keep what was typed after an add.
frmInvConsign::frmInvConsign(QWidget *parent)
    : ConsignListForm({u"frmInvConsign"_s,
                       u"Inventory Add Consignment"_s,
                       u"Description:"_s,
                       {2100, 3500},
                       false,
                       u"tbInvConsignList"_s,
                       u"Description"_s},
                      parent)
{}

db::Rows frmInvConsign::listRows()
{
    return ConsignmentLists::inventoryList(appDb());
}

bool frmInvConsign::listed(const QString &itemCode)
{
    return ConsignmentLists::inventoryListed(appDb(), itemCode);
}

bool frmInvConsign::addItem(const QString &itemCode, const QString &second)
{
    return ConsignmentLists::addInventoryItem(appDb(), itemCode, second);
}
