/*
 * Builds the rows of the doctors' fee and referral reports from the bills and the exam requests.
 * The fee reports turn their parameters into a range with feeRangeOf, take their lines from
 * feeLines and then sort, sum or filter them; some also draw on requestsWithoutFee. The referral
 * reports rest on referrals, which ranks the income per doctor that referrerIncome returns.
 * Amounts stay in Currency or its whole units until a row is written, where feeAmount makes them
 * doubles. registerFeeProviders ties each row builder to its report name, so it has to run before
 * such a report is asked for.
 */
#include "data/FeeProviders.h"

#include "data/MoneyLines.h"
#include "data/ReferrerIncome.h"
#include "data/ReportProviders.h"
#include "database/procedures/ChargedNames.h"
#include "database/procedures/StandingFees.h"
#include "platform/db/Connection.h"
#include "platform/reporting/Report.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <tuple>

using namespace Qt::StringLiterals;

namespace reportdata {

namespace {

// One bill's standing fee lines of the range, each with every standing exam
// line of its slip and visit, or, for a fee charged on a slip without exams,
// with none (then its own request and that request's section), and the
// doctor's name. The requests of the exam lines are read apart, by their
// numbers: joining the all-sections view of requests would read every
// section's requests whole.
QString feeQuery(const QString &bill, const FeeRange &range)
{
    // One SQL expression serves both the join to the doctor master and the doctor filter, so the
    // name shown and the doctor filtered on cannot drift apart.
    const QString feeDoctor = database::keyOfFee(u"F"_s).doctor;
    // The section of a fee that has no exam line. It stands in both the selected RevenueID and the
    // section filter; if the two differed, a report of one section could print another.
    const QString ownSection
        = database::requestOfFee(u"F"_s, u"radiology.tbRadiologyRequests"_s, u"RevenueID"_s);
    // The left join keeps a fee that matched no exam line, and the WHERE clause lets such a fee
    // through only when feeWithoutExam accepts it. HospNum comes from the exam line when the fee
    // line's own is null or blank.
    QString sql = u"SELECT F.BillID, F.DoctorID, F.ItemID AS FeeDoctor, F.Amount, F.TransDate,"
                  u" F.IDNum AS IdNum, COALESCE(NULLIF(TRIM(F.HospNum), ''), E.HospNum) AS HospNum,"
                  u" F.RefNum, F.ORNumber, CASE WHEN "_s
                  + database::feeSettled(u"F"_s)
                  + u" THEN 1 ELSE 0 END AS Settled, E.BillID AS ExamBill,"
                    u" E.Amount AS Charge, COALESCE(E.RevenueID, "_s
                  + ownSection
                  + u") AS RevenueID, E.ItemID, E.RequestNum,"
                    u" CASE WHEN E.BillID IS NULL THEN "_s
                  + database::requestOfFee(u"F"_s)
                  + u" END AS FeeRequest,"
                    u" D.LastName AS DoctorLast, D.FirstName AS DoctorFirst FROM "_s
                  + bill + u" F LEFT JOIN "_s + bill + u" E ON "_s
                  + database::examOfFee(u"E"_s, u"F"_s)
                  + u" LEFT JOIN build_file.tbCoDoctor D ON D.DoctorID = "_s + feeDoctor
                  + u" WHERE "_s + database::standingFee(u"F"_s)
                  + u" AND (E.BillID IS NOT NULL OR "_s + database::feeWithoutExam(bill, u"F"_s)
                  + u") AND F.TransDate >= ? AND F.TransDate < ?"_s;
    // The placeholders run start, end, section, doctor. feeLines appends its arguments in that
    // order and under the same two conditions; a change on one side needs the same change on the
    // other.
    if (!range.revenueId.isEmpty()) {
        sql += u" AND COALESCE(E.RevenueID, "_s + ownSection + u") = ?"_s;
    }
    if (!range.doctorId.isEmpty()) {
        sql += u" AND "_s + feeDoctor + u" = ?"_s;
    }
    return sql;
}

QString typedName(const QString &stored)
{
    // replace works in place, so it runs on a copy and the caller's text keeps its back-ticks.
    QString s = stored;
    return s.replace(u'`', u'\'');
}

// "LAST, FIRST" of the doctor the row joined, else the code.
QString doctorName(const QString &code, const db::Row &r)
{
    // Only the last name decides: when it is blank the code is returned, even if a first name is
    // there. A last name CRUZ without a first name gives "CRUZ, ".
    const QString last = typedName(r[u"DoctorLast"_s].toText().trimmed());
    return last.isEmpty() ? code
                          : last + u", "_s + typedName(r[u"DoctorFirst"_s].toText().trimmed());
}

// The exam line, visit and date of a fee row or a request row, which name them alike.
void readExam(FeeLine &l, const db::Row &r)
{
    // Any query whose rows come here must give its columns these names, which is why feeQuery
    // renames IDNum to IdNum. The patient's name and the exam are left to the caller, since a fee
    // row holds neither.
    l.date = r[u"TransDate"_s].toDateTime();
    l.revenueId = r[u"RevenueID"_s].toText().trimmed();
    l.requestNum = r[u"RequestNum"_s].toText().trimmed();
    l.slip = r[u"RefNum"_s].toText().trimmed();
    l.idNum = r[u"IdNum"_s].toText().trimmed();
    l.hospNum = r[u"HospNum"_s].toText().trimmed();
    l.itemId = r[u"ItemID"_s].toText().trimmed();
}

// "LAST, FIRST" of a request row, as typed.
QString patientName(const db::Row &r)
{
    // Two blank names give ", ", the same text feeLines uses for a request it did not find.
    return typedName(r[u"LastName"_s].toText().trimmed() + u", "_s
                     + r[u"FirstName"_s].toText().trimmed());
}

using database::selectIn;

FeeRange feeRangeOf(const reporting::ProviderRequest &request)
{
    FeeRange range;
    // Both days belong to the range. The queries turn the last day into an exclusive end by adding
    // a day.
    range.first = reportdata::param(request, u"FromDate"_s).toDate();
    // A day's report gives its day alone.
    range.last = request.params.contains(u"ToDate"_s)
                     ? reportdata::param(request, u"ToDate"_s).toDate()
                     : range.first;
    // A value that is no date converts to an invalid QDate, so a bad or absent day stops the
    // report here instead of reaching the SQL.
    if (!range.first.isValid() || !range.last.isValid()) {
        throw std::runtime_error("The report has no date range.");
    }
    range.revenueId = reportdata::param(request, u"RevenueID"_s).toString().trimmed();
    range.doctorId = reportdata::param(request, u"DoctorCode"_s).toString().trimmed();
    return range;
}

// Meant for the finished figure only. Totals are added up in whole units first, since adding
// doubles would gather rounding errors.
double feeAmount(ris::Currency c)
{
    // Exact for the two decimals printed: the shortest text of four decimals.
    return c.toText().toDouble();
}

db::Rows readerFeeRows(db::Connection &c, const reporting::ProviderRequest &request)
{
    // Each row gives its values by position, so they must follow the order of these column names.
    db::RowsBuilder out({u"DoctorID"_s, u"DoctorName"_s, u"TransDate"_s, u"RevenueID"_s,
                         u"RequestNum"_s, u"PatientName"_s, u"HospNum"_s, u"Exam"_s,
                         u"Fee"_s});
    for (const FeeLine &l : feeLines(c, feeRangeOf(request))) {
        out.add({l.doctorId,
                 l.doctorName,
                 l.date,
                 l.revenueId,
                 l.requestNum,
                 l.patientName,
                 l.hospNum,
                 l.exam,
                 feeAmount(l.fee)});
    }
    return out.rows();
}

// The fees of the range and, when IncludeRequests is "1", the doctor's
// requests without a fee (no amount printed); only the patients in `visits`
// when given. By doctor, patient and date.
db::Rows patientFeeRows(db::Connection &c,
                        const reporting::ProviderRequest &request,
                        const std::optional<QSet<QString>> &visits)
{
    // Used for both reads, so that fees and requests cover the same days, section and doctor.
    const FeeRange range = feeRangeOf(request);
    // The flag is true for a charged fee. A request without one holds a zero amount, so without
    // the flag it would print as a fee of 0 instead of an empty cell.
    QList<std::pair<FeeLine, bool>> lines;
    for (const FeeLine &l : feeLines(c, range)) {
        lines.append({l, true});
    }
    if (reportdata::param(request, u"IncludeRequests"_s).toString().trimmed() == u"1"_s) {
        for (const FeeLine &l : requestsWithoutFee(c, range)) {
            lines.append({l, false});
        }
    }
    // The two lists are each in their own order and have to be merged by patient. As the sort is
    // stable and fees were appended first, a fee precedes a request with the same doctor, patient
    // and date.
    std::stable_sort(lines.begin(), lines.end(), [](const auto &a, const auto &b) {
        return std::tie(a.first.doctorId, a.first.patientName, a.first.date)
               < std::tie(b.first.doctorId, b.first.patientName, b.first.date);
    });
    db::RowsBuilder out({u"DoctorID"_s, u"DoctorName"_s, u"PatientName"_s, u"HospNum"_s,
                         u"IdNum"_s, u"TransDate"_s, u"RevenueID"_s, u"Exam"_s, u"Fee"_s});
    for (const auto &[l, charged] : lines) {
        // No set means no filter, while an empty set drops each line: a day without discharges
        // gives an empty report.
        if (visits && !visits->contains(l.idNum)) {
            continue;
        }
        out.add({l.doctorId,
                 l.doctorName,
                 l.patientName,
                 l.hospNum,
                 l.idNum,
                 l.date,
                 l.revenueId,
                 l.exam,
                 charged ? QVariant(feeAmount(l.fee)) : QVariant()});
    }
    return out.rows();
}

// The admissions discharged on the report's day.
QSet<QString> dischargedOn(db::Connection &c, const QDate &day)
{
    QSet<QString> out;
    // The end is exclusive: a discharge at 23:59 on the day counts, one at 00:00 of the next day
    // does not.
    for (const db::Row &r : c.select(u"SELECT IDNum FROM patient_data.tbPatient"
                                     u" WHERE DischargeDate >= ? AND DischargeDate < ?"_s,
                                     {day.startOfDay(), day.addDays(1).startOfDay()})) {
        // Trimmed like FeeLine::idNum, or the lookup in patientFeeRows would miss visits stored
        // with padding.
        out.insert(r[u"IDNum"_s].toText().trimmed());
    }
    return out;
}

// Per doctor: the patients and exams that carry the doctor's fee, the exams'
// charges and the doctor's fees (the commission), summed as Currency.
db::Rows commissionRows(db::Connection &c, const reporting::ProviderRequest &request)
{
    struct Sum
    {
        QString name;
        QSet<QString> patients;
        int exams = 0;
        qint64 charges = 0;
        qint64 fees = 0;
    };
    // The map keeps the doctors in order of their codes, which becomes the row order. A doctor's
    // first line creates an entry with zero totals.
    QMap<QString, Sum> sums;
    for (const FeeLine &l : feeLines(c, feeRangeOf(request))) {
        Sum &s = sums[l.doctorId];
        s.name = l.doctorName;
        // A set, so a patient with three exams counts once. Lines without a hospital number share
        // the empty text and together count as one patient.
        s.patients.insert(l.hospNum);
        // One for each fee line, since feeLines has already narrowed a fee to at most one exam
        // line.
        s.exams += 1;
        s.charges += l.charge.units();
        s.fees += l.fee.units();
    }
    db::RowsBuilder out({u"DoctorID"_s, u"DoctorName"_s, u"Patients"_s, u"Exams"_s,
                         u"Charges"_s, u"Commission"_s});
    for (auto it = sums.constBegin(); it != sums.constEnd(); ++it) {
        out.add({it.key(),
                 it->name,
                 int(it->patients.size()),
                 it->exams,
                 feeAmount(ris::Currency::fromUnits(it->charges)),
                 feeAmount(ris::Currency::fromUnits(it->fees))});
    }
    return out.rows();
}

// Per doctor: the number of fee lines and their sum, as Currency.
db::Rows professionalServiceRows(db::Connection &c, const reporting::ProviderRequest &request)
{
    struct Sum
    {
        QString name;
        int count = 0;
        qint64 units = 0;
    };
    QMap<QString, Sum> sums;
    // Fees charged without an exam are counted too, as feeLines returns both kinds.
    for (const FeeLine &l : feeLines(c, feeRangeOf(request))) {
        Sum &s = sums[l.doctorId];
        s.name = l.doctorName;
        s.count += 1;
        s.units += l.fee.units();
    }
    db::RowsBuilder out({u"DoctorID"_s, u"DoctorName"_s, u"Services"_s, u"Fee"_s});
    for (auto it = sums.constBegin(); it != sums.constEnd(); ++it) {
        out.add({it.key(), it->name, it->count, feeAmount(ris::Currency::fromUnits(it->units))});
    }
    return out.rows();
}

// The unsettled fees of the range, each with its age in whole days from the
// day it was charged to the server's today; by doctor and date.
db::Rows unsettledFeeRows(db::Connection &c, const reporting::ProviderRequest &request)
{
    // Read once, before the loop, so that all ages are measured against the same day, and from the
    // server, so that the workstation's clock has no say.
    const QDate today = c.serverDateTime().date();
    db::RowsBuilder out({u"DoctorID"_s,
                         u"DoctorName"_s,
                         u"TransDate"_s,
                         u"RefNum"_s,
                         u"PatientName"_s,
                         u"HospNum"_s,
                         u"Exam"_s,
                         u"Age"_s,
                         u"Fee"_s});
    for (const FeeLine &l : unsettledFeeLines(c, feeRangeOf(request))) {
        // Only the dates are compared, not the times: a fee charged on the 1st at 23:50 is 2 days
        // old throughout the 3rd.
        out.add({l.doctorId,
                 l.doctorName,
                 l.date,
                 l.slip,
                 l.patientName,
                 l.hospNum,
                 l.exam,
                 qint64(l.date.date().daysTo(today)),
                 feeAmount(l.fee)});
    }
    return out.rows();
}

// The doctor's fees of the range per procedure (the exam the fee goes with):
// by exam, then by the time charged.
db::Rows procedureFeeRows(db::Connection &c, const reporting::ProviderRequest &request)
{
    QList<FeeLine> lines = feeLines(c, feeRangeOf(request));
    // feeLines orders by doctor and date; the exam has to come between the two so that the fees of
    // one procedure stand together. A fee without an exam has an empty name and so comes first
    // under its doctor.
    std::stable_sort(lines.begin(), lines.end(), [](const FeeLine &a, const FeeLine &b) {
        return std::tie(a.doctorId, a.exam, a.date) < std::tie(b.doctorId, b.exam, b.date);
    });
    db::RowsBuilder out({u"DoctorID"_s,
                         u"DoctorName"_s,
                         u"Exam"_s,
                         u"TransDate"_s,
                         u"RefNum"_s,
                         u"PatientName"_s,
                         u"HospNum"_s,
                         u"Fee"_s});
    for (const FeeLine &l : lines) {
        out.add({l.doctorId,
                 l.doctorName,
                 l.exam,
                 l.date,
                 l.slip,
                 l.patientName,
                 l.hospNum,
                 feeAmount(l.fee)});
    }
    return out.rows();
}

// The referring doctors ranked within their specialty (the doctor master's
// Position; a doctor without one under "(no specialty)"), the first ten of
// each. What no doctor referred has no specialty and is left out. Specialties
// that differ only in letter case are one, as the report groups them.
db::Rows specialtyReferralRows(db::Connection &c, const reporting::ProviderRequest &request)
{
    const FeeRange range = feeRangeOf(request);
    db::RowsBuilder out({u"Specialty"_s,
                         u"Ranking"_s,
                         u"DoctorID"_s,
                         u"DoctorName"_s,
                         u"Referrals"_s,
                         u"Revenue"_s});
    QHash<QString, int> ranks;
    // The doctors arrive by falling revenue, so counting them per specialty as they pass gives
    // their rank in it: those ranked 1, 4 and 9 overall in one specialty become 1, 2 and 3.
    for (const Referral &d : referrals(c, range.first, range.last, range.revenueId)) {
        // Rank 0 marks the entry for income credited to no doctor.
        if (d.rank == 0) {
            continue;
        }
        const QString specialty = d.specialty.isEmpty() ? u"(no specialty)"_s : d.specialty;
        // The folded text is only the key of the count; the row keeps the spelling of its own
        // doctor. A new key starts at 0, so the first doctor gets 1.
        const int rank = ++ranks[specialty.toCaseFolded()];
        if (rank <= 10) {
            out.add({specialty, rank, d.doctorId, d.doctorName, d.referrals, feeAmount(d.revenue)});
        }
    }
    return out.rows();
}

} // namespace

QList<FeeLine> unsettledFeeLines(db::Connection &c, const FeeRange &range)
{
    QList<FeeLine> lines = feeLines(c, range);
    // removeIf keeps the remaining lines in their order, so the result is still by doctor and
    // date.
    lines.removeIf([](const FeeLine &l) { return l.settled; });
    return lines;
}

// Works in three steps: it collects the pairs of fee and exam line from both bills, reads the
// requests those pairs name, then keeps one pair for each fee. The pairs must be complete before
// the requests are read, because they supply the numbers to look up.
QList<FeeLine> feeLines(db::Connection &c, const FeeRange &range)
{
    // The end is the start of the day after the last: 1 to 31 May runs from 1 May 00:00 up to, but
    // not including, 1 June 00:00, so fees charged late on the 31st count.
    QVariantList args = {range.first.startOfDay(), range.last.addDays(1).startOfDay()};
    if (!range.revenueId.isEmpty()) {
        args.append(range.revenueId);
    }
    if (!range.doctorId.isEmpty()) {
        args.append(range.doctorId);
    }
    // Each fee with each standing exam line of its slip (or with none, for a
    // fee charged without exams), by bill.
    struct Candidate
    {
        // An index into bills. It identifies a fee together with feeBill, so that equal numbers in
        // the two tables do not merge two fees.
        int bill;
        qint64 feeBill;
        qint64 examBill;
        FeeLine line;
        QString feeRequest; // of a fee charged without exams: names its patient
    };
    // chosen holds pointers into this list, so it must not grow, shrink or be reordered once the
    // choosing has begun.
    QList<Candidate> candidates;
    // Grouped by section because the requests are read section by section. The sets make a request
    // named by several pairs count once.
    QHash<QString, QSet<QString>> requestsBySection;
    const QString bills[] = {u"billing.tbBillDailyBill"_s, u"billing.tbBillOPDailyOut"_s};
    // The same arguments serve both rounds, as the two query texts differ only in the table.
    for (int bill = 0; bill < 2; ++bill) {
        for (const db::Row &r : c.select(feeQuery(bills[bill], range), args)) {
            FeeLine l;
            l.doctorId = r[u"DoctorID"_s].toText().trimmed();
            // The doctor column of the fee line comes first; the line's item code stands in when
            // that column is blank.
            if (l.doctorId.isEmpty()) {
                l.doctorId = r[u"FeeDoctor"_s].toText().trimmed();
            }
            l.doctorName = doctorName(l.doctorId, r);
            readExam(l, r);
            l.orNumber = r[u"ORNumber"_s].toText().trimmed();
            l.settled = r[u"Settled"_s].toInt() != 0;
            l.fee = ris::Currency::fromUnits(moneyUnits(r[u"Amount"_s].variant()));
            l.charge = ris::Currency::fromUnits(moneyUnits(r[u"Charge"_s].variant()));
            const QString feeRequest = r[u"FeeRequest"_s].toText().trimmed();
            // The exam line's own request goes first. feeRequest matters only to a fee without an
            // exam, and then just for the patient's name.
            if (!l.requestNum.isEmpty()) {
                requestsBySection[l.revenueId].insert(l.requestNum);
            } else if (!feeRequest.isEmpty()) {
                // RevenueID is here the fee's own section, through the COALESCE in feeQuery, so
                // the number is looked up in the section it belongs to.
                requestsBySection[l.revenueId].insert(feeRequest);
            }
            candidates.append(
                {bill, r[u"BillID"_s].toInt(), r[u"ExamBill"_s].toInt(), l, feeRequest});
        }
    }
    // The exam lines' requests: the patient and exam they name, and which
    // were cancelled.
    struct Request
    {
        QString patient;
        QString exam;
        bool cancelled = false;
    };
    QHash<QString, Request> requests;
    // The key is trimmed because requestNum and feeRequest are; padding left on it would make the
    // lookups below miss.
    const auto takeRequest = [&](const db::Row &r) {
        requests.insert(r[u"RequestNum"_s].toText().trimmed(),
                        {patientName(r),
                         r[u"Description"_s].toText().trimmed(),
                         database::requestCancelled(r[u"swfin"_s].toText())});
    };
    // The text stops at FROM on purpose: selectRequests completes it from the sections and numbers
    // it is given.
    database::selectRequests(c,
                             u"SELECT RequestNum, LastName, FirstName, Description, swfin FROM "_s,
                             requestsBySection,
                             takeRequest);
    // A fee goes with the first standing exam line of its slip whose request
    // was not cancelled.
    QMap<std::pair<int, qint64>, const Candidate *> chosen;
    // k has to be a reference into candidates, since its address is kept in chosen after the loop
    // has moved on.
    for (const Candidate &k : std::as_const(candidates)) {
        // A request that was not found passes as not cancelled, so a fee is not lost for want of
        // its request row.
        const auto request = requests.constFind(k.line.requestNum);
        if (request != requests.constEnd() && request->cancelled) {
            continue;
        }
        // Reached only by a pair that stands, and filled at once, so no entry of chosen stays
        // null. A fee whose pairs were all skipped above gets no entry and drops out.
        const Candidate *&best = chosen[{k.bill, k.feeBill}];
        if (best == nullptr || k.examBill < best->examBill) {
            best = &k;
        }
    }
    database::ChargedNames names(c);
    QList<FeeLine> out;
    for (const Candidate *k : std::as_const(chosen)) {
        FeeLine l = k->line;
        if (l.requestNum.isEmpty()) {
            // Charged without exams: no exam to name.
            l.patientName = requests.value(k->feeRequest, {u", "_s, {}, false}).patient;
            out.append(l);
            continue;
        }
        // Without a request row the patient reads ", " and the description is empty; the name is
        // then sought with the line's own section, request and item.
        const Request request = requests.value(l.requestNum, {u", "_s, {}, false});
        l.patientName = request.patient;
        l.exam = names.of(l.revenueId, l.requestNum, l.itemId, request.exam);
        out.append(l);
    }
    // Brings the fees of both bills into one order. chosen runs by bill and bill number and the
    // sort is stable, so fees of one doctor at the same moment come out the same way on each run.
    std::stable_sort(out.begin(), out.end(), [](const FeeLine &a, const FeeLine &b) {
        return a.doctorId != b.doctorId ? a.doctorId < b.doctorId : a.date < b.date;
    });
    return out;
}

QList<Referral> referrals(db::Connection &c, const QDate &first, const QDate &last,
                          const QString &revenueId)
{
    MoneyRange range;
    range.first = first;
    range.last = last;
    range.revenueId = revenueId;
    // The names are not asked for here, as one query below reads them together with the
    // specialties.
    range.withNames = false;
    const QMap<QString, ReferrerIncome> income = referrerIncome(c, range);
    // The doctors' names and specialties, read at once.
    QHash<QString, QString> names;
    QHash<QString, QString> specialties;
    // The text ends at the column name, and selectIn adds the codes to match. A code without a row
    // in the doctor master gets no entry in either hash.
    selectIn(c,
             u"SELECT DoctorID, LastName AS DoctorLast, FirstName AS DoctorFirst, Position"
             u" FROM build_file.tbCoDoctor WHERE DoctorID"_s,
             QSet<QString>(income.keyBegin(), income.keyEnd()),
             [&](const db::Row &r) {
                 const QString code = r[u"DoctorID"_s].toText().trimmed();
                 names.insert(code, doctorName(code, r));
                 specialties.insert(code, r[u"Position"_s].toText().trimmed());
             });
    QList<Referral> out;
    for (auto it = income.constBegin(); it != income.constEnd(); ++it) {
        // The empty key holds the income of no doctor. It is kept out until the ranks are given,
        // or a large sum under it would take a doctor's place.
        if (!it.key().isEmpty()) {
            // A doctor missing from the master is shown by code, with an empty specialty. The 0 is
            // replaced after the sort.
            out.append({it.key(),
                        names.value(it.key(), it.key()),
                        it->lines,
                        it->net(),
                        0,
                        specialties.value(it.key())});
        }
    }
    // Compares whole units, never doubles. The codes are the keys of a map and thus distinct, so
    // no two entries compare equal and a plain sort gives one fixed order.
    std::sort(out.begin(), out.end(), [](const Referral &a, const Referral &b) {
        return a.revenue.units() != b.revenue.units() ? a.revenue.units() > b.revenue.units()
                                                      : a.doctorId < b.doctorId;
    });
    // Equal revenues do not share a rank: 500, 500 and 300 get 1, 2 and 3.
    for (qsizetype i = 0; i < out.size(); ++i) {
        out[i].rank = int(i + 1);
    }
    // The income credited to no doctor last, unranked.
    if (const auto none = income.constFind(QString()); none != income.constEnd()) {
        // Added after the ranking, so its rank stays 0; the reports with a limit stop at it or
        // skip it by that value.
        out.append({{}, u"(no referring doctor)"_s, none->lines, none->net(), 0, {}});
    }
    return out;
}

QList<FeeLine> requestsWithoutFee(db::Connection &c, const FeeRange &range)
{
    // Filled in once for each bill, and both must hold, so a standing fee on either bill rules the
    // request out. The match is by slip and visit, not by exam: one fee takes out all requests of
    // its slip.
    const QString noFee = u" AND NOT EXISTS (SELECT 1 FROM %1 F WHERE F.RefNum = Q.RefNum"
                          u" AND F.IDNum = Q.IdNum AND "_s
                          + database::standingFee(u"F"_s) + u')';
    // The COALESCE calls keep rows with nulls: a null swfin compared with 'C' would give null, and
    // the row would be lost. A row without a LineDepartment stays in; one whose LineDepartment
    // differs from its RevenueID is left out.
    QString sql = u"SELECT Q.RequestNum, Q.RevenueID, Q.IdNum, Q.HospNum, Q.RefNum, Q.LastName,"
                  u" Q.FirstName, Q.ItemID, Q.Description, Q.TransDate, Q.RadCode,"
                  u" D.LastName AS DoctorLast, D.FirstName AS DoctorFirst"
                  u" FROM radiology.tbRadiologyRequests Q"
                  u" LEFT JOIN build_file.tbCoDoctor D ON D.DoctorID = Q.RadCode"
                  u" WHERE Q.TransDate >= ? AND Q.TransDate < ?"
                  u" AND COALESCE(Q.swfin, '') <> 'C' AND COALESCE(Q.issupply, '0') <> '1'"
                  u" AND COALESCE(Q.LineDepartment, Q.RevenueID) = Q.RevenueID"
                  u" AND COALESCE(Q.RadCode, '') <> ''"_s
                  + noFee.arg(u"billing.tbBillDailyBill"_s)
                  + noFee.arg(u"billing.tbBillOPDailyOut"_s);
    QVariantList args = {range.first.startOfDay(), range.last.addDays(1).startOfDay()};
    if (!range.revenueId.isEmpty()) {
        // The condition and its argument are added together, which keeps placeholders and
        // arguments in step.
        sql += u" AND Q.RevenueID = ?"_s;
        args.append(range.revenueId);
    }
    if (!range.doctorId.isEmpty()) {
        sql += u" AND Q.RadCode = ?"_s;
        args.append(range.doctorId);
    }
    database::ChargedNames names(c);
    QList<FeeLine> out;
    // The order goes on last because the optional conditions above still extend the WHERE clause.
    for (const db::Row &r : c.select(sql + u" ORDER BY Q.RadCode, Q.TransDate, Q.RequestNum"_s,
                                     args)) {
        FeeLine l;
        l.doctorId = r[u"RadCode"_s].toText().trimmed();
        l.doctorName = doctorName(l.doctorId, r);
        readExam(l, r);
        l.patientName = patientName(r);
        l.exam = names.of(l.revenueId, l.requestNum, l.itemId, r[u"Description"_s].toText());
        out.append(l);
    }
    return out;
}

void registerFeeProviders()
{
    const auto referralRows = [](qsizetype top) {
        // top is captured by value, as the provider runs after referralRows has returned. A top of
        // 0 sets no limit.
        return [top](db::Connection &c, const reporting::ProviderRequest &r) {
            const FeeRange range = feeRangeOf(r);
            db::RowsBuilder out({u"Ranking"_s, u"DoctorID"_s, u"DoctorName"_s, u"Referrals"_s,
                                 u"Revenue"_s});
            for (const Referral &d : referrals(c, range.first, range.last, range.revenueId)) {
                // It can break rather than skip: the ranks rise from 1 and the unranked entry
                // comes last, so nothing wanted follows.
                if (top > 0 && (d.rank == 0 || d.rank > top)) {
                    break;
                }
                // Without a limit the income of no doctor is listed too, with an empty ranking
                // instead of a 0.
                out.add({d.rank == 0 ? QVariant() : QVariant(d.rank),
                         d.doctorId,
                         d.doctorName,
                         d.referrals,
                         feeAmount(d.revenue)});
            }
            return out.rows();
        };
    };
    reporting::registerProvider(u"radiology.referrals"_s, referralRows(0));
    reporting::registerProvider(u"radiology.commissions"_s, commissionRows);
    reporting::registerProvider(u"radiology.topreferrals"_s, referralRows(10));
    reporting::registerProvider(u"radiology.specialtyreferrals"_s, specialtyReferralRows);
    reporting::registerProvider(
        u"radiology.professionalfees"_s,
        [](db::Connection &c, const reporting::ProviderRequest &r) {
            return patientFeeRows(c, r, std::nullopt);
        });
    reporting::registerProvider(
        u"radiology.dischargedfees"_s, [](db::Connection &c, const reporting::ProviderRequest &r) {
            // The first day alone picks the discharges, while patientFeeRows reads its fees over
            // the whole range.
            return patientFeeRows(c, r, dischargedOn(c, feeRangeOf(r).first));
        });
    reporting::registerProvider(u"radiology.readerfees"_s, readerFeeRows);
    reporting::registerProvider(u"radiology.unsettledfees"_s, unsettledFeeRows);
    reporting::registerProvider(u"radiology.procedurefees"_s, procedureFeeRows);
    reporting::registerProvider(u"radiology.professionalservices"_s, professionalServiceRows);
}

} // namespace reportdata
