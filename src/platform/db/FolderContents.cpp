/*
 * Judges a location from the file system alone, and a database file by one read-only query that
 * finds no row when the schema is empty.
 */
#include "platform/db/FolderContents.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace db {

QString fileInPlaceOfFolder(const QString &folder)
{
    const QFileInfo info(folder);
    return info.exists() && !info.isDir() ? u"the location is a file, not a folder."_s : QString();
}

bool holdsTables(const QString &file)
{
    sqlite3 *handle = nullptr;
    // Cleared only by a query that ends without a row; a failed open, prepare or step leaves it
    // true.
    bool holds = true;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &handle, SQLITE_OPEN_READONLY, nullptr)
        == SQLITE_OK) {
        sqlite3_stmt *tables = nullptr;
        if (sqlite3_prepare_v2(handle, "SELECT 1 FROM sqlite_master LIMIT 1", -1, &tables, nullptr)
            == SQLITE_OK) {
            holds = sqlite3_step(tables) != SQLITE_DONE;
        }
        sqlite3_finalize(tables);
    }
    sqlite3_close(handle);
    return holds;
}

} // namespace db
