// clsRadioRevenueCode: resolves the text typed in a grid's department column to
// one revenue code of the current section (or of all of the employee's sections
// when the section set-up unifies them), through the pick list when it is not
// unique, and keeps the code's name, accounts, location and inventory code.
#pragma once

#include "data/SearchQuery.h"
#include "platform/db/Row.h"

#include <QString>

class clsRadioRevenueCode
{
public:
    // True when one revenue code was found; its row then fills the properties.
    // A code that matches nothing shows "Item does not exists."; a cancelled pick
    // list gives false silently. Reads gRevenueID, gUnifiedSections and the
    // signed-in employee afresh at each call. Throws db::Error.
    bool Validate(const QString &code);
    // Fills the properties (all but InventoryCode) from the code's row of the
    // cash windows' search, without a pick list. Throws db::Error, also when the
    // code has no row (the properties then stay).
    void FillUpProperty(const QString &code);

    // The code found by the last successful look-up; texts empty for a null.
    QString RevenueID() const { return m_revenueId; }
    QString Revenue() const { return m_revenue; }
    QString WithItems() const { return m_withItems; }
    QString AccountCode() const { return m_accountCode; }
    QString GroupCode() const { return m_groupCode; }
    bool SearchInventory() const { return m_searchInventory; }
    QString LocationID() const { return m_locationId; }
    bool CashCommunication() const { return m_cashCommunication; }
    QString InventoryCode() const { return m_inventoryCode; }

    // The same look-up described to a generic search caller: the count and list
    // queries with SearchCriteria in their slot, and the list's caption.
    lookups::SearchQuery SearchCount() const;
    lookups::SearchQuery SearchQuery() const;
    QString SearchCaption() const;
    // No member sets it: it reads as an empty text.
    QString SearchCriteria() const { return m_searchCriteria; }

private:
    // Every property but InventoryCode, from a row of the search.
    void fill(const db::Row &row);

    QString m_revenueId;
    QString m_revenue;
    QString m_withItems;
    QString m_accountCode;
    QString m_groupCode;
    bool m_searchInventory = false;
    QString m_locationId;
    bool m_cashCommunication = false;
    QString m_inventoryCode;
    QString m_searchCriteria;
};

// The program's one instance, created on first use and kept until the program
// ends (tests drop it with the program's values).
clsRadioRevenueCode &gRadioRevenueCode();
