// The demo employees' numbered rights.
#pragma once

namespace db {
class Connection;
}

namespace database {

// Gives the demo clerk the charging, request and clerical rights, the demo
// radiologist the result rights and the demo administrator every right.
void fillDemoRights(db::Connection &c);

} // namespace database
