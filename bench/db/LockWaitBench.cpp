// Eight workstations (processes) saving back to back for a minute, each save a
// charge-slip number taken from the CT counter and 10 charge lines: how long
// the longest save took from its start to its commit (its wait for the other
// workstations' saves included), how evenly the saves fell to the eight (the
// fewest and the most one of them made) and how many saves were refused. The
// connection layer beside the bare engine library doing the same save (the
// sqlite3 C API with SQLite's own wait, see BareSaves.h), on the embedded
// database and on PostgreSQL when RIS_BENCH_PG names a server
// (postgresql://user@host:port/admin-database). RIS_BENCH_SECONDS shortens the
// minute; RIS_BENCH_OTHER_LAYER names another build of this program (the layer
// before a change) for a third side.
//
//   bench_db_lock_waits [--benchmark_filter=...]
#include "BareSaves.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "support/BenchMain.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTextStream>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <limits>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kProcesses = 8;
constexpr int kLines = 10;

enum Side { kLayer = 0, kBare = 1, kOtherLayer = 2 };
enum EngineArg { kSqlite = 0, kPostgres = 1 };

qint64 runMs()
{
    const int seconds = qEnvironmentVariableIntValue("RIS_BENCH_SECONDS");
    return qint64(seconds > 0 ? seconds : 60) * 1000;
}

// The slip worker's save through the layer, back to back for the time given.
int layerWorker(const QString &location, qint64 ms)
{
    bench::TimedSaves loop(ms);
    try {
        auto c = db::Connection::open(location);
        const bool lite = c->engine() == db::Engine::Sqlite;
        const QString take = QString::fromUtf8(lite ? bench::kTakeSqlite : bench::kTakePostgres);
        const QString line = QString::fromUtf8(bench::kLineSqlite);
        while (loop.more()) {
            try {
                db::Transaction t(*c);
                const qint64 n = c->select(take).first()[u"counter"_s].toInt() - 1;
                for (int l = 1; l <= kLines; ++l) {
                    c->execute(line, {n, l, u"125.5000"_s});
                }
                t.commit();
                loop.saved(n);
            } catch (const db::Error &e) {
                // SQLite's "busy": the lock was not had in time.
                if ((e.number() & 0xff) != 5) {
                    throw;
                }
                loop.refused(e.description());
            }
        }
    } catch (const db::Error &e) {
        QTextStream(stderr) << e.description() << '\n';
        return 1;
    }
    return 0;
}

void BM_LockWaits(benchmark::State &state)
{
    const auto engine = EngineArg(state.range(0));
    const auto side = Side(state.range(1));
    if (!bench::raceCanRun(state, engine == kPostgres, side == kOtherLayer)) {
        return;
    }
    const QString other = qEnvironmentVariable("RIS_BENCH_OTHER_LAYER");
    qint64 saves = 0;
    qint64 fewest = std::numeric_limits<qint64>::max();
    qint64 most = 0;
    qint64 longestMs = 0;
    qint64 refused = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::RaceDatabase database(engine == kPostgres);
        state.ResumeTiming();
        std::vector<std::unique_ptr<QProcess>> workers;
        for (int i = 0; i < kProcesses; ++i) {
            workers.push_back(std::make_unique<QProcess>());
            workers.back()->start(
                side == kOtherLayer ? other : QCoreApplication::applicationFilePath(),
                {side == kBare ? u"--bare-waits-worker"_s : u"--layer-waits-worker"_s,
                 database.location,
                 QString::number(runMs())});
        }
        for (auto &w : workers) {
            w->waitForFinished(int(runMs()) + 600000);
            const QList<QByteArray> figures = w->readAllStandardOutput().simplified().split(' ');
            if (w->exitCode() != 0 || figures.size() != 3) {
                state.SkipWithError(w->readAllStandardError().constData());
                return;
            }
            const qint64 made = figures[0].toLongLong();
            saves += made;
            fewest = std::min(fewest, made);
            most = std::max(most, made);
            longestMs = std::max(longestMs, figures[1].toLongLong());
            refused += figures[2].toLongLong();
        }
    }
    state.counters["saves"] = double(saves);
    state.counters["fewest_of_one"] = double(fewest);
    state.counters["most_of_one"] = double(most);
    state.counters["longest_ms"] = double(longestMs);
    state.counters["refused"] = double(refused);
    state.SetLabel(
        bench::raceLabel(engine == kSqlite,
                         bench::raceSide(engine == kSqlite, side == kBare, side == kOtherLayer),
                         kLines));
}

BENCHMARK(BM_LockWaits)
    ->ArgsProduct({{kSqlite, kPostgres}, {kOtherLayer, kLayer, kBare}})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

std::optional<int> startWorker(const QStringList &args)
{
    if (args.size() == 4 && args[1] == u"--layer-waits-worker") {
        return layerWorker(args[2], args[3].toLongLong());
    }
    if (args.size() == 4 && args[1] == u"--bare-waits-worker") {
        bench::TimedSaves loop(args[3].toLongLong());
        return bench::bareSaveWorker(args[2], loop, kLines);
    }
    return std::nullopt;
}

} // namespace

const bench::Program bench::thisProgram{.start = startWorker};
