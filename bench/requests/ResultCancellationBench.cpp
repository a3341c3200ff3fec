// The verified-result cancellation's Retrieve on a hospital's history: from the
// click to the filled details (the result by accession number, the doctor
// record, the patient), beside the result look-up alone.
//
//   RIS_BENCH_LOCATION=sqlite:/tmp/ris-1m QT_QPA_PLATFORM=offscreen bench_result_cancellation
//   RIS_BENCH_LOCATION=postgresql://... QT_QPA_PLATFORM=offscreen bench_result_cancellation
//
// The database is made once with `risdb create` and `risdb generate LOCATION
// --requests 1000000 --days 730`; the accession is the newest verified X-ray
// result the generator wrote.
#include "database/procedures/RegisterProcedures.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "requests/status/ResultCancellation.h"
#include "requests/status/frmRequestNumEntry.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "support/BenchMain.h"
#include "support/GeneratedHospital.h"

#include <QPushButton>

#include <benchmark/benchmark.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct Bench
{
    db::Connection *c = nullptr;
    std::unique_ptr<frmRequestNumEntry> w;
    QString accession;
    QString hospNum;
};

Bench &bench()
{
    static Bench *b = [] {
        auto *d = new Bench;
        d->c = &bench::generatedHospital();
        const auto newest = d->c->first(u"SELECT RequestNum, HospNum FROM radiology.tbXRResult"
                                        u" WHERE VerifyByID IS NOT NULL"
                                        u" ORDER BY RequestNum DESC LIMIT 1"_s);
        if (newest) {
            d->accession = (*newest)[u"RequestNum"_s].toText();
            d->hospNum = (*newest)[u"HospNum"_s].toText();
        }
        gEmployeeCode = u"1001"_s;
        StoredProcs::SetCurrentSection(*d->c, gEmployeeCode, u"XR"_s);
        d->w = std::make_unique<frmRequestNumEntry>();
        d->w->SupervisorCode = u"1001"_s;
        d->w->load();
        return d;
    }();
    return *b;
}

// The click on Retrieve: look-ups and the filled details.
void BM_Retrieve(benchmark::State &state)
{
    Bench &b = bench();
    b.w->txtRequestNum->setText(b.accession);
    b.w->txtHospNum->setText(b.hospNum);
    for (auto _ : state) {
        b.w->cmdRetrieve_Click();
    }
    state.counters["found"] = b.w->cmdDelete->isEnabled() ? 1 : 0;
}

// The result by accession number alone.
void BM_InquiryResult(benchmark::State &state)
{
    Bench &b = bench();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ResultCancellation::InquiryResult(*b.c, gGtype, b.accession));
    }
}

BENCHMARK(BM_Retrieve)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InquiryResult)->Unit(benchmark::kMillisecond);

} // namespace

const bench::Program bench::thisProgram{.application = bench::Application::Widgets,
                                        .start = bench::requireGeneratedHospital,
                                        .setUp = database::registerProcedures};
