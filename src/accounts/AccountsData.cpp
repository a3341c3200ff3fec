#include "accounts/AccountsData.h"

#include "data/StockCard.h"
#include "database/procedures/FundProcedures.h"
#include "database/procedures/SectionAccount.h"
#include "platform/base/Currency.h"
#include "platform/db/Connection.h"
#include "platform/components/StockOnHand.h"
#include "pricing/MarkUps.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/status/CancellationData.h"

#include <QDateTime>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace AccountsData {

namespace {

QString dateText(const db::Value &v)
{
    return v.isNull() ? QString() : v.toDateTime().toString(u"MM/dd/yyyy"_s);
}

QString moneyText(qint64 units)
{
    return ris::Currency::fromUnits(units).toText();
}

// What the receivables rule gives the line before it is reversed: its
// discount, and what the patient paid for the line itself at the cashier (its
// receipt). Payments on the account are the account's: once the line is
// reversed they settle its other charges, or stand to its credit. A stock
// item takes no discount.
struct LineSettlement
{
    qint64 discount = 0;
    qint64 paid = 0;
};

LineSettlement lineSettlement(db::Connection &c, const CreditLine &line, const CreditContext &x)
{
    const bool stock = creditKind(line, x.revenueID) == CreditKind::Stock;
    const QString idNum = x.idNum.trimmed();
    const QString slip = x.slip.trimmed();
    const auto account = database::sectionAccount(
        c, idNum, line.revenueID, database::isAdmissionNumber(idNum));
    for (const database::AccountCharge &charge : account.charges) {
        const QString request = charge.requestNum.trimmed();
        if (charge.stock == stock && !charge.reversed && charge.refNum.trimmed() == slip
            && charge.itemId == line.itemID
            && (stock || request.isEmpty() || request == line.requestNum.trimmed())) {
            return {charge.discount, charge.receipt};
        }
    }
    return {};
}

// The record of the credit memo issued on the line: what goes back to the
// patient is what the patient paid for the line at the cashier, never more
// than its net; a line not paid so gives nothing back.
// One row of a credit memo: the line it reversed (its request), what it was
// charged, its discount, what goes back to the patient and what stays on the
// account as a credit, and for a fee that fell with the credited exam that
// exam's request.
struct MemoRow
{
    QString requestNum;
    QString lineRevenueID;
    QString itemID;
    double quantity = 0;
    qint64 amount = 0;
    qint64 discount = 0;
    qint64 refund = 0;
    qint64 keptAsCredit = 0;
    QString fellWith;
};

void insertMemoRow(db::Connection &c, const CreditContext &x, const MemoRow &m)
{
    c.execute(u"INSERT INTO radiology.tbRadioCreditMemo (RevenueID, RequestNum, PatientType,"
              u" HospNum, IdNum, RefNum, LineRevenueID, ItemID, Quantity, Amount, Discount,"
              u" Refund, KeptAsCredit, FellWithRequestNum, UserID, IssueDate)"
              u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
              {x.revenueID,
               m.requestNum,
               patientType(x.idNum),
               x.hospNum.trimmed(),
               x.idNum.trimmed(),
               x.slip.trimmed(),
               m.lineRevenueID,
               m.itemID,
               m.quantity,
               moneyText(m.amount),
               moneyText(m.discount),
               moneyText(m.refund),
               moneyText(m.keptAsCredit),
               m.fellWith.isEmpty() ? QVariant() : QVariant(m.fellWith),
               x.employee,
               c.serverDateTime()});
}

// The record of the credit memo issued on the line: what goes back to the
// patient is what the patient paid for the line at the cashier, never more
// than its net; a line not paid so gives nothing back. Each fee that fell with
// a credited exam goes on the exam's memo, reversed with it: what was paid on
// it stays on the account as a credit.
void recordCreditMemo(db::Connection &c,
                      const CreditLine &line,
                      const CreditContext &x,
                      const LineSettlement &settled,
                      const db::Rows &fallenFees)
{
    MemoRow row;
    row.requestNum = line.requestNum.trimmed();
    row.lineRevenueID = line.revenueID;
    row.itemID = line.itemID;
    row.quantity = pricing::leadingNumber(line.quantity);
    row.amount = ris::Currency::fromText(line.amount.trimmed()).value_or(ris::Currency()).units();
    row.discount = settled.discount;
    row.refund = std::max(qint64(0), std::min(settled.paid, row.amount - settled.discount));
    insertMemoRow(c, x, row);
    for (const db::Row &fee : fallenFees) {
        MemoRow fell;
        fell.requestNum = fee[u"RequestNum"_s].toText().trimmed();
        if (fell.requestNum.isEmpty()) {
            continue; // a fee charged without its request: nothing to list it by
        }
        fell.lineRevenueID = fee[u"RevenueID"_s].toText();
        fell.itemID = fee[u"ItemID"_s].toText();
        fell.quantity = 1;
        fell.amount = database::moneyUnits(fee[u"Amount"_s].variant());
        fell.discount = database::moneyUnits(fee[u"Discount"_s].variant());
        fell.keptAsCredit = database::moneyUnits(fee[u"KeptAsCredit"_s].variant());
        fell.fellWith = row.requestNum;
        insertMemoRow(c, x, fell);
    }
}

} // namespace

