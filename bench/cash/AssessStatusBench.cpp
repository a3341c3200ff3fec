// The assessment status list on a hospital's history: the one-day list of the
// X-ray section as the window opens on it (statement, rows, grid, red revoked
// rows), beside the same search read straight through the data layer.
//
//   RIS_BENCH_LOCATION=sqlite:/tmp/ris-1m QT_QPA_PLATFORM=offscreen bench_assess_status
//   RIS_BENCH_LOCATION=postgresql://... QT_QPA_PLATFORM=offscreen bench_assess_status
//
// The day is the newest day of the generated requests.
#include "database/procedures/RegisterProcedures.h"
#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "requests/cash/AssessStatusData.h"
#include "requests/cash/frmAssessStatus.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "support/BenchMain.h"
#include "support/GeneratedHospital.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct Bench
{
    db::Connection *c = nullptr;
    std::unique_ptr<frmAssessStatus> w;
    QDate today;
};

Bench &bench()
{
    static Bench *b = [] {
        auto *d = new Bench;
        d->c = &bench::generatedHospital();
        d->today = bench::newestRequestDay(*d->c);
        d->c->pinClock(QDateTime(d->today, QTime(17, 0)));
        gEmployeeCode = u"1001"_s;
        StoredProcs::SetCurrentSection(*d->c, gEmployeeCode, u"XR"_s);
        d->w = std::make_unique<frmAssessStatus>();
        d->w->load();
        return d;
    }();
    return *b;
}

// The list of the day: statement, rows, grid and colours.
void BM_Window(benchmark::State &state)
{
    Bench &b = bench();
    for (auto _ : state) {
        b.w->LoadList();
    }
    state.counters["rows"] = double(b.w->grdTable->Rows() - 1);
}

// The same search through the data layer alone.
void BM_Raw(benchmark::State &state)
{
    Bench &b = bench();
    cash::AssessStatusSearch search;
    search.revenueID = gRevenueID;
    search.day = b.today;
    qint64 rows = 0;
    for (auto _ : state) {
        rows = cash::assessmentStatusList(*b.c, search).size();
    }
    state.counters["rows"] = double(rows);
}

BENCHMARK(BM_Window)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Raw)->Unit(benchmark::kMillisecond);

} // namespace

const bench::Program bench::thisProgram{.application = bench::Application::Widgets,
                                        .start = bench::requireGeneratedHospital,
                                        .setUp = database::registerProcedures};
