#include "session/ProgramGlobals.h"

#include "data/RadioSetup.h"
#include "platform/base/ProgramValues.h"
#include "platform/forms/ColorScheme.h"

void resetProgramGlobals()
{
    ris::resetProgramValues();
    // Windows paint themselves with the user's colours while the current
    // section's set-up says so.
    forms::colorscheme::setSwitch([] { return gColorScheme; });
}
