/*
 * Compares the stock card with the film counts of requests, the stock on hand and the bill, and
 * adds a Finding for each mismatch. stockRules runs four independent checks on one connection;
 * they only read the database and append to one shared list, so findings come grouped by check.
 * The film check is the longest: it sorts card lines by how fully they name a request, loads the
 * requests by slip, and compares request by request or, where a line can't be tied to one request,
 * over the whole slip.
 */
#include "support/StockCheck.h"

#include "platform/db/Connection.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace accountcheck {

namespace {

// The request tables that keep film counts.
const char16_t *const kStockCheckRequestTables[] = {u"radiology.tbXRRequest",
                                                    u"radiology.tbCTRequest",
                                                    u"radiology.tbULRequest",
                                                    u"radiology.tbMRIRequest",
                                                    u"radiology.tbMammoRequest",
                                                    u"radiology.tbOBULRequest",
                                                    u"radiology.tbNUCRequest",
                                                    u"radiology.tbrequestmaster"};

// Each line is rounded to whole ten-thousandths before the sum, so totals can be compared with ==:
// 0.1 and 0.2 become 1000 and 2000 and add up to exactly 3000.
const QString kStockCheckUnits = u"SUM(CAST(ROUND(Quantity * 10000) AS BIGINT))"_s;

// Turns units back into a quantity for the finding's text: 15000 gives 1.5 and 20000 gives 2.
QString stockCheckFilms(qint64 units)
{
    return QString::number(double(units) / 10000);
}

// Filled by position in stockCheckFilmCounts, so the order of the fields matters. films[0] holds
// Film1, the count for code "1".
struct StockCheckRequest
{
    QString requestNum;
    QString revenueID;
    QString idNum;
    std::array<qint64, 8> films{}; // ten-thousandths, none below 0
};

// A stored count as the film windows read it: the whole number it begins with.
qint64 stockCheckCount(const QString &stored)
{
    bool ok = false;
    const int n = stored.trimmed().toInt(&ok);
    // A stored " 3 " gives 30000 units, while an empty text or "-2" gives 0.
    return ok ? qint64(std::max(n, 0)) * 10000 : 0;
}

// The count a film code stands for: codes "1" to "8" are counts 1 to 8.
qint64 stockCheckCounted(const StockCheckRequest &r, const QString &code)
{
    bool ok = false;
    const int k = code.toInt(&ok);
    // Any other code counts as 0, so a card line with such a code and a quantity other than 0
    // shows up as a mismatch.
    return ok && k >= 1 && k <= 8 ? r.films.at(std::size_t(k - 1)) : 0;
}

// Works in four steps whose order matters: group the card lines, load the requests by slip, settle
// the lines without a section, then compare. The third step needs the requests to see how many
// share a number, and the comparison needs the lines that step files.
void stockCheckFilmCounts(db::Connection &c, QList<Finding> &out)
{
    // A request's own lines name it and its section; a line naming the
    // request and no section counts for the request of that number on its
    // slip, or, where several sections hold a request of that number there, once
    // among the slip's lines.
    QHash<QString, QHash<QString, qint64>> own; // section|request or ?slip|request -> code -> units
    QHash<QString, QHash<QString, qint64>> older;                       // slip -> code -> units
    QHash<QString, QHash<QString, QHash<QString, qint64>>> unsectioned; // slip -> request -> ...
    for (const db::Row &r : c.select(u"SELECT RefNum, COALESCE(RequestNum, '') AS RequestNum,"
                                     u" COALESCE(RevenueID, '') AS RevenueID, ItemID, "_s
                                     + kStockCheckUnits
                                     + u" AS Units FROM inventory.tbInvStockCard"
                                       u" WHERE TransType = 'CS' GROUP BY RefNum,"
                                       u" COALESCE(RequestNum, ''), COALESCE(RevenueID, ''),"
                                       u" ItemID"_s)) {
        const QString request = r[u"RequestNum"_s].toText().trimmed();
        const QString section = r[u"RevenueID"_s].toText().trimmed();
        const QString slip = r[u"RefNum"_s].toText().trimmed();
        const QString code = r[u"ItemID"_s].toText().trimmed();
        if (request.isEmpty()) {
            // Units are added and not assigned, here and below, because groups the database kept
            // apart for surrounding spaces fall together once the names are trimmed.
            older[slip][code] += r[u"Units"_s].toInt();
        } else if (section.isEmpty()) {
            unsectioned[slip][request][code] += r[u"Units"_s].toInt();
        } else {
            own[section + u'|' + request][code] += r[u"Units"_s].toInt();
        }
    }
    // Joins the lines filed under section and request with those filed under slip and request. It
    // holds own by reference, so it sees what the loop over unsectioned adds later, and must not
    // be called before that loop.
    const auto ownLines = [&own](const QString &slip, const StockCheckRequest &r) {
        QHash<QString, qint64> lines = own.value(r.revenueID + u'|' + r.requestNum);
        const QHash<QString, qint64> unnamed = own.value(u'?' + slip + u'|' + r.requestNum);
        for (auto it = unnamed.cbegin(); it != unnamed.cend(); ++it) {
            lines[it.key()] += it.value();
        }
        return lines;
    };
    // With no issue on the card there is nothing to compare, and the eight request tables need not
    // be read.
    if (own.isEmpty() && older.isEmpty() && unsectioned.isEmpty()) {
        return;
    }
    QHash<QString, QList<StockCheckRequest>> slips;
    for (const char16_t *table : kStockCheckRequestTables) {
        for (const db::Row &r : c.select(u"SELECT RequestNum, RefNum, IdNum, Film1, Film2, Film3,"
                                         u" Film4, Film5, Film6, Film7, Film8, RevenueID FROM "_s
                                         + QString::fromUtf16(table))) {
            StockCheckRequest request{r[u"RequestNum"_s].toText().trimmed(),
                                      r[u"RevenueID"_s].toText().trimmed(),
                                      r[u"IdNum"_s].toText(),
                                      {}};
            for (std::size_t k = 0; k < 8; ++k) {
                // Film1 is the fourth column of the select, at index 3, so Film1 to Film8 must
                // stay together and in order there.
                request.films.at(k) = stockCheckCount(r[int(k) + 3].toText());
            }
            slips[r[u"RefNum"_s].toText().trimmed()].append(request);
        }
    }
    for (auto slip = unsectioned.cbegin(); slip != unsectioned.cend(); ++slip) {
        const QList<StockCheckRequest> requests = slips.value(slip.key());
        for (auto request = slip.value().cbegin(); request != slip.value().cend(); ++request) {
            // Counts the requests on this slip that bear the number, whatever their section.
            const auto holders
                = std::count_if(requests.cbegin(), requests.cend(), [&](const auto &r) {
                      return r.requestNum == request.key();
                  });
            for (auto line = request.value().cbegin(); line != request.value().cend(); ++line) {
                // If two sections on the slip both hold request 15, a line naming only 15 could
                // belong to either, so it joins the older lines and the slip is compared as a
                // whole. Otherwise it is filed under the slip and number, where ownLines finds it.
                if (holders > 1) {
                    older[slip.key()][line.key()] += line.value();
                } else {
                    own[u'?' + slip.key() + u'|' + request.key()][line.key()] += line.value();
                }
            }
        }
    }
    // Only slips that hold a request are compared; card lines of other slips are not reported
    // here.
    for (auto slip = slips.cbegin(); slip != slips.cend(); ++slip) {
        const QHash<QString, qint64> olderLines = older.value(slip.key());
        // No older lines means that every line found for these requests names its request, so each
        // one can be compared alone.
        if (olderLines.isEmpty()) {
            for (const StockCheckRequest &r : slip.value()) {
                const QHash<QString, qint64> issued = ownLines(slip.key(), r);
                // A request without any card line is passed over, even if it counts films.
                if (issued.isEmpty()) {
                    continue;
                }
                QSet<QString> codes(issued.keyBegin(), issued.keyEnd());
                // Codes 1 to 8 are added to the issued ones so that a film counted but never
                // issued is compared too. With Film2 at 3 and 2 issued under code "2", 30000
                // differs from 20000 and the finding shows 3 counted and 2 issued.
                for (int k = 1; k <= 8; ++k) {
                    codes.insert(QString::number(k));
                }
                for (const QString &code : codes) {
                    if (issued.value(code) != stockCheckCounted(r, code)) {
                        out.append({u"R3"_s,
                                    r.idNum.trimmed(),
                                    slip.key(),
                                    r.requestNum + u" film "_s + code,
                                    u"films used counted otherwise than the stock card issued"
                                    u" them to the request"_s,
                                    stockCheckFilms(stockCheckCounted(r, code)),
                                    stockCheckFilms(issued.value(code))});
                    }
                }
            }
            continue;
        }
        QSet<QString> codes(olderLines.keyBegin(), olderLines.keyEnd());
        // Older lines enter the slip's total once, before the loop adds each request's own. With 2
        // older films of code "1", 1 issued to the first request, and counts of 1 and 2 on the two
        // requests, both totals are 3 and nothing is reported.
        QHash<QString, qint64> issued = olderLines;
        QHash<QString, qint64> counted;
        for (const StockCheckRequest &r : slip.value()) {
            const QHash<QString, qint64> lines = ownLines(slip.key(), r);
            for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
                issued[it.key()] += it.value();
                codes.insert(it.key());
            }
            for (int k = 1; k <= 8; ++k) {
                counted[QString::number(k)] += r.films.at(std::size_t(k - 1));
                codes.insert(QString::number(k));
            }
        }
        for (const QString &code : codes) {
            if (issued.value(code) != counted.value(code)) {
                // first() always has an element, because a slip enters the map only when a request
                // is appended to it. The finding carries that first request's IdNum for the whole
                // slip.
                out.append({u"R3"_s,
                            slip.value().first().idNum.trimmed(),
                            slip.key(),
                            u"film "_s + code,
                            u"films used on the slip counted otherwise than its lines, older"
                            u" lines once, issued them"_s,
                            stockCheckFilms(counted.value(code)),
                            stockCheckFilms(issued.value(code))});
            }
        }
    }
}

