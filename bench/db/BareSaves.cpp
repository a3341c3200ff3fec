/*
 * Runs counter-and-lines saves straight on the sqlite3 C API or libpq, with the setup to race
 * several worker processes over one database. RaceDatabase makes the tables and a counter,
 * raceWorkers starts the processes and collects their failures, and bareSaveWorker picks the
 * engine from the location. Each worker asks its SaveLoop for leave with more(), makes one
 * transaction, then reports it with saved() or refused(). CountedSaves prints every number taken
 * and ends the process on a refusal; TimedSaves keeps going until its time is up and prints
 * totals.
 */
#include "BareSaves.h"

#include "platform/db/Connection.h"
#include "platform/db/FileLayer.h"
#include "platform/db/Location.h"
#include "support/BareLibpq.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <libpq-fe.h>
#include <memory>
#include <sqlite3.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace bench {

// The statements of a save as the layer sends them for the CT section.
const char *const kTakeSqlite
    = "UPDATE radiology.tbCTOpd SET CSlip = CAST(CAST(TRIM(CSlip) AS BIGINT) + 1 AS VARCHAR(20))"
      " WHERE CounterID = (SELECT MIN(CounterID) FROM radiology.tbCTOpd) AND TRIM(CSlip) <> ''"
      " AND TRIM(CSlip) NOT GLOB '*[^0-9]*' RETURNING CSlip AS counter";
// RETURNING gives the counter after the update, so a row holding 1000 comes back as 1001 and the
// worker subtracts 1 to get the number it took. A blank or non-numeric counter matches no row. The
// regular expression stands in for SQLite's GLOB test.
const char *const kTakePostgres
    = "UPDATE radiology.tbCTOpd SET CSlip = CAST(CAST(TRIM(CSlip) AS BIGINT) + 1 AS VARCHAR(20))"
      " WHERE CounterID = (SELECT MIN(CounterID) FROM radiology.tbCTOpd)"
      " AND TRIM(CSlip) ~ '^[0-9]+$' RETURNING CSlip AS counter";
const char *const kLineSqlite
    = "INSERT INTO billing.tbRaceLines (slip, line, amount) VALUES (?, ?, ?)";
const char *const kLinePostgres
    = "INSERT INTO billing.tbRaceLines (slip, line, amount) VALUES ($1, $2, $3)";

