// The doctors' fee reports on a year of a hospital's history: the
// professional services of every section over the newest 31 days, and the
// ten referring doctors who brought the most revenue over the newest year,
// each rendered to PDF; and the year's fee lines read alone.
//
//   RIS_BENCH_LOCATION=sqlite:/tmp/ris-1m QT_QPA_PLATFORM=offscreen bench_fees
//   RIS_BENCH_LOCATION=postgresql://... QT_QPA_PLATFORM=offscreen bench_fees
//
// The database is made once with `risdb create LOCATION --demo` and `risdb
// generate LOCATION --requests 1000000 --days 365` (it charges a reader's fee
// with two in five read exams).
#include "data/FeeProviders.h"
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

std::shared_ptr<reporting::Report> open(Bench &b, const QString &name, const QVariantList &values)
{
    return bench::openTemplate(*b.c, name, values);
}

// Every section's professional services of 31 days, to PDF.
void BM_ProfessionalServicesMonthToPdf(benchmark::State &state)
{
    Bench &b = bench();
    const QVariantList values{bench::typedDay(b.last.addDays(-30)), bench::typedDay(b.last)};
    bench::exportPdfEachIteration(
        state, [&] { return open(b, u"RadioProfessionalServicesBAXU.rpt"_s, values); });
}

// The year's ten referring doctors of every section, to PDF.
void BM_TopTenReferrersYearToPdf(benchmark::State &state)
{
    Bench &b = bench();
    const QVariantList values{u"Bench Hospital"_s,
                              u"1 Bench Street"_s,
                              bench::typedDay(b.last.addDays(-364)),
                              bench::typedDay(b.last),
                              QString()};
    bench::exportPdfEachIteration(
        state, [&] { return open(b, u"Report_DoctorsContribution_SUMMARY.rpt"_s, values); });
}

// The year's fee lines alone, every section.
void BM_FeeLinesYear(benchmark::State &state)
{
    Bench &b = bench();
    qint64 lines = 0;
    for (auto _ : state) {
        lines = reportdata::feeLines(*b.c, {b.last.addDays(-364), b.last, {}, {}}).size();
    }
    state.counters["lines"] = double(lines);
}

BENCHMARK(BM_ProfessionalServicesMonthToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopTenReferrersYearToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FeeLinesYear)->Unit(benchmark::kMillisecond);

} // namespace

const bench::Program bench::thisProgram{.application = bench::Application::Widgets,
                                        .start = bench::requireGeneratedHospital,
                                        .setUp = database::registerProcedures};
