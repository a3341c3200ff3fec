// Result printing: the preview of a long stored result (a 200 KB RTF body), from
// the command to the shown window with its pages drawn; and printing one-page
// results to PDF one after another, as the preview's Print does, in pages a
// second.
//
//   QT_QPA_PLATFORM=offscreen bench_result_printing
//
// RIS_BENCH_PDF_DIR, when set, names a folder that keeps the last printed
// result.pdf and reference.pdf (to compare their pages), in place of a
// temporary folder.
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
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QLocale>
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
    QTemporaryDir temporary;
    QDir dir{qEnvironmentVariableIsEmpty("RIS_BENCH_PDF_DIR")
                 ? temporary.path()
                 : qEnvironmentVariable("RIS_BENCH_PDF_DIR")};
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
            const ResultWindowValues v = values(n, shortResult(n));
            d->c->execute(
                u"INSERT INTO radiology.tbXRRequest (RequestNum, RevenueID, HospNum, LastName,"
                u" FirstName, MiddleName) VALUES (?, 'XR', ?, ?, ?, 'Cruz')"_s,
                {v.requestNum, v.hospNo, v.lastName, v.firstName});
            writePrintRow(*d->c, v, d->options, PrintRoad::Preview);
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

// The site's logo as the reference holds it: a picture of the size the page
// prints (1,150 twips square at 300 pixels to the inch), made once.
QImage referenceLogo()
{
    QImage logo(239, 239, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor teal(0, 105, 120);
    p.setPen(QPen(teal, 16));
    p.drawEllipse(QRectF(12, 12, 215, 215));
    p.setPen(Qt::NoPen);
    p.setBrush(teal);
    p.drawRect(QRectF(104, 68, 31, 74));
    p.drawRect(QRectF(82, 92, 75, 31));
    QFont letters(u"Liberation Sans"_s);
    letters.setBold(true);
    letters.setPixelSize(32);
    p.setFont(letters);
    p.setPen(teal);
    p.drawText(QRectF(12, 150, 215, 50), Qt::AlignHCenter | Qt::AlignTop, u"DGH"_s);
    return logo;
}

// The reference for the benchmark above: a one-page PDF per result through a
// QPrinter, as bare as Qt allows it, and nothing read from the database. It
// draws what the program's page carries, in the same faces: the logo picture;
// the header, the patient's and the request's fields with their labels, the
// end of report, the signature, the disclaimer, the print date and the page
// number in Arial and Arial bold; the result's rich-text paragraph (one
// QTextDocument); and the draft notice in Courier. So both PDFs embed the same
// three font faces with the same characters, and the same picture: a PDF
// embeds a subset of each face it uses, which is most of a one-page PDF's cost.
// The program's pages/s over this one's is its share of the bare library's
// speed.
void BM_PrintOnePageReference(benchmark::State &state)
{
    Bench &b = bench();
    const QString pdf = b.dir.filePath(u"reference.pdf"_s);
    const QImage logo = referenceLogo();
    const auto font = [](const QString &family, double points, bool bold) {
        QFont f(family);
        f.setPointSizeF(points);
        f.setBold(bold);
        return f;
    };
    const QFont hospital = font(u"Arial"_s, 12, true);
    const QFont address = font(u"Arial"_s, 9, true);
    const QFont section = font(u"Arial"_s, 10, true);
    const QFont label = font(u"Arial"_s, 8, true);
    const QFont field = font(u"Arial"_s, 8, false);
    const QFont body = font(u"Arial"_s, 11, false);
    const QFont footer = font(u"Arial"_s, 9, false);
    const QFont footerBold = font(u"Arial"_s, 9, true);
    const QFont disclaimer = font(u"Arial"_s, 8.5, false);
    const QFont draft = font(u"Courier"_s, 9, false);
    const QString printDate
        = QLocale::c().toString(QDateTime::currentDateTime(), u"MMM d yyyy h:mmAP"_s);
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
            const auto text = [&](const QFont &f, double x, double y, const QString &s) {
                p.setFont(f);
                p.drawText(QPointF(dpi * x, dpi * y), s);
            };
            p.drawImage(QRectF(dpi * 0.2, dpi * 0.1, dpi * 0.8, dpi * 0.8), logo);
            text(hospital, 2.9, 0.3, b.options.hospitalName);
            text(address, 3.1, 0.5, b.options.hospitalAddress);
            text(address, 2.8, 0.65, u"Tel. No. (02) 555-0100 local 210"_s);
            text(section, 2.8, 0.8, u"DIAGNOSTIC X-RAY SECTION"_s);
            text(section, 2.8, 0.95, u"MEDICAL IMAGING REPORT"_s);
            text(section, 0.2, 1.1, QString(104, u'_'));
            text(section, 0.2, 1.95, QString(99, u'_'));
            // The patient's block and the request's, label by label.
            const QString hospNo = u"H%1"_s.arg(n, 5, 10, QChar(u'0'));
            const QString requestNo = u"X%1"_s.arg(n, 5, 10, QChar(u'0'));
            const struct
            {
                double x, valueX, y;
                const char16_t *label;
                QString value;
            } fields[] = {
                {0.2, 1.0, 1.4, u"NAME", u": Patient%1, Test Cruz"_s.arg(n)},
                {0.2, 1.0, 1.55, u"DOB", u":"_s},
                {1.3, 1.6, 1.55, u"AGE:", u"40Y"_s},
                {0.2, 1.0, 1.7, u"SEX", u": FEMALE"_s},
                {0.2, 1.0, 1.85, u"REQUESTING", u":"_s},
                {0.2, 1.0, 2.0, u"PHYSICIAN", QString()},
                {2.6, 3.55, 1.4, u"HOSP.No.", u": "_s + hospNo},
                {4.2, 5.45, 1.4, u"DATE REQUESTED", u":"_s},
                {2.6, 3.55, 1.55, u"ACCESSION NO.", u": "_s + requestNo},
                {4.2, 5.45, 1.55, u"DATE OF PROCEDURE", u": Mar  2 2026"_s},
                {2.6, 3.55, 1.7, u"ROOM NO.", u":"_s},
                {4.2, 5.45, 1.7, u"DATE FINALIZED", u":"_s},
                {2.6, 3.55, 1.85, u"PATIENT TYPE", u":"_s},
            };
            for (const auto &f : fields) {
                text(label, f.x, f.y, QString::fromUtf16(f.label));
                text(field, f.valueX, f.y, f.value);
            }
            QTextDocument doc;
            doc.documentLayout()->setPaintDevice(&printer);
            doc.setDefaultFont(body);
            doc.setHtml(
                u"<p><b>IMPRESSION:</b> Result %1: the lungs are clear and the heart is of normal"
                u" size.</p>"_s.arg(n));
            doc.setTextWidth(dpi * 6.5);
            p.save();
            p.translate(dpi * 0.4, dpi * 2.4);
            doc.drawContents(&p);
            p.restore();
            text(footerBold, 3.6, 6.9, u"-END OF REPORT-"_s);
            text(footerBold, 1.5, 7.6, u"Ana Santos, M.D."_s);
            text(footer, 1.6, 7.75, u"Radiologist"_s);
            text(disclaimer,
                 1.3,
                 7.95,
                 u"*The above mentioned report is subjective medical opinion only based on the "
                 u"objective"
                 u" imaging findings"_s);
            text(disclaimer,
                 1.1,
                 8.1,
                 u"and should be correlated with the clinical, biochemical, microbiological and "
                 u"other parameters"
                 u" before it can be"_s);
            text(disclaimer, 3.0, 8.25, u"used as a basis for management."_s);
            p.setPen(QColor(102, 102, 102));
            text(
                draft,
                0.6,
                8.45,
                u"*Unofficial Result: This is a Draft Report and will not be used for diagnostic study."_s);
            p.setPen(Qt::black);
            text(footer, 0.2, 8.75, u"PRINT DATE: "_s + printDate);
            text(footerBold, 5.0, 8.75, u"RAD-F-001"_s);
            text(footerBold, 6.5, 9.7, u"Page 1 of 1"_s);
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