namespace {

[[noreturn]] void dieSqlite(sqlite3 *db)
{
    QTextStream(stderr) << sqlite3_errmsg(db) << '\n';
    std::exit(1);
}

// For statements that yield no row. The reset lets the same prepared statement run again in the
// next save.
void stepDone(sqlite3 *db, sqlite3_stmt *s)
{
    if (sqlite3_step(s) != SQLITE_DONE) {
        dieSqlite(db);
    }
    sqlite3_reset(s);
}

// A step of a save: false when another connection kept the lock past the wait
// (the save is then to be rolled back); any other failure ends the worker.
bool stepOfSave(sqlite3 *db, sqlite3_stmt *s, int expected)
{
    const int rc = sqlite3_step(s);
    if (rc == expected) {
        return true;
    }
    // Only a failed step is reset here. After success the row must stay readable, so the caller
    // reads it and resets the statement itself.
    sqlite3_reset(s);
    // The low byte is the primary result code, so extended codes such as SQLITE_BUSY_SNAPSHOT
    // count as busy too.
    if ((rc & 0xff) != SQLITE_BUSY) {
        dieSqlite(db);
    }
    return false;
}

// The main file with the ten files attached, each in rollback-journal mode with
// synchronous FULL, through the same file layer, as the layer opens them; BEGIN,
// the counter, the lines, COMMIT.
int bareSqliteWorker(const QString &folder, SaveLoop &loop, int lines)
{
    // Must precede the open, because a connection's VFS is fixed when its file is opened.
    db::detail::installFileLayer();
    sqlite3 *db = nullptr;
    const QDir dir(folder);
    if (sqlite3_open_v2(QFile::encodeName(dir.filePath(db::kMainFileName.toString())).constData(),
                        &db,
                        SQLITE_OPEN_READWRITE,
                        nullptr)
        != SQLITE_OK) {
        dieSqlite(db);
    }
    // A locked database is retried for up to 60 seconds before a step returns SQLITE_BUSY and the
    // save is refused.
    sqlite3_busy_timeout(db, 60000);
    for (const QString &name : db::databaseNames()) {
        // A schema name is an identifier and is joined into the text here, while the file name is
        // bound and needs no quoting.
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
    // Prepared only after the attaches, since the statements name tables in the radiology and
    // billing schemas and would not compile without them.
    sqlite3_stmt *begin = nullptr, *take = nullptr, *line = nullptr, *commit = nullptr;
    if (sqlite3_prepare_v2(db, "BEGIN", -1, &begin, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(db, kTakeSqlite, -1, &take, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(db, kLineSqlite, -1, &line, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr) != SQLITE_OK) {
        dieSqlite(db);
    }
    while (loop.more()) {
        // A plain BEGIN is deferred and takes no lock yet; the counter's UPDATE is the first to
        // ask for the write lock, so that is where workers queue.
        stepDone(db, begin);
        bool whole = stepOfSave(db, take, SQLITE_ROW);
        const qint64 n
            = whole ? QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(take, 0)))
                              .toLongLong()
                          - 1
                    : 0;
        // The number is copied out before this reset, which invalidates the column text. The reset
        // is needed before COMMIT, because SQLite refuses to commit while a writing statement is
        // still in progress.
        sqlite3_reset(take);
        for (int l = 1; whole && l <= lines; ++l) {
            sqlite3_bind_int64(line, 1, n);
            sqlite3_bind_int(line, 2, l);
            sqlite3_bind_text(line, 3, "125.5000", -1, SQLITE_STATIC);
            whole = stepOfSave(db, line, SQLITE_DONE);
            sqlite3_reset(line);
        }
        // After a refused counter or line, COMMIT is not tried, so a partial save is never
        // committed.
        whole = whole && stepOfSave(db, commit, SQLITE_DONE);
        sqlite3_reset(commit);
        if (whole) {
            loop.saved(n);
        } else {
            loop.refused(QString::fromUtf8(sqlite3_errmsg(db)));
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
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

// Hands back the same result, still owned by the caller, so that calls can be nested inside
// PQclear.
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
int bareLibpqWorker(const db::Location &loc, SaveLoop &loop, int lines)
{
    PGconn *c = connectLibpq(loc);
    if (PQstatus(c) != CONNECTION_OK) {
        diePg(c);
    }
    PQclear(checked(c, PQprepare(c, "take", kTakePostgres, 0, nullptr)));
    PQclear(checked(c, PQprepare(c, "line", kLinePostgres, 3, nullptr)));
    while (loop.more()) {
        PQclear(checked(c, PQexec(c, "BEGIN")));
        PGresult *taken = checked(c, PQexecPrepared(c, "take", 0, nullptr, nullptr, nullptr, 0));
        // PQgetvalue points into the result, so the number is parsed before PQclear frees it.
        const qint64 n = QByteArray(PQgetvalue(taken, 0, 0)).toLongLong() - 1;
        PQclear(taken);
        const QByteArray slip = QByteArray::number(n);
        for (int l = 1; l <= lines; ++l) {
            const QByteArray number = QByteArray::number(l);
            const char *args[] = {slip.constData(), number.constData(), "125.5000"};
            PQclear(checked(c, PQexecPrepared(c, "line", 3, args, nullptr, nullptr, 0)));
        }
        PQclear(checked(c, PQexec(c, "COMMIT")));
        loop.saved(n);
    }
    PQfinish(c);
    return 0;
}

} // namespace

CountedSaves::CountedSaves(int count)
    : m_left(count)
{}

bool CountedSaves::more()
{
    // Tests before decrementing: a count of 3 allows three saves and refuses the fourth.
    return m_left-- > 0;
}

void CountedSaves::saved(qint64 n)
{
    QTextStream(stdout) << n << '\n';
}

void CountedSaves::refused(const QString &what)
{
    QTextStream(stderr) << what << '\n';
    std::exit(1);
}

TimedSaves::TimedSaves(qint64 runMs)
    : m_runMs(runMs)
{
    m_run.start();
}

// The totals go out when the loop is destroyed: saves, longest save in milliseconds, refusals, on
// one line.
TimedSaves::~TimedSaves()
{
    QTextStream(stdout) << m_saves << ' ' << m_longestMs << ' ' << m_refused << '\n';
}

// Restarts the save's clock on each call, so it must be called right before a save. The run's
// limit is checked only here, and a save already begun is finished even past it.
bool TimedSaves::more()
{
    m_save.start();
    return !m_run.hasExpired(m_runMs);
}

qint64 TimedSaves::ended()
{
    const qint64 took = m_save.elapsed();
    m_longestMs = std::max(m_longestMs, took);
    return took;
}

void TimedSaves::saved(qint64)
{
    ended();
    ++m_saves;
}

// A refused save also counts towards the longest time, so a long wait for the lock shows in the
// figure.
void TimedSaves::refused(const QString &)
{
    ended();
    ++m_refused;
}

int bareSaveWorker(const QString &location, SaveLoop &loop, int lines)
{
    const db::Location loc = db::Location::parse(location);
    return loc.engine == db::Engine::Sqlite ? bareSqliteWorker(loc.folder, loop, lines)
                                            : bareLibpqWorker(loc, loop, lines);
}

int bareSaveWorker(const QString &location, int count, int lines)
{
    CountedSaves loop(count);
    return bareSaveWorker(location, loop, lines);
}

// All processes are started before the first is waited for, so that they overlap. The callback
// must start the process it is given; a non-zero exit code skips the benchmark with that worker's
// error output.
void raceWorkers(benchmark::State &state,
                 int processes,
                 const std::function<void(QProcess &)> &start)
{
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < processes; ++i) {
        workers.push_back(std::make_unique<QProcess>());
        start(*workers.back());
    }
    for (auto &w : workers) {
        w->waitForFinished(600000);
        if (w->exitCode() != 0) {
            state.SkipWithError(w->readAllStandardError().constData());
        }
    }
}

namespace {

QString withPath(const QString &location, const QString &database)
{
    QUrl url(location);
    url.setPath(u"/"_s + database);
    return url.toString();
}

} // namespace

RaceDatabase::RaceDatabase(bool postgres)
{
    std::unique_ptr<db::Connection> c;
    if (!postgres) {
        location = u"sqlite:"_s + dir.filePath(u"db"_s);
        c = db::Connection::create(location);
        if (qEnvironmentVariableIsSet("RIS_BENCH_KEEP")) {
            dir.setAutoRemove(false);
            QTextStream(stderr) << "kept: " << location << '\n';
        }
    } else {
        pgName = u"ris_saves_"_s + QUuid::createUuid().toString(QUuid::Id128).left(12);
        // CREATE DATABASE runs on a connection to the server's named database, since the new one
        // cannot be opened until it exists.
        db::Connection::open(qEnvironmentVariable("RIS_BENCH_PG"))
            ->execute(u"CREATE DATABASE "_s + pgName);
        location = withPath(qEnvironmentVariable("RIS_BENCH_PG"), pgName);
        c = db::Connection::open(location);
        c->execute(u"CREATE SCHEMA radiology"_s);
        c->execute(u"CREATE SCHEMA billing"_s);
    }
    c->execute(u"CREATE TABLE radiology.tbCTOpd (CounterID INTEGER, CSlip VARCHAR(20))"_s);
    // The first save takes 1000 and leaves 1001.
    c->execute(u"INSERT INTO radiology.tbCTOpd (CounterID, CSlip) VALUES (1, '1000')"_s);
    c->execute(u"CREATE TABLE billing.tbRaceLines (slip INTEGER, line INTEGER,"
               u" amount NUMERIC(19,4))"_s);
}

// Only the PostgreSQL side sets pgName, so a folder database skips this. FORCE ends sessions still
// connected, which would otherwise make the drop fail.
RaceDatabase::~RaceDatabase()
{
    if (!pgName.isEmpty()) {
        db::Connection::open(qEnvironmentVariable("RIS_BENCH_PG"))
            ->execute(u"DROP DATABASE IF EXISTS "_s + pgName + u" WITH (FORCE)"_s);
    }
}

bool raceCanRun(benchmark::State &state, bool postgres, bool otherLayer)
{
    if (postgres && qEnvironmentVariableIsEmpty("RIS_BENCH_PG")) {
        state.SkipWithError("RIS_BENCH_PG names no server");
        return false;
    }
    if (otherLayer && qEnvironmentVariableIsEmpty("RIS_BENCH_OTHER_LAYER")) {
        state.SkipWithError("RIS_BENCH_OTHER_LAYER names no other build");
        return false;
    }
    return true;
}

// The other build's layer wins over bare, and embedded matters only for a bare side.
QString raceSide(bool embedded, bool bare, bool otherLayer)
{
    return otherLayer ? u"other build's layer"_s
           : !bare    ? u"layer"_s
           : embedded ? u"sqlite3 C API"_s
                      : u"libpq"_s;
}

std::string raceLabel(bool embedded, const QString &side, int lines)
{
    return QStringLiteral("%1 %2, %3 lines a save")
        .arg(embedded ? u"embedded folder"_s : u"PostgreSQL"_s, side)
        .arg(lines)
        .toStdString();
}

} // namespace bench
