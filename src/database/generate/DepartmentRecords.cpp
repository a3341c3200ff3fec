/*
 * Makes the department-side rows that go with generated exams and charges. The constructor finds
 * out which tables exist and opens a batch writer for the stock card and the procedure times where
 * it can; writeSetUp then inserts the reference rows one by one. After that the generator calls
 * filmsUsed, procedure and supply for its exams, and these draw from the object's own random
 * sequence, so the order of calls decides the values. Rows collect in the two batch writers, and
 * flush has to run before the surrounding load commits.
 */
#include "database/generate/DepartmentRecords.h"

#include "database/Schema.h"
#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

// Entry n - 1 is the name of item n. The request generator draws item numbers from 1 to 10 with a
// literal of its own, so a change in length has to be made there too.
const char16_t *const kSupplyNames[] = {u"SYRINGE 10ML",
                                        u"GAUZE PAD 4X4",
                                        u"IV CANNULA G22",
                                        u"CONTRAST MEDIUM 50ML",
                                        u"CONTRAST MEDIUM 100ML",
                                        u"ULTRASOUND GEL 250ML",
                                        u"BARIUM SULFATE 300G",
                                        u"EXTENSION TUBING",
                                        u"GUIDE WIRE",
                                        u"ANGIOGRAPHIC CATHETER"};
// The consigned items: the last two, the last also on the cath-lab list.
constexpr int kFirstConsigned = 9;

// A film count as the films windows write it: one blank before the number.
QVariant filmCount(int films)
{
    // Zero films become null, not " 0"; two films become " 2".
    return films > 0 ? QVariant(QString(u' ' + QString::number(films))) : QVariant();
}

} // namespace

// Pads to three digits: 7 gives SUP007 and 10 gives SUP010.
QString DepartmentRecords::supplyItem(int n)
{
    return u"SUP"_s + QString::number(n).rightJustified(3, u'0');
}

// The seed is altered by an XOR, so this sequence differs from the one the request generator
// starts from the same seed. The tables are looked up once, here. Consigned items count as
// supported when both consignment tables exist.
DepartmentRecords::DepartmentRecords(db::Connection &c, quint32 seed)
    : m_c(c)
    , m_rng(seed ^ 0x5eedf11bU)
    , m_hasStockCard(tableExists(c, u"inventory"_s, u"tbInvStockCard"_s))
    , m_hasProcedures(tableExists(c, u"radiology"_s, u"tbRadioDateofProcedureDone"_s))
    , m_hasTargets(tableExists(c, u"radiology"_s, u"tbBuildTAT"_s))
    , m_hasConsignment(tableExists(c, u"radiology"_s, u"tbInvConsignList"_s)
                       && tableExists(c, u"radiology"_s, u"tbInvCathLabConsignList"_s))
{
    // supply() lists its values by position, so its seventeen values must keep the order of these
    // columns.
    if (m_hasStockCard) {
        m_stockCard.emplace(c,
                            u"inventory.tbInvStockCard"_s,
                            QStringList{u"HospNum"_s,
                                        u"IDNum"_s,
                                        u"ItemID"_s,
                                        u"TransDate"_s,
                                        u"RefNum"_s,
                                        u"Quantity"_s,
                                        u"Amount"_s,
                                        u"UserID"_s,
                                        u"TransType"_s,
                                        u"LocationID"_s,
                                        u"RoomID"_s,
                                        u"InventoryCode"_s,
                                        u"RevenueID"_s,
                                        u"RequestNum"_s,
                                        u"EntryKind"_s,
                                        u"Remarks"_s,
                                        u"PostedAt"_s});
    }
    // procedure() fills these by position: the start goes into StartDate, the end into
    // DateandTime.
    if (m_hasProcedures) {
        m_procedures.emplace(c,
                             u"radiology.tbRadioDateofProcedureDone"_s,
                             QStringList{u"RequestNum"_s,
                                         u"DeptID"_s,
                                         u"HospNum"_s,
                                         u"StartDate"_s,
                                         u"DateandTime"_s,
                                         u"StartedBy"_s,
                                         u"EndedBy"_s});
    }
}

// The caller passes these names to BulkLoad before any row is added, so their secondary indexes
// are away while the rows go in. The reference tables of writeSetUp are not among them.
QStringList DepartmentRecords::bulkTables() const
{
    QStringList tables;
    if (m_hasStockCard) {
        tables << u"inventory.tbInvStockCard"_s;
    }
    if (m_hasProcedures) {
        tables << u"radiology.tbRadioDateofProcedureDone"_s;
    }
    return tables;
}

