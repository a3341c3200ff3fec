#include "database/procedures/AccountProcedures.h"

#include "database/procedures/CancellationProcedures.h"
#include "database/procedures/ChargedNames.h"
#include "database/procedures/ReportProcedures.h"
#include "database/procedures/SectionAccount.h"
#include "platform/base/Currency.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

#include <QDateTime>
#include <QHash>
#include <QMap>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace database {

namespace {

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
// exam of the section: its request is closed, its charge on the in-patient
// bill reversed with the fees that fall with it, and its ward request given
// back as a cancellation gives it (creditExamLine()). A line credited or
// cancelled before is refused. Gives the fees that fell.
db::Rows inCancellationCredit(db::Connection &c, const db::Args &a)
{
    return creditExamLine(c, a, true, u"spRadio_InCancellation_credit"_s);
}

// RADIOLOGY..spRadio_OutCancellation_credit (the same, and the section's revenue
// code): the same for an out-patient exam and the out-patient bill.
db::Rows outCancellationCredit(db::Connection &c, const db::Args &a)
{
    return creditExamLine(c, a, false, u"spRadio_OutCancellation_credit"_s);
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

// What a charge is called on the documents: a supply by its stock item, a
// doctor's fee by the doctor, an exam by the name it was charged under
// (ChargedNames). Looked up once for each kind and item, an exam once for
// each request.
class Descriptions
{
public:
    Descriptions(db::Connection &c, QString revenueID)
        : m_c(c)
        , m_revenueID(std::move(revenueID))
        , m_charged(c)
    {}
    // Notes the exams' requests of the charges: they are read at once, as the
    // first name is asked.
    void want(const QList<AccountCharge> &charges)
    {
        for (const AccountCharge &charge : charges) {
            if (isExam(charge)) {
                m_charged.want(m_revenueID, charge.requestNum.trimmed());
            }
        }
    }
    QString of(const AccountCharge &charge)
    {
        if (isExam(charge)) {
            return m_charged.of(m_revenueID, charge.requestNum.trimmed(), charge.itemId.trimmed());
        }
        const QString key = charge.kind + u'\n' + charge.itemId;
        auto it = m_known.constFind(key);
        if (it == m_known.constEnd()) {
            it = m_known.insert(key, lookUp(charge));
        }
        return *it;
    }

private:
    static bool isExam(const AccountCharge &charge)
    {
        return !charge.stock && charge.kind != u"S" && charge.kind != u"D";
    }
    QString lookUp(const AccountCharge &charge)
    {
        static const QString item = u"(SELECT i.ItemName FROM inventory.tbInvMaster i"
                                    u" WHERE i.ItemID = ?)"_s;
        const QString sql = charge.stock || charge.kind == u"S"
                                ? item
                                : u"(SELECT 'PROF. FEE: DR. ' || d.LastName || ', ' || d.FirstName"
                                  u" FROM build_file.tbCoDoctor d WHERE d.DoctorID = ?)"_s;
        const QString found = m_c.scalar(u"SELECT "_s + sql, {charge.itemId}).toText();
        return found.isEmpty() ? charge.itemId : found;
    }

    db::Connection &m_c;
    QString m_revenueID;
    ChargedNames m_charged;
    QHash<QString, QString> m_known;
};

// One line of a ledger before its balance is known: a charge, or what takes
// from the balance (a credit: a reversal, a return or a discount share; a
// payment: a receipt on a line, a fund posting or a payment on the account).
struct LedgerLine
{
    QDateTime at;
    int order = 0; // a charge first, then its credits, then its payments
    QString refNum;
    QString itemID;
    QString description;
    QVariant quantity;
    qint64 charge = 0;
    qint64 credit = 0;
    qint64 payment = 0;
};

// The ledger's lines of a section account, in date order: each charge, and
// after it its reversal, its share of the slip's discount, its receipt at the
// cashier and the fund postings standing on it; each stock return at its date
// and each payment on the account at its date, in full. The balance they leave
// is what the account's rule leaves owed, less what payments brought beyond
// the charges.
std::vector<LedgerLine>
ledgerLines(db::Connection &c, const QString &revenueID, const SectionAccount &account)
{
    Descriptions names(c, revenueID);
    names.want(account.charges);
    std::vector<LedgerLine> lines;
    for (const AccountCharge &charge : account.charges) {
        LedgerLine line;
        line.at = charge.date;
        line.refNum = charge.refNum;
        line.itemID = charge.itemId;
        line.quantity = charge.quantity;
        const QString name = names.of(charge);
        line.description = name;
        line.charge = charge.charged;
        lines.push_back(line);
        const auto follow = [&](int order, const QString &label, qint64 credit, qint64 payment) {
            if (credit == 0 && payment == 0) {
                return;
            }
            LedgerLine after = line;
            after.order = order;
            after.quantity = QVariant();
            after.description = label + name;
            after.charge = 0;
            after.credit = credit;
            after.payment = payment;
            lines.push_back(after);
        };
        if (charge.reversed && !charge.stock) {
            follow(1, u"CREDIT: "_s, charge.charged, 0);
        }
        follow(1, u"DISCOUNT: "_s, charge.discount, 0);
        if (charge.receipt != 0) {
            line.refNum = charge.orNumber;
            follow(2, u"PAID AT CASHIER: "_s, 0, charge.receipt);
        }
        follow(2, u"SPONSOR FUND: "_s, 0, charge.fund);
    }
    for (const StockReturn &back : account.returns) {
        AccountCharge item;
        item.stock = true;
        item.itemId = back.itemId;
        LedgerLine line;
        line.at = back.date;
        line.order = 1;
        line.refNum = back.refNum;
        line.itemID = back.itemId;
        line.description = u"RETURNED: "_s + names.of(item);
        line.quantity = back.quantity;
        line.credit = back.amount;
        lines.push_back(line);
    }
    for (const AccountPayment &p : account.payments) {
        LedgerLine line;
        line.at = p.date;
        line.order = 3;
        line.refNum = p.orNumber;
        line.description = p.remarks.isEmpty() ? u"PAYMENT"_s : p.remarks;
        line.payment = p.amount;
        lines.push_back(line);
    }
    std::stable_sort(lines.begin(), lines.end(), [](const LedgerLine &l, const LedgerLine &r) {
        return l.at != r.at ? l.at < r.at : l.order < r.order;
    });
    return lines;
}

// RADIOLOGY..spRadio_Ledger (patient type, admission or visit, section,
// employee): prepares the section's ledger of the admission ("I", the
// in-patient bill) or visit ("O", the out-patient bill) for the department
// ledger report: the section account's charges (its lines on the bill and the
// supplies issued on its slips) and everything that takes from them, in date
// order with the balance after each line (ledgerLines()). The rows replace
// what this connection prepared before and belong to it only. Returns nothing.
db::Rows prepareLedger(db::Connection &c, const db::Args &a)
{
    const QString type = a[0].toText().trimmed().toUpper();
    const QString idNum = a[1].toText().trimmed();
    const QString revenueID = a[2].toText().trimmed();
    const QString employee = a[3].toText();
    const SectionAccount account = sectionAccount(c, idNum, revenueID, type == u"I");

    const QString key = connectionKey(c);
    c.execute(u"DELETE FROM radiology.tbRadioLedger WHERE ConnectionKey = ?"_s, {key});
    qint64 balance = 0;
    int seq = 0;
    for (const LedgerLine &line : ledgerLines(c, revenueID, account)) {
        balance += line.charge - line.credit - line.payment;
        const auto amount = [](qint64 units) {
            return units == 0 ? QVariant() : QVariant(ris::Currency::fromUnits(units).toText());
        };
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

// A department's name on the statement: its revenue code's name, else the code.
QString departmentName(db::Connection &c, const QString &revenueID)
{
    const QString name = c.scalar(u"SELECT ItemName FROM build_file.tbCoRevenueCode"
                                  u" WHERE RevenueID = ?"_s,
                                  {revenueID})
                             .toText();
    return name.isEmpty() ? revenueID : name;
}

} // namespace

db::Rows statementRows(db::Connection &c, const QString &idNum)
{
    const QString id = idNum.trimmed();
    db::RowsBuilder out({u"Part"_s, u"Department"_s, u"Amount"_s});
    const auto add = [&out](const QString &part, const QString &department, qint64 units) {
        if (units != 0) {
            out.add({part, department, ris::Currency::fromUnits(units).toText()});
        }
    };
    for (const QString &revenueID : accountSections(c, id)) {
        const SectionAccount account = sectionAccount(c, id, revenueID, isAdmissionNumber(id));
        const QString department = departmentName(c, revenueID);
        QMap<QString, qint64> receipts;
        qint64 charges = 0, fees = 0, discounts = 0, funds = 0;
        for (const AccountCharge &charge : account.charges) {
            (charge.kind == u"D" ? fees : charges) += charge.gross();
            discounts += charge.discount;
            funds += charge.fund;
            if (charge.receipt != 0) {
                receipts[charge.orNumber] += charge.receipt;
            }
        }
        add(u"1 HOSPITAL CHARGES"_s, department, charges);
        add(u"2 DOCTORS' FEES"_s, u"Professional fees"_s, fees);
        add(u"3 DISCOUNTS"_s, department, -discounts);
        for (auto it = receipts.constBegin(); it != receipts.constEnd(); ++it) {
            add(u"4 PAYMENTS"_s, u"O.R. "_s + it.key() + u" (paid at the cashier)"_s, -it.value());
        }
        add(u"4 PAYMENTS"_s, u"Sponsor funds, "_s + department, -funds);
        for (const AccountPayment &p : account.payments) {
            add(u"4 PAYMENTS"_s, u"O.R. "_s + p.orNumber.trimmed(), -p.amount);
        }
    }
    return out.rows();
}

db::Rows hospitalBillRows(db::Connection &c, const QString &idNum)
{
    const QString id = idNum.trimmed();
    struct Dated
    {
        QDateTime at;
        QVariantList values;
    };
    QList<Dated> lines;
    for (const QString &revenueID : accountSections(c, id)) {
        const QString department = departmentName(c, revenueID);
        for (const AccountCharge &charge :
             sectionAccount(c, id, revenueID, isAdmissionNumber(id)).charges) {
            if (charge.kind == u"D" || charge.gross() == 0) {
                continue;
            }
            lines.append({charge.date,
                          {charge.date,
                           charge.refNum,
                           department,
                           charge.itemId,
                           charge.quantity,
                           ris::Currency::fromUnits(charge.gross()).toText()}});
        }
    }
    std::stable_sort(
        lines.begin(), lines.end(), [](const Dated &l, const Dated &r) { return l.at < r.at; });
    db::RowsBuilder out(
        {u"TransDate"_s, u"RefNum"_s, u"Department"_s, u"ItemID"_s, u"Quantity"_s, u"Amount"_s});
    for (const Dated &line : std::as_const(lines)) {
        out.add(line.values);
    }
    return out.rows();
}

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
