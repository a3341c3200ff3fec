// The late-charge road on the demo hospital with 100,000 billed patients: the
// billed-patient search by a last-name prefix, and an exam code on a line of
// the late-charge window resolved and priced.
//
//   bench_receivables [--benchmark_filter=...]
#include "database/generate/BulkLoad.h"
#include "database/procedures/RegisterProcedures.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/receivables/ReceivableData.h"
#include "requests/receivables/frmReceivableEntry.h"
#include "support/BenchMain.h"
#include "support/DemoWorkstation.h"
#include "worklist/WorklistData.h"

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// The demo hospital with 100,000 more patients, each with a billed visit; the
// last names run through 2,000 families, so a family's prefix finds about 50.
db::Connection &billedHospital()
{
    static db::Connection &c = []() -> db::Connection & {
        db::Connection &demo = bench::demoHospital();
        database::BulkLoad load(demo, {u"patient_data.tbMaster"_s, u"patient_data.tbOutPatient"_s});
        const QDateTime billed(QDate(2026, 2, 6), QTime(9, 0));
        for (int i = 0; i < 100000; ++i) {
            const QString hospNum = u"B"_s + QString::number(i).rightJustified(6, u'0');
            const QString family = u"FAMILY"_s + QString::number(i % 2000).rightJustified(4, u'0');
            demo.execute(u"INSERT INTO patient_data.tbMaster (HospNum, LastName, FirstName)"
                         u" VALUES (?, ?, ?)"_s,
                         {hospNum, family, QString(u"Member"_s + QString::number(i))});
            demo.execute(u"INSERT INTO patient_data.tbOutPatient (IDNum, HospNum, AccountNum,"
                         u" BillingDate) VALUES (?, ?, ?, ?)"_s,
                         {QString(hospNum + u"B"_s), hospNum, hospNum, billed});
        }
        load.finish();
        bench::clerkAtXRay(demo);
        return demo;
    }();
    return c;
}

void BM_BilledPatientsByNamePrefix(benchmark::State &state)
{
    db::Connection &c = billedHospital();
    qsizetype found = 0;
    for (auto _ : state) {
        found = receivables::billedPatients(c, u"FAMILY1234"_s).size();
    }
    state.counters["rows"] = double(found);
}

// One exam code on the first line of the late-charge window of a billed
// visit: the search, the classes, the rate rules, the line's cells.
void BM_LateChargeExamCode(benchmark::State &state)
{
    namespace col = chargeentry::col;
    billedHospital();
    frmReceivableEntry w;
    w.load();
    w.txtOPDNo->setText(u"26020005B"_s);
    w.txtAdmNo->setText(u"26020005B"_s);
    w.RateClass = u"A"_s;
    auto &g = w.chargeGrid();
    for (auto _ : state) {
        g.setCell(1, col::Department, u"XR"_s);
        g.setCell(1, col::Code, QString());
        w.grdTable->setRow(1);
        w.grdTable->setCol(col::Code);
        gRowDeptCode = u"XR"_s;
        QString code = u"XR002"_s;
        if (!w.SelectExam(code)) {
            state.SkipWithError("the exam was not priced");
            break;
        }
    }
    state.counters["price"] = g.number(1, col::Price);
    w.unload();
}

BENCHMARK(BM_BilledPatientsByNamePrefix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LateChargeExamCode)->Unit(benchmark::kMillisecond);

} // namespace

const bench::Program bench::thisProgram{.application = bench::Application::Widgets,
                                        .setUp = database::registerProcedures};
