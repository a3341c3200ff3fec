// The program's one database connection. The signed-in user's object owns it;
// the data routines that the windows share reach it here.
#pragma once

namespace db {
class Connection;
}

// The connection every window and data routine works on. Throws db::Error when no
// connection is set (nobody is signed in).
db::Connection &appDb();
// Sets or clears (nullptr) the program's connection; the caller keeps ownership.
void setAppDb(db::Connection *connection);
bool hasAppDb();
