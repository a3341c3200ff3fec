// Reading and writing a result of about 200 KB of RTF, with tables, in MB/s.
#include "platform/richtext/Document.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "support/BenchMain.h"

#include <QTextCursor>
#include <QTextTable>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// A long result: formatted findings, numbered measurements and tables of values,
// repeated until its RTF passes 200 KB.
QString resultRtf()
{
    richtext::Document doc;
    QTextCursor c(&doc);
    QTextCharFormat body;
    body.setFontFamilies({u"Arial"_s});
    body.setFontPointSize(10);
    QTextCharFormat bold = body;
    bold.setFontWeight(QFont::Bold);
    QString rtf;
    for (int section = 0; rtf.size() < 200 * 1024; ++section) {
        if (section > 0) {
            c.insertBlock();
        }
        c.insertText(u"FINDINGS "_s + QString::number(section + 1) + u':', bold);
        for (int p = 0; p < 6; ++p) {
            c.insertBlock();
            c.insertText(u"The liver is normal in size and echotexture; no focal lesion is seen. "
                         u"The gallbladder is well distended with a wall of 2 mm and no stones. "
                         u"Ni\u00f1o's measurement 37\u00b0C, 5 \u00b5m.\tMeasured at 3.5 cm."_s,
                         body);
        }
        c.insertBlock();
        QTextTableFormat tf;
        tf.setBorder(1);
        tf.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 120),
                                      QTextLength(QTextLength::FixedLength, 80),
                                      QTextLength(QTextLength::FixedLength, 80),
                                      QTextLength(QTextLength::FixedLength, 80)});
        QTextTable *t = c.insertTable(8, 4, tf);
        for (int r = 0; r < 8; ++r) {
            for (int col = 0; col < 4; ++col) {
                t->cellAt(r, col).firstCursorPosition().insertText(
                    col == 0 ? u"Segment "_s + QString::number(r + 1)
                             : QString::number(r * 1.5 + col),
                    col == 0 ? bold : body);
            }
        }
        c.setPosition(t->lastPosition() + 1);
        c.insertText(u"IMPRESSION: unremarkable study."_s, bold);
        if (section % 5 == 4) {
            rtf = richtext::writeRtf(doc);
        }
    }
    return richtext::writeRtf(doc);
}

const QString &sample()
{
    static const QString rtf = resultRtf();
    return rtf;
}

void BM_ReadResult(benchmark::State &state)
{
    const QString &rtf = sample();
    for (auto _ : state) {
        richtext::Document doc;
        richtext::readRtf(rtf, doc);
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * rtf.size());
    state.counters["rtf_bytes"] = static_cast<double>(rtf.size());
}
BENCHMARK(BM_ReadResult)->Unit(benchmark::kMillisecond);

void BM_WriteResult(benchmark::State &state)
{
    richtext::Document doc;
    richtext::readRtf(sample(), doc);
    qsizetype size = 0;
    for (auto _ : state) {
        const QString rtf = richtext::writeRtf(doc);
        size = rtf.size();
        benchmark::DoNotOptimize(rtf.constData());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
    state.counters["rtf_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_WriteResult)->Unit(benchmark::kMillisecond);

} // namespace

const bench::Program bench::thisProgram{.application = bench::Application::Gui};
