/*
 * Registers frmRegFingerPrint with the window launcher under its class name, as a factory building
 * a new one per call.
 */
#include "results/verification/VerificationWindows.h"

#include "platform/forms/WindowLauncher.h"
#include "results/verification/frmRegFingerPrint.h"

using namespace Qt::StringLiterals;

namespace verification {

void registerWindows()
{
    forms::registerWindow(u"frmRegFingerPrint"_s,
                          [] { return std::make_unique<frmRegFingerPrint>(); });
}

} // namespace verification
