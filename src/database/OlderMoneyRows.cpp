/*
 * Brings bill lines, manual bills and receipt lines that predate the journal into it, in passes
 * that depend on their order. Missing links are first filled in on the rows themselves, then lines
 * are charged, then payments are added, and last the cancelled lines and the fees without a
 * standing exam fall. Falling comes last because it turns the payments found on a line into
 * credit. The queries skip what the journal already holds, and choices made on the way are stored
 * as readable sentences through decide.
 */
#include "database/OlderMoneyRows.h"

#include "database/MoneyJournal.h"
#include "database/Schema.h"
#include "database/procedures/SectionAccount.h"

#include "platform/db/Connection.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace database {

namespace {

// The order matters: billOf takes index 0 for visits and index 1 for admissions, and the check for
// stamped lines is given the rows of index 0.
const QStringList kBills = {u"billing.tbBillOPDailyOut"_s, u"billing.tbBillDailyBill"_s};

// A line of alias L that has no journal entry yet (the two bills number their
// lines each from 1: the account tells them apart).
const QString kUnjournaled = u"NOT EXISTS (SELECT 1 FROM billing.tbMoneyJournal j"
                             u" WHERE j.LineKind = 'BILL' AND j.IDNum = TRIM(L.IDNum)"
                             u" AND j.LineID = CAST(L.BillID AS VARCHAR(20)))"_s;

// A BillID alone does not identify a line, because both tables count from 1. The account number
// decides which table it belongs to.
QString billOf(const QString &idNum)
{
    return isAdmissionNumber(idNum.trimmed()) ? kBills.at(1) : kBills.at(0);
}

QString accountName(const QString &idNum)
{
    return (isAdmissionNumber(idNum.trimmed()) ? u"admission "_s : u"visit "_s) + idNum.trimmed();
}

// Ten-thousandths are cut, not rounded, to cents: 1234.5 is 12345000 units, 123450 cents and
// prints as 1234.50. The sign is put in front separately, since -0.50 has a whole part of 0 that
// would lose it.
QString money(const db::Value &stored)
{
    const qint64 units = moneyUnits(stored.variant());
    const qint64 cents = (units < 0 ? -units : units) / 100;
    return (units < 0 ? u"-"_s : QString()) + QString::number(cents / 100) + u'.'
           + QString::number(cents % 100).rightJustified(2, u'0');
}

// The account is put in front of the sentence as well as in its own column, because
// olderRowDecisions returns the sentence alone.
void decide(db::Connection &c, const QString &idNum, const QString &decision)
{
    c.execute(u"INSERT INTO billing.tbMoneyDecision (IDNum, Decision, DecidedAt)"
              u" VALUES (?, ?, ?)"_s,
              {idNum.trimmed(), QString(accountName(idNum) + u": "_s + decision), c.serverDateTime()});
}

// The row must carry DoctorID, Amount, RefNum and BillID. Both the fee query and the query of
// lines to charge select them for this reason.
QString feeName(const db::Row &fee)
{
    return u"the fee of doctor "_s + fee[u"DoctorID"_s].toText().trimmed() + u" for "_s
           + money(fee[u"Amount"_s]) + u" on slip "_s + fee[u"RefNum"_s].toText().trimmed()
           + u" (line "_s + fee[u"BillID"_s].toText() + u')';
}

// A fee that names no exam takes the first standing exam line of its slip.
// Returns the fee lines left with no exam standing.
QList<qint64> giveFeesTheirExam(db::Connection &c, const QString &bill)
{
    QList<qint64> orphans;
    // Cancelled fees are left out because they fall by their own status later, with no choice to
    // record.
    const db::Rows fees = c.select(
        u"SELECT L.BillID, L.IDNum, L.RefNum, L.DoctorID, L.Amount FROM "_s + bill
        + u" L WHERE L.ChargeKind = 'D' AND COALESCE(TRIM(L.ExamRequestNum), '') = ''"
          u" AND COALESCE(L.RecordStatus, '') <> 'C' AND "_s
        + kUnjournaled + u" ORDER BY L.BillID"_s);
    for (const db::Row &fee : fees) {
        const auto exam = c.first(u"SELECT E.RequestNum FROM "_s + bill
                                      + u" E WHERE TRIM(E.IDNum) = ? AND TRIM(E.RefNum) = ?"
                                        u" AND E.ChargeKind = 'E'"
                                        u" AND COALESCE(E.RecordStatus, '') <> 'C'"
                                        u" AND COALESCE(TRIM(E.RequestNum), '') <> ''"
                                        u" ORDER BY E.BillID LIMIT 1"_s,
                                  {fee[u"IDNum"_s].toText().trimmed(),
                                   fee[u"RefNum"_s].toText().trimmed()});
        if (!exam) {
            // The row is left as it is and its id is handed back. The line is still charged later
            // and then falls, so the journal shows both the charge and its reversal.
            orphans.append(fee[u"BillID"_s].toInt());
            decide(c,
                   fee[u"IDNum"_s].toText(),
                   feeName(fee)
                       + u" named no exam and its slip has none standing: it falls, and what"
                         u" was paid on it stays on the account as credit."_s);
            continue;
        }
        const QString request = (*exam)[0].toText().trimmed();
        // This has to be stored before the line is charged, because chargeBillLine reads
        // ExamRequestNum from the table to fill the request of the entry.
        c.execute(u"UPDATE "_s + bill + u" SET ExamRequestNum = ? WHERE BillID = ?"_s,
                  {request, fee[u"BillID"_s].variant()});
        decide(c,
               fee[u"IDNum"_s].toText(),
               feeName(fee) + u" named no exam: it is the fee of exam "_s + request
                   + u", the first standing exam of its slip."_s);
    }
    return orphans;
}

// A manual bill that names no fee line pays its doctor's fee on the account
// charged when the bill was, else the doctor's oldest fee it does not cover.
void giveManualBillsTheirFee(db::Connection &c)
{
    const db::Rows bills = c.select(
        u"SELECT b.SequenceNum, b.IDNum, b.ItemID, b.Amount, b.TransDate"
        u" FROM radiology.tbRadManualBill b WHERE b.FeeBillID IS NULL"
        u" AND NOT EXISTS (SELECT 1 FROM billing.tbMoneyJournal j WHERE j.DocumentKind = 'BILL'"
        u" AND j.DocumentNum = CAST(b.SequenceNum AS VARCHAR(30)))"
        u" ORDER BY b.SequenceNum"_s);
    for (const db::Row &b : bills) {
        const QString idNum = b[u"IDNum"_s].toText().trimmed();
        const QString doctor = b[u"ItemID"_s].toText().trimmed();
        const QString what = u"manual bill "_s + b[u"SequenceNum"_s].toText() + u" of doctor "_s
                             + doctor + u" for "_s + money(b[u"Amount"_s]);
        const auto fee = c.first(
            u"SELECT L.BillID, L.RefNum FROM "_s + billOf(idNum)
                + u" L WHERE TRIM(L.IDNum) = ? AND L.ChargeKind = 'D' AND TRIM(L.DoctorID) = ?"
                  u" AND COALESCE(L.RecordStatus, '') <> 'C'"
                  u" AND L.Amount > COALESCE((SELECT SUM(m.Amount) FROM radiology.tbRadManualBill m"
                  u" WHERE m.FeeBillID = L.BillID), 0)"
                  u" ORDER BY CASE WHEN L.TransDate = ? THEN 0 ELSE 1 END, L.BillID LIMIT 1"_s,
            {idNum, doctor, b[u"TransDate"_s].variant()});
        // FeeBillID stays null here, and that is what later makes journalManualBills write the
        // payment without a line.
        if (!fee) {
            decide(c,
                   idNum,
                   what
                       + u" named no fee line and the account has no fee of its doctor left"
                         u" to pay: it is a payment on the account."_s);
            continue;
        }
        c.execute(u"UPDATE radiology.tbRadManualBill SET FeeBillID = ? WHERE SequenceNum = ?"_s,
                  {(*fee)[u"BillID"_s].variant(), b[u"SequenceNum"_s].variant()});
        decide(c,
               idNum,
               what + u" named no fee line: it pays the doctor's fee on slip "_s
                   + (*fee)[u"RefNum"_s].toText().trimmed() + u" (line "_s
                   + (*fee)[u"BillID"_s].toText() + u")."_s);
    }
}

// The payment of each manual bill the journal does not hold yet.
void journalManualBills(db::Connection &c)
{
    // Takes in the bills that named their fee from the start as well as those just linked. Having
    // an entry under the bill's number is what keeps a bill from being written twice.
    const db::Rows bills = c.select(
        u"SELECT b.SequenceNum, b.IDNum, b.Amount, b.FeeBillID, b.UserID"
        u" FROM radiology.tbRadManualBill b WHERE NOT EXISTS (SELECT 1"
        u" FROM billing.tbMoneyJournal j WHERE j.DocumentKind = 'BILL'"
        u" AND j.DocumentNum = CAST(b.SequenceNum AS VARCHAR(30)))"
        u" ORDER BY b.SequenceNum"_s);
    for (const db::Row &b : bills) {
        journal::Entry paid;
        paid.kind = journal::Kind::Payment;
        paid.idNum = b[u"IDNum"_s].toText();
        paid.document = journal::Document::ManualBill;
        paid.documentNum = b[u"SequenceNum"_s].toText();
        paid.amount = moneyUnits(b[u"Amount"_s].variant());
        paid.userId = b[u"UserID"_s].toText();
        // The payment starts out as money on the account as a whole and is tied to a line only
        // when the named fee line is found. A bill whose line is gone still has its payment
        // written, without section or request.
        if (!b[u"FeeBillID"_s].isNull()) {
            if (const auto line = c.first(u"SELECT RevenueID, RequestNum, ExamRequestNum FROM "_s
                                              + billOf(paid.idNum) + u" WHERE BillID = ?"_s,
                                          {b[u"FeeBillID"_s].variant()})) {
                const QString exam = (*line)[u"ExamRequestNum"_s].toText().trimmed();
                paid.line = journal::Line::Bill;
                paid.lineId = b[u"FeeBillID"_s].toText();
                paid.revenueId = (*line)[u"RevenueID"_s].toText();
                // This is the same choice chargeBillLine makes for a fee, so the charge and its
                // payment carry the same request.
                paid.requestNum = exam.isEmpty() ? (*line)[u"RequestNum"_s].toText() : exam;
            }
        }
        journal::write(c, paid);
    }
}

// The receipt lines the cashier took (a back-log receipt's too) that pay no
// line yet: each pays the line of its item on its slip that no receipt line
// pays yet, for what was taken on it.
void journalReceiptLines(db::Connection &c)
{
    // chargeBillLine has already claimed the served receipt lines it could match. This pass takes
    // the rest and does not ask for a ServedDate.
    const db::Rows taken = c.select(
        u"SELECT a.AssessID, a.RefNum, a.ORNumber, a.SectionID, a.ItemID, a.Amount, a.UserID"
        u" FROM billing.tbCashAssessment a WHERE COALESCE(TRIM(a.ORNumber), '') <> ''"
        u" AND COALESCE(a.RecordStatus, '') NOT IN ('R', 'C')"
        u" AND COALESCE(a.isDoctorFee, '0') <> '1'"
        u" AND NOT EXISTS (SELECT 1 FROM billing.tbMoneyJournal j"
        u" WHERE j.ReceiptLineID = CAST(a.AssessID AS VARCHAR(20)) AND j.EntryKind = 'PAYMENT')"
        u" ORDER BY a.AssessID"_s);
    for (const db::Row &a : taken) {
        const QString receipt = a[u"ORNumber"_s].toText().trimmed();
        // The slip may carry either the assessment's number or the receipt's, so both are tried.
        // The search runs per receipt line and sees the payments just written: two receipt lines
        // for the same item on one slip pay two different bill lines. Standing lines come first,
        // but a cancelled one can still be paid, and its fall then keeps that money as credit.
        const auto line = c.first(
            u"SELECT L.BillID, L.IDNum, L.RevenueID, L.RequestNum FROM billing.tbBillOPDailyOut L"
            u" WHERE TRIM(L.RefNum) IN (?, ?) AND L.ItemID = ? AND L.RevenueID = ?"
            u" AND L.ChargeKind <> 'D' AND NOT EXISTS (SELECT 1 FROM billing.tbMoneyJournal j"
            u" WHERE j.LineKind = 'BILL' AND j.IDNum = TRIM(L.IDNum)"
            u" AND j.LineID = CAST(L.BillID AS VARCHAR(20))"
            u" AND j.EntryKind = 'PAYMENT' AND j.ReceiptLineID IS NOT NULL)"
            u" ORDER BY CASE WHEN COALESCE(L.RecordStatus, '') = 'C' THEN 1 ELSE 0 END,"
            u" L.BillID LIMIT 1"_s,
            {a[u"RefNum"_s].toText().trimmed(),
             receipt,
             a[u"ItemID"_s].variant(),
             a[u"SectionID"_s].variant()});
        if (!line) {
            continue; // taken, and not served yet: no line of the account has it
        }
        journal::Entry paid;
        paid.kind = journal::Kind::Payment;
        paid.idNum = (*line)[u"IDNum"_s].toText();
        paid.revenueId = (*line)[u"RevenueID"_s].toText();
        paid.line = journal::Line::Bill;
        paid.lineId = (*line)[u"BillID"_s].toText();
        paid.requestNum = (*line)[u"RequestNum"_s].toText();
        paid.document = journal::Document::Receipt;
        paid.documentNum = receipt;
        paid.amount = moneyUnits(a[u"Amount"_s].variant());
        paid.userId = a[u"UserID"_s].toText();
        paid.receiptLineId = a[u"AssessID"_s].toText();
        journal::write(c, paid);
    }
}

// Lines an earlier back-log stamped with its receipt although the cashier took
// nothing for them on it: they stay owed.
void decideStampedLines(db::Connection &c, const db::Rows &charged)
{
    // Needs the receipt payments to be in the journal already, or paid lines would be reported as
    // owed. It records a decision and writes no entry: the charge made earlier is what keeps the
    // line owed.
    for (const db::Row &line : charged) {
        const QString receipt = line[u"ORNumber"_s].toText().trimmed();
        if (receipt.isEmpty() || line[u"ChargeKind"_s].toText().trimmed() == u"D"_s
            || line[u"RecordStatus"_s].toText().trimmed() == u"C"_s
            || c.first(u"SELECT 1 FROM billing.tbMoneyJournal j WHERE j.LineKind = 'BILL'"
                       u" AND j.IDNum = ? AND j.LineID = ? AND j.EntryKind = 'PAYMENT'"_s,
                       {line[u"IDNum"_s].toText().trimmed(), line[u"BillID"_s].toText()})) {
            continue;
        }
        decide(c,
               line[u"IDNum"_s].toText(),
               u"line "_s + line[u"BillID"_s].toText() + u" of slip "_s
                   + line[u"RefNum"_s].toText().trimmed() + u" (item "_s
                   + line[u"ItemID"_s].toText().trimmed() + u", "_s + money(line[u"Amount"_s])
                   + u") carries receipt "_s + receipt
                   + u", which took nothing for it: it stays owed."_s);
    }
}

} // namespace

