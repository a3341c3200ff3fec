#include "requests/chargeentry/PriceListData.h"

#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace chargeentry {

std::optional<double>
listingHMORate(db::Connection &c, const QString &department, const QString &itemID, bool er)
{
    const auto row = c.first(u"SELECT HMORateI, HMORateA FROM radiology.tbBillExamListing"
                             u" WHERE RevenueID = ? AND ItemID = ?"_s,
                             {department, itemID});
    if (!row) {
        return std::nullopt;
    }
    const db::Value rate = (*row)[er ? u"HMORateI"_s : u"HMORateA"_s];
    if (rate.isNull()) {
        return std::nullopt;
    }
    QString text = rate.toText();
    text.replace(u'`', u'\'');
    return db::Value(text).toDouble();
}

std::optional<bool>
openQuantity(db::Connection &c, const QString &revenueID, const QString &itemID)
{
    const auto row = c.first(u"SELECT COALESCE(OpenQuantity, '0') AS OpenQuantity"
                             u" FROM radiology.tbBillExamListing WHERE ItemID = ? AND RevenueID = ?"_s,
                             {itemID, revenueID});
    if (!row) {
        return std::nullopt;
    }
    return (*row)[u"OpenQuantity"_s].toBool(true);
}

QString businessClass(db::Connection &c, const QString &idNum)
{
    return c.scalar(u"SELECT BusinessClass FROM patient_data.tbOutPatient WHERE IDNum = ?"_s,
                    {idNum.trimmed()})
        .toText();
}

} // namespace chargeentry
