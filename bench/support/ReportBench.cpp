/*
 * Opens report templates on a connection and times them, either through PDF export or through the
 * row fetch alone. The benchmarks' shared month is worked out once per process, and that first
 * call also registers the report data sources.
 */
#include "support/ReportBench.h"

#include "data/ReportProviders.h"
#include "platform/db/Row.h"
#include "platform/reporting/Report.h"
#include "reports/InventoryReportSources.h"
#include "support/GeneratedHospital.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace bench {

std::shared_ptr<reporting::Report>
openTemplate(db::Connection &c, const QString &name, const QVariantList &values)
{
    auto report = reporting::Report::open(QStringLiteral(RIS_REPORTS_DIR) + u'/' + name);
    report->setConnection(&c);
    for (int i = 0; i < values.size(); ++i) {
        report->parameterFields()[i].addCurrentValue(values[i]);
    }
    return report;
}

const NewestMonth &newestMonth()
{
    static const NewestMonth month = [] {
        NewestMonth m;
        m.c = &generatedHospital();
        reportdata::registerReportProviders();
        reports::registerInventoryReportSources();
        m.last = newestRequestDay(*m.c);
        // Both ends count: 30 days back from the 31st is the 1st, which makes 31 days.
        m.first = m.last.addDays(-30);
        m.section = busiestSection(*m.c, m.first, m.last);
        return m;
    }();
    return month;
}

QString typedDay(const QDate &day)
{
    return day.toString(QStringLiteral("MM/dd/yyyy"));
}

void exportPdfEachIteration(benchmark::State &state, const ReportOpener &open)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    // The folder is made before timing starts, and each iteration writes to the same path in it.
    for (auto _ : state) {
        open()->exportPdf(file);
    }
}

void fetchRowsEachIteration(benchmark::State &state, const ReportOpener &open)
{
    qint64 rows = 0;
    for (auto _ : state) {
        // Assigned, not added up, so the counter shows the size of one fetch.
        rows = open()->fetchRowsUnsorted().size();
    }
    state.counters["rows"] = double(rows);
}

} // namespace bench
