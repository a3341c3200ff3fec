// Reports rendered to PDF: the time of one report and the pages made per
// second. A 10,000-row report grouped by section and exam, with sums and
// counts; the program's user-logs template over 300 logins whose trails wrap
// over many lines, one of them longer than a page.
#include "platform/db/Connection.h"
#include "platform/reporting/Document.h"
#include "platform/reporting/Report.h"
#include "support/BenchMain.h"

#include <QDate>
#include <QDateTime>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// Section and Exam are selected for the groups and have no column of their own. The query has no
// ORDER BY, so bringing the rows of a group together is left to the report, and that work is part
// of the measured time.
const QString kTemplate
    = u"paper A4\nfont 8\ntitle \"Bench Hospital\"\n"
      u"table radiology.tbBenchCharges\n"
      u"query\nSELECT Section, Exam, Patient, ChargeDate, Amount FROM {tbBenchCharges}\nend\n"
      u"header center \"{title}\" bold size=12\n"
      u"header center \"Charges by Section and Exam\"\n"
      u"footer left \"Printed {printtime}\"\n"
      u"footer right \"Page {page} of {pages}\"\n"
      u"column Patient \"Patient\" width=70\n"
      u"column ChargeDate \"Date\" width=30 format=date\n"
      u"column Amount \"Amount\" width=30 align=right format=grouped:2\n"
      u"group Section header=\"Section: {value}\" footer=\"{value}: {count}\" sum=Amount\n"
      u"group Exam header=\"Exam: {value}\" footer=\"{value}: {count}\" sum=Amount\n"
      u"total label=\"All charges: {count}\" sum=Amount\n"_s;

// Fills the table with repeatable rows, so that runs can be compared. As 7 and 23 share no factor,
// the sections and exams meet in all 161 pairs once there are 161 rows; 10,000 rows give 62 or 63
// to a pair. Row 0 and row 161 fall in the same pair, so a group's rows lie far apart in insertion
// order.
std::unique_ptr<db::Connection> benchDatabase(int rows)
{
    auto c = db::Connection::openInMemory();
    c->execute(u"CREATE TABLE radiology.tbBenchCharges (Section TEXT, Exam TEXT, Patient TEXT,"
               u" ChargeDate DATE, Amount NUMERIC(19,4))"_s);
    // One transaction spans all the inserts, which spares a commit for each row. It refers to the
    // connection object itself, which stays where it is when the owning pointer is returned.
    db::Transaction tx(*c);
    for (int i = 0; i < rows; ++i) {
        c->execute(u"INSERT INTO radiology.tbBenchCharges VALUES (?, ?, ?, ?, ?)"_s,
                   {u"Section %1"_s.arg(i % 7),
                    u"Exam %1"_s.arg(i % 23),
                    u"Patient %1"_s.arg(i, 5, 10, QChar(u'0')),
                    QDate(2024, 1, 1).addDays(i % 365),
                    100.0 + (i % 50) * 12.5});
    }
    tx.commit();
    return c;
}

