#include "database/procedures/AccountProcedures.h"

#include "database/procedures/CancellationProcedures.h"
#include "database/procedures/ReportProcedures.h"
#include "platform/base/Currency.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

#include <QDateTime>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace database {

namespace {

ris::Currency money(const db::Value &v)
{
    return v.isNull() ? ris::Currency()
                      : ris::Currency::fromText(v.toText()).value_or(ris::Currency());
}

// RADIOLOGY..spRadio_LoadChargeSlip (section, slip): every line of the slip,
// open or reversed, in the order it was requested: RequestNum, ItemID,
// Description, Quantity, Amount, RevenueID (the line's department: the section
// for its exams, "MD" for a doctor's fee, the stock's department for a supply),
// LocationID and InventoryCode (of a supply's issue on the stock card, empty
// for any other line) and Status ("REVERSED" for a line whose request was
// credited or cancelled, empty for an open one).
db::Rows loadChargeSlip(db::Connection &c, const db::Args &a)
{
    return c.select(
        u"SELECT RequestNum, Code AS ItemID, Description, Quantity, Amount, RevenueID, LocationID,"
        u" InventoryCode, Status FROM ("_s
            + slipLineFields()
            + u", CASE WHEN COALESCE(r.swfin, '') = 'C' THEN 'REVERSED' ELSE '' END AS Status,"
              u" r.TransDate AS RequestedAt"
              u" FROM radiology.tbRadiologyRequests r WHERE r.RefNum = ?) l"
              u" ORDER BY RequestedAt, RequestNum"_s,
        {a[1].toText().trimmed()});
}

// RADIOLOGY..spRadio_InCancellation_credit (section type, request number,
// admission, item, amount, slip, employee): a credit memo on an in-patient
// exam of the section: its request is closed and its charge on the in-patient
// bill reversed. A line credited or cancelled before is refused.
db::Rows inCancellationCredit(db::Connection &c, const db::Args &a)
{
    reverseExamLine(c, a, true, u"spRadio_InCancellation_credit"_s);
    return {};
}

// RADIOLOGY..spRadio_OutCancellation_credit (the same, and the section's revenue
// code): the same for an out-patient exam and the out-patient bill.
db::Rows outCancellationCredit(db::Connection &c, const db::Args &a)
{
    reverseExamLine(c, a, false, u"spRadio_OutCancellation_credit"_s);
    return {};
}

// The charges of an admission or visit in one section on one bill: the lines
// charged under the section, and the doctors' fees and supplies charged on the
// section's slips. Each with its description from the price list, the stock or
// the doctor. The admission's lines are found through the index on the trimmed
// number, and each slip of another section is looked up by its number in the
// requests, so the read does not grow with the bills and requests of everyone
// else.
db::Rows sectionCharges(db::Connection &c,
                        const QString &table,
                        const QString &revenueID,
                        const QString &idNum)
{
    return c.select(
        u"SELECT b.BillID, b.RefNum, b.TransDate, b.ItemID, b.ChargeKind, b.Quantity, b.Amount,"
        u" b.UserID, b.RecordStatus,"
        u" COALESCE(x.Description, i.ItemName, CASE WHEN b.ChargeKind = 'D' THEN"
        u" 'PROF. FEE: DR. ' || d.LastName || ', ' || d.FirstName END) AS Description"
        u" FROM "_s
            + table
            + u" b LEFT JOIN radiology.tbBillExamListing x"
              u" ON x.RevenueID = b.RevenueID AND x.ItemID = b.ItemID"
              u" LEFT JOIN inventory.tbInvMaster i ON i.ItemID = b.ItemID"
              u" LEFT JOIN build_file.tbCoDoctor d ON d.DoctorID = b.DoctorID"
              u" WHERE TRIM(b.IDNum) = ? AND (b.RevenueID = ? OR EXISTS"
              u" (SELECT 1 FROM radiology.tbRadiologyRequests r WHERE r.RefNum = b.RefNum"
              u" AND r.RevenueID = ? AND TRIM(r.IdNum) = ?))"
              u" ORDER BY b.TransDate, b.BillID"_s,
        {idNum, revenueID, revenueID, idNum});
}

void byDate(db::Rows &rows, const QString &field)
{
    std::stable_sort(rows.begin(), rows.end(), [&](const db::Row &l, const db::Row &r) {
        return l[field].toDateTime() < r[field].toDateTime();
    });
}

// RADIOLOGY..spRadio_ChargesbyPatient (section, admission or visit): the
// standing charges of the patient in the section on either bill, by date:
// RefNum, TransDate, ItemID, Description, Quantity, Amount, UserID.
db::Rows chargesByPatient(db::Connection &c, const db::Args &a)
{
    const QString revenueID = a[0].toText().trimmed();
    const QString idNum = a[1].toText().trimmed();
    db::Rows all = sectionCharges(c, u"billing.tbBillDailyBill"_s, revenueID, idNum);
    all += sectionCharges(c, u"billing.tbBillOPDailyOut"_s, revenueID, idNum);
    byDate(all, u"TransDate"_s);
    static const auto columns = std::make_shared<const db::Columns>(QStringList{u"RefNum"_s,
                                                                                u"TransDate"_s,
                                                                                u"ItemID"_s,
                                                                                u"Description"_s,
                                                                                u"Quantity"_s,
                                                                                u"Amount"_s,
                                                                                u"UserID"_s});
    db::Rows out;
    for (const db::Row &r : std::as_const(all)) {
        if (r[u"RecordStatus"_s].toText().trimmed() == u"C") {
            continue;
        }
        QVariantList values;
        for (const QString &name : columns->names()) {
            values.append(r[name].variant());
        }
        out.append(db::Row(columns, values));
    }
    return out;
}

// One line of a ledger before its balance is known.
struct LedgerLine
{
    QDateTime at;
    int order = 0; // a charge before its credit at the same moment
    QString refNum;
    QString itemID;
    QString description;
    QVariant quantity;
    ris::Currency charge;
    ris::Currency credit;
    ris::Currency payment;
};

// RADIOLOGY..spRadio_Ledger (patient type, admission or visit, section,
// employee): prepares the section's ledger of the admission ("I", the
// in-patient bill) or visit ("O", the out-patient bill) for the department
// ledger report: every charge at its date, a credit for each charge reversed
// since (credit memo or cancellation), and the payments the cashier received
// for the section, in date order with the balance after each line. The rows
// replace what this connection prepared before and belong to it only. Returns
// nothing.
db::Rows prepareLedger(db::Connection &c, const db::Args &a)
{
    const QString type = a[0].toText().trimmed().toUpper();
    const QString idNum = a[1].toText().trimmed();
    const QString revenueID = a[2].toText().trimmed();
    const QString employee = a[3].toText();
    const QString table
        = type == u"I" ? u"billing.tbBillDailyBill"_s : u"billing.tbBillOPDailyOut"_s;

    std::vector<LedgerLine> lines;
    for (const db::Row &r : sectionCharges(c, table, revenueID, idNum)) {
        LedgerLine line;
        line.at = r[u"TransDate"_s].toDateTime();
        line.refNum = r[u"RefNum"_s].toText();
        line.itemID = r[u"ItemID"_s].toText();
        line.description = r[u"Description"_s].toText();
        line.quantity = r[u"Quantity"_s].variant();
        line.charge = money(r[u"Amount"_s]);
        lines.push_back(line);
        if (r[u"RecordStatus"_s].toText().trimmed() == u"C") {
            LedgerLine credit = line;
            credit.order = 1;
            credit.description = u"CREDIT: "_s + line.description;
            credit.credit = line.charge;
            credit.charge = ris::Currency();
            lines.push_back(credit);
        }
    }
    for (const db::Row &r : c.select(u"SELECT PaymentDate, ORNumber, Amount, Remarks"
                                     u" FROM billing.tbBillPayment"
                                     u" WHERE TRIM(IDNum) = ? AND RevenueID = ?"
                                     u" ORDER BY PaymentDate, PaymentID"_s,
                                     {idNum, revenueID})) {
        LedgerLine line;
        line.at = r[u"PaymentDate"_s].toDateTime();
        line.order = 2;
        line.refNum = r[u"ORNumber"_s].toText();
        line.description = r[u"Remarks"_s].isNull() ? u"PAYMENT"_s : r[u"Remarks"_s].toText();
        line.payment = money(r[u"Amount"_s]);
        lines.push_back(line);
    }
    std::stable_sort(lines.begin(), lines.end(), [](const LedgerLine &l, const LedgerLine &r) {
        return l.at != r.at ? l.at < r.at : l.order < r.order;
    });

    const QString key = connectionKey(c);
    c.execute(u"DELETE FROM radiology.tbRadioLedger WHERE ConnectionKey = ?"_s, {key});
    qint64 balance = 0;
    int seq = 0;
    for (const LedgerLine &line : lines) {
        balance += line.charge.units() - line.credit.units() - line.payment.units();
        const auto amount
            = [](const ris::Currency &m) { return m.isZero() ? QVariant() : QVariant(m.toText()); };
        c.execute(u"INSERT INTO radiology.tbRadioLedger (ConnectionKey, LineSeq, IdNum, RevenueID,"
                  u" EmployeeID, TransDate, RefNum, ItemID, Description, Quantity, Charge, Credit,"
                  u" Payment, Balance) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                  {key,
                   ++seq,
                   idNum,
                   revenueID,
                   employee,
                   line.at,
                   line.refNum,
                   line.itemID,
                   line.description,
                   line.quantity,
                   amount(line.charge),
                   amount(line.credit),
                   amount(line.payment),
                   ris::Currency::fromUnits(balance).toText()});
    }
    return {};
}

} // namespace

