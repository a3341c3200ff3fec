// Registers every stored procedure of the program with the connection layer.
#pragma once

namespace database {

// Safe to call more than once; the program and every test fixture call it first.
void registerProcedures();

} // namespace database
