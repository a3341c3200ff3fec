#include "database/procedures/SectionAccount.h"

#include "database/procedures/StandingFees.h"
#include "platform/base/Currency.h"
#include "platform/db/Connection.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace database {

namespace {

// What is taken of `left` toward `wanted`: none below nothing, none above
// what is wanted or what is left.
qint64 takeUpTo(qint64 &left, qint64 wanted)
{
    const qint64 share = std::clamp(left, qint64(0), std::max(wanted, qint64(0)));
    left -= share;
    return share;
}

QString accountBill(bool inPatient)
{
    return inPatient ? u"billing.tbBillDailyBill"_s : u"billing.tbBillOPDailyOut"_s;
}

// The slips of the admission or visit that hold a request of the section, as
// a condition on the slip column `refNum`; its values are appended to args.
QString onSectionSlips(const QString &refNum,
                       const QString &idNum,
                       const QString &revenueId,
                       QVariantList &args)
{
    args << revenueId << idNum;
    return refNum
           + u" IN (SELECT r.RefNum FROM radiology.tbRadiologyRequests r"
             u" WHERE r.RevenueID = ? AND TRIM(r.IdNum) = ?)"_s;
}

// The section that issued stock-card line `line` (an alias), as SQL: the one
// the line names, else the one its charge was recorded in, else the section of
// the request it names; null for an older line that says none of these (then
// it goes with the sections of its slip).
QString issuingSection(const QString &line)
{
    return u"COALESCE(NULLIF(TRIM("_s + line
           + u".RevenueID), ''), (SELECT MIN(j.RevenueID) FROM billing.tbMoneyJournal j"
             u" WHERE j.LineKind = 'STOCK' AND j.LineID = CAST("_s
           + line
           + u".StockCardID AS VARCHAR(20)) AND j.EntryKind = 'CHARGE'),"
             u" (SELECT MIN(q.RevenueID) FROM radiology.tbRadiologyRequests q"
             u" WHERE q.RequestNum = "_s
           + line + u".RequestNum))"_s;
}

// The section's lines on the bill, standing or reversed, in the order charged.
QList<AccountCharge>
billCharges(db::Connection &c, const QString &idNum, const QString &revenueId, bool inPatient)
{
    QList<AccountCharge> out;
    // A line that serves a paid cash assessment (charged under its receipt or
    // its assessment number, the same item and section) was paid at the
    // cashier under the assessment's receipt: a visit's line and an
    // admission's late charge alike. What the cashier took is what those
    // receipt lines paid (Taken); a line the cashier collected itself (its own
    // receipt, no assessment line) was taken whole.
    const QString servedLines = u" FROM billing.tbCashAssessment A WHERE (A.ORNumber = L.RefNum"
                                u" OR A.RefNum = L.RefNum) AND A.ItemID = L.ItemID"
                                u" AND A.SectionID = L.RevenueID AND "_s
                                + paidAssessment(u"A"_s);
    const QString receipt = u"COALESCE(NULLIF(TRIM(L.ORNumber), ''), (SELECT MIN(A.ORNumber)"_s
                            + servedLines + u"))"_s;
    const QString taken = u"(SELECT SUM(A.Amount)"_s + servedLines + u')';
    // A doctor's fee follows its exam (feeStands()): one whose exams were all
    // cancelled or credited back is no longer owed.
    const QString feeFallen = u"CASE WHEN TRIM(L.ChargeKind) = 'D' AND NOT "_s
                              + feeStands(accountBill(inPatient), u"L"_s) + u" THEN 1 ELSE 0 END"_s;
    for (const db::Row &r :
         c.select(u"SELECT L.BillID, L.RequestNum, L.RefNum, L.ItemID, L.ChargeKind, L.DoctorID,"
                  u" L.Quantity, L.Amount, "_s
                      + receipt + u" AS ORNumber, "_s + taken
                      + u" AS Taken, L.TransDate, L.RecordStatus, "_s + feeFallen
                      + u" AS FeeFallen FROM "_s + accountBill(inPatient)
                      + u" L WHERE L.IDNum = ? AND L.RevenueID = ?"
                        u" ORDER BY L.TransDate, L.BillID"_s,
                  {idNum, revenueId})) {
        AccountCharge charge;
        charge.billId = r[u"BillID"_s].toText();
        charge.requestNum = r[u"RequestNum"_s].toText();
        charge.refNum = r[u"RefNum"_s].toText();
        charge.itemId = r[u"ItemID"_s].toText();
        charge.kind = r[u"ChargeKind"_s].toText().trimmed();
        charge.date = r[u"TransDate"_s].toDateTime();
        charge.quantity = r[u"Quantity"_s].variant();
        charge.charged = moneyUnits(r[u"Amount"_s].variant());
        charge.orNumber = r[u"ORNumber"_s].toText().trimmed();
        if (!r[u"Taken"_s].isNull()) {
            charge.taken = moneyUnits(r[u"Taken"_s].variant());
        }
        charge.doctor = r[u"DoctorID"_s].toText().trimmed();
        if (charge.doctor.isEmpty()) {
            charge.doctor = charge.itemId.trimmed();
        }
        charge.reversed
            = r[u"RecordStatus"_s].toText().trimmed() == u"C" || r[u"FeeFallen"_s].toInt() != 0;
        out << charge;
    }
    return out;
}

// The supplies issued from stock on the section's slips, each return taken off
// the earliest issues of its slip and item. An issue at no amount (an exam's
// build supplies) charges nothing and is no charge.
void addStockCharges(db::Connection &c,
                     const QString &idNum,
                     const QString &revenueId,
                     SectionAccount &account)
{
    // A supply issued under a paid receipt that paid for it (a paid line of the
    // item in the section) was paid at the cashier, as an exam line serving it.
    QVariantList args{revenueId, idNum};
    const QString sql
        = u"SELECT s.StockCardID, s.RefNum, s.ItemID, s.TransDate, s.Quantity,"
          u" s.Amount, s.EntryKind, (SELECT MIN(A.ORNumber)"
          u" FROM billing.tbCashAssessment A WHERE (A.ORNumber = s.RefNum"
          u" OR A.RefNum = s.RefNum) AND A.ItemID = s.ItemID AND A.SectionID = ?"
          u" AND COALESCE(A.isDoctorFee, '0') <> '1' AND "_s
          + paidAssessment(u"A"_s)
          + u") AS ORNumber FROM inventory.tbInvStockCard s"
            u" WHERE TRIM(s.IDNum) = ? AND s.EntryKind IN ('I', 'R') AND s.Amount <> 0"
            u" AND "_s
          + onSectionSlips(u"s.RefNum"_s, idNum, revenueId, args)
          // An issue is charged once, in the section that issued it.
          + u" AND (s.EntryKind = 'R' OR COALESCE("_s + issuingSection(u"s"_s)
          + u", ?) = ?) ORDER BY s.TransDate, s.StockCardID"_s;
    args << revenueId << revenueId;
    QList<AccountCharge> issues;
    for (const db::Row &r : c.select(sql, args)) {
        const QString refNum = r[u"RefNum"_s].toText();
        const QString itemId = r[u"ItemID"_s].toText();
        const qint64 amount = moneyUnits(r[u"Amount"_s].variant());
        if (r[u"EntryKind"_s].toText().trimmed() == u"I") {
            AccountCharge issue;
            issue.refNum = refNum;
            issue.itemId = itemId;
            issue.kind = u"S"_s;
            issue.stock = true;
            issue.date = r[u"TransDate"_s].toDateTime();
            issue.quantity = r[u"Quantity"_s].variant();
            issue.charged = amount;
            issue.orNumber = r[u"ORNumber"_s].toText().trimmed();
            issues << issue;
            continue;
        }
        StockReturn back{
            r[u"TransDate"_s].toDateTime(), refNum, itemId, r[u"Quantity"_s].variant()};
        qint64 left = -amount;
        for (AccountCharge &issue : issues) {
            if (issue.refNum == refNum && issue.itemId == itemId) {
                issue.returned += takeUpTo(left, issue.charged - issue.returned);
            }
        }
        back.amount = -amount - left;
        if (back.amount != 0) {
            account.returns << back;
        }
    }
    for (AccountCharge &issue : issues) {
        issue.reversed = issue.returned >= issue.charged;
        account.charges << issue;
    }
}

} // namespace

