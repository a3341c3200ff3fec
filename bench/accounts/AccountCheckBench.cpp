// The account check and the fee documents it compares, over a generated
// month: the whole check of the books (every rule over every account), the
// professional-fee census of every section, the fee reports' lines and the
// fee lists of the accounts that were charged a fee.
//
//   risdb create LOCATION --demo
//   risdb generate LOCATION --requests 20000 --days 30
//   RIS_BENCH_LOCATION=LOCATION bench_account_check
//
// LOCATION is sqlite:/folder or postgresql://...: run it on both engines.
#include "data/FeeProviders.h"
#include "database/procedures/RegisterProcedures.h"
#include "platform/db/Connection.h"
#include "support/AccountCheck.h"
#include "support/BenchMain.h"
#include "support/GeneratedHospital.h"

#include <QTextStream>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// The month the generated requests end with.
std::pair<QDate, QDate> month(db::Connection &c)
{
    const QDate last = bench::newestRequestDay(c);
    return {last.addDays(-29), last};
}

void BM_AccountCheckOfTheMonth(benchmark::State &state)
{
    db::Connection &c = bench::generatedHospital();
    qsizetype findings = 0;
    for (auto _ : state) {
        const QList<accountcheck::Finding> found = accountcheck::check(c);
        findings = found.size();
        if (!found.isEmpty()) {
            QTextStream(stderr) << accountcheck::describe(found.mid(0, 5)) << '\n';
        }
    }
    state.counters["findings"] = double(findings);
}
BENCHMARK(BM_AccountCheckOfTheMonth)->Unit(benchmark::kSecond)->Iterations(1);

// The census of each section over the month, as the fee status window reads it.
void BM_FeeCensusOfTheMonth(benchmark::State &state)
{
    db::Connection &c = bench::generatedHospital();
    const auto [first, last] = month(c);
    const db::Rows sections = c.select(u"SELECT RevenueID FROM radiology.tbRadiologyRevenues"_s);
    qint64 rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const db::Row &s : sections) {
            rows += c.call(u"RADIOLOGY..Radio_SearchDailyCensusPF"_s,
                           {first, last, s[0].toText(), QString()})
                        .size();
        }
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_FeeCensusOfTheMonth)->Unit(benchmark::kMillisecond);

// The fee reports' lines of the month.
void BM_FeeLinesOfTheMonth(benchmark::State &state)
{
    db::Connection &c = bench::generatedHospital();
    const auto [first, last] = month(c);
    qsizetype rows = 0;
    for (auto _ : state) {
        rows = reportdata::feeLines(c, {first, last, {}, {}}).size();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_FeeLinesOfTheMonth)->Unit(benchmark::kMillisecond);

// The fee list of each of 200 accounts charged a fee in the month.
void BM_FeeListsOfAccounts(benchmark::State &state)
{
    db::Connection &c = bench::generatedHospital();
    QStringList accounts;
    for (const db::Row &r : c.select(u"SELECT DISTINCT TRIM(IDNum) FROM billing.tbBillOPDailyOut"
                                     u" WHERE ChargeKind = 'D' UNION SELECT DISTINCT TRIM(IDNum)"
                                     u" FROM billing.tbBillDailyBill WHERE ChargeKind = 'D'"
                                     u" ORDER BY 1 LIMIT 200"_s)) {
        accounts << r[0].toText();
    }
    qint64 rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const QString &idNum : std::as_const(accounts)) {
            rows += c.call(u"RADIOLOGY..Radio_SearchPFCharges"_s, {idNum}).size();
        }
    }
    state.counters["accounts"] = double(accounts.size());
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_FeeListsOfAccounts)->Unit(benchmark::kMillisecond);

} // namespace

const bench::Program bench::thisProgram{.start = bench::requireGeneratedHospital,
                                        .setUp = database::registerProcedures};
