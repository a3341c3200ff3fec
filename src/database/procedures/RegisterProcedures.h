// Registers every stored procedure and SQL function of the program with the
// connection layer.
#pragma once

namespace database {

// Registers them once per process; later calls do nothing. The program and every
// test fixture call it first, before opening a connection (an SQLite connection
// gets the SQL functions registered at that moment). Throws std::logic_error naming a procedure
// that two areas register under one name, so such a program fails at start.
void registerProcedures();

} // namespace database
