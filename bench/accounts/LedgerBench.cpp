// The patient's ledger of the accounts area: View Ledger on an admission with
// 500 lines of the X-ray section on the demo database, from the click to the
// viewer showing its first page (the ledger procedure's rows, the template
// loaded and filled, the pages laid out), and the section's charges of an
// admission read on a hospital's history, the part of the procedure that grows
// with the bills.
//
//   QT_QPA_PLATFORM=offscreen bench_ledger
//   RIS_BENCH_LOCATION=sqlite:/tmp/ris-1m QT_QPA_PLATFORM=offscreen bench_ledger
//
// Without RIS_BENCH_LOCATION the read on the hospital's history is skipped.
// RIS_BENCH_REPORTS names the Reports folder (default: the source tree's).
#include "accounts/frmLedger.h"
#include "data/frmReport.h"
#include "database/procedures/RegisterProcedures.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "support/BenchMain.h"
#include "support/DemoWorkstation.h"
#include "support/GeneratedHospital.h"

#include <QApplication>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kLines = 500;
const char16_t kAdmission[] = u"2603000004";
const char16_t kHospNum[] = u"100006";

// The demo hospital with the clerk at X-ray and the admission's 500 lines: exam
// charges, every tenth one reversed since, and a payment for every fiftieth.
db::Connection &demo()
{
    db::Connection &c = bench::demoHospital();
    bench::clerkAtXRay(c);
    static const bool once = [&c] {
        const QString reports
            = qEnvironmentVariable("RIS_BENCH_REPORTS", QStringLiteral(RIS_PROGRAM_REPORTS));
        qputenv("RIS_REPORTS_DIR", reports.toUtf8());
        const QDateTime start(QDate(2026, 1, 2), QTime(8, 0));
        const QString admission = QString::fromUtf16(kAdmission);
        const QString hospNum = QString::fromUtf16(kHospNum);
        db::Transaction tx(c);
        for (int i = 0; i < kLines; ++i) {
            c.execute(u"INSERT INTO billing.tbBillDailyBill (IDNum, HospNum, RevenueID,"
                      u" LineDepartment, ChargeKind, ItemID, Quantity, Amount, RefNum, TransDate,"
                      u" UserID, AccountNum, RecordStatus) VALUES (?, ?, 'XR', 'XR', 'E', ?, 1,"
                      u" ?, ?, ?, '1001', ?, ?)"_s,
                      {admission,
                       hospNum,
                       u"XR00%1"_s.arg(i % 3 + 1),
                       450 + 50 * (i % 3),
                       u"LB%1"_s.arg(i, 4, 10, QLatin1Char('0')),
                       start.addSecs(1800 * i),
                       u"C0002"_s,
                       i % 10 == 9 ? QVariant(u"C"_s) : QVariant()});
            if (i % 50 == 49) {
                c.execute(u"INSERT INTO billing.tbBillPayment (IDNum, RevenueID, ORNumber, Amount,"
                          u" PaymentDate) VALUES (?, 'XR', ?, 5000, ?)"_s,
                          {admission, u"OR%1"_s.arg(i), start.addSecs(1800 * i + 600)});
            }
        }
        tx.commit();
        return true;
    }();
    (void)once;
    gSectionName = u"X-Ray Section"_s;
    return c;
}

// The viewers View Ledger left open, closed and freed.
void closeViewers()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *viewer = qobject_cast<frmReport *>(top)) {
            viewer->setAttribute(Qt::WA_DeleteOnClose, false);
            viewer->unload();
            delete viewer;
        }
    }
}

// From View Ledger to the viewer showing the ledger's first page.
void BM_ViewLedger500(benchmark::State &state)
{
    demo();
    for (auto _ : state) {
        frmLedger w;
        w.load();
        w.txtIDNum->setText(QString::fromUtf16(kAdmission));
        w.txtHospNum->setText(QString::fromUtf16(kHospNum));
        w.cmdView_Click();
        state.PauseTiming();
        closeViewers();
        state.ResumeTiming();
    }
    state.counters["rows"]
        = double(demo().scalar(u"SELECT COUNT(*) FROM radiology.tbRadioLedger"_s).toInt());
}

// The section's standing charges of the admission with the most X-ray lines on
// the hospital's history, on both bills: the read the ledger procedure makes.
void BM_ChargesOnHistory(benchmark::State &state)
{
    if (!bench::generatedHospitalNamed()) {
        state.SkipWithError("RIS_BENCH_LOCATION names no database");
        return;
    }
    db::Connection &c = bench::generatedHospital();
    static const QString admission
        = c.scalar(u"SELECT IDNum FROM billing.tbBillDailyBill WHERE RevenueID = 'XR'"
                   u" GROUP BY IDNum ORDER BY COUNT(*) DESC LIMIT 1"_s)
              .toText();
    qint64 rows = 0;
    for (auto _ : state) {
        rows = c.call(u"RADIOLOGY..spRadio_ChargesbyPatient"_s, {u"XR"_s, admission}).size();
    }
    state.counters["rows"] = double(rows);
}

BENCHMARK(BM_ViewLedger500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChargesOnHistory)->Unit(benchmark::kMillisecond);

} // namespace

const bench::Program bench::thisProgram{.application = bench::Application::Widgets,
                                        .setUp = database::registerProcedures};
