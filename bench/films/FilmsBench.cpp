// The film dialogs on the demo database: the films entry dialog opening for
// the X-ray section (construction, the film master read and the grid filled),
// and the film inventory dialog opening on a request and saving it.
#include "database/procedures/RegisterProcedures.h"
#include "films/frmFilmInventory.h"
#include "films/frmFilms.h"
#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "support/BenchMain.h"
#include "support/DemoWorkstation.h"

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

void useDemo()
{
    setAppDb(&bench::demoHospital());
    gRevenueID = u"XR"_s;
}

// From the caller's new dialog to its loaded state with the counts shown.
void BM_OpenFilmsEntry(benchmark::State &state)
{
    useDemo();
    for (auto _ : state) {
        frmFilms w;
        w.setFilm(1, 2);
        w.load();
        benchmark::DoNotOptimize(w.grdTable->TextMatrix(1, 2));
    }
}

BENCHMARK(BM_OpenFilmsEntry)->Unit(benchmark::kMillisecond);

QString inventoryRequest()
{
    useDemo();
    gGtype = bench::demoHospital()
                 .scalar(u"SELECT Gtype FROM radiology.tbRadiologyRevenues WHERE RevenueID = 'XR'"_s)
                 .toText();
    gSectionForm = u"XRAY"_s;
    gEmployeeCode = u"ADMIN"_s;
    return bench::demoHospital()
        .scalar(u"SELECT RequestNum FROM radiology.tbXRRequest ORDER BY RequestNum"_s)
        .toText();
}

// From the caller's new dialog to its loaded state: the used counts and the
// request with its film record shown.
void BM_OpenFilmInventory(benchmark::State &state)
{
    const QString requestNum = inventoryRequest();
    for (auto _ : state) {
        frmFilmInventory w;
        w.RequestNum = requestNum;
        w.load();
        benchmark::DoNotOptimize(w.grdTable->TextMatrix(1, 3));
    }
}

BENCHMARK(BM_OpenFilmInventory)->Unit(benchmark::kMillisecond);

// Save of a loaded dialog: both calls in one transaction, the trail, closing.
void BM_SaveFilmInventory(benchmark::State &state)
{
    const QString requestNum = inventoryRequest();
    for (auto _ : state) {
        state.PauseTiming();
        frmFilmInventory w;
        w.RequestNum = requestNum;
        w.load();
        w.grdTable->setTextMatrix(1, 2, u"2"_s);
        w.grdTable->setTextMatrix(1, 3, u"1"_s);
        state.ResumeTiming();
        w.cmdSave_Click();
        benchmark::DoNotOptimize(w.Valid);
    }
}

BENCHMARK(BM_SaveFilmInventory)->Unit(benchmark::kMillisecond);

} // namespace

const bench::Program bench::thisProgram{.application = bench::Application::Widgets,
                                        .setUp = database::registerProcedures};
