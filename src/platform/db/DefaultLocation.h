// Where the program finds its database when nobody says otherwise.
#pragma once

#include <QString>

namespace db {

// RIS_DATABASE from the environment when set; else the location saved in the
// workstation's settings (TORVIKRADIOLOGY, section Database, key Location); else
// the embedded database in the user's data folder.
QString programDatabaseLocation();
// The embedded database in the user's data folder: the only location the program
// creates by itself on first start.
QString defaultDatabaseLocation();

} // namespace db
