// The worklist's search on a hospital's history: from the click to the filled,
// painted and sorted grid, beside the same statement run straight on the
// connection, and beside the bare engine library (the sqlite3 C API, or libpq)
// running the same statement with the same values. Four searches: today's list of one section, a
// patient's name prefix over all dates, a hospital number over all dates, 30 days of one section.
//
//   RIS_BENCH_LOCATION=sqlite:/tmp/ris-1m QT_QPA_PLATFORM=offscreen bench_worklist
//   RIS_BENCH_LOCATION=postgresql://... QT_QPA_PLATFORM=offscreen bench_worklist
//
// The database is made once with `risdb create` and `risdb generate LOCATION
// --requests 1000000 --days 730`; the searches read "today" as the newest day
// the generator wrote.
#include "BareEngines.h"
#include "database/procedures/RegisterProcedures.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/store/Settings.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/HospitalInfo.h"
#include "state/UserRights.h"
#include "support/BenchMain.h"
#include "support/GeneratedHospital.h"
#include "worklist/WorklistQuery.h"
#include "worklist/frmStatusPatientList.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

enum Read { kToday = 0, kNamePrefix = 1, kHospNum = 2, kThirtyDays = 3 };

struct Bench
{
    db::Connection *c = nullptr;
    std::unique_ptr<frmStatusPatientList> w;
    QTemporaryDir settings;
    QDate today;
    QString hospNum;
    // The bare library's own connection, kept like the program's so that both
    // read with what their caches hold from the runs before.
    std::unique_ptr<bench::BareSqlite> sqlite[2]; // SQLite's defaults, the program's settings
    std::unique_ptr<bench::BarePostgres> pg;
};

Bench &bench()
{
    static Bench *b = [] {
        auto *d = new Bench;
        d->c = &bench::generatedHospital();
        store::setRoot(d->settings.path());
        store::SaveSetting(u"TORVIKRADIOLOGY"_s, u"AUTOSEARCHING"_s, u"ISENABLED"_s, u"0"_s);
        // The newest day of the generated requests is the list's today.
        d->today = bench::newestRequestDay(*d->c);
        d->c->pinClock(QDateTime(d->today, QTime(17, 0)));
        d->hospNum = d->c->scalar(u"SELECT HospNum FROM radiology.tbXRRequest"
                                  u" WHERE TransDate >= ? ORDER BY RequestNum LIMIT 1"_s,
                                  {QDateTime(d->today, QTime(0, 0))})
                         .toText();
        gEmployeeCode = u"1001"_s;
        gWorkstationPrevResults = true;
        StoredProcs::SetCurrentSection(*d->c, gEmployeeCode, u"XR"_s);
        d->w = std::make_unique<frmStatusPatientList>();
        d->w->load();
        return d;
    }();
    return *b;
}

void setUp(Bench &b, Read read)
{
    frmStatusPatientList &w = *b.w;
    w.txtSearch->clear();
    w.txtHospNum->clear();
    w.chkAllDates->setValue(forms::vbUnchecked);
    w.dtSearchStartDate->setDate(b.today);
    w.dtSearchEndDate->setDate(b.today);
    w.strSelectAll = u"C"_s;
    switch (read) {
    case kToday:
        break;
    case kNamePrefix:
        w.chkAllDates->setValue(forms::vbChecked);
        w.txtSearch->setText(u"villa, ma"_s);
        break;
    case kHospNum:
        w.chkAllDates->setValue(forms::vbChecked);
        w.txtHospNum->setText(b.hospNum);
        break;
    case kThirtyDays:
        w.dtSearchStartDate->setDate(b.today.addDays(-29));
        break;
    }
}

// The click on Search: statement, rows, grid, legend and order.
void BM_Window(benchmark::State &state)
{
    Bench &b = bench();
    setUp(b, Read(state.range(0)));
    for (auto _ : state) {
        b.w->Search();
    }
    state.counters["rows"] = double(b.w->grdRequest->Rows() - 1);
}

// The same statement read straight through the connection.
void BM_Raw(benchmark::State &state)
{
    Bench &b = bench();
    setUp(b, Read(state.range(0)));
    const auto st = worklist::listStatement(b.w->currentFilters(), b.w->currentOptions());
    qint64 rows = 0;
    for (auto _ : state) {
        rows = b.c->select(st.sql, st.args).size();
    }
    state.counters["rows"] = double(rows);
}

// The same statement and values on the bare engine library, every field read:
// on the embedded database with SQLite's defaults, or (engine settings 1) with
// the page cache and memory map of the program's connection.
void BM_Bare(benchmark::State &state)
{
    Bench &b = bench();
    setUp(b, Read(state.range(0)));
    const bool programSettings = state.range(1) == 1;
    const auto st = worklist::listStatement(b.w->currentFilters(), b.w->currentOptions());
    const db::Location &where = b.c->location();
    if (where.engine == db::Engine::Postgres) {
        if (programSettings) {
            state.SkipWithError("engine settings apply to the embedded database only");
            return;
        }
        if (!b.pg) {
            b.pg = std::make_unique<bench::BarePostgres>(where);
        }
    } else if (!b.sqlite[programSettings]) {
        b.sqlite[programSettings] = std::make_unique<bench::BareSqlite>(where.folder);
        if (programSettings) {
            b.sqlite[programSettings]->useSettingsOf(*b.c);
        }
    }
    bench::BareSqlite *sqlite = b.sqlite[programSettings].get();
    qint64 rows = 0;
    for (auto _ : state) {
        rows = sqlite ? sqlite->readAll(st.sql, st.args) : b.pg->readAll(st.sql, st.args);
    }
    state.counters["rows"] = double(rows);
}

BENCHMARK(BM_Window)
    ->DenseRange(kToday, kThirtyDays)
    ->ArgName("read")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Raw)->DenseRange(kToday, kThirtyDays)->ArgName("read")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bare)
    ->ArgsProduct({benchmark::CreateDenseRange(kToday, kThirtyDays, 1), {0, 1}})
    ->ArgNames({"read", "settings"})
    ->Unit(benchmark::kMillisecond);

} // namespace

const bench::Program bench::thisProgram{.application = bench::Application::Widgets,
                                        .start = bench::requireGeneratedHospital,
                                        .setUp = database::registerProcedures};
