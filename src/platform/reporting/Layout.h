// Sorting the fetched rows and laying them out on pages.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace db {
class Row;
using Rows = QList<Row>;
} // namespace db

namespace reporting {

class Document;
class Report;

// Whether two values fall in one group (or one cross-tab heading): equal as
// the hospital's database compares text, whatever the case ("RTECH02",
// "rtech02"); numbers written differently ("01", "1") stay apart.
bool sameGroupValue(const QVariant &a, const QVariant &b);

// The rows in report order: by the group fields, then by the sort order the
// report's sort parameter chose (stable, so the query's order stays within
// equal keys). Throws reporting::Error for a sort order not in the template's list.
db::Rows sortedRows(const Report &report, db::Rows rows);

// The report's total line as its last page shows it: the label with {count} and
// {sum:Field} filled in, and the sum of each field it names, in its order.
struct ReportTotal
{
    QString label;
    QList<std::pair<QString, double>> sums;
};
// nullopt when the template has no total line. Throws reporting::Error when the
// data lacks a summed field.
std::optional<ReportTotal> reportTotal(Report &report, const db::Rows &rows);

// Lays out pages: page header and footer, column headings on every page, groups
// with their footers, report totals, the cross-tab and the subreports. Throws
// reporting::Error when the template names a field that the data lacks.
std::shared_ptr<const Document> layoutReport(Report &report, const db::Rows &rows);

} // namespace reporting
