// frmPDAF: the sponsor-fund figures of a registration.
#include "pricing/frmPDAF.h"

#include "platform/forms/Controls.h"
#include "pricing/clsPDAF.h"
#include "state/CurrentSection.h"

using namespace Qt::StringLiterals;

namespace {

// A figure as plain number text: no grouping, no fixed decimals (1500, 1250.5).
QString plainNumber(double value)
{
    return QString::number(value, 'g', 15);
}

} // namespace

frmPDAF::frmPDAF(QWidget *parent)
    : CdfDetailsWindow(u"Cost Center Charges :"_s, parent)
{
    setObjectName(u"frmPDAF"_s);
    setCaption(u"Viewing"_s);
}

void frmPDAF::Form_Load()
{
    clearFigures();
    clsPDAF pdaf;
    pdaf.HospNum = HospNum;
    pdaf.IdNum = IdNum;
    pdaf.DeptID = gRevenueID;
    pdaf.Show_FundBalance();
    txtCDFBalance->setText(plainNumber(pdaf.OutputFundBalance()));
    txtNetHospBill->setText(plainNumber(pdaf.OutputNetBill()));
    txtTotalCDF->setText(plainNumber(pdaf.OutputTotalFund()));
    txtHospBill->setText(plainNumber(pdaf.OutputHospBill()));
}
