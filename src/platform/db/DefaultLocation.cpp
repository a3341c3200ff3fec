/*
 * Picks the location text from the first source that is not blank after trimming; nothing here
 * opens or checks the database.
 */
#include "platform/db/DefaultLocation.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace db {

QString defaultDatabaseLocation()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // A data folder /home/a/.local/share gives "sqlite:/home/a/.local/share/radiology/database".
    return u"sqlite:"_s + QDir(data).filePath(u"radiology/database"_s);
}

QString programDatabaseLocation()
{
    // A variable holding only spaces trims to empty and counts as unset.
    const QString fromEnvironment = qEnvironmentVariable("RIS_DATABASE").trimmed();
    if (!fromEnvironment.isEmpty()) {
        return fromEnvironment;
    }
    const QSettings settings(
        QSettings::IniFormat, QSettings::UserScope, u"TORVIKRADIOLOGY"_s, u"TORVIKRADIOLOGY"_s);
    const QString saved = settings.value(u"Database/Location"_s).toString().trimmed();
    if (!saved.isEmpty()) {
        return saved;
    }
    return defaultDatabaseLocation();
}

} // namespace db
