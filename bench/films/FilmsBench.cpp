// The films entry dialog on the demo database: opening it for the X-ray
// section (construction, the film master read and the grid filled).
#include "database/Schema.h"
#include "database/demo/DemoHospital.h"
#include "database/procedures/RegisterProcedures.h"
#include "films/frmFilms.h"
#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "support/BenchMain.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The demo database is made in a new folder under RIS_BENCH_FOLDER (the
// system's temporary folder when unset).
struct Bench
{
    QTemporaryDir folder{qEnvironmentVariable("RIS_BENCH_FOLDER", QDir::tempPath())
                         + u"/bench_films-XXXXXX"_s};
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
        gRevenueID = u"XR"_s;
        return d;
    }();
    return *b;
}

// From the caller's new dialog to its loaded state with the counts shown.
void BM_OpenFilmsEntry(benchmark::State &state)
{
    bench();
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