db::Rows preparedLedgerRows(db::Connection &c)
{
    return c.select(u"SELECT LineSeq, TransDate, RefNum, ItemID, Description, Quantity, Charge,"
                    u" Credit, Payment, Balance FROM radiology.tbRadioLedger"
                    u" WHERE ConnectionKey = ? ORDER BY LineSeq"_s,
                    {connectionKey(c)});
}

void registerAccountProcedures(db::ProcedureRegistry &registry)
{
    registry.add(u"RADIOLOGY..spRadio_LoadChargeSlip"_s,
                 {db::textParam(u"@RevenueID"_s), db::textParam(u"@RefNum"_s)},
                 loadChargeSlip);
    std::vector<db::Param> credit = {db::integerParam(u"@Gtype"_s),
                                     db::textParam(u"@RequestNum"_s),
                                     db::textParam(u"@IdNum"_s),
                                     db::textParam(u"@ItemID"_s),
                                     db::numberParam(u"@Amount"_s),
                                     db::textParam(u"@RefNum"_s),
                                     db::textParam(u"@UserID"_s)};
    registry.add(u"RADIOLOGY..spRadio_InCancellation_credit"_s, credit, inCancellationCredit);
    credit.push_back(db::textParam(u"@RevenueID"_s));
    registry.add(u"RADIOLOGY..spRadio_OutCancellation_credit"_s, credit, outCancellationCredit);
    registry.add(u"RADIOLOGY..spRadio_ChargesbyPatient"_s,
                 {db::textParam(u"@RevenueID"_s), db::textParam(u"@IdNum"_s)},
                 chargesByPatient);
    registry.add(u"RADIOLOGY..spRadio_Ledger"_s,
                 {db::textParam(u"@PatientType"_s),
                  db::textParam(u"@IdNum"_s),
                  db::textParam(u"@RevenueID"_s),
                  db::textParam(u"@EmployeeID"_s)},
                 prepareLedger);
}

} // namespace database
