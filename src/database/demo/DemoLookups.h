// Demo rows of the look-ups: doctors of every group, and what the request and
// supply grids read of the revenue codes (with a few supply codes per section).
#pragma once

namespace db {
class Connection;
}

namespace database {

// Runs inside fillDemoHospital's transaction, after the sections, the master
// files and the sections' revenue codes are in.
void fillDemoLookups(db::Connection &c);

} // namespace database
