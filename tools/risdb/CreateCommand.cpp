#include "Commands.h"
#include "database/Schema.h"
#include "database/demo/DemoHospital.h"
#include "database/demo/DemoUsers.h"
#include "database/procedures/RegisterProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// An embedded database folder that already holds database files is never written
// over; an empty or missing folder is created (by Connection::create).
void checkSqliteFolder(const db::Location &loc)
{
    QDir dir(loc.folder);
    if (dir.exists() && !dir.entryList({u"*.db"_s}, QDir::Files).isEmpty()) {
        throw db::Error(
            -1, loc.display(), u"A database already exists at "_s + loc.display() + u'.');
    }
}

} // namespace

int createCommand(const QStringList &args)
{
    QTextStream err(stderr);
    QStringList rest = args;
    const bool demo = rest.removeAll(u"--demo"_s) > 0;
    if (rest.size() != 1) {
        err << "usage: risdb create LOCATION [--demo]\n";
        return 2;
    }
    try {
        const db::Location loc = db::Location::parse(rest.first());
        if (loc.engine == db::Engine::Sqlite) {
            checkSqliteFolder(loc);
        }
        auto c = db::Connection::create(rest.first());
        if (database::hasSchema(*c)) {
            err << "A database already exists at " << loc.display() << ".\n";
            return 1;
        }
        database::registerProcedures();
        // One transaction: a failure leaves no half-made database, and the demo
        // passwords are shown only once they are stored.
        db::Transaction tx(*c);
        database::createSchema(*c);
        std::optional<database::DemoUsers> users;
        if (demo) {
            database::fillDemoHospital(*c);
            users = database::fillDemoUsers(*c);
        }
        tx.commit();
        if (users) {
            QTextStream(stdout) << database::describeDemoUsers(*users);
        }
        err << "Created the database at " << loc.display()
            << (demo ? " with the demo hospital" : "") << ".\n";
        return 0;
    } catch (const db::Error &e) {
        err << e.description() << "\n";
        return 1;
    }
}
