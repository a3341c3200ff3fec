#include "database/Provision.h"

#include "database/Schema.h"
#include "database/demo/DemoHospital.h"
#include "platform/db/Connection.h"
#include "platform/db/DefaultLocation.h"
#include "platform/db/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace database {

namespace {

bool isDefaultLocation(const db::Location &loc)
{
    const db::Location def = db::Location::parse(db::defaultDatabaseLocation());
    return loc.engine == db::Engine::Sqlite
           && QDir::cleanPath(QFileInfo(loc.folder).absoluteFilePath())
                  == QDir::cleanPath(QFileInfo(def.folder).absoluteFilePath());
}

// The default database is built in a scratch folder beside its own and moved into
// place when it is complete, so a first start cut short leaves no half-made
// database behind that a later start would take for the hospital's.
DemoUsers createDefaultDatabase(const db::Location &loc)
{
    const QString scratch
        = loc.folder + u".new-"_s + QString::number(QCoreApplication::applicationPid());
    QDir(scratch).removeRecursively();
    DemoUsers users;
    {
        auto c = db::Connection::create(u"sqlite:"_s + scratch);
        db::Transaction tx(*c);
        createSchema(*c);
        fillDemoHospital(*c);
        users = fillDemoUsers(*c);
        tx.commit();
    }
    // An empty folder in the way (made by hand, or by an older program) goes.
    QDir().rmdir(loc.folder);
    if (!QDir().rename(scratch, loc.folder)) {
        QDir(scratch).removeRecursively();
        throw db::Error(-1,
                        loc.display(),
                        u"Cannot create the database at "_s + loc.display()
                            + u": the folder cannot be made."_s);
    }
    return users;
}

// The user's own database is readable by the user alone, also when an older
// program made it readable by others.
void keepPrivate(const QString &folder)
{
    const QDir dir(folder);
    const auto owner = ::geteuid();
    if (QFileInfo(folder).ownerId() == owner) {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const auto files = dir.entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &f : files) {
        if (f.ownerId() == owner) {
            QFile::setPermissions(f.filePath(), QFile::ReadOwner | QFile::WriteOwner);
        }
    }
}

bool isMissingOrEmpty(const QString &folder)
{
    const QDir dir(folder);
    return !dir.exists() || dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

std::optional<DemoUsers> provisionDatabase(const QString &location)
{
    const db::Location loc = db::Location::parse(location);
    if (isDefaultLocation(loc)) {
        if (isMissingOrEmpty(loc.folder)) {
            QDir().mkpath(QFileInfo(loc.folder).absolutePath());
            return createDefaultDatabase(loc);
        }
        keepPrivate(loc.folder);
    }
    auto c = db::Connection::open(location);
    if (hasSchema(*c)) {
        upgradeSchema(*c);
        return std::nullopt;
    }
    throw db::Error(-1,
                    loc.display(),
                    u"The database at "_s + loc.display()
                        + u" has no tables yet. Create them with: risdb create LOCATION"_s);
}

} // namespace database