void journalOlderRows(db::Connection &c)
{
    // Kept per table, since the same BillID can occur in both.
    QHash<QString, QList<qint64>> orphans;
    for (const QString &bill : kBills) {
        orphans.insert(bill, giveFeesTheirExam(c, bill));
    }
    // Has to come before journalManualBills, which reads the fee line from the row.
    giveManualBillsTheirFee(c);

    // The rows are kept in memory because, once charged, they no longer pass the test for lines
    // without a journal entry, and the later passes could not select them again.
    QHash<QString, QList<db::Row>> charged;
    for (const QString &bill : kBills) {
        // Must run before the manual bills are journaled. Their payments are entries on a fee line
        // too, so a fee paid first would no longer count as unjournaled and would miss its charge.
        const db::Rows lines = c.select(u"SELECT L.BillID, L.IDNum, L.RefNum, L.ChargeKind,"
                                        u" L.DoctorID, L.ItemID, L.Amount, L.ExamRequestNum,"
                                        u" L.ORNumber, L.RecordStatus, L.UserID FROM "_s
                                        + bill + u" L WHERE "_s + kUnjournaled
                                        + u" ORDER BY L.BillID"_s);
        for (const db::Row &line : lines) {
            // Cancelled lines are charged as well, so that their fall below has an entry to
            // reverse and an account to keep credit on.
            journal::chargeBillLine(c, bill, line[u"BillID"_s].toInt());
        }
        charged.insert(bill, lines);
    }
    journalManualBills(c);
    journalReceiptLines(c);
    // Receipt lines are matched against the visit table alone, so just its lines are checked.
    decideStampedLines(c, charged.value(kBills.at(0)));

    for (const QString &bill : kBills) {
        const QList<qint64> fallen = orphans.value(bill);
        const QSet<qint64> orphaned(fallen.begin(), fallen.end());
        for (const db::Row &line : charged.value(bill)) {
            const qint64 billId = line[u"BillID"_s].toInt();
            const QString slip = line[u"RefNum"_s].toText().trimmed();
            const QString user = line[u"UserID"_s].toText();
            // No decision is recorded here: a cancelled line leaves no choice, and the orphaned
            // fees had theirs recorded when no exam was found. The slip number serves as the
            // number of the cancellation.
            if (line[u"RecordStatus"_s].toText().trimmed() == u"C"_s || orphaned.contains(billId)) {
                journal::fallBillLine(c, billId, journal::Document::Cancellation, slip, user);
                continue;
            }
            if (line[u"ChargeKind"_s].toText().trimmed() != u"D"_s) {
                continue;
            }
            // A fee left standing when its exam was cancelled or credited.
            const auto exam = c.first(
                u"SELECT E.RequestNum FROM "_s + bill
                    + u" E JOIN "_s + bill
                    + u" F ON F.BillID = ? WHERE TRIM(E.IDNum) = TRIM(F.IDNum)"
                      u" AND E.RequestNum = F.ExamRequestNum AND E.ChargeKind = 'E'"
                      u" ORDER BY CASE WHEN COALESCE(E.RecordStatus, '') = 'C' THEN 1 ELSE 0 END,"
                      u" E.BillID LIMIT 1"_s,
                {billId});
            const bool fell = exam
                              && c.first(u"SELECT 1 FROM "_s + bill
                                             + u" E WHERE E.RequestNum = ? AND E.ChargeKind = 'E'"
                                               u" AND COALESCE(E.RecordStatus, '') <> 'C'"_s,
                                         {(*exam)[0].variant()})
                                     == std::nullopt;
            if (!fell) {
                continue;
            }
            // The amount kept decides the wording, so credit is mentioned only when something had
            // been paid on the fee.
            const qint64 kept = journal::fallBillLine(
                c, billId, journal::Document::Cancellation, slip, user);
            decide(c,
                   line[u"IDNum"_s].toText(),
                   feeName(line) + u" stood after its exam "_s + (*exam)[0].toText().trimmed()
                       + u" was cancelled: it falls with it"_s
                       + (kept > 0 ? u", and what was paid on it stays on the account as credit."_s
                                   : u"."_s));
        }
    }
    // Clearing the marker is the last step, so an error thrown earlier leaves the work still owed.
    // After this olderMoneyRowsPending answers false.
    c.execute(u"DELETE FROM billing.tbMoneyDecisionPending"_s);
}

bool olderMoneyRowsPending(db::Connection &c)
{
    // The table is looked for first because selecting from a missing one would fail. A database
    // without it owes nothing.
    return tableExists(c, u"billing"_s, u"tbMoneyDecisionPending"_s)
           && c.first(u"SELECT 1 FROM billing.tbMoneyDecisionPending"_s).has_value();
}

QStringList olderRowDecisions(db::Connection &c)
{
    QStringList out;
    if (!tableExists(c, u"billing"_s, u"tbMoneyDecision"_s)) {
        return out;
    }
    // DecisionID gives the order, so decisions come out as the passes recorded them: fees, manual
    // bills, stamped lines, then fees that fell with their exam.
    for (const db::Row &r :
         c.select(u"SELECT Decision FROM billing.tbMoneyDecision ORDER BY DecisionID"_s)) {
        out.append(r[0].toText());
    }
    return out;
}

} // namespace database
