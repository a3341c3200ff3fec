// The one program reset reaches the values of every area.
#include "session/ProgramGlobals.h"

#include "data/ActivityLog.h"
#include "data/ChargeSlipNumbers.h"
#include "data/InputHelpers.h"
#include "data/ReportRunner.h"
#include "state/AdministratorOverride.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Gives globals from several areas a value they do not start with, calls resetProgramGlobals()
// once and checks that each is back at its start value. The assignments have to come first: a
// global still at its start value would pass even if the reset skipped it.
TEST(ProgramGlobals, OneResetPutsEveryAreaBackAsAtStart)
{
    gSiteCode = u"K7VE"_s;
    gOverrideEmployeeCode = u"A1"_s;
    gDeptRevenueIDs[3] = u"XR"_s;
    gRevenueID = u"XR"_s;
    gLoopIndex = 3;
    gBonzi = true;
    gSetupCompany = u"3"_s;
    gChargeSlipPerSection = true;
    gLastSlipCT = u"C5"_s;
    gLogSequence = 9;
    gSortColumn = 2;
    gReportLoaded = true;

    resetProgramGlobals();

    EXPECT_TRUE(gSiteCode.isEmpty());
    EXPECT_TRUE(gOverrideEmployeeCode.isEmpty());
    EXPECT_TRUE(gDeptRevenueIDs[3].isEmpty());
    EXPECT_TRUE(gRevenueID.isEmpty());
    EXPECT_EQ(gLoopIndex, 0);
    EXPECT_FALSE(gBonzi);
    EXPECT_TRUE(gSetupCompany.isEmpty());
    EXPECT_FALSE(gChargeSlipPerSection);
    EXPECT_TRUE(gLastSlipCT.isEmpty());
    EXPECT_EQ(gLogSequence, 0);
    // The start value here is -1, so a reset that merely zeroed the number would fail.
    EXPECT_EQ(gSortColumn, -1);
    EXPECT_FALSE(gReportLoaded);
}

} // namespace
