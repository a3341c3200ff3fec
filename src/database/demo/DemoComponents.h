// Demo rows that the service components read besides the master files: the
// address book, the dosage codes, the stock items' selling prices, the coded
// interpretations, film file numbers and a sponsor-fund company with a
// patient's allocations.
#pragma once

namespace db {
class Connection;
}

namespace database {

// Runs inside fillDemoHospital's transaction, after the master files are in.
void fillDemoComponents(db::Connection &c);

} // namespace database
