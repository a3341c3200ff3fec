/*
 * Copies the program's globals and session values into one plain PrintOptions, so later changes to
 * the globals do not reach a copy already taken.
 */
#include "results/printing/PrintInputs.h"

#include "platform/components/clsCurrentUser.h"
#include "state/AdministratorOverride.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "state/UserRights.h"

namespace ResultPrinting {

PrintOptions PrintOptions::fromProgram()
{
    PrintOptions o;
    o.siteCode = gSiteCode;
    o.printMode = gResultPrintMode;
    o.resultFormatted = gResultFormatted;
    o.mssClassification = gMSSClassification;
    o.physicianSignature = gPrintPhysicianSignature;
    o.techSignature = gPrintTechSignature;
    o.employeeCode = Session::currentEmployeeCode();
    // Kept beside the signed-in code because the verification roads delete and send print rows
    // under this one.
    o.actingEmployee = ModFunc::ActingEmployeeCode();
    // Without a current user object the initials are empty.
    o.userInitials = gCurrentUser ? gCurrentUser->Initial() : QString();
    o.sectionForm = gSectionForm;
    o.resultTable = gResultTable;
    o.hospitalName = gCompanyName;
    o.hospitalAddress = gCompanyAddress;
    o.printResultRight = gRightPrintResult;
    return o;
}

} // namespace ResultPrinting
