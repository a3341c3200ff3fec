#include "buildfiles/BuildFileWindows.h"

#include "buildfiles/frmRevenueSetting.h"
#include "platform/forms/WindowLauncher.h"

using namespace Qt::StringLiterals;

namespace buildfiles {

void registerWindows()
{
    forms::registerWindow(u"frmRevenueSetting"_s,
                          [] { return std::make_unique<frmRevenueSetting>(); });
}

} // namespace buildfiles
