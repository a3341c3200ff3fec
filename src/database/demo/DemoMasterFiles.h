// Demo rows of the hospital's other modules that the department reads: doctors,
// guarantor companies, rooms, patients and their visits, the exam masters, the
// department's price list and the stock of its locations.
#pragma once

namespace db {
class Connection;
}

namespace database {

// Runs inside fillDemoHospital's transaction, after the sections exist.
void fillDemoMasterFiles(db::Connection &c);

} // namespace database
