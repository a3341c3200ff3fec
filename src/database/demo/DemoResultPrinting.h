// Demo rows of result printing: each demo section's page alignment for the
// preview and the printer, and its page templates.
#pragma once

namespace db {
class Connection;
}

namespace database {

// Runs inside fillDemoHospital's transaction, after the sections exist.
void fillDemoResultPrinting(db::Connection &c);

} // namespace database
