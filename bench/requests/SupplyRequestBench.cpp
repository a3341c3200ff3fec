// The pharmacy request window on the demo database: an item code typed into the
// grid and resolved with its stock at the pharmacy (the item and its stock
// row, the two look-backs at earlier requests of the admission, the line's
// cells), and Save of twenty complete lines into the wards' log book in its one
// transaction.
//
//   bench_supply_request [--benchmark_filter=...]
#include "database/procedures/RegisterProcedures.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "requests/ward/frmPHEntry.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "support/BenchMain.h"
#include "support/DemoWorkstation.h"

#include <QPushButton>

#include <benchmark/benchmark.h>
#include <memory>

using namespace Qt::StringLiterals;
using namespace supplygrid;

namespace {

constexpr int kLines = 20;

// The confined-patient list answered with the demo's first admission, as the
// clerk picks it.
class FirstAdmission : public components::clsRadioSearch
{
public:
    void Initialize_Classes() override {}
    bool PatientListing(const QString &, int, bool) override
    {
        Inpatient.Idnumber = u"2603000001"_s;
        Inpatient.HospitalNumber = u"100001"_s;
        Inpatient.LastName = u"DELA CRUZ"_s;
        Inpatient.FirstName = u"JUAN"_s;
        Inpatient.RoomID = u"201"_s;
        return true;
    }
    bool SearchListing(const QString &, int, bool) override { return false; }
    bool FileNumFound(const QString &) override { return false; }
};

QString itemCode(int i)
{
    return u"590%1"_s.arg(i, 2, 10, QLatin1Char('0'));
}

// The demo hospital with the clerk at X-ray, the components the window uses,
// and twenty stocked drugs of the benchmark's own (a request takes each item
// once; the demo has three).
void demo()
{
    db::Connection &c = bench::demoHospital();
    bench::clerkAtXRay(c);
    gLoginID = false;
    static const bool once = [&c] {
        db::Transaction tx(c);
        for (int i = 0; i < kLines; ++i) {
            c.execute(u"INSERT INTO inventory.tbInvMaster (ItemID, ItemName, InventoryCode,"
                      u" UnitPrice, SellingPriceIn, SellingPriceOut, Inactive)"
                      u" VALUES (?, ?, 'PH', 10, 12.5, 11, '0')"_s,
                      {itemCode(i), u"BENCH DRUG %1"_s.arg(i)});
            c.execute(u"INSERT INTO inventory.tbinvent (ItemID, LocationID, OnHand)"
                      u" VALUES (?, '20', 1000000)"_s,
                      {itemCode(i)});
        }
        tx.commit();
        return true;
    }();
    (void)once;
    const auto connection = [&c]() -> db::Connection & { return c; };
    gDrugInfo = components::CreateObject<components::clsDrug>(u"PrjPestleDll.clsDrug"_s);
    gDrugInfo->InitConnect(connection);
    gListDrugs = components::CreateObject<components::clsListDrugs>(u"prjPillrow.clsListDrugs"_s);
    gListDrugs->InitConnection(connection);
    gPatientMasterLib
        = components::CreateObject<components::clsPatientSearch>(u"Caddow.clsPatientSearch"_s);
    gPatientMasterLib->InitConnection(QString(), connection);
    gDirodovSearch = std::make_unique<FirstAdmission>();
}

void enter(frmPHEntry &w, const QString &text)
{
    w.txtEntry->setText(text);
    int key = forms::vbKeyReturn;
    w.txtEntry_KeyDown(key, 0);
}

void pickPatient(frmPHEntry &w)
{
    int key = forms::vbKeyReturn;
    w.txtPname_KeyDown(key, 0);
}

// Enter on a typed item code: the line's code, name, price and flag filled.
void BM_ItemCode(benchmark::State &state)
{
    demo();
    frmPHEntry w;
    w.load();
    pickPatient(w);
    for (auto _ : state) {
        w.mshflexEntry->setRow(1);
        w.mshflexEntry->setCol(kCode);
        enter(w, u"51001"_s);
        if (w.mshflexEntry->TextMatrix(1, kCode) != u"51001"_s) {
            state.SkipWithError("the item code was not resolved");
            break;
        }
    }
    w.unload();
}

// Save of twenty complete lines (code, dosage, quantity confirmed): the
// admission's doctor, the server's time, the twenty log-book lines and the
// trail in one transaction, and the window closing. The entry is not timed.
void BM_Save20Lines(benchmark::State &state)
{
    demo();
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<frmPHEntry>();
        w->load();
        pickPatient(*w);
        for (int i = 0; i < kLines; ++i) {
            enter(*w, itemCode(i));
            enter(*w, u"TID"_s);
            enter(*w, u"2"_s);
            enter(*w, QString());
        }
        if (w->mshflexEntry->Rows() != kLines + 2) {
            state.SkipWithError("the twenty lines were not entered");
            break;
        }
        state.ResumeTiming();
        w->cmdMedOption(0).click();
        state.PauseTiming();
        if (w->isLoaded()) {
            state.SkipWithError("the save did not close the window");
            break;
        }
        w.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_ItemCode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save20Lines)->Unit(benchmark::kMillisecond);

} // namespace

const bench::Program bench::thisProgram{.application = bench::Application::Widgets,
                                        .setUp = database::registerProcedures};
