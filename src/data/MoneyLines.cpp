#include "data/MoneyLines.h"

#include "platform/db/Connection.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace reportdata {

namespace {

// The two bills: in-patients' (by admission) and out-patients' (by visit).
struct Bill
{
    QString table;
    PatientClass patientClass;
};

const Bill kBills[] = {{u"billing.tbBillDailyBill"_s, PatientClass::InPatient},
                       {u"billing.tbBillOPDailyOut"_s, PatientClass::OutPatient}};

// Revenue codes of doctors' fees: professional fees, not the section's income.
const QString kFeeCodes = u"('MD', 'RD', 'SN', 'RS')"_s;

QString typed(const QString &stored)
{
    QString s = stored;
    return s.replace(u'`', u'\'');
}

ris::Currency currency(qint64 units)
{
    return ris::Currency::fromUnits(units);
}

// The shared query piece of the money rule (MoneyLines.h): the bill's lines of
// the range, every kind, the cancelled ones too, oldest first, with the
// patient's name when asked; the section's alone when one is given. An
// out-patient line says whether it serves a paid cash-assessment line.
db::Rows billLines(db::Connection &c, const Bill &bill, const MoneyRange &range)
{
    const bool outPatient = bill.patientClass == PatientClass::OutPatient;
    // The paid assessment line a served line was charged under: its receipt or
    // its assessment number, the same item and section.
    const QString paidAssessment
        = u" EXISTS (SELECT 1 FROM billing.tbCashAssessment A WHERE A.%1 = L.RefNum"
          u" AND A.ItemID = L.ItemID AND A.SectionID = L.RevenueID"
          u" AND COALESCE(TRIM(A.ORNumber), '') <> ''"
          u" AND COALESCE(A.RecordStatus, '') NOT IN ('R', 'C'))"_s;
    const QString serves = outPatient ? u"CASE WHEN"_s + paidAssessment.arg(u"ORNumber"_s)
                                            + u" OR"_s + paidAssessment.arg(u"RefNum"_s)
                                            + u" THEN 1 ELSE 0 END"_s
                                      : u"0"_s;
    QString sql = u"SELECT L.BillID, L.TransDate, L.RevenueID, L.RequestNum, L.RefNum, L.ORNumber,"
                  u" L.IDNum, L.HospNum, L.ItemID, L.ChargeKind, L.Quantity, L.Amount,"
                  u" L.RecordStatus, "_s
                  + serves
                  + u" AS ServesAssessment, "_s
                  + (range.withNames ? u"COALESCE(M.LastName, P.LastName, '') || ', '"
                                       u" || COALESCE(M.FirstName, P.FirstName, '')"_s
                                     : u"''"_s)
                  + u" AS PatientName FROM "_s + bill.table
                  + (range.withNames
                         ? u" L LEFT JOIN patient_data.tbMaster M ON M.HospNum = L.HospNum"
                           u" LEFT JOIN patient_data.tbCashPatient P ON P.HospNum = L.HospNum"_s
                         : u" L"_s)
                  + u" WHERE L.TransDate >= ? AND L.TransDate < ?"_s;
    QVariantList args{range.first.startOfDay(), range.last.addDays(1).startOfDay()};
    if (!range.revenueId.isEmpty()) {
        sql += u" AND L.RevenueID = ?"_s;
        args << range.revenueId;
    }
    sql += u" ORDER BY L.TransDate, L.BillID"_s;
    return c.select(sql, args);
}

// The discounts of the slips charged in the range, by section and slip.
QHash<std::pair<QString, QString>, qint64>
slipDiscounts(db::Connection &c, const Bill &bill, const MoneyRange &range)
{
    QString lines = u"SELECT L.RefNum FROM "_s + bill.table
                    + u" L WHERE L.TransDate >= ? AND L.TransDate < ?"_s;
    QVariantList args{range.first.startOfDay(), range.last.addDays(1).startOfDay()};
    if (!range.revenueId.isEmpty()) {
        lines += u" AND L.RevenueID = ?"_s;
        args << range.revenueId;
    }
    QHash<std::pair<QString, QString>, qint64> discounts;
    for (const db::Row &r : c.select(u"SELECT D.RevenueID, D.RefNum, D.Amount"
                                     u" FROM radiology.tbRadioDiscounts D WHERE D.RefNum IN ("_s
                                         + lines + u')',
                                     args)) {
        discounts[{r[u"RevenueID"_s].toText(), r[u"RefNum"_s].toText()}]
            += moneyUnits(r[u"Amount"_s].variant());
    }
    return discounts;
}

MoneyLine lineOf(const db::Row &r, PatientClass patientClass)
{
    MoneyLine line;
    line.patientClass = patientClass;
    line.date = r[u"TransDate"_s].toDateTime();
    line.revenueId = r[u"RevenueID"_s].toText().trimmed();
    line.requestNum = r[u"RequestNum"_s].toText().trimmed();
    line.slip = r[u"RefNum"_s].toText().trimmed();
    line.orNumber = r[u"ORNumber"_s].toText().trimmed();
    line.idNum = r[u"IDNum"_s].toText().trimmed();
    line.hospNum = r[u"HospNum"_s].toText().trimmed();
    line.patientName = typed(r[u"PatientName"_s].toText());
    line.itemId = r[u"ItemID"_s].toText().trimmed();
    line.quantity = r[u"Quantity"_s].isNull() ? 1 : r[u"Quantity"_s].toDouble();
    line.gross = currency(moneyUnits(r[u"Amount"_s].variant()));
    return line;
}

bool isExam(const db::Row &r)
{
    return r[u"ChargeKind"_s].toText().trimmed() == u"E";
}

bool isCancelled(const db::Row &r)
{
    return r[u"RecordStatus"_s].toText().trimmed() == u"C";
}

} // namespace

