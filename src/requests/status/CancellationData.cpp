/*
 * Asks the database whether a charge slip's requests may be cancelled and what stock they still
 * hold, then marks the slip's request rows cancelled and removes its queue numbers. Stock amounts
 * and quantities pass through one helper that turns them into whole currency units, so issues and
 * returns can be summed and compared with zero exactly. Marking a slip takes its table names from
 * a fixed list keyed by revenue code. Removing the queue numbers of closed requests relies on
 * those requests already carrying the mark 'C', so it has to come after the cancellation is
 * written.
 */
#include "requests/status/CancellationData.h"

#include "platform/base/Currency.h"
#include "platform/db/Connection.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace CancellationData {

namespace {

// The exact text form is tried first and the floating-point form only when the text is no currency
// value. Null, and a value that neither form can read, count as 0, so such a line adds nothing to
// a sum.
qint64 unitsOf(const db::Value &v)
{
    if (v.isNull()) {
        return 0;
    }
    if (const auto exact = ris::Currency::fromText(v.toText())) {
        return exact->units();
    }
    const auto near = ris::Currency::fromDouble(v.toDouble());
    return near ? near->units() : 0;
}

} // namespace

bool CanCancelBilled(db::Connection &c, const QString &idNum)
{
    // COALESCE turns a null answer into an empty text, which fails the comparison like any answer
    // but "Y"; a lower-case "y" fails too.
    const auto row
        = c.first(u"SELECT COALESCE(fn_LabCanCancelBilled(?), '') AS CancelBilled"_s, {idNum});
    return row && (*row)[u"CancelBilled"_s].toText().trimmed() == u"Y"_s;
}

bool RequestOpen(db::Connection &c, const QString &requestNum)
{
    // A null swfin counts as open. A request number with no row gives false as well, so false
    // means either cancelled or not found.
    return c
        .first(u"SELECT 1 FROM radiology.tbRadiologyRequests WHERE RequestNum = ?"
               u" AND COALESCE(swfin, '') <> 'C'"_s,
               {requestNum.trimmed()})
        .has_value();
}

bool CheckDeptCodeisSet(db::Connection &c, const QString &revenueID)
{
    // A revenue code without a row gives false, the same answer as a filled department code; only
    // an existing row with a blank code gives true.
    const auto row = c.first(u"SELECT COALESCE(DepartmentCode, '') AS DepartmentCode, RevenueID"
                             u" FROM build_file.tbcorevenuecode WHERE RevenueID = ?"_s,
                             {revenueID});
    return row && (*row)[u"DepartmentCode"_s].toText().trimmed().isEmpty();
}

bool CheckInventoryCancelled(db::Connection &c, const QString &itemID, const QString &refNum)
{
    // The two sums are kept apart because either alone can show stock still out. Quantities of 2
    // and -2 with amounts of 50 and -50 bring both to 0 and give false; a free item with quantity
    // 2 and amount 0 gives true. No lines at all also give false.
    qint64 amount = 0;
    qint64 quantity = 0;
    for (const db::Row &r : c.select(u"SELECT Amount, Quantity FROM inventory.tbInvStockCard"
                                     u" WHERE RefNum = ? AND ItemID = ?"_s,
                                     {refNum, itemID})) {
        amount += unitsOf(r[u"Amount"_s]);
        quantity += unitsOf(r[u"Quantity"_s]);
    }
    return amount != 0 || quantity != 0;
}

std::optional<QList<IssuedSupply>>
IssuedBuildSupplies(db::Connection &c, const QString &refNum, const QString &requestNum)
{
    const db::Rows lines
        = c.select(u"SELECT ItemID, LocationID, InventoryCode, Quantity"
                   u" FROM inventory.tbInvStockCard WHERE RefNum = ? AND RequestNum = ?"
                   u" AND TransType = 'PRN' ORDER BY StockCardID"_s,
                   {refNum.trimmed(), requestNum.trimmed()});
    // No lines and nothing left are different answers: nullopt here, but an empty list below when
    // lines exist and all of them were returned.
    if (lines.isEmpty()) {
        return std::nullopt;
    }
    QList<IssuedSupply> out;
    // Runs parallel to out: units[i] is the running sum of out[i], so both lists must grow
    // together.
    QList<qint64> units;
    for (const db::Row &r : lines) {
        const IssuedSupply key{
            r[u"ItemID"_s].toText(), r[u"LocationID"_s].toText(), r[u"InventoryCode"_s].toText()};
        qsizetype i = 0;
        // Looks for an earlier group with the same item, location and kind of stock; reaching the
        // end means a new group. Groups therefore stand in the order of their first stock card
        // line.
        while (i < out.size()
               && (out[i].itemID != key.itemID || out[i].locationID != key.locationID
                   || out[i].inventoryCode != key.inventoryCode)) {
            ++i;
        }
        if (i == out.size()) {
            out.append(key);
            units.append(0);
        }
        units[i] += unitsOf(r[u"Quantity"_s]);
    }
    QList<IssuedSupply> held;
    for (qsizetype i = 0; i < out.size(); ++i) {
        // Only a positive remainder is still held. An issue of 3 and a return of -1 leave 2 and
        // are listed; 3 and -3 leave 0 and are dropped.
        if (units[i] > 0) {
            out[i].quantity = ris::Currency::fromUnits(units[i]).toDouble();
            held.append(out[i]);
        }
    }
    return held;
}

