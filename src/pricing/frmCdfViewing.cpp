// frmCdfViewing: the sponsor-fund figures handed over by its opener.
#include "pricing/frmCdfViewing.h"

#include "platform/forms/Controls.h"

#include <QLocale>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Two decimals, thousands grouped, a negative amount in parentheses:
// 1,234.50; (1,234.50); 0.00.
QString moneyText(double value)
{
    static const QLocale grouped(QLocale::English, QLocale::UnitedStates);
    const QString digits = grouped.toString(std::abs(value), 'f', 2);
    return value < 0 ? u'(' + digits + u')' : digits;
}

} // namespace

frmCdfViewing::frmCdfViewing(QWidget *parent)
    : CdfDetailsWindow(u"Hospital Bill :"_s, parent)
{
    setObjectName(u"frmCdfViewing"_s);
    setCaption(u"CDF"_s);
}

void frmCdfViewing::Form_Load()
{
    txtHospBill->setText(moneyText(HospBill));
    txtTotalCDF->setText(moneyText(TotalCDF));
    txtCDFBalance->setText(moneyText(CDFBalance));
    txtNetHospBill->setText(moneyText(NetHospBill));
}
