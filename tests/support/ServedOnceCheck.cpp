/*
 * Looks for work that was ordered or paid once but served more than once, or whose served mark
 * disagrees with the lines charged. Three checks, on ward requests, bookings and receipts, each
 * run SELECTs that return mainly the breaches and append a Finding for each to a shared list. The
 * SQL conditions are shared text that relies on fixed aliases, r for the request and s for the
 * booking, so a query using them must keep those names. They are joined when the program starts,
 * so a piece must be defined above the one that uses it.
 */
#include "support/ServedOnceCheck.h"

#include "database/procedures/SectionAccount.h"
#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace accountcheck {

namespace {

const QString kRule = u"R9"_s;

// A request that stands: neither cancelled nor credited.
const QString kRequestStands = u"COALESCE(TRIM(r.swfin), '') <> 'C'"_s;

// Standing requests that name a booking of the patient's exam by its
// sequence number.
const QString kNamesBooking
    = u"TRIM(r.WardRequestNum) = CAST(s.SequenceNum AS VARCHAR(20))"
      u" AND TRIM(r.IdNum) = TRIM(s.IDNum) AND r.ItemID = s.ExamCode AND r.RevenueID = s.RevenueID"_s;

// What names a ward request's item: the requests a save made of it (their ward
// request number is no booking of the patient), and the assessment lines a
// send for payment made of it.
const QString kWardServers
    = u"SELECT TRIM(r.IdNum) AS IdNum, r.ItemID, TRIM(r.WardRequestNum) AS Ward, 'request '"
      u" || r.RequestNum AS Line FROM radiology.tbRadiologyRequests r"
      u" WHERE COALESCE(TRIM(r.WardRequestNum), '') <> '' AND COALESCE(TRIM(r.swfin), '') <> 'C'"
      u" AND NOT EXISTS (SELECT 1 FROM radiology.tbRadioSchedule s WHERE "_s
      + kNamesBooking
      + u") UNION ALL SELECT TRIM(a.IdNum), a.ItemID, TRIM(a.WardRequestNum), 'assessment '"
        u" || a.RefNum FROM billing.tbCashAssessment a"
        u" WHERE COALESCE(TRIM(a.WardRequestNum), '') <> ''"
        u" AND COALESCE(a.RecordStatus, '') NOT IN ('R', 'C')"
        u" AND COALESCE(a.isDoctorFee, '0') <> '1'"_s;

// Makes two separate checks: more than one standing line for the same ward request item, and a
// ward request still on the board although a standing request names it. One ward request can
// appear in both.
void wardRequests(db::Connection &c, QList<Finding> &out)
{
    // Requests and assessment lines are counted together, so one of each for the same patient,
    // item and ward number is already a breach. MIN and MAX compare text, so that pair reads "2
    // lines: assessment ..., request ...". With three or more lines, only the first and last are
    // named.
    for (const db::Row &r :
         c.select(u"SELECT IdNum, ItemID, Ward, COUNT(*) AS Lines, MIN(Line) AS First,"
                  u" MAX(Line) AS Last FROM ("_s
                  + kWardServers
                  + u") w GROUP BY IdNum, ItemID, Ward HAVING COUNT(*) > 1"
                    u" ORDER BY IdNum, ItemID, Ward"_s)) {
        out.append({kRule,
                    r[u"IdNum"_s].toText(),
                    r[u"Ward"_s].toText(),
                    r[u"ItemID"_s].toText(),
                    u"a ward request's item is served by more than one standing line"_s,
                    u"one line"_s,
                    r[u"Lines"_s].toText() + u" lines: "_s + r[u"First"_s].toText() + u", "_s
                        + r[u"Last"_s].toText()});
    }
    // A board row counts as pending unless its RecordStatus is 'R'; a NULL status is pending too.
    // There is no grouping, so two standing requests naming the same pending row give two
    // findings.
    for (const db::Row &r :
         c.select(u"SELECT r.IdNum, r.ItemID, r.WardRequestNum, r.RequestNum FROM"
                  u" radiology.tbRadiologyRequests r JOIN station.tbNurseCommunicationFile n"
                  u" ON n.RequestNum = r.WardRequestNum AND TRIM(n.IDNum) = TRIM(r.IdNum)"
                  u" AND n.ItemID = r.ItemID WHERE "_s
                  + kRequestStands
                  + u" AND COALESCE(n.RecordStatus, '') <> 'R' ORDER BY r.IdNum, r.RequestNum"_s)) {
        out.append({kRule,
                    r[u"IdNum"_s].toText(),
                    r[u"WardRequestNum"_s].toText(),
                    r[u"ItemID"_s].toText(),
                    u"a charged ward request is still pending on the board"_s,
                    u"taken by request "_s + r[u"RequestNum"_s].toText().trimmed(),
                    u"pending"_s});
    }
}

void bookings(db::Connection &c, QList<Finding> &out)
{
    // The inner join leaves out bookings that no standing request names, so an open booking is not
    // reported by itself. A booking with exactly one request passes only when its status is X.
    for (const db::Row &r :
         c.select(u"SELECT s.IDNum, s.ExamCode, CAST(s.SequenceNum AS VARCHAR(20)) AS Booking,"
                  u" s.Status, COUNT(*) AS Lines FROM radiology.tbRadioSchedule s"
                  u" JOIN radiology.tbRadiologyRequests r ON "_s
                  + kNamesBooking + u" WHERE " + kRequestStands
                  + u" GROUP BY s.IDNum, s.ExamCode, s.SequenceNum, s.Status"
                    u" HAVING COUNT(*) > 1 OR COALESCE(s.Status, '') <> 'X'"
                    u" ORDER BY s.IDNum, s.SequenceNum"_s)) {
        // The double serving is reported first: a booking with two requests that is also not X
        // gives one finding, not two.
        const bool twice = r[u"Lines"_s].toInt() > 1;
        out.append({kRule,
                    r[u"IDNum"_s].toText(),
                    r[u"Booking"_s].toText(),
                    r[u"ExamCode"_s].toText(),
                    twice ? u"a booking is served by more than one standing line"_s
                          : u"a charged booking is still booked"_s,
                    twice ? u"one line"_s : u"done (X)"_s,
                    twice ? r[u"Lines"_s].toText() + u" lines"_s : r[u"Status"_s].toText()});
    }
}

void receiptLines(db::Connection &c, QList<Finding> &out)
{
    // Per receipt, item and section: its paid lines, those marked served, and
    // the exam lines charged under the receipt that stand or were credited.
    QString charged;
    // UNION ALL is needed because two charges of the same item can give identical rows, and UNION
    // would merge them into one. The first bill's SELECT names the columns for the whole union, so
    // the supply part, which has no names, must stay after it. A credited line is one with a
    // credit memo for its section and request.
    for (const QString &bill : {u"billing.tbBillDailyBill"_s, u"billing.tbBillOPDailyOut"_s}) {
        charged += (charged.isEmpty() ? QString() : u" UNION ALL "_s)
                   + u"SELECT TRIM(L.RefNum) AS Receipt, L.ItemID, L.RevenueID,"
                     u" CASE WHEN COALESCE(TRIM(L.RecordStatus), '') <> 'C' THEN 1 ELSE 0 END"
                     u" AS Standing, CASE WHEN EXISTS (SELECT 1 FROM radiology.tbRadioCreditMemo m"
                     u" WHERE m.RevenueID = L.RevenueID AND m.RequestNum = L.RequestNum)"
                     u" THEN 1 ELSE 0 END AS Credited FROM "_s
                   + bill + u" L WHERE TRIM(L.ChargeKind) = 'E'"_s;
    }
    // A supply the receipt paid is served by its issue from stock under the
    // receipt, in the section of the request written with it; standing unless
    // returned. The item's priced returns under the receipt take back its
    // earliest priced issues, so an issue after a return (the line cancelled,
    // then served again) stands.
    charged += u" UNION ALL SELECT TRIM(s.RefNum), s.ItemID, (SELECT MIN(r.RevenueID)"
               u" FROM radiology.tbRadiologyRequests r WHERE TRIM(r.RefNum) = TRIM(s.RefNum)"
               u" AND r.ItemID = s.ItemID), CASE WHEN (SELECT COUNT(*)"
               u" FROM inventory.tbInvStockCard b WHERE b.EntryKind = 'R' AND b.Amount <> 0"
               u" AND TRIM(b.RefNum) = TRIM(s.RefNum) AND b.ItemID = s.ItemID) >= (SELECT COUNT(*)"
               u" FROM inventory.tbInvStockCard e WHERE e.EntryKind = 'I' AND e.Amount <> 0"
               u" AND TRIM(e.RefNum) = TRIM(s.RefNum) AND e.ItemID = s.ItemID"
               u" AND e.StockCardID <= s.StockCardID) THEN 0 ELSE 1 END,"
               u" 0 FROM inventory.tbInvStockCard s WHERE s.EntryKind = 'I' AND s.Amount <> 0"_s;
    // For supplies, take issue 1, return 2 and issue 3 by StockCardID. Issue 1 has one return
    // against one issue so far, so it does not stand; issue 3 has one return against two, so it
    // does. Paid lines are grouped before the join, since joining two paid rows to two charged
    // rows would count four. The left join keeps receipts with nothing charged, with both sums at
    // 0.
    for (const db::Row &r : c.select(
             u"SELECT p.Receipt, p.ItemID, p.SectionID, p.Paid, p.Served,"
             u" COALESCE(SUM(b.Standing), 0) AS Standing,"
             u" COALESCE(SUM(CASE WHEN b.Standing = 1 OR b.Credited = 1 THEN 1 ELSE 0 END), 0)"
             u" AS Servers FROM (SELECT TRIM(a.ORNumber) AS Receipt, a.ItemID, a.SectionID,"
             u" COUNT(*) AS Paid, SUM(CASE WHEN a.ServedDate IS NULL THEN 0 ELSE 1 END) AS Served"
             u" FROM billing.tbCashAssessment a WHERE COALESCE(a.isDoctorFee, '0') <> '1' AND "_s
             + database::paidAssessment(u"a"_s)
             + u" GROUP BY TRIM(a.ORNumber), a.ItemID, a.SectionID) p LEFT JOIN ("_s + charged
             + u") b ON b.Receipt = p.Receipt AND b.ItemID = p.ItemID AND b.RevenueID = p.SectionID"
               u" GROUP BY p.Receipt, p.ItemID, p.SectionID, p.Paid, p.Served"
               u" ORDER BY p.Receipt, p.ItemID"_s)) {
        const qint64 paid = r[u"Paid"_s].toInt();
        const qint64 served = r[u"Served"_s].toInt();
        const qint64 standing = r[u"Standing"_s].toInt();
        const qint64 servers = r[u"Servers"_s].toInt();
        const QString line = r[u"SectionID"_s].toText().trimmed() + u' ' + r[u"ItemID"_s].toText();
        // One paid line with two standing charges is a breach; a charge that was cancelled and
        // replaced is not, as only the new one stands. The patient is left empty because the rows
        // are grouped by receipt.
        if (standing > paid) {
            out.append({kRule,
                        {},
                        r[u"Receipt"_s].toText(),
                        line,
                        u"a receipt's paid lines serve more standing lines than were paid"_s,
                        QString::number(paid) + u" at most"_s,
                        QString::number(standing)});
        }
        // Credited lines count as servers, so a line marked served whose charge was credited back
        // passes; one whose charge was cancelled without a memo does not. A row never gives both
        // findings: served cannot exceed paid, nor standing exceed servers.
        if (served > servers) {
            out.append({kRule,
                        {},
                        r[u"Receipt"_s].toText(),
                        line,
                        u"a receipt's lines marked served outnumber the lines charged under it"_s,
                        QString::number(servers) + u" served at most"_s,
                        QString::number(served) + u" served"_s});
        }
    }
}

} // namespace

// An empty list means that none of the three checks found a breach. Findings come in the order of
// the calls, and within each query in its ORDER BY.
QList<Finding> servedOnce(db::Connection &c)
{
    QList<Finding> out;
    wardRequests(c, out);
    bookings(c, out);
    receiptLines(c, out);
    return out;
}

} // namespace accountcheck