QString patientType(const QString &idNum)
{
    return database::isAdmissionNumber(idNum) ? u"I"_s : u"O"_s;
}

bool HasResult(db::Connection &c, const QString &requestNum, const QString &revenueID)
{
    const auto row = c.first(u"SELECT SwFin FROM radiology.tbRadiologyRequests"
                             u" WHERE RequestNum = ? AND RevenueID = ?"_s,
                             {requestNum.trimmed(), revenueID});
    return row && (*row)[u"SwFin"_s].toText() == u"Y";
}

db::Rows chargeSlipLines(db::Connection &c, const QString &revenueID, const QString &slip)
{
    return c.call(u"RADIOLOGY..spRadio_LoadChargeSlip"_s, {revenueID, slip});
}

CreditKind creditKind(const CreditLine &line, const QString &sectionRevenueID)
{
    if (line.revenueID == sectionRevenueID) {
        return CreditKind::Exam;
    }
    if (chargeentry::isDoctorFeeDepartment(line.revenueID)) {
        return CreditKind::DoctorFee;
    }
    return line.locationID.isEmpty() ? CreditKind::NotReversible : CreditKind::Stock;
}

void issueCredit(db::Connection &c,
                 const CreditLine &line,
                 const CreditContext &x,
                 const std::function<void(const QString &)> &step)
{
    const auto before = [&](const QString &what) {
        if (step) {
            step(what);
        }
    };
    const double quantity = pricing::leadingNumber(line.quantity);
    const double amount = pricing::leadingNumber(line.amount);
    const QString kind = patientType(x.idNum);

    db::Transaction tx(c);
    const LineSettlement settled = lineSettlement(c, line, x);
    db::Rows fallenFees;
    switch (creditKind(line, x.revenueID)) {
    case CreditKind::Exam:
        before(u"exam credit"_s);
        if (kind == u"I") {
            fallenFees = c.call(
                u"RADIOLOGY..spRadio_InCancellation_credit"_s,
                {x.gtype, line.requestNum, x.idNum, line.itemID, line.amount, x.slip, x.employee});
        } else {
            fallenFees = c.call(u"RADIOLOGY..spRadio_OutCancellation_credit"_s,
                   {x.gtype,
                    line.requestNum,
                    x.idNum,
                    line.itemID,
                    line.amount,
                    x.slip,
                    x.employee,
                    x.revenueID});
        }
        // The exam's own supplies go back with it, as a cancellation returns
        // them: what their issues for its request still hold out.
        if (const auto issued = CancellationData::IssuedBuildSupplies(c, x.slip, line.requestNum)) {
            for (const CancellationData::IssuedSupply &supply : *issued) {
                ModFunc::StockCardLine stock;
                stock.InventoryCode = supply.inventoryCode.isEmpty() ? u"CS"_s : supply.inventoryCode;
                stock.HospNum = x.hospNum;
                stock.IdNum = x.idNum;
                stock.ItemID = supply.itemID;
                stock.RefNum = x.slip;
                stock.Quantity = -supply.quantity;
                stock.LocationID = supply.locationID;
                stock.RequestNum = line.requestNum.trimmed();
                before(u"build supply return"_s);
                // On the credit's own connection, in its transaction.
                components::writeStockCardLine(
                    c, ModFunc::StockCardReturnValues(stock, QString(), 0,
                                                      QDateTime::currentDateTime(), x.employee));
            }
        }
        break;
    case CreditKind::DoctorFee:
        before(u"doctor fee"_s);
        c.call(u"RADIOLOGY..spRadio_DoctorCharge1"_s,
               {kind,
                x.slip,
                x.idNum,
                line.itemID,
                QString::number(-amount, 'f', 2),
                x.employee,
                x.hospNum,
                x.accountNum});
        before(u"request"_s);
        c.call(u"RADIOLOGY..spRadio_CancelRequestOnly"_s, {x.revenueID, line.requestNum});
        break;
    case CreditKind::Stock: {
        ModFunc::StockCardLine stock;
        stock.InventoryCode = line.inventoryCode;
        stock.HospNum = x.hospNum;
        stock.IdNum = x.idNum;
        stock.ItemID = line.itemID;
        stock.RefNum = x.slip;
        stock.Quantity = -quantity;
        stock.Price = -amount;
        stock.LocationID = line.locationID;
        before(u"stock return"_s);
        ModFunc::PostDrugStockCardReturn(stock, QString(), 0);
        before(u"request"_s);
        c.call(u"RADIOLOGY..spRadio_CancelRequestOnly"_s, {x.revenueID, line.requestNum});
        break;
    }
    case CreditKind::NotReversible:
        return;
    }
    // What the line drew on the sponsor funds goes back with it, as a
    // cancellation gives it back: under the department it was posted in (the
    // fee's for a doctor's fee, the section's for an exam or a supply).
    before(u"fund reversal"_s);
    database::reverseLinePostings(
        c,
        {x.idNum.trimmed(),
         x.slip,
         creditKind(line, x.revenueID) == CreditKind::DoctorFee ? line.revenueID : x.revenueID,
         line.itemID,
         line.requestNum.trimmed(),
         x.employee});
    before(u"credit memo"_s);
    recordCreditMemo(c, line, x, settled, fallenFees);
    before(u"receivable"_s);
    c.call(u"Billing..sp_Pars_UpdateReceivableOtherInfo"_s, {x.idNum.trimmed(), u"0"_s});
    tx.commit();
}

