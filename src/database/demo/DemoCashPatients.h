// The demo hospital's walk-in patients, its walk-in counter, and cash lines the
// cashier has collected and the X-ray section has not yet processed.
#pragma once

namespace db {
class Connection;
}

namespace database {

void fillDemoCashPatients(db::Connection &c);

} // namespace database
