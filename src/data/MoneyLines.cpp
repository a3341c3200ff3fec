#include "data/MoneyLines.h"

#include "platform/db/Connection.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace reportdata {

// The two bills: in-patients' (by admission) and out-patients' (by visit).
const ChargeBill kChargeBills[2] = {{u"billing.tbBillDailyBill"_s, PatientClass::InPatient},
                                    {u"billing.tbBillOPDailyOut"_s, PatientClass::OutPatient}};

namespace {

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

// A paid cash-assessment line (alias A): it bears its official receipt and
// was neither revoked nor cancelled.
const QString kPaidAssessment = database::paidAssessment(u"A"_s);

// Whether bill line L serves a paid assessment line charged under the line's
// slip as its `slipColumn` (ORNumber, the receipt; RefNum, the assessment
// number), the same item and section. `fenced` keeps the server from turning it
// into a join: it is then asked line by line of what is left to ask.
QString servesThrough(const QString &slipColumn, bool fenced = false)
{
    return u"EXISTS (SELECT 1 FROM billing.tbCashAssessment A WHERE A."_s + slipColumn
           + u" = L.RefNum AND A.ItemID = L.ItemID AND A.SectionID = L.RevenueID AND "_s
           + kPaidAssessment + (fenced ? u" OFFSET 0)"_s : u")"_s);
}

// Whether bill line L serves a paid assessment line: one charged under the
// line's slip as its receipt or its assessment number, the same item and
// section. `negated` asks the opposite, as two NOT EXISTS the engines answer
// as anti-joins.
QString servesPaidAssessment(bool negated = false)
{
    const QString no = negated ? u"NOT "_s : QString();
    return u"("_s + no + servesThrough(u"ORNumber"_s) + (negated ? u" AND "_s : u" OR "_s) + no
           + servesThrough(u"RefNum"_s) + u')';
}

// A standing exam line of alias L, whatever it serves.
QString standingExamLine()
{
    return u"TRIM(L.ChargeKind) = 'E' AND COALESCE(TRIM(L.RecordStatus), '') <> 'C'"_s;
}

// A discount row's slip, matched to a bill line by the one rule of the accounts.
using database::sameSlip;

// The days of the range (and its section, when one is given) as a condition on
// the TransDate (or `day`, when given) and RevenueID of `alias`, with its values.
QString
inRange(const MoneyRange &range, const QString &alias, QVariantList &args, const QString &day = {})
{
    args << range.first.startOfDay() << range.last.addDays(1).startOfDay();
    const QString posted = day.isEmpty() ? alias + u".TransDate"_s : day;
    QString sql = posted + u" >= ? AND "_s + posted + u" < ?"_s;
    if (!range.revenueId.isEmpty()) {
        sql += u" AND "_s + alias + u".RevenueID = ?"_s;
        args << range.revenueId;
    }
    return sql;
}

// The lines of `alias` posted before the range ends (of its section, when one
// is given), with its values: a slip's lines that share its discount before
// the range's own lines do.
QString untilRangeEnds(const MoneyRange &range, const QString &alias, QVariantList &args)
{
    args << range.last.addDays(1).startOfDay();
    QString sql = alias + u".TransDate < ?"_s;
    if (!range.revenueId.isEmpty()) {
        sql += u" AND "_s + alias + u".RevenueID = ?"_s;
        args << range.revenueId;
    }
    return sql;
}

// The posting moment of `alias` for a range read through an index that another
// column leads, where the days only filter the lines read. SQLite gives the
// TIMESTAMP column numeric affinity, and so tries to read the bound day's text
// as a number again at every comparison of every line; with the affinity taken
// off (a unary plus, which also keeps the engine from choosing an index by the
// day) it compares the two texts at once, as it does anyway once that fails.
QString dayFilter(const db::Connection &c, const QString &alias)
{
    return (c.engine() == db::Engine::Sqlite ? u"+"_s : QString()) + alias + u".TransDate"_s;
}

// The exact sum of a NUMERIC column in ten-thousandths on both engines: each
// amount is made a whole number of ten-thousandths before it is added, so no
// floating-point sum is involved (SQLite hands NUMERIC over as REAL).
QString unitsOf(const QString &column)
{
    return u"CAST(ROUND("_s + column + u" * 10000) AS BIGINT)"_s;
}

QString unitsSum(const QString &column)
{
    return u"SUM("_s + unitsOf(column) + u')';
}

// The shared query piece of the money rule (MoneyLines.h): the bill's lines of
// the range, every kind, the cancelled ones too, oldest first, with the
// patient's name when asked; the section's alone when one is given; only the
// lines of slips with a discount when `discountedOnly`, and then only the
// columns the discounts' sums read (the rest come empty). A line says whether it serves a paid
// cash-assessment line. Walked row by row: a year's lines are read once, never held as a list.
db::Cursor
billLines(db::Connection &c, const ChargeBill &bill, const MoneyRange &range, bool discountedOnly = false)
{
    // Only an exam line can serve one: the others skip the two look-ups (a
    // kind without an E is no exam, however it is padded).
    const QString serves = u"CASE WHEN COALESCE(L.ChargeKind, '') NOT LIKE '%E%'"
                           u" THEN 0 WHEN "_s
                           + servesPaidAssessment() + u" THEN 1 ELSE 0 END"_s;
    QVariantList args;
    QString sql
        = (discountedOnly
               ? u"SELECT L.BillID, L.TransDate, L.RevenueID, L.RequestNum, L.RefNum,"
                 u" NULL, NULL, NULL, L.ItemID, L.ChargeKind, NULL,"_s
               : u"SELECT L.BillID, L.TransDate, L.RevenueID, L.RequestNum, L.RefNum,"
                 u" L.ORNumber, L.IDNum, L.HospNum, L.ItemID, L.ChargeKind, L.Quantity,"_s)
          + u" L.Amount, L.RecordStatus, "_s + serves + u" AS ServesAssessment, "_s
          + (range.withNames ? u"COALESCE(M.LastName, P.LastName, '') || ', '"
                               u" || COALESCE(M.FirstName, P.FirstName, '')"_s
                             : u"''"_s)
          + u" AS PatientName FROM "_s + bill.table
          + (range.withNames ? u" L LEFT JOIN patient_data.tbMaster M ON M.HospNum = L.HospNum"
                               u" LEFT JOIN patient_data.tbCashPatient P ON P.HospNum = L.HospNum"_s
                             : u" L"_s)
          + u" WHERE "_s
          + inRange(range, u"L"_s, args, discountedOnly ? dayFilter(c, u"L"_s) : QString());
    if (discountedOnly) {
        sql += u" AND "_s + discountedSlipCondition();
    }
    sql += u" ORDER BY L.TransDate, L.BillID"_s;
    return c.query(sql, args);
}

// The columns billLines() selects, in its order.
enum BillColumn {
    kBillId,
    kTransDate,
    kRevenueId,
    kRequestNum,
    kRefNum,
    kOrNumber,
    kIdNum,
    kHospNum,
    kItemId,
    kChargeKind,
    kQuantity,
    kAmount,
    kRecordStatus,
    kServesAssessment,
    kPatientName
};

// The discounts of the slips charged in the range (LineDiscounts), less the
// shares of the slips' own discounts that their standing lines posted before
// the range took: what is left for the range's own lines, walked in posting
// order. A slip saved across midnight, or given a late charge the next day,
// so counts its discount once, each day's lines with their own shares. Each
// discount is asked whether its slip has a line in the range through the
// bill's index of trimmed slip numbers (the day a filter); the lines before
// the range are found the same way, from those discounts alone.
database::LineDiscounts
slipDiscounts(db::Connection &c, const ChargeBill &bill, const MoneyRange &range)
{
    QVariantList args;
    const QString counted = u"Counted AS (SELECT D.RevenueID, D.RefNum, D.RequestNum, D.Amount"
                            u" FROM radiology.tbRadioDiscounts D WHERE EXISTS (SELECT 1 FROM "_s
                            + bill.table + u" L WHERE "_s + sameSlip(u"D"_s, u"L"_s) + u" AND "_s
                            + inRange(range, u"L"_s, args, dayFilter(c, u"L"_s)) + u"))"_s;
    args << range.first.startOfDay();
    QString before = u"SELECT B.BillID FROM Counted K JOIN "_s + bill.table + u" B ON "_s
                     + sameSlip(u"K"_s, u"B"_s) + u" AND B.TransDate < ?"_s;
    if (!range.revenueId.isEmpty()) {
        before += u" AND B.RevenueID = ?"_s;
        args << range.revenueId;
    }
    // Rows of part 0: a discount that counts; of part 1, in posting order: a
    // standing line of its slip posted before the range. A year's discounts
    // are many: walked row by row, each column by its place.
    database::LineDiscounts discounts;
    db::Cursor r = c.query(
        u"WITH "_s + counted
            + u" SELECT 0 AS Part, TRIM(K.RevenueID) AS RevenueID, TRIM(K.RefNum) AS RefNum,"
              u" K.Amount, CAST(NULL AS TIMESTAMP) AS TransDate, NULL AS BillID,"
              u" K.RequestNum FROM Counted K"
              u" UNION ALL SELECT 1, TRIM(L.RevenueID), TRIM(L.RefNum), L.Amount, L.TransDate,"
              u" L.BillID, "_s
            + database::discountedRequest(u"L"_s) + u" FROM "_s + bill.table
            + u" L WHERE L.BillID IN ("_s + before + u") AND "_s + standingLineCondition()
            + u" ORDER BY 1, 5, 6"_s,
        args);
    while (r.next()) {
        if (r[0].toInt() == 0) {
            discounts.add(r.text(1), r.text(2), r.text(6), moneyUnits(r[3].variant()));
            continue;
        }
        discounts.take(r.text(1), r.text(2), r.text(6), moneyUnits(r[3].variant()));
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

// A bill line as lineOf() reads it, from billLines()'s walk.
MoneyLine lineOf(const db::Cursor &r, PatientClass patientClass)
{
    MoneyLine line;
    line.patientClass = patientClass;
    line.date = r[kTransDate].toDateTime();
    line.revenueId = r.text(kRevenueId).trimmed();
    line.requestNum = r.text(kRequestNum).trimmed();
    line.slip = r.text(kRefNum).trimmed();
    line.orNumber = r.text(kOrNumber).trimmed();
    line.idNum = r.text(kIdNum).trimmed();
    line.hospNum = r.text(kHospNum).trimmed();
    line.patientName = typed(r.text(kPatientName));
    line.itemId = r.text(kItemId).trimmed();
    line.quantity = r[kQuantity].isNull() ? 1 : r[kQuantity].toDouble();
    return line;
}

bool standing(const db::Cursor &r)
{
    return r.text(kRecordStatus).trimmed() != u"C";
}

// A standing line that is income: an exam not serving a paid assessment line.
bool earns(const db::Cursor &r)
{
    return r.text(kChargeKind).trimmed() == u"E" && r[kServesAssessment].toInt() != 1;
}

using SlipDiscounts = database::LineDiscounts;

// A standing line's discount (billLines()'s walk), taken in the order lines
// are handed over.
qint64 shareOf(SlipDiscounts &discounts, const db::Cursor &r, qint64 gross)
{
    const QString request = r.text(kChargeKind).trimmed() == u"E" ? r.text(kRequestNum) : QString();
    return discounts.take(r.text(kRevenueId), r.text(kRefNum), request, gross).total();
}

// The paid cash-assessment lines (alias A) of the range that are a section's
// income, as a condition, with its values; `day` as for inRange().
QString paidAssessmentsOf(const MoneyRange &range, QVariantList &args, const QString &day = {})
{
    return inRange(range, u"A"_s, args, day) + u" AND "_s + kPaidAssessment
           + u" AND A.RevenueID NOT IN "_s + kFeeCodes;
}

// The paid cash-assessment lines of the range (columns: AssessID, TransDate,
// RevenueID, RefNum, ORNumber, IdNum, HospNum, PatientName, ItemID, Quantity,
// Amount), by date.
db::Cursor paidAssessmentLines(db::Connection &c, const MoneyRange &range)
{
    QVariantList args;
    return c.query(u"SELECT A.AssessID, A.TransDate, A.RevenueID, A.RefNum, A.ORNumber, A.IdNum,"
                   u" A.HospNum, A.PatientName, A.ItemID, A.Quantity, A.Amount"
                   u" FROM billing.tbCashAssessment A WHERE "_s
                       + paidAssessmentsOf(range, args) + u" ORDER BY A.TransDate, A.AssessID"_s,
                   args);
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

QList<MoneyLine> incomeLines(db::Connection &c, const MoneyRange &range)
{
    QList<MoneyLine> out;
    for (const ChargeBill &bill : kChargeBills) {
        SlipDiscounts discounts = slipDiscounts(c, bill, range);
        db::Cursor r = billLines(c, bill, range);
        while (r.next()) {
            if (!standing(r)) {
                continue;
            }
            MoneyLine line = lineOf(r, bill.patientClass);
            line.gross = currency(moneyUnits(r[kAmount].variant()));
            // Every standing line of the slip takes its share in order, so the
            // exam lines get what the ledgers give them.
            line.discount = currency(shareOf(discounts, r, line.gross.units()));
            if (earns(r)) {
                out << std::move(line);
            }
        }
    }
    db::Cursor cash = paidAssessmentLines(c, range);
    while (cash.next()) {
        MoneyLine line;
        line.patientClass = PatientClass::Cash;
        line.date = cash[1].toDateTime();
        line.revenueId = cash.text(2).trimmed();
        line.slip = cash.text(3).trimmed();
        line.orNumber = cash.text(4).trimmed();
        line.idNum = cash.text(5).trimmed();
        line.hospNum = cash.text(6).trimmed();
        line.patientName = typed(cash.text(7));
        line.itemId = cash.text(8).trimmed();
        line.quantity = cash[9].isNull() ? 1 : cash[9].toDouble();
        line.gross = currency(moneyUnits(cash[10].variant()));
        out << std::move(line);
    }
    std::stable_sort(out.begin(), out.end(), [](const MoneyLine &a, const MoneyLine &b) {
        return a.date < b.date;
    });
    return out;
}

QMap<QString, IncomeSum> sectionIncome(db::Connection &c, const MoneyRange &range)
{
    MoneyRange unnamed = range;
    unnamed.withNames = false;
    // Exact sums in ten-thousandths.
    QMap<QString, std::pair<qint64, qint64>> sums;
    const auto addGross = [&sums](const db::Row &r) {
        sums[r[u"RevenueID"_s].toText().trimmed()].first += r[u"Units"_s].toInt();
    };
    for (const ChargeBill &bill : kChargeBills) {
        if (c.engine() == db::Engine::Postgres) {
            // The lines that earn are found by looking their paid assessments
            // up: the server does it once, for the sums and for the lines of
            // discounted slips.
            QMap<QString, KeyedIncome> keyed;
            addKeyedIncome(c, bill.table, unnamed, {{}, u"TRIM(L.RevenueID)"_s, {}}, keyed);
            for (auto it = keyed.constBegin(); it != keyed.constEnd(); ++it) {
                sums[it.key()].first += it->gross;
                sums[it.key()].second += it->discount;
            }
            continue;
        }
        // The gross of the earning lines (standing exam lines serving no paid
        // assessment line: standing() and earns() as the engine asks them),
        // summed by the engine, each section's sum added to its trimmed code's. The in-patient bill
        // is grouped by the section as stored, which its index of sections' income hands over in
        // order, so no line is sorted. The out-patient bill is grouped by the trimmed section,
        // which no index orders: SQLite then reads it through its index of slips, in the order of
        // the receipts the paid assessments are looked up by, rather than row by row through the
        // section index; only the lines that earn are sorted.
        const bool outPatient = bill.patientClass == PatientClass::OutPatient;
        const QString section = outPatient ? u"TRIM(L.RevenueID)"_s : u"L.RevenueID"_s;
        QVariantList args;
        QString sql = u"SELECT "_s + section + u" AS RevenueID, "_s + unitsSum(u"L.Amount"_s)
                      + u" AS Units FROM "_s + bill.table + u" L WHERE "_s
                      + inRange(unnamed, u"L"_s, args, dayFilter(c, u"L"_s))
                      + u" AND TRIM(L.ChargeKind) = 'E'"
                        u" AND COALESCE(TRIM(L.RecordStatus), '') <> 'C' AND "_s
                      + servesPaidAssessment(true);
        for (const db::Row &r : c.select(sql + u" GROUP BY "_s + section, args)) {
            addGross(r);
        }
        // The discounts: only the lines of a discounted slip take a share of
        // it, in posting order, so only they are walked.
        SlipDiscounts discounts = slipDiscounts(c, bill, unnamed);
        if (discounts.isEmpty()) {
            continue;
        }
        db::Cursor r = billLines(c, bill, unnamed, true);
        while (r.next()) {
            if (!standing(r)) {
                continue;
            }
            const QString revenueId = r.text(kRevenueId).trimmed();
            const qint64 share = shareOf(discounts, r, moneyUnits(r[kAmount].variant()));
            if (earns(r)) {
                sums[revenueId].second += share;
            }
        }
    }
    // The paid assessment lines by section as stored, which their index of
    // sections' income hands over in order.
    QVariantList args;
    for (const db::Row &r :
         c.select(u"SELECT A.RevenueID AS RevenueID, "_s + unitsSum(u"A.Amount"_s)
                      + u" AS Units FROM billing.tbCashAssessment A WHERE "_s
                      + paidAssessmentsOf(unnamed, args, dayFilter(c, u"A"_s))
                      + u" GROUP BY A.RevenueID"_s,
                  args)) {
        addGross(r);
    }
    QMap<QString, IncomeSum> out;
    for (auto it = sums.constBegin(); it != sums.constEnd(); ++it) {
        out.insert(it.key(), {currency(it->first), currency(it->second)});
    }
    return out;
}

QList<MoneyLine> reversedLines(db::Connection &c, const MoneyRange &range)
{
    QList<MoneyLine> out;
    const QVariant from = range.first.startOfDay();
    const QVariant to = range.last.addDays(1).startOfDay();
    for (const ChargeBill &bill : kChargeBills) {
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
        // A line that serves a paid assessment never counted as income (its
        // receipt did, and stays with the cashier): its cancellation reverses
        // no charge.
        sql += u" AND "_s + servesPaidAssessment(true);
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
            line.cancelledOn
                = r[u"RevokeDate"_s].isNull() ? QDateTime() : r[u"RevokeDate"_s].toDateTime();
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

QList<ChargeLine>
settledLines(db::Connection &c, const QString &idNum, const QString &revenueId, bool inPatient)
{
    return settledLines(database::sectionAccount(c, idNum, revenueId, inPatient));
}

QList<ChargeLine> settledLines(const database::SectionAccount &account)
{
    QList<ChargeLine> lines;
    for (const database::AccountCharge &charge : account.charges) {
        if (charge.reversed) {
            continue;
        }
        ChargeLine line;
        line.requestNum = charge.requestNum;
        line.refNum = charge.refNum;
        line.itemId = charge.itemId;
        line.date = charge.date;
        line.exam = charge.kind == u"E";
        line.gross = charge.gross();
        line.discount = charge.discount;
        line.paid = charge.paid();
        lines << line;
    }
    return lines;
}

QString standingLineCondition()
{
    return u"COALESCE(TRIM(L.RecordStatus), '') <> 'C'"_s;
}

QString earningLineCondition()
{
    return standingExamLine() + u" AND "_s + servesPaidAssessment(true);
}

QString discountedSlipCondition()
{
    return u"TRIM(L.RefNum) IN (SELECT TRIM(D.RefNum) FROM radiology.tbRadioDiscounts D)"_s;
}

QString unitsSumOf(const QString &column)
{
    return unitsSum(column);
}

QString rangeCondition(const MoneyRange &range, const QString &alias, QVariantList &args)
{
    return inRange(range, alias, args);
}

database::LineDiscounts
slipDiscountsOf(db::Connection &c, const QString &billTable, const MoneyRange &range)
{
    return slipDiscounts(c, {billTable, PatientClass::InPatient}, range);
}

void addKeyedIncome(db::Connection &c,
                    const QString &billTable,
                    const MoneyRange &range,
                    const IncomeKey &key,
                    QMap<QString, KeyedIncome> &sums)
{
    const auto where = [&range](QVariantList &args, const QString &more) -> QString {
        return u" WHERE "_s + inRange(range, u"L"_s, args) + u" AND "_s + more;
    };
    QVariantList args;
    // The earning lines with their keys, found once: summed by key, and read
    // again for the lines of discounted slips that earn. A line serving a paid
    // assessment is nearly always charged under its receipt:
    // the lines are first joined against the receipts, and only those left
    // are asked about assessment numbers, one by one (rather than joined
    // against every paid assessment a second time).
    const QString lines
        = u"SELECT L.BillID, L.RevenueID, L.RefNum, L.ItemID, "_s + key.key + u" AS IncomeKey, "_s
          + unitsOf(u"L.Amount"_s) + u" AS Units FROM "_s + billTable + u" L"_s + key.join
          + where(args,
                  standingExamLine() + u" AND NOT "_s + servesThrough(u"ORNumber"_s)
                      + (key.condition.isEmpty() ? QString() : u" AND "_s + key.condition));
    const QString earning = u"Earning AS MATERIALIZED (SELECT L.BillID, L.RevenueID, L.RefNum,"
                            u" L.IncomeKey, L.Units FROM ("_s
                            + lines + u" OFFSET 0) L WHERE NOT "_s
                            + servesThrough(u"RefNum"_s, true) + u')';
    // The earning lines that a discount of their slip (sameSlip()) reaches, ...
    const QString earningWalked = u"EarningWalked AS MATERIALIZED (SELECT E.BillID,"
                                  u" COALESCE(E.IncomeKey, '') AS IncomeKey,"
                                  u" COALESCE(TRIM(E.RevenueID), '') AS RevenueID,"
                                  u" TRIM(E.RefNum) AS RefNum FROM Earning E WHERE EXISTS"
                                  u" (SELECT 1 FROM radiology.tbRadioDiscounts D WHERE "_s
                                  + sameSlip(u"D"_s, u"E"_s) + u"))"_s;
    // ... for a slip's discount changes the sums only where the slip has one
    // of them: only the discount rows of those slips are read, and each of
    // them counts (its slip has a line in the range, as slipDiscounts()), ...
    const QString earningSlip = u"EarningSlip AS MATERIALIZED (SELECT"
                                u" COALESCE(TRIM(D.RevenueID), '') AS RevenueID,"
                                u" TRIM(D.RefNum) AS Trimmed, TRIM(D.RequestNum) AS RequestNum,"
                                u" D.Amount FROM radiology.tbRadioDiscounts D"
                                u" WHERE (COALESCE(TRIM(D.RevenueID), ''), TRIM(D.RefNum)) IN"
                                u" (SELECT W.RevenueID, W.RefNum FROM EarningWalked W))"_s;
    // ... and only the lines of those slips' numbers posted before the range
    // ends, every kind and status, are walked: those before the range take
    // their shares first and earn nothing here.
    const QString walked = u"Walked AS MATERIALIZED (SELECT L.BillID, L.TransDate, L.RevenueID,"
                           u" L.RefNum, "_s
                           + database::discountedRequest(u"L"_s)
                           + u" AS RequestNum, L.Amount, L.RecordStatus FROM "_s + billTable
                           + u" L WHERE "_s + untilRangeEnds(range, u"L"_s, args)
                           + u" AND TRIM(L.RefNum) IN (SELECT S.Trimmed FROM EarningSlip S))"_s;
    // Rows of part 0: a key's count and gross; of part 1: a slip's discount or
    // a line's own (by its request); of part 2, in posting order: a standing
    // walked line and, when it earns, its key.
    db::Cursor r = c.query(
        u"WITH "_s + earning + u", "_s + earningWalked + u", "_s + earningSlip + u", "_s + walked
            + u" SELECT 0 AS Part, E.IncomeKey, COUNT(*) AS N, SUM(E.Units) AS Units,"
              u" NULL AS RevenueID, NULL AS RefNum, CAST(NULL AS TIMESTAMP) AS TransDate,"
              u" NULL AS RequestNum FROM Earning E GROUP BY E.IncomeKey"
              u" UNION ALL SELECT 1, NULL, NULL, COALESCE("_s
            + unitsSum(u"S.Amount"_s)
            + u", 0), S.RevenueID, S.Trimmed, NULL, S.RequestNum FROM EarningSlip S"
              u" GROUP BY S.RevenueID, S.Trimmed, S.RequestNum"
              u" UNION ALL SELECT 2, E.IncomeKey, L.BillID, "_s
            + unitsOf(u"L.Amount"_s)
            + u", COALESCE(TRIM(L.RevenueID), ''), TRIM(L.RefNum), L.TransDate, L.RequestNum"
              u" FROM Walked L LEFT JOIN EarningWalked E ON E.BillID = L.BillID WHERE "_s
            + standingLineCondition() + u" ORDER BY 1, 7, 3"_s,
        args);
    database::LineDiscounts discountLeft;
    qint64 lastLine = -1;
    while (r.next()) {
        const qint64 part = r[0].toInt();
        if (part == 0) {
            KeyedIncome &sum = sums[r.text(1)];
            sum.lines += int(r[2].toInt());
            sum.gross += r[3].toInt();
            continue;
        }
        if (part == 1) {
            discountLeft.add(r.text(4), r.text(5), r.text(7), r[3].toInt());
            continue;
        }
        // Ordered by line: a line found with two keys comes twice in a row.
        const qint64 line = r[2].toInt();
        if (line == lastLine) {
            continue;
        }
        lastLine = line;
        const qint64 share
            = discountLeft.take(r.text(4), r.text(5), r.text(7), r[3].toInt()).total();
        if (!r[1].isNull()) {
            sums[r.text(1)].discount += share;
        }
    }
}

} // namespace reportdata
