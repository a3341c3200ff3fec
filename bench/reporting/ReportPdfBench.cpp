// A 10,000-row report grouped by section and exam, with sums and counts,
// rendered to PDF: the time of one report and the pages made per second.
#include "platform/db/Connection.h"
#include "platform/reporting/Document.h"
#include "platform/reporting/Report.h"

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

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

std::unique_ptr<db::Connection> benchDatabase(int rows)
{
    auto c = db::Connection::openInMemory();
    c->execute(u"CREATE TABLE radiology.tbBenchCharges (Section TEXT, Exam TEXT, Patient TEXT,"
               u" ChargeDate DATE, Amount NUMERIC(19,4))"_s);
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
    const auto def = reporting::parseTemplate(kTemplate, u"bench.rpt"_s);
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        reporting::Report report(def);
        report.setConnection(c.get());
        report.exportPdf(dir.filePath(u"bench.pdf"_s));
        state.PauseTiming();
        pages = report.render()->pageCount();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] = benchmark::Counter(double(pages) * double(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GroupedReportToPdf)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
