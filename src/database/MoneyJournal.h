// The money journal (billing.tbMoneyJournal): one entry per movement of money
// on a patient's account, written by the save or reversal that moves it, in
// its own transaction, through this one writer. Entries are never changed or
// deleted; a reversal is an entry that names the entry it reverses.
//
// Columns, as readers find them:
//   EntryID       the entry, in the order written
//   EntryKind     one of the kind codes below
//   IDNum         the account: the visit or admission
//   RevenueID     and its section (a doctor's fee: the fee's own code)
//   LineKind      the line the money concerns: "BILL" (a bill line, LineID its
//                 BillID), "STOCK" (a stock issue, LineID its StockCardID),
//                 "ASSESS" (a cash-assessment line, LineID its AssessID);
//                 null for money on the account as a whole
//   LineID        the line's key in its table, as text
//   RequestNum    the exam request the line belongs to (a doctor's fee: the
//                 request of the exam it was charged for)
//   DocumentKind  the document it moved on: "SLIP" (a charge slip), "RECEIPT"
//                 (an official receipt), "BILL" (a manual fee bill), "MEMO" (a
//                 credit memo), "CANCEL" (a cancellation), "FUND" (a sponsor
//                 fund's posting, DocumentNum its PaymentID), "ACCOUNT" (a
//                 payment on the account)
//   DocumentNum   the document's number
//   Amount        NUMERIC(19,4): what moved, above 0 for every kind but a
//                 reversal, which carries the negated amount of its entry,
//                 and the CHARGE of a stock return (a STOCK line of its own),
//                 which takes its amount off what its issue charged
//   UserID        who moved it
//   EntryDate     when, by the server clock
//   ReversesID    of a reversal: the entry it reverses (each reversed once)
//   ReceiptLineID of a payment taken on a receipt line: the cash-assessment
//                 line (AssessID) the cashier took it on, claimed once
//
// Kinds, and what each does to what the account owes:
//   CHARGE    a line charged                              owed + Amount
//   DISCOUNT  a line's discount                           owed - Amount
//   FUND      a sponsor fund's draw on a line             owed - Amount
//   PAYMENT   paid on a line (receipt line, O.R. save,    owed - Amount
//             back-log receipt, manual bill)
//   REFUND    paid money given back to the patient        owed + Amount
//   CREDIT    of a line that fell, what was paid on it    (none: the payment
//             and stays on the account as the patient's    stands, its line
//             credit                                       no longer does)
//   REVERSAL  undoes the entry it names                   that entry's effect,
//                                                          with Amount negated
// So what an account owes is the sum of CHARGE and REFUND amounts less the sum
// of DISCOUNT, FUND and PAYMENT amounts, each reversal counted with the kind
// of the entry it reverses.
#pragma once

#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace database::journal {

enum class Kind { Charge, Discount, Fund, Payment, Refund, Credit, Reversal };
enum class Line { None, Bill, Stock, Assessment };
enum class Document { Slip, Receipt, ManualBill, Memo, Cancellation, Fund, Account };

// The codes stored in EntryKind, LineKind and DocumentKind.
QString kindCode(Kind kind);
QString lineCode(Line line);
QString documentCode(Document document);

struct Entry
{
    Kind kind = Kind::Charge;
    QString idNum;     // the visit or admission
    QString revenueId; // the section
    Line line = Line::None;
    QString lineId;
    QString requestNum;
    Document document = Document::Slip;
    QString documentNum;
    qint64 amount = 0; // ten-thousandths, above 0
    QString userId;
    QString receiptLineId; // of a payment on a receipt line: its AssessID
};

// Writes the entry, dated by the server clock; returns its EntryID. An amount
// of 0 moves nothing and writes nothing (returns 0). Throws db::Error.
qint64 write(db::Connection &c, const Entry &entry);

// Reverses one entry: a REVERSAL entry on the same account, line and request
// with its amount negated, naming it, on the document given. Returns the
// reversal's EntryID, or 0 when the entry was reversed already (by another
// desk too: on PostgreSQL the second waits for the first and finds it done).
qint64 reverse(db::Connection &c,
               qint64 entryId,
               Document document,
               const QString &documentNum,
               const QString &userId);

// Reverses every standing (not reversed) entry of the kinds given on a line.
// Returns the sum of the amounts reversed, by the entries' own sign.
qint64 reverseLine(db::Connection &c,
                   Line line,
                   const QString &lineId,
                   const QList<Kind> &kinds,
                   Document document,
                   const QString &documentNum,
                   const QString &userId);

// The entries of a bill line just written (billTable billing.tbBillOPDailyOut
// or billing.tbBillDailyBill, BillID billId), on its slip: its CHARGE, and
// when the save served it from a paid receipt line (claimed just before), the
// PAYMENT the cashier took on that line, naming it; each receipt line pays
// once. A doctor's fee names the request of its exam.
void chargeBillLine(db::Connection &c, const QString &billTable, qint64 billId);

// A bill line that fell (cancelled, credited back, a doctor's fee whose exam
// fell), on the document given: its standing CHARGE and DISCOUNT entries are
// reversed, and what stands paid on it stays on the account: a CREDIT entry of
// that amount names the line. Its fund draws are given back by the fund's own
// reversal. Returns what was kept as credit.
qint64 fallBillLine(db::Connection &c,
                    qint64 billId,
                    Document document,
                    const QString &documentNum,
                    const QString &userId);

// What stands of one kind on a line: the kind's entries less their reversals.
qint64 standingOnLine(db::Connection &c, Line line, const QString &lineId, Kind kind);

} // namespace database::journal
