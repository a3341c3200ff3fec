#include "requests/RequestWindows.h"

#include "platform/forms/WindowLauncher.h"
#include "requests/outpatient/frmOutPatient.h"

using namespace Qt::StringLiterals;

namespace requests {

void registerWindows()
{
    forms::registerWindow(u"frmOutPatient"_s, [] { return std::make_unique<frmOutPatient>(); });
}

} // namespace requests
