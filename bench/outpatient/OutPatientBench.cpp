// The out-patient request window on the demo database: opening it for a
// registration (construction and its initialisation), and an exam code typed
// on a line resolved through the code search and priced.
#include "database/procedures/RegisterProcedures.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/WindowLauncher.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/outpatient/frmOutPatient.h"
#include "state/Globals.h"
#include "support/BenchMain.h"
#include "support/DemoWorkstation.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace Qt::StringLiterals;
namespace col = chargeentry::col;

namespace {

const QString kVisit = u"26030001B"_s;

void useDemo()
{
    bench::clerkAtXRay(bench::demoHospital());
}

std::unique_ptr<frmOutPatient> openWindow()
{
    auto w = std::make_unique<frmOutPatient>();
    forms::setInput(*w, u"IdNum"_s, kVisit);
    w->load();
    w->txtOPDNo->setText(kVisit);
    return w;
}

// From the opener's first access to the window's loaded state.
void BM_OpenWindow(benchmark::State &state)
{
    useDemo();
    for (auto _ : state) {
        auto w = openWindow();
        benchmark::DoNotOptimize(w->grdTable->Rows());
    }
}

// One exam code on a line of the section: search, the price rules, the fees,
// the locks and the line's columns. The counters give the statements and
// procedure calls one code sends (those the window sends itself, and those its
// procedures send); RIS_BENCH_SHOW_STATEMENTS=1 lists them once on stderr.
void BM_ExamCode(benchmark::State &state)
{
    useDemo();
    auto w = openWindow();
    auto &g = w->chargeGrid();
    qint64 sent = 0;
    qint64 inner = 0;
    bool show = qEnvironmentVariableIntValue("RIS_BENCH_SHOW_STATEMENTS") == 1;
    bench::demoHospital().setStatementObserver([&](const db::SentStatement &s) {
        ++(s.procedureDepth == 0 ? sent : inner);
        if (show) {
            qInfo("%d %s", s.procedureDepth, qPrintable(s.text.simplified()));
        }
    });
    for (auto _ : state) {
        g.setCell(1, col::Department, u"XR"_s);
        g.setCell(1, col::Code, QString());
        g.setCell(1, col::Quantity, QString());
        w->grdTable->setRow(1);
        w->grdTable->setCol(col::Code);
        w->ExamDeptCode = u"XR"_s;
        QString code = u"XR002"_s;
        if (!w->SelectExam(code)) {
            state.SkipWithError("the exam was not priced");
            break;
        }
        show = false;
    }
    bench::demoHospital().setStatementObserver({});
    state.counters["price"] = g.number(1, col::Price);
    state.counters["statements"] = double(sent) / double(state.iterations());
    state.counters["in_procedures"] = double(inner) / double(state.iterations());
}

BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExamCode)->Unit(benchmark::kMillisecond);

} // namespace

const bench::Program bench::thisProgram{.application = bench::Application::Widgets,
                                        .setUp = database::registerProcedures};
