/*
 * Reads and extends two tables keyed by item code, with one set of list, check and add functions
 * for each. Free text passes through storedText on its way in and is turned back by REPLACE in the
 * list queries. The check functions only answer a question; what keeps a code from being stored
 * twice is the conflict clause of the inserts, so an add does not depend on a check made before
 * it.
 */
#include "buildfiles/ConsignmentLists.h"

#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Like.h"

using namespace Qt::StringLiterals;

namespace ConsignmentLists {

namespace {

// Trims, then swaps: " Surgeon's kit " is kept as "Surgeon`s kit". A back-tick the user typed is
// stored as it is, so the list shows it as an apostrophe too.
QString storedText(const QString &typed)
{
    return QString(typed.trimmed()).replace(u'\'', u'`');
}

} // namespace

db::Rows inventoryList(db::Connection &c)
{
    // In SQL the literal '''' is a single apostrophe. Without an ORDER BY the order of the rows is
    // up to the database.
    return c.select(u"SELECT ItemCode AS \"ItemCode\","
                    u" REPLACE(Description, '`', '''') AS \"Description\""
                    u" FROM radiology.tbInvConsignList"_s);
}

db::Rows cathLabList(db::Connection &c)
{
    // An inner join here would drop the items whose code the inventory master lacks.
    return c.select(u"SELECT a.ItemCode AS \"Itemcode\", REPLACE(a.Supplier, '`', '''') AS"
                    u" \"Supplier\", b.ItemName AS \"Description\""
                    u" FROM radiology.tbInvCathLabConsignList a"
                    u" LEFT JOIN inventory.tbInvMaster b ON a.ItemCode = b.ItemID"_s);
}

bool inventoryListed(db::Connection &c, const QString &itemCode)
{
    return c
        .first(u"SELECT ItemCode FROM radiology.tbInvConsignList WHERE ItemCode = ?"_s,
               {itemCode.trimmed()})
        .has_value();
}

bool cathLabListed(db::Connection &c, const QString &itemCode)
{
    return c
        .first(u"SELECT ItemCode FROM radiology.tbInvCathLabConsignList WHERE ItemCode = ?"_s,
               {itemCode.trimmed()})
        .has_value();
}

bool addInventoryItem(db::Connection &c, const QString &itemCode, const QString &description)
{
    // Measures the texts as they will be stored, so blanks around them do not count towards the
    // length.
    database::refuseOverlongTexts(c,
                                  u"AddConsignmentItem"_s,
                                  u"radiology"_s,
                                  u"tbInvConsignList"_s,
                                  {{u"ItemCode"_s, itemCode.trimmed(), u"Item Code"_s},
                                   {u"Description"_s, storedText(description), u"Description"_s}});
    // The insert reports one row when it stored the item and none when the conflict clause skipped
    // it, so comparing with 1 gives the answer. The clause relies on a unique key on ItemCode.
    return c.execute(u"INSERT INTO radiology.tbInvConsignList (ItemCode, Description)"
                     u" VALUES (?, ?) ON CONFLICT (ItemCode) DO NOTHING"_s,
                     {itemCode.trimmed(), storedText(description)})
           == 1;
}

bool addCathLabItem(db::Connection &c,
                    const QString &itemCode,
                    const QString &supplier,
                    const QString &employeeCode)
{
    database::refuseOverlongTexts(c,
                                  u"AddCathLabConsignmentItem"_s,
                                  u"radiology"_s,
                                  u"tbInvCathLabConsignList"_s,
                                  {{u"ItemCode"_s, itemCode.trimmed(), u"Item Code"_s},
                                   {u"Supplier"_s, storedText(supplier), u"Supplier"_s}});
    // The supplier is put in capitals after the trim and the swap, so "Baker's" is stored as
    // "BAKER`S".
    return c.execute(u"INSERT INTO radiology.tbInvCathLabConsignList (ItemCode, Supplier, Userid)"
                     u" VALUES (?, ?, ?) ON CONFLICT (ItemCode) DO NOTHING"_s,
                     {itemCode.trimmed(), db::upperText(storedText(supplier)), employeeCode})
           == 1;
}

} // namespace ConsignmentLists
