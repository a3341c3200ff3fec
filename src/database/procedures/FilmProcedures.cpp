#include "database/procedures/FilmProcedures.h"

#include "database/procedures/ResultInquiryProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

// Radiology..sp_Inv_XRFilmStocks (transaction kind, hospital number, admission
// number, film code, moment, kind again, reference, quantity, price, amount,
// discount, location, employee): one film stock line in the stock card, an
// issue of the film code to the patient's visit under the reference. The kind
// tells films used ("CS") from films wasted ("CC"); it is kept as the line's
// transaction type and inventory code. The quantity is kept as given,
// fractions included.
db::Rows xrFilmStocks(db::Connection &c, const db::Args &a)
{
    c.execute(u"INSERT INTO inventory.tbInvStockCard (HospNum, IDNum, ItemID, TransDate,"
              u" TransType, InventoryCode, RefNum, Quantity, Amount, LocationID, UserID,"
              u" EntryKind, PostedAt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'I', ?)"_s,
              {a.raw(1),
               a.raw(2),
               a.raw(3),
               a.raw(4),
               a.raw(0),
               a.raw(5),
               a.raw(6),
               a.raw(7),
               a.raw(9),
               a.raw(11),
               a.raw(12),
               c.serverDateTime()});
    return {};
}

// RADIOLOGY..spRadio_LoadRequest_Waste (section type, request number): the
// request whose wasted films are entered, with its patient, visit, reference
// and exam (Code, Description); no row when the section does not hold it.
db::Rows loadRequestWaste(db::Connection &c, const db::Args &a)
{
    const auto s = resultSectionOfType(c, int(a[0].toInt()), u"spRadio_LoadRequest_Waste"_s);
    return c.select(u"SELECT HospNum, RequestNum, RefNum, IdNum, LastName, FirstName,"
                    u" MiddleName, ItemID AS Code, Description FROM "_s
                        + s.requestTable + u" WHERE RequestNum = ?"_s,
                    {a[1].toText().trimmed()});
}

} // namespace

void registerFilmProcedures(db::ProcedureRegistry &registry)
{
    const auto text = [](const char16_t *name) { return db::textParam(QString::fromUtf16(name)); };
    registry.add(u"Radiology..sp_Inv_XRFilmStocks"_s,
                 {text(u"@TransType"),
                  text(u"@HospNum"),
                  text(u"@IdNum"),
                  text(u"@ItemID"),
                  db::dateTimeParam(u"@TransDate"_s),
                  text(u"@InventoryCode"),
                  text(u"@RefNum"),
                  db::numberParam(u"@Quantity"_s),
                  db::numberParam(u"@Price"_s),
                  db::numberParam(u"@Amount"_s),
                  db::numberParam(u"@Discount"_s),
                  text(u"@LocationID"),
                  text(u"@UserID")},
                 xrFilmStocks);
    registry.add(u"RADIOLOGY..spRadio_LoadRequest_Waste"_s,
                 {db::integerParam(u"@GType"_s), text(u"@RequestNum")},
                 loadRequestWaste);
}

} // namespace database
