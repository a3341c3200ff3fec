// Result printing: the preview of a long stored result (a 200 KB RTF body), from
// the command to the shown window with its pages drawn; and printing one-page
// results to PDF one after another, as the preview's Print does, in pages a
// second.
//
//   QT_QPA_PLATFORM=offscreen bench_result_printing
#include "database/Schema.h"
#include "database/demo/DemoResultPrinting.h"
#include "database/procedures/RegisterProcedures.h"
#include "platform/db/Connection.h"
#include "platform/reporting/Printing.h"
#include "results/printing/PrintRow.h"
#include "results/printing/ResultPrintCommands.h"
#include "results/printing/frmPreview.h"
#include "state/AppDb.h"
#include "support/BenchMain.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>
#include <memory>

using namespace Qt::StringLiterals;
using namespace ResultPrinting;

namespace {

constexpr int kResults = 100;

struct Bench
{
    std::unique_ptr<db::Connection> c;
    QTemporaryDir dir;
    PrintOptions options;
    QString longResult;
};

// A result of about 200 KB: paragraphs of findings with bold headings, italics
// and a table, as long reports carry them.
QString longResult()
{
    QString rtf = u"{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
                  u"{\\colortbl ;\\red0\\green0\\blue128;}\\f0\\fs22 "_s;
    for (int i = 1; rtf.size() < 200 * 1024; ++i) {
        rtf += u"{\\b\\cf1 FINDING %1:}\\par The examined region shows {\\i no} focal abnormality; the soft tissues,"
               u" bones and joints are preserved, and comparison with the prior study shows no interval change"
               u" in the alignment or density of the structures described.\\par "_s.arg(i);
        if (i % 25 == 0) {
            rtf += u"\\trowd\\cellx3000\\cellx6000\\cellx9000 Measure\\cell %1 mm\\cell normal\\cell\\row\\pard "_s.arg(i);
        }
    }
    return rtf + u'}';
}

QString shortResult(int n)
{
    return u"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs22 {\\b IMPRESSION:} Result %1: the lungs"
           u" are clear and the heart is of normal size.\\par}"_s.arg(n);
}

ResultWindowValues values(int n, const QString &body)
{
    ResultWindowValues v;
    v.lastName = u"Patient%1"_s.arg(n);
    v.firstName = u"Test"_s;
    v.hospNo = u"H%1"_s.arg(n, 5, 10, QChar(u'0'));
    v.admNo = u"A%1"_s.arg(n);
    v.transNo = u"X%1"_s.arg(n, 5, 10, QChar(u'0'));
    v.transNum = v.transNo;
    v.requestNum = v.transNo;
    v.examDate = QDateTime(QDate(2026, 3, 2), QTime(8, 0));
    v.interpretationRtf = body;
    v.radio[0] = u"Ana Santos"_s;
    v.radioId[0] = u"D100"_s;
    v.revenueId = u"XR"_s;
    v.gType = u"1"_s;
    v.age = u"40Y"_s;
    return v;
}

Bench &bench()
{
    static Bench *b = [] {
        auto *d = new Bench;
        d->c = db::Connection::openInMemory();
        database::upgradeSchema(*d->c);
        setAppDb(d->c.get());
        d->c->execute(u"INSERT INTO patient_data.tbHospitalInfo (ClientName, Company, Address1)"
                      u" VALUES ('DEMO', 'Demo General Hospital', '1 Hospital Road')"_s);
        d->c->execute(u"INSERT INTO radiology.tbRadiologyRevenues (RevenueID, Gtype, Description, Form,"
                      u" SectionName, resultTableName, Active) VALUES ('XR', 1, 'X-RAY', 'XRAY', 'X-RAY',"
                      u" 'tbXRResult', '1')"_s);
        d->c->execute(u"INSERT INTO build_file.tbCoDoctor (DoctorID, LastName, FirstName, Title)"
                      u" VALUES ('D100', 'Santos', 'Ana', 'Radiologist')"_s);
        database::fillDemoResultPrinting(*d->c);
        d->options.siteCode = u"DEMO"_s;
        d->options.printMode = 3;
        d->options.employeeCode = u"EMP01"_s;
        d->options.hospitalName = u"Demo General Hospital"_s;
        d->options.hospitalAddress = u"1 Hospital Road"_s;
        d->longResult = longResult();
        for (int n = 1; n <= kResults; ++n) {
            writePrintRow(*d->c, values(n, shortResult(n)), d->options, PrintRoad::Preview);
        }
        const QString pdf = d->dir.filePath(u"result.pdf"_s);
        reporting::setPrinterFactory([pdf] {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf);
            return p;
        });
        return d;
    }();
    return *b;
}

