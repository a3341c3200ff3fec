/*
 * Opens the existing database named by an environment variable and answers questions about its
 * contents that benchmarks need to choose a day and a section. The start check is meant to run
 * before the database is first opened, since opening reads the variable without testing it.
 */
#include "support/GeneratedHospital.h"

#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "state/AppDb.h"

#include <QTextStream>

#include <memory>

using namespace Qt::StringLiterals;

namespace bench {

namespace {

constexpr const char *kLocation = "RIS_BENCH_LOCATION";

} // namespace

bool generatedHospitalNamed()
{
    // A variable set to an empty string counts as unset.
    return !qEnvironmentVariableIsEmpty(kLocation);
}

db::Connection &generatedHospital()
{
    static std::unique_ptr<db::Connection> c = [] {
        auto opened = db::Connection::open(qEnvironmentVariable(kLocation));
        database::upgradeSchema(*opened);
        return opened;
    }();
    // Runs on every call, so the program's connection returns to this one even if another was set
    // meanwhile.
    setAppDb(c.get());
    return *c;
}

QDate newestRequestDay(db::Connection &c)
{
    return c.scalar(u"SELECT MAX(TransDate) FROM radiology.tbXRRequest"_s).toDateTime().date();
}

QString busiestSection(db::Connection &c, const QDate &first, const QDate &last)
{
    // The upper bound is exclusive: for 1 to 3 March it is midnight starting 4 March, so all of 3
    // March counts.
    const auto busiest
        = c.first(QStringLiteral(
                      "SELECT RevenueID, COUNT(*) AS n FROM radiology.tbRadiologyRequests"
                      " WHERE TransDate >= ? AND TransDate < ? GROUP BY RevenueID ORDER BY n DESC"),
                  {first.startOfDay(), last.addDays(1).startOfDay()});
    return busiest ? (*busiest)[QStringLiteral("RevenueID")].toText() : QStringLiteral("XR");
}

std::optional<int> requireGeneratedHospital(const QStringList &)
{
    if (!generatedHospitalNamed()) {
        QTextStream(stderr) << "Set " << kLocation << " to a database filled by risdb generate.\n";
        return 2;
    }
    return std::nullopt;
}

} // namespace bench
