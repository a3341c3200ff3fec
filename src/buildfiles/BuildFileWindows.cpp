#include "buildfiles/BuildFileWindows.h"

#include "buildfiles/frmAccess.h"
#include "buildfiles/frmBuildTAT.h"
#include "buildfiles/frmRevenueSetting.h"
#include "platform/forms/WindowLauncher.h"

using namespace Qt::StringLiterals;

namespace buildfiles {

void registerWindows()
{
    forms::registerWindow(u"frmRevenueSetting"_s,
                          [] { return std::make_unique<frmRevenueSetting>(); });
    forms::registerWindow(u"frmAccess"_s, [] { return std::make_unique<frmAccess>(); });
    forms::registerWindow(u"frmBuildTAT"_s, [] { return std::make_unique<frmBuildTAT>(); });
}

} // namespace buildfiles
