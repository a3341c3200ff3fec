// Eight workstations (processes) saving at once, each save a charge-slip number
// taken from the CT counter and 0 or 10 charge lines: saves per second through
// the connection layer and through the bare engine libraries doing the same
// transaction (see BareSaves.h), in one run. The layer's side is this program
// started again; RIS_BENCH_OTHER_LAYER names another build of it (the layer
// before a change) for a third side beside the two. PostgreSQL runs when
// RIS_BENCH_PG names a server (postgresql://user@host:port/admin-database).
// It needs only the connection layer: the full slip race with the program's own
// slip worker is bench_db_race.
//
//   bench_db_saves [--benchmark_filter=...]
//
// The databases are made in TMPDIR: on a RAM disk (TMPDIR=/dev/shm) a save
// takes less time than waking another process, and the turns the writers take
// in their line (see WritersLine.h) cost most. Timings on a shared machine are
// noisy: compare the sides of one run, over several rounds
// (--benchmark_repetitions=5 --benchmark_enable_random_interleaving=true).
//
// Disk syncs a save: one worker alone under strace, on a database a run kept
// (RIS_BENCH_KEEP=1 prints its location and keeps it):
//   strace -f -c -e trace=fdatasync,fsync bench_db_saves --layer-worker LOCATION 100 0
//   strace -f -c -e trace=fdatasync,fsync bench_db_saves --bare-worker LOCATION 100 0
#include "BareSaves.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "support/BenchMain.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTextStream>

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kProcesses = 8;
constexpr int kEach = 100;

enum Side { kLayer = 0, kBare = 1, kOtherLayer = 2 };
enum EngineArg { kSqlite = 0, kPostgres = 1 };

// The save of the slip worker (ChargeSlips::takeNext and the lines) through the
// layer, as a worker process.
int layerWorker(const QString &location, int count, int lines)
{
    try {
        auto c = db::Connection::open(location);
        const bool lite = c->engine() == db::Engine::Sqlite;
        const QString take = QString::fromUtf8(lite ? bench::kTakeSqlite : bench::kTakePostgres);
        const QString line = QString::fromUtf8(bench::kLineSqlite);
        QTextStream out(stdout);
        for (int i = 0; i < count; ++i) {
            db::Transaction t(*c);
            const db::Rows taken = c->select(take);
            if (taken.isEmpty()) {
                QTextStream(stderr) << "no counter\n";
                return 1;
            }
            const qint64 n = taken.first()[u"counter"_s].toInt() - 1;
            for (int l = 1; l <= lines; ++l) {
                c->execute(line, {n, l, u"125.5000"_s});
            }
            t.commit();
            out << n << '\n';
        }
    } catch (const db::Error &e) {
        QTextStream(stderr) << e.description() << '\n';
        return 1;
    }
    return 0;
}

void BM_Saves(benchmark::State &state)
{
    const auto engine = EngineArg(state.range(0));
    const auto side = Side(state.range(1));
    const int lines = int(state.range(2));
    if (!bench::raceCanRun(state, engine == kPostgres, side == kOtherLayer)) {
        return;
    }
    const QString other = qEnvironmentVariable("RIS_BENCH_OTHER_LAYER");
    for (auto _ : state) {
        state.PauseTiming();
        bench::RaceDatabase database(engine == kPostgres);
        state.ResumeTiming();
        bench::raceWorkers(state, kProcesses, [&](QProcess &worker) {
            const QStringList args{side == kBare ? u"--bare-worker"_s : u"--layer-worker"_s,
                                   database.location,
                                   QString::number(kEach),
                                   QString::number(lines)};
            worker.start(side == kOtherLayer ? other : QCoreApplication::applicationFilePath(),
                         args);
        });
    }
    state.SetItemsProcessed(state.iterations() * kProcesses * kEach);
    state.SetLabel(
        bench::raceLabel(engine == kSqlite,
                         bench::raceSide(engine == kSqlite, side == kBare, side == kOtherLayer),
                         lines));
}

BENCHMARK(BM_Saves)
    ->ArgsProduct({{kSqlite, kPostgres}, {kOtherLayer, kLayer, kBare}, {0, 10}})
    ->Iterations(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

std::optional<int> startWorker(const QStringList &args)
{
    if (args.size() == 5 && args[1] == u"--layer-worker") {
        return layerWorker(args[2], args[3].toInt(), args[4].toInt());
    }
    if (args.size() == 5 && args[1] == u"--bare-worker") {
        return bench::bareSaveWorker(args[2], args[3].toInt(), args[4].toInt());
    }
    return std::nullopt;
}

} // namespace

const bench::Program bench::thisProgram{.start = startWorker};
