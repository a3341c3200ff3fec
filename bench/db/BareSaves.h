// The saves of the slip races done through the bare engine libraries, for the
// benchmarks that set the connection layer beside them: the sqlite3 C API on the
// embedded database's files (rollback journals, synchronous FULL, through the
// layer's file layer, as the layer opens them), and libpq with its statements prepared once per
// connection.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <string>

class QProcess;

namespace benchmark {
class State;
}

namespace bench {

// The statements of a save as the layer sends them for the CT section: the
// counter taken and returned, then each charge line.
extern const char *const kTakeSqlite;
extern const char *const kTakePostgres;
extern const char *const kLineSqlite;
extern const char *const kLinePostgres;

// How long a worker goes on saving, and what it tells of its saves.
class SaveLoop
{
public:
    virtual ~SaveLoop() = default;
    // Whether to make another save; its clock starts now.
    virtual bool more() = 0;
    // The save committed, having taken the number n.
    virtual void saved(qint64 n) = 0;
    // The save was refused a lock another worker held (what) and rolled back.
    virtual void refused(const QString &what) = 0;
};

// count saves, each number printed on its own line; a refusal ends the worker
// with its message.
class CountedSaves final : public SaveLoop
{
public:
    explicit CountedSaves(int count);
    bool more() override;
    void saved(qint64 n) override;
    void refused(const QString &what) override;

private:
    int m_left;
};

// Saves back to back for a time, then prints one line: the saves made, the
// longest any save took from its start to its commit (in milliseconds, its
// wait for the lock included) and the saves refused.
class TimedSaves final : public SaveLoop
{
public:
    explicit TimedSaves(qint64 runMs);
    ~TimedSaves() override;
    bool more() override;
    void saved(qint64 n) override;
    void refused(const QString &what) override;

private:
    qint64 ended();
    QElapsedTimer m_run;
    QElapsedTimer m_save;
    qint64 m_runMs;
    qint64 m_saves = 0;
    qint64 m_longestMs = 0;
    qint64 m_refused = 0;
};

// A worker process: saves at the location as the loop says, each save a number
// taken in a transaction that also writes that many charge lines into
// billing.tbRaceLines.
int bareSaveWorker(const QString &location, SaveLoop &loop, int lines);
// The same, count saves, each number printed on its own line.
int bareSaveWorker(const QString &location, int count, int lines);

// One round of a race: `processes` worker processes, each begun by start(), all
// waited for; a worker that fails marks the benchmark with its error output.
void raceWorkers(benchmark::State &state,
                 int processes,
                 const std::function<void(QProcess &)> &start);

// A new database of the races, removed at the end: the CT counter at 1000 and
// the lines table; an embedded folder, or with postgres a database of its own
// on the server RIS_BENCH_PG names. RIS_BENCH_KEEP=1 keeps an embedded one and
// prints its location.
struct RaceDatabase
{
    explicit RaceDatabase(bool postgres);
    ~RaceDatabase();
    RaceDatabase(const RaceDatabase &) = delete;
    RaceDatabase &operator=(const RaceDatabase &) = delete;

    QTemporaryDir dir;
    QString location;
    QString pgName;
};

// Whether a race can run here: false, the benchmark skipped saying why, when it
// is one on PostgreSQL and RIS_BENCH_PG names no server, or one of another
// build's layer and RIS_BENCH_OTHER_LAYER names none.
bool raceCanRun(benchmark::State &state, bool postgres, bool otherLayer);

// What runs the saves of a race: "layer", "other build's layer", or the bare
// library of the engine.
QString raceSide(bool embedded, bool bare, bool otherLayer);

// The benchmark's label, e.g. "embedded folder layer, 10 lines a save".
std::string raceLabel(bool embedded, const QString &side, int lines);

} // namespace bench
