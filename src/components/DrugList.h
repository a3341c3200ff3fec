// The drug and supply pick list: a location's stock items.
#pragma once

#include "platform/components/ServiceComponents.h"

namespace components {

class ListDrugs : public clsListDrugs
{
public:
    bool InitConnection(ConnectionSource connection) override;
    // Shows the pick list, titled ListTitle ("Supplies" when empty), of the
    // location's items matching the text; the code picked, empty when the list
    // was cancelled. The location alone decides which stock is listed.
    QString ShowList(const QString &text, bool drugs, const QString &location) override;

private:
    ConnectionSource m_connection;
};

} // namespace components