// Existing rows win through ON CONFLICT DO NOTHING. The random draws for a target are made before
// its insert, so a row that is already there does not shift the values of the next ones.
qint64 DepartmentRecords::writeSetUp(const QStringList &revenueIds, int examsPerSection)
{
    if (m_hasStockCard) {
        // The unit price is 35 + 20n: 55.00 for SUP001, 235.00 for SUP010. generateRequests works
        // out the charged amount with the same formula, and the two must stay equal.
        for (int n = 1; n <= int(std::size(kSupplyNames)); ++n) {
            m_c.execute(u"INSERT INTO inventory.tbInvMaster (ItemID, ItemName, InventoryCode,"
                        u" UnitPrice) VALUES (?, ?, 'CS', ?) ON CONFLICT (ItemID) DO NOTHING"_s,
                        {supplyItem(n),
                         QString::fromUtf16(kSupplyNames[n - 1]),
                         QString(QString::number(35 + n * 20) + u".00"_s)});
            if (m_hasConsignment && n >= kFirstConsigned) {
                m_c.execute(u"INSERT INTO radiology.tbInvConsignList (ItemCode, Description)"
                            u" VALUES (?, ?) ON CONFLICT (ItemCode) DO NOTHING"_s,
                            {supplyItem(n), QString::fromUtf16(kSupplyNames[n - 1])});
            }
        }
        // The array size is also the number of the last item, so this names SUP010.
        if (m_hasConsignment) {
            m_c.execute(u"INSERT INTO radiology.tbInvCathLabConsignList (ItemCode, Supplier,"
                        u" Userid) VALUES (?, 'CARDIO SUPPLIES INC.', '1001')"
                        u" ON CONFLICT (ItemCode) DO NOTHING"_s,
                        {supplyItem(int(std::size(kSupplyNames)))});
        }
    }
    if (!m_hasTargets) {
        return 0;
    }
    // An uncomplicated case is due two to six hours after its exam, a
    // complicated one one to four hours later still.
    qint64 written = 0;
    for (const QString &revenueId : revenueIds) {
        // With 20 exams the targets stop at exam 18; a section of two exams or fewer gets none.
        for (int exam = 1; exam <= examsPerSection - 2; ++exam) {
            // Both times are in minutes and split on insert. Draws of 3 and 1 give out = 210 and
            // in = 330, stored as 3 h 30 min and 5 h 30 min.
            const int out = 120 + 30 * int(m_rng.bounded(9U));
            const int in = out + 60 * (1 + int(m_rng.bounded(4U)));
            const bool active = m_rng.bounded(100U) >= 10;
            written += m_c.execute(
                u"INSERT INTO radiology.tbBuildTAT (revenueid, itemid, InHours, InMinutes,"
                u" OutHours, OutMinutes, Active, UpdatedBy) VALUES (?, ?, ?, ?, ?, ?, ?, '1001')"
                u" ON CONFLICT (revenueid, itemid) DO NOTHING"_s,
                {revenueId,
                 QString(revenueId + QString::number(exam).rightJustified(2, u'0')),
                 in / 60,
                 in % 60,
                 out / 60,
                 out % 60,
                 active ? u"1"_s : u"0"_s});
        }
    }
    return written;
}

// An exam not done returns two nulls without drawing. The first size is one film for a roll under
// 60; otherwise bounded(1U, 3U) gives 1 or 2, its upper limit being left out, which makes two or
// three films.
std::pair<QVariant, QVariant> DepartmentRecords::filmsUsed(bool done)
{
    if (!done) {
        return {};
    }
    // Most exams take one to three films of the section's first size; about
    // one in four one or two of the second as well.
    const int first = 1 + int(m_rng.bounded(100U) < 60 ? 0U : m_rng.bounded(1U, 3U));
    // A zero here turns into null in filmCount.
    const int second = m_rng.bounded(100U) < 25 ? 1 + int(m_rng.bounded(2U)) : 0;
    return {filmCount(first), filmCount(second)};
}

// Without the table the test stops before the draw, so the random sequence then runs differently.
// A true result means the row was queued; flush writes what is left.
bool DepartmentRecords::procedure(const QString &requestNum,
                                  int gtype,
                                  const QString &hospNum,
                                  const QDateTime &started,
                                  const QDateTime &ended)
{
    if (!m_procedures || m_rng.bounded(100U) >= 90) {
        return false;
    }
    m_procedures->add({requestNum, gtype, hospNum, started, ended, u"T1"_s, u"T1"_s});
    return true;
}

// The count covers queued lines: none without a stock card, one for an issue, two for an issue and
// its return.
int DepartmentRecords::supply(const GeneratedSupply &s)
{
    if (!m_stockCard) {
        return 0;
    }
    // The lines name their section and request, as the central supply's
    // postings do, so the section's supply reports find them without a
    // request line of their own. A cancelled request's supply came back.
    const auto line = [&](const QDateTime &at, int sign, const QVariant &remarks) {
        // The amount is text, so a return gets its minus sign as a prefix: "55.00" becomes
        // "-55.00".
        const QString amount = sign < 0 ? u'-' + s.amount : s.amount;
        // TransDate is cut to the minute while PostedAt keeps the full time: 10:15:42 is stored as
        // 10:15:00 and 10:15:42.
        m_stockCard->add({s.hospNum,
                          s.idNum,
                          s.itemId,
                          QDateTime(at.date(), QTime(at.time().hour(), at.time().minute())),
                          s.slip,
                          sign,
                          amount,
                          u"1001"_s,
                          u"PRN"_s,
                          u"CS1"_s,
                          s.room,
                          u"CS"_s,
                          s.revenueId,
                          s.requestNum,
                          sign < 0 ? u"R"_s : u"I"_s,
                          remarks,
                          at});
    };
    line(s.when, 1, QVariant());
    if (!s.cancelled) {
        return 1;
    }
    // The return follows one to just under five hours after the issue.
    line(s.when.addSecs(3600 + int(m_rng.bounded(4U * 3600U))), -1, u"Cancelled"_s);
    return 2;
}

// BatchInsert does not write on destruction, so rows still held are lost without this call.
void DepartmentRecords::flush()
{
    if (m_stockCard) {
        m_stockCard->flush();
    }
    if (m_procedures) {
        m_procedures->flush();
    }
}

} // namespace database
