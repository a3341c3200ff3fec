/*
 * Hands the window launcher a name and a factory, through which the worklist's own window gets
 * built.
 */
#include "worklist/WorklistWindows.h"

#include "platform/forms/WindowLauncher.h"
#include "worklist/frmStatusPatientList.h"

using namespace Qt::StringLiterals;

namespace worklist {

void registerWindows()
{
    forms::registerWindow(u"frmStatusPatientList"_s,
                          [] { return std::make_unique<frmStatusPatientList>(); });
}

} // namespace worklist
