// What the clerk's entry puts on the current charge line the same way in every
// charge window.

#include "requests/chargeentry/LineEntry.h"

#include "lookups/clsRadioRevenueCode.h"
#include "platform/components/ServiceComponents.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/chargeentry/FloatingEntry.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"

using namespace Qt::StringLiterals;

namespace chargeentry {

bool takeRevenueCode(ChargeGrid &grid, const QString &code)
{
    // For grids that use the standard location and inventory columns.
    return takeRevenueCode(grid, code, col::LocationID, col::InventoryCode);
}

bool takeRevenueCode(ChargeGrid &grid, const QString &code, int locationColumn, int inventoryColumn)
{
    // The revenue object is shared and the getters below read what Validate left in it, so they
    // must follow a successful Validate. Nothing is written to the line before that.
    auto &revenue = gRadioRevenueCode();
    if (!revenue.Validate(code)) {
        return false;
    }
    grid.setCurrent(col::Department, revenue.RevenueID());
    grid.setCurrent(col::Exam, revenue.Revenue());
    grid.setCurrent(locationColumn, revenue.LocationID());
    if (inventoryColumn >= 0) {
        grid.setCurrent(inventoryColumn, revenue.InventoryCode());
    }
    return true;
}

bool takeFeeDoctorLine(ChargeGrid &grid, const QString &text)
{
    // The search mode is set on the shared search object and stays on after this call.
    gCodeSearch->SearchMode = true;
    QString criteria = text;
    if (!gCodeSearch->SearchListing(criteria, 1)) {
        return false;
    }
    const auto &doctor = gCodeSearch->DoctorRecord;
    // The chosen doctor is read from the shared search object, so it must be used before another
    // search runs.
    grid.setCurrent(col::Code, doctor.ResultCode);
    grid.setCurrent(col::Exam, u"PROF. FEE: DR. "_s + doctor.LastName + u", "_s + doctor.FirstName);
    grid.setCurrent(col::Quantity, u"1"_s);
    // Clears a price left by whatever the line charged before; the fee is still to be typed.
    grid.setCurrent(col::Price, QString());
    return true;
}

bool searchExam(QString &code, int kind)
{
    if (gCodeSearch->SearchListing(code, kind)) {
        return true;
    }
    if (!gCodeSearch->Cancelled) {
        forms::MsgBox(u"Item does not exists."_s, forms::vbOKOnly | forms::vbExclamation);
    }
    return false;
}

bool enterFilmCell(ChargeGrid &grid, FloatingEntry &entry, const std::function<void()> &moveOn)
{
    // The film button is used only with gFilm on and gFilmStockCard off.
    if (!gFilm || gFilmStockCard || grid.grid().Col() != col::Film) {
        return false;
    }
    if (grid.current(col::Classification) == u"A") {
        entry.openFilm();
        return true;
    }
    // False is also given after moveOn has run, so a caller that goes on must read the current
    // column again.
    moveOn();
    return false;
}

} // namespace chargeentry
