#include "buildfiles/frmCathLabCon.h"

#include "buildfiles/ConsignmentLists.h"
#include "state/AppDb.h"
#include "state/CurrentUser.h"

using namespace Qt::StringLiterals;

// The adding employee is the signed-in one, also when an administrator
// authorised the add; both boxes are emptied after an add.
frmCathLabCon::frmCathLabCon(QWidget *parent)
    : ConsignListForm({u"frmCathLabCon"_s,
                       u"Add Consignment Items"_s,
                       u"Supplier:"_s,
                       {2100, 3500, 3500},
                       true,
                       u"tbInvCathLabConsignList"_s,
                       u"Supplier"_s},
                      parent)
{}

db::Rows frmCathLabCon::listRows()
{
    return ConsignmentLists::cathLabList(appDb());
}

bool frmCathLabCon::listed(const QString &itemCode)
{
    return ConsignmentLists::cathLabListed(appDb(), itemCode);
}

bool frmCathLabCon::addItem(const QString &itemCode, const QString &second)
{
    return ConsignmentLists::addCathLabItem(appDb(), itemCode, second, Session::currentEmployeeCode());
}
