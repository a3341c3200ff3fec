// A workstation in a separate process, for tests and benchmarks that need several
// at once or one that dies in the middle of its work:
//   ris_db_worker write LOCATION
//       saves forever: each transaction writes ten lines in radiology, one row in
//       billing and one in build_file, all under one transaction number; prints
//       "ready" after its first commit.
//   ris_db_worker slips LOCATION COUNT LINES
//       takes COUNT charge-slip numbers of the CT section, each in a save that also
//       writes LINES charge lines in billing; prints each number on its own line.
#include "data/ChargeSlipNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

int writeForever(db::Connection &c)
{
    QTextStream out(stdout);
    qint64 tx = c.scalar(u"SELECT COALESCE(MAX(tx), 0) FROM build_file.tbKillHeads"_s).toInt();
    bool first = true;
    for (;;) {
        ++tx;
        db::Transaction t(c);
        for (int line = 1; line <= 10; ++line) {
            c.execute(u"INSERT INTO radiology.tbKillLines (tx, line, note) VALUES (?, ?, ?)"_s,
                      {tx, line, QString(200, u'r')});
        }
        c.execute(u"INSERT INTO billing.tbKillCharges (tx, amount) VALUES (?, ?)"_s, {tx, 10});
        c.execute(u"INSERT INTO build_file.tbKillHeads (tx) VALUES (?)"_s, {tx});
        t.commit();
        if (first) {
            out << "ready\n";
            out.flush();
            first = false;
        }
    }
}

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
        if (args.size() == 2 && args[0] == u"write") {
            auto c = db::Connection::open(args[1]);
            return writeForever(*c);
        }
        if (args.size() == 4 && args[0] == u"slips") {
            auto c = db::Connection::open(args[1]);
            return takeSlips(*c, args[2].toInt(), args[3].toInt());
        }
    } catch (const db::Error &e) {
        QTextStream(stderr) << e.description() << '\n';
        return 1;
    }
    QTextStream(stderr) << "usage: ris_db_worker write LOCATION"
                           " | slips LOCATION COUNT LINES\n";
    return 2;
}
