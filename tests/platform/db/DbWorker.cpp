// A workstation in a separate process, for tests that need one that dies in the
// middle of its work:
//   ris_db_worker write LOCATION
//       saves forever: each transaction writes ten lines in radiology, one row in
//       billing and one in build_file, all under one transaction number; prints
//       "ready" after its first commit.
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
    } catch (const db::Error &e) {
        QTextStream(stderr) << e.description() << '\n';
        return 1;
    }
    QTextStream(stderr) << "usage: ris_db_worker write LOCATION\n";
    return 2;
}
