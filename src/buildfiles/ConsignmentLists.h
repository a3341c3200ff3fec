// The department's two consignment item lists: the inventory list (item code
// and description) and the cardiac-catheterization laboratory's list (item
// code, supplier and the employee who added it). Apostrophes in the free texts
// are stored as back-ticks and shown again as apostrophes.
#pragma once

#include "platform/db/Row.h"

#include <QString>

namespace db {
class Connection;
}

namespace ConsignmentLists {

// Every item of the inventory list: ItemCode, Description.
db::Rows inventoryList(db::Connection &c);
// Every item of the cath-lab list: Itemcode, Supplier and, as Description, the
// item's name in the inventory master (empty when the master lacks the code).
db::Rows cathLabList(db::Connection &c);

// True when the list already holds the item code (trimmed).
bool inventoryListed(db::Connection &c, const QString &itemCode);
bool cathLabListed(db::Connection &c, const QString &itemCode);

// Adds the item, code and description trimmed; false when the code is already
// listed (another workstation may have added it since the check), and then
// nothing is stored.
bool addInventoryItem(db::Connection &c, const QString &itemCode, const QString &description);
// Adds the item, code trimmed, supplier trimmed and in capitals, with the
// employee who adds it; false when the code is already listed.
bool addCathLabItem(db::Connection &c,
                    const QString &itemCode,
                    const QString &supplier,
                    const QString &employeeCode);

} // namespace ConsignmentLists
