#include "session/ProgramGlobals.h"

#include "platform/base/ProgramValues.h"

void resetProgramGlobals()
{
    ris::resetProgramValues();
}
