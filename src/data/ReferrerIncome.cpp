#include "data/ReferrerIncome.h"

#include "database/SectionTables.h"
#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace reportdata {

namespace {

// A piece of SQL with the values of its placeholders, in order.
struct Sql
{
    QString text;
    QVariantList args;
};

// The trimmed code of the requesting doctor of bill line L's request: '' when
// the request names none, NULL when the line has no request. The request is
// looked for in its section's own table, one probe of that table's key; one
// kept elsewhere (a section without a table of its own, another section's
// request) is looked for through the all-sections view, which probes every
// section's table.
//
// SQLite answers the probe from the request tables' index of number and doctor
// alone only when the number is asked as a range of one value: asked as equal,
// it goes by the table's unique key and reads the request's row for the doctor.
Sql referrerOf(db::Connection &c)
{
    const auto doctorIn = [](const QString &table, const QString &alias) -> QString {
        const QString number = alias + u".RequestNum"_s;
        return u"(SELECT COALESCE("_s + alias + u".RequestDoctorCode, '') FROM "_s + table + u' '
               + alias + u" WHERE "_s + number + u" >= TRIM(L.RequestNum) AND "_s + number
               + u" <= TRIM(L.RequestNum))"_s;
    };
    // One WHEN a section: the line's section is trimmed once.
    Sql own;
    for (const db::Row &r : c.select(u"SELECT RevenueID FROM radiology.tbRadiologyRevenues"_s)) {
        const QString section = r[u"RevenueID"_s].toText();
        try {
            if (const auto table = StoredProcs::SectionRequestTable(c, section)) {
                own.text += u" WHEN ? THEN "_s + doctorIn(*table, u"Q"_s);
                own.args << section.trimmed();
            }
        } catch (const db::Error &) {
            // Not the name of a request table: the view finds its requests.
        }
    }
    const QString anywhere = doctorIn(u"radiology.tbRadiologyRequests"_s, u"V"_s);
    if (own.text.isEmpty()) {
        return {u"TRIM("_s + anywhere + u')', {}};
    }
    return {u"TRIM(COALESCE(CASE TRIM(L.RevenueID)"_s + own.text + u" END, "_s + anywhere + u"))"_s,
            own.args};
}

// The days of the range and its section, as a condition on bill line L.
Sql referrerDays(const MoneyRange &range)
{
    Sql sql;
    sql.text = rangeCondition(range, u"L"_s, sql.args);
    return sql;
}

// The sums in ten-thousandths as the doctors' income.
QMap<QString, ReferrerIncome> incomeOf(const QMap<QString, KeyedIncome> &sums)
{
    QMap<QString, ReferrerIncome> out;
    for (auto it = sums.constBegin(); it != sums.constEnd(); ++it) {
        out.insert(it.key(),
                   {it->lines,
                    ris::Currency::fromUnits(it->gross),
                    ris::Currency::fromUnits(it->discount)});
    }
    return out;
}

// The trimmed code of the doctor that paid cash-assessment line A is credited
// to (`doctor`, referrerOf() of the serving line): the requesting doctor of the
// request of the standing out-patient exam line that served it, charged under
// its receipt, else under its assessment number (the same item and section;
// the first posted), else the assessment's own doctor; '' for none.
Sql cashReferrerOf(const Sql &doctor)
{
    const auto servedThrough = [&doctor](const QString &slipColumn) -> QString {
        return u"(SELECT "_s + doctor.text
               + u" FROM billing.tbBillOPDailyOut L WHERE L.RefNum = A."_s + slipColumn
               + u" AND L.ItemID = A.ItemID AND L.RevenueID = A.SectionID AND "_s
               + u"TRIM(L.ChargeKind) = 'E' AND "_s + standingLineCondition()
               + u" ORDER BY L.TransDate, L.BillID LIMIT 1)"_s;
    };
    return {u"COALESCE("_s + servedThrough(u"ORNumber"_s) + u", "_s + servedThrough(u"RefNum"_s)
                + u", TRIM(A.DoctorID), '')"_s,
            doctor.args + doctor.args};
}

// The paid cash-assessment lines of the range that are a section's income (as
// MoneyLines.cpp reads them: bearing their receipt, neither revoked nor
// cancelled, no doctor's fee), as a condition on alias A.
Sql referrerPaidAssessments(const MoneyRange &range)
{
    Sql sql;
    sql.text = rangeCondition(range, u"A"_s, sql.args) + u" AND "_s
               + database::paidAssessment(u"A"_s)
               + u" AND A.RevenueID NOT IN ('MD', 'RD', 'SN', 'RS')"_s;
    return sql;
}

// The paid cash-assessment lines of the range added to `sums` by the doctor
// each is credited to: a few a day, each looked up alone.
void addCashIncome(db::Connection &c, const MoneyRange &range, QMap<QString, KeyedIncome> &sums)
{
    const Sql doctor = cashReferrerOf(referrerOf(c));
    const Sql paid = referrerPaidAssessments(range);
    for (const db::Row &r : c.select(
             u"SELECT "_s + doctor.text + u" AS Doctor, COUNT(*) AS Lines, "_s
                 + unitsSumOf(u"A.Amount"_s) + u" AS Units FROM billing.tbCashAssessment A WHERE "_s
                 + paid.text + u" GROUP BY 1"_s,
             doctor.args + paid.args)) {
        KeyedIncome &u = sums[r[u"Doctor"_s].toText()];
        u.lines += int(r[u"Lines"_s].toInt());
        u.gross += r[u"Units"_s].toInt();
    }
}

// PostgreSQL: each bill's earning lines joined to the all-sections view at once
// (the server hashes one side) rather than probing a key line by line, their
// doctors found once for the sums and for the discounted slips' lines. A
// request number that two sections' tables keep is the line's own section's
// request; one kept only elsewhere is found there.
QMap<QString, ReferrerIncome> referrerIncomeOnServer(db::Connection &c, const MoneyRange &range)
{
    QMap<QString, KeyedIncome> sums;
    for (const ChargeBill &bill : kChargeBills) {
        addKeyedIncome(
            c,
            bill.table,
            range,
            {u" LEFT JOIN radiology.tbRadiologyRequests V ON V.RequestNum = TRIM(L.RequestNum)"
             u" AND (TRIM(V.RevenueID) = TRIM(L.RevenueID) OR NOT EXISTS (SELECT 1"
             u" FROM radiology.tbRadiologyRequests O WHERE O.RequestNum = TRIM(L.RequestNum)"
             u" AND TRIM(O.RevenueID) = TRIM(L.RevenueID)))"_s,
             u"TRIM(COALESCE(V.RequestDoctorCode, ''))"_s,
             {}},
            sums);
    }
    addCashIncome(c, range, sums);
    return incomeOf(sums);
}

// The slips whose lines the discounts' walk reads, as a condition on bill line
// L: every discounted slip. On the out-patient bill, only the discounted
// slips (their trimmed numbers) that have an earning line in the range: most
// out-patient exam lines serve a paid assessment line and earn nothing, and a
// slip without an earning line gives none of its discount to the doctors, so
// its lines need not be read. Every line of a kept slip is read, its shares taken
// in the same order as before.
Sql walkedSlips(const ChargeBill &bill, const QString &earning, const Sql &days)
{
    if (bill.patientClass != PatientClass::OutPatient) {
        return {discountedSlipCondition(), {}};
    }
    // The inner L is the earning line: it hides the walked line's alias.
    return {u"TRIM(L.RefNum) IN (SELECT TRIM(L.RefNum) FROM "_s + bill.table + u" L WHERE "_s
                + days.text + u" AND "_s + earning + u" AND "_s + discountedSlipCondition() + u')',
            days.args};
}

} // namespace

