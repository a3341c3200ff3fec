#include "session/ProgramGlobals.h"

#include "platform/base/ProgramValues.h"
#include "platform/forms/ColorScheme.h"
#include "state/RadioSetup.h"

void resetProgramGlobals()
{
    ris::resetProgramValues();
    // Windows paint themselves with the user's colours while the current
    // section's set-up says so.
    forms::colorscheme::setSwitch([] { return gColorScheme; });
}
