// The logbook of the busiest section over the newest 31 days of a hospital's
// history: the template's query alone, and the whole report rendered to PDF.
//
//   RIS_BENCH_LOCATION=sqlite:/tmp/ris-1m QT_QPA_PLATFORM=offscreen bench_logbook
//   RIS_BENCH_LOCATION=postgresql://... QT_QPA_PLATFORM=offscreen bench_logbook
//
// The database is made once with `risdb create LOCATION --demo` and `risdb
// generate LOCATION --requests 1000000 --days 365`.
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

std::shared_ptr<reporting::Report> logbook(Bench &b)
{
    const QVariantList values{bench::typedDay(b.first),
                              bench::typedDay(b.last),
                              b.section,
                              u"Bench Hospital"_s,
                              u"1 Bench Street"_s,
                              u"Logbook Report"_s,
                              QString(),
                              u"A"_s};
    return bench::openTemplate(*b.c, u"LogbookReport.rpt"_s, values);
}

// The template's query, its rows fetched.
void BM_LogbookQuery(benchmark::State &state)
{
    bench::fetchRowsEachIteration(state, [] { return logbook(bench()); });
}

// The report opened, filled and written to a PDF file.
void BM_LogbookToPdf(benchmark::State &state)
{
    bench::exportPdfEachIteration(state, [] { return logbook(bench()); });
}

BENCHMARK(BM_LogbookQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogbookToPdf)->Unit(benchmark::kMillisecond);

} // namespace

const bench::Program bench::thisProgram{.application = bench::Application::Widgets,
                                        .start = bench::requireGeneratedHospital,
                                        .setUp = database::registerProcedures};