void stockCheckAboveZero(db::Connection &c, QList<Finding> &out)
{
    QSet<QString> checking;
    for (const db::Row &r :
         c.select(u"SELECT Department, AllowZeroOnHand FROM radiology.tbRadioSetup"_s)) {
        // A true flag puts the department among those whose stock must not fall below zero; a null
        // counts as false.
        if (r[u"AllowZeroOnHand"_s].toBoolean().value_or(false)) {
            checking.insert(r[u"Department"_s].toText().trimmed());
        }
    }
    if (checking.isEmpty()) {
        return;
    }
    for (const db::Row &item :
         c.select(u"SELECT ItemID, LocationID, CAST(ROUND(OnHand * 10000) AS BIGINT) AS Units"
                  u" FROM inventory.tbinvent WHERE OnHand < 0"_s)) {
        // A line's section is its own or, if that is blank, the one of the request it names.
        // NULLIF turns a blank into null so that COALESCE moves on, and the left join keeps lines
        // that match no request.
        const db::Rows sections = c.select(
            u"SELECT DISTINCT COALESCE(NULLIF(TRIM(s.RevenueID), ''), r.RevenueID) AS Section"
            u" FROM inventory.tbInvStockCard s LEFT JOIN radiology.tbRadiologyRequests r"
            u" ON r.RequestNum = TRIM(s.RequestNum) WHERE s.ItemID = ? AND s.LocationID = ?"_s,
            {item[u"ItemID"_s].toText(), item[u"LocationID"_s].toText()});
        for (const db::Row &s : sections) {
            if (checking.contains(s[u"Section"_s].toText().trimmed())) {
                out.append({u"R3"_s,
                            item[u"LocationID"_s].toText().trimmed(),
                            {},
                            item[u"ItemID"_s].toText().trimmed(),
                            u"stock on hand below zero where the section checks stock"_s,
                            u"0 or more"_s,
                            stockCheckFilms(item[u"Units"_s].toInt())});
                // One finding per item and location is enough, however many checking sections used
                // it.
                break;
            }
        }
    }
}

