// The statistics a department reports monthly, on a year of a hospital's
// history: the per-modality summary of the whole year, and the cross-tab of
// exams by admission type and by account type of the busiest section over the
// newest 31 days, each rendered to PDF.
//
//   RIS_BENCH_LOCATION=sqlite:/tmp/ris-1m QT_QPA_PLATFORM=offscreen bench_statistics
//   RIS_BENCH_LOCATION=postgresql://... QT_QPA_PLATFORM=offscreen bench_statistics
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

struct Bench
{
    db::Connection *c = nullptr;
    QString section;
    QDate yearStart;
    QDate first;
    QDate last;
};

Bench &bench()
{
    static Bench *b = [] {
        const bench::NewestMonth &month = bench::newestMonth();
        auto *d
            = new Bench{month.c, month.section, month.last.addDays(-364), month.first, month.last};
        return d;
    }();
    return *b;
}

std::shared_ptr<reporting::Report> open(Bench &b, const QString &name, const QVariantList &values)
{
    return bench::openTemplate(*b.c, name, values);
}

void toPdf(benchmark::State &state, const QString &name, const QVariantList &values)
{
    bench::exportPdfEachIteration(state, [&] { return open(bench(), name, values); });
}

// Exams and revenue per section, every section, the whole year.
void BM_PerModalityYearToPdf(benchmark::State &state)
{
    Bench &b = bench();
    toPdf(state,
          u"Radiology_StatisticalReportPerModality.rpt"_s,
          {u"Bench Hospital"_s,
           u"1 Bench Street"_s,
           u"E100"_s,
           bench::typedDay(b.yearStart),
           bench::typedDay(b.last)});
}

// The busiest section's exams by category over 31 days: 1 admission type, 3
// account type (a sponsor fund's posting looked up per line).
void BM_CrossTabMonthToPdf(benchmark::State &state)
{
    Bench &b = bench();
    toPdf(state,
          u"Radiology_StatiscalReports.rpt"_s,
          {u"Bench Hospital"_s,
           u"1 Bench Street"_s,
           QString::number(state.range(0)),
           b.section,
           b.section,
           bench::typedDay(b.first),
           bench::typedDay(b.last)});
}

BENCHMARK(BM_PerModalityYearToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrossTabMonthToPdf)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace

const bench::Program bench::thisProgram{.application = bench::Application::Widgets,
                                        .start = bench::requireGeneratedHospital,
                                        .setUp = database::registerProcedures};
