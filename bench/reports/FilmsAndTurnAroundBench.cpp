// The turn-around time and the film transactions of the busiest section over
// the newest 31 days of a hospital's history: each template's rows, and each
// whole report rendered to PDF.
//
//   RIS_BENCH_LOCATION=sqlite:/tmp/ris-1m QT_QPA_PLATFORM=offscreen bench_turnaround
//   RIS_BENCH_LOCATION=postgresql://... QT_QPA_PLATFORM=offscreen bench_turnaround
//
// The database is made once with `risdb create LOCATION --demo` and `risdb
// generate LOCATION --requests 1000000 --days 365` (which writes the films,
// procedure times and turn-around targets these reports read).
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

using Bench = const bench::NewestMonth;

Bench &bench()
{
    return bench::newestMonth();
}

std::shared_ptr<reporting::Report> open(Bench &b, const QString &file, const QVariantList &values)
{
    return bench::openTemplate(*b.c, file, values);
}

// Against the uncomplicated case's targets, as the section's menu runs it.
std::shared_ptr<reporting::Report> turnAround(Bench &b)
{
    return open(b,
                u"TurnAroundTIme.rpt"_s,
                {b.section, bench::typedDay(b.first), bench::typedDay(b.last), b.section, 0});
}

std::shared_ptr<reporting::Report> filmTransactions(Bench &b)
{
    return open(b,
                u"XRMonth.rpt"_s,
                {b.last.toString(u"MMMM yyyy"_s),
                 bench::typedDay(b.first),
                 bench::typedDay(b.last),
                 b.section,
                 u"Bench Hospital"_s,
                 u"1 Bench Street"_s,
                 u"1001"_s});
}

void BM_TurnAroundRows(benchmark::State &state)
{
    bench::fetchRowsEachIteration(state, [] { return turnAround(bench()); });
}

void BM_TurnAroundToPdf(benchmark::State &state)
{
    bench::exportPdfEachIteration(state, [] { return turnAround(bench()); });
}

void BM_FilmTransactionRows(benchmark::State &state)
{
    bench::fetchRowsEachIteration(state, [] { return filmTransactions(bench()); });
}

void BM_FilmTransactionsToPdf(benchmark::State &state)
{
    bench::exportPdfEachIteration(state, [] { return filmTransactions(bench()); });
}

BENCHMARK(BM_TurnAroundRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TurnAroundToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilmTransactionRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilmTransactionsToPdf)->Unit(benchmark::kMillisecond);

} // namespace

const bench::Program bench::thisProgram{.application = bench::Application::Widgets,
                                        .start = bench::requireGeneratedHospital,
                                        .setUp = database::registerProcedures};