// A supply of an exam's build list, issued by this program (it stamps the
// moment it posted) on a slip of the department's requests, names the request
// it was used for.
void stockCheckNamedRequests(db::Connection &c, QList<Finding> &out)
{
    // A line is reported if it names no request (null and blanks alike) and the item is on the
    // build list of an exam requested on its slip. The last condition leaves out an item that is
    // itself requested on that slip.
    for (const db::Row &r :
         c.select(u"SELECT s.IDNum, s.RefNum, s.ItemID FROM inventory.tbInvStockCard s"
                  u" WHERE s.PostedAt IS NOT NULL AND s.EntryKind = 'I' AND s.TransType = 'PRN'"
                  u" AND COALESCE(TRIM(s.RequestNum), '') = ''"
                  u" AND EXISTS (SELECT 1 FROM radiology.tbRadiologyRequests r"
                  u" JOIN radiology.tbRadioBuildSupplies b ON b.RevenueID = r.RevenueID"
                  u" AND b.ExamCode = r.ItemID AND b.ItemID = s.ItemID"
                  u" WHERE TRIM(r.RefNum) = TRIM(s.RefNum))"
                  u" AND NOT EXISTS (SELECT 1 FROM radiology.tbRadiologyRequests r"
                  u" WHERE TRIM(r.RefNum) = TRIM(s.RefNum) AND r.ItemID = s.ItemID)"_s)) {
        out.append({u"R3"_s,
                    r[u"IDNum"_s].toText().trimmed(),
                    r[u"RefNum"_s].toText().trimmed(),
                    r[u"ItemID"_s].toText().trimmed(),
                    u"an exam's supply issued without naming its request"_s,
                    u"the request of the exam"_s,
                    u"none"_s});
    }
}

