// The professional-fee status window: a month's census of 10,000 X-ray exams
// that carry a doctor's fee, from SEARCH to the filled list (the procedure's
// read of the section's requests and both bills, and the list's rows), on the
// demo database. The target is under 500 ms.
//
//   QT_QPA_PLATFORM=offscreen bench_professional_fees
#include "accounts/frmPFStat.h"
#include "database/procedures/RegisterProcedures.h"
#include "platform/db/Connection.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/Views.h"
#include "state/CurrentSection.h"
#include "support/BenchMain.h"
#include "support/DemoWorkstation.h"

#include <QPushButton>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kExams = 10000;
const QDate kFirstDay(2025, 6, 1);
const QDate kLastDay(2025, 6, 30);

// The demo hospital with the clerk at X-ray and a month of 10,000 out-patient
// X-ray exams, each with its charge and a reader's fee on its slip, every
// fifth fee paid by a manual bill.
db::Connection &demo()
{
    db::Connection &c = bench::demoHospital();
    bench::clerkAtXRay(c);
    static const bool once = [&c] {
        const QDateTime start(kFirstDay, QTime(7, 0));
        QList<QVariantList> requests;
        QList<QVariantList> charges;
        QList<QVariantList> bills;
        for (int i = 0; i < kExams; ++i) {
            const QDateTime when = start.addSecs(qint64(i) * 29 * 24 * 3600 / kExams);
            const QString idNum = u"PF%1B"_s.arg(i % 2000, 5, 10, QLatin1Char('0'));
            const QString slip = u"PFS%1"_s.arg(i, 6, 10, QLatin1Char('0'));
            const QString doctor = i % 2 == 0 ? u"D1001"_s : u"D1002"_s;
            requests.append({u"PFR%1"_s.arg(i, 6, 10, QLatin1Char('0')),
                             idNum,
                             u"PATIENT%1"_s.arg(i % 2000),
                             u"BENCH"_s,
                             u"XR001"_s,
                             u"CHEST PA"_s,
                             slip,
                             when});
            charges.append(
                {idNum, u"XR"_s, u"XR"_s, u"E"_s, u"XR001"_s, QVariant(), u"450"_s, slip, when});
            charges.append({idNum, u"MD"_s, u"MD"_s, u"D"_s, doctor, doctor, u"300"_s, slip, when});
            if (i % 5 == 0) {
                bills.append({idNum, doctor, u"PFOR%1"_s.arg(i), when, when.addDays(1)});
            }
        }
        db::Transaction tx(c);
        c.executeEach(u"INSERT INTO radiology.tbXRRequest (RequestNum, RevenueID, PatientType,"
                      u" HospNum, IdNum, LastName, FirstName, ItemID, Description, LineDepartment,"
                      u" Quantity, Amount, RefNum, TransDate) VALUES (?, 'XR', 'O', 'H1', ?, ?, ?,"
                      u" ?, ?, 'XR', 1, 450, ?, ?)"_s,
                      requests);
        c.executeEach(u"INSERT INTO billing.tbBillOPDailyOut (IDNum, HospNum, RevenueID,"
                      u" LineDepartment, ChargeKind, ItemID, DoctorID, Quantity, Amount, RefNum,"
                      u" TransDate, UserID) VALUES (?, 'H1', ?, ?, ?, ?, ?, 1, ?, ?, ?, '1001')"_s,
                      charges);
        c.executeEach(u"INSERT INTO radiology.tbRadManualBill (IDNum, ItemID, RefNum, Amount,"
                      u" TransDate, DateSettled, UserID) VALUES (?, ?, ?, 300, ?, ?, '1001')"_s,
                      bills);
        tx.commit();
        return true;
    }();
    (void)once;
    return c;
}

// From SEARCH to the census list holding the month's rows.
void BM_CensusOfAMonth(benchmark::State &state)
{
    demo();
    frmPFStat w;
    w.load();
    w.dtStart->setValue(QDateTime(kFirstDay, QTime(0, 0)));
    w.dtEnd->setValue(QDateTime(kLastDay, QTime(0, 0)));
    for (auto _ : state) {
        w.cmdSearch->click();
    }
    state.counters["rows"] = double(w.lvwRequest->ItemCount());
}

BENCHMARK(BM_CensusOfAMonth)->Unit(benchmark::kMillisecond);

} // namespace

const bench::Program bench::thisProgram{.application = bench::Application::Widgets,
                                        .setUp = database::registerProcedures};
