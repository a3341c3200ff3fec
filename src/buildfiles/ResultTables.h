// The quantitative result table (radiology.tbResultQuantitativeMeasurements):
// two measurements side by side per row, each a caption, a value and its
// normal values. Read only: the program stores nothing in it.
#pragma once

#include "platform/db/Row.h"

#include <QStringList>

namespace db {
class Connection;
}

namespace ResultTables {

// Every row, headed " ", "Value", "Normal Values" for each of the two
// measurements, in the order the rows were stored.
db::Rows quantitativeMeasurements(db::Connection &c);
// Those headings, for a table without rows.
QStringList quantitativeHeadings();

} // namespace ResultTables
