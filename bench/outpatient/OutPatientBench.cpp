// The out-patient request window on the demo database: opening it for a
// registration (construction and its initialisation), and an exam code typed
// on a line resolved through the code search and priced.
#include "database/Schema.h"
#include "database/demo/DemoHospital.h"
#include "database/procedures/RegisterProcedures.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/WindowLauncher.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/outpatient/frmOutPatient.h"
#include "session/HelperObjects.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "support/BenchMain.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <memory>

using namespace Qt::StringLiterals;
namespace col = chargeentry::col;

namespace {

const QString kVisit = u"26030001B"_s;

// The demo database is made in a new folder under RIS_BENCH_FOLDER (the
// system's temporary folder when unset): a memory file system there shows the
// cost without the disk's flushes.
struct Bench
{
    QTemporaryDir folder{qEnvironmentVariable("RIS_BENCH_FOLDER", QDir::tempPath())
                         + u"/bench_outpatient-XXXXXX"_s};
    std::unique_ptr<db::Connection> c;
};

Bench &bench()
{
    static Bench *b = [] {
        auto *d = new Bench;
        d->c = db::Connection::create(u"sqlite:"_s + d->folder.path());
        database::createSchema(*d->c);
        database::fillDemoHospital(*d->c);
        setAppDb(d->c.get());
        gEmployeeCode = u"1001"_s;
        StoredProcs::SetCurrentSection(*d->c, gEmployeeCode, u"XR"_s);
        StoredProcs::LoadRadioSetup(*d->c, u"XR"_s);
        HelperObjects::registerProgramComponents();
        gCodeSearch = components::CreateObject<components::clsCodeSearch>(u"Ostrel.clsCodeSearch"_s);
        db::Connection *c = d->c.get();
        gCodeSearch->Connection = [c]() -> db::Connection & { return *c; };
        return d;
    }();
    return *b;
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
    bench();
    for (auto _ : state) {
        auto w = openWindow();
        benchmark::DoNotOptimize(w->grdTable->Rows());
    }
}

// One exam code on a line of the section: search, the price rules, the fees,
// the locks and the line's columns.
void BM_ExamCode(benchmark::State &state)
{
    bench();
    auto w = openWindow();
    auto &g = w->chargeGrid();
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
    }
    state.counters["price"] = g.number(1, col::Price);
}

BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExamCode)->Unit(benchmark::kMillisecond);

} // namespace

const bench::Program bench::thisProgram{.application = bench::Application::Widgets,
                                        .setUp = database::registerProcedures};
