// The discharge windows on an embedded database of their own: opening the
// discharge-notices window over 200 notices, and the patient's ledger of an
// admission with 500 charges from the load of its template to the pages the
// report viewer shows.
//
//   QT_QPA_PLATFORM=offscreen bench_ward
//
// RIS_BENCH_REPORTS names the Reports folder (default: the source tree's).
#include "data/ReportRunner.h"
#include "database/Schema.h"
#include "database/procedures/RegisterProcedures.h"
#include "platform/db/Connection.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportViewer.h"
#include "requests/ward/WardData.h"
#include "requests/ward/frmDischargeNotice.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "support/BenchMain.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int kNotices = 200;
constexpr int kCharges = 500;

struct Bench
{
    QTemporaryDir folder;
    std::unique_ptr<db::Connection> c;
};

Bench &bench()
{
    static Bench *b = [] {
        auto *d = new Bench;
        d->c = db::Connection::create(u"sqlite:"_s + d->folder.path());
        database::upgradeSchema(*d->c);
        setAppDb(d->c.get());
        gRevenueID = u"XR"_s;
        const QDateTime start(QDate(2026, 3, 1), QTime(8, 0));
        db::Transaction tx(*d->c);
        for (int i = 0; i < kNotices; ++i) {
            const QString idNum = u"26030%1"_s.arg(i, 5, 10, QLatin1Char('0'));
            const QString hospNum = u"H%1"_s.arg(i);
            d->c->execute(u"INSERT INTO patient_data.tbMaster (HospNum, LastName, FirstName)"
                          u" VALUES (?, ?, 'Ana')"_s,
                          {hospNum, u"Patient%1"_s.arg(i)});
            d->c->execute(u"INSERT INTO patient_data.tbPatient (IDNum, HospNum, AccountNum,"
                          u" AdmDate, RoomID) VALUES (?, ?, ?, ?, '201')"_s,
                          {idNum, hospNum, hospNum, start});
            d->c->execute(u"INSERT INTO station.tbDischargeNotice (IdNum, RevenueID,"
                          u" DischargeNurse, NoticeDate) VALUES (?, 'XR', 'N001', ?)"_s,
                          {idNum, start.addSecs(60 * i)});
        }
        for (int i = 0; i < kCharges; ++i) {
            d->c->execute(u"INSERT INTO billing.tbBillDailyBill (IDNum, HospNum, RefNum,"
                          u" RevenueID, ItemID, Quantity, Amount, TransDate)"
                          u" VALUES ('2603000000', 'H0', ?, 'XR', 'XR001', 1, 450, ?)"_s,
                          {u"CS%1"_s.arg(i), start.addSecs(600 * i)});
        }
        tx.commit();
        const QString reports
            = qEnvironmentVariable("RIS_BENCH_REPORTS", QStringLiteral(RIS_PROGRAM_REPORTS));
        qputenv("RIS_REPORTS_DIR", reports.toUtf8());
        return d;
    }();
    return *b;
}

// The window from its construction to the filled list.
void BM_OpenDischargeNotices(benchmark::State &state)
{
    bench();
    for (auto _ : state) {
        frmDischargeNotice w;
        w.load();
        benchmark::DoNotOptimize(w.lvwRequest);
    }
}

// The ledger: heading values, the template loaded and filled, and its pages
// laid out in the viewer.
void BM_PatientLedger500(benchmark::State &state)
{
    Bench &b = bench();
    for (auto _ : state) {
        const auto heading = ward::ledgerHeading(*b.c, u"H0"_s, u"2603000000"_s);
        ModFunc::LoadReport(
            ModFunc::ReportPath(u"PatientLedger.rpt"_s),
            u"Radiology"_s,
            ward::ledgerValues(heading, u"2603000000"_s, u"Hospital"_s, u"Address"_s));
        reporting::ReportViewer viewer;
        viewer.setReportSource(gReport);
        viewer.viewReport();
        gReport.reset();
    }
}

BENCHMARK(BM_OpenDischargeNotices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PatientLedger500)->Unit(benchmark::kMillisecond);

} // namespace

const bench::Program bench::thisProgram{.application = bench::Application::Widgets,
                                        .setUp = database::registerProcedures};
