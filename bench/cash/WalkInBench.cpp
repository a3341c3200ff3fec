// The walk-in master on the demo database grown to 100,000 walk-ins: a search
// of the master file by last name, and the registration of a walk-in (counter,
// master row and audit row in one transaction).
//
//   bench_walkin [--benchmark_filter=...]
#include "database/procedures/RegisterProcedures.h"
#include "platform/db/Connection.h"
#include "requests/cash/WalkInData.h"
#include "support/BenchMain.h"
#include "support/DemoWorkstation.h"

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kWalkIns = 100000;
constexpr int kSurnames = 2000;

// The demo hospital with kWalkIns walk-ins spread over kSurnames last names.
db::Connection &walkInMaster()
{
    static db::Connection *made = [] {
        db::Connection &c = bench::demoHospital();
        bench::clerkAtXRay(c);
        QList<QVariantList> rows;
        rows.reserve(kWalkIns);
        for (int i = 0; i < kWalkIns; ++i) {
            const QString hospNum = u"W"_s + QString::number(i + 1);
            const QString last = u"SURNAME"_s + QString::number(i % kSurnames);
            const QString first = u"GIVEN"_s + QString::number(i);
            rows.append(QVariantList{
                hospNum, last, first, QDate(1950 + i % 60, 1 + i % 12, 1 + i % 28).startOfDay()});
        }
        db::Transaction tx(c);
        c.executeEach(u"INSERT INTO patient_data.tbCashPatient (HospNum, LastName, FirstName,"
                      u" BirthDate, Sex, CivilStatusId) VALUES (?, ?, ?, ?, 'F', '1')"_s,
                      rows);
        tx.commit();
        return &c;
    }();
    return *made;
}

// The master file's search of one last name (50 walk-ins).
void BM_ListWalkInByLastName(benchmark::State &state)
{
    db::Connection &c = walkInMaster();
    qsizetype found = 0;
    for (auto _ : state) {
        found = c.call(u"PATIENT_DATA..spGlobal_ListWalkIn"_s, {u"0"_s, u"SURNAME1234"_s}).size();
    }
    state.counters["rows"] = double(found);
}

// One registration: the next walk-in number past the master's, the row and the
// audit row.
void BM_RegisterWalkIn(benchmark::State &state)
{
    db::Connection &c = walkInMaster();
    cash::NewWalkIn w;
    w.lastName = u"BENCH"_s;
    w.firstName = u"WALKIN"_s;
    w.birthDate = QDate(1990, 5, 6);
    w.civilStatus = u"1"_s;
    w.age = u"35"_s;
    w.sex = u"M"_s;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cash::registerWalkIn(c, w, u"1001"_s, u"XRAY"_s));
    }
}

BENCHMARK(BM_ListWalkInByLastName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterWalkIn)->Unit(benchmark::kMillisecond);

} // namespace

const bench::Program bench::thisProgram{.application = bench::Application::Widgets,
                                        .setUp = database::registerProcedures};
