// A workstation in a separate process, for tests that need one that dies in the
// middle of its work:
//   ris_db_worker write LOCATION
//       saves forever: each transaction writes ten lines in radiology, one row in
//       billing and one in build_file, all under one transaction number; prints
//       "ready" after its first commit.
//   ris_db_worker hold-turn LOCATION
//       begins a save and writes one row in radiology.tbProbe, holding the
//       writers' lock and its turn in their line; prints "ready" and waits.
//   ris_db_worker keep-turn LOCATION
//       takes its turn in the writers' line and gives it back as after a save
//       that another may follow, keeping it; prints "ready" and waits.
//   ris_db_worker save-as-other-user LOCATION
//       a workstation of a user who is not the owner of the folder and its files
//       (when started by root it gives up root for the user "nobody"): opens the
//       database and saves one row in radiology.tbProbe; a failure's message goes
//       to standard error.
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Location.h"
#include "platform/db/WritersLine.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <chrono>
#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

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

// Root may read and write anything: a test of permissions runs as nobody.
bool leaveRoot()
{
    if (::geteuid() != 0) {
        return true;
    }
    const passwd *nobody = ::getpwnam("nobody");
    // A process that changed its user may not be traced, which the leak check
    // at exit needs.
    return nobody && ::setgroups(0, nullptr) == 0 && ::setgid(nobody->pw_gid) == 0
           && ::setuid(nobody->pw_uid) == 0 && ::prctl(PR_SET_DUMPABLE, 1) == 0;
}

int saveOnce(const QString &location)
{
    auto c = db::Connection::open(location);
    db::Transaction t(*c);
    c->execute(u"INSERT INTO radiology.tbProbe (id) VALUES (?)"_s, {1});
    t.commit();
    return 0;
}

void ready()
{
    QTextStream(stdout) << "ready" << Qt::endl;
}

[[noreturn]] void waitToBeKilled()
{
    for (;;) {
        ::pause();
    }
}

int holdTurn(const QString &location)
{
    auto c = db::Connection::open(location);
    db::Transaction t(*c);
    c->execute(u"INSERT INTO radiology.tbProbe (id) VALUES (?)"_s, {1});
    ready();
    waitToBeKilled();
}

int keepTurn(const QString &location)
{
    db::detail::WritersLine line(
        QDir(db::Location::parse(location).folder).filePath(db::kMainFileName.toString()));
    if (!line.waitForTurn(std::chrono::steady_clock::now() + std::chrono::seconds(60))) {
        QTextStream(stderr) << "no turn\n";
        return 1;
    }
    line.saved();
    ready();
    waitToBeKilled();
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
        if (args.size() == 2 && args[0] == u"hold-turn") {
            return holdTurn(args[1]);
        }
        if (args.size() == 2 && args[0] == u"keep-turn") {
            return keepTurn(args[1]);
        }
        if (args.size() == 2 && args[0] == u"save-as-other-user") {
            if (!leaveRoot()) {
                QTextStream(stderr) << "cannot become the user nobody\n";
                return 3;
            }
            return saveOnce(args[1]);
        }
    } catch (const db::Error &e) {
        QTextStream(stderr) << e.description() << '\n';
        return 1;
    }
    QTextStream(stderr)
        << "usage: ris_db_worker write|hold-turn|keep-turn|save-as-other-user LOCATION\n";
    return 2;
}
