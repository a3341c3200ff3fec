// The header boxes a charge window's save reads, and the rows every window's
// save makes the same way from them.

#include "requests/chargeentry/HeaderBoxes.h"

#include "data/RateLookups.h"
#include "data/StockCard.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "pricing/MarkUps.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/chargeentry/SaveSteps.h"
#include "requests/chargeentry/SidePanels.h"
#include "state/CurrentSection.h"

using namespace Qt::StringLiterals;

namespace chargeentry {

// Builds the part of the row that is the same for every line; the caller adds the line's own
// fields. The boxes read here are dereferenced unchecked, so they must be set. Texts go in as
// typed, untrimmed.
ChargeStatements::RequestLong HeaderBoxes::request(
    const QString &slip, const QString &acting, const ChargeStatements::Diagnosis &diagnosis) const
{
    ChargeStatements::RequestLong r;
    r.revenueID = gRevenueID;
    r.hospNum = hospNo->text();
    r.idNum = idNo->text();
    r.doctorCode = doctorCode->text();
    r.room = room->text();
    r.slip = slip;
    r.actingEmployee = acting;
    r.diagnosis = diagnosis;
    r.reason = reason->text();
    r.history = history->text();
    return r;
}

QString HeaderBoxes::patientName() const
{
    // Only the parts are trimmed, so a blank middle name leaves a space at the end: "Cruz, Ana ".
    return lastName->text().trimmed() + u", "_s + firstName->text().trimmed() + u" "_s
           + middleName->text().trimmed();
}

void saveEmailAddresses(const SaveWrites &writes,
                        const QString &hospNum,
                        const QString &slip,
                        const EmailPanel &panel)
{
    // The delete goes by hospital number alone, whatever slip the addresses were saved under, and
    // must come before the inserts or it would remove them too. With three blank boxes it is the
    // only statement run.
    writes.run(ChargeStatements::deleteEmailAddresses(hospNum));
    for (int i = 0; i < 3; ++i) {
        const QString address = panel.txtEmailAdd(i).text().trimmed();
        if (!address.isEmpty()) {
            // The box's index goes with the address, so boxes 0 and 2 filled are saved as 0 and 2,
            // not renumbered.
            writes.run(ChargeStatements::saveEmailAddress(hospNum, slip, address, i));
        }
    }
}

void postSupplyIssue(const SaveWrites &writes,
                     const ChargeGrid &grid,
                     int row,
                     double amount,
                     const HeaderBoxes &header,
                     const QString &slip)
{
    ModFunc::StockCardLine line;
    line.InventoryCode = grid.cell(row, col::InventoryCode);
    line.HospNum = header.hospNo->text();
    line.IdNum = header.idNo->text();
    line.ItemID = grid.cell(row, col::Code);
    line.RefNum = slip;
    line.Quantity = pricing::leadingNumber(grid.cell(row, col::Quantity));
    // The price is the amount the caller passes, not the line's price cell.
    line.Price = amount;
    line.LocationID = grid.cell(row, col::LocationID);
    line.RoomID = header.room->text();
    // The lambda holds line by reference, so it has to run before this function returns.
    writes.write(u"stock card"_s, [&] { ModFunc::PostDrugStockCardIssue(line); });
}

bool emailChargeOnGrid(const ChargeGrid &grid)
{
    // Row 0 holds the headings, so lines start at 1. The look-up runs only for lines with both a
    // department and a code, and the first match ends the search.
    for (int row = 1; row < grid.grid().Rows(); ++row) {
        const QString dept = grid.cell(row, col::Department);
        const QString code = grid.cell(row, col::Code);
        if (!dept.isEmpty() && !code.isEmpty() && StoredProcs::IsEmailCharge(dept, code)) {
            return true;
        }
    }
    return false;
}

} // namespace chargeentry
