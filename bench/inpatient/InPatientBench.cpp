// The in-patient request window: opening it plainly on the demo database
// (construction and its load), an exam code on a line resolved through the
// code search and priced by the admission's room class, a save of ten lines in
// its one transaction, and a surname typed into the header of a window on a big
// database, to the header filled from the patient picked in the list.
//
//   bench_inpatient [--benchmark_filter=...]
//
// RIS_BENCH_REQUESTS sets the size of the big database (default 1000000 over a
// year, the admissions discharged after their stays, so about a thousand
// patients are in); it is generated once into a temporary folder, which takes
// minutes. RIS_BENCH_LOCATION names a database made before (`risdb generate
// LOCATION --requests 1000000 --days 365`) instead.
#include "components/RadioSearch.h"
#include "data/frmSearch.h"
#include "database/Schema.h"
#include "database/demo/DemoHospital.h"
#include "database/generate/RequestGenerator.h"
#include "database/procedures/RegisterProcedures.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/inpatient/frmInPatient.h"
#include "session/HelperObjects.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "support/BenchMain.h"
#include "support/DemoWorkstation.h"
#include "support/GeneratedHospital.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The pick list answered as a clerk who takes its first patient.
class FirstInList : public forms::ModalHost
{
public:
    void showModal(forms::Form &form) override
    {
        setShownModally(form, true);
        form.load();
        if (auto *list = qobject_cast<frmSearch *>(&form)) {
            list->grdDispWindow->setRow(1);
            list->cmdSelect_Click();
        }
        setShownModally(form, false);
    }
};

struct Database
{
    QTemporaryDir folder{qEnvironmentVariable("RIS_BENCH_FOLDER", QDir::tempPath())
                         + u"/bench_inpatient-XXXXXX"_s};
    std::unique_ptr<db::Connection> generated;
    db::Connection *c = nullptr;
};

void useDatabase(db::Connection &c)
{
    setAppDb(&c);
    gEmployeeCode = u"1001"_s;
    gRevenueID = u"XR"_s;
    HelperObjects::registerProgramComponents();
    auto search = std::make_unique<components::RadioSearch>();
    search->InitConnection = [&c]() -> db::Connection & { return c; };
    gDirodovSearch = std::move(search);
}

void demo()
{
    db::Connection &c = bench::demoHospital();
    useDatabase(c);
    bench::clerkAtXRay(c);
}

Database &big()
{
    static Database *d = [] {
        auto *b = new Database;
        if (bench::generatedHospitalNamed()) {
            b->c = &bench::generatedHospital();
            return b;
        }
        b->generated = db::Connection::create(u"sqlite:"_s + b->folder.path());
        b->c = b->generated.get();
        database::createSchema(*b->c);
        database::fillDemoHospital(*b->c);
        database::GenerateOptions o;
        o.requests = qEnvironmentVariableIsSet("RIS_BENCH_REQUESTS")
                         ? qEnvironmentVariable("RIS_BENCH_REQUESTS").toLongLong()
                         : 1000000;
        o.days = 365;
        o.lastDay = QDate(2026, 3, 9);
        QTextStream(stderr) << "Generating " << o.requests << " requests...\n";
        database::generateRequests(*b->c, o);
        return b;
    }();
    useDatabase(*d->c);
    return *d;
}

// From the main window's button to the loaded window of a plain opening.
void BM_OpenWindow(benchmark::State &state)
{
    demo();
    for (auto _ : state) {
        frmInPatient w;
        w.load();
        benchmark::DoNotOptimize(w.grdTable->Rows());
        w.unload();
    }
}

// One exam code on a line of the section, for an admission in a class-A room:
// the search, the room-class price, the fees, the open quantity, the fixed
// rate and the line's columns.
void BM_ExamCode(benchmark::State &state)
{
    namespace col = chargeentry::col;
    demo();
    frmInPatient w;
    w.load();
    w.txtAdmNo->setText(u"2603000005"_s);
    auto &g = w.chargeGrid();
    for (auto _ : state) {
        g.setCell(1, col::Department, u"XR"_s);
        g.setCell(1, col::Code, QString());
        w.grdTable->setRow(1);
        w.grdTable->setCol(col::Code);
        QString code = u"XR002"_s;
        if (!w.ValidateExams(code)) {
            state.SkipWithError("the exam was not priced");
            break;
        }
    }
    state.counters["price"] = g.number(1, col::Price);
    w.unload();
}

