// A hospital's history for the benchmarks that read a big database: one made
// before with `risdb create LOCATION --demo` and `risdb generate LOCATION
// --requests 1000000 --days 730`, named by RIS_BENCH_LOCATION
// (sqlite:/folder or postgresql://...), so one database serves runs before and
// after a change.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Connection;
}

namespace bench {

// True when RIS_BENCH_LOCATION names a database.
bool generatedHospitalNamed();

// The database RIS_BENCH_LOCATION names, opened once for the program, its schema
// brought up to date, and made the program's connection.
db::Connection &generatedHospital();

// The day of the newest generated request (the X-ray section's), which the
// benchmarks read as today.
QDate newestRequestDay(db::Connection &c);

// The section with the most requests on the days first..last (whole days);
// "XR" when there are none.
QString busiestSection(db::Connection &c, const QDate &first, const QDate &last);

// A program's start (Program::start) for benchmarks that need the database:
// without RIS_BENCH_LOCATION it says so and ends the program with code 2.
std::optional<int> requireGeneratedHospital(const QStringList &arguments);

} // namespace bench
