// The in-patient daily census of the busiest of the last 30 days of a
// hospital's history: the census procedure, then the template rendered to
// PDF, as Ok runs them.
//
//   RIS_BENCH_LOCATION=sqlite:/tmp/ris-1m QT_QPA_PLATFORM=offscreen bench_reports
//   RIS_BENCH_LOCATION=postgresql://... QT_QPA_PLATFORM=offscreen bench_reports
//
// The database is made once with `risdb create` and `risdb generate LOCATION
// --requests 1000000 --days 730`.
#include "data/ReportProviders.h"
#include "database/procedures/DailyReportProcedures.h"
#include "database/procedures/RegisterProcedures.h"
#include "platform/db/Connection.h"
#include "platform/reporting/Report.h"
#include "support/BenchMain.h"
#include "support/GeneratedHospital.h"
#include "support/ReportBench.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The connection is borrowed, not owned. Both fields are empty until bench() fills them.
struct Bench
{
    db::Connection *c = nullptr;
    QDate day;
};

// The first call does the search for the day and later calls reuse its result, so both group
// settings measure the same day. The object lives until the process ends. Sharing its name with
// the namespace is harmless: a name before :: is never looked up as a function.
Bench &bench()
{
    static Bench *b = [] {
        auto *d = new Bench;
        d->c = &bench::generatedHospital();
        reportdata::registerReportProviders();
        const QDate newest = bench::newestRequestDay(*d->c);
        // Starting below zero means the newest day is taken even when it has no requests, so a day
        // is chosen in any case.
        qint64 most = -1;
        for (int back = 0; back < 30; ++back) {
            const QDate day = newest.addDays(-back);
            // The day is a half-open range, from its midnight up to but not including the next, so
            // a request at the following midnight counts for the next day only.
            const qint64 n = d->c->scalar(u"SELECT COUNT(*) FROM radiology.tbRadiologyRequests"
                                          u" WHERE PatientType = 'I' AND TransDate >= ?"
                                          u" AND TransDate < ?"_s,
                                          {day.startOfDay(), day.addDays(1).startOfDay()})
                                 .toInt();
            // The strict comparison keeps the newer of two equal days: counts of 40, 55 and 55
            // going back pick the second.
            if (n > most) {
                most = n;
                d->day = day;
            }
        }
        return d;
    }();
    return *b;
}

void BM_DailyCensusToPdf(benchmark::State &state)
{
    Bench &b = bench();
    QTemporaryDir dir;
    // Any argument other than 2 gives "1". The same template serves both settings, with the choice
    // passed as its last parameter.
    const QString group = state.range(0) == 2 ? u"2"_s : u"1"_s;
    qint64 rows = 0;
    for (auto _ : state) {
        // The procedure runs in every iteration, so its time is part of the result. The report
        // below must be given the same day and the same "1001"; only the form of the day differs,
        // a date here and typedDay's value there.
        b.c->call(u"RADIOLOGY..spRadio_DailyIn"_s, {u"1"_s, b.day, u"1001"_s});
        auto report = reporting::Report::open(QStringLiteral(RIS_REPORTS_DIR)
                                              + u"/DailyReportUngroup.rpt"_s);
        report->setConnection(b.c);
        const QVariantList values{u"1"_s,
                                  bench::typedDay(b.day),
                                  u"1001"_s,
                                  u"I"_s,
                                  u"Bench Hospital"_s,
                                  u"1 Bench Street"_s,
                                  group};
        for (int i = 0; i < values.size(); ++i) {
            report->parameterFields()[i].addCurrentValue(values[i]);
        }
        report->exportPdf(dir.filePath(u"census.pdf"_s));
        // The rows are read back with the clock stopped, only to show the size of the census
        // beside its time.
        state.PauseTiming();
        rows = database::preparedDailyCensus(*b.c, u"I"_s, b.day, false).size();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
}

BENCHMARK(BM_DailyCensusToPdf)->Arg(1)->Arg(2)->ArgName("group")->Unit(benchmark::kMillisecond);

} // namespace

const bench::Program bench::thisProgram{.application = bench::Application::Widgets,
                                        .start = bench::requireGeneratedHospital,
                                        .setUp = database::registerProcedures};
