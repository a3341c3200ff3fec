// Reading 100,000 rows through the connection layer against raw QSqlQuery on the
// same embedded database.
#include "platform/db/Connection.h"
#include "support/BenchMain.h"

#include <QSqlQuery>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// Rows filled into the table and rows reported per iteration; the two agree only while kSelect
// returns the whole table. Ids run from 0 to 99,999, so the bound value -1 in "id > ?" lets every
// row through, where 0 would drop the first.
constexpr int kRows = 100000;
const QString kSelect = u"SELECT id, name, amount, taken FROM radiology.tbBench WHERE id > ?"_s;

// Built on the first call and shared by the three benchmarks, which only read it. Each calls it
// ahead of its timing loop, so the fill is not measured.
db::Connection &benchDb()
{
    static std::unique_ptr<db::Connection> c = [] {
        auto conn = db::Connection::openInMemory();
        conn->execute(u"CREATE TABLE radiology.tbBench (id INTEGER, name VARCHAR(40),"
                      u" amount NUMERIC(19,4), taken TIMESTAMP)"_s);
        db::Transaction tx(*conn);
        const QDateTime start(QDate(2026, 1, 1), QTime(8, 0));
        for (int i = 0; i < kRows; ++i) {
            // Row 4, for example, is "Patient 4" with amount 5.0, taken at 08:00:04.
            conn->execute(
                u"INSERT INTO radiology.tbBench VALUES (?, ?, ?, ?)"_s,
                {i, QString(u"Patient "_s + QString::number(i)), i * 1.25, start.addSecs(i)});
        }
        tx.commit();
        return conn;
    }();
    return *c;
}

// Takes the result as one collection, then walks it, looking fields up by name.
void BM_LayerSelect(benchmark::State &state)
{
    auto &c = benchDb();
    for (auto _ : state) {
        double sum = 0;
        qsizetype chars = 0;
        const auto rows = c.select(kSelect, {-1});
        for (const auto &r : rows) {
            sum += r[u"amount"_s].toDouble();
            chars += r[u"name"_s].toText().size();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Steps through the same result with a cursor, one row at a time.
void BM_LayerCursor(benchmark::State &state)
{
    auto &c = benchDb();
    for (auto _ : state) {
        double sum = 0;
        qsizetype chars = 0;
        auto cur = c.query(kSelect, {-1});
        while (cur.next()) {
            sum += cur[u"amount"_s].toDouble();
            chars += cur[u"name"_s].toText().size();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_RawQuery(benchmark::State &state)
{
    auto &c = benchDb();
    for (auto _ : state) {
        double sum = 0;
        qsizetype chars = 0;
        // Made anew each iteration, so preparing the statement is part of the measured time.
        QSqlQuery q(c.handle());
        // Has to come before the query is executed; it spares Qt caching rows already passed.
        q.setForwardOnly(true);
        q.prepare(kSelect);
        q.addBindValue(-1);
        q.exec();
        // Every field is read, as a caller that keeps the rows does.
        while (q.next()) {
            // Positions follow the column order of kSelect; reordering it there would break these
            // reads.
            const QVariant id = q.value(0);
            const QVariant name = q.value(1);
            const QVariant amount = q.value(2);
            const QVariant taken = q.value(3);
            benchmark::DoNotOptimize(id);
            benchmark::DoNotOptimize(taken);
            sum += amount.toDouble();
            chars += name.toString().size();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_RawQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerCursor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerSelect)->Unit(benchmark::kMillisecond);

} // namespace

const bench::Program bench::thisProgram{};
