// Reading and writing a result of about 200 KB of RTF, with tables, in MB/s; and,
// as the reference the reader is held to, QTextDocument::setHtml of the same
// document (its text, formats and tables) as Qt's own HTML.
#include "platform/richtext/Document.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "support/BenchMain.h"

#include <QCoreApplication>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextTable>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr auto kParagraph
    = u"The liver is normal in size and echotexture; no focal lesion is seen. "
      u"The gallbladder is well distended with a wall of 2 mm and no stones. "
      u"Ni\u00f1o's measurement 37\u00b0C, 5 \u00b5m.\tMeasured at 3.5 cm.";

QString cellText(int r, int col)
{
    return col == 0 ? u"Segment "_s + QString::number(r + 1) : QString::number(r * 1.5 + col);
}

struct Sample
{
    QString rtf;
    int sections = 0;
};

// A long result: formatted findings, numbered measurements and tables of values,
// repeated until its RTF passes 200 KB.
Sample resultRtf()
{
    richtext::Document doc;
    QTextCursor c(&doc);
    QTextCharFormat body;
    body.setFontFamilies({u"Arial"_s});
    body.setFontPointSize(10);
    QTextCharFormat bold = body;
    bold.setFontWeight(QFont::Bold);
    QString rtf;
    int section = 0;
    for (; rtf.size() < 200 * 1024; ++section) {
        if (section > 0) {
            c.insertBlock();
        }
        c.insertText(u"FINDINGS "_s + QString::number(section + 1) + u':', bold);
        for (int p = 0; p < 6; ++p) {
            c.insertBlock();
            c.insertText(QString::fromUtf16(kParagraph), body);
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
                t->cellAt(r, col).firstCursorPosition().insertText(cellText(r, col),
                                                                   col == 0 ? bold : body);
            }
        }
        c.setPosition(t->lastPosition() + 1);
        c.insertText(u"IMPRESSION: unremarkable study."_s, bold);
        if (section % 5 == 4) {
            rtf = richtext::writeRtf(doc);
        }
    }
    return {richtext::writeRtf(doc), section};
}

const Sample &sampleResult()
{
    static const Sample s = resultRtf();
    return s;
}

// The same result as plain HTML, written as a person would write it: the same
// text, fonts, bold runs and bordered tables with their column widths.
QString resultHtml(int sections)
{
    QString html = u"<html><body style=\"font-family:Arial; font-size:10pt\">"_s;
    const QString paragraph = u"<p>"_s + QString::fromUtf16(kParagraph).toHtmlEscaped() + u"</p>"_s;
    for (int section = 0; section < sections; ++section) {
        html += u"<p><b>FINDINGS "_s + QString::number(section + 1) + u":</b></p>"_s;
        for (int p = 0; p < 6; ++p) {
            html += paragraph;
        }
        html += u"<table border=\"1\" cellspacing=\"0\">"_s;
        for (int r = 0; r < 8; ++r) {
            html += u"<tr>"_s;
            for (int col = 0; col < 4; ++col) {
                html += col == 0 ? u"<td width=\"120\"><b>"_s + cellText(r, col) + u"</b></td>"_s
                                 : u"<td width=\"80\">"_s + cellText(r, col) + u"</td>"_s;
            }
            html += u"</tr>"_s;
        }
        html += u"</table><p><b>IMPRESSION: unremarkable study.</b></p>"_s;
    }
    return html + u"</body></html>"_s;
}

const QString &sample()
{
    return sampleResult().rtf;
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

// The reference the reader is held to (within 2x): the engine's own HTML
// importer building the same content, from HTML as a person writes it (Lean) and
// from the HTML that QTextDocument writes of the document the RTF reads to
// (QtOwn, every run's font and every block's margins spelt out).
void readHtml(benchmark::State &state, const QString &html)
{
    for (auto _ : state) {
        richtext::Document doc;
        doc.setHtml(html);
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * html.size());
    state.counters["html_bytes"] = static_cast<double>(html.size());
}

void BM_ReadResultAsHtml_Lean(benchmark::State &state)
{
    readHtml(state, resultHtml(sampleResult().sections));
}
BENCHMARK(BM_ReadResultAsHtml_Lean)->Unit(benchmark::kMillisecond);

void BM_ReadResultAsHtml_QtOwn(benchmark::State &state)
{
    richtext::Document source;
    richtext::readRtf(sample(), source);
    readHtml(state, source.toHtml());
}
BENCHMARK(BM_ReadResultAsHtml_QtOwn)->Unit(benchmark::kMillisecond);

// The same two readings into a shown text box, whose layout follows the
// document: the result window's case.
template <typename Load> void readIntoBox(benchmark::State &state, Load load)
{
    QTextEdit box;
    box.resize(800, 600);
    box.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        load(*box.document());
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(box.document()->characterCount());
    }
}

void BM_ReadResultIntoBox(benchmark::State &state)
{
    readIntoBox(state, [](QTextDocument &doc) { richtext::readRtf(sample(), doc); });
}
BENCHMARK(BM_ReadResultIntoBox)->Unit(benchmark::kMillisecond);

void BM_ReadResultAsHtmlIntoBox_Lean(benchmark::State &state)
{
    const QString html = resultHtml(sampleResult().sections);
    readIntoBox(state, [&html](QTextDocument &doc) { doc.setHtml(html); });
}
BENCHMARK(BM_ReadResultAsHtmlIntoBox_Lean)->Unit(benchmark::kMillisecond);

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

const bench::Program bench::thisProgram{.application = bench::Application::Widgets};
