// The drug information: an item as a location stocks it (name, stock, selling
// prices, whether it is inactive); its stock-card postings go through the one
// posting path of the platform's drug component, on the program's connection,
// so they stand or fall with the caller's transaction.
#pragma once

#include "platform/components/ServiceComponents.h"

namespace components {

class DrugRecord : public clsDrugRecord
{
public:
    DrugRecord(const ConnectionSource &connection, clsDrug &poster)
        : m_connection(connection)
        , m_poster(poster)
    {}
    // Loads the item when the location stocks it; otherwise the record is
    // emptied and False returned.
    bool SearchDrug(const QString &itemCode, const QString &location) override;
    QString DrugCode() const override { return m_code; }
    QString DrugName() const override { return m_name; }
    bool Status() const override { return m_inactive; }
    double StockOnHand() const override { return m_onHand; }
    double SellingPriceIn() const override { return m_priceIn; }
    double SellingPriceOut() const override { return m_priceOut; }
    void AppendStockCard(const QVariantList &values) override;

private:
    const ConnectionSource &m_connection;
    clsDrug &m_poster;
    QString m_code;
    QString m_name;
    bool m_inactive = false;
    double m_onHand = 0;
    double m_priceIn = 0;
    double m_priceOut = 0;
};

class DrugInformation : public clsDrug
{
public:
    bool InitConnect(ConnectionSource connection) override;
    clsDrugRecord &Drug() override { return m_drug; }

private:
    ConnectionSource m_connection;
    std::unique_ptr<clsDrug> m_poster = makeStockCardPoster();
    DrugRecord m_drug{m_connection, *m_poster};
};

} // namespace components
