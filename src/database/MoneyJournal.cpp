/*
 * Turns movements of money into rows of billing.tbMoneyJournal and works out what still stands on
 * a line. New entries go in through write, while reverse copies the stored entry inside the
 * database, so a reversal takes its account, line and amount from that row and not from the
 * caller. chargeBillLine and fallBillLine build on these for a bill line that is written or that
 * falls. The functions keep no state between calls and work on the connection they are given, so
 * several entries stand or fail together when the caller holds one transaction around them.
 */
#include "database/MoneyJournal.h"

#include "platform/base/Currency.h"
#include "platform/db/Connection.h"

#include <QVariant>

using namespace Qt::StringLiterals;

namespace database::journal {

namespace {

// Blank text is bound as SQL NULL and other text loses its outer spaces, so "no line" or "no
// receipt line" stays distinct from a value when the journal is queried.
QVariant textOrNull(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QVariant() : QVariant(trimmed);
}

QString amountText(qint64 units)
{
    return ris::Currency::fromUnits(units).toText();
}

// Goes through the text form to whole ten-thousandths, so 12.50 becomes 125000. Text that Currency
// cannot read counts as 0, and write stores no entry for 0.
qint64 journalUnits(const db::Value &stored)
{
    return ris::Currency::fromText(stored.toText()).value_or(ris::Currency()).units();
}

// An entry of the line that no reversal names, as a condition on alias e.
const QString kStanding = u"NOT EXISTS (SELECT 1 FROM billing.tbMoneyJournal r"
                          u" WHERE r.ReversesID = e.EntryID)"_s;

} // namespace

// There is no default case, so a compiler can warn when a new Kind is not handled. The codes are
// stored, and other queries spell them out ('PAYMENT'), so changing one would cut off the rows
// already written.
QString kindCode(Kind kind)
{
    switch (kind) {
    case Kind::Charge:
        return u"CHARGE"_s;
    case Kind::Discount:
        return u"DISCOUNT"_s;
    case Kind::Fund:
        return u"FUND"_s;
    case Kind::Payment:
        return u"PAYMENT"_s;
    case Kind::Refund:
        return u"REFUND"_s;
    case Kind::Credit:
        return u"CREDIT"_s;
    case Kind::Reversal:
        return u"REVERSAL"_s;
    }
    return {};
}

// The empty code of None becomes NULL in write. A search for Line::None by reverseLine or
// standingOnLine therefore finds nothing, because equality with NULL is not true in SQL.
QString lineCode(Line line)
{
    switch (line) {
    case Line::None:
        return {};
    case Line::Bill:
        return u"BILL"_s;
    case Line::Stock:
        return u"STOCK"_s;
    case Line::Assessment:
        return u"ASSESS"_s;
    }
    return {};
}

// "BILL" is a manual bill here, in DocumentKind, but a bill line in LineKind. A query has to name
// the column it means.
QString documentCode(Document document)
{
    switch (document) {
    case Document::Slip:
        return u"SLIP"_s;
    case Document::Receipt:
        return u"RECEIPT"_s;
    case Document::ManualBill:
        return u"BILL"_s;
    case Document::Memo:
        return u"MEMO"_s;
    case Document::Cancellation:
        return u"CANCEL"_s;
    case Document::Fund:
        return u"FUND"_s;
    case Document::Account:
        return u"ACCOUNT"_s;
    }
    return {};
}

qint64 write(db::Connection &c, const Entry &entry)
{
    if (entry.amount == 0) {
        return 0;
    }
    // ReversesID is left out of the columns because reverse is what fills it. The values bind by
    // position, so a new column needs its value at the same place in the list.
    const auto row = c.first(
        u"INSERT INTO billing.tbMoneyJournal (EntryKind, IDNum, RevenueID, LineKind, LineID,"
        u" RequestNum, DocumentKind, DocumentNum, Amount, UserID, EntryDate, ReceiptLineID)"
        u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING EntryID"_s,
        {kindCode(entry.kind),
         entry.idNum.trimmed(),
         textOrNull(entry.revenueId),
         textOrNull(lineCode(entry.line)),
         textOrNull(entry.lineId),
         textOrNull(entry.requestNum),
         documentCode(entry.document),
         textOrNull(entry.documentNum),
         amountText(entry.amount),
         textOrNull(entry.userId),
         c.serverDateTime(),
         textOrNull(entry.receiptLineId)});
    return row ? (*row)[0].toInt() : 0;
}

qint64 reverse(db::Connection &c,
               qint64 entryId,
               Document document,
               const QString &documentNum,
               const QString &userId)
{
    // The unique index on ReversesID keeps a second reversal out, also when two
    // desks reverse at once: the second insert waits for the first and skips.
    const auto row = c.first(
        u"INSERT INTO billing.tbMoneyJournal (EntryKind, IDNum, RevenueID, LineKind, LineID,"
        u" RequestNum, DocumentKind, DocumentNum, Amount, UserID, EntryDate, ReversesID,"
        u" ReceiptLineID) SELECT ?, e.IDNum, e.RevenueID, e.LineKind, e.LineID, e.RequestNum,"
        u" ?, ?, -e.Amount, ?, ?, e.EntryID, e.ReceiptLineID FROM billing.tbMoneyJournal e"
        u" WHERE e.EntryID = ? AND e.EntryKind <> ?"
        u" ON CONFLICT (ReversesID) DO NOTHING RETURNING EntryID"_s,
        {kindCode(Kind::Reversal),
         documentCode(document),
         textOrNull(documentNum),
         textOrNull(userId),
         c.serverDateTime(),
         entryId,
         kindCode(Kind::Reversal)});
    // No row comes back when the entry was reversed before, when no entry has this id, or when the
    // id is that of a reversal, which the EntryKind test keeps from being reversed in turn.
    return row ? (*row)[0].toInt() : 0;
}

qint64 reverseLine(db::Connection &c,
                   Line line,
                   const QString &lineId,
                   const QList<Kind> &kinds,
                   Document document,
                   const QString &documentNum,
                   const QString &userId)
{
    // Only entries whose reversal was written by this call are added up. If another desk reverses
    // one between the select and the insert, reverse returns 0 and its amount is left out, so two
    // callers do not both count it.
    qint64 reversed = 0;
    for (const Kind kind : kinds) {
        for (const db::Row &r :
             c.select(u"SELECT e.EntryID, e.Amount FROM billing.tbMoneyJournal e"
                      u" WHERE e.LineKind = ? AND e.LineID = ? AND e.EntryKind = ? AND "_s
                          + kStanding + u" ORDER BY e.EntryID"_s,
                      {lineCode(line), lineId.trimmed(), kindCode(kind)})) {
            if (reverse(c, r[u"EntryID"_s].toInt(), document, documentNum, userId) != 0) {
                reversed += journalUnits(r[u"Amount"_s]);
            }
        }
    }
    return reversed;
}

void chargeBillLine(db::Connection &c, const QString &billTable, qint64 billId)
{
    // The table name is joined into the SQL because an identifier cannot be bound as a parameter;
    // the id is bound.
    const auto line = c.first(u"SELECT IDNum, RevenueID, ItemID, ChargeKind, Amount, RefNum,"
                              u" RequestNum, ExamRequestNum, UserID FROM "_s
                                  + billTable + u" WHERE BillID = ?"_s,
                              {billId});
    if (!line) {
        return;
    }
    const db::Row &l = *line;
    const bool fee = l[u"ChargeKind"_s].toText().trimmed() == u"D"_s;
    Entry charge;
    charge.kind = Kind::Charge;
    charge.idNum = l[u"IDNum"_s].toText();
    charge.revenueId = l[u"RevenueID"_s].toText();
    charge.line = Line::Bill;
    charge.lineId = QString::number(billId);
    // A fee is filed under its exam's request, so that exam and fee can be found together. Without
    // an exam request it falls back to the line's own.
    charge.requestNum = fee && !l[u"ExamRequestNum"_s].toText().trimmed().isEmpty()
                            ? l[u"ExamRequestNum"_s].toText()
                            : l[u"RequestNum"_s].toText();
    charge.document = Document::Slip;
    charge.documentNum = l[u"RefNum"_s].toText();
    charge.amount = journalUnits(l[u"Amount"_s]);
    charge.userId = l[u"UserID"_s].toText();
    write(c, charge);
    // A fee gets no receipt payment here. The search below also leaves out receipt lines marked as
    // a doctor's fee.
    if (fee) {
        return;
    }
    // The receipt line this save served: the latest served paid line of the
    // item under the slip's receipt or assessment number that pays no line yet.
    const auto served = c.first(
        u"SELECT a.AssessID, a.Amount, a.ORNumber FROM billing.tbCashAssessment a"
        u" WHERE (TRIM(a.ORNumber) = ? OR a.RefNum = ?) AND a.ItemID = ? AND a.SectionID = ?"
        u" AND a.ServedDate IS NOT NULL AND COALESCE(a.isDoctorFee, '0') <> '1'"
        u" AND COALESCE(TRIM(a.ORNumber), '') <> ''"
        u" AND COALESCE(a.RecordStatus, '') NOT IN ('R', 'C')"
        u" AND NOT EXISTS (SELECT 1 FROM billing.tbMoneyJournal j"
        u" WHERE j.ReceiptLineID = CAST(a.AssessID AS VARCHAR(20)) AND j.EntryKind = ?)"
        u" ORDER BY a.ServedDate DESC, a.AssessID DESC LIMIT 1"_s,
        {charge.documentNum.trimmed(),
         charge.documentNum,
         l[u"ItemID"_s].variant(),
         charge.revenueId,
         kindCode(Kind::Payment)});
    if (!served) {
        return;
    }
    // The copy keeps the account, section, line, request and user of the charge. The amount is
    // what the receipt line took: a charge of 500.00 with 450.00 taken leaves 50.00 owed before
    // any discount.
    Entry paid = charge;
    paid.kind = Kind::Payment;
    paid.document = Document::Receipt;
    paid.documentNum = (*served)[u"ORNumber"_s].toText();
    paid.amount = journalUnits((*served)[u"Amount"_s]);
    paid.receiptLineId = (*served)[u"AssessID"_s].toText();
    write(c, paid);
}

qint64 fallBillLine(db::Connection &c,
                    qint64 billId,
                    Document document,
                    const QString &documentNum,
                    const QString &userId)
{
    const QString lineId = QString::number(billId);
    // The first CHARGE is read whether or not it is reversed, since it serves just to name the
    // account, section and request. A repeated fall therefore still finds it.
    const auto charge = c.first(u"SELECT e.IDNum, e.RevenueID, e.RequestNum"
                                u" FROM billing.tbMoneyJournal e WHERE e.LineKind = ?"
                                u" AND e.LineID = ? AND e.EntryKind = ? ORDER BY e.EntryID LIMIT 1"_s,
                                {lineCode(Line::Bill), lineId, kindCode(Kind::Charge)});
    reverseLine(
        c, Line::Bill, lineId, {Kind::Charge, Kind::Discount}, document, documentNum, userId);
    // Credit kept earlier is taken off, so a second fall adds nothing. With 800.00 charged, 100.00
    // discount and 700.00 paid, the first fall reverses charge and discount and keeps 700.00; the
    // next finds 700.00 - 700.00 = 0.
    const qint64 paid = standingOnLine(c, Line::Bill, lineId, Kind::Payment)
                        - standingOnLine(c, Line::Bill, lineId, Kind::Credit);
    if (!charge || paid <= 0) {
        return 0;
    }
    Entry kept;
    kept.kind = Kind::Credit;
    kept.idNum = (*charge)[u"IDNum"_s].toText();
    kept.revenueId = (*charge)[u"RevenueID"_s].toText();
    kept.line = Line::Bill;
    kept.lineId = lineId;
    kept.requestNum = (*charge)[u"RequestNum"_s].toText();
    kept.document = document;
    kept.documentNum = documentNum;
    kept.amount = paid;
    kept.userId = userId;
    write(c, kept);
    return paid;
}

qint64 standingOnLine(db::Connection &c, Line line, const QString &lineId, Kind kind)
{
    // A reversed entry is skipped whole together with its reversal, which gives the same sum as
    // adding both. Amounts keep their sign, and a line without such entries gives 0.
    qint64 sum = 0;
    for (const db::Row &r : c.select(u"SELECT e.Amount FROM billing.tbMoneyJournal e"
                                     u" WHERE e.LineKind = ? AND e.LineID = ?"
                                     u" AND e.EntryKind = ? AND "_s
                                         + kStanding,
                                     {lineCode(line), lineId.trimmed(), kindCode(kind)})) {
        sum += journalUnits(r[u"Amount"_s]);
    }
    return sum;
}

} // namespace database::journal
