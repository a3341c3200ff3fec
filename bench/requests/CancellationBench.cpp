// Request cancellation: a ten-line in-patient slip (six exams, three with the
// reader's and the professional fee, two radiologist's fees and two films from
// stock: sixteen lines to reverse) cancelled per slip in its one transaction,
// from the window's load to the success message. Each slip is saved with the
// clock stopped. Target: under 100 ms a cancellation on the embedded database.
//
//   bench_cancellation [--benchmark_filter=...]
#include "database/procedures/RegisterProcedures.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/inpatient/frmInPatient.h"
#include "requests/status/CancellationValues.h"
#include "requests/status/frmCancellation.h"
#include "state/AppDb.h"
#include "state/Features.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "support/BenchMain.h"
#include "support/DemoWorkstation.h"

#include <QPushButton>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// Every message box answered with its default button, its text kept.
class DefaultAnswers : public forms::PromptService
{
public:
    int message(const forms::Prompt &p) override
    {
        // Only the newest text is kept, so a caller must read it before another box appears.
        last = p.prompt;
        return forms::defaultAnswer(p);
    }
    // An empty optional stands for an input box closed without an answer.
    std::optional<QString> input(const forms::Prompt &) override { return std::nullopt; }
    QString last;
};

// Fills the entry form directly through its controls and grid, so no typing or lookup is part of
// the setup.
void fillTenLines(frmInPatient &w)
{
    namespace col = chargeentry::col;
    w.txtAdmNo->setText(u"2603000005"_s);
    w.txtHospNo->setText(u"100007"_s);
    w.txtRoomNo->setText(u"101"_s);
    w.txtSname->setText(u"Santos"_s);
    w.txtDoctorID->setText(u"D2002"_s);
    w.txtDoctor->setText(u"Cruz, Ana"_s);
    // Eleven rows make room for ten lines: the loops below fill rows 1 to 10 and leave row 0
    // alone.
    w.grdTable->setRows(11);
    // Writes only the cells it is given, so a second call on the same row adds to the first.
    const auto line = [&](int row, const QList<std::pair<int, QString>> &cells) {
        for (const auto &[c, text] : cells) {
            w.grdTable->setTextMatrix(row, c, text);
        }
        w.grdTable->setTextMatrix(row, col::Routine, u"Routine"_s);
    };
    const QString exams[] = {u"XR001"_s, u"XR002"_s, u"XR003"_s};
    for (int row = 1; row <= 6; ++row) {
        // The three exam codes repeat: row 4 gives (4 - 1) % 3 = 0, which is XR001 again.
        line(row,
             {{col::Department, u"XR"_s},
              {col::Code, exams[(row - 1) % 3]},
              {col::Exam, u"EXAM"_s},
              {col::Quantity, u"1"_s},
              {col::Amount, u"450.00"_s},
              {col::Classification, u"A"_s}});
        // Rows 1 to 3 carry two fees each, so the ten lines and these six fees make the sixteen to
        // reverse.
        if (row <= 3) {
            line(row,
                 {{col::Reader, u"D1001"_s},
                  {col::ReaderFee, u"90.00"_s},
                  {col::PF, u"D2001"_s},
                  {col::PFFee, u"112.00"_s}});
        }
        w.LoadBuildSupplies(exams[(row - 1) % 3], u"XR"_s, QString::number(row));
    }
    for (int row = 7; row <= 8; ++row) {
        line(row,
             {{col::Department, u"RD"_s},
              {col::Code, u"D2001"_s},
              {col::Exam, u"DR. Garcia, Jose"_s},
              {col::Quantity, u"1"_s},
              {col::Amount, u"500.00"_s}});
    }
    // Only the film lines name a stock location and an inventory code.
    for (int row = 9; row <= 10; ++row) {
        line(row,
             {{col::Department, u"XS"_s},
              {col::Code, u"FLM1014"_s},
              {col::Exam, u"X-RAY FILM 10X14"_s},
              {col::Quantity, u"2"_s},
              {col::Amount, u"132.00"_s},
              {col::LocationID, u"LXR"_s},
              {col::InventoryCode, u"INV-XS"_s}});
    }
}

void BM_CancelTenLineSlip(benchmark::State &state)
{
    db::Connection &c = bench::demoHospital();
    bench::clerkAtXRay(c);
    gItemReader = true;
    gItemPF = true;
    gCancelRequestBy = true;
    gDrugInfo = components::CreateObject<components::clsDrug>(u"PrjPestleDll.clsDrug"_s);
    // The callable fetches the connection whenever it is called, rather than holding on to one
    // from here.
    gDrugInfo->InitConnect([]() -> db::Connection & { return appDb(); });
    DefaultAnswers answers;
    // The earlier service is kept because answers lives on this stack frame and must not stay
    // installed after the return.
    forms::PromptService *before = forms::setPromptService(&answers);
    // The form is filled once and saved again in each pass, so every pass cancels a new slip with
    // the same lines.
    frmInPatient entry;
    entry.load();
    fillTenLines(entry);
    for (auto _ : state) {
        state.PauseTiming();
        QString slip;
        if (!entry.SaveCharges(slip)) {
            // SkipWithError does not leave the loop by itself; the break does, and still reaches
            // the clean-up below.
            state.SkipWithError("the save was refused");
            break;
        }
        // Hands the slip just saved to the cancellation window, so it must be set before that
        // window loads.
        gCancelRefNum = slip;
        state.ResumeTiming();
        // Built inside the loop with the clock running, so its construction and destruction are
        // timed as well.
        frmCancellation w;
        w.load();
        w.txtReason->setText(u"ordered twice"_s);
        w.cmdSave_Click();
        // Any other last message counts as a failure and becomes the benchmark's error text.
        if (answers.last != u"Record Successfully Cancelled."_s) {
            const std::string shown = answers.last.toStdString();
            state.SkipWithError(shown.c_str());
            break;
        }
    }
    entry.unload();
    // Restored after the unload, so a box raised while closing is still answered.
    forms::setPromptService(before);
}

BENCHMARK(BM_CancelTenLineSlip)->Unit(benchmark::kMillisecond);

} // namespace

const bench::Program bench::thisProgram{.application = bench::Application::Widgets,
                                        .setUp = database::registerProcedures};
