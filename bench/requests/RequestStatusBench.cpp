// The request status monitor's search on a hospital's history: from the click
// to the filled and coloured list, beside the same statement read straight on
// the connection. Two searches of the X-ray section: one day, and 30 days of
// the patients whose last name starts with a prefix.
//
//   RIS_BENCH_LOCATION=sqlite:/tmp/ris-1m QT_QPA_PLATFORM=offscreen bench_request_status
//   RIS_BENCH_LOCATION=postgresql://... QT_QPA_PLATFORM=offscreen bench_request_status
//
// The database is made once with `risdb create` and `risdb generate LOCATION
// --requests 1000000 --days 730`; the searches read "today" as the newest day
// the generator wrote.
#include "database/procedures/RegisterProcedures.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/store/Settings.h"
#include "requests/status/RequestStatusData.h"
#include "requests/status/frmRequestStatus.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "support/BenchMain.h"
#include "support/GeneratedHospital.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

enum Read { kOneDay = 0, kThirtyDaysByName = 1 };

struct Bench
{
    db::Connection *c = nullptr;
    std::unique_ptr<frmRequestStatus> w;
    QTemporaryDir settings;
    QDate today;
};

Bench &bench()
{
    static Bench *b = [] {
        auto *d = new Bench;
        d->c = &bench::generatedHospital();
        store::setRoot(d->settings.path());
        d->today = bench::newestRequestDay(*d->c);
        d->c->pinClock(QDateTime(d->today, QTime(17, 0)));
        gEmployeeCode = u"1001"_s;
        // Generated hospital numbers start with a letter, which every other site
        // leaves out of the list: at TYV the window shows every row the raw
        // statement reads, so the two are compared on the same rows.
        gSiteCode = u"TYV"_s;
        StoredProcs::SetCurrentSection(*d->c, gEmployeeCode, u"XR"_s);
        d->w = std::make_unique<frmRequestStatus>();
        d->w->load();
        return d;
    }();
    return *b;
}

requeststatus::Search setUp(Bench &b, Read read)
{
    frmRequestStatus &w = *b.w;
    w.txtSearch->clear();
    w.DTEndDate->setDate(b.today);
    w.dtStartDate->setDate(b.today);
    if (read == kThirtyDaysByName) {
        w.dtStartDate->setDate(b.today.addDays(-29));
        w.txtSearch->setText(u"Vil"_s);
    }
    requeststatus::Search s = requeststatus::sectionSearch(*b.c, gGtype);
    s.startDate = w.dtStartDate->Value().date();
    s.endDate = b.today;
    s.lastNamePrefix = w.txtSearch->Text();
    s.today = b.today;
    return s;
}

// The click on Search: statement, rows, grid and colours.
void BM_Window(benchmark::State &state)
{
    Bench &b = bench();
    setUp(b, Read(state.range(0)));
    for (auto _ : state) {
        b.w->SearchRequests();
    }
    state.counters["rows"] = double(b.w->grdRequest->Rows() - 1);
}

// The same statement read straight through the connection.
void BM_Raw(benchmark::State &state)
{
    Bench &b = bench();
    const auto st = requeststatus::searchStatement(setUp(b, Read(state.range(0))));
    qint64 rows = 0;
    for (auto _ : state) {
        rows = b.c->select(st.sql, st.args).size();
    }
    state.counters["rows"] = double(rows);
}

BENCHMARK(BM_Window)
    ->DenseRange(kOneDay, kThirtyDaysByName)
    ->ArgName("read")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Raw)
    ->DenseRange(kOneDay, kThirtyDaysByName)
    ->ArgName("read")
    ->Unit(benchmark::kMillisecond);

} // namespace

const bench::Program bench::thisProgram{.application = bench::Application::Widgets,
                                        .start = bench::requireGeneratedHospital,
                                        .setUp = database::registerProcedures};