qint64 moneyUnits(const QVariant &stored)
{
    if (stored.isNull() || !stored.isValid()) {
        return 0;
    }
    // SQLite hands NUMERIC back as an integer or a double, PostgreSQL's driver
    // as a double: both read through the value's plain digits, never a
    // double's own text ("1e+06").
    return ris::Currency::fromText(db::Value(stored).toText()).value_or(ris::Currency()).units();
}

qint64 takeDiscount(qint64 &discountLeft, qint64 gross)
{
    return takeUpTo(discountLeft, gross);
}

QString discountedRequest(const QString &line)
{
    return u"CASE WHEN TRIM("_s + line + u".ChargeKind) = 'E' THEN "_s + line
           + u".RequestNum END"_s;
}

void LineDiscounts::add(const QString &revenueId,
                        const QString &slip,
                        const QString &requestNum,
                        qint64 units)
{
    const Slip key{revenueId.trimmed(), slip.trimmed()};
    if (requestNum.trimmed().isEmpty()) {
        m_slips[key] += units;
    } else {
        m_lines[{key, requestNum.trimmed()}] += units;
    }
}

LineDiscount LineDiscounts::take(const QString &revenueId,
                                 const QString &slip,
                                 const QString &requestNum,
                                 qint64 gross)
{
    LineDiscount d;
    if (isEmpty()) {
        return d;
    }
    const Slip key{revenueId.trimmed(), slip.trimmed()};
    if (!requestNum.trimmed().isEmpty()) {
        const auto own = m_lines.find({key, requestNum.trimmed()});
        if (own != m_lines.end()) {
            d.own = takeUpTo(own.value(), gross);
        }
    }
    const auto shared = m_slips.find(key);
    if (shared != m_slips.end()) {
        d.shared = takeDiscount(shared.value(), gross - d.own);
    }
    return d;
}

