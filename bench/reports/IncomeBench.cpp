// The income reports on a hospital's history: the grouped income of the
// busiest section over the newest 31 days, and the gross income of every
// section over the newest year, each rendered to PDF, and the money lines of
// the year read alone.
//
//   RIS_BENCH_LOCATION=sqlite:/tmp/ris-1m QT_QPA_PLATFORM=offscreen bench_income
//   RIS_BENCH_LOCATION=postgresql://... QT_QPA_PLATFORM=offscreen bench_income
//
// The database is made once with `risdb create LOCATION --demo` and `risdb
// generate LOCATION --requests 1000000 --days 365`.
#include "data/MoneyLines.h"
#include "database/procedures/RegisterProcedures.h"
#include "platform/db/Connection.h"
#include "platform/reporting/Report.h"
#include "support/BenchMain.h"
#include "support/GeneratedHospital.h"
#include "support/ReportBench.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct Bench
{
    db::Connection *c = nullptr;
    QString section;
    QDate last;
};

Bench &bench()
{
    static Bench *b = [] {
        auto *d = new Bench;
        d->c = bench::newestMonth().c;
        d->last = bench::newestMonth().last;
        const auto busiest = d->c->first(
            u"SELECT RevenueID, COUNT(*) AS n FROM billing.tbBillOPDailyOut"
            u" WHERE TransDate >= ? AND TransDate < ? GROUP BY RevenueID ORDER BY n DESC"_s,
            {d->last.addDays(-30).startOfDay(), d->last.addDays(1).startOfDay()});
        d->section = busiest ? (*busiest)[u"RevenueID"_s].toText() : u"XR"_s;
        return d;
    }();
    return *b;
}

std::shared_ptr<reporting::Report> report(Bench &b, const QString &name, const QVariantList &values)
{
    return bench::openTemplate(*b.c, name, values);
}

// The busiest section's income of 31 days, grouped by exam section, to PDF.
void BM_GroupedIncomeToPdf(benchmark::State &state)
{
    Bench &b = bench();
    const QVariantList values{u"Bench Hospital"_s,
                              u"1 Bench Street"_s,
                              u"BUSIEST"_s,
                              b.section,
                              bench::typedDay(b.last.addDays(-30)),
                              bench::typedDay(b.last),
                              u"1"_s};
    bench::exportPdfEachIteration(state,
                                  [&] { return report(b, u"IncomeReport_Newer.rpt"_s, values); });
}

// Every section's gross income of a year, to PDF.
void BM_GrossIncomeYearToPdf(benchmark::State &state)
{
    Bench &b = bench();
    const QVariantList values{
        bench::typedDay(b.last.addDays(-364)), bench::typedDay(b.last), u"Bench User"_s};
    bench::exportPdfEachIteration(state,
                                  [&] { return report(b, u"RadioGrossIncomeBAXU.rpt"_s, values); });
}

// The year's money lines alone, every section.
void BM_IncomeLinesYear(benchmark::State &state)
{
    Bench &b = bench();
    qint64 lines = 0;
    for (auto _ : state) {
        lines = reportdata::incomeLines(*b.c, {b.last.addDays(-364), b.last, {}}).size();
    }
    state.counters["lines"] = double(lines);
}

BENCHMARK(BM_GroupedIncomeToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrossIncomeYearToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IncomeLinesYear)->Unit(benchmark::kMillisecond);

} // namespace

const bench::Program bench::thisProgram{.application = bench::Application::Widgets,
                                        .start = bench::requireGeneratedHospital,
                                        .setUp = database::registerProcedures};
