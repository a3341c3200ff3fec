// Demo rows that the service components read besides the master files: the
// address book, the dosage codes and the stock items' selling prices.
#pragma once

namespace db {
class Connection;
}

namespace database {

// Runs inside fillDemoHospital's transaction, after the master files are in.
void fillDemoComponents(db::Connection &c);

} // namespace database