// Ten lines saved under one slip in one transaction: six exams (three with the
// reader's and the professional fee), two radiologist's fees and two films from
// stock. Target: under 50 ms a save on the embedded database.
void BM_SaveTenLines(benchmark::State &state)
{
    namespace col = chargeentry::col;
    demo();
    gItemReader = true;
    gItemPF = true;
    // The stock card of the films: the supplies component on the program's
    // connection.
    gDrugInfo = components::CreateObject<components::clsDrug>(u"PrjPestleDll.clsDrug"_s);
    gDrugInfo->InitConnect([]() -> db::Connection & { return appDb(); });
    frmInPatient w;
    w.load();
    w.txtAdmNo->setText(u"2603000005"_s);
    w.txtHospNo->setText(u"100007"_s);
    w.txtRoomNo->setText(u"101"_s);
    w.txtSname->setText(u"Santos"_s);
    w.txtDoctorID->setText(u"D2002"_s);
    w.txtDoctor->setText(u"Cruz, Ana"_s);
    w.txtReason->setText(u"Cough"_s);
    w.grdTable->setRows(11);
    const auto line = [&](int row, const QList<std::pair<int, QString>> &cells) {
        for (const auto &[c, text] : cells) {
            w.grdTable->setTextMatrix(row, c, text);
        }
    };
    const QString exams[] = {u"XR001"_s, u"XR002"_s, u"XR003"_s};
    for (int row = 1; row <= 6; ++row) {
        line(row,
             {{col::Department, u"XR"_s},
              {col::Code, exams[(row - 1) % 3]},
              {col::Exam, u"EXAM"_s},
              {col::Quantity, u"1"_s},
              {col::Amount, u"450.00"_s},
              {col::Classification, u"A"_s},
              {col::Routine, u"Routine"_s}});
        if (row <= 3) {
            line(row,
                 {{col::Reader, u"D1001"_s},
                  {col::ReaderFee, u"90.00"_s},
                  {col::PF, u"D2001"_s},
                  {col::PFFee, u"112.00"_s}});
        }
    }
    for (int row = 7; row <= 8; ++row) {
        line(row,
             {{col::Department, u"RD"_s},
              {col::Code, u"D2001"_s},
              {col::Exam, u"DR. Garcia, Jose"_s},
              {col::Quantity, u"1"_s},
              {col::Amount, u"500.00"_s},
              {col::Routine, u"Routine"_s}});
    }
    for (int row = 9; row <= 10; ++row) {
        line(row,
             {{col::Department, u"XS"_s},
              {col::Code, u"FLM1014"_s},
              {col::Exam, u"X-RAY FILM 10X14"_s},
              {col::Quantity, u"2"_s},
              {col::Amount, u"132.00"_s},
              {col::LocationID, u"LXR"_s},
              {col::InventoryCode, u"INV-XS"_s},
              {col::Routine, u"Routine"_s}});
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
}

// A surname typed and confirmed: the search, the pick list, the header, the
// file number, the diagnosis.
void BM_SurnameSearch(benchmark::State &state)
{
    Database &d = big();
    gUseFileNumbers = true;
    const QString surname = d.c->scalar(u"SELECT m.LastName FROM patient_data.tbPatient e"
                                        u" JOIN patient_data.tbMaster m ON m.HospNum = e.HospNum"
                                        u" WHERE e.DischargeDate IS NULL"
                                        u" ORDER BY e.IDNum DESC LIMIT 1"_s)
                                .toText()
                                .toUpper();
    FirstInList host;
    forms::ModalHost *before = forms::setModalHost(&host);
    frmInPatient w;
    w.load();
    qint64 listed = 0;
    for (auto _ : state) {
        w.txtFname->setText(QString());
        w.txtSname->setText(surname);
        bool cancel = false;
        w.txtSname_Validate(cancel);
        if (w.txtAdmNo->text().isEmpty()) {
            state.SkipWithError("no patient was picked");
            break;
        }
        ++listed;
    }
    state.counters["searches"] = double(listed);
    w.unload();
    forms::setModalHost(before);
}

BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExamCode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveTenLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurnameSearch)->Unit(benchmark::kMillisecond);

} // namespace

const bench::Program bench::thisProgram{.application = bench::Application::Widgets,
                                        .setUp = database::registerProcedures};
