/*
 * Turns a location text into a Location, and a Location back into text fit for messages. parse
 * picks the engine by the scheme, ignoring case, fills in that engine's fields and throws an Error
 * for what it cannot accept. Its message for an unknown scheme and display both pass through
 * redactedLocation, so the two hide the same things.
 */
#include "platform/db/Location.h"

#include "platform/db/Error.h"

#include <QDir>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace db {

QString redactedLocation(const QString &text)
{
    const qsizetype at = text.lastIndexOf(u'@');
    if (at < 0) {
        return text;
    }
    static const QString kSchemes[] = {u"postgresql://"_s, u"postgres://"_s, u"sqlite:"_s};
    for (const QString &scheme : kSchemes) {
        // The scheme is kept only when the "@" comes after it; otherwise the text falls through
        // and loses everything before the "@".
        if (text.startsWith(scheme, Qt::CaseInsensitive) && at >= scheme.size()) {
            return text.left(scheme.size()) + u"…"_s + text.mid(at);
        }
    }
    return u"…"_s + text.mid(at);
}

namespace {

// "~" and "~/..." stand for the user's home folder, as a shell would read them;
// "~name" (another user's home) is refused rather than made a folder of that name.
QString homeExpanded(const QString &folder)
{
    if (!folder.startsWith(u'~')) {
        return folder;
    }
    if (folder.size() == 1 || folder.at(1) == u'/') {
        return QDir::homePath() + folder.mid(1);
    }
    throw Error(-1,
                u"location"_s,
                u"The database location \""_s + folder
                    + u"\" names another user's home folder: write the folder out in full."_s);
}

} // namespace

Location Location::parse(const QString &text)
{
    const QString t = text.trimmed();
    Location loc;
    if (t.startsWith(u"sqlite:", Qt::CaseInsensitive)) {
        loc.engine = Engine::Sqlite;
        // 7 is the length of "sqlite:". The home folder is put in before cleaning, so ~/a/../b
        // ends as b in the home folder.
        loc.folder = QDir::cleanPath(homeExpanded(t.mid(7)));
        if (loc.folder.isEmpty()) {
            throw Error(-1, u"location"_s, u"The database location names no folder."_s);
        }
        return loc;
    }
    if (t.startsWith(u"postgresql://", Qt::CaseInsensitive)
        || t.startsWith(u"postgres://", Qt::CaseInsensitive)) {
        const QUrl url(t, QUrl::StrictMode);
        // The path keeps its leading slash, so a size below 2 means that no database is named.
        if (!url.isValid() || url.host().isEmpty() || url.path().size() < 2) {
            throw Error(-1,
                        u"location"_s,
                        u"The database location is not of the form postgresql://host:port/name."_s);
        }
        // The message does not quote the location, which holds the password at this point.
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
                u"Unknown database location \""_s + redactedLocation(t)
                    + u"\": use sqlite:/path/to/folder or postgresql://host:port/name."_s);
}

QString Location::display() const
{
    // A folder is redacted as well: /data/a@b is shown as sqlite:…@b.
    if (engine == Engine::Sqlite) {
        return redactedLocation(u"sqlite:"_s + folder);
    }
    // The user is left out with whatever was typed before "@": a mistyped
    // location may carry a password there.
    return redactedLocation(u"postgresql://"_s + host + u':' + QString::number(port) + u'/'
                            + database);
}

} // namespace db
