// The films entry dialog on the demo database: opening it for the X-ray
// section (construction, the film master read and the grid filled).
#include "database/procedures/RegisterProcedures.h"
#include "films/frmFilms.h"
#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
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

} // namespace

const bench::Program bench::thisProgram{.application = bench::Application::Widgets,
                                        .setUp = database::registerProcedures};