QString patientClassCaption(PatientClass c)
{
    switch (c) {
    case PatientClass::InPatient:
        return u"In-Patient"_s;
    case PatientClass::OutPatient:
        return u"Out-Patient"_s;
    case PatientClass::Cash:
        return u"Cash"_s;
    }
    return {};
}

qint64 moneyUnits(const QVariant &stored)
{
    if (stored.isNull() || !stored.isValid()) {
        return 0;
    }
    // SQLite hands NUMERIC back as an integer or a double, PostgreSQL as
    // decimal text: both read through their shortest text.
    return ris::Currency::fromText(stored.toString()).value_or(ris::Currency()).units();
}

qint64 takeDiscount(qint64 &discountLeft, qint64 gross)
{
    const qint64 share = std::clamp(discountLeft, qint64(0), std::max(gross, qint64(0)));
    discountLeft -= share;
    return share;
}

QList<MoneyLine> incomeLines(db::Connection &c, const MoneyRange &range)
{
    QList<MoneyLine> out;
    for (const Bill &bill : kBills) {
        auto discounts = slipDiscounts(c, bill, range);
        for (const db::Row &r : billLines(c, bill, range)) {
            if (isCancelled(r)) {
                continue;
            }
            MoneyLine line = lineOf(r, bill.patientClass);
            // Every standing line of the slip takes its share in order, so the
            // exam lines get what the ledgers give them.
            const auto key = std::pair{line.revenueId, line.slip};
            const auto found = discounts.find(key);
            if (found != discounts.end()) {
                line.discount = currency(takeDiscount(found.value(), line.gross.units()));
            }
            if (!isExam(r) || r[u"ServesAssessment"_s].toInt() == 1) {
                continue;
            }
            out << line;
        }
    }
    QString sql = u"SELECT A.AssessID, A.TransDate, A.RevenueID, A.RefNum, A.ORNumber, A.IdNum,"
                  u" A.HospNum, A.PatientName, A.ItemID, A.Quantity, A.Amount"
                  u" FROM billing.tbCashAssessment A"
                  u" WHERE A.TransDate >= ? AND A.TransDate < ?"
                  u" AND COALESCE(TRIM(A.ORNumber), '') <> ''"
                  u" AND COALESCE(A.RecordStatus, '') NOT IN ('R', 'C')"
                  u" AND A.RevenueID NOT IN "_s
                  + kFeeCodes;
    QVariantList args{range.first.startOfDay(), range.last.addDays(1).startOfDay()};
    if (!range.revenueId.isEmpty()) {
        sql += u" AND A.RevenueID = ?"_s;
        args << range.revenueId;
    }
    sql += u" ORDER BY A.TransDate, A.AssessID"_s;
    for (const db::Row &r : c.select(sql, args)) {
        MoneyLine line;
        line.patientClass = PatientClass::Cash;
        line.date = r[u"TransDate"_s].toDateTime();
        line.revenueId = r[u"RevenueID"_s].toText().trimmed();
        line.slip = r[u"RefNum"_s].toText().trimmed();
        line.orNumber = r[u"ORNumber"_s].toText().trimmed();
        line.idNum = r[u"IdNum"_s].toText().trimmed();
        line.hospNum = r[u"HospNum"_s].toText().trimmed();
        line.patientName = typed(r[u"PatientName"_s].toText());
        line.itemId = r[u"ItemID"_s].toText().trimmed();
        line.quantity = r[u"Quantity"_s].isNull() ? 1 : r[u"Quantity"_s].toDouble();
        line.gross = currency(moneyUnits(r[u"Amount"_s].variant()));
        out << line;
    }
    std::stable_sort(out.begin(), out.end(), [](const MoneyLine &a, const MoneyLine &b) {
        return a.date < b.date;
    });
    return out;
}