qint64 SectionAccount::owed() const
{
    qint64 sum = 0;
    for (const AccountCharge &charge : charges) {
        sum += charge.owed();
    }
    return sum;
}

qint64 SectionAccount::unspentPayments() const
{
    qint64 received = 0;
    for (const AccountPayment &p : payments) {
        received += p.amount;
    }
    for (const AccountCharge &charge : charges) {
        received -= charge.payment;
    }
    return received;
}

QString paidAssessment(const QString &assessment)
{
    return u"COALESCE(TRIM("_s + assessment + u".ORNumber), '') <> '' AND COALESCE("_s
           + assessment + u".RecordStatus, '') NOT IN ('R', 'C')"_s;
}

QString sameSlip(const QString &discount, const QString &line)
{
    return u"TRIM("_s + line + u".RefNum) = TRIM("_s + discount + u".RefNum) AND COALESCE(TRIM("_s
           + line + u".RevenueID), '') = COALESCE(TRIM("_s + discount + u".RevenueID), '')"_s;
}

SectionAccount
sectionAccount(db::Connection &c, const QString &idNum, const QString &revenueId, bool inPatient)
{
    SectionAccount account;
    account.charges = billCharges(c, idNum, revenueId, inPatient);
    addStockCharges(c, idNum, revenueId, account);
    // Oldest first; a bill line before a supply of the same moment.
    std::stable_sort(
        account.charges.begin(),
        account.charges.end(),
        [](const AccountCharge &a, const AccountCharge &b) { return a.date < b.date; });

    QHash<std::pair<QString, QString>, qint64> fund;
    for (const db::Row &r : c.select(u"SELECT RefNum, ItemID, Amount FROM billing.tbPDAFPayment"
                                     u" WHERE IdNum = ? AND RevenueID = ? AND ReversalOf IS NULL"
                                     u" AND ReversedBy IS NULL"_s,
                                     {idNum, revenueId})) {
        fund[{r[u"RefNum"_s].toText(), r[u"ItemID"_s].toText()}]
            += moneyUnits(r[u"Amount"_s].variant());
    }
    // The discounts of the account's slips.
    LineDiscounts discounts;
    for (const db::Row &r :
         c.select(u"SELECT D.RevenueID, D.RefNum, D.RequestNum, D.Amount"
                  u" FROM radiology.tbRadioDiscounts D WHERE EXISTS (SELECT 1 FROM "_s
                      + accountBill(inPatient) + u" L WHERE L.IDNum = ? AND L.RevenueID = ? AND "_s
                      + sameSlip(u"D"_s, u"L"_s) + u')',
                  {idNum, revenueId})) {
        discounts.add(r[u"RevenueID"_s].toText(),
                      r[u"RefNum"_s].toText(),
                      r[u"RequestNum"_s].toText(),
                      moneyUnits(r[u"Amount"_s].variant()));
    }
    std::map<std::pair<QString, QString>, qint64> takenLeft;
    for (AccountCharge &charge : account.charges) {
        if (charge.reversed) {
            continue;
        }
        if (!charge.stock) {
            charge.discount = discounts
                                  .take(revenueId,
                                        charge.refNum,
                                        charge.kind == u"E" ? charge.requestNum : QString(),
                                        charge.gross())
                                  .total();
        }
        if (!charge.orNumber.isEmpty()) {
            // What the cashier took on the receipt's lines of the item, spent
            // on the lines serving them in order; a line collected itself was
            // taken whole.
            if (charge.taken) {
                const auto pool = takenLeft.try_emplace(
                    {charge.refNum.trimmed(), charge.itemId.trimmed()}, *charge.taken);
                charge.receipt = takeUpTo(pool.first->second, charge.net());
            } else {
                charge.receipt = charge.net();
            }
        } else {
            charge.fund = takeUpTo(fund[{charge.refNum, charge.itemId}], charge.net());
        }
    }

    // A manual bill pays the fee line it names (a doctor's fee of this
    // account, standing or fallen; a bill written before bills named their
    // line, the doctor's fee charged at its time still to be paid); what its
    // fee does not take stays on the account with the other payments.
    qint64 received = 0;
    for (const db::Row &r :
         c.select(u"SELECT M.SequenceNum, M.ItemID, M.RefNum, M.Amount, M.TransDate,"
                  u" M.DateSettled, M.FeeBillID FROM radiology.tbRadManualBill M"
                  u" WHERE TRIM(M.IDNum) = ? AND M.Amount > 0"
                  u" ORDER BY M.DateSettled, M.SequenceNum"_s,
                  {idNum.trimmed()})) {
        const QString doctor = r[u"ItemID"_s].toText().trimmed();
        const QDateTime chargedAt = r[u"TransDate"_s].toDateTime();
        const QString feeLine = r[u"FeeBillID"_s].toText().trimmed();
        AccountCharge *fee = nullptr;
        for (AccountCharge &charge : account.charges) {
            if (charge.kind != u"D") {
                continue;
            }
            if (!feeLine.isEmpty()) {
                if (charge.billId.trimmed() == feeLine) {
                    fee = &charge;
                }
            } else if (charge.doctor == doctor && charge.date == chargedAt
                       && (!fee || (fee->reversed && !charge.reversed)
                           || (fee->owed() <= 0 && !charge.reversed && charge.owed() > 0))) {
                fee = &charge;
            }
        }
        if (!fee) {
            continue; // a fee of another section's account
        }
        AccountPayment p;
        p.date = r[u"DateSettled"_s].isNull() ? chargedAt : r[u"DateSettled"_s].toDateTime();
        p.orNumber = r[u"RefNum"_s].toText().trimmed();
        p.remarks = u"MANUAL BILL"_s;
        p.amount = moneyUnits(r[u"Amount"_s].variant());
        p.manualBill = true;
        qint64 left = p.amount;
        if (!fee->reversed) {
            fee->payment += takeUpTo(left, fee->net() - fee->paid());
        }
        received += left;
        account.payments << p;
    }
    for (const db::Row &r : c.select(u"SELECT PaymentDate, ORNumber, Remarks, Amount"
                                     u" FROM billing.tbBillPayment"
                                     u" WHERE TRIM(IDNum) = ? AND RevenueID = ?"
                                     u" ORDER BY PaymentDate, PaymentID"_s,
                                     {idNum, revenueId})) {
        AccountPayment p;
        p.date = r[u"PaymentDate"_s].toDateTime();
        p.orNumber = r[u"ORNumber"_s].toText();
        p.remarks = r[u"Remarks"_s].toText();
        p.amount = moneyUnits(r[u"Amount"_s].variant());
        received += p.amount;
        account.payments << p;
    }
    for (AccountCharge &charge : account.charges) {
        if (!charge.reversed) {
            charge.payment = takeUpTo(received, charge.net() - charge.paid());
        }
    }
    return account;
}

