// The editing aids of the result text on long results: a 22 by 22 table put
// into a result of about 200 KB of RTF, and the line and page count of one caret
// move in a result of ten pages.
#include "platform/richtext/RichTextBox.h"
#include "results/aids/PageCounter.h"
#include "results/aids/clsRTFtable.h"
#include "support/BenchMain.h"

#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

const QString kParagraph
    = u"The liver is normal in size and echotexture; no focal lesion is seen. "
      u"The gallbladder is well distended with a wall of 2 mm and no stones."_s;

// Paragraphs, every third one bold, until the RTF passes the size.
QString longResultRtf(qsizetype bytes)
{
    richtext::RichTextBox box;
    QString rtf;
    for (int block = 0; rtf.size() < bytes; ++block) {
        box.setSelStart(static_cast<int>(box.Text().size()));
        box.setSelBold(block % 3 == 0);
        box.setSelText(kParagraph + u'\n');
        if (block % 50 == 49) {
            rtf = box.TextRTF();
        }
    }
    return box.TextRTF();
}

// Into an empty result and into one of 200 KB: the second should cost little
// more than the first, since only the caret's place is touched.
void BM_InsertTable22x22(benchmark::State &state)
{
    const QString rtf = longResultRtf(state.range(0) * 1024);
    richtext::RichTextBox box;
    box.resize(800, 600);
    clsRTFtable table;
    table.setColumns(22);
    table.setRows(22);
    table.setIsCentered(true);
    for (auto _ : state) {
        state.PauseTiming();
        box.setTextRTF(rtf);
        box.setSelStart(static_cast<int>(box.Text().size() / 2));
        state.ResumeTiming();
        table.InsertTable(box);
        benchmark::DoNotOptimize(box.SelStart());
    }
    state.counters["rtf_bytes"] = static_cast<double>(rtf.size());
}
BENCHMARK(BM_InsertTable22x22)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_CountPerCaretMove(benchmark::State &state)
{
    richtext::RichTextBox box;
    box.resize(800, 600);
    QStringList lines;
    for (int i = 0; i < 34 * 10; ++i) {
        lines.append(u"Line "_s + QString::number(i) + u": the findings of this line."_s);
    }
    box.setText(lines.join(u'\n'));
    QLabel page;
    QLabel line;
    ResultAids::PageCounter counter(box, page, line, u"XR"_s);
    int block = 0;
    for (auto _ : state) {
        block = (block + 37) % (34 * 10);
        box.setSelStart(box.document()->findBlockByNumber(block).position());
        counter.Count();
        benchmark::DoNotOptimize(page.text().size());
    }
}
BENCHMARK(BM_CountPerCaretMove)->Unit(benchmark::kMicrosecond);

} // namespace

const bench::Program bench::thisProgram{.application = bench::Application::Widgets};