QList<MoneyLine> reversedLines(db::Connection &c, const MoneyRange &range)
{
    QList<MoneyLine> out;
    const QVariant from = range.first.startOfDay();
    const QVariant to = range.last.addDays(1).startOfDay();
    for (const Bill &bill : kBills) {
        QString sql = u"SELECT L.BillID, L.TransDate, L.RevenueID, L.RequestNum, L.RefNum,"
                      u" L.ORNumber, L.IDNum, L.HospNum, L.ItemID, L.Quantity, L.Amount,"
                      u" R.Reason, R.UserID AS CancelledBy, R.RevokeDate,"
                      u" COALESCE(M.LastName, P.LastName, '') || ', '"
                      u" || COALESCE(M.FirstName, P.FirstName, '') AS PatientName"
                      u" FROM "_s
                      + bill.table
                      + u" L LEFT JOIN radiology.tbRadioRevokeCharges R"
                        u" ON R.RevenueID = L.RevenueID AND R.RequestNum = L.RequestNum"
                        u" LEFT JOIN patient_data.tbMaster M ON M.HospNum = L.HospNum"
                        u" LEFT JOIN patient_data.tbCashPatient P ON P.HospNum = L.HospNum"
                        u" WHERE L.RecordStatus = 'C' AND L.ChargeKind = 'E'"
                        u" AND ((R.RevokeDate >= ? AND R.RevokeDate < ?)"
                        u" OR (R.RevokeDate IS NULL AND L.TransDate >= ? AND L.TransDate < ?))"_s;
        QVariantList args{from, to, from, to};
        if (!range.revenueId.isEmpty()) {
            sql += u" AND L.RevenueID = ?"_s;
            args << range.revenueId;
        }
        sql += u" ORDER BY L.BillID, R.RevokeDate DESC"_s;
        // A request cancelled, charged again and cancelled again keeps two
        // revoke records: each line still counts once, with its latest.
        QSet<qint64> seen;
        for (const db::Row &r : c.select(sql, args)) {
            if (seen.contains(r[u"BillID"_s].toInt())) {
                continue;
            }
            seen.insert(r[u"BillID"_s].toInt());
            MoneyLine line = lineOf(r, bill.patientClass);
            line.reason = typed(r[u"Reason"_s].toText());
            line.cancelledBy = r[u"CancelledBy"_s].toText().trimmed();
            line.cancelledOn = r[u"RevokeDate"_s].isNull() ? QDateTime()
                                                           : r[u"RevokeDate"_s].toDateTime();
            out << line;
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const MoneyLine &a, const MoneyLine &b) {
        const QDateTime da = a.cancelledOn.isValid() ? a.cancelledOn : a.date;
        const QDateTime db = b.cancelledOn.isValid() ? b.cancelledOn : b.date;
        return da < db;
    });
    return out;
}