bool isCredited(db::Connection &c, const QString &revenueID, const QString &requestNum)
{
    return c
        .first(u"SELECT 1 FROM radiology.tbRadioCreditMemo"
               u" WHERE RevenueID = ? AND RequestNum = ?"_s,
               {revenueID, requestNum.trimmed()})
        .has_value();
}

std::optional<int>
takeRefundSlip(db::Connection &c, const QString &revenueID, const QString &requestNum)
{
    const auto taken = c.first(u"UPDATE radiology.tbRadioCreditMemo"
                               u" SET RefundPrints = RefundPrints + 1"
                               u" WHERE RevenueID = ? AND RequestNum = ?"
                               u" RETURNING RefundPrints - 1 AS printed"_s,
                               {revenueID, requestNum.trimmed()});
    if (!taken) {
        return std::nullopt;
    }
    return int((*taken)[u"printed"_s].toInt());
}

QString AccountHeader::address() const
{
    return address2.isEmpty() ? address1 : address1 + u' ' + address2;
}

AccountHeader accountHeader(db::Connection &c, const QString &hospNum, const QString &idNum)
{
    AccountHeader h;
    const auto rows = c.call(u"RADIOLOGY..sp_Hemo_PatientInfoForSOA"_s, {hospNum.trimmed(), idNum});
    if (rows.isEmpty()) {
        return h;
    }
    const db::Row &r = rows.first();
    h.found = true;
    h.accountNum = r[u"AccountNum"_s].toText();
    h.patientName = r[u"PatientName"_s].toText();
    h.address1 = r[u"Address1"_s].toText();
    h.address2 = r[u"Address2"_s].toText();
    h.company = r[u"company"_s].toText();
    h.hospNum = r[u"HospNum"_s].toText();
    h.admDate = dateText(r[u"AdmDate"_s]);
    h.admTime = r[u"AdmTime"_s].toText();
    h.dcrDate = dateText(r[u"DcrDate"_s]);
    h.dcrTime = r[u"DcrTime"_s].toText();
    h.roomID = r[u"RoomID"_s].toText();
    h.roomRate = r[u"RoomRate"_s].toText();
    return h;
}

bool holdsCharges(db::Connection &c, const QString &idNum)
{
    return c
        .first(u"SELECT 1 FROM radiology.tbRadiologyRequests WHERE IdNum = ? LIMIT 1"_s, {idNum})
        .has_value();
}

db::Rows chargesByPatient(db::Connection &c, const QString &revenueID, const QString &idNum)
{
    return c.call(u"RADIOLOGY..spRadio_ChargesbyPatient"_s, {revenueID, idNum});
}

void prepareLedger(db::Connection &c,
                   const QString &patientType,
                   const QString &idNum,
                   const QString &revenueID,
                   const QString &employee)
{
    db::Transaction tx(c);
    c.call(u"RADIOLOGY..spRadio_Ledger"_s, {patientType, idNum, revenueID, employee});
    tx.commit();
}

} // namespace AccountsData
