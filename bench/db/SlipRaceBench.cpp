// Eight workstations (processes) taking charge-slip numbers at once, each number
// in a save that also writes 0 or 10 charge lines: numbers per second, through the
// connection layer, through the former design (SQLite files in write-ahead
// mode attached to an in-memory main database; Qt's PostgreSQL driver) and
// through the bare engine libraries (the sqlite3 C API on the same files, rollback
// journals, synchronous FULL; libpq with the statements prepared once per
// connection) on the same machine (the former PostgreSQL side needs Qt's driver,
// libqt6sql6-psql). PostgreSQL runs when RIS_BENCH_PG names a server
// (postgresql://user@host:port/admin-database), as RIS_TEST_PG does for tests.
//
//   bench_db_race [--benchmark_filter=...]
//
// RIS_BENCH_SLIP_WORKER names another build's ris_slip_worker for the layer's
// side (the layer before a change, beside the one after it in the same run).
//
// Disk syncs a save: one worker alone under strace, on a database a race left
// (RIS_BENCH_KEEP=1 prints its location and keeps it):
//   strace -f -c -e trace=fdatasync,fsync ris_slip_worker LOCATION 100 0
//   strace -f -c -e trace=fdatasync,fsync bench_db_race --bare-worker LOCATION 100 0
#include "BareSaves.h"
#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "support/BenchMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>
#include <QUuid>

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kProcesses = 8;
constexpr int kEach = 100;

enum Design { kLayer = 0, kFormer = 1, kBare = 2 };
enum EngineArg { kSqlite = 0, kPostgres = 1 };

// ---- the former design, as a worker process -------------------------------------

[[noreturn]] void die(const QSqlError &e)
{
    QTextStream(stderr) << e.text() << '\n';
    std::exit(1);
}

int formerWorker(const QString &location, int count, int lines)
{
    const db::Location loc = db::Location::parse(location);
    QSqlDatabase c;
    if (loc.engine == db::Engine::Sqlite) {
        c = QSqlDatabase::addDatabase(u"QSQLITE"_s);
        c.setDatabaseName(u":memory:"_s);
        c.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=10000"_s);
        if (!c.open()) {
            die(c.lastError());
        }
        for (const QString &name : db::databaseNames()) {
            QSqlQuery q(c);
            q.prepare(u"ATTACH DATABASE ? AS "_s + name);
            q.addBindValue(QDir(loc.folder).filePath(db::databaseFileName(name)));
            if (!q.exec() || !q.exec(u"PRAGMA "_s + name + u".journal_mode=WAL"_s)) {
                die(q.lastError());
            }
        }
    } else {
        c = QSqlDatabase::addDatabase(u"QPSQL"_s);
        c.setHostName(loc.host);
        c.setPort(loc.port);
        c.setDatabaseName(loc.database);
        c.setUserName(loc.user);
        if (!c.open()) {
            die(c.lastError());
        }
    }
    const bool lite = loc.engine == db::Engine::Sqlite;
    QTextStream out(stdout);
    for (int i = 0; i < count; ++i) {
        QSqlQuery q(c);
        if (!q.exec(lite ? u"BEGIN IMMEDIATE"_s : u"BEGIN"_s)) {
            die(q.lastError());
        }
        if (!q.exec(u"UPDATE radiology.tbCTOpd SET CSlip = CAST(CAST(TRIM(CSlip) AS BIGINT) + 1"
                    u" AS VARCHAR(20)) WHERE CounterID = (SELECT MIN(CounterID)"
                    u" FROM radiology.tbCTOpd) RETURNING CSlip AS counter"_s)
            || !q.next()) {
            die(q.lastError());
        }
        const qint64 n = q.value(0).toLongLong() - 1;
        q.finish();
        for (int line = 1; line <= lines; ++line) {
            QSqlQuery ins(c);
            ins.prepare(u"INSERT INTO billing.tbRaceLines (slip, line, amount) VALUES (?, ?, ?)"_s);
            ins.addBindValue(n);
            ins.addBindValue(line);
            ins.addBindValue(u"125.5000"_s);
            if (!ins.exec()) {
                die(ins.lastError());
            }
        }
        if (!q.exec(u"COMMIT"_s)) {
            die(q.lastError());
        }
        out << n << '\n';
    }
    return 0;
}

// ---- the race -------------------------------------------------------------------

QString withPath(const QString &location, const QString &database)
{
    QUrl url(location);
    url.setPath(u"/"_s + database);
    return url.toString();
}

