// The demo hospital's payments on patients' accounts, which the ledgers and the
// statement of account read.
#pragma once

namespace db {
class Connection;
}

namespace database {

// Runs inside fillDemoHospital's transaction, after the requests: each
// admission and visit with X-ray charges paid 100.00 to the section the day
// after its first charge.
void fillDemoPayments(db::Connection &c);

} // namespace database
