/*
 * Makes the settings windows available by name: registerWindows gives the window launcher one
 * factory per window, each returning a fresh std::unique_ptr, so no window is constructed until
 * its factory is called.
 */
#include "settings/SettingsWindows.h"

#include "platform/forms/WindowLauncher.h"
#include "settings/frmProgSettings.h"
#include "settings/frmSetup.h"
#include "settings/frmUserRights.h"
#include "settings/frmVerifyRights.h"

using namespace Qt::StringLiterals;

namespace settings {

// The names are plain strings that the compiler cannot check.
void registerWindows()
{
    forms::registerWindow(u"frmSetup"_s, [] { return std::make_unique<frmSetup>(); });
    // The access-settings catalogue and the rights of each employee.
    forms::registerWindow(u"frmProgSettings"_s, [] { return std::make_unique<frmProgSettings>(); });
    forms::registerWindow(u"frmUserRights"_s, [] { return std::make_unique<frmUserRights>(); });
    forms::registerWindow(u"frmVerifyRights"_s, [] { return std::make_unique<frmVerifyRights>(); });
}

} // namespace settings
