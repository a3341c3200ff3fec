#include "Commands.h"
#include "database/Schema.h"
#include "database/demo/DemoHospital.h"
#include "database/demo/DemoUsers.h"
#include "database/procedures/RegisterProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/FolderContents.h"
#include "results/spelling/SpellDictionary.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// An embedded database folder that holds any data is never written over; an
// empty or missing folder is created (by Connection::create). A folder whose
// database files hold no table and whose journals are empty is what a creation
// stopped short (a full disk) leaves: it holds no database, and the creation
// may use it, as the program tells the user to. Returns whether the folder is
// such a one.
bool checkSqliteFolder(const db::Location &loc)
{
    const QDir dir(loc.folder);
    if (!dir.exists()) {
        return false;
    }
    const auto files = dir.entryInfoList({u"*.db"_s, u"*.db-*"_s}, QDir::Files | QDir::Hidden);
    for (const QFileInfo &file : files) {
        const bool journal = !file.fileName().endsWith(u".db"_s);
        if (file.size() > 0 && (journal || db::holdsTables(file.filePath()))) {
            throw db::Error(
                -1, loc.display(), u"A database already exists at "_s + loc.display() + u'.');
        }
    }
    return !files.isEmpty();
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
        if (loc.engine == db::Engine::Sqlite && checkSqliteFolder(loc)) {
            err << "The folder " << loc.folder
                << " holds only database files without tables, left by a creation that did"
                   " not finish; the database is created in it.\n";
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
        // The spell check starts with the word lists the program ships, as it
        // does in a database the program creates itself.
        SpellDictionary::fillNewDatabase(rest.first());
        return 0;
    } catch (const db::Error &e) {
        err << e.description() << "\n";
        return 1;
    }
}
