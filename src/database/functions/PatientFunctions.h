// SQL functions over the admissions and out-patient visits: the guarantor's HMO
// class, the special-HMO code and the emergency-room flag of a visit.
#pragma once

namespace database {

// Adds the functions to those every connection opened afterwards gets.
void registerPatientSqlFunctions();

} // namespace database
