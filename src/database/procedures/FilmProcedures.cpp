#include "database/procedures/FilmProcedures.h"

#include "database/MoneyJournal.h"
#include "database/procedures/SectionAccount.h"
#include "database/procedures/ResultInquiryProcedures.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/components/StockOnHand.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

// The journal's charge of a film line at a price: in the section of the
// request it was used for (the one that issued it), else of the reference.
void journalFilmCharge(db::Connection &c, const db::Args &a, const QString &stockCardId)
{
    const qint64 amount = moneyUnits(a.raw(9));
    const QString idNum = a[2].toText().trimmed();
    if (amount == 0 || idNum.isEmpty()) {
        return;
    }
    const QString request = a.count() > 13 ? a[13].toText().trimmed() : QString();
    const auto section
        = c.first(u"SELECT RevenueID FROM radiology.tbRadiologyRequests"
                  u" WHERE (RequestNum = ? AND ? <> '') OR (? = '' AND TRIM(RefNum) = ?)"
                  u" ORDER BY RequestNum LIMIT 1"_s,
                  {request, request, request, a[6].toText().trimmed()});
    journal::Entry charge;
    charge.kind = journal::Kind::Charge;
    charge.idNum = idNum;
    charge.revenueId = section ? (*section)[0].toText() : QString();
    charge.line = journal::Line::Stock;
    charge.lineId = stockCardId;
    charge.requestNum = request;
    charge.documentNum = a[6].toText();
    charge.amount = amount;
    charge.userId = a[12].toText();
    journal::write(c, charge);
}

// Radiology..sp_Inv_XRFilmStocks (transaction kind, hospital number, admission
// number, film code, moment, kind again, reference, quantity, price, amount,
// discount, location, employee, and optionally the request): one film stock
// line in the stock card, an issue of the film code to the patient's visit
// under the reference, or a return when the quantity is below 0. The kind
// tells films used ("CS") from films wasted ("CC"); it is kept as the line's
// transaction type and inventory code. The quantity is kept as given,
// fractions included, and taken off the film's stock on hand at the location
// (a return puts it back). The request and its section (revenue code), when
// given, are kept with the line, so that what a request holds of a film is the
// sum of its lines, whatever another section's request of the same number
// holds.
db::Rows xrFilmStocks(db::Connection &c, const db::Args &a)
{
    const auto line = c.first(
        u"INSERT INTO inventory.tbInvStockCard (HospNum, IDNum, ItemID, TransDate,"
        u" TransType, InventoryCode, RefNum, Quantity, Amount, LocationID, UserID,"
        u" RequestNum, RevenueID, EntryKind, PostedAt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
        u" ?, ?, ?, ?, ?) RETURNING StockCardID"_s,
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
               a.raw(13),
               a.raw(14),
               a[7].toDouble() < 0 ? u"R"_s : u"I"_s,
               c.serverDateTime()});
    components::moveStockOnHand(c, a.raw(3), a.raw(11), a.raw(7));
    if (line) {
        journalFilmCharge(c, a, (*line)[0].toText());
    }
    return {};
}

// The display name of a technologist code: the technologist's own record, else
// the employee of that code.
QString techName(const QString &codeColumn)
{
    return u"COALESCE((SELECT T.LastName || ', ' || COALESCE(T.FirstName, '') || ' '"
           u" || COALESCE(T.MiddleName, '') FROM radiology.tbRadTechnologists T"
           u" WHERE T.RadTechID = "_s
           + codeColumn + u"), fn_GetEmployeeName("_s + codeColumn + u"))"_s;
}

// The request must be the section's, so a film record never names a request
// that does not exist.
void requireRequest(db::Connection &c,
                    const ResultSection &s,
                    const QString &requestNum,
                    const QString &procedure)
{
    if (!c.first(u"SELECT RequestNum FROM "_s + s.requestTable + u" WHERE RequestNum = ?"_s,
                 {requestNum})) {
        throw db::Error(
            ris::kErrRaised, procedure, u"The section holds no request "_s + requestNum + u'.');
    }
}

