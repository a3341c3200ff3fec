/*
 * Defines film use, stock movements, turn-around targets and a procedure time in plain lists, then
 * writes them to the database in one transaction. The lists are filled before anything is written,
 * and the accessors return the same lists, so a test can work out its expected figures from them.
 * Requests and patients come from ReportData, whose rows must already be there because film counts
 * are updates of request rows. Items must be listed before the stock lines are posted, since each
 * supply's request line takes its description from them.
 */
#include "support/ReportDataSupplies.h"

#include "data/StockCard.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace testsupport {

namespace {

QDateTime at(int day, int hour, int minute)
{
    return {QDate(2026, 3, day), QTime(hour, minute)};
}

// Throws when the number is unknown, so a mistyped request in the lists stops the set-up instead
// of leaving an update that matches no row.
const ReportRequest &requestOf(const ReportData &data, const QString &requestNum)
{
    for (const ReportRequest &r : data.requests()) {
        if (r.requestNum == requestNum) {
            return r;
        }
    }
    throw std::logic_error("no request " + requestNum.toStdString());
}

QString requestTable(const QString &revenueId)
{
    return revenueId == u"CT"_s ? u"radiology.tbCTRequest"_s : u"radiology.tbXRRequest"_s;
}

} // namespace

QString ReportSupplies::sizeName(int size)
{
    static const QStringList names = {u"8x10"_s, u"10x12"_s, u"11x14"_s, u"14x14"_s,
                                      u"14x17"_s, u"15x30"_s, u"17x24"_s, u"SCF"_s};
    // Sizes count from 1 and the list from 0, so size 5 gives "14x17". A size outside 1 to 8 gives
    // an empty string, as value() does not fail on a bad index.
    return names.value(size - 1);
}

