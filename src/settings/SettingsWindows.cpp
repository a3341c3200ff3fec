#include "settings/SettingsWindows.h"

#include "platform/forms/WindowLauncher.h"
#include "settings/frmSetup.h"

using namespace Qt::StringLiterals;

namespace settings {

void registerWindows()
{
    forms::registerWindow(u"frmSetup"_s, [] { return std::make_unique<frmSetup>(); });
}

} // namespace settings
