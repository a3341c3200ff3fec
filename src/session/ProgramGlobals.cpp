#include "session/ProgramGlobals.h"

#include "data/ActivityLog.h"
#include "data/ChargeSlipNumbers.h"
#include "data/CurrentSection.h"
#include "data/InputHelpers.h"
#include "data/RadioSetup.h"
#include "data/ReportRunner.h"
#include "data/ReportServices.h"
#include "session/AdministratorOverride.h"
#include "session/Globals.h"

void resetProgramGlobals()
{
    resetSessionGlobals();
    resetAdministratorOverride();
    resetCurrentSectionGlobals();
    resetRadioSetupGlobals();
    resetChargeSlipGlobals();
    resetActivityLogGlobals();
    resetInputHelperGlobals();
    resetReportGlobals();
    resetReportServices();
}
