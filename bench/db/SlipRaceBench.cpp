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
#include <libpq-fe.h>
#include <memory>
#include <sqlite3.h>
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

// ---- the bare engine libraries, as a worker process ---------------------------------

// The statements of a save as the layer sends them for the CT section.
const char *const kTakeSqlite
    = "UPDATE radiology.tbCTOpd SET CSlip = CAST(CAST(TRIM(CSlip) AS BIGINT) + 1 AS VARCHAR(20))"
      " WHERE CounterID = (SELECT MIN(CounterID) FROM radiology.tbCTOpd) AND TRIM(CSlip) <> ''"
      " AND TRIM(CSlip) NOT GLOB '*[^0-9]*' RETURNING CSlip AS counter";
const char *const kTakePostgres
    = "UPDATE radiology.tbCTOpd SET CSlip = CAST(CAST(TRIM(CSlip) AS BIGINT) + 1 AS VARCHAR(20))"
      " WHERE CounterID = (SELECT MIN(CounterID) FROM radiology.tbCTOpd)"
      " AND TRIM(CSlip) ~ '^[0-9]+$' RETURNING CSlip AS counter";
const char *const kLineSqlite
    = "INSERT INTO billing.tbRaceLines (slip, line, amount) VALUES (?, ?, ?)";
const char *const kLinePostgres
    = "INSERT INTO billing.tbRaceLines (slip, line, amount) VALUES ($1, $2, $3)";

[[noreturn]] void dieSqlite(sqlite3 *db)
{
    QTextStream(stderr) << sqlite3_errmsg(db) << '\n';
    std::exit(1);
}

void stepDone(sqlite3 *db, sqlite3_stmt *s)
{
    if (sqlite3_step(s) != SQLITE_DONE) {
        dieSqlite(db);
    }
    sqlite3_reset(s);
}

// The main file with the ten files attached, each in rollback-journal mode with
// synchronous FULL, as the layer opens them; BEGIN, the counter, the lines, COMMIT.
int bareSqliteWorker(const QString &folder, int count, int lines)
{
    sqlite3 *db = nullptr;
    const QDir dir(folder);
    if (sqlite3_open_v2(QFile::encodeName(dir.filePath(db::kMainFileName.toString())).constData(),
                        &db,
                        SQLITE_OPEN_READWRITE,
                        nullptr)
        != SQLITE_OK) {
        dieSqlite(db);
    }
    sqlite3_busy_timeout(db, 60000);
    for (const QString &name : db::databaseNames()) {
        const QByteArray attach = "ATTACH DATABASE ? AS " + name.toUtf8();
        const QByteArray file = QFile::encodeName(dir.filePath(db::databaseFileName(name)));
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(db, attach.constData(), -1, &s, nullptr) != SQLITE_OK) {
            dieSqlite(db);
        }
        sqlite3_bind_text(s, 1, file.constData(), int(file.size()), SQLITE_TRANSIENT);
        stepDone(db, s);
        sqlite3_finalize(s);
        const QByteArray modes = "PRAGMA " + name.toUtf8() + ".journal_mode = TRUNCATE; PRAGMA "
                                 + name.toUtf8() + ".synchronous = FULL";
        if (sqlite3_exec(db, modes.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            dieSqlite(db);
        }
    }
    sqlite3_stmt *begin = nullptr, *take = nullptr, *line = nullptr, *commit = nullptr;
    if (sqlite3_prepare_v2(db, "BEGIN", -1, &begin, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(db, kTakeSqlite, -1, &take, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(db, kLineSqlite, -1, &line, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr) != SQLITE_OK) {
        dieSqlite(db);
    }
    QTextStream out(stdout);
    for (int i = 0; i < count; ++i) {
        stepDone(db, begin);
        if (sqlite3_step(take) != SQLITE_ROW) {
            dieSqlite(db);
        }
        const qint64 n
            = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(take, 0))).toLongLong()
              - 1;
        sqlite3_reset(take);
        for (int l = 1; l <= lines; ++l) {
            sqlite3_bind_int64(line, 1, n);
            sqlite3_bind_int(line, 2, l);
            sqlite3_bind_text(line, 3, "125.5000", -1, SQLITE_STATIC);
            stepDone(db, line);
        }
        stepDone(db, commit);
        out << n << '\n';
    }
    for (sqlite3_stmt *s : {begin, take, line, commit}) {
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return 0;
}

[[noreturn]] void diePg(PGconn *c)
{
    QTextStream(stderr) << PQerrorMessage(c) << '\n';
    std::exit(1);
}

PGresult *checked(PGconn *c, PGresult *r)
{
    const ExecStatusType status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        diePg(c);
    }
    return r;
}