// The film record's row of the request, created empty when it has none yet.
void ensureFilmRecord(db::Connection &c, qint64 gtype, const QString &requestNum)
{
    c.execute(u"INSERT INTO radiology.tbRadioRequestFilms (GType, RequestNum) VALUES (?, ?)"
              u" ON CONFLICT (GType, RequestNum) DO NOTHING"_s,
              {gtype, requestNum});
}

// RADIOLOGY..spRadio_LoadRequest_Waste (section type, request number): the
// request with its patient, visit, reference, exam (Code, Description), date
// (TransDate) and file number (FileNum, of its result), and its film record:
// the spoiled counts FilmWaste1 .. FilmWaste8, WastageCause, the technologist
// (RadTechCode, RadTech), Location, the date done (XrayDate and CTDate), the
// release (FilmsReleased, filmsusercode, filmsuser, FilmsReceivedBy, FilmOnly,
// ResultOnly, FilmResult); nulls where the request has no film record yet. No
// row when the section does not hold the request.
db::Rows loadRequestWaste(db::Connection &c, const db::Args &a)
{
    const qint64 gtype = a[0].toInt();
    const auto s = resultSectionOfType(c, int(gtype), u"spRadio_LoadRequest_Waste"_s);
    const QString requestNum = a[1].toText().trimmed();
    QVariantList args = s.keyArgs(requestNum);
    args << gtype << requestNum;
    return c.select(
        u"SELECT Q.HospNum, Q.RequestNum, Q.RefNum, Q.IdNum, Q.LastName, Q.FirstName,"
        u" Q.MiddleName, Q.ItemID AS Code, Q.Description, Q.TransDate,"
        u" (SELECT R.FileNum FROM "_s
            + s.resultTable + u" R WHERE "_s + s.whereKey(u"R"_s)
            + u") AS FileNum, F.FilmWaste1, F.FilmWaste2, F.FilmWaste3, F.FilmWaste4,"
              u" F.FilmWaste5, F.FilmWaste6, F.FilmWaste7, F.FilmWaste8, F.WastageCause,"
              u" F.RadTechCode, "_s
            + techName(u"F.RadTechCode"_s)
            + u" AS RadTech, F.Location, F.DoneAt AS XrayDate, F.DoneAt AS CTDate,"
              u" F.FilmsReleased, F.FilmsUserCode AS filmsusercode, "_s
            + techName(u"F.FilmsUserCode"_s)
            + u" AS filmsuser, F.FilmsReceivedBy, F.FilmOnly, F.ResultOnly, F.FilmResult"
              u" FROM "_s
            + s.requestTable
            + u" Q LEFT JOIN radiology.tbRadioRequestFilms F ON F.GType = ?"
              u" AND F.RequestNum = Q.RequestNum WHERE Q.RequestNum = ?"_s,
        args);
}

// Radiology..spRadio_FilmUsed (request number, revenue code, two texts the
// procedure does not read): the request's eight films used, Film1 .. Film8, as
// its section's request row holds them; no row when the section does not hold
// the request.
db::Rows filmUsed(db::Connection &c, const db::Args &a)
{
    const auto s = resultSectionOfRevenue(c, a[1].toText().trimmed(), u"spRadio_FilmUsed"_s);
    return c.select(u"SELECT Film1, Film2, Film3, Film4, Film5, Film6, Film7, Film8 FROM "_s
                        + s.requestTable + u" WHERE RequestNum = ?"_s,
                    {a[0].toText().trimmed()});
}