// The Preview command's composed road for a 200 KB result: the print row, the
// parts, the page layout and the preview window shown with its pages.
void BM_PreviewLongResult(benchmark::State &state)
{
    Bench &b = bench();
    const ResultWindowValues v = values(9999, b.longResult);
    int pages = 0;
    for (auto _ : state) {
        frmPreview::releaseShared();
        ResultPage page = loadedWindowPage(u"DEMO"_s);
        cmdPrint1_Click(*b.c, v, b.options, page);
        frmPreview::shared().Form_Activate();
        pages = frmPreview::shared().pageCount();
    }
    state.counters["bodyKB"] = double(b.longResult.size()) / 1024;
    state.counters["pages"] = pages;
}

// One hundred one-page results printed to PDF, each rebuilt from its print row.
void BM_PrintOnePageResults(benchmark::State &state)
{
    Bench &b = bench();
    ResultPage page = loadedWindowPage(u"DEMO"_s);
    qint64 pages = 0;
    for (auto _ : state) {
        for (int n = 1; n <= kResults; ++n) {
            const ResultWindowValues v = values(n, {});
            pages += PrintResult(*b.c, page, v.transNo, v.hospNo, u"EMP01"_s, u"XR"_s, v.transNo, b.options);
        }
    }
    state.counters["pages/s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
}

// The reference for the benchmark above: a one-page PDF per result through a
// QPrinter, as bare as Qt allows it, with a header, the patient's fields and
// the result's rich-text paragraph (one QTextDocument), and nothing read from
// the database. The program's pages/s over this one's is its share of the bare
// library's speed.
void BM_PrintOnePageReference(benchmark::State &state)
{
    Bench &b = bench();
    const QString pdf = b.dir.filePath(u"reference.pdf"_s);
    qint64 pages = 0;
    for (auto _ : state) {
        for (int n = 1; n <= kResults; ++n) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setPageSize(QPageSize(QPageSize::Letter));
            printer.setDocName(u"Result X%1"_s.arg(n, 5, 10, QChar(u'0')));
            QPainter p(&printer);
            const double dpi = printer.logicalDpiY();
            QFont header(u"Arial"_s);
            header.setPointSizeF(14);
            header.setBold(true);
            p.setFont(header);
            p.drawText(QPointF(dpi, dpi), b.options.hospitalName);
            QFont field(u"Arial"_s);
            field.setPointSizeF(10);
            p.setFont(field);
            const QStringList fields{u"Patient%1, Test"_s.arg(n),
                                     u"H%1"_s.arg(n, 5, 10, QChar(u'0')),
                                     u"X%1"_s.arg(n, 5, 10, QChar(u'0')),
                                     u"40Y"_s,
                                     u"03/02/2026"_s,
                                     u"Ana Santos"_s};
            for (int i = 0; i < fields.size(); ++i) {
                p.drawText(QPointF(dpi * (i % 2 == 0 ? 1.0 : 4.5), dpi * (1.5 + 0.25 * (i / 2))),
                           fields[i]);
            }
            QTextDocument doc;
            doc.documentLayout()->setPaintDevice(&printer);
            doc.setDefaultFont(field);
            doc.setHtml(
                u"<p><b>IMPRESSION:</b> Result %1: the lungs are clear and the heart is of normal"
                u" size.</p>"_s.arg(n));
            doc.setTextWidth(dpi * 6.5);
            p.save();
            p.translate(dpi, dpi * 3);
            doc.drawContents(&p);
            p.restore();
            p.drawText(QPointF(dpi * 6.5, dpi * 10.5), u"Page 1 of 1"_s);
            p.end();
            ++pages;
        }
    }
    state.counters["pages/s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_PreviewLongResult)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_PrintOnePageResults)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PrintOnePageReference)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

const bench::Program bench::thisProgram{.application = bench::Application::Widgets,
                                        .setUp = database::registerProcedures};
