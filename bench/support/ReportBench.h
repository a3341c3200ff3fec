// What the report benchmarks share: a template opened on the benchmark's
// database with its parameters' values.
#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

#include <memory>

namespace db {
class Connection;
}
namespace reporting {
class Report;
}

namespace bench {

// The template at `path` on the connection, its parameters given the values in
// their order. The connection must outlive the report.
std::shared_ptr<reporting::Report>
openReport(db::Connection &c, const QString &path, const QVariantList &values);

// A day as the date-range dialog types it: "MM/dd/yyyy".
QString typedDay(const QDate &day);

} // namespace bench