// BEGIN, the counter and the lines as statements prepared once, COMMIT: one
// round trip each.
int bareLibpqWorker(const db::Location &loc, int count, int lines)
{
    const QByteArray host = loc.host.toUtf8(), port = QByteArray::number(loc.port),
                     name = loc.database.toUtf8(), user = loc.user.toUtf8();
    const char *keys[] = {"host", "port", "dbname", user.isEmpty() ? nullptr : "user", nullptr};
    const char *values[]
        = {host.constData(), port.constData(), name.constData(), user.constData(), nullptr};
    PGconn *c = PQconnectdbParams(keys, values, 0);
    if (PQstatus(c) != CONNECTION_OK) {
        diePg(c);
    }
    PQclear(checked(c, PQprepare(c, "take", kTakePostgres, 0, nullptr)));
    PQclear(checked(c, PQprepare(c, "line", kLinePostgres, 3, nullptr)));
    QTextStream out(stdout);
    for (int i = 0; i < count; ++i) {
        PQclear(checked(c, PQexec(c, "BEGIN")));
        PGresult *taken = checked(c, PQexecPrepared(c, "take", 0, nullptr, nullptr, nullptr, 0));
        const qint64 n = QByteArray(PQgetvalue(taken, 0, 0)).toLongLong() - 1;
        PQclear(taken);
        const QByteArray slip = QByteArray::number(n);
        for (int l = 1; l <= lines; ++l) {
            const QByteArray number = QByteArray::number(l);
            const char *args[] = {slip.constData(), number.constData(), "125.5000"};
            PQclear(checked(c, PQexecPrepared(c, "line", 3, args, nullptr, nullptr, 0)));
        }
        PQclear(checked(c, PQexec(c, "COMMIT")));
        out << n << '\n';
    }
    PQfinish(c);
    return 0;
}

int bareWorker(const QString &location, int count, int lines)
{
    const db::Location loc = db::Location::parse(location);
    return loc.engine == db::Engine::Sqlite ? bareSqliteWorker(loc.folder, count, lines)
                                            : bareLibpqWorker(loc, count, lines);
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
        std::vector<std::unique_ptr<QProcess>> workers;
        state.ResumeTiming();
        for (int i = 0; i < kProcesses; ++i) {
            workers.push_back(std::make_unique<QProcess>());
            const QStringList args{
                database.location, QString::number(kEach), QString::number(lines)};
            if (design == kLayer) {
                workers.back()->start(qEnvironmentVariable("RIS_BENCH_SLIP_WORKER",
                                                           QString::fromUtf8(SLIP_WORKER_PATH)),
                                      args);
            } else {
                workers.back()->start(
                    QCoreApplication::applicationFilePath(),
                    QStringList{design == kFormer ? u"--former-worker"_s : u"--bare-worker"_s}
                        + args);
            }
        }
        for (auto &w : workers) {
            w->waitForFinished(600000);
            if (w->exitCode() != 0) {
                state.SkipWithError(w->readAllStandardError().constData());
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kProcesses * kEach);
    state.SetLabel(QStringLiteral("%1 %2, %3 lines a save")
                       .arg(engine == kSqlite ? u"embedded folder"_s : u"PostgreSQL"_s,
                            design == kLayer    ? u"layer"_s
                            : design == kFormer ? u"former design"_s
                            : engine == kSqlite ? u"sqlite3 C API"_s
                                                : u"libpq"_s)
                       .arg(lines)
                       .toStdString());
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
        return bareWorker(args[2], args[3].toInt(), args[4].toInt());
    }
    return std::nullopt;
}

} // namespace

const bench::Program bench::thisProgram{.start = startWorker};
