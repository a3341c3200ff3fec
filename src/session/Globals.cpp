/*
 * Holds the session's shared strings and empties all six together, so none outlives a reset.
 */
#include "session/Globals.h"

QString gSiteCode;
QString gCompanyName;
QString gCompanyAddress;
QString gHospitalTitle;
QString gEmployeeCode;
QString gLoginEmployeeCode;

void resetSessionGlobals()
{
    gSiteCode.clear();
    gCompanyName.clear();
    gCompanyAddress.clear();
    gHospitalTitle.clear();
    gEmployeeCode.clear();
    gLoginEmployeeCode.clear();
}
