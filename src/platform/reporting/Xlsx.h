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

// Writes one sheet: the column titles, then one line per detail row (numbers as
// numbers, other values as the report shows them; picture columns left out).
// Throws reporting::Error when the file cannot be written.
void writeXlsx(const Report &report, const db::Rows &rows, const QString &path);

} // namespace reporting
