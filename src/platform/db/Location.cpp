#include "platform/db/Location.h"

#include "platform/db/Error.h"

#include <QDir>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace db {

Location Location::parse(const QString &text)
{
    const QString t = text.trimmed();
    Location loc;
    if (t.startsWith(u"sqlite:", Qt::CaseInsensitive)) {
        loc.engine = Engine::Sqlite;
        loc.folder = QDir::cleanPath(t.mid(7));
        if (loc.folder.isEmpty()) {
            throw Error(-1, u"location"_s, u"The database location names no folder."_s);
        }
        return loc;
    }
    if (t.startsWith(u"postgresql://", Qt::CaseInsensitive)
        || t.startsWith(u"postgres://", Qt::CaseInsensitive)) {
        const QUrl url(t, QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty() || url.path().size() < 2) {
            throw Error(-1,
                        u"location"_s,
                        u"The database location is not of the form postgresql://host:port/name."_s);
        }
        if (!url.password().isEmpty()) {
            throw Error(
                -1,
                u"location"_s,
                u"A database location may not carry a password; use PGPASSWORD or ~/.pgpass."_s);
        }
        loc.engine = Engine::Postgres;
        loc.host = url.host();
        loc.port = url.port(5432);
        loc.user = url.userName();
        loc.database = url.path().mid(1);
        return loc;
    }
    throw Error(-1,
                u"location"_s,
                u"Unknown database location \""_s + t
                    + u"\": use sqlite:/path/to/folder or postgresql://host:port/name."_s);
}

QString Location::display() const
{
    if (engine == Engine::Sqlite) {
        return u"sqlite:"_s + folder;
    }
    const QString who = user.isEmpty() ? QString() : user + u'@';
    return u"postgresql://"_s + who + host + u':' + QString::number(port) + u'/' + database;
}

} // namespace db