ReportSupplies::ReportSupplies(db::Connection &c, const ReportData &data)
{
    // Entries of one request share a film record, which takes its cause and release from the first
    // entry to create it. Keep both the same on all of a request's entries, as XR0002 does, or the
    // list and the database will differ.
    m_films = {
        {u"XR0001"_s, 1, 2, 0, {}, true},
        {u"XR0001"_s, 5, 1, 0, {}, true},
        {u"XR0002"_s, 1, 1, 0, u"Patient moved"_s, false},
        {u"XR0002"_s, 2, 3, 1, u"Patient moved"_s, false},
        {u"XR0003"_s, 5, 2, 1, u"Wrong exposure"_s, true},
        {u"XR0007"_s, 1, 4, 1, u"Fogged"_s, false},     // after the range
        {u"XR0009"_s, 1, 5, 0, {}, false},              // cancelled
        {u"CT0001"_s, 1, 9, 2, u"Machine fault"_s, true}, // another section
    };
    m_items = {
        {u"SUP01"_s, u"SYRINGE 10ML"_s, false, {}, {}},
        {u"SUP02"_s, u"CONTRAST MEDIUM 100ML"_s, false, {}, {}},
        {u"CON01"_s, u"GUIDE WIRE"_s, true, u"ACME MEDICAL"_s, u"TECH1"_s},
        {u"CATH1"_s, u"CORONARY STENT"_s, false, u"HEART'S CARE"_s, u"TECH3"_s},
        {u"CATH2"_s, u"BALLOON CATHETER"_s, false, {}, {}},
    };
    // The return takes back half of its issue: 2 for 2400, then -1 for -1200. The times 23:59 on
    // the 4th and 00:10 on the 5th fall on either side of midnight, to test the end of the range.
    m_lines = {
        {u"SUP01"_s, u"XR"_s, u"XR0001"_s, 2, 30, at(2, 8, 30)},
        {u"SUP02"_s, u"XR"_s, u"XR0002"_s, 2, 2400, at(2, 9, 45)},
        {u"SUP02"_s, u"XR"_s, u"XR0002"_s, -1, -1200, at(3, 10, 0)},
        {u"SUP01"_s, u"XR"_s, {}, 1, 15, at(3, 11, 0), true},
        {u"CON01"_s, u"XR"_s, u"XR0003"_s, 1, 3500, at(3, 10, 30)},
        {u"CATH1"_s, u"XR"_s, u"XR0005"_s, 1, 45000, at(4, 11, 40)},
        {u"CATH2"_s, u"XR"_s, u"XR0006"_s, 2, 16000, at(4, 23, 59)},
        {u"SUP01"_s, u"XR"_s, u"XR0007"_s, 5, 75, at(5, 0, 10)},
        {u"SUP01"_s, u"CT"_s, u"CT0001"_s, 3, 45, at(2, 10, 30)},
        {u"CON01"_s, u"CT"_s, u"CT0001"_s, 1, 3500, at(2, 10, 40)},
    };
    m_targets = {
        {u"XR"_s, u"XR01"_s, 60, 120, true},
        {u"XR"_s, u"XR02"_s, 60, 90, false},
    };
    m_procedures = {{u"XR0001"_s, at(2, 9, 0)}};

    db::Transaction tx(c);
    // Films used are counted on the request row as texts (" 2"); the spoilage
    // and the release are the request's film record.
    for (const ReportFilm &f : m_films) {
        const ReportRequest &r = requestOf(data, f.requestNum);
        const int gtype = r.revenueId == u"CT"_s ? 2 : 1;
        // The size picks the column: XR0001 with size 5 and one film used sets Film5 to " 1". Only
        // the count and the request number can be bound.
        c.execute(u"UPDATE "_s + requestTable(r.revenueId) + u" SET Film"_s
                      + QString::number(f.size) + u" = ? WHERE RequestNum = ?"_s,
                  {QString(u" "_s + QString::number(f.used)), f.requestNum});
        // One row per GType and request holds the waste of all sizes. The update is tried first,
        // and only when it touches no row is one inserted. For XR0001, size 1 inserts the row and
        // size 5 then fills FilmWaste5 in it.
        if (c.execute(u"UPDATE radiology.tbRadioRequestFilms SET FilmWaste"_s
                          + QString::number(f.size) + u" = ? WHERE GType = ? AND RequestNum = ?"_s,
                      {QString(u" "_s + QString::number(f.wasted)), gtype, f.requestNum})
            == 0) {
            // A released record is dated four hours after the request. FilmResult is '1' only when
            // the entry that creates the row is released and of size 1, as for XR0001; in the
            // other cases FilmOnly is '1'.
            c.execute(u"INSERT INTO radiology.tbRadioRequestFilms (GType, RequestNum, FilmWaste"_s
                          + QString::number(f.size)
                          + u", WastageCause, FilmsReleased, FilmsUserCode, FilmOnly, FilmResult)"
                            u" VALUES (?, ?, ?, ?, ?, 'TECH1', ?, ?)"_s,
                      {gtype,
                       f.requestNum,
                       QString(u" "_s + QString::number(f.wasted)),
                       f.cause.isEmpty() ? QVariant() : QVariant(f.cause),
                       f.released ? QVariant(r.transDate.addSecs(4 * 3600)) : QVariant(),
                       f.released && f.size == 1 ? u"0"_s : u"1"_s,
                       f.released && f.size == 1 ? u"1"_s : u"0"_s});
        }
    }
    for (const ReportStockItem &i : m_items) {
        c.execute(u"INSERT INTO inventory.tbInvMaster (ItemID, ItemName, InventoryCode, UnitPrice)"
                  u" VALUES (?, ?, 'CS', 0)"_s,
                  {i.itemId, i.name});
        if (i.consigned) {
            c.execute(u"INSERT INTO radiology.tbInvConsignList (ItemCode, Description)"
                      u" VALUES (?, ?)"_s,
                      {i.itemId, i.name});
        }
        if (!i.cathSupplier.isEmpty()) {
            // The supplier is stored with back-ticks for apostrophes, while m_items keeps it as
            // typed: HEART'S CARE becomes HEART`S CARE.
            c.execute(u"INSERT INTO radiology.tbInvCathLabConsignList (ItemCode, Supplier, Userid)"
                      u" VALUES (?, ?, ?)"_s,
                      {i.itemId, QString(i.cathSupplier).replace(u'\'', u'`'), i.cathListedBy});
        }
    }
    // Each line through the stock card's one writer, as the charge windows post
    // it; a supply charged on a slip has its request line in the section.
    const std::unique_ptr<components::clsDrug> poster = components::makeStockCardPoster();
    // The poster is given the same connection, so its stock-card rows belong to the transaction
    // opened above.
    poster->InitConnect([&c]() -> db::Connection & { return c; });
    int supplyLine = 0;
    for (const ReportStockLine &l : m_lines) {
        ModFunc::StockCardLine line;
        line.InventoryCode = u"CS"_s;
        line.ItemID = l.itemId;
        line.Quantity = l.quantity;
        // This is the amount of the whole line, not of one unit: 30 for two syringes.
        line.Price = l.amount;
        line.LocationID = u"CS1"_s;
        // This line has no request number, so it must be handled before requestOf(), which would
        // throw. It borrows the fixture's first patient, so the patient list must not be empty.
        if (l.namesSection) {
            const ReportPatient &p = data.patients().first();
            line.HospNum = p.hospNum;
            line.IdNum = p.visit;
            line.RefNum = u"PH-1"_s;
            poster->Drug().AppendStockCard(
                ModFunc::StockPharmaCSRValues(line, l.revenueId, u"PH-1"_s, l.when, u"E100"_s));
            continue;
        }
        const ReportRequest &r = requestOf(data, l.requestNum);
        const ReportPatient &p = data.patientOf(r);
        line.HospNum = p.hospNum;
        line.IdNum = p.visit;
        line.RefNum = r.slip;
        // A return is posted under the slip of its request, with the negative quantity and amount
        // as listed. It gets no request line and uses up no SP number.
        if (l.quantity < 0) {
            poster->Drug().AppendStockCard(
                ModFunc::StockCardReturnValues(line, u"Unused"_s, 1, l.when, u"E100"_s));
            continue;
        }
        poster->Drug().AppendStockCard(ModFunc::StockCardIssueValues(line, l.when, u"E100"_s));
        // Only issues on a slip reach this point, numbered in list order from SP0001; the two
        // CT0001 supplies become SP0007 and SP0008. The slip ties the line to its exam request and
        // to the stock-card row.
        c.execute(u"INSERT INTO "_s + requestTable(l.revenueId)
                      + u" (RequestNum, RevenueID, PatientType, HospNum, IdNum, LastName, FirstName,"
                        u" ItemID, Description, LineDepartment, Quantity, Amount, RefNum,"
                        u" TransDate, UserID, issupply) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'CS',"
                        u" ?, ?, ?, ?, 'CLERK1', '1')"_s,
                  {u"SP%1"_s.arg(++supplyLine, 4, 10, QChar(u'0')),
                   l.revenueId,
                   p.patientType(),
                   p.hospNum,
                   p.visit,
                   QString(p.lastName).replace(u'\'', u'`'),
                   p.firstName,
                   l.itemId,
                   item(l.itemId).name,
                   l.quantity,
                   l.amount,
                   r.slip,
                   l.when});
    }
    // Targets are kept in minutes but stored as hours and minutes: 90 becomes 1 and 30.
    for (const ReportTarget &t : m_targets) {
        c.execute(u"INSERT INTO radiology.tbBuildTAT (revenueid, itemid, InHours, InMinutes,"
                  u" OutHours, OutMinutes, Active) VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                  {t.revenueId, t.itemId, t.inMinutes / 60, t.inMinutes % 60, t.outMinutes / 60,
                   t.outMinutes % 60, t.active ? u"1"_s : u"0"_s});
    }
    for (const auto &[requestNum, done] : m_procedures) {
        const ReportRequest &r = requestOf(data, requestNum);
        // The start is set ten minutes before the end, so the procedure done at 9:00 starts at
        // 8:50.
        c.execute(u"INSERT INTO radiology.tbRadioDateofProcedureDone (RequestNum, DeptID, HospNum,"
                  u" StartDate, DateandTime, StartedBy, EndedBy) VALUES (?, 1, ?, ?, ?, 'TECH1',"
                  u" 'TECH1')"_s,
                  {requestNum, data.patientOf(r).hospNum, done.addSecs(-600), done});
    }
    tx.commit();
}

QDateTime ReportSupplies::procedureDone(const QString &requestNum) const
{
    for (const auto &[num, done] : m_procedures) {
        if (num == requestNum) {
            return done;
        }
    }
    return {};
}

const ReportStockItem &ReportSupplies::item(const QString &itemId) const
{
    for (const ReportStockItem &i : m_items) {
        if (i.itemId == itemId) {
            return i;
        }
    }
    throw std::logic_error("no stock item " + itemId.toStdString());
}

} // namespace testsupport
