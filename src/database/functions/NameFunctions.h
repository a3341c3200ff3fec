// The SQL functions that statements use inside their text: the display names of
// employees and doctors and a patient's age.
#pragma once

namespace database {

// Adds them to the functions every connection gets (db::registerSqlFunction).
// Called once, by registerProcedures.
void registerSqlFunctions();

} // namespace database