double UnnamedBuildSupplyLeft(db::Connection &c,
                              const QString &refNum,
                              const QString &itemID,
                              const QString &locationID)
{
    qint64 units = 0;
    for (const db::Row &r :
         c.select(u"SELECT Quantity, Amount FROM inventory.tbInvStockCard WHERE RefNum = ?"
                  u" AND ItemID = ? AND LocationID = ? AND TransType = 'PRN'"
                  u" AND RequestNum IS NULL"_s,
                  {refNum.trimmed(), itemID, locationID})) {
        // Lines with an amount are left out of the sum; a null amount counts as 0 here and its
        // line is included.
        if (unitsOf(r[u"Amount"_s]) == 0) {
            units += unitsOf(r[u"Quantity"_s]);
        }
    }
    // A sum below zero, where more came back than went out, is given as 0.
    return units > 0 ? ris::Currency::fromUnits(units).toDouble() : 0;
}

QStringList SlipRequestTables(const QString &revenueID)
{
    // The RI section's requests stand in the MRI table, or in the shared table
    // while the section names no table of its own: both are marked.
    static const QHash<QString, QStringList> tables = {
        {u"CT"_s, {u"radiology.tbCTRequest"_s}},
        {u"XR"_s, {u"radiology.tbXRRequest"_s}},
        {u"US"_s, {u"radiology.tbULRequest"_s}},
        {u"RI"_s, {u"radiology.tbMRIRequest"_s, u"radiology.tbrequestmaster"_s}},
        {u"MR"_s, {u"radiology.tbMRIRequest"_s}},
        {u"MI"_s, {u"radiology.tbMRIRequest"_s}},
        {u"MM"_s, {u"radiology.tbMammoRequest"_s}},
        {u"MG"_s, {u"radiology.tbMammoRequest"_s}},
        {u"WC"_s, {u"radiology.tbOBULRequest"_s}},
        {u"PG"_s, {u"radiology.tbOBULRequest"_s}},
        {u"O1"_s, {u"radiology.tbOBULRequest"_s}},
        {u"WH"_s, {u"radiology.tbOBULRequest"_s}},
        {u"NU"_s, {u"radiology.tbNUCRequest"_s}},
    };
    // The lookup is exact and case-sensitive, so a code in lower case gets the shared table.
    return tables.value(revenueID, {u"radiology.tbrequestmaster"_s});
}

void MarkSlipCancelled(db::Connection &c, const QString &revenueID, const QString &slip)
{
    // Only the section's own rows: the tables are shared between sections, and
    // slip numbers of different sections may meet.
    for (const QString &table : SlipRequestTables(revenueID)) {
        // A table name cannot be a bound value, so it is joined into the text; it comes only from
        // the fixed list, never from the revenue code itself. No transaction is opened here,
        // though "RI" runs two updates.
        c.execute(u"UPDATE "_s + table + u" SET swfin = 'C' WHERE RefNum = ? AND RevenueID = ?"_s,
                  {slip.trimmed(), revenueID});
    }
}

void DeleteSlipQueueNumbers(db::Connection &c, const QString &slip)
{
    // Removes the slip's numbers whatever the state of their requests.
    c.execute(u"DELETE FROM radiology.tbRISPatientQueueNo WHERE Refnum = ?"_s, {slip});
}

void DeleteClosedQueueNumbers(db::Connection &c, const QString &slip)
{
    // A queue row goes only when a request with the same number and the same revenue code is
    // marked 'C'; rows of open requests, or with no matching request, stay.
    c.execute(u"DELETE FROM radiology.tbRISPatientQueueNo WHERE Refnum = ? AND EXISTS (SELECT 1"
              u" FROM radiology.tbRadiologyRequests r"
              u" WHERE r.RequestNum = radiology.tbRISPatientQueueNo.Requestnum"
              u" AND r.RevenueID = radiology.tbRISPatientQueueNo.Revenueid AND r.swfin = 'C')"_s,
              {slip});
}

} // namespace CancellationData
