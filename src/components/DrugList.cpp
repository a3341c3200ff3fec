/*
 * Shows a pick list of stock items and returns the chosen code. The location goes to the stock
 * procedure as an argument, while the text is given to the picker; a cancelled list becomes an
 * empty string.
 */
#include "components/DrugList.h"

#include "data/LookupPattern.h"
#include "database/procedures/ComponentProcedures.h"

using namespace Qt::StringLiterals;

namespace components {

bool ListDrugs::InitConnection(ConnectionSource connection)
{
    m_connection = std::move(connection);
    return bool(m_connection);
}

QString ListDrugs::ShowList(const QString &text, bool, const QString &location)
{
    const QString caption = ListTitle.isEmpty() ? u"Supplies"_s : ListTitle;
    const auto picked = lookups::pickFromList(
        caption, text, lookups::SearchQuery(database::kStockItemsProcedure, {location}));
    return picked.value_or(QString());
}

} // namespace components
