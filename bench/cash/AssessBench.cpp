// The cash assessment window on the demo database: opening it (construction and
// its load), an exam code on a line priced by the assessment rules, and the save
// of a ten-line assessment in its one transaction.
//
//   bench_cash [--benchmark_filter=...]
#include "database/procedures/RegisterProcedures.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "requests/cash/CashAssessmentWriter.h"
#include "requests/cash/frmAssess.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "state/Globals.h"
#include "support/BenchMain.h"
#include "support/DemoWorkstation.h"
#include "worklist/WorklistData.h"

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

db::Connection &demoDatabase()
{
    db::Connection &c = bench::demoHospital();
    bench::clerkAtXRay(c);
    return c;
}

// From the main window's button to the loaded window.
void BM_OpenAssessment(benchmark::State &state)
{
    demoDatabase();
    for (auto _ : state) {
        frmAssess w;
        w.load();
        benchmark::DoNotOptimize(w.grdTable->Rows());
        w.unload();
    }
}

// One exam code of the section for an out-patient: the search, the rate, the
// open quantity, the reader's fee and the line's columns.
void BM_AssessExamCode(benchmark::State &state)
{
    namespace col = chargeentry::col;
    demoDatabase();
    frmAssess w;
    w.load();
    w.txtSname->setText(u"MENDOZA"_s);
    w.cmdFind_Click();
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
    w.txtSname->setText(QString());
    w.unload();
}

// Save of an out-patient's assessment of ten lines: exams of three sections, two
// of them read with the reader's fee, films, a syringe and a physician's fee.
// The number is taken from the shared counter; the lines, the doctor lines of
// the readers and the audit row are written in the one transaction.
void BM_SaveAssessment10Lines(benchmark::State &state)
{
    db::Connection &c = demoDatabase();
    cash::AssessmentRequest request;
    request.patientName = u"Mendoza, Liza "_s;
    request.idNum = u"26030001B"_s;
    request.hospNum = u"100002"_s;
    request.doctorCode = u"D2001"_s;
    request.doctorName = u"DR. Garcia,Jose Luna"_s;
    request.reason = u"Cough"_s;
    request.history = u"Smoker"_s;
    request.remarks = u"Bring old films"_s;
    const struct
    {
        const char16_t *department, *code, *quantity;
        double amount;
        const char16_t *reader, *readerFee;
    } lines[] = {
        {u"XR", u"XR001", u"1", 450, u"D1001", u"90"},
        {u"XR", u"XR002", u"1", 600, u"D1001", u"90"},
        {u"XR", u"XR003", u"1", 500, u"0", u"0"},
        {u"CT", u"CT001", u"1", 4500, u"0", u"0"},
        {u"US", u"US001", u"1", 2200, u"0", u"0"},
        {u"US", u"US002", u"1", 1200, u"0", u"0"},
        {u"XS", u"FLM1417", u"2", 170, u"0", u"0"},
        {u"XS", u"FLM1014", u"1", 60, u"0", u"0"},
        {u"XS", u"SYR010", u"1", 15, u"0", u"0"},
        {u"RD", u"D2001", u"1", 500, u"0", u"0"},
    };
    QList<cash::AssessmentItem> items;
    for (const auto &l : lines) {
        cash::AssessmentItem item;
        item.department = QString::fromUtf16(l.department);
        item.code = QString::fromUtf16(l.code);
        item.quantity = QString::fromUtf16(l.quantity);
        item.amount = l.amount;
        item.filmCounts[0] = item.department == u"XR" ? u"1"_s : QString();
        item.reader = QString::fromUtf16(l.reader);
        item.readerFee = QString::fromUtf16(l.readerFee);
        items.append(item);
    }
    QString number;
    for (auto _ : state) {
        number = cash::CashAssessmentWriter(c).write(request, items);
    }
    const qint64 written
        = c.scalar(u"SELECT COUNT(*) FROM billing.tbCashAssessment WHERE RefNum = ?"_s, {number})
              .toInt();
    state.counters["lines"] = double(written);
}

BENCHMARK(BM_OpenAssessment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssessExamCode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAssessment10Lines)->Unit(benchmark::kMillisecond);

} // namespace

const bench::Program bench::thisProgram{.application = bench::Application::Widgets,
                                        .setUp = database::registerProcedures};
