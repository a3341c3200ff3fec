// Re-pricing a 200-line charge grid, as a click of a mark-up box does, in each
// charge window: the engine alone over the lines, and the whole pass through
// the grid (read the cells, price, write the amounts and work columns).
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "pricing/MarkUpController.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace pricing;

namespace {

constexpr int kLines = 200;

// One rule set serves both benchmarks, so the engine alone and the grid pass are priced alike. The
// stat mark-up carries the operator "*" with 0.25, while the others carry "+" with plain amounts.
MarkUpSettings sectionSettings()
{
    MarkUpSettings s;
    s.stat = {0.25, u"*"_s};
    s.er = {500, u"+"_s};
    s.holiday = {200, u"+"_s};
    s.portable = {150, u"+"_s};
    s.beyond = {100, u"+"_s};
    s.limit = {600, u"+"_s};
    s.regularFrom = QTime(8, 0);
    s.regularTo = QTime(17, 0);
    s.fromSetupRow = true;
    return s;
}

// The benchmark argument is cast unchecked, so the ranges registered below must stay within the
// values of Variant.
Variant variantOf(const benchmark::State &state)
{
    return static_cast<Variant>(state.range(0));
}

void BM_PriceLines(benchmark::State &state)
{
    const Variant variant = variantOf(state);
    const MarkUpSettings settings = sectionSettings();
    QList<LineInput> lines;
    for (int i = 0; i < kLines; ++i) {
        lines.append({u"XR%1"_s.arg(i),
                      QString::number(500 + i * 7) + u".00"_s,
                      QString::number(1 + i % 3),
                      i % 10 == 0 ? u"PHARM"_s : QString(),
                      i % 4 == 0});
    }
    const Conditions conditions{
        .stat = true, .portable = true, .er = false, .holiday = true, .beyondHours = true};
    const ExceptionFlags exceptions{.stat = true};
    for (auto _ : state) {
        double total = 0;
        for (const LineInput &line : lines) {
            total += priceLine(variant, settings, exceptions, conditions, line).amount;
        }
        // The total is handed to the benchmark library so that the compiler cannot drop the
        // pricing as unused work.
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_PriceLines)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_RepriceGrid(benchmark::State &state)
{
    const Variant variant = variantOf(state);
    forms::FlexGrid grid;
    forms::CheckBox stat, portable, er, holiday;
    MarkUpController controller(variant, grid, stat, portable, er, holiday);
    controller.setSettings(sectionSettings());
    controller.exceptionFlags = [] { return ExceptionFlags{.stat = true}; };
    const MarkUpColumns &c = controller.columns();
    grid.setCols(41);
    // Row 0 is left unfilled and the lines start at row 1, hence one row more than kLines.
    grid.setRows(kLines + 1);
    for (int row = 1; row <= kLines; ++row) {
        grid.setTextMatrix(row, c.code, u"XR%1"_s.arg(row));
        grid.setTextMatrix(row, c.price, QString::number(500 + row * 7) + u".00"_s);
        grid.setTextMatrix(row, c.quantity, QString::number(1 + row % 3));
    }
    stat.setValue(forms::vbChecked);
    holiday.setValue(forms::vbChecked);
    // 20:00 lies outside the regular hours of 08:00 to 17:00 in the settings, which are handed
    // over before this call.
    controller.ValidateTime(QTime(20, 0));
    for (auto _ : state) {
        // The handler is called directly and the box's value is not changed here, so each pass
        // reprices the same 200 lines.
        controller.chkPortable_Click();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_RepriceGrid)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace

const bench::Program bench::thisProgram{.application = bench::Application::Widgets};