// The charge windows charge a supply by its issue on the stock card alone: a
// standing bill line of the item on the slip beside a charged issue of it
// would ask for it twice.
void stockCheckChargedOnce(db::Connection &c, QList<Finding> &out)
{
    // Each bill table is searched separately, so an item standing on both gives two findings. A
    // null RecordStatus is turned into an empty text and so counts as standing; compared directly,
    // null would drop the line. An issue with Amount 0 may stand beside a bill line, and DISTINCT
    // folds repeated bill lines of one item on a slip into one finding.
    for (const char16_t *bill : {u"billing.tbBillOPDailyOut", u"billing.tbBillDailyBill"}) {
        for (const db::Row &r : c.select(
                 u"SELECT DISTINCT b.IDNum, b.RefNum, b.ItemID FROM "_s + QString::fromUtf16(bill)
                 + u" b WHERE COALESCE(TRIM(b.RecordStatus), '') <> 'C'"
                   u" AND EXISTS (SELECT 1 FROM inventory.tbInvStockCard s"
                   u" WHERE TRIM(s.RefNum) = TRIM(b.RefNum) AND s.ItemID = b.ItemID"
                   u" AND TRIM(s.IDNum) = TRIM(b.IDNum) AND s.EntryKind = 'I' AND s.Amount <> 0)"_s)) {
            out.append({u"R1"_s,
                        r[u"IDNum"_s].toText().trimmed(),
                        r[u"RefNum"_s].toText().trimmed(),
                        r[u"ItemID"_s].toText().trimmed(),
                        u"a supply charged on the bill and issued at a charge on the stock card"_s,
                        u"charged once"_s,
                        u"charged on both"_s});
        }
    }
}

} // namespace

// An empty list means that none of the four checks found a mismatch.
QList<Finding> stockRules(db::Connection &c)
{
    QList<Finding> out;
    stockCheckFilmCounts(c, out);
    stockCheckAboveZero(c, out);
    stockCheckNamedRequests(c, out);
    stockCheckChargedOnce(c, out);
    return out;
}

} // namespace accountcheck
