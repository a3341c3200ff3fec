// The cash assessment window on the demo database: opening it (construction and
// its load) and an exam code on a line priced by the assessment rules.
//
//   bench_cash [--benchmark_filter=...]
#include "database/procedures/RegisterProcedures.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "requests/cash/frmAssess.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "state/Globals.h"
#include "support/BenchMain.h"
#include "support/DemoWorkstation.h"
#include "worklist/WorklistData.h"

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

db::Connection &demoDatabase()
{
    db::Connection &c = bench::demoHospital();
    bench::clerkAtXRay(c);
    return c;
}

// From the main window's button to the loaded window.
void BM_OpenAssessment(benchmark::State &state)
{
    demoDatabase();
    for (auto _ : state) {
        frmAssess w;
        w.load();
        benchmark::DoNotOptimize(w.grdTable->Rows());
        w.unload();
    }
}

// One exam code of the section for an out-patient: the search, the rate, the
// open quantity, the reader's fee and the line's columns.
void BM_AssessExamCode(benchmark::State &state)
{
    namespace col = chargeentry::col;
    demoDatabase();
    frmAssess w;
    w.load();
    w.txtSname->setText(u"MENDOZA"_s);
    w.cmdFind_Click();
    auto &g = w.chargeGrid();
    for (auto _ : state) {
        g.setCell(1, col::Department, u"XR"_s);
        g.setCell(1, col::Code, QString());
        w.grdTable->setRow(1);
        w.grdTable->setCol(col::Code);
        gRowDeptCode = u"XR"_s;
        QString code = u"XR002"_s;
        if (!w.SelectExam(code)) {
            state.SkipWithError("the exam was not priced");
            break;
        }
    }
    state.counters["price"] = g.number(1, col::Price);
    w.txtSname->setText(QString());
    w.unload();
}

BENCHMARK(BM_OpenAssessment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssessExamCode)->Unit(benchmark::kMillisecond);

} // namespace

const bench::Program bench::thisProgram{.application = bench::Application::Widgets,
                                        .setUp = database::registerProcedures};
