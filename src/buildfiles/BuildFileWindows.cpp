#include "buildfiles/BuildFileWindows.h"

#include "buildfiles/frmAccess.h"
#include "buildfiles/frmBuildTAT.h"
#include "buildfiles/frmExamBuild.h"
#include "buildfiles/frmFilmType.h"
#include "buildfiles/frmInterpretBuild.h"
#include "buildfiles/frmRevenueSetting.h"
#include "buildfiles/frmSearchFormFormats.h"
#include "platform/forms/WindowLauncher.h"

using namespace Qt::StringLiterals;

namespace buildfiles {

void registerWindows()
{
    forms::registerWindow(u"frmRevenueSetting"_s,
                          [] { return std::make_unique<frmRevenueSetting>(); });
    forms::registerWindow(u"frmAccess"_s, [] { return std::make_unique<frmAccess>(); });
    forms::registerWindow(u"frmBuildTAT"_s, [] { return std::make_unique<frmBuildTAT>(); });
    forms::registerWindow(u"frmExamBuild"_s, [] { return std::make_unique<frmExamBuild>(); });
    forms::registerWindow(u"frmSearchFormFormats"_s,
                          [] { return std::make_unique<frmSearchFormFormats>(); });
    forms::registerWindow(u"frmFilmType"_s, [] { return std::make_unique<frmFilmType>(); });
    forms::registerWindow(u"frmInterpretBuild"_s,
                          [] { return std::make_unique<frmInterpretBuild>(); });
}

} // namespace buildfiles