QList<ChargeLine> settledLines(db::Connection &c,
                               const QString &idNum,
                               const QString &revenueId,
                               bool inPatient)
{
    const QString ledger = inPatient ? u"billing.tbBillDailyBill"_s : u"billing.tbBillOPDailyOut"_s;
    QList<ChargeLine> lines;
    // Standing fund postings by slip and item.
    QHash<std::pair<QString, QString>, qint64> fund;
    for (const db::Row &r :
         c.select(u"SELECT RefNum, ItemID, Amount FROM billing.tbPDAFPayment"
                  u" WHERE IdNum = ? AND RevenueID = ? AND ReversalOf IS NULL"
                  u" AND ReversedBy IS NULL"_s,
                  {idNum, revenueId})) {
        fund[{r[u"RefNum"_s].toText(), r[u"ItemID"_s].toText()}]
            += moneyUnits(r[u"Amount"_s].variant());
    }
    QHash<QString, qint64> discounts;
    for (const db::Row &r : c.select(u"SELECT RefNum, Amount FROM radiology.tbRadioDiscounts"
                                     u" WHERE IdNum = ? AND RevenueID = ?"_s,
                                     {idNum, revenueId})) {
        discounts[r[u"RefNum"_s].toText()] += moneyUnits(r[u"Amount"_s].variant());
    }
    for (const db::Row &r : c.select(u"SELECT RequestNum, RefNum, ItemID, ChargeKind, Amount,"
                                     u" ORNumber, TransDate FROM "_s
                                         + ledger
                                         + u" WHERE IDNum = ? AND RevenueID = ?"
                                           u" AND COALESCE(RecordStatus, '') <> 'C'"
                                           u" ORDER BY TransDate, BillID"_s,
                                     {idNum, revenueId})) {
        ChargeLine line;
        line.requestNum = r[u"RequestNum"_s].toText();
        line.refNum = r[u"RefNum"_s].toText();
        line.itemId = r[u"ItemID"_s].toText();
        line.date = r[u"TransDate"_s].toDateTime();
        line.exam = r[u"ChargeKind"_s].toText().trimmed() == u"E";
        line.gross = moneyUnits(r[u"Amount"_s].variant());
        // The slip's discount goes to its lines in order, none above its charge.
        line.discount = takeDiscount(discounts[line.refNum], line.gross);
        if (!r[u"ORNumber"_s].toText().trimmed().isEmpty()) {
            line.paid = line.net();
        } else {
            qint64 &fundLeft = fund[{line.refNum, line.itemId}];
            line.paid = std::clamp(fundLeft, qint64(0), std::max(line.net(), qint64(0)));
            fundLeft -= line.paid;
        }
        lines << line;
    }
    qint64 received = 0;
    for (const db::Row &r : c.select(u"SELECT Amount FROM billing.tbBillPayment"
                                     u" WHERE TRIM(IDNum) = ? AND RevenueID = ?"_s,
                                     {idNum, revenueId})) {
        received += moneyUnits(r[u"Amount"_s].variant());
    }
    for (ChargeLine &line : lines) {
        const qint64 take
            = std::clamp(line.net() - line.paid, qint64(0), std::max(received, qint64(0)));
        line.paid += take;
        received -= take;
    }
    return lines;
}

} // namespace reportdata
