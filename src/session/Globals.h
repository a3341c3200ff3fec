// Program-wide values of the session: the hospital record and the signed-in
// employee. Loaded at start-up and sign-in; resetSessionGlobals() clears them.
#pragma once

#include <QString>

// Hospital record.
extern QString gSiteCode;       // client-site code (ClientName)
extern QString gCompanyName;    // hospital name
extern QString gCompanyAddress; // hospital address
extern QString gHospitalTitle;  // hospital-title parameter of slips and forms; always empty
// Signed-in employee.
extern QString gEmployeeCode;      // the signed-in employee's code
extern QString gLoginEmployeeCode; // employee of the last regular sign-in

void resetSessionGlobals();
