/*
 * Brings the stock on hand of an item at a location to a counted quantity. The count is parsed
 * from typed text, the difference from the shown stock is posted as a stock-card line, and the
 * stock is read again to prove that the line had the expected effect. Only then are the audit row
 * written and the transaction committed. Quantities are compared and subtracted as whole
 * ten-thousandths, so binary rounding of doubles cannot make equal quantities differ.
 */
#include "buildfiles/PhysicalCount.h"

#include "data/StockCard.h"
#include "platform/db/Connection.h"
#include "state/AdministratorOverride.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

using namespace Qt::StringLiterals;

namespace PhysicalCount {

namespace {

// Stock quantities are kept to four decimals.
qint64 tenThousandths(double quantity)
{
    return std::llround(quantity * 10000.0);
}

QString quantityText(double quantity)
{
    return QLocale::c().toString(quantity, 'f', QLocale::FloatingPointShortest);
}

} // namespace

db::Rows stockItems(db::Connection &c)
{
    return c.select(u"SELECT i.LocationID AS \"LocationID\", i.ItemID AS \"ItemID\","
                    u" m.ItemName AS \"ItemName\", COALESCE(i.OnHand, 0) AS \"OnHand\""
                    u" FROM inventory.tbinvent i JOIN inventory.tbInvMaster m"
                    u" ON m.ItemID = i.ItemID ORDER BY i.LocationID, m.ItemName, i.ItemID"_s);
}

// An empty OnHand reads as 0, while a missing stock row gives none; postAdjustment() relies on
// that difference.
std::optional<double> onHand(db::Connection &c, const QString &itemID, const QString &locationID)
{
    const auto row = c.first(u"SELECT COALESCE(OnHand, 0) AS \"OnHand\" FROM inventory.tbinvent"
                             u" WHERE ItemID = ? AND LocationID = ?"_s,
                             {itemID, locationID});
    if (!row) {
        return std::nullopt;
    }
    return (*row)[u"OnHand"_s].toDouble();
}

// ".5" and "12.25" are taken; "1.23456", "-1" and "." give none, so a count is never negative.
std::optional<double> countedQuantity(const QString &typed)
{
    static const QRegularExpression plain(u"^(\\d+(\\.\\d{0,4})?|\\.\\d{1,4})$"_s);
    const QString text = typed.trimmed();
    if (!plain.match(text).hasMatch()) {
        return std::nullopt;
    }
    return QLocale::c().toDouble(text);
}

// For example, 0.1 + 0.2 and 0.3 both become 3000 and count as equal, though the doubles differ.
bool sameQuantity(double a, double b)
{
    return tenThousandths(a) == tenThousandths(b);
}

QString
auditText(const QString &itemID, const QString &locationID, double shownOnHand, double counted)
{
    return u"Adjust Physical Count; "_s + itemID + u" at "_s + locationID + u": on hand "_s
           + quantityText(shownOnHand) + u", counted "_s + quantityText(counted) + u"; "_s;
}

Outcome postAdjustment(db::Connection &c,
                       const QString &itemID,
                       const QString &locationID,
                       double shownOnHand,
                       double counted,
                       const QString &module)
{
    db::Transaction tx(c);
    const auto master = c.first(u"SELECT InventoryCode AS \"InventoryCode\""
                                u" FROM inventory.tbInvMaster WHERE ItemID = ?"_s,
                                {itemID});
    ModFunc::StockCardLine line;
    line.InventoryCode = master ? (*master)[u"InventoryCode"_s].toText() : QString();
    line.ItemID = itemID;
    line.LocationID = locationID;
    // The sign is shown minus counted: 10 shown and 7.5 counted give 2.5, a positive quantity for
    // stock going out; a count above the shown stock gives a negative one.
    line.Quantity = double(tenThousandths(shownOnHand) - tenThousandths(counted)) / 10000.0;
    ModFunc::PostStockCardAdjustment(line);
    const auto after = onHand(c, itemID, locationID);
    // If the stock had moved from 10 to 12 before posting, the line of 2.5 would leave 9.5 instead
    // of 7.5. Returning without a commit drops the posted line as well.
    if (!after || !sameQuantity(*after, counted)) {
        return Outcome::Changed;
    }
    c.call(u"BUILD_FILE..spBuild_LogUserUpdate"_s,
           {ModFunc::ActingEmployeeCode(),
            module,
            auditText(itemID, locationID, shownOnHand, counted)});
    tx.commit();
    return Outcome::Posted;
}

} // namespace PhysicalCount