// A new database with the schema, a CT counter at 1000 and the lines table.
struct RaceDatabase
{
    QTemporaryDir dir;
    QString location;
    QString pgName;

    explicit RaceDatabase(EngineArg engine, Design design)
    {
        std::unique_ptr<db::Connection> c;
        if (engine == kSqlite) {
            location = u"sqlite:"_s + dir.filePath(u"db"_s);
            c = db::Connection::create(location);
            if (qEnvironmentVariableIsSet("RIS_BENCH_KEEP")) {
                dir.setAutoRemove(false);
                QTextStream(stderr) << "kept: " << location << '\n';
            }
        } else {
            pgName = u"ris_race_"_s + QUuid::createUuid().toString(QUuid::Id128).left(12);
            db::Connection::open(qEnvironmentVariable("RIS_BENCH_PG"))
                ->execute(u"CREATE DATABASE "_s + pgName);
            location = withPath(qEnvironmentVariable("RIS_BENCH_PG"), pgName);
            c = db::Connection::open(location);
        }
        database::createSchema(*c);
        c->execute(u"INSERT INTO radiology.tbCTOpd (CSlip) VALUES ('1000')"_s);
        c->execute(u"CREATE TABLE billing.tbRaceLines (slip INTEGER, line INTEGER,"
                   u" amount NUMERIC(19,4))"_s);
        c.reset();
        if (engine == kSqlite && design == kFormer) {
            // Switched once here: eight workers switching at once would lock out
            // each other.
            QSqlDatabase wal = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"wal"_s);
            for (const QString &name : db::databaseNames()) {
                wal.setDatabaseName(dir.filePath(u"db/"_s + db::databaseFileName(name)));
                wal.open();
                QSqlQuery(wal).exec(u"PRAGMA journal_mode=WAL"_s);
                wal.close();
            }
            wal = QSqlDatabase();
            QSqlDatabase::removeDatabase(u"wal"_s);
        }
    }
    ~RaceDatabase()
    {
        if (!pgName.isEmpty()) {
            db::Connection::open(qEnvironmentVariable("RIS_BENCH_PG"))
                ->execute(u"DROP DATABASE IF EXISTS "_s + pgName + u" WITH (FORCE)"_s);
        }
    }
};

void BM_SlipRace(benchmark::State &state)
{
    const auto engine = EngineArg(state.range(0));
    const auto design = Design(state.range(1));
    const int lines = int(state.range(2));
    if (engine == kPostgres && qEnvironmentVariableIsEmpty("RIS_BENCH_PG")) {
        state.SkipWithError("RIS_BENCH_PG names no server");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        RaceDatabase database(engine, design);
        state.ResumeTiming();
        bench::raceWorkers(state, kProcesses, [&](QProcess &worker) {
            const QStringList args{
                database.location, QString::number(kEach), QString::number(lines)};
            if (design == kLayer) {
                worker.start(qEnvironmentVariable("RIS_BENCH_SLIP_WORKER",
                                                  QString::fromUtf8(SLIP_WORKER_PATH)),
                             args);
            } else {
                worker.start(
                    QCoreApplication::applicationFilePath(),
                    QStringList{design == kFormer ? u"--former-worker"_s : u"--bare-worker"_s}
                        + args);
            }
        });
    }
    state.SetItemsProcessed(state.iterations() * kProcesses * kEach);
    state.SetLabel(bench::raceLabel(engine == kSqlite,
                                    design == kLayer    ? u"layer"_s
                                    : design == kFormer ? u"former design"_s
                                    : engine == kSqlite ? u"sqlite3 C API"_s
                                                        : u"libpq"_s,
                                    lines));
}

BENCHMARK(BM_SlipRace)
    ->ArgsProduct({{kSqlite, kPostgres}, {kFormer, kLayer, kBare}, {0, 10}})
    ->Iterations(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A worker of the former design's race is this program started again.
std::optional<int> startWorker(const QStringList &args)
{
    if (args.size() == 5 && args[1] == u"--former-worker") {
        return formerWorker(args[2], args[3].toInt(), args[4].toInt());
    }
    if (args.size() == 5 && args[1] == u"--bare-worker") {
        return bench::bareSaveWorker(args[2], args[3].toInt(), args[4].toInt());
    }
    return std::nullopt;
}

} // namespace

const bench::Program bench::thisProgram{.start = startWorker};
