// The pending ward-requests board on an embedded database of its own: loading
// the list of a section with 500 pending requests (the procedure's rows bound
// to the list, the column widths and the colours), the whole window's opening
// besides. Target: under 100 ms a load.
//
//   QT_QPA_PLATFORM=offscreen bench_nursing_request
#include "database/Schema.h"
#include "database/procedures/RegisterProcedures.h"
#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "requests/ward/frmNursingRequest.h"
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

constexpr int kRequests = 500;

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
        gAutoLoadPendingRequests = false;
        const QDateTime start(QDate(2026, 3, 1), QTime(8, 0));
        db::Transaction tx(*d->c);
        for (int i = 0; i < kRequests; ++i) {
            // Half admitted, half out-patients; every third STAT, every fifth printed.
            const bool admitted = i % 2 == 0;
            const QString idNum = admitted ? u"26030%1"_s.arg(i, 5, 10, QLatin1Char('0'))
                                           : u"2603%1B"_s.arg(i, 5, 10, QLatin1Char('0'));
            const QString hospNum = u"H%1"_s.arg(i);
            d->c->execute(u"INSERT INTO patient_data.tbMaster (HospNum, LastName, FirstName,"
                          u" MiddleName, Sex, Age, CivilStatus) VALUES (?, ?, 'Ana', 'Go', 'F',"
                          u" '40', 'Single')"_s,
                          {hospNum, u"Patient%1"_s.arg(i)});
            if (admitted) {
                d->c->execute(u"INSERT INTO patient_data.tbPatient (IDNum, HospNum, AccountNum,"
                              u" AdmDate, RoomID) VALUES (?, ?, ?, ?, '201')"_s,
                              {idNum, hospNum, hospNum, start});
            }
            d->c->execute(
                u"INSERT INTO station.tbNurseCommunicationFile (RequestNum, IDNum, HospNum,"
                u" RevenueID, ItemID, Description, Quantity, StationID, Stat, Remarks,"
                u" RequestBy, RequestDate, RecordStatus)"
                u" VALUES (?, ?, ?, 'XR', 'XR001', 'CHEST PA', 1, 'W2', ?, 'Portable',"
                u" 'N001', ?, ?)"_s,
                {u"XR-%1"_s.arg(i),
                 idNum,
                 hospNum,
                 i % 3 == 0 ? u"Y"_s : u"N"_s,
                 start.addSecs(60 * i),
                 i % 5 == 0 ? QVariant(u"P"_s) : QVariant()});
        }
        tx.commit();
        return d;
    }();
    return *b;
}

// One load of the list on an open board.
void BM_LoadPendingRequests500(benchmark::State &state)
{
    bench();
    frmNursingRequest w;
    w.load();
    for (auto _ : state) {
        w.LoadPendingRequests();
        benchmark::DoNotOptimize(w.grdRequest->Rows());
    }
    w.unload();
}

BENCHMARK(BM_LoadPendingRequests500)->Unit(benchmark::kMillisecond);

} // namespace

const bench::Program bench::thisProgram{.application = bench::Application::Widgets,
                                        .setUp = database::registerProcedures};
