/*
 * Supplies the rows of two section reports: verification times per exam, and films used or wasted
 * per request and size. The registration at the end ties each report's source name to a function
 * that unpacks the request's parameters and calls the matching row builder. Both builders first
 * resolve the revenue code to its section, return no rows when there is none, and then query that
 * section's own request table. The exam times are tallied in memory through weigh, while the film
 * rows come straight from the requests. Nothing is kept between calls.
 */
#include "reports/InventoryReportSources.h"

#include "data/ReportProviders.h"
#include "database/procedures/ResultInquiryProcedures.h"
#include "films/FilmCounts.h"
#include "platform/db/Connection.h"
#include "platform/reporting/Report.h"
#include "state/Globals.h"

#include <QMap>

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;
using reportdata::dateParam;
using reportdata::param;

namespace reports {

namespace {

// A time in minutes as the reports show it: hours, then two-digit minutes.
QString clock(qint64 minutes)
{
    // 135 minutes give 2:15 and 5 give 0:05. The hours aren't wrapped at 24, so 1500 minutes give
    // 25:00.
    return u"%1:%2"_s.arg(minutes / 60).arg(minutes % 60, 2, 10, QChar(u'0'));
}

qint64 roundedMinutes(double seconds)
{
    // Halves round up for the times used here: 89 seconds give 1 minute, 90 give 2.
    return qRound64(seconds / 60.0);
}

// The target of the complicated (In) or uncomplicated (Out) case; none when
// the row is inactive or names no time.
std::optional<int> targetOf(const db::Row &r, bool complicated)
{
    // Only the text 1 counts as active. An exam without a target row arrives here with nulls from
    // the left join and so has no target.
    if (r[u"Active"_s].isNull() || r[u"Active"_s].toText().trimmed() != u"1"_s) {
        return std::nullopt;
    }
    const db::Value hours = r[complicated ? u"InHours"_s : u"OutHours"_s];
    const db::Value minutes = r[complicated ? u"InMinutes"_s : u"OutMinutes"_s];
    // Only two nulls mean no target. One null counts as zero, so 1 hour with null minutes is 60,
    // and a stored 0 and 0 is a real target of zero minutes.
    if (hours.isNull() && minutes.isNull()) {
        return std::nullopt;
    }
    return int((hours.isNull() ? 0 : hours.toInt()) * 60
               + (minutes.isNull() ? 0 : minutes.toInt()));
}

// The section's own tables; none when the code names no section of the
// department, which then has nothing to list.
std::optional<database::ResultSection>
sectionOf(db::Connection &c, const QString &revenueId, const QString &source)
{
    // Checked before the section is resolved, so an unknown code ends in an empty report and never
    // reaches resultSectionOfRevenue.
    if (!c.first(u"SELECT 1 FROM radiology.tbRadiologyRevenues WHERE RevenueID = ?"_s,
                 {revenueId})) {
        return std::nullopt;
    }
    return database::resultSectionOfRevenue(c, revenueId, source);
}

} // namespace

// Measures from the time the exam was done or, when that isn't known, from the request. The
// optional seconds are filled in for every outcome, so they are negative for VerifiedBeforeExam.
TurnAround weigh(const TurnAroundExam &exam, qint64 *seconds)
{
    const QDateTime end = exam.examDone.isValid() ? exam.examDone : exam.requested;
    const qint64 taken = end.secsTo(exam.verified);
    if (seconds != nullptr) {
        *seconds = taken;
    }
    // Tested before the target, so an exam verified too early is reported as such even when it has
    // no target.
    if (taken < 0) {
        return TurnAround::VerifiedBeforeExam;
    }
    if (!exam.targetMinutes) {
        return TurnAround::NoTarget;
    }
    // Compares seconds, not rounded minutes, and the limit itself is on time: with a target of 60
    // minutes, 3600 seconds are on time and 3601 are late.
    return taken <= qint64(*exam.targetMinutes) * 60 ? TurnAround::OnTime : TurnAround::Late;
}

// Gives one row per exam item, counting the verified requests of the range. Both days are included
// in full: the query runs to the start of the day after the last one, so 1 to 3 March ends before
// 4 March 00:00. The bound values must stay in the order of the question marks, beginning with the
// one in the join.
db::Rows turnAroundRows(db::Connection &c,
                        const QString &revenueId,
                        const QDate &from,
                        const QDate &to,
                        bool complicated)
{
    const auto section = sectionOf(c, revenueId, u"Turn-around time"_s);
    if (!section) {
        return {};
    }
    // The section's own result table, read from its verification day: the
    // all-sections list would look at every section's results to find them.
    // The cross join keeps SQLite, which has no statistics, from starting at
    // the requests' status index (most requests are verified) rather than the
    // results of the range; PostgreSQL plans it as any join. The exam's own
    // lines (no department, or the section's) are named against the section's
    // code rather than as an expression, so that PostgreSQL's statistics
    // weigh the condition. The table names come from the section's checked
    // record, never from the caller.
    const db::Rows exams = c.select(
        u"SELECT A.ItemID, A.Description, A.TransDate, R.VerifyDate, P.DateandTime AS DoneAt,"
        u" T.InHours, T.InMinutes, T.OutHours, T.OutMinutes, T.Active FROM "_s
            + section->resultTable + u" R CROSS JOIN "_s + section->requestTable
            + u" A LEFT JOIN radiology.tbRadioDateofProcedureDone P"
              u"   ON P.RequestNum = A.RequestNum AND P.DeptID = ?"
              u" LEFT JOIN radiology.tbBuildTAT T"
              u"   ON T.revenueid = A.RevenueID AND T.itemid = A.ItemID"
              u" WHERE A.RequestNum = R.RequestNum"_s
            + (section->shared ? u" AND A.RevenueID = R.RevenueID"_s : QString())
            + u" AND R.VerifyDate >= ? AND R.VerifyDate < ? AND A.RevenueID = ?"
              u"   AND A.Status = 'V' AND (A.LineDepartment IS NULL OR A.LineDepartment = ?)"
              u"   AND COALESCE(A.swfin, '') <> 'C'"_s,
        {section->gtype, from.startOfDay(), to.addDays(1).startOfDay(), revenueId, revenueId});

    // Two sums hold after every row: verified equals early plus timed, and timed equals onTime
    // plus late plus the exams without a target.
    struct Tally
    {
        QString description;
        std::optional<int> target;
        int verified = 0, onTime = 0, late = 0, early = 0, timed = 0;
        qint64 totalSeconds = 0, longest = 0;
    };
    // Keeps the output sorted by the item's text, so item 10 comes before item 9.
    QMap<QString, Tally> byExam;
    for (const db::Row &r : exams) {
        const QString item = r[u"ItemID"_s].toText();
        Tally &t = byExam[item];
        TurnAroundExam exam{r[u"TransDate"_s].toDateTime(),
                            r[u"DoneAt"_s].toDateTime(),
                            r[u"VerifyDate"_s].toDateTime(),
                            targetOf(r, complicated)};
        // The first row read for an item sets the description and target shown. The later rows are
        // still weighed against the target they carry themselves.
        if (t.verified == 0) {
            t.description = r[u"Description"_s].toText();
            t.target = exam.targetMinutes;
        }
        ++t.verified;
        qint64 seconds = 0;
        switch (weigh(exam, &seconds)) {
        case TurnAround::VerifiedBeforeExam:
            ++t.early;
            // Goes on to the next row of the loop, not just out of the switch, so a negative time
            // never enters the total or the average.
            continue;
        case TurnAround::OnTime:
            ++t.onTime;
            break;
        case TurnAround::Late:
            ++t.late;
            break;
        // An exam without a target still counts in the average and the longest time, just not as
        // on time or late.
        case TurnAround::NoTarget:
            break;
        }
        ++t.timed;
        t.totalSeconds += seconds;
        t.longest = std::max(t.longest, seconds);
    }
    db::RowsBuilder out({u"ItemID"_s,
                         u"Description"_s,
                         u"Target"_s,
                         u"Verified"_s,
                         u"Average"_s,
                         u"Longest"_s,
                         u"OnTime"_s,
                         u"Late"_s,
                         u"Early"_s});
    for (auto it = byExam.constBegin(); it != byExam.constEnd(); ++it) {
        const Tally &t = it.value();
        // Guards the division below: an item with only early verifications gets blank times. For
        // two exams of 5400 and 9000 seconds the average is 7200 seconds, shown as 2:00, and the
        // longest is shown as 2:30.
        const bool timed = t.timed > 0;
        out.add({it.key(),
                 t.description,
                 t.target ? clock(*t.target) : u"no target"_s,
                 t.verified,
                 timed ? clock(roundedMinutes(double(t.totalSeconds) / t.timed)) : QString(),
                 timed ? clock(roundedMinutes(double(t.longest))) : QString(),
                 t.onTime,
                 t.late,
                 t.early});
    }
    return out.rows();
}

// Turns each request, which holds its films in eight numbered columns, into one row for each size
// with films used or wasted. Cancelled requests, marked C, are left out, and the last day counts
// in full. The order is by request date, then number, then size.
db::Rows
filmTransactionRows(db::Connection &c, const QString &revenueId, const QDate &from, const QDate &to)
{
    const auto found = sectionOf(c, revenueId, u"Film transactions"_s);
    if (!found) {
        return {};
    }
    const database::ResultSection &section = *found;
    const QString form = c.scalar(u"SELECT Form FROM radiology.tbRadiologyRevenues"
                                  u" WHERE RevenueID = ?"_s,
                                  {revenueId})
                             .toText()
                             .trimmed();
    // Needed only for the names of the sizes; the counts are read from all eight columns whatever
    // the layout holds.
    const films::FilmLayout layout = films::filmLayout(films::FilmDialog::Used, gSiteCode, form);

    QString filmColumns;
    for (int size = 1; size <= 8; ++size) {
        // The one argument fills both places: size 3 adds Q.Film3 and F.FilmWaste3. The loop over
        // the rows builds the same names to read them back, so the two must change together.
        filmColumns += u", Q.Film%1, F.FilmWaste%1"_s.arg(size);
    }
    // The request table's name comes from the section's checked record, never
    // from the caller.
    const db::Rows requests = c.select(
        u"SELECT Q.RequestNum, Q.RefNum, Q.TransDate, Q.LastName, Q.FirstName"_s + filmColumns
            + u", F.WastageCause, F.FilmsReleased, F.FilmOnly, F.FilmResult FROM "_s
            + section.requestTable
            + u" Q LEFT JOIN radiology.tbRadioRequestFilms F"
              u" ON F.GType = ? AND F.RequestNum = Q.RequestNum"
              u" WHERE Q.RevenueID = ? AND Q.TransDate >= ? AND Q.TransDate < ?"
              u" AND COALESCE(Q.swfin, '') <> 'C'"
              u" ORDER BY Q.TransDate, Q.RequestNum"_s,
        {section.gtype, revenueId, from.startOfDay(), to.addDays(1).startOfDay()});

    // A null, as from a request with no film record, and a text that cellCount can't read both
    // count as zero.
    const auto count = [](const db::Value &v) {
        return v.isNull() ? 0 : int(films::cellCount(v.toText()).value_or(0));
    };
    db::RowsBuilder out({u"SizeNo"_s,
                         u"Size"_s,
                         u"TransDate"_s,
                         u"RefNum"_s,
                         u"PatientName"_s,
                         u"Used"_s,
                         u"Wasted"_s,
                         u"Cause"_s,
                         u"Released"_s});
    for (const db::Row &r : requests) {
        // Needs both an entry in FilmsReleased and a 1 in FilmOnly or FilmResult; the entry alone
        // isn't enough.
        const bool released
            = !r[u"FilmsReleased"_s].isNull()
              && (r[u"FilmOnly"_s].toText() == u"1"_s || r[u"FilmResult"_s].toText() == u"1"_s);
        QString patient = r[u"LastName"_s].toText() + u", "_s + r[u"FirstName"_s].toText();
        // Stored backticks are shown as apostrophes, here and in the wastage cause below.
        patient.replace(u'`', u'\'');
        for (int size = 1; size <= 8; ++size) {
            const int used = count(r[u"Film"_s + QString::number(size)]);
            const int wasted = count(r[u"FilmWaste"_s + QString::number(size)]);
            // A request with no films of any size therefore doesn't appear in the report.
            if (used == 0 && wasted == 0) {
                continue;
            }
            // Sizes count from 1 and the layout's rows from 0. With a layout of five rows, size 5
            // takes its name from row 4 and size 6 is shown as "Size 6". Released repeats the used
            // count and leaves out waste: 3 used and 1 wasted give 3.
            out.add(
                {size,
                 size <= layout.rows.size() ? layout.rows[size - 1].size : u"Size %1"_s.arg(size),
                 r[u"TransDate"_s].variant(),
                 r[u"RefNum"_s].variant(),
                 patient,
                 used,
                 wasted,
                 wasted != 0 ? r[u"WastageCause"_s].toText().replace(u'`', u'\'') : QString(),
                 released ? used : 0});
        }
    }
    return out.rows();
}

// Must run before either report is opened, since the sources are found by these names. The
// parameter names read here have to match those in the requests.
void registerInventoryReportSources()
{
    reporting::registerProvider(u"radiology.filmtransactions"_s,
                                [](db::Connection &c, const reporting::ProviderRequest &r) {
                                    return filmTransactionRows(
                                        c,
                                        param(r, u"RevenueID"_s).toString().trimmed(),
                                        dateParam(r, u"FromDate"_s),
                                        dateParam(r, u"ToDate"_s));
                                });
    // The last slot picks the target: 0 the uncomplicated case, else the
    // complicated one.
    reporting::registerProvider(
        u"radiology.turnaroundtime"_s, [](db::Connection &c, const reporting::ProviderRequest &r) {
            // The revenue code is trimmed because the queries compare it exactly.
            return turnAroundRows(c,
                                  param(r, u"RevenueID"_s).toString().trimmed(),
                                  dateParam(r, u"FromDate"_s),
                                  dateParam(r, u"ToDate"_s),
                                  param(r, u"Complicated"_s).toInt() != 0);
        });
}

} // namespace reports
