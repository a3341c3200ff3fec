// The late-charge road on the demo hospital with 100,000 billed patients: the
// billed-patient search by a last-name prefix, an exam code on a line of the
// late-charge window resolved and priced, and a save of twenty lines.
//
//   bench_receivables [--benchmark_filter=...]
#include "database/generate/BulkLoad.h"
#include "database/procedures/RegisterProcedures.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/receivables/ReceivableData.h"
#include "requests/receivables/frmReceivableEntry.h"
#include "state/AppDb.h"
#include "state/HelperObjects.h"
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

// The save's own message answered at once, as the clerk's OK would.
class AnswerOk : public forms::PromptService
{
public:
    int message(const forms::Prompt &p) override { return forms::defaultAnswer(p); }
    std::optional<QString> input(const forms::Prompt &) override { return std::nullopt; }
};

// Twenty lines of a billed visit saved under one slip in one transaction:
// fourteen exams, three radiologist's fees and three films from stock.
// Target: under 100 ms a save on the embedded database.
void BM_SaveTwentyLines(benchmark::State &state)
{
    namespace col = chargeentry::col;
    billedHospital();
    AnswerOk ok;
    forms::PromptService *previous = forms::setPromptService(&ok);
    // The stock card of the films: the supplies component on the program's
    // connection.
    gDrugInfo = components::CreateObject<components::clsDrug>(u"PrjPestleDll.clsDrug"_s);
    gDrugInfo->InitConnect([]() -> db::Connection & { return appDb(); });
    frmReceivableEntry w;
    w.load();
    w.txtOPDNo->setText(u"26020005B"_s);
    w.txtAdmNo->setText(u"26020005B"_s);
    w.txtHospNo->setText(u"100002"_s);
    w.txtDoctorID->setText(u"D2002"_s);
    w.txtDoctor->setText(u"Cruz, Ana"_s);
    w.grdTable->setRows(21);
    const auto line = [&](int row, const QList<std::pair<int, QString>> &cells) {
        for (const auto &[c, text] : cells) {
            w.grdTable->setTextMatrix(row, c, text);
        }
    };
    const QString exams[] = {u"XR001"_s, u"XR002"_s, u"XR003"_s};
    for (int row = 1; row <= 14; ++row) {
        line(row,
             {{col::Department, u"XR"_s},
              {col::Code, exams[(row - 1) % 3]},
              {col::Exam, u"EXAM"_s},
              {col::Quantity, u"1"_s},
              {col::Amount, u"450.00"_s},
              {col::Classification, u"A"_s}});
    }
    for (int row = 15; row <= 17; ++row) {
        line(row,
             {{col::Department, u"RD"_s},
              {col::Code, u"D2001"_s},
              {col::Exam, u"PROF. FEE: DR. Garcia, Jose"_s},
              {col::Quantity, u"1"_s},
              {col::Amount, u"500.00"_s}});
    }
    for (int row = 18; row <= 20; ++row) {
        line(row,
             {{col::Department, u"XS"_s},
              {col::Code, u"FLM1417"_s},
              {col::Exam, u"X-RAY FILM 14X17"_s},
              {col::Quantity, u"2"_s},
              {col::Amount, u"170.00"_s},
              {col::LocationID, u"LXR"_s},
              {col::InventoryCode, u"CS"_s}});
    }
    for (auto _ : state) {
        QString slip;
        if (!w.SaveCharges(slip)) {
            state.SkipWithError("the save was refused");
            break;
        }
        benchmark::DoNotOptimize(slip);
    }
    w.unload();
    forms::setPromptService(previous);
}

BENCHMARK(BM_BilledPatientsByNamePrefix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LateChargeExamCode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveTwentyLines)->Unit(benchmark::kMillisecond);

} // namespace

const bench::Program bench::thisProgram{.application = bench::Application::Widgets,
                                        .setUp = database::registerProcedures};