void BM_GroupedReportToPdf(benchmark::State &state)
{
    const int rows = int(state.range(0));
    auto c = benchDatabase(rows);
    // The template is parsed once, outside the loop, so its parsing is not in the time. Each
    // iteration still builds a new Report from the definition.
    const auto def = reporting::parseTemplate(kTemplate, u"bench.rpt"_s);
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        reporting::Report report(def);
        report.setConnection(c.get());
        report.exportPdf(dir.filePath(u"bench.pdf"_s));
        // The pages are counted by a further render with the clock stopped, so this second pass
        // does not weigh on the export's time.
        state.PauseTiming();
        pages = report.render()->pageCount();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    // A rate counter is divided by the measured seconds, so it is given the pages of all
    // iterations: 100 pages over 10 iterations in 2 seconds show as 500.
    state.counters["pages_per_s"] = benchmark::Counter(double(pages) * double(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GroupedReportToPdf)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference for the report above: the same number of A4 pages written by a
// plain QPdfWriter loop, each with a title, 60 lines of three columns in the
// report's font and a page number, and nothing read, grouped or laid out. The
// report's pages_per_s over this one's is the engine's share of the bare
// library's speed.
void BM_PlainPdfWriterLoop(benchmark::State &state)
{
    const int pages = int(state.range(0));
    QTemporaryDir dir;
    const QFont font = reporting::reportFont(8, false);
    const QFont bold = reporting::reportFont(12, true);
    for (auto _ : state) {
        QPdfWriter writer(dir.filePath(u"plain.pdf"_s));
        // The layout is set before the painter begins, because the first page takes the layout in
        // force at that moment. The empty margins make the drawing area the whole sheet.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, {}));
        // Declared after the writer, the painter is destroyed before it, which ends the painting
        // and completes the PDF while its device still exists and within the timed iteration.
        QPainter p(&writer);
        // Device units per point: once the painter is scaled by this, the coordinates below are in
        // points on a sheet about 595 wide and 842 high.
        const double scale
            = writer.width() / writer.pageLayout().fullRect(QPageLayout::Point).width();
        for (int page = 0; page < pages; ++page) {
            // The writer already starts with a page, so asking for one at page 0 would leave a
            // blank sheet in front.
            if (page > 0) {
                writer.newPage();
            }
            // Saving and restoring around each page keeps the scale from multiplying with that of
            // the page before.
            p.save();
            p.scale(scale, scale);
            p.setFont(bold);
            p.drawText(QPointF(200, 40), u"Bench Hospital"_s);
            p.setFont(font);
            for (int line = 0; line < 60; ++line) {
                const int n = page * 60 + line;
                const double y = 70 + line * 12;
                p.drawText(QPointF(40, y), u"Patient %1"_s.arg(n, 5, 10, QChar(u'0')));
                p.drawText(QPointF(250, y),
                           QDate(2024, 1, 1).addDays(n % 365).toString(u"MM/dd/yyyy"_s));
                p.drawText(QPointF(400, y), QString::number(100.0 + (n % 50) * 12.5, 'f', 2));
            }
            p.drawText(QPointF(480, 820), u"Page %1 of %2"_s.arg(page + 1).arg(pages));
            p.restore();
        }
    }
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] = benchmark::Counter(double(pages) * double(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}
// The page count is fixed here, while the grouped report finds its own at run time. A change to
// that report's template or row count that alters its pages must be carried over to keep the two
// comparable.
BENCHMARK(BM_PlainPdfWriterLoop)->Arg(179)->Unit(benchmark::kMillisecond)->UseRealTime();

// A login's trail: notes as the program appends them, each with its ending.
QString benchTrail(int login, int targetLength)
{
    static const char16_t *const kNotes[] = {
        u"Open Result Entry; ",
        u"Save Result XR-2024-%1; ",
        u"Verify Result XR-2024-%1; ",
        u"Print Result; ",
        u"Open Request Status; ",
        u"Cancel Request %1 (wrong exam ordered by the ward);",
        u"Exit Verification of Result; ",
    };
    QString trail;
    // Whole notes are added until the target is reached, so a trail may run past it by part of a
    // note. The start depends on the login: login 1 begins at the second note, "Save Result
    // XR-2024-00100; ". The divisor 7 must match the number of notes.
    for (int i = 0; trail.size() < targetLength; ++i) {
        const QString note = QString::fromUtf16(kNotes[(login + i) % 7]);
        // Only notes with a place for a number go through arg, since Qt warns when the marker is
        // absent.
        trail += note.contains(u"%1"_s) ? note.arg(login * 100 + i, 5, 10, QChar(u'0')) : note;
    }
    return trail;
}

std::unique_ptr<db::Connection> userLogDatabase()
{
    auto c = db::Connection::openInMemory();
    c->execute(u"CREATE TABLE radiology.tbRadiology_UserLogin (LogSequence INTEGER,"
               u" EmployeeID VARCHAR(20), LogInDate TIMESTAMP, LogOutDate TIMESTAMP,"
               u" Remarks TEXT, RevenueID VARCHAR(10), Module VARCHAR(20))"_s);
    c->execute(u"CREATE TABLE password.tbPasswordMain (EmployeeID VARCHAR(20),"
               u" LastName VARCHAR(50), FirstName VARCHAR(50))"_s);
    db::Transaction tx(*c);
    for (int u = 0; u < 12; ++u) {
        // The employee number is formatted exactly as in the logins below, so each login finds its
        // name. With 12 employees and 300 logins, each has 25.
        c->execute(u"INSERT INTO password.tbPasswordMain VALUES (?, ?, ?)"_s,
                   {u"EMP%1"_s.arg(u, 2, 10, QChar(u'0')), u"Surname%1"_s.arg(u), u"Given"_s});
    }
    const QDateTime start(QDate(2024, 3, 1), QTime(7, 0));
    for (int i = 0; i < 300; ++i) {
        // A login starts every three hours and lasts two, so none overlap and the trail of dates
        // covers about 37 days.
        const QDateTime in = start.addSecs(i * 3 * 3600);
        c->execute(u"INSERT INTO radiology.tbRadiology_UserLogin (LogSequence, EmployeeID,"
                   u" LogInDate, LogOutDate, Remarks, Module) VALUES (?, ?, ?, ?, ?, '')"_s,
                   {i + 1,
                    u"EMP%1"_s.arg(i % 12, 2, 10, QChar(u'0')),
                    in,
                    in.addSecs(2 * 3600),
                    benchTrail(i, i == 150 ? 7000 : 60 + (i * 37) % 700)});
    }
    tx.commit();
    return c;
}

void BM_UserLogsToPdf(benchmark::State &state)
{
    auto c = userLogDatabase();
    QTemporaryDir dir;
    int pages = 0;
    // RIS_BENCH_REPORTS names another Reports folder (an older copy of the template).
    const QString folder = qEnvironmentVariableIsEmpty("RIS_BENCH_REPORTS")
                               ? QStringLiteral(RIS_REPORTS_DIR)
                               : qEnvironmentVariable("RIS_BENCH_REPORTS");
    for (auto _ : state) {
        // Opened inside the loop, so reading the template file is timed here, unlike in the
        // grouped report.
        auto report = reporting::Report::open(folder + u"/listuserlogs.rpt"_s);
        report->setConnection(c.get());
        const QVariantList values{
            u"3"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u"Bench Hospital"_s, u"1 Bench Street"_s};
        // Values are matched to the template's parameters by position alone, so their order must
        // follow the template's, and it must have at least eight.
        for (int i = 0; i < values.size(); ++i) {
            report->parameterFields()[i].addCurrentValue(values[i]);
        }
        report->exportPdf(dir.filePath(u"logs.pdf"_s));
        state.PauseTiming();
        pages = report->render()->pageCount();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] = benchmark::Counter(double(pages) * double(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UserLogsToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// Fonts and text painting in Qt need a GUI application object, which is why the Widgets kind is
// chosen even though no window opens.
const bench::Program bench::thisProgram{.application = bench::Application::Widgets};
