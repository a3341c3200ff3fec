// Table names read from the sections' rows (RADIOLOGY..tbRadiologyRevenues) are
// checked before they go into a statement.
#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace database {

// "radiology." + table when the name is a plain name of an existing radiology
// table; throws db::Error (invalid object name, naming `source`) otherwise.
QString radiologyTable(db::Connection &c, const QString &table, const QString &source);

} // namespace database
