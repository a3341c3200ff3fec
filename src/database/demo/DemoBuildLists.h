// Demo rows of the quantitative result table.
#pragma once

namespace db {
class Connection;
}

namespace database {

// The measurements of a heart ultrasound, two side by side per row, with their
// normal values. Runs inside fillDemoHospital's transaction.
void fillDemoResultTables(db::Connection &c);

} // namespace database
