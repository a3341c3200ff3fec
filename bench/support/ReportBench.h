// What the report benchmarks share: a template opened on the benchmark's
// database with its parameters' values.
#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

namespace benchmark {
class State;
}
namespace db {
class Connection;
}
namespace reporting {
class Report;
}

namespace bench {

// The template `name` of the program's Reports folder on the connection, its
// parameters given the values in their order. The connection must outlive the
// report.
std::shared_ptr<reporting::Report>
openTemplate(db::Connection &c, const QString &name, const QVariantList &values);

// The generated hospital's newest 31 days as the report benchmarks read them:
// the connection, with the program's report data sources registered; the
// first and the last day; the section with the most requests in those days.
struct NewestMonth
{
    db::Connection *c = nullptr;
    QDate first;
    QDate last;
    QString section;
};
const NewestMonth &newestMonth();

// A day as the date-range dialog types it: "MM/dd/yyyy".
QString typedDay(const QDate &day);

using ReportOpener = std::function<std::shared_ptr<reporting::Report>()>;

// Each iteration opens a fresh report and writes it to a PDF file: the whole
// work of a user's Print to file, query included.
void exportPdfEachIteration(benchmark::State &state, const ReportOpener &open);

// Each iteration opens a fresh report and fetches its rows; the last count is
// the benchmark's "rows" counter.
void fetchRowsEachIteration(benchmark::State &state, const ReportOpener &open);

} // namespace bench
