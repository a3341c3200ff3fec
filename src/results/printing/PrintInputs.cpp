#include "results/printing/PrintInputs.h"

#include "data/CurrentSection.h"
#include "data/RadioSetup.h"
#include "platform/components/clsCurrentUser.h"
#include "session/AdministratorOverride.h"
#include "session/CurrentUser.h"
#include "session/Features.h"
#include "session/Globals.h"
#include "session/UserRights.h"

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
    o.actingEmployee = ModFunc::ActingEmployeeCode();
    o.userInitials = gCurrentUser ? gCurrentUser->Initial() : QString();
    o.sectionForm = gSectionForm;
    o.resultTable = gResultTable;
    o.hospitalName = gCompanyName;
    o.hospitalAddress = gCompanyAddress;
    o.printResultRight = gRightPrintResult;
    return o;
}

} // namespace ResultPrinting