QMap<QString, ReferrerIncome> referrerIncome(db::Connection &c, const MoneyRange &range)
{
    if (c.engine() == db::Engine::Postgres) {
        return referrerIncomeOnServer(c, range);
    }
    const Sql referrer = referrerOf(c);
    // A line without a request, or whose request names no doctor, goes to none.
    const QString doctor = u"COALESCE("_s + referrer.text + u", '')"_s;
    const Sql days = referrerDays(range);
    // Exact sums in ten-thousandths.
    QMap<QString, KeyedIncome> sums;
    for (const ChargeBill &bill : kChargeBills) {
        // The earning lines' count and gross by doctor, summed by the engine.
        // SQLite, which would first copy the whole all-sections view, probes
        // each line's own section table.
        const QString earning = earningLineCondition();
        const QString sql = u"SELECT "_s + doctor + u" AS Doctor, COUNT(*) AS Lines, "_s
                            + unitsSumOf(u"L.Amount"_s) + u" AS Units FROM "_s + bill.table
                            + u" L WHERE "_s + days.text + u" AND "_s + earning + u" GROUP BY 1"_s;
        for (const db::Row &r : c.select(sql, referrer.args + days.args)) {
            KeyedIncome &u = sums[r[u"Doctor"_s].toText()];
            u.lines += int(r[u"Lines"_s].toInt());
            u.gross += r[u"Units"_s].toInt();
        }
        // The discounts: every standing line of a discounted slip takes its
        // share in posting order, so only those lines are walked; an earning
        // line's share goes to its doctor (a null doctor: a line that earns
        // nothing).
        auto discounts = slipDiscountsOf(c, bill.table, range);
        if (discounts.isEmpty()) {
            continue;
        }
        const Sql slips = walkedSlips(bill, earning, days);
        db::Cursor line = c.query(
            u"SELECT L.RevenueID, L.RefNum, L.Amount, CASE WHEN "_s + earning + u" THEN "_s + doctor
                + u" END AS Doctor, "_s + database::discountedRequest(u"L"_s) + u" FROM "_s
                + bill.table + u" L WHERE "_s + days.text + u" AND "_s + standingLineCondition()
                + u" AND "_s + slips.text + u" ORDER BY L.TransDate, L.BillID"_s,
            referrer.args + days.args + slips.args);
        while (line.next()) {
            const qint64 share
                = discounts
                      .take(line.text(0), line.text(1), line.text(4), moneyUnits(line[2].variant()))
                      .total();
            if (!line[3].isNull()) {
                sums[line.text(3)].discount += share;
            }
        }
    }
    addCashIncome(c, range, sums);
    return incomeOf(sums);
}

} // namespace reportdata
