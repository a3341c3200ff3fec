/*
 * Reads one stocked item into a record and forwards stock-card postings to a separate poster
 * object. The record refers to the connection source held by its owner, so InitConnect also takes
 * effect for a record already handed out.
 */
#include "components/DrugInfo.h"

#include "components/ComponentConnection.h"
#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace components {

bool DrugRecord::SearchDrug(const QString &itemCode, const QString &location)
{
    const db::Rows rows = componentConnection(m_connection)
                              .call(u"INVENTORY..spComp_DrugInfo"_s, {itemCode, location});
    // Everything is cleared so that a failed search can't leave the previous item's price or stock
    // readable.
    if (rows.isEmpty()) {
        m_code.clear();
        m_name.clear();
        m_inactive = false;
        m_onHand = m_priceIn = m_priceOut = 0;
        return false;
    }
    const db::Row &row = rows.first();
    m_code = row[u"ItemID"_s].toText();
    m_name = row[u"ItemName"_s].toText();
    m_inactive = row[u"Inactive"_s].toText() == u"1"_s;
    m_onHand = row[u"OnHand"_s].toDouble();
    m_priceIn = row[u"SellingPriceIn"_s].toDouble();
    m_priceOut = row[u"SellingPriceOut"_s].toDouble();
    return true;
}

void DrugRecord::AppendStockCard(const QVariantList &values)
{
    m_poster.Drug().AppendStockCard(values);
}

bool DrugInformation::InitConnect(ConnectionSource connection)
{
    m_connection = std::move(connection);
    // The poster receives the source first, even an empty one.
    return m_poster->InitConnect(m_connection) && bool(m_connection);
}

} // namespace components