bool isAdmissionNumber(const QString &idNum)
{
    const QString trimmed = idNum.trimmed();
    return !trimmed.isEmpty() && trimmed.back().isDigit();
}

QStringList accountSections(db::Connection &c, const QString &idNum)
{
    QSet<QString> found;
    for (const db::Row &r :
         c.select(u"SELECT DISTINCT RevenueID FROM "_s + accountBill(isAdmissionNumber(idNum))
                      + u" WHERE IDNum = ?"_s,
                  {idNum})) {
        found.insert(r[0].toText());
    }
    for (const db::Row &r :
         c.select(u"SELECT DISTINCT r.RevenueID FROM inventory.tbInvStockCard s"
                  u" JOIN radiology.tbRadiologyRequests r ON r.RefNum = s.RefNum"
                  u" AND TRIM(r.IdNum) = ?"
                  u" WHERE TRIM(s.IDNum) = ? AND s.EntryKind = 'I'"
                  u" AND s.Amount <> 0 AND COALESCE("_s
                      + issuingSection(u"s"_s) + u", r.RevenueID) = r.RevenueID"_s,
                  {idNum, idNum})) {
        found.insert(r[0].toText());
    }
    QStringList sections(found.begin(), found.end());
    sections.sort();
    return sections;
}

} // namespace database
