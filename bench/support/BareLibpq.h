// A libpq connection to a location's server, for the benchmarks that set the
// bare library beside the program's own layer.
#pragma once

#include <initializer_list>
#include <libpq-fe.h>
#include <utility>

namespace db {
struct Location;
}

namespace bench {

// Connects to the location's host, port, database and user, with any further
// connection keywords given; the caller checks PQstatus and frees the result.
PGconn *connectLibpq(const db::Location &location,
                     std::initializer_list<std::pair<const char *, const char *>> extra = {});

} // namespace bench
