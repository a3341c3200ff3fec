// The demo hospital a window's benchmark opens, and the clerk's workstation on
// it: what the charge windows read as they open and price a line.
#pragma once

namespace db {
class Connection;
}

namespace bench {

// The demo hospital, made once for the program in a new folder under
// RIS_BENCH_FOLDER (the system's temporary folder when unset: a memory file
// system there shows the cost without the disk's flushes).
db::Connection &demoHospital();

// The program's state as the demo clerk (1001) at the X-ray section has it on
// the connection: the program's connection, the section and its set-up, the
// service components and the code search.
void clerkAtXRay(db::Connection &c);

} // namespace bench