// RADIOLOGY..spRadio_UpdateFilmsUsed_Waste (section type, request number, exam
// code, spoiled counts 1 to 7, cause of spoilage, acting employee, location,
// technologist, date and time done, spoiled count 8): replaces the request's
// spoilage record, each count as the text it came as (" 2", "-1"), and stamps
// who recorded it and when. The technologist goes into the record's own
// column in every section, apart from the release's radiographer, so neither
// save overwrites the other. A request the section does not hold is refused.
db::Rows updateFilmsUsedWaste(db::Connection &c, const db::Args &a)
{
    const QString procedure = u"spRadio_UpdateFilmsUsed_Waste"_s;
    const qint64 gtype = a[0].toInt();
    const auto s = resultSectionOfType(c, int(gtype), procedure);
    const QString requestNum = a[1].toText().trimmed();
    requireRequest(c, s, requestNum, procedure);
    ensureFilmRecord(c, gtype, requestNum);
    c.execute(u"UPDATE radiology.tbRadioRequestFilms SET ExamCode = ?, FilmWaste1 = ?,"
              u" FilmWaste2 = ?, FilmWaste3 = ?, FilmWaste4 = ?, FilmWaste5 = ?, FilmWaste6 = ?,"
              u" FilmWaste7 = ?, FilmWaste8 = ?, WastageCause = ?, WasteUserID = ?, Location = ?,"
              u" RadTechCode = ?, DoneAt = ?, WasteSavedAt = ? WHERE GType = ? AND RequestNum = ?"_s,
              {a.raw(2),
               a.raw(3),
               a.raw(4),
               a.raw(5),
               a.raw(6),
               a.raw(7),
               a.raw(8),
               a.raw(9),
               a.raw(15),
               a.raw(10),
               a.raw(11),
               a.raw(12),
               a.raw(13),
               a.raw(14),
               c.serverDateTime(),
               gtype,
               requestNum});
    return {};
}

// RADIOLOGY..spRadio_UpdateFilmsReleased (section type, request number,
// release date and time, releasing radiographer, received by, film only,
// result only, film and result): replaces the request's release record. A
// request the section does not hold is refused.
db::Rows updateFilmsReleased(db::Connection &c, const db::Args &a)
{
    const QString procedure = u"spRadio_UpdateFilmsReleased"_s;
    const qint64 gtype = a[0].toInt();
    const auto s = resultSectionOfType(c, int(gtype), procedure);
    const QString requestNum = a[1].toText().trimmed();
    requireRequest(c, s, requestNum, procedure);
    ensureFilmRecord(c, gtype, requestNum);
    c.execute(u"UPDATE radiology.tbRadioRequestFilms SET FilmsReleased = ?, FilmsUserCode = ?,"
              u" FilmsReceivedBy = ?, FilmOnly = ?, ResultOnly = ?, FilmResult = ?"
              u" WHERE GType = ? AND RequestNum = ?"_s,
              {a.raw(2), a.raw(3), a.raw(4), a.raw(5), a.raw(6), a.raw(7), gtype, requestNum});
    return {};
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
                  text(u"@UserID"),
                  db::optionalParam(text(u"@RequestNum")),
                  db::optionalParam(text(u"@RevenueID"))},
                 xrFilmStocks);
    registry.add(u"RADIOLOGY..spRadio_LoadRequest_Waste"_s,
                 {db::integerParam(u"@GType"_s), text(u"@RequestNum")},
                 loadRequestWaste);
    registry.add(u"Radiology..spRadio_FilmUsed"_s,
                 {text(u"@RequestNum"), text(u"@RevenueID"), text(u"@Param3"), text(u"@Param4")},
                 filmUsed);
    std::vector<db::Param> waste{db::integerParam(u"@GType"_s),
                                 text(u"@RequestNum"),
                                 text(u"@Code")};
    for (int k = 1; k <= 7; ++k) {
        waste.push_back(db::textParam(u"@WasteFilm"_s + QString::number(k)));
    }
    waste.push_back(text(u"@Remarks"));
    waste.push_back(text(u"@UserID"));
    waste.push_back(text(u"@Location"));
    waste.push_back(text(u"@RadTech"));
    waste.push_back(db::dateTimeParam(u"@XrayDateTime"_s));
    waste.push_back(text(u"@WasteFilm8"));
    registry.add(u"RADIOLOGY..spRadio_UpdateFilmsUsed_Waste"_s, waste, updateFilmsUsedWaste);
    registry.add(u"RADIOLOGY..spRadio_UpdateFilmsReleased"_s,
                 {db::integerParam(u"@GType"_s),
                  text(u"@RequestNum"),
                  db::dateTimeParam(u"@ReleasedAt"_s),
                  text(u"@RadTechCode"),
                  text(u"@ReceivedBy"),
                  text(u"@FilmOnly"),
                  text(u"@ResultOnly"),
                  text(u"@FilmResult")},
                 updateFilmsReleased);
}

} // namespace database
