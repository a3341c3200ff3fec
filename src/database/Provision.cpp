#include "database/Provision.h"

#include "database/Schema.h"
#include "database/demo/DemoHospital.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace database {

std::optional<DemoUsers> provisionDatabase(const QString &location)
{
    const db::Location loc = db::Location::parse(location);
    if (loc.engine == db::Engine::Sqlite && !QDir(loc.folder).exists()) {
        if (!QDir().mkpath(loc.folder)) {
            throw db::Error(
                -1, loc.display(), u"Cannot create the database folder "_s + loc.folder + u'.');
        }
    }
    auto c = db::Connection::open(location);
    if (hasSchema(*c)) {
        upgradeSchema(*c);
        return std::nullopt;
    }
    if (loc.engine != db::Engine::Sqlite) {
        throw db::Error(-1,
                        loc.display(),
                        u"The database at "_s + loc.display()
                            + u" has no tables yet. Create them with: risdb create "_s
                            + loc.display());
    }
    createSchema(*c);
    fillDemoHospital(*c);
    return fillDemoUsers(*c);
}

} // namespace database
