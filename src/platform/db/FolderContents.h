// What stands at an embedded database's location, told before its files are
// opened: a file where the folder should be, and whether the files hold a
// database at all.
#pragma once

#include <QString>

namespace db {

// "the location is a file, not a folder." when a file (or anything but a
// folder) stands where the folder should be; empty otherwise.
QString fileInPlaceOfFolder(const QString &folder);

// Whether the database file holds a table, or may: one that cannot be read as
// holding none (a damaged file, a journal still to be rolled back, a file
// another program holds) counts as holding one, so it is never written over.
// An empty file, and a file with only its first page (what a creation stopped
// by a full disk leaves), hold none.
bool holdsTables(const QString &file);

} // namespace db
