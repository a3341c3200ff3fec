// The saves of the slip races done through the bare engine libraries, for the
// benchmarks that set the connection layer beside them: the sqlite3 C API on the
// embedded database's files (rollback journals, synchronous FULL, through the
// layer's file layer, as the layer opens them), and libpq with its statements prepared once per
// connection.
#pragma once

#include <QString>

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

// A worker process: takes count numbers at the location, each in a transaction
// that also writes that many charge lines into billing.tbRaceLines; prints each
// number on its own line.
int bareSaveWorker(const QString &location, int count, int lines);

// One round of a race: `processes` worker processes, each begun by start(), all
// waited for; a worker that fails marks the benchmark with its error output.
void raceWorkers(benchmark::State &state,
                 int processes,
                 const std::function<void(QProcess &)> &start);

// The benchmark's label, e.g. "embedded folder layer, 10 lines a save".
std::string raceLabel(bool embedded, const QString &side, int lines);

} // namespace bench
