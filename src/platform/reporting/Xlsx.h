// The spreadsheet export of a report's detail rows.
#pragma once

#include <QList>
#include <QString>

namespace db {
class Row;
using Rows = QList<Row>;
} // namespace db

namespace reporting {

class Report;

// Writes one sheet: a heading row (frozen, with a filter), then one line per
// detail row: the group fields first, then the detail columns (pictures left
// out). Dates are dates and numbers numbers, in the template's formats; text
// wraps unless its column is cut; widths follow the page. The report's totals
// follow the rows. Throws reporting::Error when the data lacks a field or the
// file cannot be written.
void writeXlsx(Report &report, const db::Rows &rows, const QString &path);

} // namespace reporting
