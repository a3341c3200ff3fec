// Demo rows of the section set-up, slip counters and section options.
#pragma once

namespace db {
class Connection;
}

namespace database {

// The set-up row, options row and charge-slip counters of the demo's seven
// sections. Runs inside fillDemoHospital's transaction.
void fillDemoSetup(db::Connection &c);

} // namespace database
