// The demo hospital that a new embedded database is filled with: enough master
// data for every window to open and be tried.
#pragma once

namespace db {
class Connection;
}

namespace database {

// Fills a freshly created database in one transaction. Throws db::Error.
void fillDemoHospital(db::Connection &c);

} // namespace database
