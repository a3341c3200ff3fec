// risdb generate: fills a database with made-up requests for load tests and
// benchmarks, reporting its progress.
#include "Commands.h"
#include "database/generate/RequestGenerator.h"
#include "database/procedures/RegisterProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QElapsedTimer>
#include <QTextStream>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Reads the whole text as a decimal number and gives nothing unless it is above 0: "250" gives
// 250, while "0", "-5", "12x" and a number too large for qint64 all give nullopt.
std::optional<qint64> positiveNumber(const QString &text)
{
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    return ok && n > 0 ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace

// Parses the arguments by hand, then lets database::generateRequests do the filling and report
// back through options.progress. Mistakes in the arguments return 2 before the database is opened;
// a db::Error after that returns 1.
int generateCommand(const QStringList &args)
{
    QTextStream err(stderr);
    const auto usage = [&] {
        err << "usage: risdb generate LOCATION --requests N [--days D] [--seed S]\n";
        return 2;
    };
    QString location;
    database::GenerateOptions options;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == u"--requests"_s || a == u"--days"_s || a == u"--seed"_s) {
            // An option that comes last has no value to read; it ends in the same message as a
            // value that is no number.
            const auto n = i + 1 < args.size() ? positiveNumber(args.at(i + 1)) : std::nullopt;
            // The limit of 100000 holds for --days and --seed only, so the narrowing casts to int
            // and quint32 below cannot lose digits; --requests stays a qint64.
            if (!n || (a != u"--requests"_s && *n > 100000)) {
                err << "risdb generate: " << a << " needs a whole number above 0.\n";
                return 2;
            }
            if (a == u"--requests"_s) {
                options.requests = *n;
            } else if (a == u"--days"_s) {
                options.days = int(*n);
            } else {
                options.seed = quint32(*n);
            }
            // Steps over the value, which would otherwise be taken for the location on the next
            // turn.
            ++i;
        } else if (location.isEmpty() && !a.startsWith(u"--"_s)) {
            location = a;
        } else {
            return usage();
        }
    }
    if (location.isEmpty() || options.requests <= 0) {
        return usage();
    }
    try {
        database::registerProcedures();
        auto c = db::Connection::open(location);
        QElapsedTimer clock;
        clock.start();
        qint64 lastShown = -1;
        options.progress = [&](qint64 done, qint64 total) {
            const qint64 percent = done * 100 / total;
            // Integer division puts the percentages in steps of five, and a line appears when the
            // step changes: 7% after 5% is silent (1 and 1), 10% is shown (2). The starting -1 / 5
            // is 0, so 0% to 4% print nothing. The last call is shown whatever its step.
            if (percent / 5 != lastShown / 5 || done == total) {
                err << "  " << done << " of " << total << " requests (" << percent << "%)\n";
                err.flush();
                lastShown = percent;
            }
        };
        const auto summary = database::generateRequests(*c, options);
        // A run shorter than a millisecond measures 0; the floor of 0.001 s keeps the rate below
        // from dividing by zero.
        const double seconds = std::max(0.001, double(clock.elapsed()) / 1000.0);
        err << "Generated " << summary.requests << " requests, " << summary.results << " results, "
            << summary.charges << " charges, " << summary.assessments << " assessment lines, "
            << summary.wardRequests << " ward requests and " << summary.patients
            << " patients with " << summary.visits << " visits over " << options.days << " days in "
            << QString::number(seconds, 'f', 1) << " s ("
            << qint64(double(summary.requests) / seconds) << " requests a second).\n";
        err << "With " << summary.films << " film records, " << summary.procedureTimes
            << " procedure times, " << summary.stockCardLines << " stock-card lines and "
            << summary.targets << " turn-around targets.\n";
        return 0;
    } catch (const db::Error &e) {
        err << e.description() << "\n";
        return 1;
    }
}
