/*
 * Hands the window launcher a name and a factory for each window, so that code holding only a name
 * can have the window built. Nothing is constructed here: a factory's body runs when it is called,
 * and its make_unique then gives the caller sole ownership of a new window. The window headers are
 * included because make_unique needs the complete class.
 */
#include "buildfiles/BuildFileWindows.h"

#include "buildfiles/frmAccess.h"
#include "buildfiles/frmBuildFormFormats.h"
#include "buildfiles/frmBuildTAT.h"
#include "buildfiles/frmCathLabCon.h"
#include "buildfiles/frmChangeRequestDoc.h"
#include "buildfiles/frmChangeTitle.h"
#include "buildfiles/frmDefaultRadio.h"
#include "buildfiles/frmExamBuild.h"
#include "buildfiles/frmFilmType.h"
#include "buildfiles/frmInterpretBuild.h"
#include "buildfiles/frmInvConsign.h"
#include "buildfiles/frmNucBuildResult.h"
#include "buildfiles/frmPhysicalCountAdjustment.h"
#include "buildfiles/frmRadiologist.h"
#include "buildfiles/frmResultTables.h"
#include "buildfiles/frmRevenueSetting.h"
#include "buildfiles/frmSearchFormFormats.h"
#include "platform/forms/WindowLauncher.h"

using namespace Qt::StringLiterals;

namespace buildfiles {

// Has to run before a window is asked for by one of these names. A further window needs its header
// above and a registration here.
void registerWindows()
{
    // The name is plain text that the compiler cannot compare with the class, so a misspelt one
    // still builds. Here and below it repeats the class name letter for letter.
    forms::registerWindow(u"frmRevenueSetting"_s,
                          [] { return std::make_unique<frmRevenueSetting>(); });
    // The factories pass no arguments, so a window registered this way must be constructible
    // without any.
    forms::registerWindow(u"frmAccess"_s, [] { return std::make_unique<frmAccess>(); });
    forms::registerWindow(u"frmBuildTAT"_s, [] { return std::make_unique<frmBuildTAT>(); });
    forms::registerWindow(u"frmExamBuild"_s, [] { return std::make_unique<frmExamBuild>(); });
    forms::registerWindow(u"frmSearchFormFormats"_s,
                          [] { return std::make_unique<frmSearchFormFormats>(); });
    forms::registerWindow(u"frmFilmType"_s, [] { return std::make_unique<frmFilmType>(); });
    forms::registerWindow(u"frmInterpretBuild"_s,
                          [] { return std::make_unique<frmInterpretBuild>(); });
    forms::registerWindow(u"frmBuildFormFormats"_s,
                          [] { return std::make_unique<frmBuildFormFormats>(); });
    forms::registerWindow(u"frmResultTables"_s, [] { return std::make_unique<frmResultTables>(); });
    forms::registerWindow(u"frmNucBuildResult"_s,
                          [] { return std::make_unique<frmNucBuildResult>(); });
    forms::registerWindow(u"frmInvConsign"_s, [] { return std::make_unique<frmInvConsign>(); });
    forms::registerWindow(u"frmCathLabCon"_s, [] { return std::make_unique<frmCathLabCon>(); });
    forms::registerWindow(u"frmPhysicalCountAdjustment"_s,
                          [] { return std::make_unique<frmPhysicalCountAdjustment>(); });
    // The doctor master: default radiologist, requesting doctor, tags, titles.
    forms::registerWindow(u"frmDefaultRadio"_s, [] { return std::make_unique<frmDefaultRadio>(); });
    forms::registerWindow(u"frmChangeRequestDoc"_s,
                          [] { return std::make_unique<frmChangeRequestDoc>(); });
    forms::registerWindow(u"frmRadiologist"_s, [] { return std::make_unique<frmRadiologist>(); });
    forms::registerWindow(u"frmChangeTitle"_s, [] { return std::make_unique<frmChangeTitle>(); });
}

} // namespace buildfiles
