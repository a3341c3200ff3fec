// SQL functions over the admissions and out-patient visits: the guarantor's HMO
// class and special-HMO code, the emergency-room flag and business class of a
// visit, and whether billing has closed it.
#pragma once

namespace database {

// Adds the functions to those every connection opened afterwards gets.
void registerPatientSqlFunctions();

} // namespace database
