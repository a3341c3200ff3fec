// A workstation in a separate process taking charge-slip numbers, for the tests
// and benchmarks of several at once:
//   ris_slip_worker LOCATION COUNT LINES
//       takes COUNT charge-slip numbers of the CT section, each in a save that also
//       writes LINES charge lines in billing; prints each number on its own line.
#include "data/ChargeSlipNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

int takeSlips(db::Connection &c, int count, int lines)
{
    QTextStream out(stdout);
    const ChargeSlips::SlipSection ct{u"DEMO"_s, false, u"CTSCAN"_s, u"CT"_s, u"S"_s};
    for (int i = 0; i < count; ++i) {
        db::Transaction t(c);
        const qint64 n = ChargeSlips::takeNext(c, ct, false).counter;
        for (int line = 1; line <= lines; ++line) {
            c.execute(u"INSERT INTO billing.tbRaceLines (slip, line, amount) VALUES (?, ?, ?)"_s,
                      {n, line, u"125.5000"_s});
        }
        t.commit();
        out << n << '\n';
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    try {
        if (args.size() == 3) {
            auto c = db::Connection::open(args[0]);
            return takeSlips(*c, args[1].toInt(), args[2].toInt());
        }
    } catch (const db::Error &e) {
        QTextStream(stderr) << e.description() << '\n';
        return 1;
    }
    QTextStream(stderr) << "usage: ris_slip_worker LOCATION COUNT LINES\n";
    return 2;
}
